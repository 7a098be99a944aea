import { EDITOR_IMAGE_ACCEPT, EDITOR_IMAGE_MAX_BYTES, isEditorImageFile } from './editor-image-file';
import { percentWidth, readImageLength, sizeFromHeight, sizeFromWidth } from './editor-image-size';

describe('isEditorImageFile', () => {
  const cases: ReadonlyArray<[string, number, boolean]> = [
    ['image/jpeg', 1000, true],
    ['image/png', EDITOR_IMAGE_MAX_BYTES, true],
    ['image/gif', EDITOR_IMAGE_MAX_BYTES + 1, false],
    ['image/gif', 12 * 1024 * 1024, false],
    ['image/webp', 10, true],
    ['image/svg+xml', 10, false],
    ['text/html', 10, false],
    ['', 10, false],
  ];

  it.each(cases)('%j of %i bytes: %s', (type, size, accepted) => {
    expect(isEditorImageFile({ type, size })).toBe(accepted);
  });

  it('limits the chooser to the four kinds', () => {
    expect(EDITOR_IMAGE_ACCEPT).toBe('image/jpeg,image/png,image/gif,image/webp');
  });
});

describe('image sizes', () => {
  it('sets a percentage width and leaves the height free', () => {
    expect(percentWidth(50)).toEqual({ width: '50%', height: null });
  });

  const widths: ReadonlyArray<[number, number | null, object | null]> = [
    [39, 0.5, null],
    [40, 0.5, { width: '40px', height: '20px' }],
    [320, 0.5625, { width: '320px', height: '180px' }],
    [300, null, { width: '300px', height: null }],
    [Number.NaN, 0.5, null],
  ];

  it.each(widths)('width %d with aspect %s gives %j', (width, aspect, size) => {
    expect(sizeFromWidth(width, aspect)).toEqual(size);
  });

  const heights: ReadonlyArray<[number, number | null, object | null]> = [
    [9, 0.5, null],
    [10, 0.5, { width: '20px', height: '10px' }],
    [180, 0.5625, { width: '320px', height: '180px' }],
    [100, null, { width: null, height: '100px' }],
  ];

  it.each(heights)('height %d with aspect %s gives %j', (height, aspect, size) => {
    expect(sizeFromHeight(height, aspect)).toEqual(size);
  });

  const lengths: ReadonlyArray<[string | null, string | null]> = [
    ['320px', '320px'],
    ['50%', '50%'],
    ['auto', null],
    ['10px; background: url(x)', null],
    [null, null],
  ];

  it.each(lengths)('a stored %j reads as %j', (stored, read) => {
    expect(readImageLength(stored)).toBe(read);
  });
});
