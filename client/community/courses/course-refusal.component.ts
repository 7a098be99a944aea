import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { RouterLink } from '@angular/router';

/**
 * A course or lesson that could not be shown: the platform's words, and where a membership is
 * what is missing, the way to the community's plans.
 */
@Component({
  selector: 'app-course-refusal',
  imports: [RouterLink],
  template: `
    <div class="state error" role="alert">
      <p>{{ message() }}</p>
      @if (membershipCommunityId(); as communityId) {
        <a class="nw-button primary" [routerLink]="['/app/community', communityId]" [queryParams]="{ tab: 'membership' }">See membership options</a>
      }
    </div>
  `,
  styles: `
    .state {
      padding: 24px 0;
    }
    p {
      margin: 0 0 14px;
      color: var(--error-text);
      overflow-wrap: anywhere;
    }
    a {
      display: inline-block;
      text-decoration: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CourseRefusalComponent {
  readonly message = input.required<string>();
  /** Set when the refusal means a membership is needed. */
  readonly membershipCommunityId = input<string | null>(null);
}
