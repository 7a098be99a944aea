import { categoryStyle, UNKNOWN_CATEGORY } from './community-categories';

const KNOWN = [
  'technology', 'gaming', 'fitness & health', 'fitness', 'music', 'art & design', 'art', 'photography', 'education', 'business',
  'finance & investing', 'food & cooking', 'cooking', 'travel', 'fashion & beauty', 'sports', 'science', 'film & video', 'writing',
  'podcasting', 'diy & crafts', 'lifestyle', 'health', 'parenting & family', 'pets & animals', 'spirituality', 'other',
];
const GLOBE = '🌐';

describe('community categories', () => {
  it.each([
    ['Technology', '#5865f2', 'linear-gradient(135deg, #667eea 0%, #764ba2 100%)'],
    ['TECHNOLOGY', '#5865f2', 'linear-gradient(135deg, #667eea 0%, #764ba2 100%)'],
    ['Gaming', '#f093fb', undefined],
    ['Finance & Investing', '#48bb78', 'linear-gradient(135deg, #48bb78 0%, #38a169 100%)'],
    ['finance & INVESTING', '#48bb78', 'linear-gradient(135deg, #48bb78 0%, #38a169 100%)'],
  ])('%s has accent %s', (name, accent, gradient) => {
    const style = categoryStyle(name);
    expect(style.accent).toBe(accent);
    if (gradient) expect(style.gradient).toBe(gradient);
    expect(style.icon).not.toBe(GLOBE);
  });

  it('knows every listed name, each with its own icon and never the globe', () => {
    const icons = KNOWN.map((name) => categoryStyle(name).icon);
    expect(icons).not.toContain(GLOBE);
    expect(new Set(icons).size).toBe(KNOWN.length);
    for (const name of KNOWN.filter((entry) => entry !== 'other')) expect(categoryStyle(name), name).not.toBe(UNKNOWN_CATEGORY);
  });

  it.each([
    ['an unknown name', 'Underwater Basket Weaving'],
    ['a 61-character name', 'x'.repeat(61)],
    ['a name of an Object property', 'constructor'],
    ['the prototype key', '__proto__'],
    ['a name with spaces around a known one', ' music '],
    ['no name', undefined],
    ['an empty name', ''],
  ])('%s takes the colours of "other" and a globe', (_label, name) => {
    expect(categoryStyle(name)).toEqual({
      tint: 'rgba(160, 174, 192, 0.12)',
      accent: '#a0aec0',
      gradient: 'linear-gradient(135deg, #a0aec0 0%, #718096 100%)',
      icon: GLOBE,
    });
  });

  it('draws "other" in the same colours as unknown names, with its own icon', () => {
    const other = categoryStyle('Other');
    expect({ ...other, icon: GLOBE }).toEqual(UNKNOWN_CATEGORY);
    expect(other.icon).not.toBe(GLOBE);
  });
});
