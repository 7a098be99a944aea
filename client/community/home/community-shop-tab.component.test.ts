import { Component, signal } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { Subject } from 'rxjs';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { CheckoutApi, CheckoutSessionResult } from '../checkout/checkout.api';
import { CHECKOUT_DOMAIN } from '../checkout/checkout-domain';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityHome, ShopContentItem, ShopProduct } from './community-home-records';
import { CommunityShopTabComponent } from './community-shop-tab.component';

const product = (id: string, fields: Partial<ShopProduct>): ShopProduct => ({ id, title: id, price: 12, isFree: false, isPurchased: false, deliveryType: 0, ...fields });
const item = (contentId: string, contentType: string, fields: Partial<ShopContentItem> = {}): ShopContentItem => ({
  contentId, contentType, contentTypeValue: contentType.toLowerCase(), title: contentId, price: 4.99, isPurchased: false, ...fields,
});

const PRODUCTS: ShopProduct[] = [
  product('guide', { price: 12 }),
  product('checklist', { isFree: true, price: 0, downloadUrl: 'https://files.test/checklist.pdf' }),
  product('course', { isPurchased: true, deliveryType: 1, externalUrl: 'https://course.test/start', thumbnailUrl: 'https://img.test/c.png' }),
  product('odd', { isPurchased: true, downloadUrl: 'javascript:alert(1)' }),
  product('soon', { isFree: true, price: 0 }),
  product('half', { price: 12.5 }),
];
const ITEMS: ShopContentItem[] = [item('deep-dive', 'Course'), item('report', 'Post', { isPurchased: true }), item('basics', 'Course', { price: 0.5 })];

@Component({
  imports: [CommunityShopTabComponent],
  template: `<app-community-shop-tab [home]="home()" />`,
})
class Host {
  readonly home = signal<CommunityHome>({
    id: 'c1', name: 'Trail Runners', posts: [], events: [], courses: [], fileFolders: [], chatRooms: [], plans: [], recentMembers: [], photoAlbums: [],
    videoCategories: [], podcastCategories: [], digitalProducts: PRODUCTS, shopContentItems: ITEMS, stockPickLists: [],
  });
}

describe('shop tab', () => {
  const openUrl = vi.fn<(address: string) => void>();
  let pending: Subject<CheckoutSessionResult>[];
  let api: { createProductCheckoutSession: ReturnType<typeof vi.fn>; createContentCheckoutSession: ReturnType<typeof vi.fn> };

  beforeEach(() => {
    openUrl.mockReset();
    pending = [];
    const call = () => {
      const answer = new Subject<CheckoutSessionResult>();
      pending.push(answer);
      return answer.asObservable();
    };
    api = { createProductCheckoutSession: vi.fn(call), createContentCheckoutSession: vi.fn(call) };
    TestBed.configureTestingModule({
      providers: [
        CommunityCheckoutState,
        { provide: CheckoutApi, useValue: api },
        { provide: DesktopShellService, useValue: { isDesktopHost: false, navigateToUrl: vi.fn(), openUrl } },
        { provide: CHECKOUT_DOMAIN, useValue: 'pay.localhost' },
      ],
    });
    TestBed.inject(CommunityCheckoutState).reset('c1');
  });

  function render() {
    const fixture = TestBed.createComponent(Host);
    fixture.detectChanges();
    const element = fixture.nativeElement as HTMLElement;
    const cards = () => [...element.querySelectorAll<HTMLElement>('app-community-shop-tab > ul.grid > li')];
    const squash = (node: Element | null | undefined) => node?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
    return { fixture, element, cards, squash };
  }

  it('offers per product: buying, opening what is owned or free, or a plain label', () => {
    const { cards, squash } = render();
    const actions = cards().map((card) => squash(card.querySelector('.body > button, .body > .label')));
    expect(actions).toEqual(['Buy $12', 'Download', 'Access', 'Purchased', 'Free', 'Buy $12.50']);
    expect(cards().map((card) => squash(card.querySelector('.price')))).toEqual(['$12', 'Free', '$12', '$12', 'Free', '$12.50']);
  });

  it('covers products without a picture with the gradients by position', () => {
    const { cards } = render();
    const covers = cards().map((card) => card.querySelector<HTMLElement>('.cover')!);
    expect(covers[0]!.getAttribute('style')).toContain('rgb(102, 126, 234)');
    expect(covers[1]!.getAttribute('style')).toContain('rgb(240, 147, 251)');
    expect(covers[2]!.querySelector('img')!.getAttribute('src')).toBe('https://img.test/c.png');
    expect(covers[2]!.getAttribute('style') ?? '').not.toContain('gradient');
  });

  it('opens downloads and outside products beside the client', () => {
    const { cards } = render();
    cards()[1]!.querySelector<HTMLButtonElement>('button')!.click();
    cards()[2]!.querySelector<HTMLButtonElement>('button')!.click();
    expect(openUrl.mock.calls).toEqual([['https://files.test/checklist.pdf'], ['https://course.test/start']]);
  });

  it('buys a product once however often clicked, and frees the button when the start fails', async () => {
    const { fixture, cards, squash } = render();
    const buy = () => cards()[0]!.querySelector<HTMLButtonElement>('button')!;
    buy().click();
    buy().click();
    cards()[5]!.querySelector<HTMLButtonElement>('button')!.click();
    fixture.detectChanges();
    expect(api.createProductCheckoutSession.mock.calls).toEqual([['c1', 'guide']]);
    expect([squash(buy()), buy().disabled]).toEqual(['Processing...', true]);
    expect(squash(cards()[5]!.querySelector('button'))).toBe('Buy $12.50');

    pending[0]!.error(new Error('offline'));
    await new Promise((resolve) => setTimeout(resolve));
    fixture.detectChanges();
    expect([squash(buy()), buy().disabled]).toEqual(['Buy $12', false]);
    expect(TestBed.inject(CommunityCheckoutState).checkoutError()).toBe('Something went wrong. Please try again.');
  });

  it('groups content by kind in order of first appearance, and buys a piece by its kind value', () => {
    const { fixture, element, squash } = render();
    const groups = [...element.querySelectorAll('section.group')];
    expect(groups.map((group) => squash(group.querySelector('h3')))).toEqual(['Course', 'Post']);
    expect([...groups[0]!.querySelectorAll('li')].map((card) => squash(card.querySelector('button')))).toEqual(['Buy $4.99', 'Buy $0.50']);
    const purchased = groups[1]!.querySelector<HTMLButtonElement>('button')!;
    expect([squash(purchased), purchased.disabled]).toEqual(['Purchased', true]);

    groups[0]!.querySelector<HTMLButtonElement>('button')!.click();
    fixture.detectChanges();
    expect(api.createContentCheckoutSession.mock.calls).toEqual([['c1', 'course', 'deep-dive']]);
    expect(squash(groups[0]!.querySelector('button'))).toBe('Processing...');
  });
});
