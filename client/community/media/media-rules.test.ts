import { fileCountText, fileSizeText, memberFileKind } from './member-file-rules';
import { viewCountText } from './view-count';

describe('media display rules', () => {
  it.each([
    [0, '0'],
    [999, '999'],
    [1000, '1.0K'],
    [9500, '9.5K'],
    [9999, '10.0K'],
    [10_000, '10K'],
    [25_400, '25K'],
    [999_999, '999K'],
    [1_000_000, '1.0M'],
    [1_200_000, '1.2M'],
    [null, '0'],
    [Number.NaN, '0'],
    [-5, '0'],
  ])('view count %s reads %s', (count, text) => {
    expect(viewCountText(count)).toBe(text);
  });

  it.each([
    ['image/png', 'image'],
    ['IMAGE/JPEG', 'image'],
    ['application/pdf', 'pdf'],
    ['video/mp4', 'video'],
    ['audio/mpeg', 'audio'],
    ['application/zip', 'archive'],
    ['application/x-7z-compressed', 'archive'],
    ['application/vnd.openxmlformats-officedocument.spreadsheetml.sheet', 'spreadsheet'],
    ['application/vnd.ms-excel', 'spreadsheet'],
    ['text/csv', 'spreadsheet'],
    ['application/vnd.openxmlformats-officedocument.wordprocessingml.document', 'document'],
    ['application/msword', 'document'],
    ['text/plain', 'text'],
    ['application/octet-stream', 'file'],
    ['', 'file'],
  ])('content type %s is a %s', (type, kind) => {
    expect(memberFileKind(type)).toBe(kind);
  });

  it.each([
    [0, '0 B'],
    [1, '1 B'],
    [1023, '1023 B'],
    [1024, '1.0 KB'],
    [1536, '1.5 KB'],
    [5 * 1024 * 1024, '5.0 MB'],
    [3 * 1024 ** 3, '3.0 GB'],
    [5 * 1024 ** 4, '5120.0 GB'],
    [Number.NaN, '0 B'],
  ])('%s bytes read %s', (bytes, text) => {
    expect(fileSizeText(bytes)).toBe(text);
  });

  it('counts files in the singular and plural', () => {
    expect([0, 1, 2].map(fileCountText)).toEqual(['0 files', '1 file', '2 files']);
  });
});
