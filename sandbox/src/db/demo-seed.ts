import { randomUUID } from 'node:crypto';
import { hashPassword } from '../auth/password-hashing.js';
import type { DemoAccounts } from '../config/settings.js';
import { MemberRole } from '../communities/member-role.js';
import type { Db } from './database.js';
import { UserStore } from '../users/user-store.js';

interface DemoPerson {
  key: string;
  email: string;
  firstName: string;
  lastName: string;
  username: string;
  profileColor: string;
  masterAccess?: boolean;
}

interface DemoCommunity {
  key: string;
  name: string;
  slug: string;
  description: string;
  category: string;
  bannerColor?: string;
  customDomain?: string;
  defaultTheme?: 'light' | 'dark';
  owner: string;
  members: [person: string, role: number][];
  plans: { name: string; description: string; priceMonthly: number; priceYearly?: number; trialDays?: number; features: string[]; badgeLabel?: string }[];
  rooms: [name: string, minRole: number][];
}

function demoPeople(accounts: DemoAccounts): DemoPerson[] {
  return [
    { key: 'member', email: accounts.memberEmail, firstName: 'Mia', lastName: 'Fischer', username: 'mia_f', profileColor: '#43b581' },
    { key: 'creator', email: accounts.creatorEmail, firstName: 'Caleb', lastName: 'Brooks', username: 'caleb_builds', profileColor: '#f47b67' },
    { key: 'operator', email: accounts.operatorEmail, firstName: 'Olive', lastName: 'Grant', username: 'olive_ops', profileColor: '#5865f2', masterAccess: true },
    { key: 'nora', email: 'nora@nestwick.test', firstName: 'Nora', lastName: 'Quinn', username: 'nora_runs', profileColor: '#faa61a' },
    { key: 'sam', email: 'sam@nestwick.test', firstName: 'Sam', lastName: 'Lee', username: 'sam_lee', profileColor: '#7289da' },
    { key: 'priya', email: 'priya@nestwick.test', firstName: 'Priya', lastName: 'Shah', username: 'priya_s', profileColor: '#e91e63' },
  ];
}

const communities: DemoCommunity[] = [
  {
    key: 'markets',
    name: 'Market Minds',
    slug: 'market-minds',
    description: 'Long-term investing, weekly market notes and stock alerts.',
    category: 'Finance & Investing',
    bannerColor: '#48bb78',
    customDomain: 'markets.nestwick.test',
    defaultTheme: 'light',
    owner: 'creator',
    members: [['member', MemberRole.Member], ['sam', MemberRole.Paid], ['priya', MemberRole.Member]],
    plans: [
      { name: 'Free', description: 'Weekly notes and the community chat.', priceMonthly: 0, features: ['Weekly market notes', 'Community chat'] },
      {
        name: 'Pro Investor',
        description: 'Every alert, the full course library and live sessions.',
        priceMonthly: 19,
        priceYearly: 190,
        trialDays: 7,
        features: ['Real-time stock alerts', 'Course library', 'Monthly live Q&A'],
        badgeLabel: 'Most Popular',
      },
    ],
    rooms: [['general', MemberRole.Member], ['announcements', MemberRole.Member], ['pro-picks', MemberRole.Paid]],
  },
  {
    key: 'pixels',
    name: 'Pixel Forge',
    slug: 'pixel-forge',
    description: 'Game development and pixel art, from first sprite to release.',
    category: 'Technology',
    owner: 'creator',
    members: [['sam', MemberRole.Member]],
    plans: [
      { name: 'Free', description: 'Tutorials and the showcase.', priceMonthly: 0, features: ['Tutorials', 'Showcase channel'] },
      { name: 'Supporter', description: 'Source files and early builds.', priceMonthly: 5, features: ['Project source files', 'Early builds'] },
    ],
    rooms: [['general', MemberRole.Member], ['showcase', MemberRole.Member]],
  },
  {
    key: 'trails',
    name: 'Trail Runners Club',
    slug: 'trail-runners',
    description: 'Training plans, race reports and weekend meet-ups.',
    category: 'Fitness & Health',
    bannerColor: 'linear-gradient(135deg, #f6d365 0%, #fda085 100%)',
    owner: 'nora',
    members: [['creator', MemberRole.Admin], ['member', MemberRole.Paid], ['priya', MemberRole.Member]],
    plans: [
      { name: 'Free', description: 'Race calendar and chat.', priceMonthly: 0, features: ['Race calendar', 'Community chat'] },
      { name: 'Club Member', description: 'Training plans and group runs.', priceMonthly: 9, priceYearly: 90, features: ['Training plans', 'Group runs'] },
    ],
    rooms: [['general', MemberRole.Member], ['race-planning', MemberRole.Paid], ['moderators', MemberRole.Admin]],
  },
];

