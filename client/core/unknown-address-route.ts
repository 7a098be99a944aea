import { inject } from '@angular/core';
import { Route, Router, UrlSegment } from '@angular/router';

/**
 * Last child of an area: an address no page of the area answers. Unlike a redirect row it
 * lets the area's own guards run first (a signed-out visitor keeps the address as the return
 * address), then goes where every unknown address goes. The area's bare address is not matched.
 */
export const unknownAddressUnder: Route = {
  matcher: (segments: UrlSegment[]) => (segments.length > 0 ? { consumed: segments } : null),
  canActivate: [() => inject(Router).parseUrl('/')],
  children: [],
};
