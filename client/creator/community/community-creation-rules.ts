export const NAME_MIN = 3;
export const NAME_MAX = 50;
export const DESCRIPTION_MIN = 100;

export type CommunityCreationField = 'name' | 'category' | 'description' | 'agreement';
export type CommunityCreationErrors = Partial<Record<CommunityCreationField, string>>;

export interface CommunityCreationForm {
  name: string;
  description: string;
  category: string;
  agreed: boolean;
}

/** Every field is checked at once, so all the errors show together; names and descriptions are judged trimmed. */
export function communityCreationErrors(form: CommunityCreationForm): CommunityCreationErrors {
  const errors: CommunityCreationErrors = {};
  const name = form.name.trim();
  if (!name) errors.name = 'Your community needs a name!';
  else if (name.length < NAME_MIN) errors.name = 'Name must be at least 3 characters';
  else if (name.length > NAME_MAX) errors.name = 'Name must be under 50 characters';

  const description = form.description.trim();
  if (!description) errors.description = 'Tell the world what your community is about!';
  else if (description.length < DESCRIPTION_MIN) {
    errors.description = `Almost there! Need ${DESCRIPTION_MIN - description.length} more characters to paint the full picture.`;
  }

  if (!form.category) errors.category = 'Please select a community type';
  if (!form.agreed) errors.agreement = 'You must agree to the Creator Agreement to create a community.';
  return errors;
}
