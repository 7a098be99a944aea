import { administeredCommunity } from '../communities/community-admin-check.js';
import { ContentKind } from '../communities/content-kind.js';
import { notFound } from '../http/api-error.js';
import type { Router } from '../http/router.js';
import { toMemberFile } from '../library/folder-file-store.js';
import type { SandboxServices } from '../sandbox-services.js';
import { courseResourceKinds, uploadKinds } from '../uploads/upload-kinds.js';
import { administeredCollection, addMediaCollectionRoutes } from './media-collection-routes.js';
import { addMediaUploadRoute, maxLibraryFileBytes, libraryUploadRules, shownFileName } from './media-upload-route.js';

const folderFileRules = libraryUploadRules(maxLibraryFileBytes, courseResourceKinds, '50MB', 'is not a file type folders take');

/** The community's file folders and their files as their admins manage them. */
export function addFileFolderRoutes(router: Router, services: SandboxServices): void {
  const { folderFiles, uploads } = services;
  const missing = 'Folder not found';

  addMediaCollectionRoutes(router, services, {
    base: '/community/:communityId/files/folders',
    idParam: 'folderId',
    kind: ContentKind.FileFolder,
    listName: 'folders',
    recordName: 'folder',
    missing,
    countField: 'fileCount',
    counts: (communityId) => folderFiles.countsForCommunity(communityId),
    releaseItems: (folderId) => folderFiles.fileUrlsOfFolder(folderId).forEach((url) => uploads.discard(url)),
  });

  router.addAuthed('GET', '/community/:communityId/files/folders/:folderId/files', (ctx) => {
    const { collection } = administeredCollection(services, ctx, ContentKind.FileFolder, 'folderId', missing);
    return { success: true, files: folderFiles.listForFolder(collection.id).map(toMemberFile) };
  });

  addMediaUploadRoute(
    router,
    '/community/:communityId/files/folders/:folderId/upload',
    (ctx) => administeredCollection(services, ctx, ContentKind.FileFolder, 'folderId', missing),
    async (ctx, { collection }) => {
      const stored = await uploads.receive(ctx.req, folderFileRules);
      folderFiles.insert({
        folderId: collection.id,
        fileName: shownFileName(stored.originalName, stored.name),
        fileUrl: stored.url,
        fileSize: stored.bytes,
        contentType: uploadKinds[stored.kind].mime,
        uploadedBy: ctx.user.userId,
      });
      ctx.status = 201;
      return { success: true };
    },
  );

  router.addAuthed('DELETE', '/community/:communityId/files/:fileId', (ctx) => {
    const community = administeredCommunity(services.communities, ctx.user.userId, ctx.params.communityId!);
    const file = folderFiles.findInCommunity(community.id, ctx.params.fileId!);
    if (!file) throw notFound('File not found');
    folderFiles.delete(file.id);
    uploads.discard(file.file_url);
    return { success: true };
  });
}
