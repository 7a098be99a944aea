import { isOutsideAddressAllowed } from '../../core/desktop/outside-address';
import { ShopContentItem, ShopProduct } from './community-home-records';

/** What a product card offers: open what was bought (or is free), a plain label, or buying. */
export type ShopProductAction =
  | { kind: 'open'; label: 'Download' | 'Access'; address: string }
  | { kind: 'label'; label: 'Free' | 'Purchased' }
  | { kind: 'buy' };

/**
 * Delivery 0 is a download, 1 an outside page. An address the desktop service would refuse to
 * open is not offered.
 */
export function shopProductAction(product: ShopProduct): ShopProductAction {
  if (product.isPurchased || product.isFree) {
    const download = product.deliveryType !== 1;
    const address = (download ? product.downloadUrl : product.externalUrl) ?? '';
    if (address && isOutsideAddressAllowed(address)) return { kind: 'open', label: download ? 'Download' : 'Access', address };
    return { kind: 'label', label: product.isPurchased ? 'Purchased' : 'Free' };
  }
  return { kind: 'buy' };
}

export interface ShopContentGroup {
  label: string;
  items: ShopContentItem[];
}

/** Content items grouped by their kind's label, in order of first appearance. */
export function shopContentGroups(items: readonly ShopContentItem[]): ShopContentGroup[] {
  const groups = new Map<string, ShopContentItem[]>();
  for (const item of items) {
    const group = groups.get(item.contentType);
    if (group) group.push(item);
    else groups.set(item.contentType, [item]);
  }
  return [...groups].map(([label, grouped]) => ({ label, items: grouped }));
}
