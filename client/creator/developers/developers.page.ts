import { ChangeDetectionStrategy, Component, computed, inject, signal } from '@angular/core';
import { ShellState } from '../../core/main/shell-state.service';
import { ApiKeysTabComponent } from './api-keys-tab.component';
import { DeveloperDocsComponent } from './developer-docs.component';
import { WebhooksTabComponent } from './webhooks-tab.component';
import { TAB_STRIP_STYLES } from '../shared/creator-tool-styles';

type DeveloperTab = 'keys' | 'docs' | 'webhooks';

@Component({
  selector: 'app-developers',
  imports: [ApiKeysTabComponent, DeveloperDocsComponent, WebhooksTabComponent],
  template: `
    <div class="developers-page">
      <header>
        <h1>Developer API</h1>
        <p class="lead">Connect external systems to your community with API keys and webhooks.</p>
      </header>
      <div class="tabs" role="tablist" aria-label="Developer tools">
        @for (tab of tabs; track tab.id) {
          <button type="button" role="tab" class="tab" [class.active]="active() === tab.id" [attr.aria-selected]="active() === tab.id" (click)="active.set(tab.id)">{{ tab.label }}</button>
        }
      </div>
      @if (communityId(); as id) {
        <div role="tabpanel">
          @switch (active()) {
            @case ('keys') {
              <app-api-keys-tab [communityId]="id" />
            }
            @case ('docs') {
              <app-developer-docs />
            }
            @case ('webhooks') {
              <app-webhooks-tab [communityId]="id" />
            }
          }
        </div>
      }
    </div>
  `,
  styleUrls: ['./developers.css'],
  styles: [TAB_STRIP_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DevelopersPage {
  private readonly shell = inject(ShellState);
  protected readonly tabs: readonly { id: DeveloperTab; label: string }[] = [
    { id: 'keys', label: ' API Keys ' },
    { id: 'docs', label: ' Documentation ' },
    { id: 'webhooks', label: ' Webhooks ' },
  ];
  protected readonly active = signal<DeveloperTab>('keys');
  /** The tabs wait for the selection (a reload has it only after the shell's first read). */
  protected readonly communityId = computed(() => this.shell.selectedAdminCommunity()?.id ?? null);
}
