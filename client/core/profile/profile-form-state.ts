import { computed, DestroyRef, inject, Injectable, signal } from '@angular/core';
import { ApiService } from '../api/api.service';
import { settle } from '../api/request-state';
import { CurrentUser } from '../records/current-user';
import { AuthService } from '../session/auth.service';
import { TimedNotice } from '../../community/memberships/timed-notice';
import { COVER_IMAGE_MAX_BYTES, PROFILE_IMAGE_MAX_BYTES } from './image-file-check';
import { PictureUpload } from './picture-upload';
import { ProfileForm, ProfileFormField, profileFormOf, profileSaveProblem, profileUpdateOf } from './profile-form';
import { UsernameAvailability } from './username-availability';

export const PROFILE_SAVED = 'Profile updated successfully!';

const EMPTY_FORM: ProfileForm = profileFormOf({ id: '', email: '', firstName: '', lastName: '' });

/**
 * The profile form of the profile page, kept while other tabs show: filled from the cached user at
 * once and again from the server, saved with only the fields that changed or were cleared.
 */
@Injectable()
export class ProfileFormState {
  private readonly api = inject(ApiService);
  private readonly auth = inject(AuthService);

  readonly form = signal<ProfileForm>(EMPTY_FORM);
  /** The user the form was last filled from: what "cleared" is measured against. */
  readonly saved = signal<CurrentUser | null>(null);
  readonly saving = signal(false);
  readonly error = signal('');
  readonly notice = new TimedNotice(3000);
  readonly profileImageUrl = computed(() => this.saved()?.profileImageUrl ?? '');
  readonly heroImageUrl = computed(() => this.saved()?.heroImageUrl ?? '');

  readonly username = new UsernameAvailability(
    (name) => this.api.checkUsername(name),
    () => this.saved()?.username,
  );
  readonly picture = new PictureUpload(PROFILE_IMAGE_MAX_BYTES, (file) => this.api.uploadProfileImage(file), 'Failed to upload image', (url) =>
    this.pictureStored('profileImageUrl', url),
  );
  readonly cover = new PictureUpload(COVER_IMAGE_MAX_BYTES, (file) => this.api.uploadHeroImage(file), 'Failed to upload hero image', (url) =>
    this.pictureStored('heroImageUrl', url),
  );

  constructor() {
    inject(DestroyRef).onDestroy(() => {
      this.username.dispose();
      this.picture.dispose();
      this.cover.dispose();
      this.notice.clear();
    });
  }

  fill(user: CurrentUser): void {
    this.saved.set(user);
    this.form.set(profileFormOf(user));
    this.username.reset(this.form().username);
  }

  set(field: ProfileFormField | 'firstName' | 'lastName' | 'profileColor', value: string): void {
    this.form.update((form) => ({ ...form, [field]: value }));
    if (field === 'username') this.username.typed(value);
  }

  async save(): Promise<void> {
    if (this.saving()) return;
    const form = this.form();
    const problem = profileSaveProblem(form, this.username.isTaken());
    if (problem) {
      this.error.set(problem);
      return;
    }
    this.saving.set(true);
    this.error.set('');
    const session = this.auth.sessionGeneration;
    const outcome = await settle(this.api.updateProfile(profileUpdateOf(form, this.saved())), (answer) => answer.user ?? null, { fallback: 'Failed to update profile' });
    this.saving.set(false);
    if (!this.auth.isCurrentSession(session)) return;
    // A failure keeps what was typed, so nothing has to be entered again.
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to update profile' : outcome.message);
      return;
    }
    this.fill(outcome.value);
    this.auth.updateUser(outcome.value);
    this.notice.show(PROFILE_SAVED);
  }

  private pictureStored(field: 'profileImageUrl' | 'heroImageUrl', url: string): void {
    this.saved.update((user) => (user ? { ...user, [field]: url } : user));
    const current = this.auth.user();
    if (current) this.auth.updateUser({ ...current, [field]: url });
    this.notice.show(PROFILE_SAVED);
  }
}
