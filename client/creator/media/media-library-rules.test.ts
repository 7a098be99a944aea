import { collectionBody, collectionDraft } from './collection-draft';
import {
  episodeBody,
  hasPendingMedia,
  mediaFileProblem,
  mediaStatusLabel,
  movedOrder,
  utcDateTimeValue,
} from './media-item-rules';
import { feedFields } from './podcast-feed-options';

function sized(name: string, type: string, size: number): File {
  const file = new File([], name, { type });
  Object.defineProperty(file, 'size', { value: size });
  return file;
}

describe('media library rules', () => {
  it.each([
    [0, 'No Video'],
    [1, 'Uploading'],
    [2, 'Processing'],
    [3, 'Ready'],
    [4, 'Error'],
    [9, 'Unknown'],
    [null, 'No Video'],
  ])('status %s reads %s', (status, label) =>
    expect(mediaStatusLabel(status, 'No Video')).toBe(label),
  );

  it('polls only while an item is uploading or processing', () => {
    expect(hasPendingMedia([0, 3, 4])).toBe(false);
    expect(hasPendingMedia([3, 1])).toBe(true);
    expect(hasPendingMedia([2])).toBe(true);
  });

  it.each([
    ['a.png', 'image/png', 52_428_800, true, null],
    ['big.png', 'image/png', 52_428_801, true, 'File "big.png" exceeds the 50MB size limit'],
    ['notes.txt', 'text/plain', 10, true, '"notes.txt" is not an image file'],
    ['notes.txt', 'text/plain', 10, false, null],
    [
      'huge.zip',
      'application/zip',
      60_000_000,
      false,
      'File "huge.zip" exceeds the 50MB size limit',
    ],
  ])('%s (%s, %s bytes, images only %s)', (name, type, size, imagesOnly, problem) =>
    expect(mediaFileProblem(sized(name, type, size), imagesOnly)).toBe(problem),
  );

  it('leaves empty and zero episode fields out and sends the date as typed', () => {
    expect(
      episodeBody({
        title: ' Intro ',
        description: '',
        seasonNumber: 0,
        episodeNumber: 3,
        episodeType: 'full',
        publishedAt: '2026-03-05T14:30',
      }),
    ).toEqual({
      title: 'Intro',
      episodeNumber: 3,
      episodeType: 'full',
      publishedAt: '2026-03-05T14:30',
    });
    expect(
      episodeBody({
        title: 'x',
        description: '',
        seasonNumber: null,
        episodeNumber: null,
        episodeType: '',
        publishedAt: '',
      }),
    ).toEqual({ title: 'x' });
  });

  it('shows a stored publish date in UTC', () => {
    expect(utcDateTimeValue('2026-03-05T22:30:00+02:00')).toBe('2026-03-05T20:30');
    expect(utcDateTimeValue(null)).toBe('');
  });

  it('moves the dragged item to the drop position', () => {
    expect(movedOrder(['a', 'b', 'c'], 2, 0)).toEqual(['c', 'a', 'b']);
    expect(movedOrder(['a', 'b', 'c'], 0, 2)).toEqual(['b', 'c', 'a']);
  });

  it('refuses a collection body without a name or with paid access and no plan', () => {
    const draft = collectionDraft(null);
    expect(collectionBody({ ...draft, name: '  ', isFree: true })).toBeNull();
    expect(collectionBody({ ...draft, name: 'A', isFree: null })).toBeNull();
    expect(collectionBody({ ...draft, name: 'A', isFree: false })).toBeNull();
    expect(
      collectionBody({
        ...draft,
        name: ' A ',
        description: ' ',
        isFree: false,
        planIds: ['p'],
        oneTimePurchasePrice: 9.99,
      }),
    ).toEqual({
      name: 'A',
      isFree: false,
      planIds: ['p'],
      oneTimePurchasePrice: 9.99,
    });
    expect(
      collectionBody({
        ...collectionDraft({
          id: 'x',
          name: 'B',
          isFree: true,
          planIds: ['old'],
          description: 'd',
        }),
      }),
    ).toEqual({
      name: 'B',
      description: 'd',
      isFree: true,
      planIds: [],
      oneTimePurchasePrice: null,
    });
  });

  it('trims feed texts and leaves empty ones out', () => {
    expect(
      feedFields({ author: ' Ann ', language: 'en', itunesCategory: '', isExplicit: true }),
    ).toEqual({ author: 'Ann', language: 'en', isExplicit: true });
  });
});
