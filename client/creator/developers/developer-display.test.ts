import { apiKeyBody, canRetry, eventsText, httpTone, lastUsed, scopeCount, webhookBody } from './developer-display';
import { webhookEventGroups } from './webhook-event-codes';

describe('developer display rules', () => {
  it('a key body leaves out expiresInDays for no expiry and sends 180 for "6 months"; scopes in the table order', () => {
    expect(apiKeyBody('  Trading Bot ', new Set(['chat:write', 'chat:read']), null)).toEqual({ name: 'Trading Bot', scopes: ['chat:read', 'chat:write'] });
    expect(apiKeyBody('Bot', new Set(['members:read']), 180)).toEqual({ name: 'Bot', scopes: ['members:read'], expiresInDays: 180 });
  });

  it('a webhook body leaves out eventTypes when none are chosen, which lists as "All events"', () => {
    const body = webhookBody(' CRM ', ' https://hooks.example.com/a ', new Set());
    expect(body).toEqual({ name: 'CRM', url: 'https://hooks.example.com/a' });
    expect(eventsText({ eventTypes: [] })).toBe('All events');
    expect(eventsText({ eventTypes: [510] })).toBe('1 event');
    expect(webhookBody('x', 'https://a.example.com', new Set([510, 100])).eventTypes).toEqual([100, 510]);
  });

  it('Retry only for Failed and Exhausted; HTTP tones; scope counts; "Last Used" wording', () => {
    const cases: [string, boolean][] = [
      ['Pending', false],
      ['Delivered', false],
      ['Failed', true],
      ['Exhausted', true],
    ];
    for (const [status, retry] of cases) expect(canRetry({ status: status as 'Failed' })).toBe(retry);
    expect([httpTone(204), httpTone(302), httpTone(500), httpTone(undefined)]).toEqual(['ok', '', 'bad', '']);
    expect([scopeCount({ scopes: ['a'] }), scopeCount({ scopes: ['a', 'b'] })]).toEqual(['1 scope', '2 scopes']);
    const now = new Date('2027-01-02T12:00:00Z');
    expect(lastUsed({}, now)).toBe('Never');
    expect(lastUsed({ lastUsedAt: '2027-01-02T11:59:30Z' }, now)).toBe('Just now');
    expect(lastUsed({ lastUsedAt: '2027-01-02T11:15:00Z' }, now)).toBe('45m ago');
    expect(lastUsed({ lastUsedAt: '2026-12-30T12:00:00Z' }, now)).toBe('3d ago');
  });

  it('the create dialog groups the 22 event codes in their order', () => {
    const groups = webhookEventGroups();
    expect(groups.map((group) => group.group)).toEqual(['Membership', 'Subscriptions', 'Payments', 'Content', 'Commerce', 'Engagement', 'Support']);
    expect(groups.flatMap((group) => group.events).length).toBe(22);
  });
});
