const maxSlugLength = 80;

/** Lower-case words of the title joined by hyphens ("Pro Q&A: Dividends" gives "pro-q-a-dividends"). */
export function slugFromTitle(title: string): string {
  const slug = title
    .normalize('NFKD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .slice(0, maxSlugLength)
    .replace(/^-+|-+$/g, '');
  return slug || 'event';
}
