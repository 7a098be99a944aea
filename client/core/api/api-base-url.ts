import { InjectionToken } from '@angular/core';
import { environment } from '../environments/environment';

/** The platform API base (`apiUrl`), injectable so tests can point it elsewhere. */
export const API_BASE_URL = new InjectionToken<string>('API_BASE_URL', {
  providedIn: 'root',
  factory: () => environment.apiUrl.replace(/\/+$/, ''),
});
