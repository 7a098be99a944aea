import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { RouterLink, RouterLinkActive, RouterOutlet } from '@angular/router';
import { ConfirmDialogComponent } from '../core/components/confirm-dialog.component';
import { ConsoleConfirm } from './console-confirm.service';

const MENU: readonly { label: string; link: string; exact: boolean }[] = [
  { label: ' Dashboard ', link: '/master-admin', exact: true },
  { label: ' Blog ', link: '/master-admin/blog', exact: false },
  { label: ' Communities ', link: '/master-admin/communities', exact: false },
  { label: ' Onboarding ', link: '/master-admin/onboarding-communities', exact: false },
  { label: ' Reported Content ', link: '/master-admin/reported-content', exact: false },
  { label: ' Support Tickets ', link: '/master-admin/support-tickets', exact: false },
  { label: ' Feature Requests ', link: '/master-admin/feature-requests', exact: false },
  { label: ' Diagnostics ', link: '/master-admin/diagnostics', exact: false },
];

/** The console's own frame: header, sidebar of console pages, and the routed page beside it. */
@Component({
  selector: 'app-master-admin-shell',
  imports: [RouterOutlet, RouterLink, RouterLinkActive, ConfirmDialogComponent],
  providers: [ConsoleConfirm],
  template: `
    <header class="bar">
      <button
        type="button"
        class="menu"
        aria-label="Menu"
        aria-controls="console-sidebar"
        [attr.aria-expanded]="sidebarOpen()"
        (click)="sidebarOpen.set(!sidebarOpen())"
      >
        ☰
      </button>
      <a class="brand" routerLink="/master-admin">
        <img src="icons/nestwick.svg" alt="Nestwick" width="28" height="28" />
        <span class="badge">Master Admin</span>
      </a>
      <a class="back" routerLink="/app">Back to App</a>
    </header>
    <div class="body">
      <nav id="console-sidebar" class="sidebar" [class.open]="sidebarOpen()" aria-label="Console">
        @for (item of menu; track item.link) {
          <a [routerLink]="item.link" routerLinkActive="active" [routerLinkActiveOptions]="{ exact: item.exact }" ariaCurrentWhenActive="page" (click)="sidebarOpen.set(false)">{{ item.label }}</a>
        }
      </nav>
      @if (sidebarOpen()) {
        <div class="scrim" aria-hidden="true" (click)="sidebarOpen.set(false)"></div>
      }
      <main class="page">
        <router-outlet />
      </main>
    </div>
    @if (confirm.open(); as request) {
      <app-confirm-dialog
        [title]="request.title"
        [message]="request.message"
        icon="delete"
        [actions]="[{ label: request.actionLabel, value: 'confirm', style: 'danger' }]"
        (action)="confirm.answer(true)"
        (cancel)="confirm.answer(false)"
      />
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      height: 100vh;
      background: var(--bg-primary);
      color: var(--text-primary);
    }
    .bar {
      display: flex;
      align-items: center;
      gap: 12px;
      height: 56px;
      padding: 0 16px;
      border-bottom: 1px solid var(--border-color);
      background: var(--bg-secondary);
      flex: none;
    }
    .menu {
      display: none;
      background: none;
      border: 0;
      color: var(--text-primary);
      font-size: 22px;
      cursor: pointer;
      padding: 4px 8px;
    }
    .brand {
      display: flex;
      align-items: center;
      gap: 10px;
      text-decoration: none;
      color: inherit;
    }
    .badge {
      padding: 3px 10px;
      border-radius: 999px;
      background: var(--accent-blue);
      color: #fff;
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.02em;
    }
    .back {
      margin-left: auto;
      color: var(--link-blue);
      text-decoration: none;
      font-weight: 600;
    }
    .body {
      position: relative;
      display: flex;
      flex: 1;
      min-height: 0;
    }
    .sidebar {
      display: flex;
      flex-direction: column;
      gap: 2px;
      width: 220px;
      flex: none;
      padding: 12px 8px;
      border-right: 1px solid var(--border-color);
      background: var(--bg-secondary);
      overflow-y: auto;
    }
    .sidebar a {
      padding: 9px 12px;
      border-radius: 6px;
      color: var(--text-secondary);
      text-decoration: none;
      font-weight: 500;
    }
    .sidebar a:hover {
      background: var(--bg-hover);
      color: var(--text-primary);
    }
    .sidebar a.active {
      background: var(--bg-hover);
      color: var(--text-primary);
      font-weight: 700;
    }
    .page {
      flex: 1;
      min-width: 0;
      overflow: auto;
      padding: 24px 28px 40px;
      text-align: left;
    }
    .scrim {
      display: none;
    }
    @media (max-width: 768px) {
      .menu {
        display: block;
      }
      .sidebar {
        position: absolute;
        inset: 0 auto 0 0;
        z-index: 20;
        transform: translateX(-100%);
        transition: transform 0.2s ease;
        visibility: hidden;
      }
      .sidebar.open {
        transform: none;
        visibility: visible;
      }
      .scrim {
        display: block;
        position: absolute;
        inset: 0;
        z-index: 10;
        background: rgb(0 0 0 / 45%);
      }
      .page {
        padding: 16px;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminShellPage {
  protected readonly confirm = inject(ConsoleConfirm);
  protected readonly menu = MENU;
  protected readonly sidebarOpen = signal(false);
}
