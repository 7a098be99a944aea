export const ADMIN_PAGE_SIZE_KEY = 'admin_page_size';
export const ADMIN_PAGE_SIZES: readonly number[] = [10, 25, 50];
const DEFAULT_PAGE_SIZE = 10;

/** The list pages' starting size: a stored 10, 25 or 50, else 10. */
export function readAdminPageSize(): number {
  try {
    const stored = Number(localStorage.getItem(ADMIN_PAGE_SIZE_KEY));
    return ADMIN_PAGE_SIZES.includes(stored) ? stored : DEFAULT_PAGE_SIZE;
  } catch {
    return DEFAULT_PAGE_SIZE;
  }
}

export function storeAdminPageSize(size: number): void {
  try {
    localStorage.setItem(ADMIN_PAGE_SIZE_KEY, String(size));
  } catch {
    // The choice then lasts for this page only.
  }
}
