import { TestBed } from '@angular/core/testing';
import { Observable, of, throwError } from 'rxjs';
import { ApiService } from '../api/api.service';
import { PlatformConfigAnswer } from '../api/platform-answers';
import { PlatformConfigService } from './platform-config.service';

describe('platform fee settings', () => {
  function service(answer: () => Observable<PlatformConfigAnswer>) {
    const getPlatformConfig = vi.fn(answer);
    TestBed.configureTestingModule({ providers: [{ provide: ApiService, useValue: { getPlatformConfig } }] });
    return { config: TestBed.inject(PlatformConfigService), getPlatformConfig };
  }

  it('loads once per run and derives what the creator keeps', async () => {
    const { config, getPlatformConfig } = service(() => of({ success: true, platformFeePercent: 8 }));
    await config.load();
    await config.load();
    expect(getPlatformConfig).toHaveBeenCalledTimes(1);
    expect([config.platformFeePercent(), config.creatorKeepPercent()]).toEqual([8, 92]);
  });

  it.each([
    ['a failed request', () => throwError(() => new Error('offline'))],
    ['an answer without the fee', () => of({ success: true })],
  ])('keeps 5 and 95 after %s', async (_label, answer) => {
    const { config } = service(answer);
    await config.load();
    expect([config.platformFeePercent(), config.creatorKeepPercent()]).toEqual([5, 95]);
  });
});
