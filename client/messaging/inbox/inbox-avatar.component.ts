import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { userInitials } from '../../core/display/initials';
import { readableTextColour } from '../../core/display/readable-text-colour';
import { hexColourOr } from '../../core/display/safe-colour';
import { webAddress } from '../chat/chat-web-address';

/** A person's picture, or their initials on their colour. */
@Component({
  selector: 'app-inbox-avatar',
  template: `
    @if (picture(); as src) {
      <img [src]="src" alt="" [style.width.px]="size()" [style.height.px]="size()" />
    } @else {
      <span class="initials" aria-hidden="true" [style.background]="colour()" [style.color]="textColour()" [style.font-size.px]="size() * 0.52" [style.width.px]="size()" [style.height.px]="size()">{{ initials() }}</span>
    }
  `,
  styles: `
    :host {
      display: inline-flex;
      flex: none;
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
      /* Large enough to count as large text on every profile colour. */
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class InboxAvatarComponent {
  readonly person = input<{ firstName?: string | null; lastName?: string | null; email?: string | null; profileImageUrl?: string | null; profileColor?: string | null } | null>(null);
  readonly size = input(36);

  protected readonly picture = computed(() => webAddress(this.person()?.profileImageUrl));
  protected readonly colour = computed(() => hexColourOr(this.person()?.profileColor, '#6366f1'));
  protected readonly textColour = computed(() => readableTextColour(this.colour()));
  protected readonly initials = computed(() => {
    const person = this.person();
    return userInitials({ firstName: person?.firstName ?? '', lastName: person?.lastName ?? '', email: person?.email ?? '' });
  });
}
