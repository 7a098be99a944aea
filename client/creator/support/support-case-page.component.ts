import { ChangeDetectionStrategy, Component, input, WritableSignal } from '@angular/core';
import { RequestState } from '../../core/api/request-state';
import { caseAge } from '../../core/notifications/notification-age';
import { memberDate } from '../members/member-display';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { CaseBadge } from './support-case-badges';
import { SupportCaseThreadComponent } from './support-case-thread.component';
import { SupportCaseMessage } from './support-records';

/** What a ticket's or request's detail page shows of its case. */
export interface CaseView {
  title: string;
  badges: readonly CaseBadge[];
  createdAt: string;
  userName?: string | null;
  description: string;
  messages: readonly SupportCaseMessage[];
  closedNote: string | null;
}

/** The detail page's state as the frame reads it (`SupportCaseDetail` is one). */
export interface CaseDetailState {
  request: RequestState;
  reply: WritableSignal<string>;
  sending: () => boolean;
  replyError: () => string;
  currentUserId: string | null;
  back(): void;
  send(content: string): Promise<void>;
}

/** A ticket's or request's detail page: loading and failure lines, " Back ", the heading with its badges, the created line and the thread. */
@Component({
  selector: 'app-support-case-page',
  imports: [SupportCaseThreadComponent],
  template: `
    <div class="support-page detail">
      @if (state().request.loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> {{ loadingText() }}</p>
      } @else if (state().request.error()) {
        <div class="state error" role="alert">
          <p>{{ state().request.error() }}</p>
          <button type="button" class="nw-button" (click)="state().back()">{{ backText() }}</button>
        </div>
      } @else if (view(); as shown) {
        <button type="button" class="nw-button small back" (click)="state().back()"> Back </button>
        <header class="case-head">
          <h1>{{ shown.title }}</h1>
          @for (badge of shown.badges; track badge.label) {
            <span [class]="'nw-tone-badge ' + badge.tone">{{ badge.label }}</span>
          }
        </header>
        <p class="created"> Created {{ age(shown.createdAt) }} · {{ date(shown.createdAt) }}</p>
        <app-support-case-thread
          [authorName]="shown.userName"
          [openedAt]="shown.createdAt"
          [description]="shown.description"
          [messages]="shown.messages"
          [currentUserId]="state().currentUserId"
          [closedNote]="shown.closedNote"
          [sending]="state().sending()"
          [error]="state().replyError()"
          [(reply)]="state().reply"
          (send)="state().send($event)"
        />
      }
    </div>
  `,
  styleUrls: ['./support-pages.css', './support-detail.css'],
  styles: ADMIN_LIST_PAGE_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SupportCasePageComponent {
  readonly state = input.required<CaseDetailState>();
  readonly view = input.required<CaseView | null>();
  readonly loadingText = input.required<string>();
  readonly backText = input.required<string>();

  protected readonly age = (value: string) => caseAge(value);
  protected readonly date = memberDate;
}
