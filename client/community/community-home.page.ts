import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { ShellState } from '../core/main/shell-state.service';

/** A community's home inside the shell: for now its name and description from the shell's home data. */
@Component({
  selector: 'app-community-home',
  template: `
    @if (state.communityHomeData(); as home) {
      <section class="home">
        <h1>{{ home.name }}</h1>
        @if (home.description) {
          <p>{{ home.description }}</p>
        }
      </section>
    } @else if (state.communityHomeError(); as error) {
      <div class="load-error" role="alert">
        <p>{{ error }}</p>
        <button type="button" class="nw-button primary small" (click)="retry()"> Try Again </button>
      </div>
    } @else {
      <p class="loading"><span class="spinner" aria-hidden="true"></span> Loading community...</p>
    }
  `,
  styles: `
    .home,
    .load-error,
    .loading {
      padding: 24px;
    }
    p {
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityHomePage {
  protected readonly state = inject(ShellState);

  protected retry(): void {
    const current = this.state.selectedCommunity();
    if (!current.isHome) void this.state.loadCommunityHome(current.id);
  }
}
