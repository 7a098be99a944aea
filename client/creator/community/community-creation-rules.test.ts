import { communityCreationErrors } from './community-creation-rules';

const description = 'x'.repeat(100);
const valid = { name: 'Market Makers', description, category: 'Business', agreed: true };

describe('community creation checks', () => {
  it('shows every error at once', () => {
    expect(communityCreationErrors({ name: '  ', description: '', category: '', agreed: false })).toEqual({
      name: 'Your community needs a name!',
      description: 'Tell the world what your community is about!',
      category: 'Please select a community type',
      agreement: 'You must agree to the Creator Agreement to create a community.',
    });
  });

  it.each([
    ['ab', 'Name must be at least 3 characters'],
    ['  ab  ', 'Name must be at least 3 characters'],
    ['x'.repeat(51), 'Name must be under 50 characters'],
    ['x'.repeat(50), undefined],
    ['  Mãe  ', undefined],
    ['مجتمع', undefined],
  ])('the name %j gives %s', (name, error) => expect(communityCreationErrors({ ...valid, name }).name).toBe(error));

  it('asks for the missing characters of the trimmed description; trailing blanks do not count', () => {
    expect(communityCreationErrors({ ...valid, description: `${'x'.repeat(99)}     ` }).description).toBe(
      'Almost there! Need 1 more characters to paint the full picture.',
    );
    expect(communityCreationErrors(valid)).toEqual({});
  });
});
