import { randomUUID } from 'node:crypto';
import { hashPassword } from '../auth/password-hashing.js';
import type { DemoAccounts } from '../config/settings.js';
import { ContentKind } from '../communities/content-kind.js';
import { MemberRole } from '../communities/member-role.js';
import type { Db } from './database.js';
import { demoCommunityId, demoRoomId } from './demo-ids.js';
import { seedDemoSocial } from './demo-social-seed.js';
import { UserStore } from '../users/user-store.js';

/** Demo ids are fixed so that developers and tests can address communities, rooms and posts directly (all of them in demo-ids). */
export { demoCommunityId, demoRoomId } from './demo-ids.js';

interface DemoPerson {
  key: string;
  email: string;
  firstName: string;
  lastName: string;
  username: string;
  profileColor: string;
  masterAccess?: boolean;
  /** false: the e-mail is still unverified, which shows the verification banner */
  emailConfirmed: boolean;
  /** null: no interests chosen yet, so the person lands on the interest selection */
  interests: string[] | null;
}

interface DemoRoom {
  name: string;
  minRole: number;
  emoji?: string;
  description?: string;
  adminOnly?: boolean;
  /** people who asked to be told about activity in the room */
  watchers?: string[];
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
  /** person, role and, for paying members, the name of the plan they subscribe to */
  members: [person: string, role: number, plan?: string][];
  plans: { name: string; description: string; priceMonthly: number; priceYearly?: number; trialDays?: number; features: string[]; badgeLabel?: string }[];
  rooms: DemoRoom[];
  /** undefined: no support inbox; null: an inbox under the default label */
  supportInboxLabel?: string | null;
  affiliateEnabled?: boolean;
  events?: { title: string; description: string; inHours: number; isFree: boolean; recurrenceType?: number }[];
  courses?: { title: string; description: string; lessonCount: number; isFree: boolean; heroColor?: string }[];
  content?: { kind: ContentKind; title: string; description: string; itemCount: number; isFree: boolean; price?: number }[];
  stockPickLists?: { name: string; isFree: boolean; symbols: string[]; seenBy?: string[] }[];
}


const usualInterests = ['Finance & Investing', 'Technology', 'Fitness & Health'];

