import { seedDemoCourseEditor } from './demo-course-editor-seed.js';
import { seedDemoEventSeries } from './demo-event-series-seed.js';
import { seedDemoPayouts } from './demo-payout-seed.js';
import { seedDemoEditorPosts } from './demo-editor-post-seed.js';
import { hashPassword } from '../auth/password-hashing.js';
import type { DemoAccounts } from '../config/settings.js';
import { ContentKind } from '../communities/content-kind.js';
import { MemberRole } from '../communities/member-role.js';
import type { Db } from './database.js';
import { demoCommunityId, demoContent, demoCourses, demoEvents, demoGeneratedMemberCount, demoPlans, demoRoomId } from './demo-ids.js';
import { seedDemoLibraries } from './demo-library-seed.js';
import { seedDemoLibraryAdmin } from './demo-library-admin-seed.js';
import { seedDemoMedia } from './demo-media-seed.js';
import { seedDemoFeed } from './demo-feed-seed.js';
import { seedDemoShop } from './demo-shop-seed.js';
import { seedDemoBilling } from './demo-billing-seed.js';
import { seedGeneratedMembers } from './demo-generated-members.js';
import { seedDemoSocial } from './demo-social-seed.js';
import { seedDemoPeople } from './demo-people-seed.js';
import { seedDemoAffiliates } from './demo-affiliate-seed.js';
import { seedDemoPickLists } from './demo-pick-list-seed.js';
import { seedDemoCourses } from './demo-course-seed.js';
import { seedDemoDirectMessages } from './demo-direct-message-seed.js';
import { seedDemoChat } from './demo-chat-seed.js';
import { seedDemoCreatorHistory } from './demo-creator-history-seed.js';
import { seedDemoEmail } from './demo-email-seed.js';
import { seedDemoConsole } from './demo-console-seed.js';
import { seedDemoSupport } from './demo-support-seed.js';
import { seedDemoInbox } from './demo-inbox-seed.js';
import { seedDemoChatAdmin } from './demo-chat-admin-seed.js';
import { CommunityEventStore } from '../events/community-event-store.js';
import { WelcomePageStore } from '../communities/welcome-page-store.js';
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
  plans: { id: string; name: string; description: string; priceMonthly: number; priceYearly?: number; trialDays?: number; features: string[]; badgeLabel?: string }[];
  rooms: DemoRoom[];
  /** undefined: no support inbox; null: an inbox under the default label */
  supportInboxLabel?: string | null;
  affiliateEnabled?: boolean;
  events?: { id: string; title: string; description: string; at: DemoInstant; isFree: boolean; recurrenceType?: number; seriesCount?: number }[];
  /** lessons, sections and downloads of each course: demo-course-seed */
  courses?: { id: string; title: string; description: string; lessonCount: number; isFree: boolean; heroColor?: string }[];
  /** itemCount: stored with the row; the home counts files, photos, videos and episodes from their own tables (demo-media-seed, demo-library-seed) */
  content?: {
    id: string;
    kind: ContentKind;
    title: string;
    description: string;
    itemCount: number;
    isFree: boolean;
    price?: number;
    /** a picture of demo-media */
    image?: string;
    /** products: a file of demo-media to download, or an outside address */
    download?: string;
    externalUrl?: string;
  }[];
  /** when the community started, when not among the first ones of 2024 */
  createdMonthsAgo?: number;
  /** how many generated people joined right after the owner (no usable password) */
  generatedMembers?: number;
  /** HTML of the "Getting Started" page and the people who have been shown it */
  welcomePage?: { content: string; seenBy: string[] };
}

/** When a demo event takes place, from the moment the database is created (ms). */
type DemoInstant = (now: number) => string;
const inHours = (hours: number): DemoInstant => (now) => new Date(now + hours * 3_600_000).toISOString();
/**
 * A time of day in UTC on the UTC day `days` after today. Times from 16:00 to 18:00 UTC fall on one
 * local calendar day in every time zone but those from UTC+6 to UTC+7:30.
 */
