import { ChangeDetectionStrategy, Component, computed, DestroyRef, inject, signal } from '@angular/core';
import { Router, RouterLink } from '@angular/router';
import { settle } from '../../core/api/request-state';
import { inputValue } from '../../core/forms/input-value';
import { storeAdminId } from '../../core/main/shell-state.service';
import { CommunityAdminApi } from './community-admin.api';
import { communityCreationErrors, CommunityCreationErrors, CommunityCreationField, DESCRIPTION_MIN, NAME_MAX } from './community-creation-rules';
import { CREATOR_CATEGORIES, creatorCategoryLabel } from './creator-categories';

const LIVE_OVERLAY_MS = 2000;

const EXAMPLE_CREATORS = [
  { initials: 'JT', name: 'Jordan’s Trading Desk', members: '2,400 members', earnings: '$18,200/mo' },
  { initials: 'FL', name: 'FitLife Pro', members: '5,100 members', earnings: '$31,600/mo' },
  { initials: 'CC', name: 'Code & Coffee', members: '1,250 members', earnings: '$9,400/mo' },
];

const BENEFITS = [
  { icon: '💬', title: 'Live Chat Channels', text: 'Real-time conversations with your members, room by room.' },
  { icon: '🎓', title: 'Courses', text: 'Teach step by step with lessons, progress and certificates.' },
  { icon: '💳', title: 'Memberships', text: 'Free and paid tiers, billed monthly or yearly.' },
  { icon: '📅', title: 'Events', text: 'Schedule live sessions your members never miss.' },
  { icon: '🎬', title: 'Video & Podcasts', text: 'Host your media where your community already is.' },
  { icon: '📈', title: 'Insights', text: 'See revenue, growth and engagement at a glance.' },
];

const REVENUE_STREAMS = [
  { label: 'Paid memberships', share: 62 },
  { label: 'Courses', share: 21 },
  { label: 'Digital products', share: 11 },
  { label: 'Affiliate referrals', share: 6 },
];

