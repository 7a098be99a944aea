/** One category a creator may file a community under: the stored value and its emoji. */
export interface CreatorCategory {
  value: string;
  emoji: string;
}

/** The categories of the creation and settings pages, in the order they are offered. */
export const CREATOR_CATEGORIES: readonly CreatorCategory[] = [
  { value: 'Technology', emoji: '💻' },
  { value: 'Gaming', emoji: '🎮' },
  { value: 'Fitness & Health', emoji: '💪' },
  { value: 'Music', emoji: '🎵' },
  { value: 'Art & Design', emoji: '🎨' },
  { value: 'Photography', emoji: '📷' },
  { value: 'Education', emoji: '📚' },
  { value: 'Business', emoji: '💼' },
  { value: 'Finance & Investing', emoji: '📈' },
  { value: 'Food & Cooking', emoji: '🍳' },
  { value: 'Travel', emoji: '✈️' },
  { value: 'Fashion & Beauty', emoji: '👗' },
  { value: 'Sports', emoji: '⚽' },
  { value: 'Science', emoji: '🔬' },
  { value: 'Film & Video', emoji: '🎬' },
  { value: 'Writing', emoji: '✍️' },
  { value: 'Podcasting', emoji: '🎙️' },
  { value: 'DIY & Crafts', emoji: '🛠️' },
  { value: 'Lifestyle', emoji: '🌿' },
  { value: 'Parenting & Family', emoji: '👨‍👩‍👧‍👦' },
  { value: 'Pets & Animals', emoji: '🐾' },
  { value: 'Spirituality', emoji: '🧘' },
  { value: 'Other', emoji: '🌐' },
];

export function creatorCategoryLabel(category: CreatorCategory): string {
  return `${category.emoji} ${category.value}`;
}
