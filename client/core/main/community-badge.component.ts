import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { communityBanner } from '../display/banner-gradient';
import { nameInitials } from '../display/initials';
import { readableTextColour } from '../display/readable-text-colour';

/** A community's icon, or its initials on its banner background. */
@Component({
  selector: 'app-community-badge',
  template: `
    @if (iconUrl()) {
      <img [src]="iconUrl()" alt="" [width]="size()" [height]="size()" />
    } @else {
      <span [style.background]="background()" [style.color]="textColour()" [style.font-size.px]="size() * 0.38">{{ initials() || fallback() }}</span>
    }
  `,
  styles: `
    :host {
      display: inline-flex;
      flex: 0 0 auto;
    }
    img,
    span {
      width: 100%;
      height: 100%;
      border-radius: 10px;
      object-fit: cover;
    }
    span {
      display: flex;
      align-items: center;
      justify-content: center;
      color: #fff;
      font-weight: 700;
    }
  `,
  host: { '[style.width.px]': 'size()', '[style.height.px]': 'size()' },
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityBadgeComponent {
  readonly name = input('');
  readonly iconUrl = input<string | undefined>(undefined);
  readonly bannerColor = input<string | undefined>(undefined);
  readonly initials = input<string | undefined>(undefined);
  readonly size = input(36);
  protected readonly background = computed(() => communityBanner({ name: this.name(), bannerColor: this.bannerColor() }));
  protected readonly textColour = computed(() => readableTextColour(this.background()));
  protected readonly fallback = computed(() => nameInitials(this.name()) || '?');
}
