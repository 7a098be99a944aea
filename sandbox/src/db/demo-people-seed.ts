import { hashToken, newOpaqueToken } from '../auth/opaque-token.js';
import { BlockStore } from '../users/block-store.js';
import { FollowStore } from '../users/follow-store.js';
import type { DemoSocialContext } from './demo-social-seed.js';
import { demoSessions } from './demo-ids.js';

/** Caleb's full public profile, who follows and blocks whom, and Mia's older signed-in devices. */
export function seedDemoPeople({ db, personId, hoursFromNow, mediaBaseUrl }: DemoSocialContext): void {
  db.prepare(
    `UPDATE users SET display_name = ?, bio = ?, location = ?, website = ?, hero_image_url = ?, social_links = ? WHERE id = ?`,
  ).run(
    'Caleb Brooks',
    'Long-term investor and the host of Market Minds. Weekly market notes, plain-language breakdowns and a calm approach to building wealth.',
    'Austin, TX',
    'https://www.example.com/caleb',
    `${mediaBaseUrl}/caleb-cover.svg`,
    JSON.stringify({
      twitterHandle: 'caleb_builds',
      gitHubHandle: 'calebbuilds',
      linkedInUrl: 'https://www.linkedin.com/in/caleb-brooks-example',
      youTubeUrl: 'https://www.youtube.com/@calebbuilds',
      instagramHandle: 'caleb.builds',
      blueskyHandle: 'caleb.example.social',
    }),
    personId('creator'),
  );

  const follows = new FollowStore(db);
  const blocks = new BlockStore(db);
  follows.follow(personId('member'), personId('creator'));
  follows.follow(personId('sam'), personId('creator'));
  follows.follow(personId('creator'), personId('nora'));
  blocks.block(personId('member'), personId('priya'));
  blocks.block(personId('nora'), personId('sam'));

  // Devices Mia signed in on before; their refresh tokens are never handed out, so only a revoke ends them.
  const insertSession = db.prepare(
    'INSERT INTO sessions (id, user_id, device_name, ip_address, created_at, last_active_at) VALUES (?, ?, ?, ?, ?, ?)',
  );
  const insertRefresh = db.prepare('INSERT INTO refresh_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)');
  const olderDevices = [
    { id: demoSessions.miaFirefoxWindows, agent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:128.0) Gecko/20100101 Firefox/128.0', ip: '203.0.113.24', createdHoursAgo: 24 * 20, activeHoursAgo: 24 * 3 },
    {
      id: demoSessions.miaSafariIphone,
      agent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1',
      ip: '198.51.100.7',
      createdHoursAgo: 24 * 9,
      activeHoursAgo: 26,
    },
  ];
  for (const device of olderDevices) {
    insertSession.run(device.id, personId('member'), device.agent, device.ip, hoursFromNow(-device.createdHoursAgo), hoursFromNow(-device.activeHoursAgo));
    insertRefresh.run(hashToken(newOpaqueToken()), device.id, Date.now() + 30 * 86_400_000);
  }
}
