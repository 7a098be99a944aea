import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { Router } from '@angular/router';
import { ShellDialogs } from '../../core/main/shell-dialogs.service';
import { ShellState } from '../../core/main/shell-state.service';
import { AdminPaginationComponent } from '../../core/components/admin-pagination.component';
import { AdminListLoader } from '../shared/admin-list-loader';
import { ADMIN_LIST_PAGE_STYLES } from '../shared/admin-list-page-styles';
import { AdminRowRemoval } from '../shared/admin-row-removal';
import { CopyIdButtonComponent } from '../shared/copy-id-button.component';
import { ListPaging } from '../shared/list-paging';
import { DigitalProduct } from './product-records';
import { DELIVERY_BADGES, productCountText, productPrice, STATUS_BADGES } from './product-rules';
import { ProductsApi } from './products.api';
import { RecordPageLinks } from '../shared/record-page-links';

@Component({
  selector: 'app-digital-products',
  imports: [AdminPaginationComponent, CopyIdButtonComponent],
  template: `
    <div class="products-page">
      <div class="filters">
        <input class="nw-input search" type="search" name="search" aria-label="Search products" placeholder="Search products..." [value]="searchText()" (input)="searchText.set($any($event.target).value)" (keydown.enter)="search()" />
        <button type="button" class="nw-button primary" (click)="newProduct()"> New Product </button>
      </div>
      @if (loading()) {
        <p class="state" role="status"><span class="spinner" aria-hidden="true"></span> Loading products...</p>
      } @else if (error()) {
        <div class="state error" role="alert"><p>{{ error() }}</p><button type="button" class="nw-button small" (click)="reload()">Try again</button></div>
      } @else if (products().length === 0) {
        <div class="empty">
          <h2>No digital products yet</h2>
          <p>Create your first digital product to sell to your community.</p>
          <button type="button" class="nw-button primary" (click)="newProduct()">Create Your First Product</button>
        </div>
      } @else {
        <p class="count">{{ countText() }}</p>
        <div class="nw-admin-table">
          <table>
            <thead>
              <tr><th scope="col">Title</th><th scope="col">Price</th><th scope="col">Type</th><th scope="col">Status</th><th scope="col">Sales</th><th scope="col"><span class="visually-hidden">Delete</span></th></tr>
            </thead>
            <tbody>
              @for (product of products(); track product.id) {
                <tr (click)="editor.open(product.id)">
                  <td class="title-cell">
                    <div class="title-row">
                      <a class="title" [attr.href]="editor.address(product.id)" (click)="$event.preventDefault()">{{ product.title }}</a>
                      <app-copy-id-button [id]="product.id" [label]="'Copy the id of ' + product.title" />
                    </div>
                    @if (product.description) {
                      <p class="subline">{{ product.description }}</p>
                    }
                  </td>
                  <td>
                    @if (product.isFree) {
                      <span class="nw-tone-badge green">Free</span>
                    } @else {
                      {{ price(product.price) }}
                    }
                  </td>
                  <td><span [class]="'nw-tone-badge ' + delivery(product).tone">{{ delivery(product).label }}</span></td>
                  <td><span [class]="'nw-tone-badge ' + status(product).tone">{{ status(product).label }}</span></td>
                  <td>{{ product.purchaseCount ?? 0 }}</td>
                  <td class="actions">
                    <button type="button" class="delete" title="Delete product" [attr.aria-label]="'Delete ' + product.title" (click)="remove(product, $event)">🗑</button>
                  </td>
                </tr>
              }
            </tbody>
          </table>
        </div>
        <app-admin-pagination [currentPage]="page()" [pageSize]="pageSize()" [totalCount]="totalCount()" (pageChange)="paging.goTo($event)" (pageSizeChange)="paging.resize($event)" />
      }
    </div>
  `,
  styles: [
    ADMIN_LIST_PAGE_STYLES,
    `
    :host {
      display: block;
    }
    .products-page {
      padding: 24px;
      max-width: 1200px;
      margin: 0 auto;
    }
    .filters {
      display: flex;
      gap: 10px;
      flex-wrap: wrap;
      margin-bottom: 16px;
    }
    .search {
      flex: 1 1 240px;
    }
    .nw-tone-badge.purple {
      background: rgba(139, 92, 246, 0.16);
      color: #a78bfa;
    }
  `,
  ],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class DigitalProductsPage {
  private readonly api = inject(ProductsApi);
  private readonly shell = inject(ShellState);
  private readonly dialogs = inject(ShellDialogs);
  private readonly router = inject(Router);
  protected readonly editor = new RecordPageLinks(this.router, '/app/admin/digital-products/edit');
  protected readonly searchText = signal('');
  protected readonly paging = new ListPaging(() => this.reload());
  protected readonly page = this.paging.page;
  protected readonly pageSize = this.paging.pageSize;
  private readonly list = new AdminListLoader<DigitalProduct>();
  private readonly removal = new AdminRowRemoval(this.dialogs, this.list, this.paging, () => this.communityId);
  protected readonly products = this.list.items;
  protected readonly totalCount = this.list.totalCount;
  protected readonly loading = this.list.loading;
  protected readonly error = this.list.error;
  protected readonly countText = computed(() => productCountText(this.totalCount()));
  protected readonly price = productPrice;
  protected readonly delivery = (product: DigitalProduct) => DELIVERY_BADGES[product.deliveryType] ?? DELIVERY_BADGES[0]!;
  protected readonly status = (product: DigitalProduct) => STATUS_BADGES[product.status] ?? STATUS_BADGES[0]!;
  private appliedSearch = '';
  private communityId: string | undefined;

  constructor() {
    effect(() => {
      const id = this.shell.selectedAdminCommunity()?.id;
      untracked(() => {
        if (id === this.communityId) return;
        this.communityId = id;
        this.page.set(1);
        this.reload();
      });
    });
  }

  protected search(): void {
    this.appliedSearch = this.searchText().trim();
    this.page.set(1);
    this.reload();
  }

  protected newProduct(): void {
    void this.router.navigateByUrl('/app/admin/digital-products/new');
  }

  protected async remove(product: DigitalProduct, event: Event): Promise<void> {
    event.stopPropagation();
    const question = { title: 'Delete Product', message: 'Are you sure you want to delete this product?' };
    await this.removal.remove(product, question, (communityId) => this.api.deleteDigitalProduct(communityId, product.id), 'Digital products');
  }

  protected reload(): void {
    const communityId = this.communityId;
    const call = communityId ? this.api.getDigitalProducts(communityId, { search: this.appliedSearch || undefined, page: this.page(), pageSize: this.pageSize() }) : null;
    void this.list.load(call, (answer) => ({ items: answer.products ?? [], totalCount: answer.totalCount ?? 0 }), { fallback: 'Failed to load digital products' });
  }
}
