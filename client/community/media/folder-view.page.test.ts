import { HttpErrorResponse } from '@angular/common/http';
import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router } from '@angular/router';
import { RouterTestingHarness } from '@angular/router/testing';
import { Observable, of, Subject, throwError } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { FolderViewPage } from './folder-view.page';
import { MediaLibraryApi } from './media-library.api';
import { MemberFile, MemberFolderFilesAnswer } from './media-view-records';
import { MemberFileDownload } from './member-file-download';

@Component({ template: '' })
class BlankPage {}

const FILES: Record<string, MemberFile[]> = {
  f1: [
    { fileName: 'prices.csv', fileUrl: 'http://files.test/prices.csv', fileSize: 1536, contentType: 'text/csv', createdAt: '2026-03-05T12:00:00Z', uploadedByName: 'Caleb Brooks' },
    { fileName: '<img src=x onerror=alert(1)>/../notes.txt', fileUrl: 'http://files.test/notes.txt', fileSize: 0, contentType: 'text/plain', createdAt: '2026-03-06T12:00:00Z' },
  ],
  f2: [{ fileName: 'guide.pdf', fileUrl: 'http://files.test/guide.pdf', fileSize: 3 * 1024 ** 3, contentType: 'application/pdf', createdAt: '2026-03-07T12:00:00Z' }],
};

const flush = () => new Promise((resolve) => setTimeout(resolve));

describe('folder page', () => {
  let api: Record<string, ReturnType<typeof vi.fn>>;
  let download: ReturnType<typeof vi.fn>;

  async function open(path: string) {
    TestBed.configureTestingModule({
      providers: [
        provideRouter([{ path: 'app/community/:id/files/:folderId', component: FolderViewPage }, { path: '**', component: BlankPage }]),
        { provide: MediaLibraryApi, useValue: api },
        { provide: MemberFileDownload, useValue: { download } },
      ],
    });
    const harness = await RouterTestingHarness.create();
    await harness.navigateByUrl(path);
    await flush();
    harness.detectChanges();
    const element = () => harness.routeNativeElement as HTMLElement;
    const refresh = async () => {
      await flush();
      harness.detectChanges();
    };
    const names = () => Array.from(element().querySelectorAll('.file .name')).map((name) => name.textContent);
    return { harness, element, refresh, names };
  }

  beforeEach(() => {
    download = vi.fn();
    api = {
      getMemberFolderFiles: vi.fn((_c: string, folderId: string): Observable<MemberFolderFilesAnswer> => of({ success: true, files: FILES[folderId] ?? [] })),
      getMemberFileFolders: vi.fn(() =>
        of({
          success: true,
          folders: [
            { id: 'f1', name: 'Race Plans', fileCount: 2 },
            { id: 'f2', name: 'Guides', fileCount: 1 },
          ],
        }),
      ),
    };
  });

  it('lists the files with kind, size, date and uploader as text, and the other folders', async () => {
    const { element, names } = await open('/app/community/c1/files/f1');
    expect(element().querySelector('h1')?.textContent).toBe('Race Plans');
    expect(element().querySelector('.count')?.textContent).toBe('2 files');
    expect(names()).toEqual(['prices.csv', '<img src=x onerror=alert(1)>/../notes.txt']);
    expect(element().querySelector('.files img')).toBeNull();
    expect(Array.from(element().querySelectorAll('.kind')).map((icon) => icon.getAttribute('data-kind'))).toEqual(['spreadsheet', 'text']);
    expect(Array.from(element().querySelectorAll('.size')).map((size) => size.textContent)).toEqual(['1.5 KB', '0 B']);
    expect(element().querySelector('.details')?.textContent).toContain('Mar 5, 2026');
    expect(element().querySelector('.details')?.textContent).toContain('Caleb Brooks');
    expect(Array.from(element().querySelectorAll('.other-folder .name')).map((name) => name.textContent)).toEqual(['Guides']);
    element().querySelector<HTMLButtonElement>('.file')!.click();
    expect(download).toHaveBeenCalledWith(FILES['f1']![0]);
  });

  it('follows its address: another folder, Back and Forward each show their folder', async () => {
    const { element, refresh, names } = await open('/app/community/c1/files/f1');
    element().querySelector<HTMLButtonElement>('.other-folder')!.click();
    await refresh();
    await refresh();
    const router = TestBed.inject(Router);
    expect(router.url).toBe('/app/community/c1/files/f2');
    expect(element().querySelector('h1')?.textContent).toBe('Guides');
    expect(names()).toEqual(['guide.pdf']);
    expect(element().querySelector('.size')?.textContent).toBe('3.0 GB');

    await router.navigateByUrl('/app/community/c1/files/f1');
    await refresh();
    expect(element().querySelector('h1')?.textContent).toBe('Race Plans');
    expect(names()).toEqual(['prices.csv', '<img src=x onerror=alert(1)>/../notes.txt']);
    expect(api['getMemberFolderFiles']).toHaveBeenCalledTimes(3);
  });

  it("drops a slow folder's files once the address has moved on", async () => {
    const slow = new Subject<MemberFolderFilesAnswer>();
    api['getMemberFolderFiles'] = vi.fn((_c: string, folderId: string) => (folderId === 'f1' ? slow : of({ success: true, files: FILES['f2'] })));
    const { refresh, names } = await open('/app/community/c1/files/f1');
    await TestBed.inject(Router).navigateByUrl('/app/community/c1/files/f2');
    await refresh();
    slow.next({ success: true, files: FILES['f1'] });
    await refresh();
    expect(names()).toEqual(['guide.pdf']);
  });

  it.each([
    [403, { success: false }, 'You do not have access to this folder'],
    [404, { success: false, message: 'Gone' }, 'Folder not found'],
    [500, { success: false, message: 'Disk on fire' }, 'Disk on fire'],
    [500, null, 'Failed to load files'],
  ])('HTTP %s shows its message with Back to Community', async (status, body, text) => {
    api['getMemberFolderFiles'] = vi.fn(() => throwError(() => new HttpErrorResponse({ status, error: body })));
    const { element } = await open('/app/community/c1/files/f1');
    expect(element().querySelector('[role="alert"] p')?.textContent).toBe(text);
    expect(element().textContent).toContain('Back to Community');
  });

  it('keeps the title "Files" for a folder not in the list and an empty sidebar when the list fails', async () => {
    api['getMemberFileFolders'] = vi.fn(() => throwError(() => new HttpErrorResponse({ status: 500 })));
    const { element } = await open('/app/community/c1/files/f9');
    expect(element().querySelector('h1')?.textContent).toBe('Files');
    expect(element().textContent).toContain('No files in this folder yet.');
    expect(element().querySelector('.other')).toBeNull();
  });
});

