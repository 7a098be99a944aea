/**
 * An amount in its own currency, US English style: the currency's sign and two decimals
 * ("$12.50", "€40.00", "-$3.00"). No code means US dollars. A code the browser cannot format
 * still shows the amount, after the code, rather than breaking the page.
 */
export function currencyAmount(amount: number, currency?: string | null): string {
  const value = Number.isFinite(amount) ? amount : 0;
  const code = (currency ?? '').trim() || 'USD';
  try {
    return new Intl.NumberFormat('en-US', { style: 'currency', currency: code, minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(value);
  } catch {
    return `${code} ${value.toFixed(2)}`;
  }
}
