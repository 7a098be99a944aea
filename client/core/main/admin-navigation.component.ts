import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { NavigationEnd, Router, RouterLink } from '@angular/router';
import { toSignal } from '@angular/core/rxjs-interop';
import { filter, map } from 'rxjs';
import { isMobileShell } from '../shell/shell';
import { adminNavigation } from './admin-navigation';
import { addressPath } from './community-address';
import { ShellState } from './shell-state.service';

/** The administration sections of the administered community, each collapsible. */
@Component({
  selector: 'app-admin-navigation',
  imports: [RouterLink],
  template: `
    @for (section of sections(); track section.title) {
      <section>
        <button type="button" class="section-head" [attr.aria-expanded]="expanded(section.title)" (click)="state.toggleSection(section.title)">
          <span>{{ section.title }}</span>
          @if (!expanded(section.title)) {
            <span class="count">{{ section.items.length }}</span>
          }
          <span class="chevron" aria-hidden="true">{{ expanded(section.title) ? '▾' : '▸' }}</span>
        </button>
        @if (expanded(section.title)) {
          @for (item of section.items; track item.id) {
            <a class="item" [attr.data-item]="item.id" [class.active]="currentPath() === item.route" [routerLink]="item.route"
              >{{ item.label }}
              @if (item.id === 'inbox' && state.inboxAdminUnreadCount() > 0) {
                <span class="unread-count" [attr.aria-label]="state.inboxAdminUnreadCount() + ' unread'">{{ state.inboxAdminUnreadCount() }}</span>
              }
            </a>
          }
        }
      </section>
    }
  `,
  styles: `
    .unread-count {
      float: right;
      min-width: 18px;
      padding: 0 6px;
      border-radius: 999px;
      background: var(--error-red);
      color: #fff;
      font-size: 11px;
      line-height: 18px;
      text-align: center;
    }
    :host {
      display: block;
      padding: 8px;
    }
    .section-head {
      display: flex;
      align-items: center;
      gap: 6px;
      width: 100%;
      padding: 10px 8px 4px;
      border: none;
      background: transparent;
      color: var(--text-muted);
      font-size: 11px;
      font-weight: 700;
      cursor: pointer;
    }
    .chevron {
      margin-left: auto;
    }
    .count {
      padding: 0 6px;
      border-radius: 8px;
      background: var(--bg-input);
    }
    .item {
      display: block;
      padding: 7px 10px;
      border-radius: 6px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .item:hover {
      background: var(--bg-hover);
      text-decoration: none;
    }
    .item.active {
      background: rgba(88, 101, 242, 0.18);
      color: var(--text-primary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AdminNavigationComponent {
  protected readonly state = inject(ShellState);
  private readonly router = inject(Router);

  protected readonly sections = computed(() => adminNavigation({ category: this.state.selectedAdminCommunity()?.category, mobile: isMobileShell() }));
  protected readonly currentPath = toSignal(
    this.router.events.pipe(
      filter((event): event is NavigationEnd => event instanceof NavigationEnd),
      map((event) => addressPath(event.urlAfterRedirects)),
    ),
    { initialValue: addressPath(this.router.url) },
  );

  protected expanded(title: string): boolean {
    return this.state.sectionStates()[title] ?? true;
  }
}
