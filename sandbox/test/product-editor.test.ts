import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { demoCommunities, demoContent, demoProducts } from '../src/db/demo-ids.js';
import { demoPeople } from './support/demo-people.js';
import { onePixelPng } from './support/sample-files.js';
import { startTestSandbox, type TestSandbox } from './support/test-sandbox.js';

let box: TestSandbox;
before(async () => (box = await startTestSandbox()));
after(() => box.close());

const { as, session } = demoPeople(() => box, { caleb: 'creator@nestwick.test', mia: 'member@nestwick.test', nora: 'nora@nestwick.test' });
const { pixelForge, trailRunners } = demoCommunities;
const products = (rest = '', communityId: string = pixelForge) => `/community/${communityId}/digital-products${rest}`;
const product = (extra: Record<string, unknown> = {}) => ({ title: 'Tile Set', price: 9.99, isFree: false, deliveryType: 0, status: 0, ...extra });

async function upload(path: string, name: string, type: string, bytes: Uint8Array) {
  const form = new FormData();
  form.append('file', new Blob([new Uint8Array(bytes)], { type }), name);
  const { token } = await session('caleb');
  const response = await fetch(`${box.baseUrl}/api${path}`, { method: 'POST', headers: { authorization: `Bearer ${token}` }, body: form });
  return { status: response.status, body: (await response.json()) as Record<string, any> };
}

describe('product editor', () => {
  test('the demo: a published file, a draft link and a free file; drafts stay out of the shop', async () => {
    const listed = (await as('caleb', 'GET', products('?page=1&pageSize=10'))).body;
    const byId = new Map(listed.products.map((entry: { id: string }) => [entry.id, entry]));
    const sprite = byId.get(demoContent.starterSpritePack) as Record<string, unknown>;
    const masterclass = byId.get(demoProducts.masterclassLink) as Record<string, unknown>;
    const palette = byId.get(demoProducts.paletteCheatsheet) as Record<string, unknown>;
    assert.deepEqual([sprite.status, sprite.deliveryType, sprite.fileName], [1, 0, 'sprite-sheet.svg']);
    assert.deepEqual([masterclass.status, masterclass.deliveryType, masterclass.externalUrl], [0, 1, 'https://masterclass.example.com/pixel-art']);
    assert.deepEqual([palette.isFree, palette.price], [true, 0]);
    const found = await as('caleb', 'GET', products('?search=palette'));
    assert.deepEqual([found.body.totalCount, found.body.products[0].title], [1, 'Palette Cheatsheet']);
    assert.equal(box.sandbox.services.products.listForCommunity(pixelForge).some((row) => row.id === demoProducts.masterclassLink), false);
    const bought = await as('mia', 'POST', `/stripe/checkout/${pixelForge}/product`, { productId: demoProducts.masterclassLink });
    assert.equal(bought.status, 404, 'a draft cannot be bought by its id');
  });

  test('refusals: no title, paid at 0, script or missing links, publishing a file product before its file', async () => {
    for (const [body, message] of [
      [product({ title: ' ' }), 'Title is required'],
      [product({ price: 0 }), 'Price must be greater than 0 for paid products'],
      [product({ deliveryType: 1 }), 'External URL is required for link delivery products'],
      [product({ deliveryType: 1, externalUrl: 'javascript:alert(1)' }), 'External URL must be an http:// or https:// address'],
      [product({ deliveryType: 1, externalUrl: 'ftp://files.example.com/x' }), 'External URL must be an http:// or https:// address'],
      [product({ status: 1 }), 'Upload the file before publishing'],
    ] as const) {
      const answer = await as('caleb', 'POST', products(), body);
      assert.deepEqual([answer.status, answer.body.message], [400, message]);
    }
    assert.equal((await as('mia', 'POST', products(), product())).status, 403);
    assert.equal((await as('nora', 'GET', products(`/${demoContent.starterSpritePack}`, trailRunners))).status, 404, "another community's product");
  });

  test('a saved draft takes its file and thumbnail, then publishes; a free one is sold at 0', async () => {
    const created = await as('caleb', 'POST', products(), product({ isFree: true, price: 5 }));
    assert.equal(created.status, 201);
    const id = created.body.product.id as string;
    assert.equal(created.body.product.price, 0);
    const file = await upload(products(`/${id}/upload-file`), 'tiles.png', 'image/png', onePixelPng);
    assert.equal(file.status, 200, file.body.message);
    assert.equal(file.body.product.fileName, 'tiles.png');
    const wrong = await upload(products(`/${id}/upload-thumbnail`), 'notes.txt', 'text/plain', new TextEncoder().encode('hello'));
    assert.deepEqual([wrong.status, wrong.body.message], [400, 'The thumbnail must be a JPEG, PNG, GIF or WebP image']);
    const thumb = await upload(products(`/${id}/upload-thumbnail`), 'cover.png', 'image/png', onePixelPng);
    assert.match(thumb.body.product.thumbnailUrl, /\/uploads\//);
    assert.equal((await as('caleb', 'PUT', products(`/${id}`), product({ isFree: true, status: 1 }))).status, 200);
    assert.ok(box.sandbox.services.products.listForCommunity(pixelForge).some((row) => row.id === id));
    assert.equal((await as('caleb', 'DELETE', products(`/${id}`))).status, 200);
    assert.equal((await as('caleb', 'GET', products(`/${id}`))).status, 404);
  });
});
