import { TestBed } from '@angular/core/testing';
import { Observable, of, Subject } from 'rxjs';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { ApiKeysTabComponent } from './api-keys-tab.component';
import { ApiKeyBody, DeliveriesAnswer, DeliveryQuery, DeliveryStatus, SecretAnswer, WebhookDelivery } from './developer-records';
import { DevelopersApi } from './developers.api';
import { WebhooksTabComponent } from './webhooks-tab.component';

const delivery = (id: string, status: DeliveryStatus): WebhookDelivery => ({ id, eventName: 'Chat Message Posted', webhookName: 'Relay', status, attemptCount: 1, maxAttempts: 5, createdAt: '2027-01-01T10:00:00Z' });

describe('Developer API tabs', () => {
  function setUp() {
    const created: { body: ApiKeyBody; answer: Subject<SecretAnswer> }[] = [];
    const deliveryQueries: DeliveryQuery[] = [];
    const deliveryAnswers: Subject<DeliveriesAnswer>[] = [];
    const api = {
      getApiKeys: vi.fn(() => of({ success: true, apiKeys: [] })),
      createApiKey: vi.fn((_id: string, body: ApiKeyBody): Observable<SecretAnswer> => {
        const answer = new Subject<SecretAnswer>();
        created.push({ body, answer });
        return answer;
      }),
      getWebhooks: vi.fn(() => of({ success: true, webhooks: [{ id: 'w1', name: 'Relay', url: 'https://relay.example.com/a', eventTypes: [], isActive: true, successCount: 0, failedCount: 0, totalDeliveries: 0 }] })),
      getWebhookDeliveries: vi.fn((_id: string, query: DeliveryQuery) => {
        deliveryQueries.push(query);
        const answer = new Subject<DeliveriesAnswer>();
        deliveryAnswers.push(answer);
        return answer;
      }),
      retryWebhookDelivery: vi.fn((): Observable<ResultEnvelope> => of({ success: true })),
    };
    TestBed.configureTestingModule({
      providers: [
        { provide: DevelopersApi, useValue: api },
        { provide: ShellDialogs, useValue: { openConfirm: vi.fn() } },
      ],
    });
    return { api, created, deliveryQueries, deliveryAnswers };
  }

  it('sends one key for a double click, keeps the secret only until dismissed, and leaves expiresInDays out for no expiry', async () => {
    const { created } = setUp();
    const fixture = TestBed.createComponent(ApiKeysTabComponent);
    fixture.componentRef.setInput('communityId', 'c1');
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    (element.querySelector('button.create-key') as HTMLButtonElement).click();
    fixture.detectChanges();
    const name = element.querySelector('input[name="keyName"]') as HTMLInputElement;
    name.value = ' CRM Sync ';
    name.dispatchEvent(new Event('input'));
    (element.querySelector('fieldset input[type="checkbox"]') as HTMLInputElement).click();
    fixture.detectChanges();
    const create = [...element.querySelectorAll('.dialog-actions button')].at(-1) as HTMLButtonElement;
    create.click();
    create.click();
    expect(created.length).toBe(1);
    expect(created[0]!.body).toEqual({ name: 'CRM Sync', scopes: ['chat:read'] });
    created[0]!.answer.next({ success: true, secret: 'nwk_secret_value' });
    await fixture.whenStable();
    fixture.detectChanges();
    expect(element.textContent).toContain('nwk_secret_value');
    (element.querySelector('app-secret-banner button.dismiss') as HTMLButtonElement).click();
    fixture.detectChanges();
    expect(element.textContent).not.toContain('nwk_secret_value');
  });

  it('asks deliveries 25 at a time, goes back to page 1 on a filter, drops an older answer, and offers Retry only for Failed and Exhausted', async () => {
    const { deliveryQueries, deliveryAnswers } = setUp();
    const fixture = TestBed.createComponent(WebhooksTabComponent);
    fixture.componentRef.setInput('communityId', 'c1');
    fixture.detectChanges();
    expect(deliveryQueries[0]).toEqual({ webhookId: undefined, status: undefined, page: 1, pageSize: 25 });
    const element = fixture.nativeElement as HTMLElement;
    const status = element.querySelector('select[aria-label="Status"]') as HTMLSelectElement;
    status.value = 'Failed';
    status.dispatchEvent(new Event('change'));
    expect(deliveryQueries.at(-1)).toEqual({ webhookId: undefined, status: 'Failed', page: 1, pageSize: 25 });
    deliveryAnswers.at(-1)!.next({
      success: true,
      totalCount: 4,
      deliveries: [delivery('d1', 'Pending'), delivery('d2', 'Delivered'), delivery('d3', 'Failed'), delivery('d4', 'Exhausted')],
    });
    deliveryAnswers[0]!.next({ success: true, totalCount: 1, deliveries: [delivery('old', 'Failed')] });
    await fixture.whenStable();
    fixture.detectChanges();
    const rows = [...element.querySelectorAll('.delivery-row')];
    expect(rows.length).toBe(4);
    expect(rows.map((row) => [...row.querySelectorAll('button')].some((button) => button.textContent?.trim() === 'Retry'))).toEqual([false, false, true, true]);
  });
});
