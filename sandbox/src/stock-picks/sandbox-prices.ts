/**
 * Last prices the sandbox answers with, fixed so that pages and tests see the same numbers and
 * nothing goes to the network. Tickers not listed have no price.
 */
const prices: Record<string, { lastPrice: number; changePercent: number }> = {
  AAPL: { lastPrice: 198.4, changePercent: 0.84 },
  MSFT: { lastPrice: 452.1, changePercent: -0.32 },
  NVDA: { lastPrice: 131.25, changePercent: 2.41 },
  ASML: { lastPrice: 1012.8, changePercent: -1.12 },
  TSLA: { lastPrice: 248.5, changePercent: -2.05 },
  AMZN: { lastPrice: 186.3, changePercent: 0.57 },
  META: { lastPrice: 512.7, changePercent: 1.03 },
  AMD: { lastPrice: 158.9, changePercent: 3.18 },
  VTI: { lastPrice: 268.45, changePercent: 0.21 },
  VXUS: { lastPrice: 61.2, changePercent: -0.15 },
  BND: { lastPrice: 72.35, changePercent: 0.04 },
  QQQ: { lastPrice: 486.2, changePercent: 0.66 },
  SPY: { lastPrice: 548.9, changePercent: 0.38 },
  XLE: { lastPrice: 91.7, changePercent: -0.74 },
  BTC: { lastPrice: 64250, changePercent: 1.85 },
  ETH: { lastPrice: 3420.5, changePercent: -0.92 },
  SOL: { lastPrice: 142.3, changePercent: 4.1 },
  DOGE: { lastPrice: 0.1234, changePercent: -3.4 },
};

/** A quote a test set (test mode only): it stands in for the fixed table's. */
export function setSandboxQuote(ticker: string, lastPrice: number, changePercent = 0): void {
  prices[ticker] = { lastPrice, changePercent };
}

export function lastPricesOf(tickers: Iterable<string>): Record<string, { lastPrice: number }> {
  const found: Record<string, { lastPrice: number }> = {};
  for (const ticker of tickers) {
    const price = Object.hasOwn(prices, ticker) ? prices[ticker] : undefined;
    if (price) found[ticker] = { lastPrice: price.lastPrice };
  }
  return found;
}

export function dailyPricesOf(tickers: Iterable<string>): Record<string, { lastPrice: number; changePercent: number }> {
  const found: Record<string, { lastPrice: number; changePercent: number }> = {};
  for (const ticker of tickers) {
    const price = Object.hasOwn(prices, ticker) ? prices[ticker] : undefined;
    if (price) found[ticker] = { ...price };
  }
  return found;
}
