import { ChangeDetectionStrategy, Component, computed, inject } from '@angular/core';
import { DEFAULT_PROFILE_COLOR } from '../display/avatar-color';
import { readableTextColour } from '../display/readable-text-colour';
import { hexColourOr } from '../display/safe-colour';
import { inputValue } from '../forms/input-value';
import { IMAGE_FILE_ACCEPT } from './image-file-check';
import { PictureUpload } from './picture-upload';
import { ProfileFormField } from './profile-form';
import { ProfileFormState } from './profile-form-state';

export const AVATAR_COLOURS: readonly string[] = [
  '#5865f2', '#eb459e', '#57f287', '#fee75c', '#ed4245', '#3ba55c', '#faa61a', '#e67e22',
  '#9b59b6', '#1abc9c', '#e91e63', '#2196f3', '#ff5722', '#607d8b', '#00bcd4',
];

interface DetailField {
  field: ProfileFormField;
  label: string;
  maxLength: number;
  prefix?: string;
  placeholder?: string;
}

const DETAIL_FIELDS: readonly DetailField[] = [
  { field: 'location', label: 'Location', maxLength: 100, placeholder: 'e.g. San Francisco, CA' },
  { field: 'website', label: 'Website', maxLength: 200, placeholder: 'https://yourwebsite.com' },
  { field: 'twitterHandle', label: 'X / Twitter', maxLength: 50, prefix: '@', placeholder: 'handle' },
  { field: 'gitHubHandle', label: 'GitHub', maxLength: 50, prefix: 'github.com/', placeholder: 'username' },
  { field: 'linkedInUrl', label: 'LinkedIn', maxLength: 200, placeholder: 'https://linkedin.com/in/you' },
  { field: 'youTubeUrl', label: 'YouTube', maxLength: 200, placeholder: 'https://youtube.com/@channel' },
  { field: 'instagramHandle', label: 'Instagram', maxLength: 50, prefix: '@', placeholder: 'handle' },
  { field: 'tikTokHandle', label: 'TikTok', maxLength: 50, prefix: '@', placeholder: 'handle' },
  { field: 'facebookUrl', label: 'Facebook', maxLength: 200, placeholder: 'https://facebook.com/you' },
  { field: 'discordUrl', label: 'Discord', maxLength: 200, placeholder: 'https://discord.gg/invite' },
  { field: 'twitchHandle', label: 'Twitch', maxLength: 50, prefix: 'twitch.tv/', placeholder: 'username' },
  { field: 'threadsHandle', label: 'Threads', maxLength: 50, prefix: '@', placeholder: 'handle' },
  { field: 'blueskyHandle', label: 'Bluesky', maxLength: 50, prefix: '@', placeholder: 'you.bsky.social' },
];

function firstLetter(text: string): string {
  return Array.from(text.trim())[0] ?? '';
}

