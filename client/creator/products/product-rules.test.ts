import { productBody, productFormProblem, productPrice, type ProductForm } from './product-rules';

const form = (fields: Partial<ProductForm> = {}): ProductForm => ({ title: 'Guide', description: '', isFree: false, price: 19, deliveryType: 0, externalUrl: '', status: 0, ...fields });

describe('product rules', () => {
  it('prices drop a trailing ".00"', () => {
    expect([productPrice(49), productPrice(12.5), productPrice(9.99)]).toEqual(['$49', '$12.50', '$9.99']);
  });

  it('a save is refused for no title, a paid price of 0, and a link that is missing or not http(s)', () => {
    const cases: [Partial<ProductForm>, string | null][] = [
      [{ title: '  ' }, 'Title is required'],
      [{ price: 0 }, 'Price must be greater than 0 for paid products'],
      [{ price: null }, 'Price must be greater than 0 for paid products'],
      [{ isFree: true, price: 0 }, null],
      [{ deliveryType: 1 }, 'External URL is required for link delivery products'],
      [{ deliveryType: 1, externalUrl: 'javascript:alert(1)' }, 'External URL must be an http:// or https:// address'],
      [{ deliveryType: 1, externalUrl: 'example.com/x' }, 'External URL must be an http:// or https:// address'],
      [{ deliveryType: 1, externalUrl: 'https://example.com/x' }, null],
    ];
    for (const [fields, problem] of cases) expect(productFormProblem(form(fields))).toBe(problem);
  });

  it('a free product sends price 0; a file product sends no link; an empty description is left out', () => {
    expect(productBody(form({ isFree: true, price: 25, externalUrl: 'https://x.example.com' }))).toEqual({ title: 'Guide', price: 0, deliveryType: 0, isFree: true, status: 0 });
  });
});
