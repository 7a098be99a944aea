import { isSafeBanner } from './safe-colour';

export const BANNER_GRADIENTS: readonly string[] = [
  'linear-gradient(135deg, #667eea 0%, #764ba2 100%)',
  'linear-gradient(135deg, #f093fb 0%, #f5576c 100%)',
  'linear-gradient(135deg, #4facfe 0%, #00f2fe 100%)',
  'linear-gradient(135deg, #43e97b 0%, #38f9d7 100%)',
  'linear-gradient(135deg, #fa709a 0%, #fee140 100%)',
  'linear-gradient(135deg, #a18cd1 0%, #fbc2eb 100%)',
  'linear-gradient(135deg, #89f7fe 0%, #66a6ff 100%)',
  'linear-gradient(135deg, #f6d365 0%, #fda085 100%)',
];

/** The fallback banner, stable per community: chosen by the first character of the name. */
export function fallbackBannerGradient(name: string | null | undefined): string {
  const code = (name || 'A').charCodeAt(0);
  return BANNER_GRADIENTS[code % BANNER_GRADIENTS.length];
}

/** The community's own banner colour or gradient, else its fallback gradient. */
export function communityBanner(community: { name?: string | null; bannerColor?: string | null }): string {
  return isSafeBanner(community.bannerColor) ? community.bannerColor.trim() : fallbackBannerGradient(community.name);
}
