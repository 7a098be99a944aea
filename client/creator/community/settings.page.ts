import { NgTemplateOutlet } from '@angular/common';
import { ChangeDetectionStrategy, Component, computed, DestroyRef, effect, inject, signal, untracked } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { CallOutcome, settle } from '../../core/api/request-state';
import { nameInitials } from '../../core/display/initials';
import { inputValue } from '../../core/forms/input-value';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import {
  activeBannerPreset,
  BANNER_COLOUR_PRESETS,
  bannerColourBackground,
  bannerColourName,
  bannerColourPickerValue,
  bannerColourText,
} from './banner-colour-presets';
import { ChosenImage } from './chosen-image';
import { CommunityAdminApi } from './community-admin.api';
import { BANNER_IMAGE_ACCEPT, communityImageProblem, CommunityImageKind, LOGO_IMAGE_ACCEPT } from './community-image-rules';
import { settingsAnswerChanges } from './community-settings-answer';
import { communitySettingsBody, communitySettingsValues } from './community-settings-body';
import { CommunitySettingsValues } from './community-settings-records';
import { cnameValue, CustomDomainCheck, failedDomainCheck, readDomainStatus, uncheckedDomain } from './custom-domain-check';
import { DESCRIPTION_MIN, NAME_MIN } from './community-creation-rules';
import { CREATOR_CATEGORIES, creatorCategoryLabel } from './creator-categories';
import { SETTINGS_TABS, SettingsTabId } from './settings-tabs';
import { SOCIAL_LINK_INPUTS } from './social-link-inputs';

const SUCCESS_MS = 3000;
const SAVE_FAILED = 'Failed to save settings';
const REMOVE_FAILED = 'Failed to remove banner';
/** Shown in the preview while the name is empty. */
const NAMELESS_INITIALS = 'CN';
const EXAMPLE_DOMAIN = 'www.yourdomain.com';

const NO_COMMUNITY: CommunitySummary = { id: '', name: '', slug: '', memberCount: 0 };

