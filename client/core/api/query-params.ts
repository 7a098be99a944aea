import { HttpParams } from '@angular/common/http';

export type QueryValue = string | number | boolean | null | undefined;

export interface QueryOptions {
  /** List operations that leave out a page number or page size of 0. */
  omitZero?: readonly string[];
}

/** Query parameters from optional inputs: only given values travel, as decimal or "true"/"false" text. */
export function queryParams(values: Record<string, QueryValue>, options: QueryOptions = {}): HttpParams {
  let params = new HttpParams();
  for (const [name, value] of Object.entries(values)) {
    if (value === null || value === undefined) continue;
    if (typeof value === 'string' && value === '') continue;
    if (typeof value === 'number' && (!Number.isFinite(value) || (value === 0 && options.omitZero?.includes(name)))) continue;
    params = params.set(name, String(value));
  }
  return params;
}
