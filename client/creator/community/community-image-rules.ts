/** Both community pictures: 5 MiB, a file of exactly that size included. */
export const COMMUNITY_IMAGE_MAX_BYTES = 5 * 1024 * 1024;

/** The banner is shown wide on every page, so only the three photo formats are taken. */
export const BANNER_IMAGE_TYPES: readonly string[] = ['image/jpeg', 'image/png', 'image/webp'];
export const BANNER_IMAGE_ACCEPT = BANNER_IMAGE_TYPES.join(',');
export const LOGO_IMAGE_ACCEPT = 'image/*';

export type CommunityImageKind = 'icon' | 'banner';

type ChosenFile = Pick<File, 'type' | 'size'>;

/** Why a chosen banner cannot be sent, or null when it may; the server checks the content itself. */
export function bannerImageProblem(file: ChosenFile): string | null {
  if (!BANNER_IMAGE_TYPES.includes(file.type)) return 'Please select a JPG, PNG, or WEBP image';
  if (file.size > COMMUNITY_IMAGE_MAX_BYTES) return 'Banner image size must be less than 5MB';
  return null;
}

/** Why a chosen logo cannot be sent, or null when it may. */
export function logoImageProblem(file: ChosenFile): string | null {
  if (!file.type.startsWith('image/')) return 'Please select an image file';
  if (file.size > COMMUNITY_IMAGE_MAX_BYTES) return 'Image size must be less than 5MB';
  return null;
}

export function communityImageProblem(kind: CommunityImageKind, file: ChosenFile): string | null {
  return kind === 'banner' ? bannerImageProblem(file) : logoImageProblem(file);
}
