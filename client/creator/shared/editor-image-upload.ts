import { inject, InjectionToken } from '@angular/core';
import { firstValueFrom } from 'rxjs';
import { CreatorPostsApi } from '../content/creator-posts.api';

/** What an image upload answers; only `success` with a `url` inserts the picture. */
export interface EditorImageUploadResult {
  success: boolean;
  url?: string | null;
}

/** A replacement upload a host page passes to the editor. */
export type EditorImageUploadFn = (file: File) => Promise<EditorImageUploadResult>;

/** The upload used when the host passes none: the community's content image upload. */
export type CommunityImageUpload = (communityId: string, file: File) => Promise<EditorImageUploadResult>;

export const COMMUNITY_IMAGE_UPLOAD = new InjectionToken<CommunityImageUpload>('COMMUNITY_IMAGE_UPLOAD', {
  providedIn: 'root',
  factory: () => {
    const api = inject(CreatorPostsApi);
    return (communityId, file) => firstValueFrom(api.uploadContentImage(communityId, file));
  },
});