/** The profile tab: pictures, avatar colour, public profile, details and links, personal data. */
@Component({
  selector: 'app-profile-edit-tab',
  template: `
    @let f = state.form();
    <section class="nw-card section">
      <h2>Profile Picture</h2>
      <div class="picture-row">
        <span class="avatar" [style.background]="avatarColour()" [style.color]="avatarTextColour()">
          @if (state.picture.preview() || state.profileImageUrl(); as src) {
            <img [src]="src" alt="Profile picture" />
          } @else {
            {{ initials() }}
          }
        </span>
        <div class="picture-actions">
          <label class="nw-button file-button">
            Change Picture
            <input type="file" class="visually-hidden" [accept]="accept" (change)="choose(state.picture, $event)" />
          </label>
          <p class="hint">Max 5MB. JPG, PNG, GIF, or WEBP.</p>
          @if (state.picture.file()) {
            <div class="buttons">
              <button type="button" class="nw-button primary small" [disabled]="state.picture.uploading()" (click)="state.picture.upload()">{{ state.picture.uploading() ? ' Uploading... ' : ' Upload ' }}</button>
              <button type="button" class="nw-button small" [disabled]="state.picture.uploading()" (click)="state.picture.cancel()"> Cancel </button>
            </div>
          }
          @if (state.picture.error()) {
            <p class="form-error" role="alert">{{ state.picture.error() }}</p>
          }
        </div>
      </div>
    </section>

    <section class="nw-card section">
      <h2>Cover Image</h2>
      <p class="lead">Add a cover image that appears at the top of your public profile.</p>
      @if (state.cover.preview() || state.heroImageUrl(); as src) {
        <img class="cover" [src]="src" alt="Cover image" />
      } @else {
        <div class="cover placeholder">Upload a cover image</div>
      }
      <label class="nw-button file-button">
        {{ state.heroImageUrl() ? 'Change Cover' : 'Add Cover Image' }}
        <input type="file" class="visually-hidden" [accept]="accept" (change)="choose(state.cover, $event)" />
      </label>
      <p class="hint">Max 10MB. Recommended: 1500x500px or wider.</p>
      @if (state.cover.file()) {
        <div class="buttons">
          <button type="button" class="nw-button primary small" [disabled]="state.cover.uploading()" (click)="state.cover.upload()">{{ state.cover.uploading() ? ' Uploading... ' : ' Upload ' }}</button>
          <button type="button" class="nw-button small" [disabled]="state.cover.uploading()" (click)="state.cover.cancel()"> Cancel </button>
        </div>
      }
      @if (state.cover.error()) {
        <p class="form-error" role="alert">{{ state.cover.error() }}</p>
      }
    </section>

    <section class="nw-card section">
      <h2>Avatar Color</h2>
      <p class="lead">Choose a color for your avatar background when no profile picture is set.</p>
      <div class="swatches" role="radiogroup" aria-label="Avatar color">
        @for (colour of colours; track colour) {
          <button type="button" class="swatch" role="radio" [attr.aria-checked]="f.profileColor === colour" [attr.aria-label]="colour" [class.chosen]="f.profileColor === colour" [style.background]="colour" (click)="state.set('profileColor', colour)"></button>
        }
      </div>
    </section>

    <form class="account-form" (submit)="$event.preventDefault(); state.save()">
      <section class="nw-card section">
        <h2>Public Profile</h2>
        <p class="lead">Customize how you appear across the platform.</p>
        <label>
          <span>Display Name</span>
          <input class="nw-input" name="displayName" maxlength="50" placeholder="How you want to be known" [value]="f.displayName" (input)="set('displayName', $event)" />
          <small class="hint">Shown instead of your first and last name. Leave blank to use your real name.</small>
        </label>
        <label>
          <span>Username</span>
          <div class="prefixed"><span class="prefix">&#64;</span><input class="nw-input" name="username" maxlength="30" placeholder="your_username" autocomplete="off" [value]="f.username" (input)="set('username', $event)" /></div>
          @switch (state.username.mark()) {
            @case ('checking') { <small class="mark">checking...</small> }
            @case ('available') { <small class="mark available"> available </small> }
            @case ('taken') { <small class="mark taken">taken</small> }
          }
          @if (state.username.error()) {
            <small class="form-error username-error">{{ state.username.error() }}</small>
          }
          <small class="hint">Your public profile URL: /u/username. 3-30 characters, letters, numbers, and underscores only.</small>
        </label>
        <label>
          <span>Bio</span>
          <textarea class="nw-input" name="bio" rows="4" maxlength="500" placeholder="Tell people a bit about yourself..." [value]="f.bio" (input)="set('bio', $event)"></textarea>
          <small class="counter" [class.near]="f.bio.length > 450">{{ f.bio.length }} / 500</small>
        </label>
      </section>

      <section class="nw-card section">
        <h2>Details &amp; Social Links</h2>
        <p class="lead">Add more information to your public profile.</p>
        <div class="details">
          @for (detail of details; track detail.field) {
            <label>
              <span>{{ detail.label }}</span>
              @if (detail.prefix) {
                <div class="prefixed"><span class="prefix">{{ detail.prefix }}</span><input class="nw-input" [name]="detail.field" [attr.maxlength]="detail.maxLength" [placeholder]="detail.placeholder ?? ''" [value]="f[detail.field]" (input)="set(detail.field, $event)" /></div>
              } @else {
                <input class="nw-input" [name]="detail.field" [attr.maxlength]="detail.maxLength" [placeholder]="detail.placeholder ?? ''" [value]="f[detail.field]" (input)="set(detail.field, $event)" />
              }
            </label>
          }
        </div>
      </section>

      <section class="nw-card section">
        <h2>Personal Information</h2>
        <div class="row">
          <label><span>First Name</span><input class="nw-input" name="firstName" maxlength="50" autocomplete="given-name" [value]="f.firstName" (input)="set('firstName', $event)" /></label>
          <label><span>Last Name</span><input class="nw-input" name="lastName" maxlength="50" autocomplete="family-name" [value]="f.lastName" (input)="set('lastName', $event)" /></label>
        </div>
        <label>
          <span>Email</span>
          <input class="nw-input" name="email" [value]="f.email" readonly />
          <small class="hint">Email cannot be changed.</small>
        </label>
        @if (state.error()) {
          <p class="form-error save-error" role="alert">{{ state.error() }} <button type="button" class="dismiss" aria-label="Dismiss" (click)="state.error.set('')">×</button></p>
        }
        @if (state.notice.text()) {
          <p class="form-success" role="status">{{ state.notice.text() }}</p>
        }
        <button type="submit" class="nw-button primary save" [disabled]="state.saving()">{{ state.saving() ? ' Saving... ' : ' Save Changes ' }}</button>
      </section>
    </form>
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 16px;
    }
    .section {
      padding: 20px;
      text-align: left;
      display: flex;
      flex-direction: column;
      gap: 12px;
    }
    h2 {
      margin: 0;
      font-size: 18px;
    }
    .lead,
    .hint {
      margin: 0;
      color: var(--text-muted);
      font-size: 13px;
    }
    .picture-row {
      display: flex;
      gap: 20px;
      align-items: center;
    }
    .avatar {
      width: 88px;
      height: 88px;
      flex: none;
      border-radius: 50%;
      display: grid;
      place-items: center;
      font-size: 30px;
      font-weight: 700;
      overflow: hidden;
    }
    .avatar img,
    .cover {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .cover {
      height: 160px;
      border-radius: 10px;
    }
    .cover.placeholder {
      display: grid;
      place-items: center;
      border: 2px dashed var(--border-color);
      color: var(--text-muted);
    }
    .picture-actions {
      display: flex;
      flex-direction: column;
      gap: 8px;
      align-items: flex-start;
    }
    .file-button {
      align-self: flex-start;
    }
    .file-button:focus-within {
      outline: 2px solid var(--accent-blue);
    }
    .buttons {
      display: flex;
      gap: 8px;
    }
    .swatches {
      display: flex;
      flex-wrap: wrap;
      gap: 10px;
    }
    .swatch {
      width: 34px;
      height: 34px;
      border-radius: 50%;
      border: 3px solid transparent;
      cursor: pointer;
    }
    .swatch.chosen {
      border-color: var(--text-primary);
      box-shadow: 0 0 0 2px var(--bg-elevated) inset;
    }
    .prefixed {
      display: flex;
    }
    .prefix {
      padding: 10px;
      border: 1px solid var(--border-color);
      border-right: none;
      border-radius: 6px 0 0 6px;
      background: var(--bg-secondary);
      color: var(--text-muted);
    }
    .prefixed input {
      flex: 1 1 auto;
      min-width: 0;
      border-radius: 0 6px 6px 0;
    }
    .mark {
      color: var(--text-muted);
    }
    .mark.available {
      color: var(--success-green);
    }
    .mark.taken {
      color: var(--error-text);
    }
    .counter {
      align-self: flex-end;
      color: var(--text-muted);
    }
    .counter.near {
      color: var(--error-text);
    }
    .details {
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(240px, 1fr));
      gap: 14px;
    }
    .dismiss {
      border: none;
      background: none;
      color: inherit;
      font-size: 18px;
      cursor: pointer;
    }
    .save {
      align-self: flex-start;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileEditTabComponent {
  protected readonly state = inject(ProfileFormState);
  protected readonly colours = AVATAR_COLOURS;
  protected readonly details = DETAIL_FIELDS;
  protected readonly accept = IMAGE_FILE_ACCEPT;

  protected readonly avatarColour = computed(() => hexColourOr(this.state.form().profileColor, DEFAULT_PROFILE_COLOR));
  protected readonly avatarTextColour = computed(() => readableTextColour(this.avatarColour()));
  protected readonly initials = computed(() => {
    const form = this.state.form();
    return (firstLetter(form.firstName) + firstLetter(form.lastName)).toUpperCase() || '?';
  });

  protected set(field: ProfileFormField | 'firstName' | 'lastName', event: Event): void {
    this.state.set(field, inputValue(event));
  }

  protected choose(upload: PictureUpload, event: Event): void {
    const input = event.target as HTMLInputElement;
    upload.choose(input.files?.[0]);
    // Choosing the same file again after a refusal or a cancel must still be noticed.
    input.value = '';
  }
}
