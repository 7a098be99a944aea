import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { safeLink } from '../../core/display/safe-link';
import { PublicProfile } from './people-records';
import { joinedText, websiteLabel } from './public-profile-display';

/**
 * A profile's place, web site and joining month, as the items of the host's list
 * (`<ul class="facts" appProfileFacts [profile]="…">`): the host lays the list out.
 */
@Component({
  selector: 'ul[appProfileFacts]',
  template: `
    @if (profile().location) {
      <li><span aria-hidden="true">📍</span> {{ profile().location }}</li>
    }
    @if (website(); as site) {
      <li>
        <span aria-hidden="true">🔗</span>
        @if (site.href) {
          <a [href]="site.href" target="_blank" rel="noopener noreferrer">{{ site.label }}</a>
        } @else {
          {{ site.label }}
        }
      </li>
    }
    @if (joined()) {
      <li><span aria-hidden="true">📅</span> Joined {{ joined() }}</li>
    }
  `,
  styles: `
    a {
      color: var(--link-blue);
    }
    li {
      display: flex;
      align-items: center;
      gap: 4px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProfileFactsComponent {
  readonly profile = input.required<Pick<PublicProfile, 'location' | 'website' | 'joinedAt'>>();

  protected readonly website = computed(() => {
    const address = this.profile().website;
    const label = websiteLabel(address);
    return label ? { label, href: safeLink(address) } : null;
  });
  protected readonly joined = computed(() => joinedText(this.profile().joinedAt));
}