@Component({
  selector: 'app-create-community',
  imports: [RouterLink],
  template: `
    @if (live()) {
      <div class="live-overlay" role="status" aria-live="polite">
        <div class="party" aria-hidden="true">🎉</div>
        <h2>Your Community Is Live!</h2>
        <p>Welcome to the creator economy. Let's set everything up...</p>
        <span class="spinner" aria-hidden="true"></span>
      </div>
    } @else {
      <div class="create-page">
        <section class="promo" aria-label="Why create on Nestwick">
          <span class="badge">✨ START YOUR JOURNEY</span>
          <h1>Build Your Community. <span>Get Paid Doing What You Love.</span></h1>
          <ul class="examples">
            @for (creator of examples; track creator.name) {
              <li>
                <span class="avatar" aria-hidden="true">{{ creator.initials }}</span>
                <span class="who"><strong>{{ creator.name }}</strong><small>{{ creator.members }}</small></span>
                <span class="earning">{{ creator.earnings }}</span>
              </li>
            }
          </ul>
          <div class="benefits">
            @for (benefit of benefits; track benefit.title) {
              <div class="benefit">
                <span aria-hidden="true">{{ benefit.icon }}</span>
                <strong>{{ benefit.title }}</strong>
                <p>{{ benefit.text }}</p>
              </div>
            }
          </div>
          <div class="streams">
            <h2>💵 How Creators Make Money</h2>
            @for (stream of streams; track stream.label) {
              <div class="stream">
                <span>{{ stream.label }}</span>
                <span class="bar" aria-hidden="true"><span [style.width.%]="stream.share"></span></span>
                <span class="share">{{ stream.share }}%</span>
              </div>
            }
          </div>
        </section>

        <section class="form-card" aria-labelledby="create-title">
          <h2 id="create-title">Create Your Community</h2>
          <p class="subtitle">Give your community a name and tell people what it's all about.</p>
          <form (submit)="launch($event)" novalidate>
            <label class="field">
              <span>Community Name</span>
              <input
                class="nw-input"
                name="name"
                [maxLength]="nameMax"
                placeholder="e.g. DevInsider, FitLife Pro, GameVault..."
                [value]="name()"
                [attr.aria-invalid]="!!errors().name"
                (input)="edit('name', $event)"
              />
              @if (errors().name; as error) {
                <span class="error" role="alert">{{ error }}</span>
              } @else {
                <small>This is how your community appears across Nestwick</small>
              }
            </label>

            <label class="field">
              <span>Community Type</span>
              <select class="nw-input" name="category" [value]="category()" [attr.aria-invalid]="!!errors().category" (change)="edit('category', $event)">
                <option value="" disabled [selected]="category() === ''">Select a category...</option>
                @for (choice of categories; track choice.value) {
                  <option [value]="choice.value" [selected]="category() === choice.value">{{ label(choice) }}</option>
                }
              </select>
              @if (errors().category; as error) {
                <span class="error" role="alert">{{ error }}</span>
              } @else {
                <small>This helps people discover your community</small>
              }
            </label>

            <label class="field">
              <span>Description</span>
              <textarea
                class="nw-input"
                name="description"
                rows="5"
                [value]="description()"
                [attr.aria-invalid]="!!errors().description"
                (input)="edit('description', $event)"
              ></textarea>
              <span class="progress" aria-hidden="true"><span [class.complete]="descriptionComplete()" [style.width.%]="descriptionProgress()"></span></span>
              <span class="counter" [class.complete]="descriptionComplete()">{{ description().length }} / {{ descriptionMin }} min</span>
              @if (errors().description; as error) {
                <span class="error" role="alert">{{ error }}</span>
              } @else {
                <small>Minimum 100 characters — help people understand what makes your community special</small>
              }
            </label>

            <label class="agreement">
              <input type="checkbox" name="agreement" [checked]="agreed()" (change)="toggleAgreement($event)" />
              <span>
                I have read and agree to the <a routerLink="/creator-terms" target="_blank">Creator Agreement</a>, including the payment
                processing terms, content standards, and account policies.
              </span>
            </label>
            @if (errors().agreement; as error) {
              <span class="error" role="alert">{{ error }}</span>
            }

            @if (pageError()) {
              <p class="form-error" role="alert">{{ pageError() }}</p>
            }
            <button class="nw-button primary launch" type="submit" [disabled]="submitting()">
              @if (submitting()) {
                <span class="spinner small" aria-hidden="true"></span> Creating...
              } @else {
                Launch My Community
              }
            </button>
            <p class="free">Free to create. No credit card required.</p>
          </form>
        </section>
      </div>
    }
  `,
  styles: `
    :host {
      display: block;
    }
    .create-page {
      display: grid;
      grid-template-columns: minmax(0, 1fr) minmax(0, 480px);
      gap: 32px;
      padding: 32px;
      max-width: 1200px;
      margin: 0 auto;
    }
    .promo h1 {
      font-size: 34px;
      line-height: 1.15;
      margin: 14px 0 22px;
    }
    .promo h1 span {
      display: block;
      color: var(--accent-blue);
    }
    .badge {
      display: inline-block;
      padding: 4px 10px;
      border-radius: 999px;
      background: rgba(88, 101, 242, 0.15);
      color: var(--text-primary);
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.06em;
    }
    .examples {
      list-style: none;
      padding: 0;
      margin: 0 0 22px;
      display: grid;
      gap: 8px;
    }
    .examples li {
      display: flex;
      align-items: center;
      gap: 12px;
      padding: 10px 12px;
      border-radius: 10px;
      background: var(--bg-secondary);
      border: 1px solid var(--border-color);
    }
    .avatar {
      width: 36px;
      height: 36px;
      border-radius: 50%;
      display: grid;
      place-items: center;
      background: linear-gradient(135deg, #5865f2, #7b68ee);
      color: #fff;
      font-weight: 700;
      font-size: 13px;
      flex: none;
    }
    .who {
      display: flex;
      flex-direction: column;
      flex: 1;
      min-width: 0;
    }
    .who small {
      color: var(--text-muted);
    }
    .earning {
      color: var(--success-text);
      font-weight: 700;
    }
    .benefits {
      display: grid;
      grid-template-columns: repeat(2, minmax(0, 1fr));
      gap: 10px;
      margin-bottom: 22px;
    }
    .benefit {
      padding: 12px;
      border-radius: 10px;
      background: var(--bg-secondary);
      border: 1px solid var(--border-color);
    }
    .benefit strong {
      display: block;
      margin: 4px 0;
    }
    .benefit p {
      margin: 0;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .streams h2 {
      margin: 0 0 10px;
      font-size: 16px;
    }
    .stream {
      display: grid;
      grid-template-columns: 150px 1fr 40px;
      align-items: center;
      gap: 10px;
      font-size: 13px;
      margin-bottom: 6px;
      color: var(--text-secondary);
    }
    .stream .bar {
      height: 8px;
      border-radius: 4px;
      background: var(--bg-input);
      overflow: hidden;
    }
    .stream .bar span {
      display: block;
      height: 100%;
      background: linear-gradient(90deg, #23a559, #5865f2);
    }
    .share {
      text-align: right;
    }
    .form-card {
      align-self: start;
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 14px;
      padding: 28px;
    }
    .form-card h2 {
      margin: 0 0 4px;
    }
    .subtitle {
      margin: 0 0 20px;
      color: var(--text-secondary);
    }
    form {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .field {
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    .field > span:first-child {
      font-size: 12px;
      font-weight: 700;
      letter-spacing: 0.02em;
      color: var(--text-secondary);
    }
    .field small {
      color: var(--text-muted);
      font-size: 12px;
    }
    textarea {
      resize: vertical;
      font: inherit;
    }
    .progress {
      height: 4px;
      border-radius: 2px;
      background: var(--bg-input);
      overflow: hidden;
    }
    .progress span {
      display: block;
      height: 100%;
      background: var(--accent-blue);
      transition: width 0.15s ease;
    }
    .progress span.complete {
      background: var(--success-green);
    }
    .counter {
      align-self: flex-end;
      font-size: 12px;
      color: var(--text-muted);
    }
    .counter.complete {
      color: var(--success-green);
    }
    .error {
      color: var(--error-text);
      font-size: 13px;
      overflow-wrap: anywhere;
    }
    .agreement {
      display: flex;
      gap: 10px;
      align-items: flex-start;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .agreement input {
      margin-top: 2px;
    }
    .agreement a {
      color: var(--link-blue);
    }
    .launch {
      padding: 12px;
      min-height: 44px;
      font-size: 15px;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      gap: 8px;
    }
    .free {
      margin: 0;
      text-align: center;
      font-size: 13px;
      color: var(--text-muted);
    }
    .live-overlay {
      position: fixed;
      inset: 0;
      z-index: 2000;
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 10px;
      background: var(--bg-primary);
      text-align: center;
      padding: 24px;
    }
    .live-overlay .party {
      font-size: 56px;
    }
    .live-overlay h2 {
      margin: 0;
      font-size: 28px;
    }
    .live-overlay p {
      margin: 0 0 12px;
      color: var(--text-secondary);
    }
    @media (max-width: 900px) {
      .create-page {
        grid-template-columns: minmax(0, 1fr);
        padding: 16px;
      }
      .form-card {
        order: -1;
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CreateCommunityPage {
  private readonly api = inject(CommunityAdminApi);
  private readonly router = inject(Router);

  protected readonly examples = EXAMPLE_CREATORS;
  protected readonly benefits = BENEFITS;
  protected readonly streams = REVENUE_STREAMS;
  protected readonly categories = CREATOR_CATEGORIES;
  protected readonly label = creatorCategoryLabel;
  protected readonly nameMax = NAME_MAX;
  protected readonly descriptionMin = DESCRIPTION_MIN;

  protected readonly name = signal('');
  protected readonly category = signal('');
  protected readonly description = signal('');
  protected readonly agreed = signal(false);
  protected readonly errors = signal<CommunityCreationErrors>({});
  protected readonly pageError = signal('');
  protected readonly submitting = signal(false);
  protected readonly live = signal(false);

  /** The counter and bar follow what is typed, blanks included; the check trims. */
  protected readonly descriptionProgress = computed(() => Math.min(100, this.description().length));
  protected readonly descriptionComplete = computed(() => this.description().length >= DESCRIPTION_MIN);

  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    inject(DestroyRef).onDestroy(() => clearTimeout(this.timer));
  }

  protected edit(field: Exclude<CommunityCreationField, 'agreement'>, event: Event): void {
    const value = inputValue(event);
    if (field === 'name') this.name.set(value);
    else if (field === 'category') this.category.set(value);
    else this.description.set(value);
    this.clearError(field);
  }

  protected toggleAgreement(event: Event): void {
    this.agreed.set((event.target as HTMLInputElement).checked);
    this.clearError('agreement');
  }

  protected async launch(event: Event): Promise<void> {
    event.preventDefault();
    if (this.submitting()) return;
    const errors = communityCreationErrors({ name: this.name(), description: this.description(), category: this.category(), agreed: this.agreed() });
    this.errors.set(errors);
    if (Object.keys(errors).length > 0) return;

    this.submitting.set(true);
    this.pageError.set('');
    const outcome = await settle(
      this.api.createCommunity({ name: this.name().trim(), description: this.description().trim(), category: this.category() }),
      (answer) => answer.community?.id,
      { fallback: 'Something went wrong. Please try again.', errorFallback: 'Failed to create community. Please try again.' },
    );
    if (!outcome.ok || typeof outcome.value !== 'string' || outcome.value === '') {
      this.pageError.set(outcome.ok ? 'Something went wrong. Please try again.' : outcome.message);
      this.submitting.set(false);
      return;
    }
    // The shell selects the stored id once the next administration page opens.
    storeAdminId(outcome.value);
    this.live.set(true);
    this.timer = setTimeout(() => void this.router.navigateByUrl('/app/admin/dashboard'), LIVE_OVERLAY_MS);
  }

  private clearError(field: CommunityCreationField): void {
    if (!this.errors()[field]) return;
    this.errors.update((errors) => {
      const rest = { ...errors };
      delete rest[field];
      return rest;
    });
  }
}
