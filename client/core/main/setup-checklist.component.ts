import { ChangeDetectionStrategy, Component } from '@angular/core';
import { isMobileShell } from '../shell/shell';

const STEPS: readonly { label: string; desktopOnly: boolean }[] = [
  { label: 'Create Community', desktopOnly: false },
  { label: 'Customize Appearance', desktopOnly: false },
  { label: 'Set Up Membership Tiers', desktopOnly: true },
  { label: 'Publish First Post', desktopOnly: false },
  { label: 'Connect Payments', desktopOnly: true },
];

/** The static list of first steps shown while a community is being created. */
@Component({
  selector: 'app-setup-checklist',
  template: `
    <ol>
      @for (step of steps; track step.label; let first = $first) {
        <li [class.current]="first"><span class="number">{{ $index + 1 }}</span>{{ step.label }}</li>
      }
    </ol>
  `,
  styles: `
    ol {
      list-style: none;
      margin: 0;
      padding: 12px;
      display: flex;
      flex-direction: column;
      gap: 6px;
    }
    li {
      display: flex;
      align-items: center;
      gap: 10px;
      padding: 8px;
      border-radius: 8px;
      color: var(--text-secondary);
    }
    li.current {
      background: rgba(88, 101, 242, 0.18);
      color: var(--text-primary);
      font-weight: 600;
    }
    .number {
      width: 22px;
      height: 22px;
      border-radius: 50%;
      background: var(--bg-input);
      display: flex;
      align-items: center;
      justify-content: center;
      font-size: 12px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class SetupChecklistComponent {
  protected readonly steps = STEPS.filter((step) => !(step.desktopOnly && isMobileShell()));
}
