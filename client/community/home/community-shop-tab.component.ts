import { ChangeDetectionStrategy, Component, computed, inject, input, output } from '@angular/core';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { BANNER_GRADIENTS } from '../../core/display/banner-gradient';
import { formatPrice } from '../shared/price';
import { CommunityCheckoutState } from './community-checkout-state';
import { CommunityHome, ShopProduct } from './community-home-records';
import { shopContentGroups, shopProductAction } from './shop-product-action';

/**
 * The shop of a community home: digital products, then single pieces of content grouped by kind.
 * Buying goes through the page's `CommunityCheckoutState`; downloads and outside products open
 * beside the client.
 */
@Component({
  selector: 'app-community-shop-tab',
  template: `
    @if (home().digitalProducts.length > 0) {
      <ul class="grid">
        @for (product of home().digitalProducts; track product.id; let index = $index) {
          <li class="card nw-card">
            <span class="cover" [style.background]="product.thumbnailUrl ? null : gradient(index)">
              @if (product.thumbnailUrl) {
                <img [src]="product.thumbnailUrl" alt="" loading="lazy" />
              }
              <span class="price">{{ product.isFree ? 'Free' : price(product.price) }}</span>
            </span>
            <div class="body">
              <h3>{{ product.title }}</h3>
              @if (product.description) {
                <p class="description">{{ product.description }}</p>
              }
              @let action = actionOf(product);
              @switch (action.kind) {
                @case ('open') {
                  <button type="button" class="nw-button primary" (click)="openAddress(action.address)"> {{ action.label }} </button>
                }
                @case ('label') {
                  <span class="label">{{ action.label }}</span>
                }
                @default {
                  <button type="button" class="nw-button primary" [disabled]="checkout.buyingProductId() === product.id" (click)="checkout.buyProduct(product)">
                    {{ checkout.buyingProductId() === product.id ? 'Processing...' : 'Buy ' + price(product.price) }}
                  </button>
                }
              }
            </div>
          </li>
        }
      </ul>
    }
    @for (group of contentGroups(); track group.label) {
      <section class="group">
        <h3>{{ group.label }}</h3>
        <ul class="grid">
          @for (item of group.items; track item.contentId) {
            <li class="card nw-card">
              <div class="body">
                <span class="price inline">{{ price(item.price) }}</span>
                <h4>{{ item.title }}</h4>
                @if (item.description) {
                  <p class="description">{{ item.description }}</p>
                }
                @if (item.isPurchased) {
                  <button type="button" class="nw-button" disabled> Purchased </button>
                } @else {
                  <button type="button" class="nw-button primary" [disabled]="checkout.buyingContentId() === item.contentId" (click)="checkout.buyContent(item)">
                    {{ checkout.buyingContentId() === item.contentId ? 'Processing...' : 'Buy ' + price(item.price) }}
                  </button>
                }
              </div>
            </li>
          }
        </ul>
      </section>
    }
  `,
  styles: `
    :host {
      display: flex;
      flex-direction: column;
      gap: 28px;
    }
    .grid {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(220px, 1fr));
      gap: 16px;
    }
    .card {
      display: flex;
      flex-direction: column;
      padding: 0;
      overflow: hidden;
      text-align: left;
    }
    .cover {
      position: relative;
      display: block;
      height: 140px;
      background: var(--bg-input);
    }
    .cover img {
      width: 100%;
      height: 100%;
      object-fit: cover;
    }
    .price {
      position: absolute;
      top: 10px;
      right: 10px;
      padding: 3px 10px;
      border-radius: 999px;
      background: var(--bg-elevated);
      color: var(--text-primary);
      font-size: 13px;
      font-weight: 700;
    }
    .price.inline {
      position: static;
      align-self: flex-start;
      background: var(--bg-input);
    }
    .body {
      display: flex;
      flex-direction: column;
      gap: 8px;
      flex: 1;
      padding: 14px 16px 16px;
    }
    .body > button,
    .label {
      margin-top: auto;
    }
    h3 {
      margin: 0;
      font-size: 17px;
    }
    .group > h3 {
      margin-bottom: 12px;
    }
    h4 {
      margin: 0;
      font-size: 16px;
    }
    .description {
      margin: 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .label {
      font-weight: 700;
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityShopTabComponent {
  protected readonly checkout = inject(CommunityCheckoutState);
  private readonly desktop = inject(DesktopShellService);
  readonly home = input.required<CommunityHome>();
  /** Nothing in the shop is locked; kept so every tab reports locks the same way. */
  readonly locked = output<void>();

  protected readonly contentGroups = computed(() => shopContentGroups(this.home().shopContentItems));
  protected readonly price = formatPrice;
  protected readonly actionOf = shopProductAction;

  protected gradient(index: number): string {
    return BANNER_GRADIENTS[index % BANNER_GRADIENTS.length]!;
  }

  protected openAddress(address: string): void {
    this.desktop.openUrl(address);
  }
}
