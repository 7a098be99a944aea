import { formatMarketPrice } from '../../community/shared/price';
import { lastPriceText, pickBody, plText } from './stock-alert-rules';

describe('stock alert rules', () => {
  it('P/L by side with its sign; "N/A" without a quote or with an entry of 0', () => {
    const cases: [boolean, number, number | undefined, string][] = [
      [true, 100, 90, '+10.00%'],
      [false, 100, 90, '-10.00%'],
      [false, 100, 112.5, '+12.50%'],
      [true, 100, 110, '-10.00%'],
      [false, 0, 90, 'N/A'],
      [false, 100, undefined, 'N/A'],
    ];
    for (const [isShort, entry, last, text] of cases) expect(plText(isShort, entry, last)).toBe(text);
  });

  it('prices: two decimals from 1 up, else four with up to two trailing zeros dropped; "—" without a quote', () => {
    expect([0.5, 0.12, 0.1234, 12.5].map(formatMarketPrice)).toEqual(['0.50', '0.12', '0.1234', '12.50']);
    expect([lastPriceText(90), lastPriceText(undefined)]).toEqual(['$90.00', '—']);
  });

  it("an action or edit sends the position's side, size 0 when empty, and no empty notes or stop loss", () => {
    const body = pickBody({ ticker: ' TSLA ', assetType: 0, action: 2, price: 240, size: '', notes: '  ', stopLoss: '', isShort: true });
    expect(body).toEqual({ ticker: 'TSLA', assetType: 0, action: 2, price: 240, positionSizePercent: 0, isShort: true });
    expect(pickBody({ ticker: 'AAPL', assetType: 0, action: 3, price: 90, size: '2', notes: 'out', stopLoss: '85', isShort: false })).toMatchObject({
      positionSizePercent: 2,
      notes: 'out',
      stopLossPrice: 85,
    });
  });
});
