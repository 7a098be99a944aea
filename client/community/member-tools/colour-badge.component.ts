import { ChangeDetectionStrategy, Component, input } from '@angular/core';

/** The named badge colours of the member pages (asset types, commission states, short positions). */
export type BadgeColour = 'blue' | 'green' | 'yellow' | 'purple' | 'grey' | 'teal' | 'red';

/** A small tinted label; its text stays readable on both themes. */
@Component({
  selector: 'app-colour-badge',
  template: `<span class="badge" [class]="'badge ' + colour()">{{ label() }}</span>`,
  styles: `
    :host {
      display: inline-flex;
    }
    .badge {
      display: inline-block;
      padding: 1px 8px;
      border-radius: 999px;
      font-size: 11px;
      font-weight: 700;
      line-height: 1.6;
      white-space: nowrap;
      --tint: 148, 163, 184;
      background: rgba(var(--tint), 0.16);
      color: var(--ink);
    }
    .blue {
      --tint: 59, 130, 246;
      --ink: #7cb4fb;
    }
    .green {
      --tint: 34, 197, 94;
      --ink: #4ade80;
    }
    .yellow {
      --tint: 234, 179, 8;
      --ink: #facc15;
    }
    .purple {
      --tint: 168, 85, 247;
      --ink: #d0b0ff;
    }
    .grey {
      --tint: 148, 163, 184;
      --ink: #b4bfcd;
    }
    .teal {
      --tint: 20, 184, 166;
      --ink: #2dd4bf;
    }
    .red {
      --tint: 239, 68, 68;
      --ink: #fc9b9b;
    }
    :host-context([data-theme='light']) .blue {
      --ink: #1d4ed8;
    }
    :host-context([data-theme='light']) .green {
      --ink: #166534;
    }
    :host-context([data-theme='light']) .yellow {
      --ink: #854d0e;
    }
    :host-context([data-theme='light']) .purple {
      --ink: #7e22ce;
    }
    :host-context([data-theme='light']) .grey {
      --ink: #475569;
    }
    :host-context([data-theme='light']) .teal {
      --ink: #115e59;
    }
    :host-context([data-theme='light']) .red {
      --ink: #b91c1c;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ColourBadgeComponent {
  readonly colour = input.required<BadgeColour>();
  readonly label = input.required<string>();
}
