import { randomUUID } from 'node:crypto';
import type { Db } from '../db/database.js';
import type { ProfileChanges } from './profile-update.js';

export interface UserRow {
  id: string;
  email: string;
  password_hash: string;
  first_name: string;
  last_name: string;
  username: string | null;
  display_name: string | null;
  bio: string | null;
  profile_image_url: string | null;
  hero_image_url: string | null;
  profile_color: string | null;
  location: string | null;
  website: string | null;
  social_links: string;
  theme_preference: string;
  email_confirmed: number;
  interests_selected_at: string | null;
  master_access: number;
  created_at: string;
  deleted_at: string | null;
}

export interface NewUser {
  email: string;
  passwordHash: string;
  firstName: string;
  lastName: string;
  themePreference: 'light' | 'dark';
  username?: string;
  profileColor?: string;
  bio?: string;
  emailConfirmed?: boolean;
  masterAccess?: boolean;
  interestsSelectedAt?: string;
}

export class UserStore {
  constructor(private readonly db: Db) {}

  findById(id: string): UserRow | undefined {
    return this.db.prepare('SELECT * FROM users WHERE id = ?').get(id) as UserRow | undefined;
  }

  /** A user others may look at, follow or block: not a deleted account. */
  findActiveById(id: string): UserRow | undefined {
    const user = this.findById(id);
    return user && user.deleted_at === null ? user : undefined;
  }

  findByEmail(email: string): UserRow | undefined {
    return this.db.prepare('SELECT * FROM users WHERE email = ?').get(email) as UserRow | undefined;
  }

  findByUsername(username: string): UserRow | undefined {
    return this.db.prepare('SELECT * FROM users WHERE username = ?').get(username) as UserRow | undefined;
  }

  insert(user: NewUser): UserRow {
    const id = randomUUID();
    this.db
      .prepare(
        `INSERT INTO users (id, email, password_hash, first_name, last_name, username, bio, profile_color,
           theme_preference, email_confirmed, interests_selected_at, master_access, created_at)
         VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
      )
      .run(
        id,
        user.email,
        user.passwordHash,
        user.firstName,
        user.lastName,
        user.username ?? null,
        user.bio ?? null,
        user.profileColor ?? null,
        user.themePreference,
        user.emailConfirmed ? 1 : 0,
        user.interestsSelectedAt ?? null,
        user.masterAccess ? 1 : 0,
        new Date().toISOString(),
      );
    return this.findById(id)!;
  }

  /** Applies a checked profile update: absent fields stay, cleared ones become empty. */
  updateProfile(userId: string, changes: ProfileChanges): void {
    const current = this.findById(userId);
    if (!current) return;
    const pick = (value: string | null | undefined, stored: string | null) => (value === undefined ? stored : value);
    let socials: Record<string, unknown> = {};
    try {
      const parsed: unknown = JSON.parse(current.social_links);
      if (parsed && typeof parsed === 'object' && !Array.isArray(parsed)) socials = parsed as Record<string, unknown>;
    } catch {
      socials = {};
    }
    for (const [field, value] of Object.entries(changes.socials)) {
      if (value === null) delete socials[field];
      else socials[field] = value;
    }
    this.db
      .prepare(
        `UPDATE users SET first_name = ?, last_name = ?, username = ?, display_name = ?, bio = ?, profile_color = ?,
           location = ?, website = ?, social_links = ?, theme_preference = ? WHERE id = ?`,
      )
      .run(
        changes.firstName,
        changes.lastName,
        pick(changes.username, current.username),
        pick(changes.displayName, current.display_name),
        pick(changes.bio, current.bio),
        pick(changes.profileColor, current.profile_color),
        pick(changes.location, current.location),
        pick(changes.website, current.website),
        JSON.stringify(socials),
        changes.themePreference ?? current.theme_preference,
        userId,
      );
  }

  setPictures(userId: string, pictures: { profileImageUrl?: string; heroImageUrl?: string }): void {
    if (pictures.profileImageUrl !== undefined) this.db.prepare('UPDATE users SET profile_image_url = ? WHERE id = ?').run(pictures.profileImageUrl, userId);
    if (pictures.heroImageUrl !== undefined) this.db.prepare('UPDATE users SET hero_image_url = ? WHERE id = ?').run(pictures.heroImageUrl, userId);
  }

  setPasswordHash(userId: string, passwordHash: string): void {
    this.db.prepare('UPDATE users SET password_hash = ? WHERE id = ?').run(passwordHash, userId);
  }

  confirmEmail(userId: string): void {
    this.db.prepare('UPDATE users SET email_confirmed = 1 WHERE id = ?').run(userId);
  }

  interestsOf(userId: string): string[] {
    const rows = this.db.prepare('SELECT category FROM user_interests WHERE user_id = ? ORDER BY category').all(userId) as {
      category: string;
    }[];
    return rows.map((row) => row.category);
  }

  replaceInterests(userId: string, categories: string[]): void {
    this.db.transaction(() => {
      this.db.prepare('DELETE FROM user_interests WHERE user_id = ?').run(userId);
      const insert = this.db.prepare('INSERT OR IGNORE INTO user_interests (user_id, category) VALUES (?, ?)');
      for (const category of categories) insert.run(userId, category);
      this.db.prepare('UPDATE users SET interests_selected_at = ? WHERE id = ?').run(new Date().toISOString(), userId);
    })();
  }
}
