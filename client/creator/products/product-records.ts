import { PagedResult, ResultEnvelope } from '../../core/records/result-envelope';

export interface DigitalProduct {
  id: string;
  title: string;
  description?: string;
  price: number;
  isFree: boolean;
  /** 0 file, 1 outside link */
  deliveryType: number;
  externalUrl?: string;
  /** 0 draft, 1 published */
  status: number;
  fileName?: string;
  fileSize?: number;
  thumbnailUrl?: string;
  purchaseCount?: number;
}

export interface ProductsAnswer extends PagedResult {
  products?: DigitalProduct[];
}

export interface ProductAnswer extends ResultEnvelope {
  product?: DigitalProduct;
}

export interface ProductBody {
  title: string;
  description?: string;
  price: number;
  deliveryType: number;
  externalUrl?: string;
  isFree: boolean;
  status: number;
}
