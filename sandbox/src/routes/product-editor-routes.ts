import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { badRequest } from '../http/api-error.js';
import { isGuid, optionalTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import { queryInteger } from '../http/query-numbers.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { ProductEditorStore, toEditorProduct, type ProductFields } from '../shop/product-editor-store.js';
import type { DigitalProductRow } from '../shop/shop-records.js';
import type { UploadRules } from '../uploads/upload-store.js';
import { uploadKinds, type UploadKind } from '../uploads/upload-kinds.js';

const productNotFound = 'Product not found';
const mebibyte = 1024 * 1024;

export const productFileRules: UploadRules = {
  maxBytes: 50 * mebibyte,
  kinds: Object.keys(uploadKinds) as UploadKind[],
  tooLarge: 'The file must be at most 50 MB',
  wrongKind: 'This type of file cannot be sold: use a PDF, archive, document, spreadsheet, image, audio, video or text file',
  empty: () => 'The file is empty',
};

export const productThumbnailRules: UploadRules = {
  maxBytes: 10 * mebibyte,
  kinds: (Object.keys(uploadKinds) as UploadKind[]).filter((kind) => uploadKinds[kind].isImage),
  tooLarge: 'The thumbnail must be at most 10 MB',
  wrongKind: 'The thumbnail must be a JPEG, PNG, GIF or WebP image',
};

function isWebLink(text: string): boolean {
  try {
    const url = new URL(text);
    return (url.protocol === 'https:' || url.protocol === 'http:') && url.hostname !== '';
  } catch {
    return false;
  }
}

/** The product body; the file and thumbnail come through their own uploads. */
function readProduct(body: JsonObject, existing: DigitalProductRow | undefined): ProductFields {
  const title = optionalTrimmedText(body, 'title', 200);
  if (!title) throw badRequest('Title is required');
  const description = optionalTrimmedText(body, 'description', 5000) ?? null;
  if (typeof body.isFree !== 'boolean') throw badRequest('isFree must be true or false');
  const price = body.isFree ? 0 : body.price;
  if (typeof price !== 'number' || !Number.isFinite(price) || (!body.isFree && price <= 0)) throw badRequest('Price must be greater than 0 for paid products');
  if (Math.round(price * 100) / 100 !== price) throw badRequest('Price is in dollars and cents');
  const deliveryType = body.deliveryType;
  if (deliveryType !== 0 && deliveryType !== 1) throw badRequest('deliveryType must be 0 (file) or 1 (link)');
  const status = body.status ?? 0;
  if (status !== 0 && status !== 1) throw badRequest('status must be 0 (Draft) or 1 (Published)');
  let externalUrl: string | null = null;
  if (deliveryType === 1) {
    externalUrl = optionalTrimmedText(body, 'externalUrl', 2000) ?? null;
    if (!externalUrl) throw badRequest('External URL is required for link delivery products');
    // Buyers open this address: only web addresses, never a script or data one.
    if (!isWebLink(externalUrl)) throw badRequest('External URL must be an http:// or https:// address');
  }
  if (deliveryType === 0 && status === 1 && !existing?.download_url) throw badRequest('Upload the file before publishing');
  return { title, description, price, isFree: body.isFree, deliveryType, externalUrl, status };
}

/** The creator's digital products: list, editor, file and thumbnail. */
export function addProductEditorRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, uploads } = services;
  const store = new ProductEditorStore(db);
  const base = '/community/:communityId/digital-products';
  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const productOf = (ctx: AuthedRouteContext) => {
    const community = administered(ctx);
    const id = ctx.params.productId!;
    return { community, product: recordOfCommunity(isGuid(id) ? store.find(community.id, id) : undefined, community, productNotFound) };
  };

  router.addAuthed('GET', base, (ctx) => {
    const community = administered(ctx);
    const page = queryInteger(ctx.query, 'page', 1, 1, 100_000);
    const pageSize = queryInteger(ctx.query, 'pageSize', 10, 1, 100);
    const search = (ctx.query.get('search') ?? '').trim().slice(0, 200);
    const { rows, totalCount } = store.page(community.id, search, (page - 1) * pageSize, pageSize);
    return { success: true, products: rows.map(toEditorProduct), totalCount, page, pageSize };
  });

  router.addAuthed('POST', base, (ctx) => {
    const community = administered(ctx);
    const id = store.create(community.id, readProduct(ctx.body, undefined));
    ctx.status = 201;
    return { success: true, message: 'Product created', product: toEditorProduct(store.find(community.id, id)!) };
  });

  router.addAuthed('GET', `${base}/:productId`, (ctx) => ({ success: true, product: toEditorProduct(productOf(ctx).product) }));

  router.addAuthed('PUT', `${base}/:productId`, (ctx) => {
    const { community, product } = productOf(ctx);
    store.update(product.id, readProduct(ctx.body, product));
    return { success: true, message: 'Product updated', product: toEditorProduct(store.find(community.id, product.id)!) };
  });

  router.addAuthed('DELETE', `${base}/:productId`, (ctx) => {
    const { product } = productOf(ctx);
    store.delete(product.id);
    uploads.discard(product.download_url);
    uploads.discard(product.image_url);
    return { success: true, message: 'Product deleted' };
  });

  router.addAuthed(
    'POST',
    `${base}/:productId/upload-file`,
    async (ctx) => {
      const { community, product } = productOf(ctx);
      const stored = await uploads.receive(ctx.req, productFileRules);
      const fileName = (stored.originalName ?? `file.${uploadKinds[stored.kind].extension}`).replace(/[\\/\u0000-\u001f]/g, '_').slice(0, 200);
      store.setFile(product.id, stored.url, fileName, stored.bytes);
      uploads.discard(product.download_url);
      return { success: true, product: toEditorProduct(store.find(community.id, product.id)!) };
    },
    { rawBody: true },
  );

  router.addAuthed(
    'POST',
    `${base}/:productId/upload-thumbnail`,
    async (ctx) => {
      const { community, product } = productOf(ctx);
      const stored = await uploads.receive(ctx.req, productThumbnailRules);
      store.setThumbnail(product.id, stored.url);
      uploads.discard(product.image_url);
      return { success: true, product: toEditorProduct(store.find(community.id, product.id)!) };
    },
    { rawBody: true },
  );
}
