import type { UploadKind } from '../uploads/upload-kinds.js';
import type { UploadRules } from '../uploads/upload-store.js';
import type { AuthedRouteContext, RouteAnswer, RouteContext, Router } from '../http/router.js';

/**
 * A creator's multipart upload route: the gate runs before anything is stored, and a refused
 * sender still gets its answer (what it sent is read and dropped).
 */
export function addMediaUploadRoute<Gate>(
  router: Router,
  path: string,
  gate: (ctx: AuthedRouteContext) => Gate,
  receive: (ctx: AuthedRouteContext, gated: Gate) => Promise<RouteAnswer>,
): void {
  router.add(
    'POST',
    path,
    'required',
    async (ctx: RouteContext) => {
      const authed = ctx as AuthedRouteContext;
      let gated: Gate;
      try {
        gated = gate(authed);
      } catch (error) {
        ctx.req.resume();
        throw error;
      }
      return receive(authed, gated);
    },
    { rawBody: true },
  );
}

/** The name a stored file is shown under: the sender's, kept short, or the stored one. */
export function shownFileName(originalName: string | null, storedName: string): string {
  const name = (originalName ?? '').trim();
  return name === '' ? storedName : name.slice(0, 255);
}

export const maxLibraryFileBytes = 52_428_800;
export const maxLibraryImageBytes = 10 * 1024 * 1024;
export const maxPodcastAudioBytes = 200 * 1024 * 1024;

export const quoted = (name: string | null): string => `"${name ?? 'file'}"`;

/** What a library upload takes, its refusals naming the file as the creator chose it. */
export function libraryUploadRules(maxBytes: number, kinds: readonly UploadKind[], sizeLimit: string, notOfKind: string): UploadRules {
  return {
    maxBytes,
    kinds,
    tooLarge: (name) => `File ${quoted(name)} exceeds the ${sizeLimit} size limit`,
    wrongKind: (name) => `${quoted(name)} ${notOfKind}`,
    empty: (name) => `${quoted(name)} is empty`,
  };
}
