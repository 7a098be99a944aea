import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { DEFAULT_PROFILE_COLOR } from '../display/avatar-color';
import { readableTextColour } from '../display/readable-text-colour';
import { hexColourOr } from '../display/safe-colour';

/** A notification's sender: the picture, or the initials ("?" when none) on the sender's colour. */
@Component({
  selector: 'app-notification-avatar',
  template: `
    @if (url()) {
      <img class="avatar" [src]="url()" alt="" width="36" height="36" />
    } @else {
      <span class="avatar" [style.background]="background()" [style.color]="textColour()" aria-hidden="true">{{ initials() || '?' }}</span>
    }
    <span class="badge" aria-hidden="true">
      <svg viewBox="0 0 24 24" width="10" height="10"><path fill="currentColor" d="M4 4h16v12H7l-3 3z" /></svg>
    </span>
  `,
  styles: `
    :host {
      position: relative;
      flex: 0 0 36px;
      width: 36px;
      height: 36px;
    }
    .avatar {
      width: 36px;
      height: 36px;
      border-radius: 50%;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      font-size: 13px;
      font-weight: 700;
      color: #fff;
      object-fit: cover;
    }
    .badge {
      position: absolute;
      right: -2px;
      bottom: -2px;
      width: 16px;
      height: 16px;
      border-radius: 50%;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      color: #fff;
      background: var(--accent-blue);
      border: 2px solid var(--bg-elevated);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class NotificationAvatarComponent {
  readonly url = input<string | null | undefined>();
  readonly color = input<string | null | undefined>();
  readonly initials = input<string | null | undefined>();
  protected readonly background = computed(() => hexColourOr(this.color(), DEFAULT_PROFILE_COLOR));
  protected readonly textColour = computed(() => readableTextColour(this.background()));
}
