import { TestBed } from '@angular/core/testing';
import { AdminPaginationComponent } from './admin-pagination.component';
import { readAdminPageSize } from './admin-page-size';

function render(currentPage: number, pageSize: number, totalCount: number) {
  const fixture = TestBed.createComponent(AdminPaginationComponent);
  fixture.componentRef.setInput('currentPage', currentPage);
  fixture.componentRef.setInput('pageSize', pageSize);
  fixture.componentRef.setInput('totalCount', totalCount);
  fixture.detectChanges();
  return fixture;
}

function buttons(element: HTMLElement): string[] {
  return Array.from(element.querySelectorAll('button')).map((button) => button.textContent?.trim() ?? '');
}

describe('paging control', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    // page, size, total → pages, first, last
    [1, 10, 0, 1, 0, 0],
    [1, 10, 5, 1, 1, 5],
    [1, 10, 10, 1, 1, 10],
    [2, 10, 11, 2, 11, 11],
    [3, 10, 25, 3, 21, 25],
    [2, 25, 60, 3, 26, 50],
  ])('page %i of size %i with %i items: %i pages, items %i–%i', (page, size, total, pages, first, last) => {
    const component = render(page, size, total).componentInstance;
    expect([component.totalPages(), component.firstItem(), component.lastItem()]).toEqual([pages, first, last]);
  });

  it('on the last page shows the range and only " Prev "', () => {
    const element: HTMLElement = render(3, 10, 25).nativeElement;
    expect(element.textContent).toContain('Showing 21–25 of 25');
    expect(element.textContent).toContain('Page 3 of 3');
    expect(buttons(element)).toEqual(['Prev']);
  });

  it('on the first page offers only " Next ", which asks for page 2', () => {
    const fixture = render(1, 10, 25);
    const requested: number[] = [];
    fixture.componentInstance.pageChange.subscribe((page) => requested.push(page));
    expect(buttons(fixture.nativeElement)).toEqual(['Next']);
    (fixture.nativeElement as HTMLElement).querySelector('button')?.click();
    expect(requested).toEqual([2]);
  });

  it('shows nothing without items', () => {
    expect((render(1, 10, 0).nativeElement as HTMLElement).textContent?.trim()).toBe('');
  });

  it('stores a chosen size and reports it', () => {
    const fixture = render(1, 10, 100);
    const chosen: number[] = [];
    fixture.componentInstance.pageSizeChange.subscribe((size) => chosen.push(size));
    const select = (fixture.nativeElement as HTMLElement).querySelector('select') as HTMLSelectElement;
    expect(Array.from(select.options).map((option) => option.textContent?.trim())).toEqual(['10 / page', '25 / page', '50 / page']);
    select.value = '25';
    select.dispatchEvent(new Event('change'));
    expect(chosen).toEqual([25]);
    expect(readAdminPageSize()).toBe(25);
  });

  it.each([
    ['50', 50],
    ['100', 10],
    ['abc', 10],
    [null, 10],
  ])('a stored page size of %s starts lists at %i', (stored, expected) => {
    if (stored !== null) localStorage.setItem('admin_page_size', stored);
    expect(readAdminPageSize()).toBe(expected);
  });
});
