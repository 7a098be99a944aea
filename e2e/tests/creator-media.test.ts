import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Locator, Page } from 'playwright-core';
import { browserTest } from '../harness/browser-test.js';
import { repositoryRoot, resultsDir } from '../harness/repository-paths.js';
import { demoAccounts } from '../harness/sandbox-process.js';
import { apiTokenOf, openSignedIn } from '../harness/signed-in-page.js';

const MARKET_MINDS = 'c0000000-0000-4000-8000-000000000001';
const DEMO_VIDEO = join(repositoryRoot, 'sandbox', 'demo-media', 'demo-video.mp4');
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
  'base64',
);

async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(resultsDir, { recursive: true });
  await page.screenshot({ path: join(resultsDir, name) });
}

/** A PDF's opening and end around the size asked for. */
function pdfBytes(size: number): Buffer {
  const bytes = Buffer.alloc(size, 0x20);
  bytes.write('%PDF-1.4\n');
  bytes.write('\n%%EOF\n', size - 7);
  return bytes;
}

/** A silent 8-bit mono WAV of the given number of samples. */
function wavBytes(samples: number): Buffer {
  const header = Buffer.alloc(44);
  header.write('RIFF', 0);
  header.writeUInt32LE(36 + samples, 4);
  header.write('WAVEfmt ', 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(1, 22);
  header.writeUInt32LE(8000, 24);
  header.writeUInt32LE(8000, 28);
  header.writeUInt16LE(1, 32);
  header.writeUInt16LE(8, 34);
  header.write('data', 36);
  header.writeUInt32LE(samples, 40);
  return Buffer.concat([header, Buffer.alloc(samples, 0x80)]);
}

/** Drops files on an element the way a file manager does. */
async function dropFiles(
  page: Page,
  target: Locator,
  files: { name: string; type: string; size?: number; base64?: string }[],
): Promise<void> {
  const transfer = await page.evaluateHandle((list) => {
    const data = new DataTransfer();
    for (const file of list) {
      const bytes = file.base64
        ? Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0))
        : new Uint8Array(file.size ?? 1);
      data.items.add(new File([bytes], file.name, { type: file.type }));
    }
    return data;
  }, files);
  await target.dispatchEvent('dragover', { dataTransfer: transfer });
  await target.dispatchEvent('drop', { dataTransfer: transfer });
}

async function drag(page: Page, handle: Locator, target: Locator): Promise<void> {
  const from = (await handle.boundingBox())!;
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2 - 12, { steps: 4 });
  const to = (await target.boundingBox())!;
  await page.mouse.move(to.x + to.width / 2, to.y + 4, { steps: 20 });
  await page.mouse.move(to.x + to.width / 2, to.y + 2, { steps: 2 });
  await page.mouse.up();
}

function sidebarEntry(page: Page, name: string): Locator {
  return page.locator('app-media-collection-sidebar .entry', { hasText: name });
}

async function createCollection(page: Page, label: string, name: string): Promise<void> {
  await page
    .locator('app-media-collection-sidebar header')
    .getByRole('button', { name: label })
    .click();
  await page.locator('app-media-collection-form input[name="name"]').fill(name);
}

browserTest(
  'a folder made after the paid-without-plan warning takes a PDF and refuses a 60 MB drop unsent; a member is sent away and refused',
  async ({ sandbox, page, apiCalls }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/files');
    await page.locator('app-files .nw-admin-table tbody tr').first().waitFor();
    await screenshot(page, 'creator-files.png');

    await createCollection(page, 'Create Folder', 'Course Handouts');
    await page
      .locator('app-media-collection-form [role="radio"]', {
        hasText: 'Paid Plans Only',
      })
      .click();
    await page
      .locator('app-media-collection-form')
      .getByRole('button', { name: 'Create Folder' })
      .click();
    await page.getByText('⚠️ Please select at least one plan').waitFor();
    assert.equal(
      apiCalls.filter((call) => call === `POST /api/community/${MARKET_MINDS}/files/folders`)
        .length,
      0,
    );
    await page.locator('app-media-collection-form .plans label').first().click();
    await page
      .locator('app-media-collection-form')
      .getByRole('button', { name: 'Create Folder' })
      .click();
    await page.getByRole('status').filter({ hasText: 'Folder created' }).waitFor();
    await page.getByRole('heading', { name: 'Course Handouts', level: 1 }).waitFor();
    await sidebarEntry(page, 'Course Handouts').locator('.premium').waitFor();

    await page.locator('app-files input[type="file"]').setInputFiles({
      name: 'syllabus.pdf',
      mimeType: 'application/pdf',
      buffer: pdfBytes(4096),
    });
    await page.getByText('Uploaded "syllabus.pdf"').waitFor();
    await page.locator('app-files tbody tr', { hasText: 'syllabus.pdf' }).waitFor();
    await page.locator('app-files tbody tr', { hasText: '4.0 KB' }).waitFor();
    await sidebarEntry(page, 'Course Handouts').getByText('1 file', { exact: false }).waitFor();

    const uploadsBefore = apiCalls.filter((call) => call.endsWith('/upload')).length;
    await dropFiles(page, page.locator('app-files section.content'), [
      { name: 'huge-recording.zip', type: 'application/zip', size: 60_000_000 },
    ]);
    await page.getByText('File "huge-recording.zip" exceeds the 50MB size limit').waitFor();
    assert.equal(apiCalls.filter((call) => call.endsWith('/upload')).length, uploadsBefore);

    // Mia is no administrator: the page sends her home and the platform refuses her token.
    const mia = await page.context().newPage();
    await openSignedIn(mia, sandbox, demoAccounts.member, '/app/admin/files');
    await mia.waitForURL((url) => url.pathname === '/app' || url.pathname === '/app/');
    const token = await apiTokenOf(sandbox, demoAccounts.member);
    const refused = await sandbox.api(
      'POST',
      `/community/${MARKET_MINDS}/files/folders`,
      { name: 'Nope', isFree: true, planIds: [] },
      token,
    );
    assert.equal(refused.status, 403);
    await mia.close();
  },
);

