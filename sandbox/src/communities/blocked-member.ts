/** The refusal a person blocked from a community meets when trying to come back in. */
export const blockedFromCommunity = 'You have been blocked from this community';
