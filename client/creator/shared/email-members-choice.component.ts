import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { EmailBroadcastQuota } from './email-broadcast-quota';

/** " Email members about this … " with today's remaining e-mails, or the note that none remain. */
@Component({
  selector: 'app-email-members-choice',
  template: `
    @if (quota().limitReached()) {
      <p class="limit">Daily email limit reached ({{ quota().quota().used }} of {{ quota().quota().limit }} used)</p>
    } @else {
      <label class="toggle-row">
        <input type="checkbox" name="sendEmail" [checked]="quota().sendEmail()" (change)="choose($event)" />
        <span> Email members about this {{ subject() }} </span>
      </label>
      <p class="muted">{{ quota().quota().limit - quota().quota().used }} of {{ quota().quota().limit }} remaining today</p>
    }
  `,
  styles: `
    .toggle-row {
      display: flex;
      align-items: center;
      gap: 8px;
      cursor: pointer;
    }
    .limit {
      margin: 0;
      color: var(--warning-text);
    }
    .muted {
      margin: 4px 0 0;
      color: var(--text-muted);
      font-size: 13px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EmailMembersChoiceComponent {
  readonly quota = input.required<EmailBroadcastQuota>();
  /** "post", "event": what the e-mail announces. */
  readonly subject = input.required<string>();
  readonly changed = output<void>();

  protected choose(event: Event): void {
    this.quota().sendEmail.set((event.target as HTMLInputElement).checked);
    this.changed.emit();
  }
}
