import { ChangeDetectionStrategy, Component, input, model, output, signal, effect } from '@angular/core';
import { RouterLink } from '@angular/router';
import { memberDate } from '../creator/members/member-display';
import { CaseBadge } from '../creator/support/support-case-badges';
import { SupportCaseThreadComponent } from '../creator/support/support-case-thread.component';
import { SupportCaseMessage } from '../creator/support/support-records';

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
        <strong>{{ userName() }}</strong>
        <span class="muted">{{ userEmail() }}</span>
      </div>
      <div>
        <span class="label">Community</span>
        <strong>{{ communityName() || '—' }}</strong>
      </div>
      <div>
        <span class="label">Created</span>
        <strong>{{ date(createdAt()) }}</strong>
      </div>
      <div class="status">
        <label class="label" for="case-status">Status</label>
        <div class="status-row">
          <select id="case-status" class="nw-input" (change)="chosen.set(toNumber($event))">
            @for (choice of statusChoices(); track choice.code) {
              <option [value]="choice.code" [selected]="choice.code === chosen()">{{ choice.label }}</option>
            }
          </select>
          <button type="button" class="nw-button primary" [disabled]="updating() || chosen() === status()" (click)="updateStatus.emit(chosen())">
            {{ updating() ? 'Updating...' : 'Update Status' }}
          </button>
        </div>
      </div>
    </section>
    @if (error()) {
      <p class="problem" role="alert">{{ error() }}</p>
    }
    <app-support-case-thread
      [authorName]="userName()"
      [openedAt]="createdAt()"
      [description]="description()"
      [messages]="messages()"
      [sending]="sending()"
      [error]="replyError()"
      [(reply)]="reply"
      (send)="sendReply.emit($event)"
    />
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
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ConsoleCaseDetailComponent {
  readonly backLabel = input('');
  readonly backLink = input('');
  readonly title = input('');
  readonly badges = input<readonly CaseBadge[]>([]);
  readonly userName = input<string | null | undefined>('');
  readonly userEmail = input<string | null | undefined>('');
  readonly communityName = input<string | null | undefined>('');
  readonly createdAt = input('');
  readonly description = input('');
  readonly messages = input<readonly SupportCaseMessage[]>([]);
  readonly status = input(0);
  readonly statusChoices = input<readonly { code: number; label: string }[]>([]);
  readonly updating = input(false);
  readonly sending = input(false);
  readonly error = input('');
  readonly replyError = input('');
  readonly reply = model('');
  readonly updateStatus = output<number>();
  readonly sendReply = output<string>();

  protected readonly chosen = signal(0);
  protected readonly date = memberDate;

  constructor() {
    // The choice starts from, and returns to, whatever status the record now has.
    effect(() => this.chosen.set(this.status()));
  }

  protected toNumber(event: Event): number {
    return Number((event.target as HTMLSelectElement).value);
  }
}
