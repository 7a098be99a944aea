/** What is wrong with an access choice, if anything: nothing chosen, or paid without a plan. */
export type AccessProblem = 'no-access' | 'no-plan' | null;

export function accessProblem(isFree: boolean | null, selectedPlanIds: readonly string[]): AccessProblem {
  if (isFree === null) return 'no-access';
  if (!isFree && selectedPlanIds.length === 0) return 'no-plan';
  return null;
}

/** Ticking a plan adds it at the end; unticking removes it where it stands. */
export function togglePlanId(selected: readonly string[], planId: string): string[] {
  return selected.includes(planId) ? selected.filter((id) => id !== planId) : [...selected, planId];
}
