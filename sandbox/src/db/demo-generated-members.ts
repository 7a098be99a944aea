import { MemberRole } from '../communities/member-role.js';
import type { Db } from './database.js';
import { demoGeneratedMemberId } from './demo-ids.js';

/**
 * Stored in place of a password hash: no password matches it, so these people cannot sign in.
 * Hashing a real password for each of them would take minutes at the demo's hashing cost.
 */
export const unusablePasswordMarker = '!generated-no-password';

const firstNames = [
  'Ava', 'Ben', 'Cora', 'Dan', 'Eli', 'Fay', 'Gus', 'Hana', 'Ian', 'Jade', 'Kai', 'Lena', 'Max', 'Nia', 'Owen', 'Pia', 'Quin', 'Rosa', 'Seth', 'Tara',
  'Uma', 'Vic', 'Wes', 'Xena', 'Yara', 'Zane', 'Abby', 'Bo', 'Cleo', 'Drew', 'Emma', 'Finn', 'Gia', 'Hugo', 'Iris', 'Jon', 'Kira', 'Liam', 'Mae', 'Noah',
];
const lastNames = [
  'Adler', 'Baker', 'Cruz', 'Diaz', 'Evans', 'Fox', 'Gray', 'Hale', 'Ito', 'Jensen', 'Klein', 'Lopez', 'Moss', 'Novak', 'Ortiz', 'Price', 'Quist', 'Reyes',
  'Stone', 'Tran', 'Ueda', 'Vance', 'Wells', 'Xu', 'Young', 'Zhou', 'Abbott', 'Bell', 'Chen', 'Dunn', 'Ellis', 'Frost', 'Garcia', 'Hayes', 'Irwin', 'Jones',
  'Khan', 'Lund', 'Marsh', 'Nash',
];
const colors = ['#5865f2', '#43b581', '#faa61a', '#f47b67', '#7289da', '#e91e63', '#1abc9c', '#9b59b6'];

/**
 * `count` people who joined the community one second apart right after `after`: a crowd with
 * distinct names, made in the caller's transaction with two prepared statements.
 */
export function seedGeneratedMembers(db: Db, communityId: string, count: number, after: string): void {
  const insertUser = db.prepare(
    `INSERT INTO users (id, email, password_hash, first_name, last_name, profile_color, theme_preference, email_confirmed, created_at)
     VALUES (?, ?, ?, ?, ?, ?, 'dark', 1, ?)`,
  );
  const insertMember = db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)');
  const start = Date.parse(after);
  for (let i = 0; i < count; i++) {
    const n = i + 1;
    const id = demoGeneratedMemberId(n);
    const at = new Date(start + n * 1000).toISOString();
    const firstName = firstNames[i % firstNames.length]!;
    const lastName = lastNames[Math.floor(i / firstNames.length) % lastNames.length]!;
    insertUser.run(id, `runner-${String(n).padStart(4, '0')}@crowd.nestwick.test`, unusablePasswordMarker, firstName, lastName, colors[i % colors.length], at);
    insertMember.run(communityId, id, MemberRole.Member, at);
  }
}
