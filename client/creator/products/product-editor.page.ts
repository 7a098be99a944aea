import { ChangeDetectionStrategy, Component, computed, effect, inject, signal, untracked } from '@angular/core';
import { toSignal } from '@angular/core/rxjs-interop';
import { ActivatedRoute, Router } from '@angular/router';
import { map } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { fileSizeText } from '../../community/media/member-file-rules';
import { safeLink } from '../../core/display/safe-link';
import { DigitalProduct } from './product-records';
import { productBody, ProductForm, productFormProblem } from './product-rules';
import { ProductsApi } from './products.api';
import { FORM_FIELD_STYLES } from '../shared/creator-tool-styles';

@Component({
  selector: 'app-product-editor',
  template: `
    <div class="editor-page">
      <div class="top-bar">
        <button type="button" class="nw-button small" title="Back to digital products" (click)="back()">Products</button>
        <span class="save-state" role="status">{{ saveState() }}</span>
        <button type="button" class="nw-button primary save" [disabled]="saving()" (click)="save()">{{ productId() ? ' Update Product ' : ' Save Product ' }}</button>
      </div>
      @if (error()) {
        <div class="nw-banner error" role="alert">{{ error() }}<button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="error.set('')">×</button></div>
      }
      @if (loading()) {
        <p class="state" role="status">Loading product...</p>
      } @else {
        <input class="nw-input title" name="title" placeholder="Product title" aria-label="Title" maxlength="200" [value]="form().title" (input)="change({ title: $any($event.target).value })" />
        <label class="field"><span>Description</span><textarea class="nw-input" name="description" rows="4" maxlength="5000" placeholder="Describe your digital product..." [value]="form().description" (input)="change({ description: $any($event.target).value })"></textarea></label>
        <section class="nw-card">
          <h2>Pricing</h2>
          <label class="choice"><input type="checkbox" name="isFree" [checked]="form().isFree" (change)="setFree($any($event.target).checked)" /> Free product</label>
          @if (!form().isFree) {
            <label class="price"><span aria-hidden="true">$</span><input class="nw-input" type="number" name="price" aria-label="Price" min="0" step="0.01" placeholder="0.00" [value]="form().price ?? ''" (input)="change({ price: numberOf($any($event.target).value) })" /></label>
          }
        </section>
        <section class="nw-card">
          <h2>Status</h2>
          <div class="choices">
            <label class="choice"><input type="radio" name="status" [checked]="form().status === 0" (change)="change({ status: 0 })" /> Draft</label>
            <label class="choice"><input type="radio" name="status" [checked]="form().status === 1" (change)="change({ status: 1 })" /> Published</label>
          </div>
        </section>
        <section class="nw-card">
          <h2>Delivery</h2>
          <div class="choices">
            <label class="choice"><input type="radio" name="delivery" [checked]="form().deliveryType === 0" (change)="change({ deliveryType: 0 })" /> Downloadable File </label>
            <label class="choice"><input type="radio" name="delivery" [checked]="form().deliveryType === 1" (change)="change({ deliveryType: 1 })" /> External Link </label>
          </div>
          @if (form().deliveryType === 0) {
            <label class="nw-drop-zone file-zone">
              <input type="file" name="productFile" (change)="chooseFile($event, 'file')" />
              @if (uploadingFile()) {
                <span>Uploading file...</span>
              } @else if (fileName()) {
                <span class="file-name">{{ fileName() }}</span><small>{{ fileSize() }}</small><small>Change file</small>
              } @else {
                <span>Click to upload a file</span><small>PDF, ZIP, or any file up to 50MB</small>
              }
            </label>
          } @else {
            <label class="field"><span>External URL</span><input class="nw-input" name="externalUrl" type="url" maxlength="2000" placeholder="https://example.com/your-product" [value]="form().externalUrl" (input)="change({ externalUrl: $any($event.target).value })" /></label>
          }
        </section>
        <section class="nw-card">
          <h2>Thumbnail</h2>
          <label class="nw-drop-zone thumb-zone">
            <input type="file" name="thumbnail" accept="image/*" (change)="chooseFile($event, 'thumbnail')" />
            @if (uploadingThumb()) {
              <span>Uploading thumbnail...</span>
            } @else if (thumbnail(); as src) {
              <img [src]="src" alt="Product thumbnail" /><small>Change thumbnail</small>
            } @else {
              <span>Click to upload a thumbnail image</span><small>Recommended: 400x300 or larger</small>
            }
          </label>
        </section>
      }
    </div>
  `,
  styleUrls: ['./product-editor.page.css'],
  styles: [FORM_FIELD_STYLES],
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class ProductEditorPage {
  private readonly api = inject(ProductsApi);
  private readonly shell = inject(ShellState);
  private readonly router = inject(Router);
  private readonly routeId = toSignal(inject(ActivatedRoute).paramMap.pipe(map((params) => params.get('productId'))), { initialValue: null });

  /** The product being edited: the route's, or the one the first save made. */
  protected readonly productId = signal<string | null>(null);
  protected readonly form = signal<ProductForm>({ title: '', description: '', isFree: false, price: null, deliveryType: 0, externalUrl: '', status: 0 });
  protected readonly loading = signal(false);
  protected readonly saving = signal(false);
  protected readonly error = signal('');
  protected readonly dirty = signal(false);
  protected readonly savedAt = signal<Date | null>(null);
  protected readonly fileName = signal('');
  protected readonly fileBytes = signal<number | undefined>(undefined);
  protected readonly thumbnailUrl = signal<string | null>(null);
  protected readonly uploadingFile = signal(false);
  protected readonly uploadingThumb = signal(false);
  protected readonly fileSize = computed(() => (this.fileBytes() === undefined ? '' : fileSizeText(this.fileBytes())));
  protected readonly thumbnail = computed(() => safeLink(this.thumbnailUrl()));
  protected readonly saveState = computed(() => {
    if (this.saving()) return ' Saving... ';
    if (this.dirty()) return 'Unsaved changes';
    const at = this.savedAt();
    return at ? `Saved at ${at.toLocaleTimeString('en-US', { hour: 'numeric', minute: '2-digit' })}` : '';
  });

  private communityId: string | undefined;
  private loadNumber = 0;

  constructor() {
    // Waits for the selection (a reload has it only after the shell's first read) and the route.
    effect(() => {
      const communityId = this.shell.selectedAdminCommunity()?.id;
      const id = this.routeId();
      untracked(() => {
        if (!communityId) return;
        const sameProduct = communityId === this.communityId && id === this.productId();
        this.communityId = communityId;
        if (sameProduct) return;
        this.productId.set(id);
        if (id) void this.load(communityId, id);
      });
    });
  }

  protected numberOf(text: string): number | null {
    const value = Number(text);
    return text.trim() === '' || !Number.isFinite(value) ? null : value;
  }

  protected change(fields: Partial<ProductForm>): void {
    this.form.set({ ...this.form(), ...fields });
    this.dirty.set(true);
  }

  protected setFree(free: boolean): void {
    this.change(free ? { isFree: true, price: 0 } : { isFree: false });
  }

  protected back(): void {
    void this.router.navigateByUrl('/app/admin/digital-products');
  }

  protected async save(): Promise<void> {
    const communityId = this.communityId;
    if (!communityId || this.saving()) return;
    const problem = productFormProblem(this.form());
    if (problem) {
      this.error.set(problem);
      return;
    }
    const id = this.productId();
    const body = productBody(this.form());
    this.saving.set(true);
    this.error.set('');
    const call = id ? this.api.updateDigitalProduct(communityId, id, body) : this.api.createDigitalProduct(communityId, body);
    const outcome = await settle(call, (answer) => answer.product, { fallback: 'Failed to save product', accept: (answer) => id !== null || Boolean(answer.product?.id) });
    this.saving.set(false);
    if (communityId !== this.communityId) return;
    if (!outcome.ok) {
      this.error.set(outcome.message);
      return;
    }
    this.dirty.set(false);
    this.savedAt.set(new Date());
    if (!id && outcome.value) {
      // The new product is named in the address; the page stays as it is, now editing it.
      this.productId.set(outcome.value.id);
      void this.router.navigate(['/app/admin/digital-products/edit', outcome.value.id], { replaceUrl: true });
    }
  }

  protected async chooseFile(event: Event, which: 'file' | 'thumbnail'): Promise<void> {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    input.value = '';
    const communityId = this.communityId;
    const id = this.productId();
    if (!file || !communityId) return;
    if (!id) {
      // Nothing is sent for a product that does not exist yet.
      this.error.set(which === 'file' ? 'Please save the product first before uploading a file.' : 'Please save the product first before uploading a thumbnail.');
      return;
    }
    const busy = which === 'file' ? this.uploadingFile : this.uploadingThumb;
    busy.set(true);
    this.error.set('');
    const call = which === 'file' ? this.api.uploadProductFile(communityId, id, file) : this.api.uploadProductThumbnail(communityId, id, file);
    const outcome = await settle(call, (answer) => answer.product, { fallback: which === 'file' ? 'Failed to upload file' : 'Failed to upload thumbnail' });
    busy.set(false);
    if (communityId !== this.communityId || id !== this.productId()) return;
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? (which === 'file' ? 'Failed to upload file' : 'Failed to upload thumbnail') : outcome.message);
      return;
    }
    if (which === 'file') {
      this.fileName.set(outcome.value.fileName ?? file.name);
      this.fileBytes.set(outcome.value.fileSize ?? file.size);
    } else {
      this.thumbnailUrl.set(outcome.value.thumbnailUrl ?? null);
    }
  }

  private async load(communityId: string, id: string): Promise<void> {
    const number = ++this.loadNumber;
    this.loading.set(true);
    this.error.set('');
    const outcome = await settle(this.api.getDigitalProduct(communityId, id), (answer) => answer.product, { fallback: 'Failed to load product' });
    if (number !== this.loadNumber) return;
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to load product' : outcome.message);
      return;
    }
    this.apply(outcome.value);
  }

  private apply(product: DigitalProduct): void {
    this.form.set({
      title: product.title,
      description: product.description ?? '',
      isFree: product.isFree,
      price: product.isFree ? 0 : product.price,
      deliveryType: product.deliveryType === 1 ? 1 : 0,
      externalUrl: product.externalUrl ?? '',
      status: product.status === 1 ? 1 : 0,
    });
    this.fileName.set(product.fileName ?? '');
    this.fileBytes.set(product.fileSize);
    this.thumbnailUrl.set(product.thumbnailUrl ?? null);
    this.dirty.set(false);
  }
}
