/** How a community category is drawn: a light tint behind it, its accent, its banner gradient and icon. */
export interface CategoryStyle {
  tint: string;
  accent: string;
  gradient: string;
  icon: string;
}

/**
 * The categories the platform knows, by lower-cased name. Several names share colours (a short
 * name and its longer form) but each keeps its own icon.
 */
const KNOWN_CATEGORIES: ReadonlyArray<readonly [name: string, style: CategoryStyle]> = [
  ['technology', { tint: 'rgba(88, 101, 242, 0.12)', accent: '#5865f2', gradient: 'linear-gradient(135deg, #667eea 0%, #764ba2 100%)', icon: '💻' }],
  ['gaming', { tint: 'rgba(240, 147, 251, 0.12)', accent: '#f093fb', gradient: 'linear-gradient(135deg, #f093fb 0%, #f5576c 100%)', icon: '🎮' }],
  ['fitness & health', { tint: 'rgba(67, 233, 123, 0.12)', accent: '#43e97b', gradient: 'linear-gradient(135deg, #43e97b 0%, #38f9d7 100%)', icon: '💪' }],
  ['fitness', { tint: 'rgba(67, 233, 123, 0.12)', accent: '#43e97b', gradient: 'linear-gradient(135deg, #43e97b 0%, #38f9d7 100%)', icon: '🏋️' }],
  ['music', { tint: 'rgba(250, 112, 154, 0.12)', accent: '#fa709a', gradient: 'linear-gradient(135deg, #fa709a 0%, #fee140 100%)', icon: '🎵' }],
  ['art & design', { tint: 'rgba(161, 140, 209, 0.12)', accent: '#a18cd1', gradient: 'linear-gradient(135deg, #a18cd1 0%, #fbc2eb 100%)', icon: '🎨' }],
  ['art', { tint: 'rgba(161, 140, 209, 0.12)', accent: '#a18cd1', gradient: 'linear-gradient(135deg, #a18cd1 0%, #fbc2eb 100%)', icon: '🖌️' }],
  ['photography', { tint: 'rgba(79, 172, 254, 0.12)', accent: '#4facfe', gradient: 'linear-gradient(135deg, #4facfe 0%, #00f2fe 100%)', icon: '📷' }],
  ['education', { tint: 'rgba(102, 126, 234, 0.12)', accent: '#667eea', gradient: 'linear-gradient(135deg, #667eea 0%, #5a67d8 100%)', icon: '📚' }],
  ['business', { tint: 'rgba(246, 173, 85, 0.12)', accent: '#f6ad55', gradient: 'linear-gradient(135deg, #f6d365 0%, #fda085 100%)', icon: '💼' }],
  ['finance & investing', { tint: 'rgba(72, 187, 120, 0.12)', accent: '#48bb78', gradient: 'linear-gradient(135deg, #48bb78 0%, #38a169 100%)', icon: '📈' }],
  ['food & cooking', { tint: 'rgba(237, 137, 54, 0.12)', accent: '#ed8936', gradient: 'linear-gradient(135deg, #f6ad55 0%, #ed8936 100%)', icon: '🍳' }],
  ['cooking', { tint: 'rgba(237, 137, 54, 0.12)', accent: '#ed8936', gradient: 'linear-gradient(135deg, #f6ad55 0%, #ed8936 100%)', icon: '🥘' }],
  ['travel', { tint: 'rgba(56, 178, 172, 0.12)', accent: '#38b2ac', gradient: 'linear-gradient(135deg, #4fd1c5 0%, #38b2ac 100%)', icon: '✈️' }],
  ['fashion & beauty', { tint: 'rgba(237, 100, 166, 0.12)', accent: '#ed64a6', gradient: 'linear-gradient(135deg, #ed64a6 0%, #d53f8c 100%)', icon: '👗' }],
  ['sports', { tint: 'rgba(245, 101, 101, 0.12)', accent: '#f56565', gradient: 'linear-gradient(135deg, #f56565 0%, #c53030 100%)', icon: '⚽' }],
  ['science', { tint: 'rgba(66, 153, 225, 0.12)', accent: '#4299e1', gradient: 'linear-gradient(135deg, #4299e1 0%, #3182ce 100%)', icon: '🔬' }],
  ['film & video', { tint: 'rgba(159, 122, 234, 0.12)', accent: '#9f7aea', gradient: 'linear-gradient(135deg, #9f7aea 0%, #805ad5 100%)', icon: '🎬' }],
  ['writing', { tint: 'rgba(236, 201, 75, 0.12)', accent: '#ecc94b', gradient: 'linear-gradient(135deg, #ecc94b 0%, #d69e2e 100%)', icon: '✍️' }],
  ['podcasting', { tint: 'rgba(252, 129, 129, 0.12)', accent: '#fc8181', gradient: 'linear-gradient(135deg, #fc8181 0%, #e53e3e 100%)', icon: '🎙️' }],
  ['diy & crafts', { tint: 'rgba(221, 107, 32, 0.12)', accent: '#dd6b20', gradient: 'linear-gradient(135deg, #f6ad55 0%, #dd6b20 100%)', icon: '🔨' }],
  ['lifestyle', { tint: 'rgba(255, 154, 158, 0.12)', accent: '#ff9a9e', gradient: 'linear-gradient(135deg, #ff9a9e 0%, #fecfef 100%)', icon: '🌟' }],
  ['health', { tint: 'rgba(104, 211, 145, 0.12)', accent: '#68d391', gradient: 'linear-gradient(135deg, #68d391 0%, #38a169 100%)', icon: '❤️' }],
  ['parenting & family', { tint: 'rgba(246, 135, 179, 0.12)', accent: '#f687b3', gradient: 'linear-gradient(135deg, #f687b3 0%, #ed64a6 100%)', icon: '👪' }],
  ['pets & animals', { tint: 'rgba(214, 158, 46, 0.12)', accent: '#d69e2e', gradient: 'linear-gradient(135deg, #f6e05e 0%, #d69e2e 100%)', icon: '🐾' }],
  ['spirituality', { tint: 'rgba(183, 148, 244, 0.12)', accent: '#b794f4', gradient: 'linear-gradient(135deg, #b794f4 0%, #805ad5 100%)', icon: '🧘' }],
  ['other', { tint: 'rgba(160, 174, 192, 0.12)', accent: '#a0aec0', gradient: 'linear-gradient(135deg, #a0aec0 0%, #718096 100%)', icon: '✨' }],
];

// A Map rather than an object: a category called "constructor" or "__proto__" must not find
// something of Object's own.
const BY_NAME: ReadonlyMap<string, CategoryStyle> = new Map(KNOWN_CATEGORIES);

/** Names the platform does not know yet: the colours of "other" and a globe. */
export const UNKNOWN_CATEGORY: CategoryStyle = { ...BY_NAME.get('other')!, icon: '🌐' };

/** The style of a category, matched case-insensitively; any other name (or none) gets `UNKNOWN_CATEGORY`. */
export function categoryStyle(name: string | null | undefined): CategoryStyle {
  return (name && BY_NAME.get(name.toLowerCase())) || UNKNOWN_CATEGORY;
}

