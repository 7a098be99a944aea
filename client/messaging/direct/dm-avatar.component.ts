import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { DEFAULT_PROFILE_COLOR } from '../../core/display/avatar-color';
import { DmUser, dmInitials } from './direct-message-records';

/** A conversation partner's picture, or initials on their colour. */
@Component({
  selector: 'app-dm-avatar',
  template: `
    @if (user().profileImageUrl; as src) {
      <img [src]="src" alt="" [style.width.px]="size()" [style.height.px]="size()" />
    } @else {
      <span class="initials" [style.background]="colour()" [style.width.px]="size()" [style.height.px]="size()" [style.font-size.px]="size() * 0.4">{{ initials() }}</span>
    }
  `,
  styles: `
    :host {
      display: inline-flex;
      flex: 0 0 auto;
    }
    img,
    .initials {
      border-radius: 50%;
      object-fit: cover;
    }
    .initials {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      color: #fff;
      font-weight: 600;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DmAvatarComponent {
  readonly user = input.required<DmUser>();
  readonly size = input(36);
  protected readonly initials = computed(() => dmInitials(this.user()));
  protected readonly colour = computed(() => this.user().profileColor || DEFAULT_PROFILE_COLOR);
}
