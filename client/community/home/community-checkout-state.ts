import { computed, DestroyRef, inject, Injectable, signal, WritableSignal } from '@angular/core';
import { Observable, Subject } from 'rxjs';
import { BillingPlan } from '../../core/records/billing-plan';
import { BillingInterval, CheckoutApi, CheckoutSessionResult } from '../checkout/checkout.api';
import { CHECKOUT_FAILED, CHECKOUT_IN_BROWSER, CheckoutStarter, CONTENT_CHECKOUT_FAILED } from '../checkout/checkout-starter';
import { ShopContentItem, ShopProduct } from './community-home-records';

export type CheckoutKind = 'plan' | 'product' | 'content';

/** What the last error or notice is about, so a button can show it under itself. */
export interface CheckoutSubject {
  kind: CheckoutKind;
  id: string;
}

/**
 * The community home's purchases: which plan, product or content item is starting its checkout,
 * the chosen billing interval per plan, and the last checkout error or notice. One instance per
 * page (provided by the page); the page calls `reset` after every load.
 */
@Injectable()
export class CommunityCheckoutState {
  private readonly api = inject(CheckoutApi);
  private readonly starter = inject(CheckoutStarter);

  private readonly community = signal<string | null>(null);
  private readonly planMark = signal<string | null>(null);
  private readonly productMark = signal<string | null>(null);
  private readonly contentMark = signal<string | null>(null);
  private readonly error = signal('');
  private readonly notice = signal('');
  private readonly subject = signal<CheckoutSubject | null>(null);
  private readonly intervals = signal<Readonly<Record<string, BillingInterval>>>({});
  private readonly handoff = new Subject<void>();
  /** Answers to a start made before the last reset belong to a page no longer shown. */
  private generation = 0;

  readonly communityId = this.community.asReadonly();
  readonly subscribingPlanId = this.planMark.asReadonly();
  readonly buyingProductId = this.productMark.asReadonly();
  readonly buyingContentId = this.contentMark.asReadonly();
  readonly checkoutError = this.error.asReadonly();
  readonly checkoutNotice = this.notice.asReadonly();
  /** The item the current error or notice belongs to. */
  readonly checkoutSubject = this.subject.asReadonly();
  readonly billingIntervals = this.intervals.asReadonly();
  readonly starting = computed(() => this.planMark() !== null || this.productMark() !== null || this.contentMark() !== null);

  /**
   * Emits when a checkout went on in the system browser: this window stays, and the community
   * should be loaded again once the user comes back to it (the next window focus).
   */
  readonly browserHandoff: Observable<void> = this.handoff.asObservable();

  constructor() {
    // Coming back from the payment page with the browser's Back button restores this page as it
    // was left, buttons on "Redirecting...": they are free again, since nothing was bought here.
    if (typeof window === 'undefined') return;
    const restored = (event: PageTransitionEvent) => {
      if (!event.persisted) return;
      this.planMark.set(null);
      this.productMark.set(null);
      this.contentMark.set(null);
    };
    window.addEventListener('pageshow', restored);
    inject(DestroyRef).onDestroy(() => window.removeEventListener('pageshow', restored));
  }

  /** After every load of the community: nothing is starting, no message, every plan monthly. */
  reset(communityId: string): void {
    this.generation++;
    this.community.set(communityId);
    this.planMark.set(null);
    this.productMark.set(null);
    this.contentMark.set(null);
    this.error.set('');
    this.notice.set('');
    this.subject.set(null);
    this.intervals.set({});
  }

  intervalOf(planId: string): BillingInterval {
    return this.intervals()[planId] ?? 'month';
  }

  setInterval(planId: string, interval: BillingInterval): void {
    this.intervals.update((all) => ({ ...all, [planId]: interval }));
  }

  dismissError(): void {
    this.error.set('');
  }

  dismissNotice(): void {
    this.notice.set('');
  }

  /** `referralCode`: the code a member's invitation link left, sent only from the public page. */
  async subscribe(plan: BillingPlan, referralCode?: string | null): Promise<void> {
    const communityId = this.community();
    if (!communityId || this.planMark() !== null) return;
    // A yearly choice only counts where the plan has a yearly price.
    const billingInterval: BillingInterval = this.intervalOf(plan.id) === 'year' && plan.priceYearly != null ? 'year' : 'month';
    await this.run({ kind: 'plan', id: plan.id }, this.planMark, () =>
      this.api.createCheckoutSession(communityId, { billingPlanId: plan.id, billingInterval, referralCode: referralCode || undefined }),
    CHECKOUT_FAILED);
  }

  async buyProduct(product: ShopProduct): Promise<void> {
    const communityId = this.community();
    if (!communityId || this.productMark() !== null) return;
    await this.run({ kind: 'product', id: product.id }, this.productMark, () =>
      this.api.createProductCheckoutSession(communityId, product.id),
    CHECKOUT_FAILED);
  }

  async buyContent(item: ShopContentItem): Promise<void> {
    const communityId = this.community();
    if (!communityId || this.contentMark() !== null) return;
    await this.run({ kind: 'content', id: item.contentId }, this.contentMark, () =>
      this.api.createContentCheckoutSession(communityId, item.contentTypeValue, item.contentId),
    CONTENT_CHECKOUT_FAILED);
  }

  private async run(
    subject: CheckoutSubject,
    mark: WritableSignal<string | null>,
    call: () => Observable<CheckoutSessionResult>,
    fallback: string,
  ): Promise<void> {
    const generation = this.generation;
    mark.set(subject.id);
    this.error.set('');
    this.notice.set('');
    this.subject.set(subject);
    const outcome = await this.starter.start(call(), fallback);
    if (outcome.kind === 'in-browser') this.handoff.next();
    if (generation !== this.generation) return;
    switch (outcome.kind) {
      case 'leaving':
        // The window is on its way to the payment page: the button stays busy.
        return;
      case 'in-browser':
        mark.set(null);
        this.notice.set(CHECKOUT_IN_BROWSER);
        return;
      case 'failed':
        mark.set(null);
        this.error.set(outcome.message);
        return;
    }
  }
}
