import { computed, inject, Injectable, signal } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';

/** The platform's fee settings, loaded once per run; defaults stay when loading fails. */
@Injectable({ providedIn: 'root' })
export class PlatformConfigService {
  private readonly api = inject(ApiService);
  private loading: Promise<void> | undefined;

  readonly platformFeePercent = signal(5);
  readonly creatorKeepPercent = computed(() => 100 - this.platformFeePercent());

  load(): Promise<void> {
    this.loading ??= firstValueFrom(this.api.getPlatformConfig()).then(
      (answer) => {
        const fee = answer?.platformFeePercent;
        if (typeof fee === 'number' && Number.isFinite(fee)) this.platformFeePercent.set(fee);
      },
      () => undefined,
    );
    return this.loading;
  }
}
