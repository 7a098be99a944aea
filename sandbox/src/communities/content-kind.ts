/** The kinds of community content that the home page lists alike (table community_content). */
export const ContentKind = {
  Post: 'post',
  FileFolder: 'file-folder',
  PhotoAlbum: 'photo-album',
  VideoCategory: 'video-category',
  PodcastCategory: 'podcast-category',
  DigitalProduct: 'digital-product',
} as const;
export type ContentKind = (typeof ContentKind)[keyof typeof ContentKind];
