import { Router } from '@angular/router';

/**
 * Where a list's rows lead (`base` followed by the record's id): the address the title link
 * carries, so it can be opened or copied like any link, and the navigation a row click makes.
 */
export class RecordPageLinks {
  constructor(
    private readonly router: Router,
    private readonly base: string,
  ) {}

  address(id: string): string {
    return this.router.serializeUrl(this.router.createUrlTree([this.base, id]));
  }

  open(id: string): void {
    void this.router.navigate([this.base, id]);
  }
}
