import { ChangeDetectionStrategy, Component, computed, input } from '@angular/core';
import { memberCountLabel } from '../display/member-count-label';

/** "⭐ Rising Star" for 1–24 members, the compact count from 25, nothing for 0. */
@Component({
  selector: 'app-member-count',
  template: `
    @switch (label().kind) {
      @case ('rising-star') {
        <span class="rising">⭐ Rising Star </span>
      }
      @case ('count') {
        <span>{{ countText() }} members</span>
      }
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MemberCountComponent {
  readonly count = input<number | undefined>(undefined);
  protected readonly label = computed(() => memberCountLabel(this.count()));
  protected readonly countText = computed(() => {
    const label = this.label();
    return label.kind === 'count' ? label.text : '';
  });
}
