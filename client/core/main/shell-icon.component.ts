import { ChangeDetectionStrategy, Component, input } from '@angular/core';

export type ShellIconName = 'compass' | 'home' | 'people' | 'chat' | 'menu';

/** Line icons of the shell, drawn inline so that they never depend on an installed emoji font. */
const PATHS: Readonly<Record<ShellIconName, string>> = {
  compass: 'M12 2a10 10 0 1 0 0 20 10 10 0 0 0 0-20zm3.5 6.5-2 5-5 2 2-5z',
  home: 'M3 11 12 3l9 8v10h-6v-6H9v6H3z',
  people: 'M9 11a4 4 0 1 0 0-8 4 4 0 0 0 0 8zm8 0a3 3 0 1 0 0-6M1 21c0-4 3.6-7 8-7s8 3 8 7M17 14c3 0 6 2.5 6 6',
  chat: 'M4 4h16v12H8l-4 4z',
  menu: 'M3 6h18M3 12h18M3 18h18',
};

@Component({
  selector: 'app-shell-icon',
  template: `<svg viewBox="0 0 24 24" [attr.width]="size()" [attr.height]="size()" fill="none" stroke="currentColor" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" aria-hidden="true"><path [attr.d]="path()" /></svg>`,
  styles: `
    :host {
      display: inline-flex;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ShellIconComponent {
  readonly name = input.required<ShellIconName>();
  readonly size = input(20);
  protected path(): string {
    return PATHS[this.name()];
  }
}
