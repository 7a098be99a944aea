import { ChangeDetectionStrategy, Component, inject, OnInit, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { AuthService } from '../session/auth.service';
import { DeleteAccountTabComponent } from './delete-account-tab.component';
import { DeviceSessionsState } from './device-sessions-state';
import { ProfileBlockedTabComponent } from './profile-blocked-tab.component';
import { ProfileEditTabComponent } from './profile-edit-tab.component';
import { ProfileFormState } from './profile-form-state';
import { ProfileInterestsState } from './profile-interests-state';
import { ProfileInterestsTabComponent } from './profile-interests-tab.component';
import { ProfileSecurityTabComponent } from './profile-security-tab.component';
import { ProfileSessionsTabComponent } from './profile-sessions-tab.component';
import { PROFILE_TABS, ProfileTabId, readProfileTab } from './profile-tabs';

/** Where the signed-in user edits the profile, interests, devices, password, blocks and account. */
@Component({
  selector: 'app-profile',
  providers: [ProfileFormState, ProfileInterestsState, DeviceSessionsState],
  imports: [
    ProfileEditTabComponent,
    ProfileInterestsTabComponent,
    ProfileSessionsTabComponent,
    ProfileSecurityTabComponent,
    ProfileBlockedTabComponent,
    DeleteAccountTabComponent,
  ],
  template: `
    <div class="page">
      <header>
        <button type="button" class="nw-button small back" (click)="back()"> Back </button>
        <h1>Edit Profile</h1>
      </header>
      <div class="tabs" role="tablist" aria-label="Profile sections">
        @for (tab of tabs; track tab.id) {
          <button type="button" role="tab" class="tab" [id]="'profile-tab-' + tab.id" [class.active]="active() === tab.id" [attr.aria-selected]="active() === tab.id" (click)="choose(tab.id)">{{ tab.label }}</button>
        }
      </div>
      <div class="panel" role="tabpanel" [attr.aria-labelledby]="'profile-tab-' + active()">
        @switch (active()) {
          @case ('profile') { <app-profile-edit-tab /> }
          @case ('interests') { <app-profile-interests-tab /> }
          @case ('sessions') { <app-profile-sessions-tab /> }
          @case ('security') { <app-profile-security-tab /> }
          @case ('blocked') { <app-profile-blocked-tab /> }
          @case ('delete-account') { <app-delete-account-tab /> }
        }
      </div>
    </div>
  `,
  styles: `
    .page {
      max-width: 860px;
      margin: 0 auto;
      padding: 20px 16px 48px;
    }
    header {
      display: flex;
      align-items: center;
      gap: 14px;
    }
    h1 {
      margin: 0;
      font-size: 24px;
    }
    .tabs {
      display: flex;
      gap: 4px;
      margin: 18px 0 16px;
      border-bottom: 1px solid var(--border-color);
      overflow-x: auto;
    }
    .tab {
      padding: 10px 14px;
      border: none;
      border-bottom: 2px solid transparent;
      background: none;
      color: var(--text-secondary);
      font: inherit;
      font-weight: 600;
      white-space: nowrap;
      cursor: pointer;
    }
    .tab.active {
      color: var(--text-primary);
      border-bottom-color: var(--accent-blue);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfilePage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly router = inject(Router);
  private readonly route = inject(ActivatedRoute);
  private readonly form = inject(ProfileFormState);
  private readonly sessions = inject(DeviceSessionsState);

  protected readonly tabs = PROFILE_TABS;
  protected readonly active = signal<ProfileTabId>('profile');

  constructor() {
    this.route.queryParamMap.pipe(takeUntilDestroyed()).subscribe((params) => this.active.set(readProfileTab(params.get('tab'))));
  }

  ngOnInit(): void {
    const cached = this.auth.user();
    if (cached) this.form.fill(cached);
    void this.sessions.load();
    void this.loadProfile();
  }

  private async loadProfile(): Promise<void> {
    const session = this.auth.sessionGeneration;
    const outcome = await settle(this.api.getProfile(), (answer) => answer.user ?? null, { fallback: '' });
    if (!outcome.ok || !outcome.value || !this.auth.isCurrentSession(session)) return;
    this.form.fill(outcome.value);
    this.auth.updateUser(outcome.value);
  }

  protected choose(tab: ProfileTabId): void {
    this.active.set(tab);
    void this.router.navigate([], { relativeTo: this.route, queryParams: { tab: tab === 'profile' ? null : tab }, replaceUrl: true });
  }

  protected back(): void {
    void this.router.navigateByUrl('/app');
  }
}
