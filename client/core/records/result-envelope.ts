/** Every answer of the platform carries `success` and, on failure, `message`. */
export interface ResultEnvelope {
  success: boolean;
  message?: string;
}

/** Page-number paging: the items sit under a named field beside `totalCount`. */
export interface PagedResult extends ResultEnvelope {
  totalCount: number;
}

/** Cursor paging: `nextCursor` fetches the next page while `hasMore` is exactly true. */
export interface CursorPage extends ResultEnvelope {
  hasMore?: boolean | null;
  nextCursor?: string | null;
}

export function hasMorePages(page: CursorPage | null | undefined): boolean {
  return page?.hasMore === true;
}

export function totalPages(totalCount: number, pageSize: number): number {
  return pageSize > 0 ? Math.ceil(totalCount / pageSize) : 0;
}
