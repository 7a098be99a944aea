import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { EventCardComponent } from '../shared/event-card.component';
import { CommunityEventCard } from './community-home-records';

/** The events of one calendar day over a dimmed backdrop; the host shows and hides it. */
@Component({
  selector: 'app-event-day-dialog',
  // Focus stays inside while it is open and goes back to the day that opened it.
  imports: [CdkTrapFocus, EventCardComponent],
  host: { '(document:keydown.escape)': 'closed.emit()' },
  template: `
    <div class="nw-dialog-backdrop" (click)="backdropClicked($event)">
      <div class="dialog nw-card" role="dialog" aria-modal="true" aria-labelledby="event-day-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
        <button type="button" class="close" aria-label="Close" (click)="closed.emit()">×</button>
        <h2 id="event-day-title">{{ title() }}</h2>
        <div class="list">
          @for (event of events(); track event.id) {
            <app-event-card [event]="event" [now]="now()" (opened)="opened.emit(event)" />
          } @empty {
            <p class="empty">No events on this day.</p>
          }
        </div>
      </div>
    </div>
  `,
  styles: `
    .dialog {
      position: relative;
      width: min(560px, calc(100vw - 32px));
      max-height: calc(100vh - 32px);
      overflow-y: auto;
      padding: 24px;
      text-align: left;
    }
    .close {
      position: absolute;
      top: 10px;
      right: 10px;
      border: none;
      background: transparent;
      color: var(--text-secondary);
      font-size: 24px;
      cursor: pointer;
    }
    h2 {
      margin: 0 32px 16px 0;
      font-size: 20px;
    }
    .list {
      display: flex;
      flex-direction: column;
      gap: 10px;
    }
    .empty {
      margin: 8px 0;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class EventDayDialogComponent {
  /** "December 5, 2025". */
  readonly title = input.required<string>();
  readonly events = input.required<readonly CommunityEventCard[]>();
  readonly now = input<Date>(new Date());
  readonly opened = output<CommunityEventCard>();
  readonly closed = output<void>();

  /**
   * Only a click on the backdrop itself closes. (A template handler that evaluates to false
   * would cancel the click's default action.)
   */
  protected backdropClicked(event: MouseEvent): void {
    if (event.target === event.currentTarget) this.closed.emit();
  }
}
