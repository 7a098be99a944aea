import { ChangeDetectionStrategy, Component, inject } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { NavigationEnd, Router } from '@angular/router';
import { filter, map } from 'rxjs';
import { INTERESTS_ADDRESS } from '../guards/interests.guard';
import { DesktopShellService } from './desktop-shell.service';
import { WindowButtonsComponent } from './window-buttons.component';

/**
 * The frameless window's own title strip outside the signed-in area and over the interest
 * selection: a 36-pixel drag area with the window buttons at its right end. The signed-in
 * shell draws its own.
 */
@Component({
  selector: 'app-window-controls',
  imports: [WindowButtonsComponent],
  template: `
    @if (visible()) {
      <div class="strip" data-window-drag-region>
        <app-window-buttons />
      </div>
    }
  `,
  styles: `
    .strip {
      position: fixed;
      top: 0;
      left: 0;
      right: 0;
      height: 36px;
      z-index: 10000;
      display: flex;
      justify-content: flex-end;
      user-select: none;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class WindowControlsComponent {
  private readonly desktop = inject(DesktopShellService);
  private readonly router = inject(Router);

  private readonly url = toSignal(
    this.router.events.pipe(
      filter((event): event is NavigationEnd => event instanceof NavigationEnd),
      map((event) => event.urlAfterRedirects),
    ),
    { initialValue: this.router.url },
  );

  visible(): boolean {
    if (!this.desktop.showWindowControls) return false;
    const url = this.url();
    // The interest selection covers the shell's top bar, and with it the shell's own buttons.
    return !url.startsWith('/app') || url.startsWith(INTERESTS_ADDRESS);
  }
}
