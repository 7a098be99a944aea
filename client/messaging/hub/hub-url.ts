import { InjectionToken } from '@angular/core';
import { environment } from '../../core/environments/environment';

/** The chat hub address (`hubUrl`), injectable so tests can point it elsewhere. */
export const HUB_URL = new InjectionToken<string>('HUB_URL', {
  providedIn: 'root',
  factory: () => environment.hubUrl,
});