/** Fills an empty database with the demo people and communities; does nothing otherwise. */
export async function seedDemoData(db: Db, accounts: DemoAccounts): Promise<boolean> {
  const hasUsers = db.prepare('SELECT COUNT(*) AS count FROM users').get() as { count: number };
  if (hasUsers.count > 0) return false;
  const people = demoPeople(accounts);
  const hashes = await Promise.all(people.map(() => hashPassword(accounts.password)));
  const users = new UserStore(db);
  const selectedAt = new Date().toISOString();

  db.transaction(() => {
    const idOf = new Map<string, string>();
    people.forEach((person, index) => {
      const row = users.insert({
        email: person.email,
        passwordHash: hashes[index]!,
        firstName: person.firstName,
        lastName: person.lastName,
        username: person.username,
        profileColor: person.profileColor,
        themePreference: 'dark',
        emailConfirmed: true,
        masterAccess: person.masterAccess ?? false,
        interestsSelectedAt: selectedAt,
      });
      idOf.set(person.key, row.id);
    });
    const insertInterest = db.prepare('INSERT INTO user_interests (user_id, category) VALUES (?, ?)');
    for (const id of idOf.values()) for (const category of ['Finance & Investing', 'Technology', 'Fitness & Health']) insertInterest.run(id, category);

    const insertCommunity = db.prepare(
      `INSERT INTO communities (id, name, slug, description, category, banner_color, custom_domain, default_theme, owner_id, created_at)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertMember = db.prepare('INSERT INTO memberships (community_id, user_id, role, joined_at) VALUES (?, ?, ?, ?)');
    const insertPlan = db.prepare(
      `INSERT INTO billing_plans (id, community_id, name, description, is_free, price_monthly, price_yearly, trial_days, features, badge_label, sort_order)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertRoom = db.prepare('INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order) VALUES (?, ?, ?, ?, ?)');
    // Membership dates step forward so that "oldest membership first" gives a stable order.
    let clock = Date.parse('2024-01-01T00:00:00Z');
    const nextDate = () => new Date((clock += 3_600_000)).toISOString();

    for (const community of communities) {
      const id = randomUUID();
      insertCommunity.run(
        id,
        community.name,
        community.slug,
        community.description,
        community.category,
        community.bannerColor ?? null,
        community.customDomain ?? null,
        community.defaultTheme ?? null,
        idOf.get(community.owner)!,
        nextDate(),
      );
      insertMember.run(id, idOf.get(community.owner)!, MemberRole.Owner, nextDate());
      for (const [person, role] of community.members) insertMember.run(id, idOf.get(person)!, role, nextDate());
      community.plans.forEach((plan, order) =>
        insertPlan.run(
          randomUUID(),
          id,
          plan.name,
          plan.description,
          plan.priceMonthly === 0 ? 1 : 0,
          plan.priceMonthly,
          plan.priceYearly ?? null,
          plan.trialDays ?? 0,
          JSON.stringify(plan.features),
          plan.badgeLabel ?? null,
          order,
        ),
      );
      community.rooms.forEach(([name, minRole], order) => insertRoom.run(randomUUID(), id, name, minRole, order));
    }

    db.prepare('INSERT INTO dm_conversations (id, first_user_id, second_user_id, created_at) VALUES (?, ?, ?, ?)').run(
      randomUUID(),
      idOf.get('member')!,
      idOf.get('creator')!,
      nextDate(),
    );
  })();
  return true;
}
