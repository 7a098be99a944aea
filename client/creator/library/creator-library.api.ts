import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { ResultEnvelope } from '../../core/records/result-envelope';

/** One file folder as its admins manage it. */
export interface CreatorFileFolder {
  id: string;
  name: string;
  description?: string | null;
  isFree: boolean;
  planIds?: string[] | null;
  oneTimePurchasePrice?: number | null;
}

export interface CreatorFileFoldersAnswer extends ResultEnvelope {
  folders?: CreatorFileFolder[] | null;
}

/** The administered community's libraries: for now its file folders. */
@Injectable({ providedIn: 'root' })
export class CreatorLibraryApi extends PlatformApi {
  getFileFolders(communityId: string): Observable<CreatorFileFoldersAnswer> {
    return this.get<CreatorFileFoldersAnswer>(`/community/${pathSegment(communityId)}/files/folders`);
  }
}
