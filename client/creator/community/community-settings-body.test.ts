import { CommunitySummary } from '../../core/records/community-summary';
import { communitySettingsBody, communitySettingsValues } from './community-settings-body';
import { CommunitySettingsValues } from './community-settings-records';

const DESCRIPTION = 'd'.repeat(120);

const record = (fields: Partial<CommunitySummary> = {}): CommunitySummary => ({
  id: 'c1',
  name: 'Market Minds',
  slug: 'market-minds',
  memberCount: 40,
  userRole: 3,
  description: DESCRIPTION,
  ...fields,
});

const base = { name: 'Market Minds', description: DESCRIPTION, commentsEnabled: true, defaultTheme: 'dark', supportInboxEnabled: true };

describe('settings body', () => {
  it.each<[string, Partial<CommunitySummary>, Partial<CommunitySettingsValues>, object]>([
    ['the record alone: only what it holds', {}, {}, base],
    ['trims name, description and texts', {}, { name: '  New Name  ', description: `  ${DESCRIPTION}  `, twitterHandle: ' mia ', youTubeUrl: ' https://youtube.com/@mia ' }, { ...base, name: 'New Name', twitterHandle: 'mia', youTubeUrl: 'https://youtube.com/@mia' }],
    ['leaves empty optional texts out', { twitterHandle: 'old', category: 'Music', bannerColor: '#23a559' }, { twitterHandle: '   ', category: '', bannerColor: '' }, base],
    ['lower-cases and trims the domain', {}, { customDomain: '  WWW.Example.COM ' }, { ...base, customDomain: 'www.example.com' }],
    ['keeps the support inbox of the record', { supportInboxEnabled: false, supportInboxLabel: 'Ask Caleb' }, { name: 'Renamed' }, { ...base, name: 'Renamed', supportInboxEnabled: false, supportInboxLabel: 'Ask Caleb' }],
    ['light theme stays light', { defaultTheme: 'light' }, {}, { ...base, defaultTheme: 'light' }],
    ['any other theme reads as dark', { defaultTheme: 'sepia' }, {}, base],
    ['a missing comments flag counts as on, an explicit off stays off', { commentsEnabled: false }, {}, { ...base, commentsEnabled: false }],
    [
      'a stored gradient banner goes back unchanged',
      { bannerColor: 'linear-gradient(135deg, #ff7e5f 0%, #feb47b 100%)' },
      {},
      { ...base, bannerColor: 'linear-gradient(135deg, #ff7e5f 0%, #feb47b 100%)' },
    ],
  ])('%s', (_label, fields, changes, body) => {
    expect(communitySettingsBody(record(fields), changes)).toEqual(body);
  });

  it('form values come from the record with the defaults of missing fields', () => {
    const values = communitySettingsValues(record({ gitHubHandle: 'mm', customDomainVerified: true }));
    expect(values).toMatchObject({ name: 'Market Minds', bannerColor: '', category: '', commentsEnabled: true, defaultTheme: 'dark', gitHubHandle: 'mm', blueskyHandle: '' });
  });
});
