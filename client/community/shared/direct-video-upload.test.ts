import { DirectVideoUpload } from './direct-video-upload';

/** Records what a request was given and lets the test end it. */
class FakeRequest {
  static last: FakeRequest;
  readonly headers: Record<string, string> = {};
  method = '';
  url = '';
  body: unknown = null;
  status = 0;
  statusText = '';
  withCredentials = false;
  readonly upload: { onprogress: ((event: { lengthComputable: boolean; loaded: number; total: number }) => void) | null } = { onprogress: null };
  onload: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onabort: (() => void) | null = null;
  constructor() {
    FakeRequest.last = this;
  }
  open(method: string, url: string): void {
    this.method = method;
    this.url = url;
  }
  setRequestHeader(name: string, value: string): void {
    this.headers[name] = value;
  }
  send(body: unknown): void {
    this.body = body;
  }
  abort(): void {
    this.onabort?.();
  }
}

describe('direct video upload', () => {
  beforeEach(() => vi.stubGlobal('XMLHttpRequest', FakeRequest));
  afterEach(() => vi.unstubAllGlobals());

  const video = new File(['v'], 'clip.mp4', { type: 'video/mp4' });

  it('PUTs the file itself with only its type, and reports progress', async () => {
    const percents: number[] = [];
    const done = new DirectVideoUpload().put('https://video.test/uploads/t1', video, (percent) => percents.push(percent));
    const request = FakeRequest.last;
    request.upload.onprogress!({ lengthComputable: true, loaded: 1, total: 3 });
    request.upload.onprogress!({ lengthComputable: false, loaded: 2, total: 0 });
    request.status = 200;
    request.onload!();
    expect(await done).toEqual({ kind: 'done', status: 200 });
    expect([request.method, request.url, request.headers, request.body, request.withCredentials, percents]).toEqual([
      'PUT',
      'https://video.test/uploads/t1',
      { 'Content-Type': 'video/mp4' },
      video,
      false,
      [33],
    ]);
  });

  it.each([
    ['another status', (request: FakeRequest) => ((request.status = 410), (request.statusText = 'Gone'), request.onload!()), { kind: 'refused', status: 410, statusText: 'Gone' }],
    ['a network error', (request: FakeRequest) => request.onerror!(), { kind: 'network' }],
  ])('tells %s apart', async (_label, end, outcome) => {
    const done = new DirectVideoUpload().put('https://video.test/u', video, () => undefined);
    end(FakeRequest.last);
    expect(await done).toEqual(outcome);
  });

  it('abort ends the upload as aborted', async () => {
    const upload = new DirectVideoUpload();
    const done = upload.put('https://video.test/u', video, () => undefined);
    upload.abort();
    expect(await done).toEqual({ kind: 'aborted' });
  });
});
