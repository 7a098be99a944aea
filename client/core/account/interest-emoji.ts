const CATEGORY_EMOJI: Readonly<Record<string, string>> = {
  Technology: '💻',
  Gaming: '🎮',
  'Fitness & Health': '💪',
  Music: '🎵',
  'Art & Design': '🎨',
  Photography: '📸',
  Education: '📚',
  Business: '💼',
  'Finance & Investing': '📈',
  'Food & Cooking': '🍳',
  'Pets & Animals': '🐾',
  Other: '✨',
  Travel: '✈️',
  'Fashion & Beauty': '👗',
  Sports: '⚽',
  Science: '🔬',
  'Film & Video': '🎬',
  Writing: '✍️',
  Podcasting: '🎙️',
  'DIY & Crafts': '🛠️',
  Lifestyle: '🌿',
  'Parenting & Family': '👨‍👩‍👧',
  Spirituality: '🧘',
};

/** The emoji of an interest category; sparkles for any name not in the table. */
export function categoryEmoji(name: string): string {
  return Object.prototype.hasOwnProperty.call(CATEGORY_EMOJI, name) ? CATEGORY_EMOJI[name] : '✨';
}
