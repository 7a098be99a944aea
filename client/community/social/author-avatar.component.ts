import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { DEFAULT_PROFILE_COLOR } from '../../core/display/avatar-color';
import { nameInitials } from '../../core/display/initials';
import { readableTextColour } from '../../core/display/readable-text-colour';
import { hexColourOr } from '../../core/display/safe-colour';

/** An author's picture, else their initials on their colour. */
@Component({
  selector: 'app-author-avatar',
  template: `
    @if (imageUrl()) {
      <img [src]="imageUrl()" alt="" [width]="size()" [height]="size()" [style.width.px]="size()" [style.height.px]="size()" />
    } @else {
      <span aria-hidden="true" [style.width.px]="size()" [style.height.px]="size()" [style.font-size.px]="size() * 0.4" [style.background]="background()" [style.color]="textColour()">{{ initials() }}</span>
    }
  `,
  styles: `
    :host {
      display: inline-flex;
      flex: 0 0 auto;
    }
    img,
    span {
      border-radius: 50%;
      object-fit: cover;
    }
    span {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      font-weight: 700;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class AuthorAvatarComponent {
  readonly name = input<string | null | undefined>('');
  readonly imageUrl = input<string | null | undefined>(null);
  readonly color = input<string | null | undefined>(null);
  readonly size = input(36);

  protected readonly initials = computed(() => nameInitials(this.name() ?? '') || '?');
  protected readonly background = computed(() => hexColourOr(this.color(), DEFAULT_PROFILE_COLOR));
  protected readonly textColour = computed(() => readableTextColour(this.background()));
}
