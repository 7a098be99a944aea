import { bannerImageProblem, COMMUNITY_IMAGE_MAX_BYTES, logoImageProblem } from './community-image-rules';

const FIVE_MIB = 5_242_880;

describe('community picture rules', () => {
  it('allows 5 MiB exactly', () => {
    expect(COMMUNITY_IMAGE_MAX_BYTES).toBe(FIVE_MIB);
  });

  it.each([
    ['a PNG of exactly 5 MiB', 'image/png', FIVE_MIB, null],
    ['a JPEG', 'image/jpeg', 1000, null],
    ['a WEBP', 'image/webp', 1000, null],
    ['one byte over 5 MiB', 'image/png', FIVE_MIB + 1, 'Banner image size must be less than 5MB'],
    ['a GIF', 'image/gif', 1000, 'Please select a JPG, PNG, or WEBP image'],
    ['an SVG', 'image/svg+xml', 1000, 'Please select a JPG, PNG, or WEBP image'],
    ['a file of no known type', '', 1000, 'Please select a JPG, PNG, or WEBP image'],
    ['a large GIF: the type is told first', 'image/gif', FIVE_MIB + 1, 'Please select a JPG, PNG, or WEBP image'],
  ])('banner: %s', (_label, type, size, problem) => {
    expect(bannerImageProblem({ type, size })).toBe(problem);
  });

  it.each([
    ['a GIF', 'image/gif', 1000, null],
    ['a PNG of exactly 5 MiB', 'image/png', FIVE_MIB, null],
    ['one byte over 5 MiB', 'image/jpeg', FIVE_MIB + 1, 'Image size must be less than 5MB'],
    ['a PDF', 'application/pdf', 1000, 'Please select an image file'],
    ['a file of no known type', '', 1000, 'Please select an image file'],
  ])('logo: %s', (_label, type, size, problem) => {
    expect(logoImageProblem({ type, size })).toBe(problem);
  });
});
