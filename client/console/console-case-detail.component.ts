import { ChangeDetectionStrategy, Component, effect, input, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { memberDate } from '../creator/members/member-display';
import { CaseBadge } from '../creator/support/support-case-badges';
import { SupportCaseThreadComponent } from '../creator/support/support-case-thread.component';
import { ResultEnvelope } from '../core/records/result-envelope';
import { CaseRecord, ConsoleCaseState } from './console-case-state';

/**
 * A ticket or request as the platform team handles it: who filed it and where, its status with
 * "Update Status" (enabled only for a different choice), and the thread with the reply box,
 * which the team may use in any status.
 */
@Component({
  selector: 'app-console-case-detail',
  imports: [RouterLink, SupportCaseThreadComponent],
  template: `
    <a class="back-link" [routerLink]="backLink()">← {{ backLabel() }}</a>
    @if (state().loading()) {
      <p class="state" role="status">Loading...</p>
    } @else if (state().record(); as record) {
      <div class="head">
        <h1>{{ title() }}</h1>
        <div class="badges">
          @for (badge of badges(); track badge.label) {
            <span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span>
          }
        </div>
      </div>
      <section class="meta nw-card" aria-label="Details">
        <div>
          <span class="label">Submitted by</span>
          <strong>{{ record.userName }}</strong>
          <span class="muted">{{ record.userEmail }}</span>
        </div>
        <div>
          <span class="label">Community</span>
          <strong>{{ record.communityName || '—' }}</strong>
        </div>
        <div>
          <span class="label">Created</span>
          <strong>{{ date(record.createdAt) }}</strong>
        </div>
        <div class="status">
          <label class="label" for="case-status">Status</label>
          <div class="status-row">
            <select id="case-status" class="nw-input" (change)="chosen.set(toNumber($event))">
              @for (choice of statusChoices(); track choice.code) {
                <option [value]="choice.code" [selected]="choice.code === chosen()">{{ choice.label }}</option>
              }
            </select>
            <button type="button" class="nw-button primary" [disabled]="state().updating() || chosen() === record.status" (click)="state().updateStatus(chosen())">
              {{ state().updating() ? 'Updating...' : 'Update Status' }}
            </button>
          </div>
        </div>
      </section>
      @if (state().error()) {
        <p class="problem" role="alert">{{ state().error() }}</p>
      }
      <app-support-case-thread
        [authorName]="record.userName"
        [openedAt]="record.createdAt"
        [description]="record.description"
        [messages]="record.messages ?? []"
        [sending]="state().sending()"
        [error]="state().replyError()"
        [reply]="state().reply()"
        (replyChange)="state().reply.set($event)"
        (send)="state().send($event)"
      />
    } @else {
      <p class="state" role="alert">{{ notFound() }}</p>
    }
  `,
  styles: `
    :host {
      display: block;
      max-width: 900px;
    }
    .back-link {
      display: inline-block;
      margin-bottom: 12px;
      color: var(--link-blue);
      text-decoration: none;
    }
    .head {
      display: flex;
      align-items: center;
      gap: 12px;
      flex-wrap: wrap;
      margin-bottom: 16px;
    }
    h1 {
      margin: 0;
      font-size: 22px;
    }
    .badges {
      display: flex;
      gap: 6px;
    }
    .meta {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(180px, 1fr));
      gap: 16px;
      padding: 16px 18px;
      margin-bottom: 20px;
      text-align: left;
    }
    .meta > div {
      display: flex;
      flex-direction: column;
      gap: 3px;
    }
    .label {
      color: var(--text-secondary);
      font-size: 12px;
      text-transform: uppercase;
      letter-spacing: 0.04em;
    }
    .muted {
      color: var(--text-secondary);
      font-size: 13px;
      overflow-wrap: anywhere;
    }
    .status {
      grid-column: 1 / -1;
    }
    .status-row {
      display: flex;
      gap: 10px;
      flex-wrap: wrap;
    }
    .problem {
      color: var(--error-text);
    }
    .state {
      padding: 32px 0;
      text-align: center;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsoleCaseDetailComponent {
  readonly state = input.required<ConsoleCaseState<CaseRecord, ResultEnvelope, ResultEnvelope>>();
  readonly backLabel = input('');
  readonly backLink = input('');
  readonly title = input('');
  readonly notFound = input('');
  readonly badges = input<readonly CaseBadge[]>([]);
  readonly statusChoices = input<readonly { code: number; label: string }[]>([]);

  protected readonly chosen = signal(0);
  protected readonly date = memberDate;

  constructor() {
    // The choice starts from, and returns to, whatever status the record now has.
    effect(() => this.chosen.set(this.state().record()?.status ?? 0));
  }

  protected toNumber(event: Event): number {
    return Number((event.target as HTMLSelectElement).value);
  }
}
