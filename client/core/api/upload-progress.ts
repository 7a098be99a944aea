/** Events of an upload that reports progress. */
export type UploadEvent<T> = { kind: 'progress'; percent: number } | { kind: 'done'; body: T };
