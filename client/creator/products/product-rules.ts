import { editorLinkAddress } from '../shared/editor-link-rule';
import { ProductBody } from './product-records';

/** "$12.50", "$49" (a trailing ".00" dropped). */
export function productPrice(price: number): string {
  return `$${price.toFixed(2).replace(/\.00$/, '')}`;
}

export function productCountText(count: number): string {
  return `${count} ${count === 1 ? 'product' : 'products'}`;
}

export const DELIVERY_BADGES: Record<number, { label: string; tone: string }> = { 0: { label: 'File', tone: 'blue' }, 1: { label: 'Link', tone: 'purple' } };
export const STATUS_BADGES: Record<number, { label: string; tone: string }> = { 0: { label: 'Draft', tone: 'grey' }, 1: { label: 'Published', tone: 'green' } };

export interface ProductForm {
  title: string;
  description: string;
  isFree: boolean;
  price: number | null;
  deliveryType: number;
  externalUrl: string;
  status: number;
}

/** What keeps a save from going out, in the order the editor checks it; null when it may go. */
export function productFormProblem(form: ProductForm): string | null {
  if (form.title.trim() === '') return 'Title is required';
  if (!form.isFree && !(form.price !== null && form.price > 0)) return 'Price must be greater than 0 for paid products';
  if (form.deliveryType === 1) {
    const url = form.externalUrl.trim();
    if (url === '') return 'External URL is required for link delivery products';
    // Buyers open this address: a web address only.
    const address = editorLinkAddress(url);
    if (address === null || !/^https?:\/\//i.test(url)) return 'External URL must be an http:// or https:// address';
  }
  return null;
}

export function productBody(form: ProductForm): ProductBody {
  const description = form.description.trim();
  return {
    title: form.title.trim(),
    ...(description ? { description } : {}),
    price: form.isFree ? 0 : (form.price ?? 0),
    deliveryType: form.deliveryType,
    ...(form.deliveryType === 1 ? { externalUrl: form.externalUrl.trim() } : {}),
    isFree: form.isFree,
    status: form.status,
  };
}
