/** How a direct upload to the video service ended. */
export type DirectUploadOutcome =
  | { kind: 'done'; status: number }
  | { kind: 'refused'; status: number; statusText: string }
  | { kind: 'network' }
  | { kind: 'aborted' };

/**
 * One file PUT to the video service's one-time upload address. It goes by XMLHttpRequest, outside
 * the app's HTTP client: no interceptor touches it, so the user's token never leaves for another
 * host, and the browser reports upload progress (the fetch backend does not). Only the file's
 * Content-Type is sent with it.
 */
export class DirectVideoUpload {
  private request: XMLHttpRequest | null = null;

  /** Progress is round(loaded ÷ total × 100) whenever the length is known. */
  put(url: string, file: File, onProgress: (percent: number) => void): Promise<DirectUploadOutcome> {
    this.abort();
    const request = new XMLHttpRequest();
    this.request = request;
    return new Promise((resolve) => {
      const settle = (outcome: DirectUploadOutcome) => {
        if (this.request === request) this.request = null;
        resolve(outcome);
      };
      request.upload.onprogress = (event) => {
        if (event.lengthComputable && event.total > 0) onProgress(Math.round((event.loaded / event.total) * 100));
      };
      request.onload = () =>
        settle(request.status >= 200 && request.status < 300 ? { kind: 'done', status: request.status } : { kind: 'refused', status: request.status, statusText: request.statusText });
      request.onerror = () => settle({ kind: 'network' });
      request.onabort = () => settle({ kind: 'aborted' });
      request.open('PUT', url);
      request.setRequestHeader('Content-Type', file.type || 'application/octet-stream');
      request.send(file);
    });
  }

  abort(): void {
    const request = this.request;
    this.request = null;
    request?.abort();
  }
}
