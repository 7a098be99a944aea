import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { ShellState } from '../core/main/shell-state.service';

/** The creator's overview of the administered community; for now it names the community. */
@Component({
  selector: 'app-dashboard',
  template: `
    <section class="dashboard">
      @if (state.selectedAdminCommunity(); as community) {
        <h2>{{ community.name }}</h2>
        @if (community.description) {
          <p>{{ community.description }}</p>
        }
      }
    </section>
  `,
  styles: `
    .dashboard {
      padding: 24px;
    }
    p {
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DashboardPage {
  protected readonly state = inject(ShellState);
}
