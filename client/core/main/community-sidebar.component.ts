import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { RouterLink } from '@angular/router';
import { CommunityStockPickList } from '../records/community-home';
import { isMobileShell } from '../shell/shell';
import { accentAt, communityAccent } from './community-accent';
import { communityContentLinks, ContentLink, offersUpgrade } from './community-content-links';
import { nextEvent, nextEventTimeText } from './next-event-time';
import { ShellState } from './shell-state.service';

/** The member's view of the current community: next event, home, chat, picks, content, upgrade, support, settings. */
@Component({
  selector: 'app-community-sidebar',
  imports: [RouterLink],
  host: { '[style.--accent-hover]': 'hoverColour()', '[style.--accent-active]': 'activeColour()' },
  template: `
    @let id = state.selectedCommunity().id;
    @if (upcoming(); as event) {
      <a class="next-event" [routerLink]="['/app/community', id, 'event', event.id]">
        <span class="label">NEXT EVENT</span>
        <span class="event-title">{{ event.title }}</span>
        <span class="when">{{ eventTime() }}</span>
      </a>
    }
    <a class="link home" [class.active]="state.communityHomeMode()" [routerLink]="['/app/community', id]" (click)="state.showCommunityHome()"> Community Home </a>

    <div class="heading">CHAT</div>
    <!-- Chat channels and channel groups of this community are drawn here by the chat feature. -->
    <div class="chat-slot"><ng-content select="[communityChat]" /></div>

    @if (data(); as home) {
      @if ((home.stockPickListCount ?? 0) > 0) {
        <div class="heading">MARKET PICKS</div>
        @for (list of visiblePickLists(); track list.id) {
          <a class="link" [routerLink]="list.isLocked ? ['/app/community', id, 'upgrade'] : ['/app/community', id, 'picks', list.id]">
            {{ list.name }}
            @if ((list.unseenCount ?? 0) > 0) {
              <span class="badge">{{ list.unseenCount }}</span>
            }
            @if (list.isLocked) {
              <span class="lock" aria-label="Locked">🔒</span>
            }
          </a>
        }
      }
      @if (contentLinks().length > 0) {
        <div class="heading">CONTENT</div>
        @for (link of contentLinks(); track link.label) {
          <a class="link" [routerLink]="link.path ?? ['/app/community', id]" [queryParams]="link.tab ? { tab: link.tab } : null">
            {{ ' ' + link.label + ' ' }}<span class="count">{{ link.count }}</span>
          </a>
        }
      }
      @if (upgrade()) {
        <a class="link upgrade" [routerLink]="['/app/community', id, 'upgrade']"> Upgrade Membership </a>
      }
      @if (home.supportInboxEnabled) {
        <div class="heading">SUPPORT</div>
        <a class="link" [routerLink]="['/app/community', id, 'inbox']">
          {{ home.supportInboxLabel || 'Contact Creator' }}
          @if (state.memberInboxUnread()) {
            <span class="dot" aria-label="Unread"></span>
          }
        </a>
      }
    }
    <div class="heading">SETTINGS</div>
    <a class="link" [routerLink]="['/app/community', id, 'preferences']"> Notification Settings </a>
    @if (data()?.affiliateEnabled) {
      <a class="link" [routerLink]="['/app/community', id, 'affiliate']"> Referral Program </a>
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      padding: 8px;
      gap: 2px;
    }
    .next-event {
      display: flex;
      flex-direction: column;
      padding: 10px;
      margin-bottom: 6px;
      border-radius: 10px;
      background: var(--accent-active);
      color: var(--text-primary);
    }
    .next-event:hover {
      text-decoration: none;
    }
    .label,
    .heading {
      font-size: 11px;
      font-weight: 700;
      color: var(--text-muted);
    }
    /* On the tinted event card muted text falls below 4.5:1. */
    .next-event .label {
      color: var(--text-secondary);
    }
    .heading {
      padding: 12px 10px 4px;
    }
    .event-title {
      font-weight: 600;
    }
    .when {
      font-size: 12px;
      color: var(--text-secondary);
    }
    .link {
      display: flex;
      align-items: center;
      gap: 6px;
      padding: 7px 10px;
      border-radius: 6px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .link:hover {
      background: var(--accent-hover);
      text-decoration: none;
    }
    .link.active {
      background: var(--accent-active);
      color: var(--text-primary);
    }
    .count {
      margin-left: auto;
      font-size: 12px;
      color: var(--text-muted);
    }
    .badge {
      margin-left: auto;
      padding: 0 6px;
      border-radius: 8px;
      /* A shade darker than the error red, so that small white figures stay readable. */
      background: #c9302c;
      color: #fff;
      font-size: 12px;
    }
    .dot {
      width: 8px;
      height: 8px;
      border-radius: 50%;
      background: var(--error-red);
      margin-left: auto;
    }
    .upgrade {
      margin-top: 8px;
      color: var(--link-blue);
      font-weight: 600;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunitySidebarComponent {
  protected readonly state = inject(ShellState);
  private readonly mobile = isMobileShell();

  protected readonly data = this.state.communityHomeData;
  protected readonly upcoming = computed(() => nextEvent(this.data()?.events ?? [], new Date()));
  protected readonly eventTime = computed(() => {
    const event = this.upcoming();
    return event ? nextEventTimeText(new Date(event.eventDateUtc), new Date()) : '';
  });
  protected readonly contentLinks = computed<ContentLink[]>(() => {
    const data = this.data();
    return data ? communityContentLinks(data) : [];
  });
  protected readonly upgrade = computed(() => {
    const data = this.data();
    return data ? offersUpgrade(data, this.mobile) : false;
  });
  protected readonly visiblePickLists = computed<CommunityStockPickList[]>(() =>
    (this.data()?.stockPickLists ?? []).filter((list) => !(this.mobile && list.isLocked)),
  );
  private readonly accent = computed(() => communityAccent(this.data() ?? this.state.selectedCommunity()));
  protected readonly hoverColour = computed(() => accentAt(this.accent(), 0.1));
  protected readonly activeColour = computed(() => accentAt(this.accent(), 0.18));
}
