import { ChangeDetectionStrategy, Component, computed, ElementRef, inject, viewChild } from '@angular/core';
import { accentAt, communityAccent } from './community-accent';
import { CommunityBadgeComponent } from './community-badge.component';
import { MemberCountComponent } from './member-count.component';
import { ShellIconComponent } from './shell-icon.component';
import { ShellState } from './shell-state.service';
import { SidebarCommunity } from './sidebar-community';

/** Past this vertical distance a mouse press on the rail is a drag, not a click. */
export const RAIL_DRAG_THRESHOLD_PX = 3;

/** The rail of the user's communities: direct messages, one row per community, then discovery. */
@Component({
  selector: 'app-community-rail',
  host: { role: 'navigation', 'aria-label': 'Your communities' },
  imports: [CommunityBadgeComponent, MemberCountComponent, ShellIconComponent],
  template: `
    <div #scroller class="scroller" (mousedown)="startDrag($event)">
      <button type="button" class="row dm" [class.current]="state.dmMode()" (click)="state.enterDirectMessages()">
        <span class="glyph"><app-shell-icon name="chat" /></span>
        <span class="text"><span class="name">Direct Messages</span><span class="meta">Private</span></span>
        @if (unreadBadge()) {
          <span class="badge">{{ unreadBadge() }}</span>
        }
      </button>
      @for (entry of rows(); track entry.id) {
        <button
          type="button"
          class="row community"
          [class.current]="isCurrent(entry)"
          [style.background]="isCurrent(entry) ? currentBackground() : null"
          [attr.aria-current]="isCurrent(entry) ? 'true' : null"
          (click)="state.chooseFromRail(entry)"
        >
          <app-community-badge [name]="entry.name" [iconUrl]="entry.iconUrl" [bannerColor]="entry.bannerColor" [initials]="entry.initials" [size]="36" />
          <span class="text">
            <span class="name">{{ entry.name }}</span>
            @if (entry.category) {
              <span class="meta">{{ entry.category }}</span>
            }
            <span class="meta"><app-member-count [count]="entry.memberCount" /></span>
          </span>
        </button>
      }
      @if (state.communitiesError(); as error) {
        <div class="load-error" role="alert">
          <span>{{ error }}</span>
          <button type="button" class="nw-button small" [disabled]="state.loadingCommunities()" (click)="state.fetchMyCommunities()"> Try Again </button>
        </div>
      }
      <button type="button" class="row explore" [class.current]="state.discoverMode()" (click)="state.exploreCommunities()">
        <span class="glyph"><app-shell-icon name="compass" /></span>
        <span class="text"><span class="name">Explore Communities</span><span class="meta">Discover</span></span>
      </button>
    </div>
  `,
  styles: `
    :host {
      display: block;
      height: 100%;
      background: var(--bg-secondary);
      border-right: 1px solid var(--border-color);
    }
    .load-error {
      margin: 8px 4px;
      padding: 10px;
      border-radius: 8px;
      background: var(--bg-elevated);
      color: var(--text-secondary);
      font-size: 13px;
      display: flex;
      flex-direction: column;
      gap: 8px;
      align-items: flex-start;
    }
    .scroller {
      height: 100%;
      overflow-y: auto;
      padding: 8px;
      display: flex;
      flex-direction: column;
      gap: 2px;
      user-select: none;
    }
    .row {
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
      position: relative;
    }
    .row:hover {
      background: var(--bg-hover);
    }
    .row.current {
      background: rgba(88, 101, 242, 0.15);
    }
    .glyph {
      width: 36px;
      height: 36px;
      border-radius: 10px;
      display: flex;
      align-items: center;
      justify-content: center;
      background: var(--bg-input);
      font-size: 18px;
      flex: 0 0 auto;
    }
    .text {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .name {
      font-weight: 600;
      font-size: 14px;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .meta {
      font-size: 12px;
      color: var(--text-muted);
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .badge {
      margin-left: auto;
      min-width: 20px;
      padding: 1px 6px;
      border-radius: 10px;
      background: var(--error-red);
      color: #fff;
      font-size: 12px;
      text-align: center;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityRailComponent {
  protected readonly state = inject(ShellState);
  private readonly scroller = viewChild.required<ElementRef<HTMLElement>>('scroller');

  protected readonly rows = computed(() => this.state.communities().filter((entry) => !entry.isHome));
  protected readonly unreadBadge = computed(() => {
    const count = this.state.unreadConversationCount();
    return count <= 0 ? '' : count > 9 ? '9+' : String(count);
  });
  protected readonly currentBackground = computed(() => accentAt(communityAccent(this.state.selectedCommunity()), 0.15));

  protected isCurrent(entry: SidebarCommunity): boolean {
    return !this.state.dmMode() && this.state.selectedCommunity().id === entry.id;
  }

  /** Mouse drags scroll the rail; the click that ends a real drag is swallowed. Touch scrolls natively. */
  protected startDrag(event: MouseEvent): void {
    if (event.button !== 0) return;
    const element = this.scroller().nativeElement;
    const startY = event.clientY;
    const startScroll = element.scrollTop;
    let dragging = false;
    const move = (moveEvent: MouseEvent) => {
      const distance = moveEvent.clientY - startY;
      if (!dragging && Math.abs(distance) > RAIL_DRAG_THRESHOLD_PX) dragging = true;
      if (dragging) element.scrollTop = startScroll - distance;
    };
    const up = () => {
      document.removeEventListener('mousemove', move);
      document.removeEventListener('mouseup', up);
      if (!dragging) return;
      const swallow = (clickEvent: MouseEvent) => {
        clickEvent.stopPropagation();
        clickEvent.preventDefault();
      };
      element.addEventListener('click', swallow, { capture: true, once: true });
      // A drag that ends outside the rail produces no click; the guard must not outlive it.
      setTimeout(() => element.removeEventListener('click', swallow, { capture: true }));
    };
    document.addEventListener('mousemove', move);
    document.addEventListener('mouseup', up);
  }
}
