import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, throwError } from 'rxjs';
import { AlbumGalleryPage } from './album-gallery.page';
import { MediaLibraryApi } from './media-library.api';
import { AlbumViewAnswer } from './media-view-records';

@Component({ template: '' })
class BlankPage {}

const flush = () => new Promise((resolve) => setTimeout(resolve));

describe('album page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;

  async function open() {
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/albums/:albumId', component: AlbumGalleryPage }, { path: '**', component: BlankPage }]),
        { provide: MediaLibraryApi, useValue: api },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl('/app/community/c1/albums/a1');
    await flush();
    harness.detectChanges();
    const root = () => harness.fixture.nativeElement as HTMLElement;
    const press = (key: string) => {
      document.dispatchEvent(new KeyboardEvent('keydown', { key }));
      harness.detectChanges();
    };
    return { harness, root, press };
  }

  beforeEach(() => {
    api = {
      getAlbumView: vi.fn(
        (): Observable<AlbumViewAnswer> =>
          of({
            success: true,
            album: {
              name: 'Spring Meet-up',
              description: 'Photos from the day',
              photos: [
                { fileUrl: 'http://m.test/1.svg', fileName: 'start.svg', title: 'The start', description: 'Everyone at the line' },
                { fileUrl: 'http://m.test/2.svg', fileName: 'hill.svg' },
                { fileUrl: 'http://m.test/3.svg', fileName: 'finish.svg', title: 'Finish' },
              ],
            },
          }),
      ),
    };
  });

  it('shows the grid with titles as overlays and alternative texts from title or file name', async () => {
    const { root } = await open();
    expect(root().querySelector('h1')?.textContent).toBe('Spring Meet-up');
    expect(Array.from(root().querySelectorAll('.tile img')).map((img) => img.getAttribute('alt'))).toEqual(['The start', 'hill.svg', 'Finish']);
    expect(Array.from(root().querySelectorAll('.overlay')).map((overlay) => overlay.textContent)).toEqual(['The start', 'Finish']);
    expect(root().querySelector('.tile img')?.getAttribute('loading')).toBe('lazy');
  });

  it('steps with arrows and keys without wrapping, and closes with Escape and on the backdrop', async () => {
    const { harness, root, press } = await open();
    root().querySelectorAll<HTMLButtonElement>('.tile')[1]!.click();
    harness.detectChanges();
    const counter = () => root().querySelector('.counter')?.textContent;
    expect(counter()).toBe('2 of 3');
    press('ArrowRight');
    expect(counter()).toBe('3 of 3');
    expect(root().querySelector('.photo-title')?.textContent).toBe('Finish');
    expect(root().querySelector('.next')).toBeNull();
    press('ArrowRight');
    expect(counter()).toBe('3 of 3');
    root().querySelector<HTMLButtonElement>('.previous')!.click();
    root().querySelector<HTMLButtonElement>('.previous')!.click();
    harness.detectChanges();
    expect(counter()).toBe('1 of 3');
    expect(root().querySelector('.photo-description')?.textContent).toBe('Everyone at the line');
    expect(root().querySelector('.previous')).toBeNull();
    press('ArrowLeft');
    expect(counter()).toBe('1 of 3');
    press('Escape');
    expect(root().querySelector('.backdrop')).toBeNull();

    root().querySelector<HTMLButtonElement>('.tile')!.click();
    harness.detectChanges();
    root().querySelector<HTMLElement>('figure img')!.click();
    harness.detectChanges();
    expect(root().querySelector('.backdrop')).not.toBeNull();
    root().querySelector<HTMLElement>('.backdrop')!.click();
    harness.detectChanges();
    expect(root().querySelector('.backdrop')).toBeNull();
  });

  it('shows the empty album', async () => {
    api['getAlbumView'] = vi.fn(() => of({ success: true, album: { name: 'Empty' } }));
    const { root } = await open();
    expect(root().textContent).toContain('No photos yet');
    expect(root().textContent).toContain('This album is empty.');
  });

  it.each([
    ['a refusal', () => of({ success: false, message: 'Nope' })],
    ['a 403', () => throwError(() => new HttpErrorResponse({ status: 403 }))],
    ['an error naming an upgrade', () => throwError(() => new HttpErrorResponse({ status: 400, error: { message: 'Please UPGRADE first' } }))],
    ['an error naming access denied', () => throwError(() => new HttpErrorResponse({ status: 401, error: { message: 'Access denied' } }))],
  ])('%s leads to the sales page', async (_label, answer) => {
    api['getAlbumView'] = vi.fn(answer);
    await open();
    expect(TestBed.inject(Router).url).toBe('/app/community/c1/upgrade');
  });

  it.each([
    [{ message: 'Album not found' }, 'Album not found'],
    [null, 'Failed to load album'],
  ])('other failures show their message (%j)', async (body, text) => {
    api['getAlbumView'] = vi.fn(() => throwError(() => new HttpErrorResponse({ status: 404, error: body })));
    const { root } = await open();
    expect(root().querySelector('[role="alert"] p')?.textContent).toBe(text);
  });
});
