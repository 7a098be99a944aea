import { ChangeDetectionStrategy, Component, inject, signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { CONSOLE_PAGE_STYLES } from './console-page-styles';
import { probeResult, ProbeEntry, warmupText, withProbeEntry } from './cache-probe-log';
import { MasterAdminApi } from './master-admin.api';

/** Two operational probes: the cache's reachability and a warmup of every user's feed. */
@Component({
  selector: 'app-master-admin-diagnostics',
  template: `
    <div class="head"><h1>Diagnostics</h1></div>

    <section class="nw-card panel" aria-labelledby="redis-heading">
      <h2 id="redis-heading">Redis Connectivity</h2>
      <p class="muted">Checks that the platform reaches its cache and how long a round trip takes. The last ten probes are kept here, newest first.</p>
      <div class="actions">
        <button type="button" class="nw-button primary" [disabled]="probing()" (click)="probe()">{{ probing() ? ' Probing... ' : ' Probe Redis ' }}</button>
        <button type="button" class="nw-button" [disabled]="entries().length === 0" (click)="entries.set([])">Clear</button>
      </div>
      <ol class="entries" aria-label="Probe results">
        @for (entry of entries(); track entry.at.getTime() + '-' + $index) {
          <li class="entry" [class.failed]="!healthy(entry)">
            <span [class]="'nw-tone-badge ' + (healthy(entry) ? 'green' : 'red')">{{ healthy(entry) ? 'Healthy' : 'Failed' }}</span>
            <dl>
              <div><dt>Endpoint</dt><dd>{{ entry.result.endpoints?.join(', ') || '—' }}</dd></div>
              <div><dt>Client</dt><dd>{{ entry.result.clientName || '—' }}</dd></div>
              <div><dt>Connected</dt><dd>{{ entry.result.isConnected ? 'Yes' : 'No' }}</dd></div>
              <div><dt>PING</dt><dd>{{ ms(entry.result.pingMs) }}</dd></div>
              <div><dt>Round trip</dt><dd>{{ ms(entry.roundTripMs) }}</dd></div>
              @if (entry.result.error) {
                <div><dt>Error</dt><dd>{{ entry.result.error }}</dd></div>
              }
              @if (entry.result.message) {
                <div><dt>Details</dt><dd>{{ entry.result.message }}</dd></div>
              }
              <div><dt>When</dt><dd>{{ when(entry.at) }}</dd></div>
            </dl>
          </li>
        }
      </ol>
    </section>

    <section class="nw-card panel" aria-labelledby="feed-heading">
      <h2 id="feed-heading">Feed Operations</h2>
      <p><strong>Warm up all user feeds</strong></p>
      <p class="muted">Queues a rebuild of every user's home feed, so the first visit after a deployment opens quickly.</p>
      <button type="button" class="nw-button primary" [disabled]="warming()" (click)="warmup()">{{ warming() ? ' Starting... ' : ' Start Warmup ' }}</button>
      @if (warmupResult(); as result) {
        <p class="warmup" [class.failed]="!result.ok" role="status">{{ result.text }}</p>
      }
    </section>
  `,
  styles: [
    CONSOLE_PAGE_STYLES,
    `
      .panel {
        padding: 18px 20px;
        margin-bottom: 18px;
        max-width: 900px;
      }
      h2 {
        margin: 0 0 8px;
        font-size: 17px;
      }
      .actions {
        display: flex;
        gap: 10px;
        margin: 12px 0;
      }
      .entries {
        list-style: none;
        margin: 0;
        padding: 0;
        display: grid;
        gap: 10px;
      }
      .entry {
        border: 1px solid var(--border-color);
        border-left: 3px solid var(--success-green);
        border-radius: 8px;
        padding: 10px 14px;
      }
      .entry.failed {
        border-left-color: var(--error-red);
      }
      dl {
        display: grid;
        grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));
        gap: 6px 16px;
        margin: 8px 0 0;
      }
      dt {
        color: var(--text-secondary);
        font-size: 12px;
      }
      dd {
        margin: 0;
        overflow-wrap: anywhere;
      }
      .warmup {
        color: var(--success-text);
        font-weight: 600;
      }
      .warmup.failed {
        color: var(--error-text);
      }
    `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class MasterAdminDiagnosticsPage {
  private readonly api = inject(MasterAdminApi);
  protected readonly entries = signal<ProbeEntry[]>([]);
  protected readonly probing = signal(false);
  protected readonly warming = signal(false);
  protected readonly warmupResult = signal<{ ok: boolean; text: string } | null>(null);

  protected async probe(): Promise<void> {
    if (this.probing()) return;
    this.probing.set(true);
    const started = performance.now();
    let outcome: Parameters<typeof probeResult>[0];
    try {
      outcome = { answer: await firstValueFrom(this.api.getRedisHealth()) };
    } catch (error) {
      outcome = { error };
    }
    const roundTripMs = performance.now() - started;
    this.entries.update((entries) => withProbeEntry(entries, { at: new Date(), roundTripMs, result: probeResult(outcome) }));
    this.probing.set(false);
  }

  protected async warmup(): Promise<void> {
    if (this.warming()) return;
    this.warming.set(true);
    try {
      this.warmupResult.set(warmupText({ answer: await firstValueFrom(this.api.warmupAllFeeds()) }));
    } catch (error) {
      this.warmupResult.set(warmupText({ error }));
    }
    this.warming.set(false);
  }

  protected healthy(entry: ProbeEntry): boolean {
    return entry.result.success === true && entry.result.isConnected === true;
  }

  protected ms(value: number | null | undefined): string {
    return typeof value === 'number' && Number.isFinite(value) ? `${value.toFixed(value < 10 ? 2 : 0)} ms` : '—';
  }

  protected when(at: Date): string {
    return at.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit', second: '2-digit' });
  }
}
