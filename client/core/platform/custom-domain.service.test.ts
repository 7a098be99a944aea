import { TestBed } from '@angular/core/testing';
import { Observable, of, throwError } from 'rxjs';
import { ApiService } from '../api/api.service';
import { ResolveDomainAnswer } from '../api/platform-answers';
import { ThemeService } from '../theme/theme.service';
import { CUSTOM_DOMAIN_CACHE_KEY, CUSTOM_DOMAIN_CACHE_LIFETIME_MS, CustomDomainService } from './custom-domain.service';

const HOST = 'learn.example.org';
const NOW = 1_800_000_000_000;

describe('custom-domain detection', () => {
  let resolveDomain: ReturnType<typeof vi.fn<(domain: string) => Observable<ResolveDomainAnswer>>>;
  let setCommunityDefault: ReturnType<typeof vi.fn>;

  function service(): CustomDomainService {
    TestBed.configureTestingModule({
      providers: [
        { provide: ApiService, useValue: { resolveDomain } },
        { provide: ThemeService, useValue: { setCommunityDefault } },
      ],
    });
    return TestBed.inject(CustomDomainService);
  }

  function cache(ts: number, host = HOST): void {
    localStorage.setItem(CUSTOM_DOMAIN_CACHE_KEY, JSON.stringify({ host, slug: 'cached', communityId: 'c1', defaultTheme: 'light', ts }));
  }

  beforeEach(() => {
    localStorage.clear();
    document.cookie = '__nw_cd=; max-age=0; path=/';
    resolveDomain = vi.fn(() => of({ success: true, slug: 'resolved', communityId: 'c2', defaultTheme: 'dark' }));
    setCommunityDefault = vi.fn();
  });

  it.each(['localhost', '127.0.0.1', 'nestwick.localhost', 'nestwick.com', 'www.nestwick.com', 'app.nestwick.com', 'api.nestwick.com', 'eu.nestwick.com'])(
    '%s is one of the platform\'s own hosts',
    async (host) => {
      const domain = service();
      await domain.detect(host, () => NOW);
      expect([domain.isCustomDomain(), domain.loading(), resolveDomain.mock.calls.length]).toEqual([false, false, 0]);
    },
  );

  it('uses a cache entry younger than 24 hours', async () => {
    cache(NOW - CUSTOM_DOMAIN_CACHE_LIFETIME_MS + 1);
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect([domain.isCustomDomain(), domain.resolvedSlug(), domain.resolvedCommunityId()]).toEqual([true, 'cached', 'c1']);
    expect(setCommunityDefault).toHaveBeenCalledWith('light');
    expect(resolveDomain).not.toHaveBeenCalled();
  });

  it('deletes a cache entry of 24 hours and one millisecond and resolves again', async () => {
    cache(NOW - CUSTOM_DOMAIN_CACHE_LIFETIME_MS - 1);
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect(resolveDomain).toHaveBeenCalledWith(HOST);
    expect(domain.resolvedSlug()).toBe('resolved');
    expect(JSON.parse(localStorage.getItem(CUSTOM_DOMAIN_CACHE_KEY) ?? '{}')).toMatchObject({ host: HOST, slug: 'resolved', ts: NOW });
  });

  it('ignores a cache entry of another host', async () => {
    cache(NOW, 'other.example.org');
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect(domain.resolvedSlug()).toBe('resolved');
  });

  it('takes a cookie for this host into the cache and deletes the cookie', async () => {
    document.cookie = `__nw_cd=${encodeURIComponent(JSON.stringify({ host: HOST, slug: 'from-cookie', communityId: 'c3', defaultTheme: 'light' }))}; path=/`;
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect(domain.resolvedSlug()).toBe('from-cookie');
    expect(document.cookie).not.toContain('__nw_cd=');
    expect(JSON.parse(localStorage.getItem(CUSTOM_DOMAIN_CACHE_KEY) ?? '{}')).toMatchObject({ slug: 'from-cookie', ts: NOW });
    expect(resolveDomain).not.toHaveBeenCalled();
  });

  it('ignores and keeps a cookie for another host', async () => {
    document.cookie = `__nw_cd=${encodeURIComponent(JSON.stringify({ host: 'elsewhere.org', slug: 'x' }))}; path=/`;
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect(domain.resolvedSlug()).toBe('resolved');
    expect(document.cookie).toContain('__nw_cd=');
  });

  it.each([
    ['a refusal', () => of({ success: false })],
    ['an answer without a slug', () => of({ success: true, slug: '' })],
    ['a failed request', () => throwError(() => new Error('offline'))],
  ])('marks the domain as not found after %s', async (_label, answer) => {
    resolveDomain = vi.fn(answer);
    const domain = service();
    await domain.detect(HOST, () => NOW);
    expect([domain.domainNotFound(), domain.resolvedSlug(), domain.loading()]).toEqual([true, null, false]);
  });
});
