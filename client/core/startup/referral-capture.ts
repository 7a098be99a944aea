/** Remembers a referral code from a community address (/c/{slug}...?ref=code) for joining later. */
export function captureReferral(location: Pick<Location, 'pathname' | 'search'>, storage: Pick<Storage, 'setItem'>, now: number): void {
  try {
    const code = new URLSearchParams(location.search).get('ref');
    const slug = /^\/c\/([^/?#]+)/.exec(location.pathname)?.[1];
    if (!code || !slug) return;
    storage.setItem(`ref_${decodeURIComponent(slug)}`, JSON.stringify({ code, ts: now }));
  } catch {
    // A lost referral only loses the credit.
  }
}