browserTest(
  'three images and a text file dropped on an album upload the three and skip the text file',
  async ({ sandbox, page, apiCalls }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/photo-albums');
    await createCollection(page, 'Create Album', 'Studio Days');
    await page.locator('app-media-collection-form [role="radio"]', { hasText: 'Free' }).click();
    await page
      .locator('app-media-collection-form')
      .getByRole('button', { name: 'Create Album' })
      .click();
    await page.getByText('No photos yet').waitFor();
    const png = PNG.toString('base64');
    await dropFiles(page, page.locator('app-photo-albums section.content'), [
      { name: 'one.png', type: 'image/png', base64: png },
      { name: 'two.png', type: 'image/png', base64: png },
      { name: 'notes.txt', type: 'text/plain', size: 20 },
      { name: 'three.png', type: 'image/png', base64: png },
    ]);
    await page.waitForFunction(
      () => document.querySelectorAll('app-photo-albums .photo').length === 3,
    );
    assert.equal(apiCalls.filter((call) => call.endsWith('/upload')).length, 3);
    assert.equal(await page.getByText('not an image file').count(), 0);
    await sidebarEntry(page, 'Studio Days').getByText('3 photos').waitFor();
    assert.equal(await page.locator('app-photo-albums .photo img[loading="lazy"]').count(), 3);
  },
);

browserTest(
  'the video library, podcasts and photo albums pages with the demo libraries',
  async ({ sandbox, page }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/video-library');
    await page.locator('app-video-library .row').first().waitFor();
    await screenshot(page, 'creator-video-library.png');
    await page.goto(`${sandbox.baseUrl}/app/admin/podcasts`);
    await page.locator('app-podcasts .row').first().waitFor();
    await screenshot(page, 'creator-podcasts.png');
    await page.close();

    // Nora runs Trail Runners, whose albums hold photos; her own window, so the creator's choice of community stays his.
    const nora = await page
      .context()
      .browser()!
      .newContext({ viewport: { width: 1280, height: 800 } });
    const noraPage = await nora.newPage();
    await openSignedIn(noraPage, sandbox, 'nora@nestwick.test', '/app/admin/photo-albums');
    await noraPage.locator('app-photo-albums .photo img').first().waitFor();
    await noraPage.waitForFunction(() =>
      [...document.querySelectorAll('app-photo-albums .photo img')].every(
        (img) => (img as HTMLImageElement).complete,
      ),
    );
    await screenshot(noraPage, 'creator-photo-albums.png');
    await nora.close();
  },
);

browserTest(
  'a video goes through the stand-in to Ready; a refused upload says so and is reset',
  async ({ sandbox, page }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/video-library');
    await createCollection(page, 'Create Category', 'Tutorials');
    await page.locator('app-media-collection-form [role="radio"]', { hasText: 'Free' }).click();
    await page
      .locator('app-media-collection-form')
      .getByRole('button', { name: 'Create Category' })
      .click();
    await page.getByText('No videos yet').waitFor();

    const puts: { url: string; headers: Record<string, string> }[] = [];
    page.on('request', (request) => {
      if (request.method() === 'PUT' && request.url().includes('/video-service/'))
        puts.push({ url: request.url(), headers: request.headers() });
    });
    await page.getByRole('button', { name: 'Add Video' }).click();
    await page.locator('app-side-panel input[name="title"]').fill('Getting Started');
    await page.getByRole('button', { name: 'Create & Upload Video' }).click();
    await page.locator('app-video-library .row', { hasText: 'Getting Started' }).waitFor();
    await page
      .locator('app-video-library input[aria-label="Choose a video file"]')
      .setInputFiles(DEMO_VIDEO);
    await page.getByText('Video uploaded, processing...').waitFor();
    await page.locator('app-video-library .row', { hasText: 'Ready' }).waitFor({ timeout: 30_000 });
    assert.equal(puts.length, 1);
    assert.equal(puts[0]!.headers['authorization'], undefined);
    assert.ok(!puts[0]!.url.includes('/api/'), 'the upload address is outside the platform');

    await page.route('**/video-service/**', (route) =>
      route.request().method() === 'PUT'
        ? route.fulfill({ status: 403, body: 'no' })
        : route.continue(),
    );
    await page.getByRole('button', { name: 'Add Video' }).click();
    await page.locator('app-side-panel input[name="title"]').fill('Second Take');
    await page.getByRole('button', { name: 'Create & Upload Video' }).click();
    const second = page.locator('app-video-library .row', {
      hasText: 'Second Take',
    });
    await second.waitFor();
    await page
      .locator('app-video-library input[aria-label="Choose a video file"]')
      .setInputFiles(DEMO_VIDEO);
    await page.getByText('Failed to upload video to Mux').waitFor();
    await second.getByText('Upload was interrupted').waitFor();
    await second.getByRole('button', { name: 'Reset Second Take' }).click();
    await page.getByText('Video status reset').waitFor();
    await second.getByText('No Video').waitFor();
    await second.getByRole('button', { name: 'Upload' }).waitFor();
  },
);

