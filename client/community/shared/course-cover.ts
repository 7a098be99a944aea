import { BANNER_GRADIENTS } from '../../core/display/banner-gradient';
import { isHexColour } from '../../core/display/safe-colour';

/** The six post gradients of community pages: the first six banner gradients. */
export const POST_GRADIENTS: readonly string[] = BANNER_GRADIENTS.slice(0, 6);

function darker(hex: string, by: number): string {
  const value = hex.replace('#', '');
  const full = value.length === 3 ? [...value].map((c) => c + c).join('') : value;
  const channels = [0, 2, 4].map((start) => Math.max(0, parseInt(full.slice(start, start + 2), 16) - by));
  return `#${channels.map((channel) => channel.toString(16).padStart(2, '0')).join('')}`;
}

/**
 * A course card's cover without a thumbnail: the course's own colour fading to a darker shade,
 * else a post gradient chosen by the card's position.
 */
export function courseCoverGradient(heroColor: string | null | undefined, position: number): string {
  if (heroColor && isHexColour(heroColor)) {
    return `linear-gradient(135deg, ${heroColor} 0%, ${darker(heroColor, 40)} 100%)`;
  }
  return POST_GRADIENTS[(position + 10) % POST_GRADIENTS.length]!;
}
