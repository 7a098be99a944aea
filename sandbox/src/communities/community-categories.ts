/** The categories a community may be filed under; the stored value is the English name. */
export const communityCategories: readonly string[] = [
  'Technology',
  'Gaming',
  'Fitness & Health',
  'Music',
  'Art & Design',
  'Photography',
  'Education',
  'Business',
  'Finance & Investing',
  'Food & Cooking',
  'Travel',
  'Fashion & Beauty',
  'Sports',
  'Science',
  'Film & Video',
  'Writing',
  'Podcasting',
  'DIY & Crafts',
  'Lifestyle',
  'Parenting & Family',
  'Pets & Animals',
  'Spirituality',
  'Other',
];

export function isCommunityCategory(value: string): boolean {
  return communityCategories.includes(value);
}
