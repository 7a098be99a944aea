import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { ActivatedRoute } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { EmailPreferences, EmailPreferencesAnswer } from './member-tools-records';
import { MemberToolsApi } from './member-tools.api';

const DEFAULTS: EmailPreferences = { postEmailsEnabled: true, eventEmailsEnabled: true };

interface PreferenceSwitch {
  field: keyof EmailPreferences;
  title: string;
  hint: string;
}

const SWITCHES: readonly PreferenceSwitch[] = [
  { field: 'postEmailsEnabled', title: 'Post Emails', hint: 'Receive an email when new posts are published' },
  { field: 'eventEmailsEnabled', title: 'Event Emails', hint: 'Receive an email when new events are announced' },
];

function readPreferences(answer: EmailPreferencesAnswer): EmailPreferences {
  return {
    postEmailsEnabled: typeof answer.postEmailsEnabled === 'boolean' ? answer.postEmailsEnabled : DEFAULTS.postEmailsEnabled,
    eventEmailsEnabled: typeof answer.eventEmailsEnabled === 'boolean' ? answer.eventEmailsEnabled : DEFAULTS.eventEmailsEnabled,
  };
}

/**
 * The member's e-mail switches for one community. The switches appear only once the stored choice
 * is known, so a toggle never sends the page's defaults over it; one change travels at a time and
 * a refused one goes back to the last confirmed values.
 */
@Component({
  selector: 'app-community-preferences',
  template: `
    <div class="page">
      @if (loading()) {
        <p class="state"><span class="spinner" aria-hidden="true"></span> Loading preferences...</p>
      } @else {
        <section class="card" aria-labelledby="notification-settings">
          <h1 id="notification-settings">Notification Settings</h1>
          <p class="lead">Choose which email notifications you want to receive from this community.</p>
          @if (loadFailed()) {
            <div class="nw-banner error" role="alert">
              <span>Couldn't load your notification settings.</span>
              <button type="button" class="nw-button small" (click)="load()">Try Again</button>
            </div>
          } @else {
            @for (item of switches; track item.field) {
              <div class="row">
                <div class="text">
                  <div class="title" [id]="item.field + '-title'">{{ item.title }}</div>
                  <div class="hint" [id]="item.field + '-hint'">{{ item.hint }}</div>
                </div>
                <button
                  type="button"
                  class="switch"
                  role="switch"
                  [attr.aria-labelledby]="item.field + '-title'"
                  [attr.aria-describedby]="item.field + '-hint'"
                  [attr.aria-checked]="shown()[item.field]"
                  [class.on]="shown()[item.field]"
                  [disabled]="saving()"
                  (click)="toggle(item.field)"
                >
                  <span class="knob"></span>
                </button>
              </div>
            }
          }
        </section>
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    .page {
      max-width: 720px;
    }
    .state {
      color: var(--text-secondary);
    }
    .card {
      background: var(--bg-elevated);
      border: 1px solid var(--border-color);
      border-radius: 12px;
      padding: 24px;
    }
    h1 {
      margin: 0 0 6px;
      font-size: 20px;
    }
    .lead {
      margin: 0 0 16px;
      color: var(--text-secondary);
    }
    .row {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 16px;
      padding: 14px 0;
      border-top: 1px solid var(--border-color);
    }
    .title {
      font-weight: 600;
    }
    .hint {
      margin-top: 2px;
      font-size: 13px;
      color: var(--text-secondary);
    }
    .switch {
      position: relative;
      flex: none;
      width: 44px;
      height: 24px;
      border-radius: 12px;
      border: none;
      background: var(--bg-hover);
      cursor: pointer;
      transition: background 0.15s;
    }
    .switch.on {
      background: var(--accent-blue);
    }
    .switch:disabled {
      cursor: default;
      opacity: 0.75;
    }
    .knob {
      position: absolute;
      top: 3px;
      left: 3px;
      width: 18px;
      height: 18px;
      border-radius: 50%;
      background: #fff;
      transition: left 0.15s;
    }
    .switch.on .knob {
      left: 23px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityPreferencesPage {
  private readonly api = inject(MemberToolsApi);

  protected readonly switches = SWITCHES;
  protected readonly loading = signal(true);
  protected readonly loadFailed = signal(false);
  protected readonly shown = signal<EmailPreferences>(DEFAULTS);
  protected readonly saving = signal(false);

  /** What the server last confirmed; a refused change returns here. */
  private confirmed: EmailPreferences = DEFAULTS;
  private communityId = '';
  /** Answers meant for an earlier community (or an earlier load) are dropped. */
  private generation = 0;

  constructor() {
    inject(ActivatedRoute)
      .paramMap.pipe(takeUntilDestroyed())
      .subscribe((params) => {
        const id = params.get('id') ?? '';
        if (id === this.communityId) return;
        this.communityId = id;
        void this.load();
      });
  }

  protected async load(): Promise<void> {
    const generation = ++this.generation;
    this.loading.set(true);
    this.loadFailed.set(false);
    this.saving.set(false);
    let preferences: EmailPreferences | null = null;
    try {
      const answer = await firstValueFrom(this.api.getEmailPreferences(this.communityId));
      if (answer && answer.success !== false) preferences = readPreferences(answer);
    } catch {
      preferences = null;
    }
    if (generation !== this.generation) return;
    this.loading.set(false);
    if (!preferences) {
      this.loadFailed.set(true);
      return;
    }
    this.confirmed = preferences;
    this.shown.set(preferences);
  }

  protected async toggle(field: keyof EmailPreferences): Promise<void> {
    if (this.loading() || this.loadFailed() || this.saving()) return;
    const generation = this.generation;
    const wanted: EmailPreferences = { ...this.shown(), [field]: !this.shown()[field] };
    this.shown.set(wanted);
    this.saving.set(true);
    let accepted = false;
    try {
      const answer = await firstValueFrom(this.api.updateEmailPreferences(this.communityId, wanted));
      accepted = answer?.success !== false;
    } catch {
      accepted = false;
    }
    if (generation !== this.generation) return;
    this.saving.set(false);
    if (accepted) this.confirmed = wanted;
    this.shown.set(this.confirmed);
  }
}
