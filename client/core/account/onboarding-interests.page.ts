import { CdkTrapFocus } from '@angular/cdk/a11y';
import { ChangeDetectionStrategy, Component, computed, DestroyRef, DOCUMENT, inject, OnInit, signal } from '@angular/core';
import { Router } from '@angular/router';
import { ApiService } from '../api/api.service';
import { RequestState, settle } from '../api/request-state';
import { DesktopShellService } from '../desktop/desktop-shell.service';
import { CommunityCategory } from '../records/community-category';
import { AuthService } from '../session/auth.service';
import { SignOutService } from '../session/sign-out.service';
import { InterestCardsComponent } from './interest-cards.component';
import { MIN_CATEGORIES, offeredCategories } from './interest-categories';

export const ONBOARDING_OVERLAY_CLASS = 'onboarding-overlay-active';

/**
 * The one-time interest selection, drawn over the whole shell. It never locks the user in:
 * a failed load can be retried and signing out is always offered.
 */
@Component({
  selector: 'app-onboarding-interests',
  imports: [CdkTrapFocus, InterestCardsComponent],
  template: `
    <!-- A modal over the whole shell: focus stays inside until the selection is saved or the user signs out. -->
    <div class="overlay" [class.under-window-strip]="underWindowStrip" role="dialog" aria-modal="true" aria-labelledby="interests-title" cdkTrapFocus [cdkTrapFocusAutoCapture]="true">
      <header>
        <img src="icons/nestwick.svg" alt="Nestwick" width="36" height="36" />
        <button class="nw-button small sign-out" type="button" [disabled]="signingOut()" (click)="signOut()">
          {{ signingOut() ? 'Signing out...' : 'Sign Out' }}
        </button>
      </header>
      <div class="content">
        <h1 id="interests-title">What are you into?</h1>
        <p class="lead"> Choose at least {{ minimum }} topics you're passionate about. We'll fill your feed with communities and content you'll actually love. </p>
        @if (load.loading()) {
          <p class="state"><span class="spinner" aria-hidden="true"></span> Loading topics...</p>
        } @else if (load.error()) {
          <div class="state load-error">
            <p class="form-error" role="alert">{{ load.error() }}</p>
            <button class="nw-button retry" type="button" (click)="loadCategories()">Try Again</button>
          </div>
        } @else if (categories().length === 0) {
          <p class="state empty">No topics available yet. You'll be able to explore communities once you continue.</p>
        } @else {
          <app-interest-cards [categories]="categories()" [selected]="selected()" (toggled)="toggle($event)" />
        }
      </div>
      <footer>
        <div class="progress">
          <span class="dots" aria-hidden="true">
            @for (dot of dots; track dot) {
              <span class="dot" [class.filled]="dot < selectedCount()"></span>
            }
          </span>
          <span class="count-text">
            @if (selectedCount() < minimum) {
              {{ selectedCount() }} of {{ minimum }} selected
            } @else {
              {{ selectedCount() }} topics selected
            }
          </span>
        </div>
        @if (saveError()) {
          <p class="form-error save-error" role="alert">{{ saveError() }}</p>
        }
        <button class="nw-button primary continue" type="button" [disabled]="selectedCount() < minimum || saving()" (click)="continue()">
          {{ saving() ? 'Saving...' : 'Continue' }} <span aria-hidden="true">→</span>
        </button>
      </footer>
    </div>
  `,
  styles: `
    .overlay {
      position: fixed;
      inset: 0;
      z-index: 3000;
      display: flex;
      flex-direction: column;
      background: var(--bg-primary);
    }
    /* Room for the window's own title strip, which stays above the selection in the desktop host. */
    .overlay.under-window-strip {
      padding-top: 36px;
    }
    header {
      display: flex;
      justify-content: space-between;
      align-items: center;
      padding: 16px 24px;
    }
    .content {
      flex: 1 1 auto;
      overflow: auto;
      padding: 8px 24px 24px;
      text-align: center;
    }
    h1 {
      margin: 0 0 8px;
      font-size: 32px;
    }
    .lead {
      max-width: 560px;
      margin: 0 auto 24px;
      color: var(--text-secondary);
    }
    .state {
      color: var(--text-secondary);
    }
    .load-error {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 12px;
    }
    footer {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 16px;
      flex-wrap: wrap;
      padding: 16px 24px;
      border-top: 1px solid var(--border-color);
      background: var(--bg-secondary);
    }
    .progress {
      display: flex;
      align-items: center;
      gap: 12px;
      color: var(--text-secondary);
    }
    .dots {
      display: flex;
      gap: 6px;
    }
    .dot {
      width: 10px;
      height: 10px;
      border-radius: 50%;
      background: var(--bg-hover);
    }
    .dot.filled {
      background: var(--accent-blue);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class OnboardingInterestsPage implements OnInit {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);
  private readonly signOutService = inject(SignOutService);
  private readonly router = inject(Router);
  private readonly document = inject(DOCUMENT);

  protected readonly minimum = MIN_CATEGORIES;
  protected readonly dots = Array.from({ length: MIN_CATEGORIES }, (_, index) => index);
  protected readonly load = new RequestState();
  protected readonly categories = signal<CommunityCategory[]>([]);
  protected readonly selected = signal<ReadonlySet<string>>(new Set());
  protected readonly selectedCount = computed(() => this.selected().size);
  protected readonly saving = signal(false);
  protected readonly saveError = signal('');
  protected readonly signingOut = signal(false);
  protected readonly underWindowStrip = inject(DesktopShellService).showWindowControls;

  constructor() {
    this.document.body.classList.add(ONBOARDING_OVERLAY_CLASS);
    inject(DestroyRef).onDestroy(() => this.document.body.classList.remove(ONBOARDING_OVERLAY_CLASS));
  }

  ngOnInit(): void {
    void this.loadCategories();
  }

  protected async loadCategories(): Promise<void> {
    const outcome = await this.load.run(this.api.browseCommunities({ page: 1, pageSize: 100 }), (answer) => offeredCategories(answer.categories), {
      fallback: 'Failed to load categories',
    });
    if (outcome.ok) this.categories.set(outcome.value);
  }

  protected toggle(name: string): void {
    this.selected.update((current) => {
      const next = new Set(current);
      if (next.has(name)) next.delete(name);
      else next.add(name);
      return next;
    });
  }

  protected async continue(): Promise<void> {
    if (this.saving() || this.selectedCount() < MIN_CATEGORIES) return;
    this.saving.set(true);
    this.saveError.set('');
    const chosen = this.categories().map((category) => category.name).filter((name) => this.selected().has(name));
    const session = this.auth.sessionGeneration;
    const outcome = await settle(this.api.saveUserInterests(chosen), (answer) => answer.user, { fallback: 'Failed to save your selection' });
    if (!outcome.ok) {
      this.saving.set(false);
      this.saveError.set(outcome.message);
      return;
    }
    // Signed out (or in as someone else) while saving: the answer is not this session's.
    if (!this.auth.isCurrentSession(session)) {
      this.saving.set(false);
      return;
    }
    // Without a returned user the choice is still recorded locally, so the guard lets the user on.
    const current = this.auth.user();
    if (outcome.value) this.auth.updateUser(outcome.value);
    else if (current) this.auth.updateUser({ ...current, interestsSelectedAt: current.interestsSelectedAt || new Date().toISOString() });
    await this.router.navigateByUrl('/app');
    this.saving.set(false);
  }

  protected async signOut(): Promise<void> {
    this.signingOut.set(true);
    try {
      await this.signOutService.signOut();
    } finally {
      this.signingOut.set(false);
    }
  }
}