function demoPeople(accounts: DemoAccounts): DemoPerson[] {
  const person = (p: Omit<DemoPerson, 'emailConfirmed' | 'interests'> & Partial<DemoPerson>): DemoPerson => ({
    emailConfirmed: true,
    interests: usualInterests,
    ...p,
  });
  return [
    person({ key: 'member', email: accounts.memberEmail, firstName: 'Mia', lastName: 'Fischer', username: 'mia_f', profileColor: '#43b581' }),
    person({ key: 'creator', email: accounts.creatorEmail, firstName: 'Caleb', lastName: 'Brooks', username: 'caleb_builds', profileColor: '#f47b67' }),
    person({ key: 'operator', email: accounts.operatorEmail, firstName: 'Olive', lastName: 'Grant', username: 'olive_ops', profileColor: '#5865f2', masterAccess: true }),
    person({ key: 'nora', email: 'nora@nestwick.test', firstName: 'Nora', lastName: 'Quinn', username: 'nora_runs', profileColor: '#faa61a' }),
    person({ key: 'sam', email: 'sam@nestwick.test', firstName: 'Sam', lastName: 'Lee', username: 'sam_lee', profileColor: '#7289da', interests: ['Music', 'Technology', 'Gaming'] }),
    person({ key: 'priya', email: 'priya@nestwick.test', firstName: 'Priya', lastName: 'Shah', username: 'priya_s', profileColor: '#e91e63' }),
    person({ key: 'newcomer', email: 'newcomer@nestwick.test', firstName: 'Theo', lastName: 'Hart', username: 'theo_h', profileColor: '#3ba55c', emailConfirmed: false, interests: null }),
    person({ key: 'pending', email: 'pending@nestwick.test', firstName: 'Ivy', lastName: 'Moreno', username: 'ivy_m', profileColor: '#9b59b6', emailConfirmed: false }),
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
    members: [['member', MemberRole.Member], ['sam', MemberRole.Paid, 'Pro Investor'], ['priya', MemberRole.Member], ['pending', MemberRole.Member]],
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
    rooms: [
      { name: 'general', minRole: MemberRole.Member, description: 'Talk markets with everyone', watchers: ['member'] },
      { name: 'announcements', minRole: MemberRole.Member, emoji: '📣', description: 'News from Caleb', adminOnly: true },
      { name: 'pro-picks', minRole: MemberRole.Paid, emoji: '📈', description: 'Trade ideas for Pro members' },
    ],
    supportInboxLabel: 'Ask Caleb',
    affiliateEnabled: true,
    events: [
      { title: 'Weekly Market Review', description: 'Live walk through the week.', inHours: 50, isFree: true, recurrenceType: 2 },
      { title: 'Pro Q&A: Building a Dividend Portfolio', description: 'Questions from Pro members.', inHours: 240, isFree: false },
      { title: 'Kick-off Stream', description: 'Where it all started.', inHours: -720, isFree: true },
    ],
    courses: [
      { title: 'Investing Basics', description: 'Accounts, index funds and the first portfolio.', lessonCount: 6, isFree: true, heroColor: '#48bb78' },
      { title: 'Reading Financial Statements', description: 'Income, balance sheet and cash flow.', lessonCount: 9, isFree: false },
    ],
    content: [
      { kind: ContentKind.FileFolder, title: 'Spreadsheets', description: 'Portfolio trackers and calculators.', itemCount: 4, isFree: true },
      { kind: ContentKind.VideoCategory, title: 'Market Replays', description: 'Recorded live sessions.', itemCount: 12, isFree: false },
      { kind: ContentKind.PodcastCategory, title: 'Minds on Markets', description: 'The weekly podcast.', itemCount: 30, isFree: true },
    ],
    stockPickLists: [
      { name: 'Core Portfolio', isFree: true, symbols: ['VTI', 'VXUS', 'BND'], seenBy: ['member'] },
      { name: 'Pro Picks', isFree: false, symbols: ['NVDA', 'ASML'] },
    ],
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
    rooms: [
      { name: 'general', minRole: MemberRole.Member },
      { name: 'showcase', minRole: MemberRole.Member, emoji: '🎨' },
    ],
    courses: [{ title: 'Pixel Art in a Weekend', description: 'From palette to animated sprite.', lessonCount: 5, isFree: true }],
    content: [
      { kind: ContentKind.DigitalProduct, title: 'Starter Sprite Pack', description: '200 sprites, free for any project.', itemCount: 0, isFree: false, price: 12.5 },
    ],
  },
  {
    key: 'trails',
    name: 'Trail Runners Club',
    slug: 'trail-runners',
    description: 'Training plans, race reports and weekend meet-ups.',
    category: 'Fitness & Health',
    bannerColor: 'linear-gradient(135deg, #f6d365 0%, #fda085 100%)',
    owner: 'nora',
    members: [['creator', MemberRole.Admin], ['member', MemberRole.Paid, 'Club Member'], ['priya', MemberRole.Member]],
    plans: [
      { name: 'Free', description: 'Race calendar and chat.', priceMonthly: 0, features: ['Race calendar', 'Community chat'] },
      { name: 'Club Member', description: 'Training plans and group runs.', priceMonthly: 9, priceYearly: 90, features: ['Training plans', 'Group runs'] },
    ],
    rooms: [
      { name: 'general', minRole: MemberRole.Member, watchers: ['creator'] },
      { name: 'race-planning', minRole: MemberRole.Paid },
      { name: 'moderators', minRole: MemberRole.Admin },
    ],
    supportInboxLabel: null,
    events: [
      { title: 'Saturday Long Run', description: 'Meet at the north trailhead.', inHours: 26, isFree: true, recurrenceType: 2 },
      { title: 'Hill Repeats Clinic', description: 'Technique for the climbs.', inHours: 120, isFree: false },
    ],
    courses: [{ title: 'First Ultra Plan', description: 'Sixteen weeks to 50 km.', lessonCount: 16, isFree: false }],
    content: [
      { kind: ContentKind.PhotoAlbum, title: 'Spring Meet-up', description: '', itemCount: 24, isFree: true },
      { kind: ContentKind.PhotoAlbum, title: 'Race Day Gallery', description: '', itemCount: 40, isFree: false },
    ],
  },
  {
    key: 'sound',
    name: 'Indie Sound Lab',
    slug: 'indie-sound-lab',
    description: 'Home recording, mixing and releasing your own music.',
    category: 'Music',
    owner: 'priya',
    members: [['sam', MemberRole.Member]],
    plans: [{ name: 'Free', description: 'Everything, for everyone.', priceMonthly: 0, features: ['Feedback threads'] }],
    rooms: [{ name: 'general', minRole: MemberRole.Member }],
    content: [{ kind: ContentKind.PodcastCategory, title: 'Mix Notes', description: 'Short episodes on mixing.', itemCount: 8, isFree: true }],
  },
  {
    key: 'kitchen',
    name: 'Home Kitchen',
    slug: 'home-kitchen',
    description: 'Weeknight cooking and weekend baking.',
    category: 'Food & Cooking',
    owner: 'nora',
    members: [['pending', MemberRole.Member]],
    plans: [{ name: 'Free', description: 'Recipes and chat.', priceMonthly: 0, features: ['Recipes'] }],
    rooms: [{ name: 'general', minRole: MemberRole.Member }],
  },
];

