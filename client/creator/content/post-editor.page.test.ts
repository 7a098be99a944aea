import { Component, input, output, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { ActivatedRoute, convertToParamMap, provideRouter, Router } from '@angular/router';
import { Observable, of, Subject } from 'rxjs';
import { CheckoutApi } from '../../community/checkout/checkout.api';
import { ShellState } from '../../core/main/shell-state.service';
import { CommunitySummary } from '../../core/records/community-summary';
import { RichEditorComponent } from '../shared/rich-editor.component';
import { CreatorPost, CreatorPostAnswer, CreatorPostBody } from './creator-post-records';
import { CreatorPostsApi } from './creator-posts.api';
import { PostEditorPage } from './post-editor.page';

@Component({ selector: 'app-rich-editor', template: '' })
class EditorStub {
  readonly content = input<string | null | undefined>('');
  readonly placeholder = input('');
  readonly enableImages = input(true);
  readonly communityId = input<string | null | undefined>(null);
  readonly contentChange = output<string>();
}

const COMMUNITY: CommunitySummary = { id: 'c1', name: 'Market Minds', slug: 'market-minds', memberCount: 3, userRole: 3 };

describe('PostEditorPage', () => {
  let api: {
    getPost: ReturnType<typeof vi.fn>;
    createPost: ReturnType<typeof vi.fn<(communityId: string, body: CreatorPostBody) => Observable<CreatorPostAnswer>>>;
    updatePost: ReturnType<typeof vi.fn>;
    uploadContentImage: ReturnType<typeof vi.fn>;
    getEmailBroadcastStatus: ReturnType<typeof vi.fn>;
    getPostUploadUrl: ReturnType<typeof vi.fn>;
    markPostUploadComplete: ReturnType<typeof vi.fn>;
    resetPostVideoStatus: ReturnType<typeof vi.fn>;
  };

  function render(postId: string | null = null, quota = { used: 0, limit: 6, remaining: 6 }, post?: CreatorPost) {
    api = {
      getPost: vi.fn(() => of(post ? { success: true, post } : { success: false })),
      createPost: vi.fn((_: string, body: CreatorPostBody) => of({ success: true, post: { id: 'p-new', title: body.title, isFree: body.isFree, status: body.status, publishedAt: body.scheduledPublishAt } })),
      updatePost: vi.fn((_: string, __: string, body: CreatorPostBody) => of({ success: true, post: { id: postId, status: body.status, publishedAt: body.scheduledPublishAt } })),
      uploadContentImage: vi.fn(),
      getEmailBroadcastStatus: vi.fn(() => of({ success: true, ...quota })),
      getPostUploadUrl: vi.fn(() => of({ success: false, message: 'No address today' })),
      markPostUploadComplete: vi.fn(() => of({ success: true })),
      resetPostVideoStatus: vi.fn(() => of({ success: true })),
    };
    TestBed.configureTestingModule({
      imports: [PostEditorPage],
      providers: [
        provideRouter([]),
        { provide: ActivatedRoute, useValue: { snapshot: { paramMap: convertToParamMap(postId ? { postId } : {}) } } },
        { provide: ShellState, useValue: { selectedAdminCommunity: signal(COMMUNITY) } },
        { provide: CreatorPostsApi, useValue: api },
        {
          provide: CheckoutApi,
          useValue: { getBillingPlans: () => of({ success: true, plans: [{ id: 'pro', name: 'Pro Investor', priceMonthly: 19, isFree: false }] }) },
        },
      ],
    });
    TestBed.overrideComponent(PostEditorPage, { remove: { imports: [RichEditorComponent] }, add: { imports: [EditorStub] } });
    const router = TestBed.inject(Router);
    const navigate = vi.spyOn(router, 'navigate').mockResolvedValue(true);
    const navigateByUrl = vi.spyOn(router, 'navigateByUrl').mockResolvedValue(true);
    const fixture = TestBed.createComponent(PostEditorPage);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const button = (label: string) =>
      [...element.querySelectorAll<HTMLButtonElement>('button')].find((candidate) => candidate.textContent?.trim() === label)!;
    const type = (selector: string, value: string) => {
      const field = element.querySelector<HTMLInputElement | HTMLTextAreaElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event('input'));
      fixture.detectChanges();
    };
    const chooseFree = () => {
      [...element.querySelectorAll<HTMLButtonElement>('app-access-selector [role="radio"]')].find((radio) => radio.textContent?.includes('Free'))!.click();
      fixture.detectChanges();
    };
    const editor = () => fixture.debugElement.query((node) => node.componentInstance instanceof EditorStub).componentInstance as EditorStub;
    return { fixture, element, text, button, type, chooseFree, editor, navigate, navigateByUrl };
  }

  const settle = () => new Promise((resolve) => setTimeout(resolve));

  it('refuses to publish without an access choice and shows the selector\'s warning', async () => {
    const { type, button, text } = render();
    type('input[name="title"]', 'Weekly notes');
    button('Publish').click();
    await settle();
    expect(text()).toContain('Please select an access level');
    expect(text()).toContain('⚠️ Please select an access level');
    expect(api.createPost).not.toHaveBeenCalled();
  });

  it('publishes a free post once for a double click, names it in the address, then returns to the list', async () => {
    const answer = new Subject<CreatorPostAnswer>();
    const { type, button, chooseFree, editor, navigate, navigateByUrl, fixture } = render();
    api.createPost.mockReturnValue(answer);
    type('input[name="title"]', '  Weekly notes  ');
    type('textarea[name="excerpt"]', ' Rates held. ');
    editor().contentChange.emit('<p><strong>Bold</strong> move</p>');
    chooseFree();
    button('Publish').click();
    button('Publish').click();
    fixture.detectChanges();
    expect(api.createPost).toHaveBeenCalledTimes(1);
    expect(api.createPost.mock.calls[0]![1]).toEqual({
      title: 'Weekly notes',
      excerpt: 'Rates held.',
      content: '<p><strong>Bold</strong> move</p>',
      isFree: true,
      planIds: [],
      oneTimePurchasePrice: null,
      status: 1,
      scheduledPublishAt: null,
      sendEmailNotification: true,
    });
    answer.next({ success: true, post: { id: 'p-new', title: 'Weekly notes', isFree: true, status: 1, publishedAt: new Date().toISOString() } });
    answer.complete();
    await settle();
    expect(navigate).toHaveBeenCalledWith(['/app/admin/content/edit', 'p-new'], { replaceUrl: true });
    expect(navigateByUrl).toHaveBeenCalledWith('/app/admin/content');
  });

  it('schedules only in the future, sends the local time as UTC and stays with Unschedule and Publish Now', async () => {
    const { type, button, chooseFree, text, element, navigateByUrl, fixture } = render();
    type('input[name="title"]', 'Later');
    chooseFree();
    button('Schedule').click();
    fixture.detectChanges();
    const past = new Date(Date.now() - 60_000);
    const pad = (n: number) => String(n).padStart(2, '0');
    const dateOf = (d: Date) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
    const timeOf = (d: Date) => `${pad(d.getHours())}:${pad(d.getMinutes())}`;
    type('input[name="scheduleDate"]', dateOf(past));
    type('input[name="scheduleTime"]', timeOf(past));
    element.querySelector<HTMLButtonElement>('.scheduler-actions .primary')!.click();
    await settle();
    expect(text()).toContain('Scheduled time must be in the future');

    const later = new Date(Date.now() + 2 * 86_400_000);
    later.setSeconds(0, 0);
    type('input[name="scheduleDate"]', dateOf(later));
    type('input[name="scheduleTime"]', timeOf(later));
    expect(text()).toContain('Will publish on');
    element.querySelector<HTMLButtonElement>('.scheduler-actions .primary')!.click();
    await settle();
    const body = api.createPost.mock.calls[0]![1];
    expect([body.status, body.scheduledPublishAt]).toEqual([1, later.toISOString()]);
    expect(text()).toContain('Unschedule');
    expect(text()).toContain('Publish Now');
    expect(navigateByUrl).not.toHaveBeenCalledWith('/app/admin/content');
  });

  it('opens a scheduled post with its time in the scheduler; the used-up quota switches e-mail off', async () => {
    const at = new Date(Date.now() + 86_400_000);
    at.setSeconds(0, 0);
    const post: CreatorPost = { id: 'p1', title: 'Soon', excerpt: '', content: '<p>x</p>', isFree: false, planIds: ['pro'], status: 1, publishedAt: at.toISOString(), videoStatus: 0 };
    const { text, element, button, fixture } = render('p1', { used: 6, limit: 6, remaining: 0 }, post);
    await settle();
    expect(text()).toContain('Daily email limit reached (6 of 6 used)');
    expect((element.querySelector('input[name="title"]') as HTMLInputElement).value).toBe('Soon');
    expect(text()).toContain('Unschedule');
    button('Publish Now').click();
    fixture.detectChanges();
    await settle();
    const body = api.updatePost.mock.calls[0]![2] as CreatorPostBody;
    expect([body.status, body.scheduledPublishAt, body.sendEmailNotification, body.planIds]).toEqual([1, null, false, ['pro']]);
  });

  it('a load failure says so', async () => {
    const { text } = render('p-missing');
    await settle();
    expect(text()).toContain('Failed to load post');
  });

  it.each([
    ['0.49', 'One-time purchase price must be at least $0.50'],
    ['', 'One-time purchase price must be at least $0.50'],
  ])('a price of %j is refused', async (price, message) => {
    const { type, button, chooseFree, text, element, fixture } = render();
    type('input[name="title"]', 'For sale');
    chooseFree();
    element.querySelector<HTMLInputElement>('input[name="offerInShop"]')!.click();
    fixture.detectChanges();
    type('input[name="price"]', price);
    button('Save Draft').click();
    await settle();
    expect(text()).toContain(message);
    expect(api.createPost).not.toHaveBeenCalled();
  });

  it('a video on a new post first saves a free, untitled draft without the e-mail choice', async () => {
    const { element, fixture, text } = render();
    [...element.querySelectorAll<HTMLButtonElement>('.modes button')].find((mode) => mode.textContent?.includes('Video'))!.click();
    fixture.detectChanges();
    const chooser = element.querySelector<HTMLInputElement>('app-video-upload input[type="file"]')!;
    Object.defineProperty(chooser, 'files', { value: [new File([new Uint8Array(16)], 'clip.mp4', { type: 'video/mp4' })], configurable: true });
    chooser.dispatchEvent(new Event('change'));
    await settle();
    await settle();
    const body = api.createPost.mock.calls[0]![1];
    expect([body.title, body.isFree, body.status, body.scheduledPublishAt, 'sendEmailNotification' in body]).toEqual(['Untitled Post', true, 0, null, false]);
    expect(api.getPostUploadUrl).toHaveBeenCalledWith('c1', 'p-new');
    expect(text()).toContain('No address today');
  });

  it('a cover over 10 MiB is refused with its text', async () => {
    const { element, fixture, text } = render();
    [...element.querySelectorAll<HTMLButtonElement>('.modes button')].find((mode) => mode.textContent?.includes('Image'))!.click();
    fixture.detectChanges();
    const chooser = element.querySelector<HTMLInputElement>('input[name="coverFile"]')!;
    const big = new File([new Uint8Array(1)], 'cover.png', { type: 'image/png' });
    Object.defineProperty(big, 'size', { value: 10 * 1024 * 1024 + 1 });
    Object.defineProperty(chooser, 'files', { value: [big], configurable: true });
    chooser.dispatchEvent(new Event('change'));
    await settle();
    expect(text()).toContain('Image must be less than 10MB');
    expect(api.uploadContentImage).not.toHaveBeenCalled();
  });
});
