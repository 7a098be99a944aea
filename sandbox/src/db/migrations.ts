/**
 * Schema steps in order. A step is never edited once committed: later features append
 * a new step, and the database records how many steps it has run (PRAGMA user_version).
 */
export const migrations: readonly string[] = [
  `
  CREATE TABLE users (
    id TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    password_hash TEXT NOT NULL,
    first_name TEXT NOT NULL,
    last_name TEXT NOT NULL,
    username TEXT UNIQUE COLLATE NOCASE,
    display_name TEXT,
    bio TEXT,
    profile_image_url TEXT,
    hero_image_url TEXT,
    profile_color TEXT,
    location TEXT,
    website TEXT,
    social_links TEXT NOT NULL DEFAULT '{}',
    theme_preference TEXT NOT NULL DEFAULT 'dark',
    email_confirmed INTEGER NOT NULL DEFAULT 0,
    interests_selected_at TEXT,
    master_access INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
  );

  CREATE TABLE user_interests (
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    category TEXT NOT NULL,
    PRIMARY KEY (user_id, category)
  );

  CREATE TABLE sessions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    device_name TEXT NOT NULL,
    ip_address TEXT NOT NULL,
    created_at TEXT NOT NULL,
    last_active_at TEXT NOT NULL,
    revoked_at TEXT
  );

  CREATE TABLE access_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
  );

  CREATE TABLE refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL,
    used_at INTEGER
  );

  CREATE TABLE one_time_tokens (
    token_hash TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    purpose TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    used_at INTEGER
  );

  CREATE TABLE sent_emails (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    to_email TEXT NOT NULL COLLATE NOCASE,
    subject TEXT NOT NULL,
    body TEXT NOT NULL,
    link TEXT,
    sent_at TEXT NOT NULL
  );

  CREATE TABLE communities (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    slug TEXT NOT NULL UNIQUE COLLATE NOCASE,
    description TEXT,
    category TEXT,
    icon_url TEXT,
    banner_color TEXT,
    custom_domain TEXT UNIQUE COLLATE NOCASE,
    default_theme TEXT,
    owner_id TEXT NOT NULL REFERENCES users(id),
    created_at TEXT NOT NULL
  );

  CREATE TABLE memberships (
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    role INTEGER NOT NULL,
    joined_at TEXT NOT NULL,
    PRIMARY KEY (community_id, user_id)
  );
  CREATE INDEX memberships_by_user ON memberships(user_id);

  CREATE TABLE billing_plans (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    description TEXT,
    is_free INTEGER NOT NULL,
    price_monthly REAL NOT NULL,
    price_yearly REAL,
    trial_days INTEGER NOT NULL DEFAULT 0,
    features TEXT NOT NULL DEFAULT '[]',
    badge_label TEXT,
    sort_order INTEGER NOT NULL
  );

  CREATE TABLE chat_rooms (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    -- lowest member role that may see the room (0 everyone, 1 paid, 2 admins)
    min_role INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL
  );

  CREATE TABLE dm_conversations (
    id TEXT PRIMARY KEY,
    first_user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    second_user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at TEXT NOT NULL
  );
  `,
  `
  ALTER TABLE communities ADD COLUMN banner_url TEXT;
  ALTER TABLE communities ADD COLUMN support_inbox_enabled INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE communities ADD COLUMN support_inbox_label TEXT;
  ALTER TABLE communities ADD COLUMN affiliate_enabled INTEGER NOT NULL DEFAULT 0;

  -- the plan a paying member subscribes to; null for free members and for staff
  ALTER TABLE memberships ADD COLUMN billing_plan_id TEXT REFERENCES billing_plans(id) ON DELETE SET NULL;
  ALTER TABLE memberships ADD COLUMN has_used_trial INTEGER NOT NULL DEFAULT 0;

  ALTER TABLE chat_rooms ADD COLUMN emoji TEXT;
  ALTER TABLE chat_rooms ADD COLUMN description TEXT;
  ALTER TABLE chat_rooms ADD COLUMN is_admin_only INTEGER NOT NULL DEFAULT 0;

  CREATE TABLE community_events (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT,
    event_date_utc TEXT NOT NULL,
    recurrence_type INTEGER NOT NULL DEFAULT 0,
    is_free INTEGER NOT NULL
  );
  CREATE INDEX community_events_by_date ON community_events(community_id, event_date_utc);

  CREATE TABLE courses (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT,
    thumbnail_url TEXT,
    hero_color TEXT,
    lesson_count INTEGER NOT NULL DEFAULT 0,
    is_free INTEGER NOT NULL,
    sort_order INTEGER NOT NULL
  );

  -- Posts, file folders, albums, video and podcast categories and products: the community home
  -- lists them all alike (name, description, a count of what is inside, free or not).
  CREATE TABLE community_content (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    title TEXT NOT NULL,
    description TEXT,
    item_count INTEGER NOT NULL DEFAULT 0,
    is_free INTEGER NOT NULL,
    price REAL NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
  );
  CREATE INDEX community_content_by_kind ON community_content(community_id, kind, created_at);

  CREATE TABLE stock_pick_lists (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    is_free INTEGER NOT NULL,
    sort_order INTEGER NOT NULL
  );

  CREATE TABLE stock_picks (
    id TEXT PRIMARY KEY,
    list_id TEXT NOT NULL REFERENCES stock_pick_lists(id) ON DELETE CASCADE,
    symbol TEXT NOT NULL,
    created_at TEXT NOT NULL
  );

  CREATE TABLE stock_pick_list_views (
    list_id TEXT NOT NULL REFERENCES stock_pick_lists(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    seen_at TEXT NOT NULL,
    PRIMARY KEY (list_id, user_id)
  );

  CREATE TABLE chat_messages (
    id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES chat_rooms(id) ON DELETE CASCADE,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    reply_to_message_id TEXT,
    attachments TEXT NOT NULL DEFAULT '{}',
    mentions TEXT NOT NULL DEFAULT '[]',
    created_at TEXT NOT NULL,
    edited_at TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0
  );
  CREATE INDEX chat_messages_by_room ON chat_messages(room_id, created_at);

  -- rooms whose activity the user asked to be told about
  CREATE TABLE chat_room_subscriptions (
    room_id TEXT NOT NULL REFERENCES chat_rooms(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    PRIMARY KEY (room_id, user_id)
  );

  CREATE TABLE notifications (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    id TEXT NOT NULL UNIQUE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    type TEXT NOT NULL,
    title TEXT NOT NULL,
    message TEXT,
    avatar_url TEXT,
    avatar_color TEXT,
    avatar_initials TEXT,
    room_id TEXT,
    community_id TEXT,
    message_id TEXT,
    created_at TEXT NOT NULL,
    read_at TEXT
  );
  CREATE INDEX notifications_by_user ON notifications(user_id, seq);

  CREATE TABLE email_unsubscribe_tokens (
    token_hash TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    expires_at INTEGER NOT NULL
  );

  CREATE TABLE email_opt_outs (
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    opted_out_at TEXT NOT NULL,
    PRIMARY KEY (user_id, community_id, content_type)
  );
  `,
  `
  -- Authors whose posts were imported or written for the community: shown by name only, no account behind them.
  CREATE TABLE seeded_authors (
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    profile_color TEXT
  );

  CREATE TABLE posts (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    slug TEXT,
    excerpt TEXT,
    -- the body as HTML; clients sanitise it when they show it
    content TEXT NOT NULL DEFAULT '',
    hero_image_url TEXT,
    mux_playback_id TEXT,
    video_status INTEGER NOT NULL DEFAULT 0,
    is_free INTEGER NOT NULL,
    comments_enabled INTEGER NOT NULL DEFAULT 1,
    author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    seeded_author_id TEXT REFERENCES seeded_authors(id) ON DELETE SET NULL,
    view_count INTEGER NOT NULL DEFAULT 0,
    published_at TEXT NOT NULL,
    CHECK (author_id IS NULL OR seeded_author_id IS NULL)
  );
  CREATE INDEX posts_by_community ON posts(community_id, published_at);
  CREATE UNIQUE INDEX posts_by_slug ON posts(community_id, slug COLLATE NOCASE) WHERE slug IS NOT NULL;

  -- Posts used to be listed among the other community content; they move here with their owner as author.
  INSERT INTO posts (id, community_id, title, excerpt, content, is_free, author_id, published_at)
    SELECT cc.id, cc.community_id, cc.title, NULLIF(cc.description, ''),
           '<p>' || replace(replace(replace(COALESCE(cc.description, ''), '&', '&amp;'), '<', '&lt;'), '>', '&gt;') || '</p>',
           cc.is_free, c.owner_id, cc.created_at
    FROM community_content cc JOIN communities c ON c.id = cc.community_id
    WHERE cc.kind = 'post';
  DELETE FROM community_content WHERE kind = 'post';

  CREATE TABLE post_comments (
    id TEXT PRIMARY KEY,
    post_id TEXT NOT NULL REFERENCES posts(id) ON DELETE CASCADE,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX post_comments_by_post ON post_comments(post_id, created_at);

  -- one reaction per user and item; the key is one of the six reaction kinds
  CREATE TABLE post_reactions (
    post_id TEXT NOT NULL REFERENCES posts(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    emoji TEXT NOT NULL CHECK (emoji IN ('ThumbsUp', 'Heart', 'Laugh', 'Wow', 'Sad', 'Angry')),
    reacted_at TEXT NOT NULL,
    PRIMARY KEY (post_id, user_id)
  );

  CREATE TABLE status_posts (
    id TEXT PRIMARY KEY,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    image_urls TEXT NOT NULL DEFAULT '[]',
    created_at TEXT NOT NULL
  );
  CREATE INDEX status_posts_by_author ON status_posts(author_id, created_at);

  CREATE TABLE status_post_comments (
    id TEXT PRIMARY KEY,
    status_post_id TEXT NOT NULL REFERENCES status_posts(id) ON DELETE CASCADE,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX status_post_comments_by_post ON status_post_comments(status_post_id, created_at);

  CREATE TABLE status_post_reactions (
    status_post_id TEXT NOT NULL REFERENCES status_posts(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    emoji TEXT NOT NULL CHECK (emoji IN ('ThumbsUp', 'Heart', 'Laugh', 'Wow', 'Sad', 'Angry')),
    reacted_at TEXT NOT NULL,
    PRIMARY KEY (status_post_id, user_id)
  );

  -- a user reports an item once; the community is the item's own when it has one
  CREATE TABLE reports (
    id TEXT PRIMARY KEY,
    reporter_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    content_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    details TEXT,
    community_id TEXT REFERENCES communities(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    UNIQUE (reporter_id, content_type, content_id)
  );
  CREATE INDEX reports_by_community ON reports(community_id, created_at);
  `,
  `
  -- Pictures and delivery of library categories and products: a product is a download or an outside link.
  ALTER TABLE community_content ADD COLUMN image_url TEXT;
  ALTER TABLE community_content ADD COLUMN delivery_type INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE community_content ADD COLUMN download_url TEXT;
  ALTER TABLE community_content ADD COLUMN external_url TEXT;

  -- Events are addressed by slug too; older events keep no slug and are found by id only.
  ALTER TABLE community_events ADD COLUMN slug TEXT;
  ALTER TABLE community_events ADD COLUMN series_count INTEGER;
  ALTER TABLE community_events ADD COLUMN created_by TEXT REFERENCES users(id) ON DELETE SET NULL;
  CREATE UNIQUE INDEX community_events_by_slug ON community_events(community_id, slug COLLATE NOCASE) WHERE slug IS NOT NULL;

  CREATE TABLE welcome_pages (
    community_id TEXT PRIMARY KEY REFERENCES communities(id) ON DELETE CASCADE,
    content TEXT NOT NULL DEFAULT '',
    mux_playback_id TEXT,
    updated_at TEXT NOT NULL
  );

  CREATE TABLE welcome_page_views (
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    seen_at TEXT NOT NULL,
    PRIMARY KEY (community_id, user_id)
  );

  -- Videos and episodes sit in the video and podcast categories of community_content.
  CREATE TABLE library_videos (
    id TEXT PRIMARY KEY,
    category_id TEXT NOT NULL REFERENCES community_content(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT,
    thumbnail_url TEXT,
    mux_playback_id TEXT,
    duration_seconds REAL,
    sort_order INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX library_videos_by_category ON library_videos(category_id, sort_order);

  CREATE TABLE podcast_episodes (
    id TEXT PRIMARY KEY,
    category_id TEXT NOT NULL REFERENCES community_content(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    description TEXT,
    cover_image_url TEXT,
    audio_url TEXT,
    mux_playback_id TEXT,
    duration_seconds REAL,
    published_at TEXT NOT NULL
  );
  CREATE INDEX podcast_episodes_by_category ON podcast_episodes(category_id, published_at);

  -- A member's private feed address of a community's shows; regenerating retires the live one.
  CREATE TABLE podcast_feed_tokens (
    token TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at TEXT NOT NULL,
    retired_at TEXT
  );
  CREATE UNIQUE INDEX podcast_feed_tokens_live ON podcast_feed_tokens(community_id, user_id) WHERE retired_at IS NULL;

  -- Single pieces of content sold one by one (content_type as sent to checkout, e.g. 'post').
  CREATE TABLE shop_content_items (
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    content_id TEXT NOT NULL,
    price REAL NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (content_type, content_id)
  );
  CREATE INDEX shop_content_items_by_community ON shop_content_items(community_id, created_at);

  CREATE TABLE product_purchases (
    product_id TEXT NOT NULL REFERENCES community_content(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    purchased_at TEXT NOT NULL,
    PRIMARY KEY (product_id, user_id)
  );

  CREATE TABLE content_purchases (
    content_type TEXT NOT NULL,
    content_id TEXT NOT NULL,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    purchased_at TEXT NOT NULL,
    PRIMARY KEY (content_type, content_id, user_id)
  );
  CREATE INDEX content_purchases_by_user ON content_purchases(user_id, content_type);

  -- Checkouts started at the payment service; completing one applies what was bought.
  CREATE TABLE checkout_sessions (
    id TEXT PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('plan', 'product', 'content')),
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    billing_plan_id TEXT REFERENCES billing_plans(id) ON DELETE CASCADE,
    billing_interval TEXT,
    product_id TEXT REFERENCES community_content(id) ON DELETE CASCADE,
    content_type TEXT,
    content_id TEXT,
    referral_code TEXT,
    success_url TEXT NOT NULL,
    cancel_url TEXT NOT NULL,
    created_at TEXT NOT NULL,
    completed_at TEXT
  );
  `,
  `
  -- Paid plans become subscriptions with periods, trials and scheduled cancellations; every charge is a payment.
  -- A plan may be withdrawn from sale without touching those who subscribe to it.
  ALTER TABLE billing_plans ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1;

  -- the referral code the member came with (joining, registering or paying), kept for the affiliate program
  ALTER TABLE memberships ADD COLUMN referral_code TEXT;

  -- A checkout is open for 30 minutes; the buyer may also cancel it. Open ones from before get their 30 minutes.
  ALTER TABLE checkout_sessions ADD COLUMN expires_at TEXT;
  ALTER TABLE checkout_sessions ADD COLUMN canceled_at TEXT;
  UPDATE checkout_sessions SET expires_at = strftime('%Y-%m-%dT%H:%M:%fZ', created_at, '+30 minutes');

  CREATE TABLE subscriptions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    billing_plan_id TEXT NOT NULL REFERENCES billing_plans(id),
    billing_interval TEXT NOT NULL CHECK (billing_interval IN ('month', 'year')),
    -- dollars per interval
    amount REAL NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('Active', 'PastDue', 'Canceled')),
    cancel_at_period_end INTEGER NOT NULL DEFAULT 0,
    is_trialing INTEGER NOT NULL DEFAULT 0,
    trial_end TEXT,
    -- renewal, first charge after a trial, or end of access once canceled
    current_period_end TEXT NOT NULL,
    created_at TEXT NOT NULL,
    canceled_at TEXT,
    checkout_session_id TEXT REFERENCES checkout_sessions(id) ON DELETE SET NULL
  );
  CREATE INDEX subscriptions_by_user ON subscriptions(user_id, created_at);
  CREATE INDEX subscriptions_due ON subscriptions(status, current_period_end);
  -- one subscription at a time per member and community; ended ones stay as history
  CREATE UNIQUE INDEX subscriptions_live ON subscriptions(user_id, community_id) WHERE status <> 'Canceled';

  CREATE TABLE payments (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    kind TEXT NOT NULL CHECK (kind IN ('subscription', 'product', 'content')),
    subscription_id TEXT REFERENCES subscriptions(id) ON DELETE SET NULL,
    product_id TEXT REFERENCES community_content(id) ON DELETE SET NULL,
    content_type TEXT,
    content_id TEXT,
    checkout_session_id TEXT REFERENCES checkout_sessions(id) ON DELETE SET NULL,
    amount REAL NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('Paid', 'Refunded')),
    paid_at TEXT NOT NULL,
    refunded_at TEXT
  );
  CREATE INDEX payments_by_user ON payments(user_id, kind, paid_at);
  CREATE INDEX payments_by_subscription ON payments(subscription_id);

  -- Paying members from before subscriptions existed pay monthly from their joining day on; what was
  -- bought before gets its payment at today's price.
  INSERT INTO subscriptions (id, user_id, community_id, billing_plan_id, billing_interval, amount, status, current_period_end, created_at)
    SELECT lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' || substr(lower(hex(randomblob(2))), 2) || '-' ||
             substr('89ab', 1 + abs(random()) % 4, 1) || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6))),
           m.user_id, m.community_id, m.billing_plan_id, 'month', p.price_monthly, 'Active',
           strftime('%Y-%m-%dT%H:%M:%fZ', 'now', '+1 month'), m.joined_at
    FROM memberships m JOIN billing_plans p ON p.id = m.billing_plan_id
    WHERE m.role = 1 AND p.is_free = 0;
  INSERT INTO payments (id, user_id, community_id, kind, product_id, amount, status, paid_at)
    SELECT lower(hex(randomblob(16))), pp.user_id, cc.community_id, 'product', pp.product_id, cc.price, 'Paid', pp.purchased_at
    FROM product_purchases pp JOIN community_content cc ON cc.id = pp.product_id;
  INSERT INTO payments (id, user_id, community_id, kind, content_type, content_id, amount, status, paid_at)
    SELECT lower(hex(randomblob(16))), cp.user_id, s.community_id, 'content', cp.content_type, cp.content_id, s.price, 'Paid', cp.purchased_at
    FROM content_purchases cp JOIN shop_content_items s ON s.content_type = cp.content_type AND s.content_id = cp.content_id;
  `,
  `
  -- A deleted account stays as an anonymous row, so that what its owner wrote and the communities
  -- it owns remain; it can no longer sign in or be found.
  ALTER TABLE users ADD COLUMN deleted_at TEXT;

  CREATE TABLE user_follows (
    follower_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    followed_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    followed_at TEXT NOT NULL,
    PRIMARY KEY (follower_id, followed_id)
  );
  CREATE INDEX user_follows_by_followed ON user_follows(followed_id);

  CREATE TABLE user_blocks (
    blocker_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    blocked_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    blocked_at TEXT NOT NULL,
    PRIMARY KEY (blocker_id, blocked_id)
  );
  CREATE INDEX user_blocks_by_blocked ON user_blocks(blocked_id);
  `,
  `
  -- The affiliate program: each member's code per community, the commissions their referrals' payments
  -- earn at the community's percent, and the payouts they ask for.
  ALTER TABLE communities ADD COLUMN affiliate_commission_percent REAL NOT NULL DEFAULT 10;

  CREATE TABLE affiliate_codes (
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    code TEXT NOT NULL UNIQUE,
    created_at TEXT NOT NULL,
    PRIMARY KEY (community_id, user_id)
  );

  CREATE TABLE affiliate_commissions (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    affiliate_user_id TEXT NOT NULL REFERENCES users(id),
    referred_user_id TEXT NOT NULL REFERENCES users(id),
    -- one commission per paid checkout
    checkout_session_id TEXT UNIQUE REFERENCES checkout_sessions(id) ON DELETE SET NULL,
    payment_amount REAL NOT NULL,
    commission_percent REAL NOT NULL,
    commission_amount REAL NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('pending', 'available', 'approved', 'paid', 'rejected', 'voided')),
    earned_at TEXT NOT NULL
  );
  CREATE INDEX affiliate_commissions_by_affiliate ON affiliate_commissions(community_id, affiliate_user_id, earned_at);

  CREATE TABLE affiliate_payouts (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id),
    amount REAL NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('pending', 'paid', 'rejected')),
    requested_at TEXT NOT NULL
  );
  CREATE INDEX affiliate_payouts_by_user ON affiliate_payouts(community_id, user_id);
  `,
  `
  -- Pick lists become the creator's trade log: each pick is an entry (0 Open, 1 Add, 2 Trim, 3 Close)
  -- at a price and a size in percent of the portfolio; positions are read from the entries.
  ALTER TABLE stock_picks ADD COLUMN action INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE stock_picks ADD COLUMN price REAL;
  ALTER TABLE stock_picks ADD COLUMN position_size_percent REAL NOT NULL DEFAULT 0;
  -- 0 stock, 1 ETF, 2 futures, 3 crypto, 4 other, 5 call, 6 put
  ALTER TABLE stock_picks ADD COLUMN asset_type INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE stock_picks ADD COLUMN is_short INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE stock_picks ADD COLUMN notes TEXT;
  ALTER TABLE stock_picks ADD COLUMN stop_loss_price REAL;
  CREATE INDEX stock_picks_by_list ON stock_picks(list_id, symbol, created_at);

  ALTER TABLE stock_pick_lists ADD COLUMN description TEXT;
  ALTER TABLE stock_pick_lists ADD COLUMN show_stop_loss INTEGER NOT NULL DEFAULT 0;

  CREATE TABLE stock_pick_watch_items (
    id TEXT PRIMARY KEY,
    list_id TEXT NOT NULL REFERENCES stock_pick_lists(id) ON DELETE CASCADE,
    ticker TEXT NOT NULL,
    asset_type INTEGER NOT NULL DEFAULT 0,
    notes TEXT,
    created_at TEXT NOT NULL,
    UNIQUE (list_id, ticker)
  );
  `,
  `
  -- What members do with library videos: each video's switches and view count, likes, bookmarks,
  -- watch progress per member (the position clamped to the duration last reported) and comments.
  ALTER TABLE library_videos ADD COLUMN view_count INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE library_videos ADD COLUMN likes_enabled INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE library_videos ADD COLUMN comments_enabled INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE library_videos ADD COLUMN view_count_enabled INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE library_videos ADD COLUMN bookmarks_enabled INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE library_videos ADD COLUMN share_enabled INTEGER NOT NULL DEFAULT 1;
  CREATE INDEX library_videos_by_playback_id ON library_videos(mux_playback_id);
  CREATE INDEX podcast_episodes_by_playback_id ON podcast_episodes(mux_playback_id);

  CREATE TABLE video_likes (
    video_id TEXT NOT NULL REFERENCES library_videos(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    liked_at TEXT NOT NULL,
    PRIMARY KEY (video_id, user_id)
  );

  CREATE TABLE video_bookmarks (
    video_id TEXT NOT NULL REFERENCES library_videos(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    bookmarked_at TEXT NOT NULL,
    PRIMARY KEY (video_id, user_id)
  );
  CREATE INDEX video_bookmarks_by_user ON video_bookmarks(user_id, bookmarked_at);

  CREATE TABLE video_progress (
    video_id TEXT NOT NULL REFERENCES library_videos(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    progress_seconds REAL NOT NULL CHECK (progress_seconds >= 0),
    duration_seconds REAL NOT NULL CHECK (duration_seconds > 0),
    updated_at TEXT NOT NULL,
    PRIMARY KEY (video_id, user_id)
  );

  CREATE TABLE video_comments (
    id TEXT PRIMARY KEY,
    video_id TEXT NOT NULL REFERENCES library_videos(id) ON DELETE CASCADE,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX video_comments_by_video ON video_comments(video_id, created_at);

  -- Photos of albums and files of member folders (both rows of community_content); the home counts these rows.
  CREATE TABLE album_photos (
    id TEXT PRIMARY KEY,
    album_id TEXT NOT NULL REFERENCES community_content(id) ON DELETE CASCADE,
    file_url TEXT NOT NULL,
    file_name TEXT NOT NULL,
    title TEXT,
    description TEXT,
    sort_order INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX album_photos_by_album ON album_photos(album_id, sort_order);

  CREATE TABLE folder_files (
    id TEXT PRIMARY KEY,
    folder_id TEXT NOT NULL REFERENCES community_content(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    file_url TEXT NOT NULL,
    file_size INTEGER NOT NULL CHECK (file_size >= 0),
    content_type TEXT NOT NULL,
    uploaded_by TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX folder_files_by_folder ON folder_files(folder_id, created_at);
  `,
  `
  -- Courses as members take them. A course (and a lesson) is shown to members once published
  -- (0 Draft, 1 Published, 2 Archived); rows made before this step count as published.
  ALTER TABLE courses ADD COLUMN status INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE courses ADD COLUMN instructor_name TEXT;
  -- The author shown on the course: a stored name wins, else the creator's, else the community owner's.
  ALTER TABLE courses ADD COLUMN created_by TEXT REFERENCES users(id) ON DELETE SET NULL;
  ALTER TABLE courses ADD COLUMN created_by_name TEXT;

  CREATE TABLE course_sections (
    id TEXT PRIMARY KEY,
    course_id TEXT NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
    title TEXT NOT NULL,
    position INTEGER NOT NULL
  );
  CREATE INDEX course_sections_by_course ON course_sections(course_id, position);

  -- sort_order is the lesson's number as the course editor numbers it; members' lists deliver
  -- lessons by position, which the editor's drag and drop rewrites separately.
  -- video_status: 0 none, 1 waiting for upload, 2 processing, 3 ready, 4 failed.
  CREATE TABLE course_lessons (
    id TEXT PRIMARY KEY,
    course_id TEXT NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
    section_id TEXT REFERENCES course_sections(id) ON DELETE SET NULL,
    title TEXT NOT NULL,
    content TEXT,
    status INTEGER NOT NULL DEFAULT 1,
    sort_order INTEGER NOT NULL,
    position INTEGER NOT NULL,
    video_status INTEGER NOT NULL DEFAULT 0,
    duration_seconds INTEGER CHECK (duration_seconds >= 0),
    mux_playback_id TEXT,
    created_at TEXT NOT NULL
  );
  CREATE INDEX course_lessons_by_course ON course_lessons(course_id, position);
  CREATE INDEX course_lessons_by_playback_id ON course_lessons(mux_playback_id);

  -- Downloads of a course: course-wide without a lesson, else the lesson's own.
  CREATE TABLE course_resources (
    id TEXT PRIMARY KEY,
    course_id TEXT NOT NULL REFERENCES courses(id) ON DELETE CASCADE,
    lesson_id TEXT REFERENCES course_lessons(id) ON DELETE CASCADE,
    file_name TEXT NOT NULL,
    file_url TEXT NOT NULL,
    file_size INTEGER NOT NULL CHECK (file_size >= 0),
    content_type TEXT NOT NULL,
    position INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX course_resources_by_course ON course_resources(course_id, lesson_id, position);

  CREATE TABLE lesson_completions (
    lesson_id TEXT NOT NULL REFERENCES course_lessons(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    completed_at TEXT NOT NULL,
    PRIMARY KEY (lesson_id, user_id)
  );
  CREATE INDEX lesson_completions_by_user ON lesson_completions(user_id);
  `,
  `
  -- Chat rooms arranged in named groups by the community's admins; an inactive room is shown to nobody.
  CREATE TABLE chat_room_groups (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    sort_order INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX chat_room_groups_by_community ON chat_room_groups(community_id, sort_order);
  ALTER TABLE chat_rooms ADD COLUMN group_id TEXT REFERENCES chat_room_groups(id) ON DELETE SET NULL;
  ALTER TABLE chat_rooms ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1;

  -- link_preview: JSON (url, siteName, title, description, imageUrl) or null.
  -- video_status: 0 none, 1 waiting for upload, 2 processing, 3 ready, 4 failed. A video message
  -- waiting for its upload is hidden from everyone (is_hidden 1) until the file arrives.
  ALTER TABLE chat_messages ADD COLUMN link_preview TEXT;
  ALTER TABLE chat_messages ADD COLUMN video_status INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE chat_messages ADD COLUMN mux_playback_id TEXT;
  ALTER TABLE chat_messages ADD COLUMN is_hidden INTEGER NOT NULL DEFAULT 0;
  CREATE INDEX chat_messages_by_playback_id ON chat_messages(mux_playback_id);

  CREATE TABLE chat_message_reactions (
    message_id TEXT NOT NULL REFERENCES chat_messages(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    emoji TEXT NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (message_id, emoji, user_id)
  );

  -- how far each member has read a room; never moves back
  CREATE TABLE chat_room_reads (
    room_id TEXT NOT NULL REFERENCES chat_rooms(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    last_read_at TEXT NOT NULL,
    PRIMARY KEY (room_id, user_id)
  );

  -- muted_until null: until an admin lifts it
  CREATE TABLE chat_room_mutes (
    room_id TEXT NOT NULL REFERENCES chat_rooms(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    muted_by TEXT REFERENCES users(id) ON DELETE SET NULL,
    muted_until TEXT,
    reason TEXT,
    created_at TEXT NOT NULL,
    PRIMARY KEY (room_id, user_id)
  );

  -- Files sent for chat messages, by whom: a message may carry only its author's own uploads.
  CREATE TABLE chat_uploads (
    url TEXT PRIMARY KEY,
    owner_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    purpose TEXT NOT NULL CHECK (purpose IN ('image', 'file')),
    file_name TEXT NOT NULL,
    content_type TEXT NOT NULL,
    bytes INTEGER NOT NULL CHECK (bytes >= 0),
    created_at TEXT NOT NULL
  );

  -- One-time addresses of the video service stand-in; the token is kept as its SHA-256 only.
  CREATE TABLE video_upload_tokens (
    token_hash TEXT PRIMARY KEY,
    record_kind TEXT NOT NULL,
    record_id TEXT NOT NULL,
    created_at TEXT NOT NULL,
    expires_at TEXT NOT NULL,
    used_at TEXT,
    voided_at TEXT
  );
  CREATE INDEX video_upload_tokens_by_record ON video_upload_tokens(record_kind, record_id);
  `,
  `
  -- Direct messages. A conversation has its own room id, which live messages carry as chatRoomId,
  -- and one row per pair: the two ids are kept in order, and older rows of a pair fold into the first.
  CREATE TABLE dm_conversations_paired (
    id TEXT PRIMARY KEY,
    conversation_id TEXT NOT NULL UNIQUE,
    first_user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    second_user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at TEXT NOT NULL,
    CHECK (first_user_id < second_user_id),
    UNIQUE (first_user_id, second_user_id)
  );
  INSERT INTO dm_conversations_paired (id, conversation_id, first_user_id, second_user_id, created_at)
    SELECT id, lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' || substr(lower(hex(randomblob(2))), 2) || '-8'
             || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6))),
           MIN(first_user_id, second_user_id), MAX(first_user_id, second_user_id), created_at
    FROM dm_conversations c
    WHERE first_user_id <> second_user_id
      AND NOT EXISTS (
        SELECT 1 FROM dm_conversations o
        WHERE MIN(o.first_user_id, o.second_user_id) = MIN(c.first_user_id, c.second_user_id)
          AND MAX(o.first_user_id, o.second_user_id) = MAX(c.first_user_id, c.second_user_id)
          AND (o.created_at < c.created_at OR (o.created_at = c.created_at AND o.id < c.id))
      );
  DROP TABLE dm_conversations;
  ALTER TABLE dm_conversations_paired RENAME TO dm_conversations;
  CREATE INDEX dm_conversations_by_second_user ON dm_conversations(second_user_id);

  -- Messages of a conversation, as chat messages are kept for rooms (link_preview, video_status and
  -- is_hidden mean the same); no mentions.
  CREATE TABLE dm_messages (
    id TEXT PRIMARY KEY,
    conversation_id TEXT NOT NULL REFERENCES dm_conversations(id) ON DELETE CASCADE,
    author_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    content TEXT NOT NULL,
    reply_to_message_id TEXT,
    attachments TEXT NOT NULL DEFAULT '{}',
    created_at TEXT NOT NULL,
    edited_at TEXT,
    is_deleted INTEGER NOT NULL DEFAULT 0,
    link_preview TEXT,
    video_status INTEGER NOT NULL DEFAULT 0,
    mux_playback_id TEXT,
    is_hidden INTEGER NOT NULL DEFAULT 0
  );
  CREATE INDEX dm_messages_by_conversation ON dm_messages(conversation_id, created_at);
  CREATE INDEX dm_messages_by_playback_id ON dm_messages(mux_playback_id);

  CREATE TABLE dm_message_reactions (
    message_id TEXT NOT NULL REFERENCES dm_messages(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    emoji TEXT NOT NULL,
    created_at TEXT NOT NULL,
    PRIMARY KEY (message_id, emoji, user_id)
  );

  -- how far each participant has read a conversation; never moves back
  CREATE TABLE dm_reads (
    conversation_id TEXT NOT NULL REFERENCES dm_conversations(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    last_read_at TEXT NOT NULL,
    PRIMARY KEY (conversation_id, user_id)
  );
  `,
  `
  -- What a community's settings add: its social links (one JSON object of the handles and
  -- addresses), the comment switch of all its posts and the proof of its custom domain.
  ALTER TABLE communities ADD COLUMN social_links TEXT NOT NULL DEFAULT '{}';
  ALTER TABLE communities ADD COLUMN comments_enabled INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE communities ADD COLUMN custom_domain_verified INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE communities ADD COLUMN custom_domain_token TEXT;
  -- Domains set before they had to be proven were already serving their communities.
  UPDATE communities SET custom_domain_verified = 1 WHERE custom_domain IS NOT NULL;

  -- The creator dashboard adds up one community's records by date.
  CREATE INDEX memberships_by_community_joined ON memberships(community_id, joined_at);
  CREATE INDEX payments_by_community ON payments(community_id, status, paid_at, amount);
  CREATE INDEX subscriptions_by_community ON subscriptions(community_id, status);
  CREATE INDEX sessions_by_user ON sessions(user_id, last_active_at);
  `,
  `
  -- What creators write posts with. A post is a draft (0), published (1) or archived (2); members
  -- see a published one once its published_at has come, so a later one is scheduled. published_at
  -- means something only outside drafts: a draft keeps its creation time there.
  ALTER TABLE posts ADD COLUMN status INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE posts ADD COLUMN created_at TEXT;
  ALTER TABLE posts ADD COLUMN updated_at TEXT;
  ALTER TABLE posts ADD COLUMN hero_video_url TEXT;
  ALTER TABLE posts ADD COLUMN video_duration REAL;
  ALTER TABLE posts ADD COLUMN video_thumbnail_url TEXT;
  -- Set when members first could read the post: its e-mail goes out then and never again.
  ALTER TABLE posts ADD COLUMN first_published_at TEXT;
  -- Whether the save that published (or scheduled) it asked for the members' e-mail.
  ALTER TABLE posts ADD COLUMN email_on_publish INTEGER NOT NULL DEFAULT 0;
  UPDATE posts SET created_at = published_at, first_published_at = published_at;
  CREATE INDEX posts_by_community_status ON posts(community_id, status, published_at);
  CREATE INDEX posts_awaiting_publication ON posts(published_at) WHERE first_published_at IS NULL;

  -- Which billing plans open a paid item; one relation for every kind of item, so that a plan's
  -- content can be read and written in one place. An item of no plan opens to every paying member.
  CREATE TABLE plan_content_access (
    plan_id TEXT NOT NULL REFERENCES billing_plans(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    content_id TEXT NOT NULL,
    PRIMARY KEY (content_type, content_id, plan_id)
  );
  CREATE INDEX plan_content_access_by_plan ON plan_content_access(plan_id);

  -- Broadcast e-mails a community sent per UTC day (day as YYYY-MM-DD), against its daily limit.
  CREATE TABLE email_broadcast_days (
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    day TEXT NOT NULL,
    used INTEGER NOT NULL CHECK (used >= 0),
    PRIMARY KEY (community_id, day)
  );
  `,
  `
  -- Every membership gets an id of its own, the handle creators manage members by. Rows inserted
  -- without one are given one at once, so that no writer of memberships has to know about it.
  ALTER TABLE memberships ADD COLUMN id TEXT;
  UPDATE memberships SET id = lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' || substr(lower(hex(randomblob(2))), 2) || '-' ||
    substr('89ab', 1 + abs(random()) % 4, 1) || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6)));
  CREATE UNIQUE INDEX memberships_by_id ON memberships(id);
  CREATE TRIGGER memberships_get_an_id AFTER INSERT ON memberships WHEN NEW.id IS NULL
  BEGIN
    UPDATE memberships SET id = lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' || substr(lower(hex(randomblob(2))), 2) || '-' ||
      substr('89ab', 1 + abs(random()) % 4, 1) || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6)))
    WHERE rowid = NEW.rowid;
  END;

  -- A blocked member keeps the row, so that joining again can be refused; while it is set the
  -- person counts as no member anywhere members are served.
  ALTER TABLE memberships ADD COLUMN blocked_at TEXT;
  CREATE INDEX memberships_by_community_blocked ON memberships(community_id, blocked_at);
  `,
  `
  -- The payment service's side of a community's earnings. A community has at most one payout
  -- account; it is connected once the account exists, and can take payments once onboarding is
  -- complete and the service enabled charges and payouts.
  CREATE TABLE payout_accounts (
    community_id TEXT PRIMARY KEY REFERENCES communities(id) ON DELETE CASCADE,
    account_id TEXT NOT NULL UNIQUE,
    onboarding_complete INTEGER NOT NULL DEFAULT 0,
    charges_enabled INTEGER NOT NULL DEFAULT 0,
    payouts_enabled INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
  );

  -- One-time onboarding links of the stand-in: the token is stored hashed; return_base is where the
  -- creator goes back to (a loopback origin, the public address, or NULL for the desktop app's page).
  CREATE TABLE payout_onboarding_links (
    token_hash TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    return_base TEXT,
    created_at TEXT NOT NULL,
    expires_at TEXT NOT NULL,
    used_at TEXT,
    outcome TEXT
  );
  CREATE INDEX payout_onboarding_links_by_community ON payout_onboarding_links(community_id);

  -- Every charge has its ids at the payment service; rows written without them get them at once.
  ALTER TABLE payments ADD COLUMN stripe_charge_id TEXT;
  ALTER TABLE payments ADD COLUMN stripe_payment_intent_id TEXT;
  UPDATE payments SET stripe_charge_id = 'ch_test_' || lower(hex(randomblob(12))), stripe_payment_intent_id = 'pi_test_' || lower(hex(randomblob(12)));
  CREATE UNIQUE INDEX payments_by_charge ON payments(stripe_charge_id);
  CREATE TRIGGER payments_get_service_ids AFTER INSERT ON payments WHEN NEW.stripe_charge_id IS NULL OR NEW.stripe_payment_intent_id IS NULL
  BEGIN
    UPDATE payments SET stripe_charge_id = COALESCE(stripe_charge_id, 'ch_test_' || lower(hex(randomblob(12)))),
                        stripe_payment_intent_id = COALESCE(stripe_payment_intent_id, 'pi_test_' || lower(hex(randomblob(12))))
    WHERE rowid = NEW.rowid;
  END;

  -- A subscription whose charge is disputed is paused: no renewals, no paid access, not counted as
  -- revenue to come, until the dispute is won (resumed) or lost (ended).
  ALTER TABLE subscriptions ADD COLUMN paused_at TEXT;

  -- Chargebacks filed against a community's charges. payment_id and user_id are NULL when the charge
  -- cannot be traced to a payment of this sandbox. revoked_access: opening it took the member's paid
  -- access away (a win gives it back).
  CREATE TABLE disputes (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    payment_id TEXT REFERENCES payments(id) ON DELETE SET NULL,
    user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    status TEXT NOT NULL CHECK (status IN ('WarningNeedsResponse', 'WarningUnderReview', 'WarningClosed', 'NeedsResponse', 'UnderReview', 'Won', 'Lost', 'ChargeRefunded')),
    reason TEXT NOT NULL,
    amount REAL NOT NULL,
    currency TEXT,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL,
    resolved_at TEXT,
    evidence_due_by TEXT,
    stripe_dispute_id TEXT NOT NULL UNIQUE,
    stripe_charge_id TEXT NOT NULL,
    stripe_payment_intent_id TEXT,
    revoked_access INTEGER NOT NULL DEFAULT 0
  );
  CREATE INDEX disputes_by_community ON disputes(community_id, created_at);
  CREATE INDEX disputes_by_charge ON disputes(stripe_charge_id);
  `,
  `
  -- The course editor: when a course was made, and its instructor (an admin of the community; none
  -- means the course's creator). The name is kept beside the id so that it survives the person.
  ALTER TABLE courses ADD COLUMN created_at TEXT;
  ALTER TABLE courses ADD COLUMN instructor_id TEXT REFERENCES users(id) ON DELETE SET NULL;

  -- Occurrences of one repeating event share a group; each keeps the series' end and type.
  ALTER TABLE community_events ADD COLUMN recurrence_group_id TEXT;
  ALTER TABLE community_events ADD COLUMN recurrence_end_date_utc TEXT;
  CREATE INDEX community_events_by_group ON community_events(recurrence_group_id) WHERE recurrence_group_id IS NOT NULL;
  `,
  `
  -- Creators fill the libraries. Videos and episodes carry the media status scale (0 none,
  -- 1 waiting for upload, 2 processing, 3 ready, 4 failed); what was there before is ready.
  ALTER TABLE library_videos ADD COLUMN video_status INTEGER NOT NULL DEFAULT 3;
  ALTER TABLE podcast_episodes ADD COLUMN audio_status INTEGER NOT NULL DEFAULT 3;
  ALTER TABLE podcast_episodes ADD COLUMN season_number INTEGER;
  ALTER TABLE podcast_episodes ADD COLUMN episode_number INTEGER;
  ALTER TABLE podcast_episodes ADD COLUMN episode_type TEXT NOT NULL DEFAULT 'full';
  -- The creator's order of a show's episodes; until a creator reorders them, newest first.
  ALTER TABLE podcast_episodes ADD COLUMN sort_order INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE podcast_episodes ADD COLUMN created_at TEXT;
  UPDATE podcast_episodes SET created_at = published_at;
  ALTER TABLE album_photos ADD COLUMN file_size INTEGER NOT NULL DEFAULT 0;

  -- What a show's feed says about it besides its name (one row per podcast category).
  CREATE TABLE podcast_feed_settings (
    category_id TEXT PRIMARY KEY REFERENCES community_content(id) ON DELETE CASCADE,
    author TEXT,
    language TEXT NOT NULL DEFAULT 'en',
    itunes_category TEXT,
    is_explicit INTEGER NOT NULL DEFAULT 0
  );

  -- Which member features a video category turns on (one row per video category; none means all on).
  CREATE TABLE video_category_features (
    category_id TEXT PRIMARY KEY REFERENCES community_content(id) ON DELETE CASCADE,
    comments_enabled INTEGER NOT NULL DEFAULT 1,
    likes_enabled INTEGER NOT NULL DEFAULT 1,
    view_count_enabled INTEGER NOT NULL DEFAULT 1,
    bookmarks_enabled INTEGER NOT NULL DEFAULT 1,
    share_enabled INTEGER NOT NULL DEFAULT 1
  );
  `,
  `
  -- A community's own daily allowance of member e-mails (posts, events and direct e-mails together).
  ALTER TABLE communities ADD COLUMN email_broadcast_limit INTEGER NOT NULL DEFAULT 6;

  -- Every member e-mail a community sent or queued, whatever sent it. Direct e-mails wait as
  -- Pending with their recipients until the mail worker writes them out.
  CREATE TABLE email_broadcasts (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    content_title TEXT NOT NULL,
    html_body TEXT,
    content_excerpt TEXT,
    author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    author_name TEXT NOT NULL,
    recipients_count INTEGER NOT NULL DEFAULT 0,
    success_count INTEGER NOT NULL DEFAULT 0,
    failure_count INTEGER NOT NULL DEFAULT 0,
    status TEXT NOT NULL CHECK (status IN ('Pending', 'Processing', 'Sent', 'Failed')),
    created_at TEXT NOT NULL
  );
  CREATE INDEX email_broadcasts_by_community ON email_broadcasts(community_id, created_at);

  -- Who a queued broadcast still has to reach; a row goes once its e-mail is written.
  CREATE TABLE email_broadcast_recipients (
    broadcast_id TEXT NOT NULL REFERENCES email_broadcasts(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    PRIMARY KEY (broadcast_id, user_id)
  );

  CREATE TABLE email_sequences (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    is_active INTEGER NOT NULL,
    target_all_paid INTEGER NOT NULL,
    -- JSON list of plan ids, empty when every paid plan is targeted
    plan_target_ids TEXT NOT NULL DEFAULT '[]',
    created_at TEXT NOT NULL
  );
  CREATE INDEX email_sequences_by_community ON email_sequences(community_id, created_at);

  CREATE TABLE email_sequence_steps (
    id TEXT PRIMARY KEY,
    sequence_id TEXT NOT NULL REFERENCES email_sequences(id) ON DELETE CASCADE,
    subject TEXT NOT NULL,
    html_body TEXT NOT NULL,
    delay_days INTEGER NOT NULL,
    is_active INTEGER NOT NULL,
    sort_order INTEGER NOT NULL
  );
  CREATE INDEX email_sequence_steps_by_sequence ON email_sequence_steps(sequence_id, delay_days, sort_order);

  -- A member in a sequence from the start of the subscription that brought them in; each step
  -- goes to them once.
  CREATE TABLE email_sequence_enrolments (
    sequence_id TEXT NOT NULL REFERENCES email_sequences(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    started_at TEXT NOT NULL,
    PRIMARY KEY (sequence_id, user_id)
  );
  CREATE TABLE email_sequence_deliveries (
    step_id TEXT NOT NULL REFERENCES email_sequence_steps(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    sent_at TEXT NOT NULL,
    PRIMARY KEY (step_id, user_id)
  );
  `,
  `
  -- The public web site's blog, written by the platform's staff.
  CREATE TABLE blog_posts (
    id TEXT PRIMARY KEY,
    title TEXT NOT NULL,
    slug TEXT NOT NULL UNIQUE COLLATE NOCASE,
    excerpt TEXT,
    content TEXT NOT NULL,
    hero_image_url TEXT,
    category TEXT NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('Draft', 'Published', 'Archived')),
    published_at TEXT,
    view_count INTEGER NOT NULL DEFAULT 0,
    author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
  );
  CREATE INDEX blog_posts_by_category ON blog_posts(category, created_at);

  -- Communities every new creator and every newly promoted admin joins, in the staff's order.
  CREATE TABLE onboarding_communities (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL UNIQUE REFERENCES communities(id) ON DELETE CASCADE,
    sort_order INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  `,
  `
  -- Creators' help requests and feature requests to the platform team. They belong to their author;
  -- the community is the one they were filed from. Replies from the team carry is_master_admin.
  CREATE TABLE support_tickets (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT REFERENCES communities(id) ON DELETE SET NULL,
    subject TEXT NOT NULL,
    description TEXT NOT NULL,
    -- 0 open, 1 closed
    status INTEGER NOT NULL DEFAULT 0 CHECK (status IN (0, 1)),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
  );
  CREATE INDEX support_tickets_by_user ON support_tickets(user_id, created_at);
  CREATE TABLE support_ticket_messages (
    id TEXT PRIMARY KEY,
    ticket_id TEXT NOT NULL REFERENCES support_tickets(id) ON DELETE CASCADE,
    sender_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    is_master_admin INTEGER NOT NULL DEFAULT 0,
    content TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX support_ticket_messages_by_ticket ON support_ticket_messages(ticket_id, created_at);

  CREATE TABLE feature_requests (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    community_id TEXT REFERENCES communities(id) ON DELETE SET NULL,
    -- 0 feature request, 1 bug report
    type INTEGER NOT NULL CHECK (type IN (0, 1)),
    title TEXT NOT NULL,
    description TEXT NOT NULL,
    -- 0 open, 1 in progress, 2 implemented, 3 declined
    status INTEGER NOT NULL DEFAULT 0 CHECK (status IN (0, 1, 2, 3)),
    created_at TEXT NOT NULL,
    updated_at TEXT NOT NULL
  );
  CREATE INDEX feature_requests_by_user ON feature_requests(user_id, created_at);
  CREATE TABLE feature_request_messages (
    id TEXT PRIMARY KEY,
    request_id TEXT NOT NULL REFERENCES feature_requests(id) ON DELETE CASCADE,
    sender_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    is_master_admin INTEGER NOT NULL DEFAULT 0,
    content TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX feature_request_messages_by_request ON feature_request_messages(request_id, created_at);

  -- A report is handled once by the community's admins or the operator.
  ALTER TABLE reports ADD COLUMN status TEXT NOT NULL DEFAULT 'Pending' CHECK (status IN ('Pending', 'Resolved', 'Dismissed'));

  -- The support inbox: one private thread per member and community, id "inbox_" + community + "_" + member.
  CREATE TABLE inbox_threads (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    member_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    is_read_by_admin INTEGER NOT NULL DEFAULT 1,
    is_read_by_member INTEGER NOT NULL DEFAULT 1,
    last_message_at TEXT,
    last_message_snippet TEXT,
    created_at TEXT NOT NULL,
    UNIQUE (community_id, member_id)
  );
  CREATE INDEX inbox_threads_by_community ON inbox_threads(community_id, last_message_at);
  CREATE TABLE inbox_messages (
    id TEXT PRIMARY KEY,
    thread_id TEXT NOT NULL REFERENCES inbox_threads(id) ON DELETE CASCADE,
    author_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    content TEXT NOT NULL,
    is_broadcast INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
  );
  CREATE INDEX inbox_messages_by_thread ON inbox_messages(thread_id, created_at);

  -- Room access by plan instead of by role: a free room is read by every member, a paid one by the
  -- members of its plans (plan_content_access), admins read every room. Rooms for paying members
  -- get every paid plan; staff rooms become paid rooms of no plan, which only admins read.
  ALTER TABLE chat_rooms ADD COLUMN is_free INTEGER NOT NULL DEFAULT 1;
  UPDATE chat_rooms SET is_free = 0 WHERE min_role >= 1;
  INSERT OR IGNORE INTO plan_content_access (plan_id, community_id, content_type, content_id)
    SELECT p.id, r.community_id, 'chat-room', r.id
    FROM chat_rooms r JOIN billing_plans p ON p.community_id = r.community_id AND p.is_free = 0
    WHERE r.min_role = 1;
  ALTER TABLE chat_room_groups ADD COLUMN is_active INTEGER NOT NULL DEFAULT 1;
  `,
  `
  -- Outside systems: API keys (only a hash and the first characters are kept), the calls made with
  -- them, webhooks (signing secret encrypted), the events a community raised and their deliveries.
  CREATE TABLE api_keys (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    key_prefix TEXT NOT NULL,
    key_hash TEXT NOT NULL UNIQUE,
    -- JSON list of scope strings
    scopes TEXT NOT NULL,
    is_active INTEGER NOT NULL DEFAULT 1,
    expires_at TEXT,
    last_used_at TEXT,
    request_count INTEGER NOT NULL DEFAULT 0,
    created_by TEXT REFERENCES users(id) ON DELETE SET NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX api_keys_by_community ON api_keys(community_id, created_at);

  CREATE TABLE api_key_requests (
    id TEXT PRIMARY KEY,
    key_id TEXT NOT NULL REFERENCES api_keys(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    method TEXT NOT NULL,
    path TEXT NOT NULL,
    status_code INTEGER NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX api_key_requests_by_key ON api_key_requests(community_id, key_id, created_at);

  -- A chat message posted through an API key shows as a bot's.
  ALTER TABLE chat_messages ADD COLUMN api_key_id TEXT;

  CREATE TABLE webhooks (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    url TEXT NOT NULL,
    -- JSON list of event codes, empty for every event
    event_types TEXT NOT NULL DEFAULT '[]',
    is_active INTEGER NOT NULL DEFAULT 1,
    -- iv, tag and cipher text of the signing secret, base64, joined by '.'
    secret_cipher TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX webhooks_by_community ON webhooks(community_id, created_at);

  CREATE TABLE webhook_events (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    code INTEGER,
    event_type TEXT NOT NULL,
    data TEXT NOT NULL,
    created_at TEXT NOT NULL
  );
  CREATE INDEX webhook_events_by_community ON webhook_events(community_id, created_at);

  CREATE TABLE webhook_deliveries (
    id TEXT PRIMARY KEY,
    webhook_id TEXT NOT NULL REFERENCES webhooks(id) ON DELETE CASCADE,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    event_id TEXT NOT NULL REFERENCES webhook_events(id) ON DELETE CASCADE,
    status TEXT NOT NULL CHECK (status IN ('Pending', 'Delivered', 'Failed', 'Exhausted')),
    attempt_count INTEGER NOT NULL DEFAULT 0,
    max_attempts INTEGER NOT NULL,
    next_attempt_at TEXT,
    response_status_code INTEGER,
    duration_ms INTEGER,
    last_error TEXT,
    payload TEXT NOT NULL,
    response_body TEXT,
    created_at TEXT NOT NULL,
    delivered_at TEXT
  );
  CREATE INDEX webhook_deliveries_by_community ON webhook_deliveries(community_id, created_at);
  CREATE INDEX webhook_deliveries_due ON webhook_deliveries(status, next_attempt_at);

  -- A community's public link page.
  CREATE TABLE link_pages (
    community_id TEXT PRIMARY KEY REFERENCES communities(id) ON DELETE CASCADE,
    is_enabled INTEGER NOT NULL DEFAULT 1,
    community_link_text TEXT NOT NULL DEFAULT 'Join My Community',
    background_color TEXT NOT NULL DEFAULT '#1a1a2e',
    -- JSON list of {title, url, sortOrder}
    links TEXT NOT NULL DEFAULT '[]',
    updated_at TEXT NOT NULL
  );

  -- Affiliate programme settings beside the percent; payout requests wait as 'requested' until the
  -- creator approves (paid) or rejects them.
  ALTER TABLE communities ADD COLUMN affiliate_cookie_days INTEGER NOT NULL DEFAULT 30;
  ALTER TABLE communities ADD COLUMN affiliate_recurring INTEGER NOT NULL DEFAULT 0;
  CREATE TABLE affiliate_payouts_next (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    user_id TEXT NOT NULL REFERENCES users(id),
    amount REAL NOT NULL,
    status TEXT NOT NULL CHECK (status IN ('requested', 'paid', 'rejected')),
    requested_at TEXT NOT NULL,
    paid_at TEXT,
    processed_by TEXT REFERENCES users(id) ON DELETE SET NULL
  );
  INSERT INTO affiliate_payouts_next (id, community_id, user_id, amount, status, requested_at)
    SELECT id, community_id, user_id, amount, CASE status WHEN 'pending' THEN 'requested' ELSE status END, requested_at FROM affiliate_payouts;
  DROP TABLE affiliate_payouts;
  ALTER TABLE affiliate_payouts_next RENAME TO affiliate_payouts;
  CREATE INDEX affiliate_payouts_by_user ON affiliate_payouts(community_id, user_id);
  `,
  `
  -- Pick lists as the creator keeps them: draft or published, the plans a paid list is for, and where
  -- a new entry is announced (members in the app, chat rooms). Lists made before this stay published.
  ALTER TABLE stock_pick_lists ADD COLUMN status INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE stock_pick_lists ADD COLUMN plan_ids TEXT NOT NULL DEFAULT '[]';
  ALTER TABLE stock_pick_lists ADD COLUMN notify_in_app INTEGER NOT NULL DEFAULT 0;
  ALTER TABLE stock_pick_lists ADD COLUMN notify_chat_room_ids TEXT NOT NULL DEFAULT '[]';
  `,
  `
  -- Products as their editor keeps them: draft or published (earlier ones were out), and the
  -- uploaded file's name and size.
  ALTER TABLE community_content ADD COLUMN product_status INTEGER NOT NULL DEFAULT 1;
  ALTER TABLE community_content ADD COLUMN file_name TEXT;
  ALTER TABLE community_content ADD COLUMN file_size INTEGER;
  `,
  `
  -- A welcome page per audience: visitors who are not signed in (no plan) and each plan, with a
  -- switch and a video of its own. A community's earlier page becomes its free plan's.
  CREATE TABLE audience_welcome_pages (
    id TEXT PRIMARY KEY,
    community_id TEXT NOT NULL REFERENCES communities(id) ON DELETE CASCADE,
    plan_id TEXT REFERENCES billing_plans(id) ON DELETE CASCADE,
    content TEXT NOT NULL DEFAULT '',
    is_enabled INTEGER NOT NULL DEFAULT 0,
    video_status INTEGER NOT NULL DEFAULT 0,
    mux_playback_id TEXT,
    video_duration REAL,
    video_thumbnail_url TEXT,
    updated_at TEXT NOT NULL
  );
  CREATE UNIQUE INDEX audience_welcome_pages_by_audience ON audience_welcome_pages(community_id, COALESCE(plan_id, ''));
  CREATE INDEX audience_welcome_pages_by_playback_id ON audience_welcome_pages(mux_playback_id);
  INSERT INTO audience_welcome_pages (id, community_id, plan_id, content, is_enabled, video_status, mux_playback_id, updated_at)
    SELECT lower(hex(randomblob(4))) || '-' || lower(hex(randomblob(2))) || '-4' || substr(lower(hex(randomblob(2))), 2) || '-8'
             || substr(lower(hex(randomblob(2))), 2) || '-' || lower(hex(randomblob(6))),
           w.community_id, (SELECT p.id FROM billing_plans p WHERE p.community_id = w.community_id AND p.is_free = 1 ORDER BY p.sort_order LIMIT 1),
           w.content, 1, CASE WHEN w.mux_playback_id IS NULL THEN 0 ELSE 3 END, w.mux_playback_id, w.updated_at
    FROM welcome_pages w;
  `,
];
