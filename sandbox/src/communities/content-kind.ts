/** The kinds of community content that the home page lists alike (table community_content); posts have a table of their own. */
export const ContentKind = {
  FileFolder: 'file-folder',
  PhotoAlbum: 'photo-album',
  VideoCategory: 'video-category',
  PodcastCategory: 'podcast-category',
  DigitalProduct: 'digital-product',
} as const;
export type ContentKind = (typeof ContentKind)[keyof typeof ContentKind];