/**
 * Fills an empty database with the demo people, communities, posts and status posts; does nothing
 * otherwise. `mediaBaseUrl` is where the sandbox serves the demo pictures.
 */
export async function seedDemoData(db: Db, accounts: DemoAccounts, mediaBaseUrl: string): Promise<boolean> {
  const hasUsers = db.prepare('SELECT COUNT(*) AS count FROM users').get() as { count: number };
  if (hasUsers.count > 0) return false;
  const people = demoPeople(accounts);
  const hashes = await Promise.all(people.map(() => hashPassword(accounts.password)));
  const users = new UserStore(db);
  const now = Date.now();
  const selectedAt = new Date(now).toISOString();
  const hoursFromNow = (hours: number) => new Date(now + hours * 3_600_000).toISOString();

  db.transaction(() => {
    const idOf = new Map<string, string>();
    const insertInterest = db.prepare('INSERT INTO user_interests (user_id, category) VALUES (?, ?)');
    people.forEach((person, index) => {
      const row = users.insert({
        email: person.email,
        passwordHash: hashes[index]!,
        firstName: person.firstName,
        lastName: person.lastName,
        username: person.username,
        profileColor: person.profileColor,
        themePreference: 'dark',
        emailConfirmed: person.emailConfirmed,
        masterAccess: person.masterAccess ?? false,
        interestsSelectedAt: person.interests ? selectedAt : undefined,
      });
      idOf.set(person.key, row.id);
      for (const category of person.interests ?? []) insertInterest.run(row.id, category);
    });
    const personId = (key: string) => idOf.get(key)!;

    const insertCommunity = db.prepare(
      `INSERT INTO communities (id, name, slug, description, category, banner_color, custom_domain, default_theme, owner_id, created_at,
         support_inbox_enabled, support_inbox_label, affiliate_enabled)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertMember = db.prepare(
      'INSERT INTO memberships (community_id, user_id, role, joined_at, billing_plan_id, has_used_trial) VALUES (?, ?, ?, ?, ?, ?)',
    );
    const insertPlan = db.prepare(
      `INSERT INTO billing_plans (id, community_id, name, description, is_free, price_monthly, price_yearly, trial_days, features, badge_label, sort_order)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const insertRoom = db.prepare(
      'INSERT INTO chat_rooms (id, community_id, name, min_role, sort_order, emoji, description, is_admin_only) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
    );
    const insertWatcher = db.prepare('INSERT INTO chat_room_subscriptions (room_id, user_id) VALUES (?, ?)');
    const insertEvent = db.prepare(
      'INSERT INTO community_events (id, community_id, title, description, event_date_utc, recurrence_type, is_free) VALUES (?, ?, ?, ?, ?, ?, ?)',
    );
    const insertCourse = db.prepare(
      'INSERT INTO courses (id, community_id, title, description, hero_color, lesson_count, is_free, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
    );
    const insertContent = db.prepare(
      'INSERT INTO community_content (id, community_id, kind, title, description, item_count, is_free, price, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)',
    );
    const insertPickList = db.prepare('INSERT INTO stock_pick_lists (id, community_id, name, is_free, sort_order) VALUES (?, ?, ?, ?, ?)');
    const insertPick = db.prepare('INSERT INTO stock_picks (id, list_id, symbol, created_at) VALUES (?, ?, ?, ?)');
    const insertPickView = db.prepare('INSERT INTO stock_pick_list_views (list_id, user_id, seen_at) VALUES (?, ?, ?)');
    // Membership dates step forward so that "oldest membership first" gives a stable order.
    let clock = Date.parse('2024-01-01T00:00:00Z');
    const nextDate = () => new Date((clock += 3_600_000)).toISOString();
    let roomNumber = 0;

    communities.forEach((community, communityIndex) => {
      const id = demoCommunityId(communityIndex + 1);
      insertCommunity.run(
        id,
        community.name,
        community.slug,
        community.description,
        community.category,
        community.bannerColor ?? null,
        community.customDomain ?? null,
        community.defaultTheme ?? null,
        personId(community.owner),
        nextDate(),
        community.supportInboxLabel === undefined ? 0 : 1,
        community.supportInboxLabel ?? null,
        community.affiliateEnabled ? 1 : 0,
      );
      const planIds = new Map<string, string>();
      community.plans.forEach((plan, order) => {
        const planId = randomUUID();
        planIds.set(plan.name, planId);
        insertPlan.run(
          planId,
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
        );
      });
      insertMember.run(id, personId(community.owner), MemberRole.Owner, nextDate(), null, 0);
      for (const [person, role, plan] of community.members) {
        insertMember.run(id, personId(person), role, nextDate(), plan ? planIds.get(plan)! : null, plan ? 1 : 0);
      }
      community.rooms.forEach((room, order) => {
        const rid = demoRoomId(++roomNumber);
        insertRoom.run(rid, id, room.name, room.minRole, order, room.emoji ?? null, room.description ?? null, room.adminOnly ? 1 : 0);
        for (const watcher of room.watchers ?? []) insertWatcher.run(rid, personId(watcher));
      });
      for (const event of community.events ?? []) {
        insertEvent.run(randomUUID(), id, event.title, event.description, hoursFromNow(event.inHours), event.recurrenceType ?? 0, event.isFree ? 1 : 0);
      }
      community.courses?.forEach((course, order) =>
        insertCourse.run(randomUUID(), id, course.title, course.description, course.heroColor ?? null, course.lessonCount, course.isFree ? 1 : 0, order),
      );
      community.content?.forEach((item, order) =>
        insertContent.run(randomUUID(), id, item.kind, item.title, item.description, item.itemCount, item.isFree ? 1 : 0, item.price ?? 0, hoursFromNow(-24 * (order + 1))),
      );
      community.stockPickLists?.forEach((list, order) => {
        const listId = randomUUID();
        insertPickList.run(listId, id, list.name, list.isFree ? 1 : 0, order);
        // One pick a day, the newest today; a viewer saw the list before the newest one arrived.
        list.symbols.forEach((symbol, index) => insertPick.run(randomUUID(), listId, symbol, hoursFromNow(-24 * (list.symbols.length - 1 - index))));
        for (const viewer of list.seenBy ?? []) insertPickView.run(listId, personId(viewer), hoursFromNow(-12));
      });
    });

    // A short conversation in Market Minds #general in which Sam mentions Mia, so her bell has something in it.
    const samId = personId('sam');
    const memberId = personId('member');
    const insertMessage = db.prepare('INSERT INTO chat_messages (id, room_id, author_id, content, mentions, created_at) VALUES (?, ?, ?, ?, ?, ?)');
    const insertNotification = db.prepare(
      `INSERT INTO notifications (id, user_id, type, title, message, avatar_color, avatar_initials, room_id, community_id, message_id, created_at, read_at)
       VALUES (?, ?, ?, ?, ?, '#7289da', 'SL', ?, ?, ?, ?, ?)`,
    );
    const general = demoRoomId(1);
    const greetingId = randomUUID();
    const mentionId = randomUUID();
    insertMessage.run(greetingId, general, samId, 'Morning all, inflation numbers are out at 8:30.', '[]', hoursFromNow(-3));
    insertMessage.run(mentionId, general, samId, '@Mia Fischer your index fund question is answered in the notes.', JSON.stringify([{ name: 'Mia Fischer', userId: memberId }]), hoursFromNow(-2));
    insertNotification.run(randomUUID(), memberId, 'chat', '#general', 'Sam Lee: Morning all, inflation numbers are out at 8:30.', general, demoCommunityId(1), greetingId, hoursFromNow(-3), hoursFromNow(-2.5));
    insertNotification.run(randomUUID(), memberId, 'mention', '@Mentioned in #general', 'Sam Lee: @Mia Fischer your index fund question is answered in the notes.', general, demoCommunityId(1), mentionId, hoursFromNow(-2), null);

    seedDemoSocial({ db, personId, hoursFromNow, mediaBaseUrl });

    db.prepare('INSERT INTO dm_conversations (id, first_user_id, second_user_id, created_at) VALUES (?, ?, ?, ?)').run(
      randomUUID(),
      personId('member'),
      personId('creator'),
      nextDate(),
    );
  })();
  return true;
}
