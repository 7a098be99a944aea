import { XhrFactory } from '@angular/common';
import { HttpClient, HttpEvent, HttpEventType } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { storeSession, TEST_API, testUser } from '../../test-support/session-fixtures';
import { authInterceptor } from '../session/auth.interceptor';
import { API_BASE_URL } from './api-base-url';
import { provideProgressAwareHttpClient } from './progress-aware-backend';

/** Just enough of XMLHttpRequest for Angular's XHR backend; the test plays the network. */
class ScriptedXhr extends EventTarget {
  readonly upload = new EventTarget();
  readonly DONE = 4;
  readyState = 1;
  method = '';
  url = '';
  readonly headers = new Map<string, string>();
  body: unknown = null;
  status = 0;
  statusText = '';
  responseType = '';
  response = '';
  responseURL = '';

  open(method: string, url: string): void {
    this.method = method;
    this.url = url;
  }

  setRequestHeader(name: string, value: string): void {
    this.headers.set(name.toLowerCase(), value);
  }

  getAllResponseHeaders(): string {
    return 'content-type: application/json\r\n';
  }

  send(body: unknown): void {
    this.body = body;
  }

  abort(): void {}

  sendProgress(loaded: number, total: number): void {
    this.upload.dispatchEvent(new ProgressEvent('progress', { loaded, total, lengthComputable: true }));
  }

  answer(status: number, body: object): void {
    this.status = status;
    this.response = JSON.stringify(body);
    this.readyState = this.DONE;
    this.dispatchEvent(new Event('load'));
  }
}

const jsonAnswer = (body: object, status = 200) => new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });
const settle = () => new Promise((resolve) => setTimeout(resolve));

describe('progress-aware HTTP backend', () => {
  let http: HttpClient;
  let xhrs: ScriptedXhr[];
  let fetchCalls: Request[];
  let fetchAnswers: Response[];

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    xhrs = [];
    fetchCalls = [];
    fetchAnswers = [];
    vi.stubGlobal('fetch', async (input: RequestInfo | URL, init?: RequestInit) => {
      fetchCalls.push(new Request(input, init));
      return fetchAnswers.shift() ?? jsonAnswer({ success: true });
    });
    TestBed.configureTestingModule({
      providers: [
        provideProgressAwareHttpClient([authInterceptor]),
        provideRouter([]),
        { provide: API_BASE_URL, useValue: TEST_API },
        {
          provide: XhrFactory,
          useValue: {
            build: () => {
              const xhr = new ScriptedXhr();
              xhrs.push(xhr);
              return xhr as unknown as XMLHttpRequest;
            },
          },
        },
      ],
    });
    http = TestBed.inject(HttpClient);
  });

  afterEach(() => vi.unstubAllGlobals());

  function uploadWithProgress(): { events: HttpEvent<unknown>[]; failure: () => unknown } {
    const events: HttpEvent<unknown>[] = [];
    let failure: unknown;
    const form = new FormData();
    form.append('file', new Blob(['abcd']));
    http
      .post(`${TEST_API}/chat/upload`, form, { reportProgress: true, observe: 'events' })
      .subscribe({ next: (event) => events.push(event), error: (error: unknown) => (failure = error) });
    return { events, failure: () => failure };
  }

  it('sends a request that asks for progress through XMLHttpRequest, with the bearer token, and reports the upload', async () => {
    const { events, failure } = uploadWithProgress();
    await settle();

    expect(fetchCalls).toEqual([]);
    expect(xhrs).toHaveLength(1);
    const [xhr] = xhrs as [ScriptedXhr];
    expect([xhr.method, xhr.url]).toEqual(['POST', `${TEST_API}/chat/upload`]);
    expect(xhr.headers.get('authorization')).toBe('Bearer access-1');
    expect(xhr.body).toBeInstanceOf(FormData);

    xhr.sendProgress(40, 160);
    xhr.sendProgress(160, 160);
    xhr.answer(200, { success: true, bytes: 4 });

    expect(failure()).toBeUndefined();
    const uploads = events.filter((event) => event.type === HttpEventType.UploadProgress);
    expect(uploads.map((event) => [event.loaded, event.total])).toEqual([
      [40, 160],
      [160, 160],
    ]);
    expect(events.at(-1)).toMatchObject({ type: HttpEventType.Response, status: 200, body: { success: true, bytes: 4 } });
  });

  it('sends every other request through fetch, with the bearer token', async () => {
    let body: unknown;
    http.get(`${TEST_API}/community/mine`).subscribe((answer) => (body = answer));
    await settle();

    expect(xhrs).toEqual([]);
    expect(fetchCalls.map((request) => [request.method, request.url, request.headers.get('authorization')])).toEqual([
      ['GET', `${TEST_API}/community/mine`, 'Bearer access-1'],
    ]);
    expect(body).toEqual({ success: true });
  });

  it('renews an expired token through fetch and sends the upload again through XMLHttpRequest', async () => {
    const { events, failure } = uploadWithProgress();
    await settle();
    fetchAnswers.push(jsonAnswer({ success: true, token: 'access-2', refreshToken: 'refresh-2' }));
    xhrs[0]!.answer(401, { success: false, message: 'Your session has expired' });
    await settle();

    expect(fetchCalls.map((request) => [request.method, request.url])).toEqual([['POST', `${TEST_API}/auth/refresh`]]);
    expect(xhrs).toHaveLength(2);
    const resent = xhrs[1]!;
    expect(resent.headers.get('authorization')).toBe('Bearer access-2');
    resent.sendProgress(4, 4);
    resent.answer(200, { success: true, bytes: 4 });

    expect(failure()).toBeUndefined();
    expect(events.filter((event) => event.type === HttpEventType.UploadProgress)).toHaveLength(1);
    expect(events.at(-1)).toMatchObject({ type: HttpEventType.Response, body: { success: true, bytes: 4 } });
  });
});
