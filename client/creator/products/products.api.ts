import { Injectable } from '@angular/core';
import { Observable } from 'rxjs';
import { pathSegment, PlatformApi } from '../../core/api/platform-api';
import { queryParams } from '../../core/api/query-params';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { ProductAnswer, ProductBody, ProductsAnswer } from './product-records';

const products = (communityId: string) => `/community/${pathSegment(communityId)}/digital-products`;

/** The administered community's digital products. */
@Injectable({ providedIn: 'root' })
export class ProductsApi extends PlatformApi {
  getDigitalProducts(communityId: string, query: { search?: string; page: number; pageSize: number }): Observable<ProductsAnswer> {
    return this.get<ProductsAnswer>(products(communityId), { params: queryParams({ ...query }) });
  }

  getDigitalProduct(communityId: string, productId: string): Observable<ProductAnswer> {
    return this.get<ProductAnswer>(`${products(communityId)}/${pathSegment(productId)}`);
  }

  createDigitalProduct(communityId: string, body: ProductBody): Observable<ProductAnswer> {
    return this.post<ProductAnswer>(products(communityId), body);
  }

  updateDigitalProduct(communityId: string, productId: string, body: ProductBody): Observable<ProductAnswer> {
    return this.put<ProductAnswer>(`${products(communityId)}/${pathSegment(productId)}`, body);
  }

  deleteDigitalProduct(communityId: string, productId: string): Observable<ResultEnvelope> {
    return this.remove<ResultEnvelope>(`${products(communityId)}/${pathSegment(productId)}`);
  }

  uploadProductFile(communityId: string, productId: string, file: Blob): Observable<ProductAnswer> {
    return this.upload<ProductAnswer>(`${products(communityId)}/${pathSegment(productId)}/upload-file`, file);
  }

  uploadProductThumbnail(communityId: string, productId: string, file: Blob): Observable<ProductAnswer> {
    return this.upload<ProductAnswer>(`${products(communityId)}/${pathSegment(productId)}/upload-thumbnail`, file);
  }
}
