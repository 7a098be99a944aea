import { isHexColour } from '../display/safe-colour';

const ACCENT_COLOURS = ['#667eea', '#f093fb', '#4facfe', '#43e97b', '#fa709a', '#a18cd1', '#89f7fe', '#f6d365'];

/** The current community's accent: its banner colour when that is a hex colour, else one of eight by name. */
export function communityAccent(community: { name?: string | null; bannerColor?: string | null } | null | undefined): string {
  const banner = community?.bannerColor ?? '';
  if (isHexColour(banner)) return banner;
  return ACCENT_COLOURS[(community?.name || 'A').charCodeAt(0) % ACCENT_COLOURS.length];
}

/** The accent at a given opacity (hover 10 %, active 18 %, the current rail row 15 %). */
export function accentAt(hex: string, opacity: number): string {
  const full = hex.length === 4 ? `#${hex[1]}${hex[1]}${hex[2]}${hex[2]}${hex[3]}${hex[3]}` : hex;
  const value = Number.parseInt(full.slice(1), 16);
  return `rgba(${(value >> 16) & 255}, ${(value >> 8) & 255}, ${value & 255}, ${opacity})`;
}
