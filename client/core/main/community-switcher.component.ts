import { afterNextRender, ChangeDetectionStrategy, Component, computed, ElementRef, inject, Injector, input, signal, viewChild } from '@angular/core';
import { Router } from '@angular/router';
import { CommunitySummary } from '../records/community-summary';
import { MEMBER_ROLE_LABELS, MemberRole, roleOf } from '../records/member-role';
import { CommunityBadgeComponent } from './community-badge.component';
import { MemberCountComponent } from './member-count.component';
import { ShellState } from './shell-state.service';

/** Switcher lists are at least this tall, else they reach down to 16 px above the window's edge. */
export const SWITCHER_MIN_HEIGHT_PX = 200;

export function switcherListHeight(windowHeight: number, listTop: number): number {
  return Math.max(SWITCHER_MIN_HEIGHT_PX, windowHeight - listTop - 16);
}

/** The admin switcher shows Owner / Admin / Member; the member switcher also "Paid". */
function roleBadge(community: CommunitySummary, kind: 'admin' | 'member'): string {
  const role = roleOf(community);
  if (role >= MemberRole.Owner) return MEMBER_ROLE_LABELS[MemberRole.Owner];
  if (role === MemberRole.Admin) return MEMBER_ROLE_LABELS[MemberRole.Admin];
  if (role === MemberRole.Paid && kind === 'member') return MEMBER_ROLE_LABELS[MemberRole.Paid];
  return MEMBER_ROLE_LABELS[MemberRole.Member];
}