browserTest(
  'a podcast with a cover, an episode of season 0 sent without a season, audio with progress, the third episode dragged first',
  async ({ sandbox, page }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    const episodeBodies: Record<string, unknown>[] = [];
    const reorders: string[][] = [];
    const progress: string[] = [];
    page.on('request', (request) => {
      if (request.method() === 'POST' && request.url().endsWith('/episodes'))
        episodeBodies.push(request.postDataJSON());
      if (request.method() === 'PUT' && request.url().endsWith('/reorder-episodes'))
        reorders.push(request.postDataJSON().episodeIds);
    });
    await openSignedIn(page, sandbox, demoAccounts.creator, '/app/admin/podcasts');
    await createCollection(page, 'Create Podcast', 'Tech Talks');
    await page.locator('app-media-collection-form [role="radio"]', { hasText: 'Free' }).click();
    await page.locator('app-media-collection-form input[name="author"]').fill('Jo Host');
    await page
      .locator('app-media-collection-form')
      .getByRole('button', { name: 'Create Podcast' })
      .click();
    await page.getByText('No episodes yet').waitFor();

    await sidebarEntry(page, 'Tech Talks').getByRole('button', { name: 'Edit Tech Talks' }).click();
    await page
      .locator('app-media-collection-form input[aria-label="Choose a cover image"]')
      .setInputFiles({ name: 'cover.png', mimeType: 'image/png', buffer: PNG });
    await page.getByText('Cover image uploaded').waitFor();
    await page.locator('app-media-collection-form img.cover-preview').waitFor();
    await page.locator('app-media-collection-form').getByRole('button', { name: 'Cancel' }).click();
    await sidebarEntry(page, 'Tech Talks').locator('img.cover').waitFor();

    for (const [title, season] of [
      ['Pilot', '0'],
      ['Second', '1'],
      ['Third', ''],
    ] as const) {
      await page.getByRole('button', { name: 'Add Episode' }).click();
      await page.locator('app-side-panel input[name="title"]').fill(title);
      if (season) await page.locator('app-side-panel input[name="seasonNumber"]').fill(season);
      await page.getByRole('button', { name: 'Create & Upload Audio' }).click();
      await page.locator('app-podcasts .row', { hasText: title }).waitFor();
      if (title === 'Pilot') {
        const watcher = setInterval(() => {
          void page
            .locator('app-podcasts .progress')
            .textContent({ timeout: 50 })
            .then(
              (text) => text && progress.push(text),
              () => undefined,
            );
        }, 20);
        await page.locator('app-podcasts input[aria-label="Choose an audio file"]').setInputFiles({
          name: 'pilot.wav',
          mimeType: 'audio/wav',
          buffer: wavBytes(3_000_000),
        });
        await page.getByText('Audio uploaded successfully').waitFor();
        clearInterval(watcher);
      }
    }
    assert.equal(episodeBodies.length, 3);
    assert.ok(!('seasonNumber' in episodeBodies[0]!), 'season 0 is left out');
    assert.equal(episodeBodies[1]!['seasonNumber'], 1);
    assert.ok(
      progress.some((text) => /Uploading\.\.\. \d+%/.test(text)),
      'upload progress was shown',
    );

    const titles = () => page.locator('app-podcasts .row strong').allTextContents();
    const before = await titles();
    const ids = await page
      .locator('app-podcasts .row')
      .evaluateAll((rows) => rows.map((row) => row.textContent ?? ''));
    assert.equal(ids.length, 3);
    await drag(
      page,
      page.locator('app-podcasts .row').nth(2).locator('.handle'),
      page.locator('app-podcasts .row').nth(0),
    );
    await page.getByText('Episode order saved').waitFor();
    const after = await titles();
    assert.deepEqual(after, [before[2], before[0], before[1]]);
    assert.equal(reorders.length, 1);
    assert.equal(reorders[0]!.length, 3);
    await screenshot(page, 'creator-podcast-episodes.png');
  },
);