const utcTimeInDays = (days: number, hour: number, minute = 0): DemoInstant => (now) => {
  const day = new Date(now + days * 86_400_000);
  return new Date(Date.UTC(day.getUTCFullYear(), day.getUTCMonth(), day.getUTCDate(), hour, minute)).toISOString();
};

const usualInterests = ['Finance & Investing', 'Technology', 'Fitness & Health'];

/** The same moment `months` calendar months earlier (UTC). */
function monthsBefore(now: number, months: number): string {
  const date = new Date(now);
  date.setUTCMonth(date.getUTCMonth() - months);
  return date.toISOString();
}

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
    person({ key: 'leo', email: 'leo@nestwick.test', firstName: 'Leo', lastName: 'Park', username: 'leo_park', profileColor: '#1abc9c' }),
  ];
}

const communities: DemoCommunity[] = [
  {
    key: 'markets',
    name: 'Market Minds',
    slug: 'market-minds',
    description: 'Long-term investing, weekly market notes and stock alerts. Learn to read the markets with a community of patient investors.',
    category: 'Finance & Investing',
    bannerColor: '#48bb78',
    customDomain: 'markets.nestwick.test',
    defaultTheme: 'light',
    owner: 'creator',
    members: [
      ['member', MemberRole.Member],
      ['sam', MemberRole.Paid, 'Pro Investor'],
      ['priya', MemberRole.Member],
      ['pending', MemberRole.Member],
      ['leo', MemberRole.Paid, 'Pro Investor'],
    ],
    plans: [
      { id: demoPlans.marketMindsFree, name: 'Free', description: 'Weekly notes and the community chat.', priceMonthly: 0, features: ['Weekly market notes', 'Community chat'] },
      {
        id: demoPlans.proInvestor,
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
      { id: demoEvents.weeklyMarketReview, title: 'Weekly Market Review', description: 'Live walk through the week.', at: inHours(50), isFree: true, recurrenceType: 2, seriesCount: 12 },
      { id: demoEvents.proQa, title: 'Pro Q&A: Building a Dividend Portfolio', description: 'Questions from Pro members.', at: inHours(240), isFree: false },
      { id: demoEvents.kickOffStream, title: 'Kick-off Stream', description: 'Where it all started.', at: inHours(-720), isFree: true },
    ],
    courses: [
      { id: demoCourses.investingBasics, title: 'Investing Basics', description: 'Accounts, index funds and the first portfolio.', lessonCount: 6, isFree: true, heroColor: '#48bb78' },
      { id: demoCourses.readingFinancialStatements, title: 'Reading Financial Statements', description: 'Income, balance sheet and cash flow.', lessonCount: 9, isFree: false },
    ],
    content: [
      { id: demoContent.spreadsheets, kind: ContentKind.FileFolder, title: 'Spreadsheets', description: 'Portfolio trackers and calculators.', itemCount: 4, isFree: true },
      { id: demoContent.marketReplays, kind: ContentKind.VideoCategory, title: 'Market Replays', description: 'Recorded live sessions.', itemCount: 0, isFree: false },
      { id: demoContent.mindsOnMarkets, kind: ContentKind.PodcastCategory, title: 'Minds on Markets', description: 'The weekly podcast.', itemCount: 0, isFree: true, image: 'market-chart.svg' },
    ],
    welcomePage: {
      content: `<h2>Welcome to Market Minds!</h2>
<p>Glad you are here. Three steps to get going:</p>
<ol>
<li>Say hello in <strong>#general</strong> and tell us what you invest in.</li>
<li>Take the free <em>Investing Basics</em> course: six short lessons to a first portfolio.</li>
<li>Join the <em>Weekly Market Review</em> live every week.</li>
</ol>
<p>Pro members also get every alert, the replays and the monthly Q&amp;A.</p>`,
      seenBy: ['sam'],
    },
  },
  {
    key: 'pixels',
    name: 'Pixel Forge',
    slug: 'pixel-forge',
    description: 'Game development and pixel art, from first sprite to release. Share your builds, get feedback and ship your first game.',
    category: 'Technology',
    owner: 'creator',
    members: [['sam', MemberRole.Member], ['leo', MemberRole.Paid, 'Supporter']],
    plans: [
      { id: demoPlans.pixelForgeFree, name: 'Free', description: 'Tutorials and the showcase.', priceMonthly: 0, features: ['Tutorials', 'Showcase channel'] },
      { id: demoPlans.supporter, name: 'Supporter', description: 'Source files and early builds.', priceMonthly: 5, features: ['Project source files', 'Early builds'] },
    ],
    rooms: [
      { name: 'general', minRole: MemberRole.Member },
      { name: 'showcase', minRole: MemberRole.Member, emoji: '🎨' },
    ],
    courses: [{ id: demoCourses.pixelArtWeekend, title: 'Pixel Art in a Weekend', description: 'From palette to animated sprite.', lessonCount: 5, isFree: true }],
    content: [
      { id: demoContent.starterSpritePack, kind: ContentKind.DigitalProduct, title: 'Starter Sprite Pack', description: '200 sprites, free for any project.', itemCount: 0, isFree: false, price: 12.5 },
    ],
  },
  {
    key: 'trails',
    name: 'Trail Runners Club',
    slug: 'trail-runners',
    description: 'Training plans, race reports and weekend meet-ups. Runners of every pace training together for the next trail race.',
    category: 'Fitness & Health',
    bannerColor: 'linear-gradient(135deg, #f6d365 0%, #fda085 100%)',
    owner: 'nora',
    members: [['creator', MemberRole.Admin], ['member', MemberRole.Paid, 'Club Member'], ['priya', MemberRole.Member], ['leo', MemberRole.Paid, 'Club Member']],
    generatedMembers: demoGeneratedMemberCount,
    plans: [
      { id: demoPlans.trailRunnersFree, name: 'Free', description: 'Race calendar and chat.', priceMonthly: 0, features: ['Race calendar', 'Community chat'] },
      { id: demoPlans.clubMember, name: 'Club Member', description: 'Training plans and group runs.', priceMonthly: 9, priceYearly: 90, features: ['Training plans', 'Group runs'] },
      {
        id: demoPlans.trailElite,
        name: 'Trail Elite',
        description: 'Everything in the club, plus coaching and race entries.',
        priceMonthly: 19,
        priceYearly: 190,
        features: ['Training plans', 'Group runs', 'Monthly coaching call', 'Club race entries'],
        badgeLabel: 'Best Value',
      },
    ],
    rooms: [
      { name: 'general', minRole: MemberRole.Member, watchers: ['creator'] },
      { name: 'race-planning', minRole: MemberRole.Paid },
      { name: 'moderators', minRole: MemberRole.Admin },
    ],
    supportInboxLabel: null,
    events: [
      { id: demoEvents.saturdayLongRun, title: 'Saturday Long Run', description: 'Meet at the north trailhead.', at: inHours(26), isFree: true, recurrenceType: 2 },
      { id: demoEvents.hillRepeatsClinic, title: 'Hill Repeats Clinic', description: 'Technique for the climbs.', at: inHours(120), isFree: false },
      // Club day: five events on one day, for the calendar's "+3 more".
      { id: demoEvents.trailMaintenance, title: 'Trail Maintenance Morning', description: 'Clearing the ridge path after the storms.', at: utcTimeInDays(9, 16), isFree: true },
      { id: demoEvents.techniqueWorkshop, title: 'Technique Workshop', description: 'Footwork drills on the rocky section.', at: utcTimeInDays(9, 16, 30), isFree: false },
      { id: demoEvents.gearSwap, title: 'Gear Swap', description: 'Bring shoes and packs you no longer use.', at: utcTimeInDays(9, 17), isFree: true },
      { id: demoEvents.membersHillSession, title: "Members' Hill Session", description: 'Six climbs, coached.', at: utcTimeInDays(9, 17, 30), isFree: false },
      { id: demoEvents.socialRun, title: 'Social Run & Picnic', description: 'An easy loop, then food at the trailhead.', at: utcTimeInDays(9, 18), isFree: true },
    ],
    courses: [{ id: demoCourses.firstUltraPlan, title: 'First Ultra Plan', description: 'Sixteen weeks to 50 km.', lessonCount: 16, isFree: false }],
    content: [
      { id: demoContent.springMeetup, kind: ContentKind.PhotoAlbum, title: 'Spring Meet-up', description: '', itemCount: 24, isFree: true },
      { id: demoContent.raceDayGallery, kind: ContentKind.PhotoAlbum, title: 'Race Day Gallery', description: '', itemCount: 40, isFree: false },
      { id: demoContent.trailTechnique, kind: ContentKind.VideoCategory, title: 'Trail Technique', description: 'Climbing, descending and pacing on trails.', itemCount: 0, isFree: true },
      { id: demoContent.raceRecaps, kind: ContentKind.VideoCategory, title: 'Race Recaps', description: 'Videos from club races, coming soon.', itemCount: 0, isFree: true },
      { id: demoContent.trailTalk, kind: ContentKind.PodcastCategory, title: 'Trail Talk', description: 'Conversations about trail running.', itemCount: 0, isFree: true, image: 'ridge-30k.svg' },
      { id: demoContent.membersLongRuns, kind: ContentKind.PodcastCategory, title: "Members' Long Runs", description: 'Audio company for your long runs.', itemCount: 0, isFree: false },
      { id: demoContent.ridgeCourseMap, kind: ContentKind.DigitalProduct, title: 'Ridge 30K Course Map', description: 'The race course with aid stations.', itemCount: 0, isFree: true, image: 'ridge-30k.svg', download: 'ridge-30k.svg' },
      { id: demoContent.trainingPlan, kind: ContentKind.DigitalProduct, title: '12-Week Trail Training Plan', description: 'From 10K to your first 30K.', itemCount: 0, isFree: false, price: 12, download: 'training-plan.svg' },
      { id: demoContent.coachingCall, kind: ContentKind.DigitalProduct, title: 'Coaching Call with Nora', description: 'Thirty minutes on your race plan.', itemCount: 0, isFree: false, price: 29, externalUrl: 'https://www.example.org/book/coaching-call-with-nora' },
      { id: demoContent.routeMaps, kind: ContentKind.FileFolder, title: 'Route Maps', description: 'Club routes to load into your watch.', itemCount: 0, isFree: true },
      { id: demoContent.membersDocuments, kind: ContentKind.FileFolder, title: "Members' Documents", description: 'Training logs for club members.', itemCount: 0, isFree: false },
    ],
  },
  {
    key: 'sound',
    name: 'Indie Sound Lab',
    slug: 'indie-sound-lab',
    description: 'Home recording, mixing and releasing your own music. Trade feedback on mixes and learn the craft from fellow producers.',
    category: 'Music',
    owner: 'priya',
    createdMonthsAgo: 5,
    members: [['sam', MemberRole.Member]],
    plans: [{ id: demoPlans.indieSoundLabFree, name: 'Free', description: 'Everything, for everyone.', priceMonthly: 0, features: ['Feedback threads'] }],
    rooms: [{ name: 'general', minRole: MemberRole.Member }],
    content: [{ id: demoContent.mixNotes, kind: ContentKind.PodcastCategory, title: 'Mix Notes', description: 'Short episodes on mixing.', itemCount: 0, isFree: true }],
  },
  {
    key: 'kitchen',
    name: 'Home Kitchen',
    slug: 'home-kitchen',
    description: 'Weeknight cooking and weekend baking. Simple recipes, weekly menus and a friendly crowd to share what came out of the oven.',
    category: 'Food & Cooking',
    owner: 'nora',
    members: [['pending', MemberRole.Member], ['leo', MemberRole.Member]],
    plans: [
      { id: demoPlans.homeKitchenFree, name: 'Free', description: 'Recipes and chat.', priceMonthly: 0, features: ['Recipes'] },
      { id: demoPlans.kitchenClub, name: 'Kitchen Club', description: 'A new menu every week.', priceMonthly: 4, features: ['Weekly menus', 'Baking classes'] },
    ],
    rooms: [{ name: 'general', minRole: MemberRole.Member }],
  },
];

/**
 * Fills an empty database with the demo people, communities, posts, status posts, libraries and
 * shop; does nothing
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
    const events = new CommunityEventStore(db);
    const welcomePages = new WelcomePageStore(db);
    const insertCourse = db.prepare(
      'INSERT INTO courses (id, community_id, title, description, hero_color, lesson_count, is_free, sort_order) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
    );
    const insertContent = db.prepare(
      `INSERT INTO community_content (id, community_id, kind, title, description, item_count, is_free, price, created_at,
         image_url, delivery_type, download_url, external_url)
       VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    const media = (file: string | undefined) => (file ? `${mediaBaseUrl}/${file}` : null);
    // Membership dates step forward so that "oldest membership first" gives a stable order.
    let clock = Date.parse('2024-01-01T00:00:00Z');
    const nextDate = () => new Date((clock += 3_600_000)).toISOString();
    let roomNumber = 0;

    communities.forEach((community, communityIndex) => {
      const id = demoCommunityId(communityIndex + 1);
      const createdAt = community.createdMonthsAgo === undefined ? nextDate() : monthsBefore(now, community.createdMonthsAgo);
      // A community started later is joined after it started; the first ones share the running clock.
      let joinClock = Date.parse(createdAt);
      const joinDate = community.createdMonthsAgo === undefined ? nextDate : () => new Date((joinClock += 3_600_000)).toISOString();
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
        createdAt,
        community.supportInboxLabel === undefined ? 0 : 1,
        community.supportInboxLabel ?? null,
        community.affiliateEnabled ? 1 : 0,
      );
      const planIds = new Map<string, string>();
      community.plans.forEach((plan, order) => {
        planIds.set(plan.name, plan.id);
        insertPlan.run(
          plan.id,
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
      const ownerJoinedAt = joinDate();
      insertMember.run(id, personId(community.owner), MemberRole.Owner, ownerJoinedAt, null, 0);
      if (community.generatedMembers) seedGeneratedMembers(db, id, community.generatedMembers, ownerJoinedAt);
      for (const [person, role, plan] of community.members) {
        insertMember.run(id, personId(person), role, joinDate(), plan ? planIds.get(plan)! : null, plan ? 1 : 0);
      }
      community.rooms.forEach((room, order) => {
        const rid = demoRoomId(++roomNumber);
        insertRoom.run(rid, id, room.name, room.minRole, order, room.emoji ?? null, room.description ?? null, room.adminOnly ? 1 : 0);
        for (const watcher of room.watchers ?? []) insertWatcher.run(rid, personId(watcher));
      });
      for (const event of community.events ?? []) {
        events.insert({
          id: event.id,
          communityId: id,
          title: event.title,
          description: event.description,
          eventDateUtc: event.at(now),
          recurrenceType: event.recurrenceType,
          isFree: event.isFree,
          seriesCount: event.seriesCount,
          createdBy: personId(community.owner),
        });
      }
      if (community.welcomePage) {
        welcomePages.save(id, community.welcomePage.content);
        for (const person of community.welcomePage.seenBy) welcomePages.markSeen(id, personId(person));
      }
      community.courses?.forEach((course, order) =>
        insertCourse.run(course.id, id, course.title, course.description, course.heroColor ?? null, course.lessonCount, course.isFree ? 1 : 0, order),
      );
      community.content?.forEach((item, order) =>
        insertContent.run(
          item.id,
          id,
          item.kind,
          item.title,
          item.description,
          item.itemCount,
          item.isFree ? 1 : 0,
          item.price ?? 0,
          hoursFromNow(-24 * (order + 1)),
          media(item.image),
          item.externalUrl ? 1 : 0,
          media(item.download),
          item.externalUrl ?? null,
        ),
      );
    });

    seedDemoSocial({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoPeople({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoLibraries({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoLibraryAdmin({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoMedia({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoFeed({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoShop({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoEditorPosts({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoBilling({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoCreatorHistory({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoEmail({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoConsole({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoPayouts({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoAffiliates({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoPickLists({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoCourses({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoCourseEditor({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoEventSeries({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoChat({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoChatAdmin({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoSupport({ db, personId, hoursFromNow, mediaBaseUrl });
    seedDemoInbox({ db, personId, hoursFromNow, mediaBaseUrl });

    seedDemoDirectMessages({ db, personId, hoursFromNow, mediaBaseUrl });
  })();
  return true;
}