/** The context sidebar's head: which community is administered (admin) or current (member), with a list to change it. */
@Component({
  selector: 'app-community-switcher',
  host: { '(document:keydown.escape)': 'closeOnEscape()' },
  imports: [CommunityBadgeComponent, MemberCountComponent],
  template: `
    <button type="button" class="current" [attr.aria-expanded]="open()" (click)="toggle()">
      @if (current(); as community) {
        <app-community-badge [name]="community.name" [iconUrl]="community.iconUrl" [bannerColor]="community.bannerColor" [size]="36" />
        <span class="text"><span class="name" [title]="community.name">{{ community.name }}</span><span class="meta">{{ kind() === 'admin' ? 'Admin Panel' : 'Community' }}</span></span>
      } @else {
        <span class="unknown">?</span>
        <span class="text"><span class="name">Select Community</span><span class="meta">Admin Panel</span></span>
      }
      <span class="chevron" aria-hidden="true">▾</span>
    </button>
    @if (open()) {
      <div #list class="list" [style.max-height.px]="listHeight()">
        <div class="title">YOUR COMMUNITIES</div>
        @for (community of entries(); track community.id) {
          <button type="button" class="entry" (click)="pick(community)">
            <app-community-badge [name]="community.name" [iconUrl]="community.iconUrl" [bannerColor]="community.bannerColor" [size]="30" />
            <span class="text">
              <!-- A long name gives way to the role badge, which stays whole. -->
              <span class="name-row"><span class="name" [title]="community.name">{{ community.name }}</span><span class="role">{{ badge(community) }}</span></span>
              <span class="meta"><app-member-count [count]="community.memberCount" /></span>
            </span>
            @if (community.id === current()?.id) {
              <span class="check" aria-label="Selected">✓</span>
            }
          </button>
        }
        @if (kind() === 'admin') {
          <button type="button" class="entry action" (click)="createCommunity()"> Create New Community </button>
        } @else {
          <button type="button" class="entry action" (click)="state.exploreCommunities()"> Explore Communities </button>
        }
      </div>
    }
  `,
  styles: `
    :host {
      display: block;
      position: relative;
      padding: 8px;
      border-bottom: 1px solid var(--border-color);
    }
    .current,
    .entry {
      display: flex;
      align-items: center;
      gap: 10px;
      width: 100%;
      padding: 8px;
      border: none;
      border-radius: 8px;
      background: transparent;
      color: var(--text-primary);
      text-align: left;
      cursor: pointer;
    }
    .current:hover,
    .entry:hover {
      background: var(--bg-hover);
    }
    .unknown {
      width: 36px;
      height: 36px;
      border-radius: 10px;
      background: var(--bg-input);
      display: flex;
      align-items: center;
      justify-content: center;
      font-weight: 700;
    }
    .text {
      display: flex;
      flex-direction: column;
      min-width: 0;
      flex: 1 1 auto;
    }
    .name {
      font-weight: 600;
      font-size: 14px;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .name-row {
      display: flex;
      align-items: center;
      gap: 6px;
      min-width: 0;
    }
    .name-row .name {
      min-width: 0;
    }
    .role {
      flex: 0 0 auto;
      white-space: nowrap;
    }
    .meta {
      font-size: 12px;
      color: var(--text-muted);
    }
    .role {
      font-size: 11px;
      font-weight: 600;
      padding: 1px 6px;
      border-radius: 8px;
      background: var(--bg-input);
      color: var(--text-secondary);
    }
    .list {
      position: absolute;
      left: 8px;
      right: 8px;
      top: calc(100% - 4px);
      z-index: 50;
      overflow-y: auto;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 10px;
      box-shadow: 0 8px 24px rgba(0, 0, 0, 0.35);
      padding: 6px;
    }
    .title {
      font-size: 11px;
      font-weight: 700;
      color: var(--text-muted);
      padding: 6px 8px;
    }
    .check {
      color: var(--accent-blue);
      font-weight: 700;
    }
    .action {
      color: var(--link-blue);
      font-weight: 600;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunitySwitcherComponent {
  protected readonly state = inject(ShellState);
  private readonly router = inject(Router);
  private readonly listElement = viewChild<ElementRef<HTMLElement>>('list');
  private readonly injector = inject(Injector);
  private readonly host = inject<ElementRef<HTMLElement>>(ElementRef);

  readonly kind = input.required<'admin' | 'member'>();

  protected readonly listHeight = signal(SWITCHER_MIN_HEIGHT_PX);
  protected readonly open = computed(() => (this.kind() === 'admin' ? this.state.adminSwitcherOpen() : this.state.memberSwitcherOpen()));
  protected readonly entries = computed(() => (this.kind() === 'admin' ? this.state.adminCommunities() : this.state.ownedCommunities()));
  protected readonly current = computed<CommunitySummary | null>(() => {
    if (this.kind() === 'admin') return this.state.selectedAdminCommunity();
    const entry = this.state.selectedCommunity();
    if (entry.isHome) return null;
    const data = this.state.communityHomeData();
    return { id: entry.id, name: entry.name || data?.name || '', slug: entry.slug ?? '', iconUrl: entry.iconUrl, bannerColor: entry.bannerColor, memberCount: entry.memberCount ?? 0 };
  });

  protected badge(community: CommunitySummary): string {
    return roleBadge(community, this.kind());
  }

  protected toggle(): void {
    const flag = this.kind() === 'admin' ? this.state.adminSwitcherOpen : this.state.memberSwitcherOpen;
    flag.set(!flag());
    // The list exists only once the open state has been drawn.
    if (flag()) afterNextRender({ read: () => this.measureList() }, { injector: this.injector });
  }

  private measureList(): void {
    const list = this.listElement()?.nativeElement;
    if (list) this.listHeight.set(switcherListHeight(window.innerHeight, list.getBoundingClientRect().top));
  }

  protected closeOnEscape(): void {
    if (!this.open()) return;
    this.state.closeSwitchers();
    this.host.nativeElement.querySelector<HTMLElement>('button.current')?.focus();
  }

  protected pick(community: CommunitySummary): void {
    if (this.kind() === 'admin') {
      this.state.pickAdminCommunity(community);
      return;
    }
    const entry = this.state.communities().find((candidate) => candidate.id === community.id);
    if (entry) this.state.selectCommunity(entry);
  }

  protected createCommunity(): void {
    this.state.closeSwitchers();
    void this.router.navigateByUrl('/app/admin/create-community');
  }
}
