import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentKind } from '../communities/content-kind.js';
import { notFound } from '../http/api-error.js';
import type { Router } from '../http/router.js';
import { toAlbumPhoto } from '../library/album-photo-store.js';
import { optionalItemText } from '../library/media-item-input.js';
import type { SandboxServices } from '../sandbox-services.js';
import { imageKinds } from '../uploads/upload-kinds.js';
import { addMediaCollectionRoutes, administeredCollection } from './media-collection-routes.js';
import { addMediaUploadRoute, maxLibraryFileBytes, libraryUploadRules, shownFileName } from './media-upload-route.js';

const base = '/community/:communityId/photo-albums';
const missingAlbum = 'Album not found';
const missingPhoto = 'Photo not found';

const photoRules = libraryUploadRules(maxLibraryFileBytes, imageKinds, '50MB', 'is not an image file');

/** Photo albums as their creators fill them. */
export function addPhotoAlbumAdminRoutes(router: Router, services: SandboxServices): void {
  const { albumPhotos, uploads } = services;

  addMediaCollectionRoutes(router, services, {
    base,
    idParam: 'albumId',
    kind: ContentKind.PhotoAlbum,
    listName: 'albums',
    recordName: 'album',
    missing: missingAlbum,
    countField: 'photoCount',
    counts: (communityId) => albumPhotos.countsForCommunity(communityId),
    releaseItems: (albumId) => albumPhotos.fileUrlsOfAlbum(albumId).forEach((url) => uploads.discard(url)),
  });

  router.addAuthed('GET', `${base}/:albumId/photos`, (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.PhotoAlbum, 'albumId', missingAlbum);
    return { success: true, photos: albumPhotos.listForAlbum(collection.id).map(toAlbumPhoto) };
  });

  addMediaUploadRoute(
    router,
    `${base}/:albumId/upload`,
    (ctx) => administeredCollection(services, ctx, ContentKind.PhotoAlbum, 'albumId', missingAlbum),
    async (ctx, { collection }) => {
      const stored = await uploads.receive(ctx.req, photoRules);
      const photo = albumPhotos.insert({
        albumId: collection.id,
        fileUrl: stored.url,
        fileName: shownFileName(stored.originalName, stored.name),
        fileSize: stored.bytes,
      });
      ctx.status = 201;
      return { success: true, photo: toAlbumPhoto(photo) };
    },
  );

  router.addAuthed('PUT', `${base}/:albumId/photos/:photoId`, (ctx) => {
    const { community, collection } = administeredCollection(services, ctx, ContentKind.PhotoAlbum, 'albumId', missingAlbum);
    const photo = albumPhotos.findInCommunity(community.id, ctx.params.photoId!);
    if (!photo || photo.album_id !== collection.id) throw notFound(missingPhoto);
    albumPhotos.update(photo.id, optionalItemText(ctx.body, 'title'), optionalItemText(ctx.body, 'description'));
    return { success: true };
  });

  router.addAuthed('DELETE', `${base}/photos/:photoId`, (ctx) => {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const photo = albumPhotos.findInCommunity(community.id, ctx.params.photoId!);
    if (!photo) throw notFound(missingPhoto);
    albumPhotos.delete(photo.id);
    uploads.discard(photo.file_url);
    return { success: true };
  });
}