describe('member file download', () => {
  const file = { fileName: 'prices.csv', fileUrl: 'http://files.test/prices.csv' };
  let desktop: { isDesktopHost: boolean; openExternal: ReturnType<typeof vi.fn>; openUrl: ReturnType<typeof vi.fn>; saveFile: ReturnType<typeof vi.fn> };

  function downloader(inHost: boolean): MemberFileDownload {
    desktop = { isDesktopHost: inHost, openExternal: vi.fn(() => Promise.resolve()), openUrl: vi.fn(), saveFile: vi.fn(() => Promise.resolve('prices.csv')) };
    TestBed.configureTestingModule({ providers: [{ provide: DesktopShellService, useValue: desktop }] });
    return TestBed.inject(MemberFileDownload);
  }

  afterEach(() => vi.unstubAllGlobals());

  it('hands the address to the system inside the desktop host and fetches nothing', async () => {
    const fetch = vi.fn();
    vi.stubGlobal('fetch', fetch);
    await downloader(true).download(file);
    expect(desktop.openExternal).toHaveBeenCalledWith(file.fileUrl);
    expect(fetch).not.toHaveBeenCalled();
  });

  it('saves the fetched file under its name in a browser', async () => {
    vi.stubGlobal('fetch', vi.fn(() => Promise.resolve(new Response('a,b\n', { status: 200 }))));
    await downloader(false).download(file);
    expect(desktop.saveFile).toHaveBeenCalledTimes(1);
    const [name, bytes] = desktop.saveFile.mock.calls[0] as [string, Blob];
    expect(name).toBe('prices.csv');
    expect(await bytes.text()).toBe('a,b\n');
    expect(desktop.openUrl).not.toHaveBeenCalled();
  });

  it.each([
    ['a refused fetch', () => Promise.reject(new TypeError('network'))],
    ['an HTTP error', () => Promise.resolve(new Response('', { status: 500 }))],
  ])('opens the address in a new window after %s', async (_label, answer) => {
    vi.stubGlobal('fetch', vi.fn(answer));
    await downloader(false).download(file);
    expect(desktop.openUrl).toHaveBeenCalledWith(file.fileUrl);
  });

  it('never fetches or hands on an address that is not a web address', async () => {
    const fetch = vi.fn();
    vi.stubGlobal('fetch', fetch);
    await downloader(false).download({ fileName: 'x', fileUrl: 'javascript:alert(1)' });
    expect(fetch).not.toHaveBeenCalled();
    expect(desktop.openUrl).not.toHaveBeenCalled();
  });
});