@Component({
  selector: 'app-settings',
  imports: [NgTemplateOutlet],
  templateUrl: './settings.page.html',
  styleUrl: './settings.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SettingsPage {
  private readonly api = inject(CommunityAdminApi);
  protected readonly shell = inject(ShellState);

  protected readonly tabs = SETTINGS_TABS;
  protected readonly presets = BANNER_COLOUR_PRESETS;
  protected readonly categories = CREATOR_CATEGORIES;
  protected readonly categoryLabel = creatorCategoryLabel;
  protected readonly socialInputs = SOCIAL_LINK_INPUTS;
  protected readonly bannerAccept = BANNER_IMAGE_ACCEPT;
  protected readonly logoAccept = LOGO_IMAGE_ACCEPT;
  protected readonly exampleDomain = EXAMPLE_DOMAIN;

  protected readonly community = this.shell.selectedAdminCommunity;
  protected readonly activeTab = signal<SettingsTabId>('branding');
  protected readonly form = signal<CommunitySettingsValues>(communitySettingsValues(NO_COMMUNITY));
  protected readonly savedCustomDomain = signal('');
  protected readonly domainCheck = signal<CustomDomainCheck>(uncheckedDomain(false));
  protected readonly checkingDomain = signal(false);
  protected readonly icon = new ChosenImage();
  protected readonly banner = new ChosenImage();
  protected readonly saving = signal(false);
  protected readonly success = signal(false);
  protected readonly error = signal('');

  protected readonly bannerBackground = computed(() => bannerColourBackground(this.form().bannerColor));
  protected readonly activePreset = computed(() => activeBannerPreset(this.form().bannerColor));
  protected readonly colourName = computed(() => bannerColourName(this.form().bannerColor));
  protected readonly colourText = computed(() => bannerColourText(this.form().bannerColor));
  protected readonly pickerValue = computed(() => bannerColourPickerValue(this.form().bannerColor));
  protected readonly previewInitials = computed(() => nameInitials(this.form().name) || NAMELESS_INITIALS);
  protected readonly iconUrl = computed(() => this.community()?.iconUrl || '');
  protected readonly bannerUrl = computed(() => this.community()?.bannerUrl || '');
  /** A stored category the list no longer offers stays choosable, so a save does not change it unasked. */
  protected readonly unlistedCategory = computed(() => {
    const category = this.form().category;
    return category && !CREATOR_CATEGORIES.some((choice) => choice.value === category) ? category : '';
  });
  protected readonly domainVerified = computed(() => this.domainCheck().verified);
  protected readonly cname = computed(() => cnameValue(this.domainCheck()));

  /** The record the form was last filled from. */
  private filledFrom: CommunitySummary | null = null;
  /** A record this page produced by merging a picture or a domain check: the form keeps its edits. */
  private ownMerge: CommunitySummary | null = null;
  /** The record this page's own save produced: it refills the form, and the save checks the domain itself. */
  private savedRecord: CommunitySummary | null = null;
  /** Counts switches of the administered community; an answer started under another count is stale. */
  private generation = 0;
  private successTimer: ReturnType<typeof setTimeout> | undefined;

  constructor() {
    effect(() => {
      const record = this.community();
      untracked(() => this.fill(record));
    });
    inject(DestroyRef).onDestroy(() => {
      clearTimeout(this.successTimer);
      this.icon.reset();
      this.banner.reset();
    });
  }

  protected chooseTab(tab: SettingsTabId): void {
    this.activeTab.set(tab);
  }

  protected edit<K extends keyof CommunitySettingsValues>(field: K, value: CommunitySettingsValues[K]): void {
    this.form.update((values) => ({ ...values, [field]: value }));
  }

  protected editText(field: keyof CommunitySettingsValues, event: Event): void {
    this.form.update((values) => ({ ...values, [field]: inputValue(event) }));
  }

  protected pickPreset(value: string): void {
    this.edit('bannerColor', value);
  }

  protected toggleComments(): void {
    this.edit('commentsEnabled', !this.form().commentsEnabled);
  }

  protected toggleTheme(): void {
    this.edit('defaultTheme', this.form().defaultTheme === 'light' ? 'dark' : 'light');
  }

  protected submit(event: Event): void {
    event.preventDefault();
    void this.save();
  }

  async save(): Promise<void> {
    const record = this.community();
    if (this.saving() || !record) return;
    const values = this.form();
    if (values.name.trim().length < NAME_MIN) {
      this.error.set('Community name must be at least 3 characters');
      return;
    }
    if (values.description.trim().length < DESCRIPTION_MIN) {
      this.error.set('Description must be at least 100 characters');
      return;
    }
    const generation = this.generation;
    this.saving.set(true);
    this.error.set('');
    const outcome = await settle(this.api.updateCommunitySettings(record.id, communitySettingsBody(record, values)), (answer) => answer.community ?? null, {
      fallback: SAVE_FAILED,
    });
    // The server holds the new settings whichever community is shown now: the lists learn them.
    if (outcome.ok && outcome.value) {
      this.shell.updateAdminCommunity(record.id, settingsAnswerChanges(outcome.value));
      const selected = this.shell.selectedAdminCommunity();
      if (selected?.id === record.id) this.savedRecord = selected;
    }
    if (generation !== this.generation) return;
    this.saving.set(false);
    if (!outcome.ok) {
      // The platform's own words for a refused value (a domain in use, an unsafe address) tell
      // the creator what to change; a failure without them gets the page's text.
      const refusedValue = outcome.kind === 'refused' || (outcome.status >= 400 && outcome.status < 500);
      if (refusedValue) this.error.set(outcome.message);
      else {
        console.error(SAVE_FAILED, outcome);
        this.error.set(SAVE_FAILED);
      }
      return;
    }
    this.flashSuccess();
    const domain = values.customDomain.trim().toLowerCase();
    if (domain !== this.savedCustomDomain()) this.domainCheck.set(uncheckedDomain(outcome.value?.customDomainVerified === true));
    this.savedCustomDomain.set(domain);
    if (domain && !this.domainCheck().verified) void this.checkDomain();
  }

  async checkDomain(): Promise<void> {
    const record = this.community();
    if (!record || this.checkingDomain()) return;
    const generation = this.generation;
    this.checkingDomain.set(true);
    let check: CustomDomainCheck | null = null;
    // This answer carries no envelope, so the shared answer rule (which wants `success`) does not apply.
    try {
      check = readDomainStatus(await firstValueFrom(this.api.getCustomDomainStatus(record.id)));
    } catch (error) {
      console.error('Unable to check domain status', error);
    }
    if (generation !== this.generation) return;
    this.checkingDomain.set(false);
    this.domainCheck.set(check ?? failedDomainCheck(this.domainCheck()));
    // A later visit then opens on the verified line instead of checking again.
    if (check?.verified && this.community()?.customDomainVerified !== true) this.mergeOwn(record.id, { customDomainVerified: true });
  }

  protected chooseFile(kind: CommunityImageKind, event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    // Cleared every time, so choosing the same file again after a refusal or a cancel is seen.
    input.value = '';
    this.takeFile(kind, file);
  }

  protected dropFile(kind: CommunityImageKind, event: DragEvent): void {
    event.preventDefault();
    this.takeFile(kind, event.dataTransfer?.files?.[0]);
  }

  protected allowDrop(event: DragEvent): void {
    event.preventDefault();
  }

  protected cancelFile(kind: CommunityImageKind): void {
    const image = this.image(kind);
    if (!image.busy()) image.drop();
  }

  async upload(kind: CommunityImageKind): Promise<void> {
    const record = this.community();
    const image = this.image(kind);
    const file = image.file();
    if (!record || !file || image.busy()) return;
    const generation = this.generation;
    const failure = kind === 'icon' ? 'Failed to upload icon' : 'Failed to upload banner';
    image.busy.set(true);
    this.error.set('');
    const call = kind === 'icon' ? this.api.uploadCommunityIcon(record.id, file) : this.api.uploadCommunityBanner(record.id, file);
    const outcome = await settle(call, (answer) => answer.url ?? '', { fallback: failure, acceptCapitalised: true });
    if (outcome.ok && outcome.value) this.mergeOwn(record.id, kind === 'icon' ? { iconUrl: outcome.value } : { bannerUrl: outcome.value });
    if (generation !== this.generation) return;
    image.busy.set(false);
    if (!outcome.ok || !outcome.value) {
      this.fail(outcome, failure);
      return;
    }
    image.drop();
    this.flashSuccess();
  }

  async removeBanner(): Promise<void> {
    const record = this.community();
    if (!record || this.banner.busy()) return;
    const generation = this.generation;
    this.banner.busy.set(true);
    this.error.set('');
    const outcome = await settle(this.api.removeCommunityBanner(record.id), () => true, { fallback: REMOVE_FAILED });
    if (outcome.ok) this.mergeOwn(record.id, { bannerUrl: '' });
    if (generation !== this.generation) return;
    this.banner.busy.set(false);
    if (!outcome.ok) {
      this.fail(outcome, REMOVE_FAILED);
      return;
    }
    this.flashSuccess();
  }

  private takeFile(kind: CommunityImageKind, file: File | null | undefined): void {
    const image = this.image(kind);
    if (!file || image.busy()) return;
    const problem = communityImageProblem(kind, file);
    if (problem) {
      this.error.set(problem);
      return;
    }
    this.error.set('');
    image.take(file);
  }

  private image(kind: CommunityImageKind): ChosenImage {
    return kind === 'icon' ? this.icon : this.banner;
  }

  private fail(outcome: CallOutcome<unknown>, failure: string): void {
    const message = outcome.ok ? failure : outcome.message;
    if (!outcome.ok && outcome.kind !== 'refused') console.error(failure, outcome);
    this.error.set(message);
  }

  /** A change made by this page outside the form: the shell's records learn it, the form's edits stay. */
  private mergeOwn(id: string, fields: Partial<CommunitySummary>): void {
    this.shell.updateAdminCommunity(id, fields);
    const selected = this.shell.selectedAdminCommunity();
    if (selected?.id === id) this.ownMerge = selected;
  }

  private fill(record: CommunitySummary | null): void {
    if (record === this.filledFrom) return;
    const previous = this.filledFrom;
    this.filledFrom = record;
    const switched = previous?.id !== record?.id;
    if (switched) this.startOver();
    if (!record || (!switched && record === this.ownMerge)) return;
    this.ownMerge = null;
    this.form.set(communitySettingsValues(record));
    const domain = (record.customDomain ?? '').trim();
    const verified = record.customDomainVerified === true;
    const fromOwnSave = !switched && record === this.savedRecord;
    this.savedRecord = null;
    // The DNS details of the last check still hold while the community and its domain stay the same.
    if (switched || domain !== this.savedCustomDomain()) this.domainCheck.set(uncheckedDomain(verified));
    else this.domainCheck.update((check) => ({ ...check, verified }));
    this.savedCustomDomain.set(domain);
    if (domain && !verified && !fromOwnSave) void this.checkDomain();
  }

  /** Another community is administered now: nothing shown or pending belongs to it. */
  private startOver(): void {
    this.generation++;
    this.ownMerge = null;
    this.savedRecord = null;
    this.icon.reset();
    this.banner.reset();
    this.saving.set(false);
    this.checkingDomain.set(false);
    this.error.set('');
    clearTimeout(this.successTimer);
    this.success.set(false);
  }

  private flashSuccess(): void {
    clearTimeout(this.successTimer);
    this.success.set(true);
    this.successTimer = setTimeout(() => this.success.set(false), SUCCESS_MS);
  }
}
