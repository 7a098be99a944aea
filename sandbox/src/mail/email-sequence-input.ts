import type { BillingPlanRow } from '../communities/billing-plan.js';
import { badRequest } from '../http/api-error.js';
import type { JsonObject } from '../http/json-body.js';
import { readTargetPlans } from './email-audience-input.js';
import type { EmailSequenceRow, EmailSequenceStepRow, SequenceSettings, StepFields } from './email-sequence-store.js';
import { planTargetsOf } from './email-sequence-store.js';

const maxNameLength = 200;
const maxSubjectLength = 200;
const maxBodyLength = 500_000;
export const maxDelayDays = 365;

function trimmedText(value: unknown, field: string, label: string, max: number): string {
  if (typeof value !== 'string' || value.trim() === '') throw badRequest(`${label} is required`);
  const text = value.trim();
  if ([...text].length > max) throw badRequest(`${label} must be at most ${max} characters`);
  return text;
}

function flag(value: unknown, field: string, fallback: boolean): boolean {
  if (value === undefined || value === null) return fallback;
  if (typeof value !== 'boolean') throw badRequest(`${field} must be true or false`);
  return value;
}

/**
 * Sequence settings from a create or an update: fields left out keep their stored value (so a
 * body of only `isActive` toggles); all paid clears the plan ids; a plan audience needs a plan.
 */
export function readSequenceSettings(body: JsonObject, plans: readonly BillingPlanRow[], stored?: EmailSequenceRow): SequenceSettings {
  const name = body.name === undefined && stored ? stored.name : trimmedText(body.name, 'name', 'Name', maxNameLength);
  const isActive = flag(body.isActive, 'isActive', stored ? stored.is_active === 1 : true);
  const targetAllPaid = flag(body.targetAllPaid, 'targetAllPaid', stored ? stored.target_all_paid === 1 : true);
  let planTargetIds: string[] = [];
  if (!targetAllPaid) {
    planTargetIds = body.planTargetIds === undefined && stored ? planTargetsOf(stored) : readTargetPlans(body, 'planTargetIds', plans);
    if (planTargetIds.length === 0) throw badRequest('Choose at least one plan when not targeting all paid members');
  }
  return { name, isActive, targetAllPaid, planTargetIds };
}

/** Step fields; on an update, fields left out keep their stored value. */
export function readStepFields(body: JsonObject, stored?: EmailSequenceStepRow): StepFields {
  const subject = body.subject === undefined && stored ? stored.subject : trimmedText(body.subject, 'subject', 'Subject', maxSubjectLength);
  let htmlBody = stored?.html_body ?? '';
  if (body.htmlBody !== undefined) {
    if (typeof body.htmlBody !== 'string') throw badRequest('htmlBody must be text');
    if (body.htmlBody.length > maxBodyLength) throw badRequest(`Body must be at most ${maxBodyLength} characters`);
    htmlBody = body.htmlBody;
  }
  let delayDays = stored?.delay_days ?? 1;
  if (body.delayDays !== undefined) {
    const days = body.delayDays;
    if (typeof days !== 'number' || !Number.isInteger(days) || days < 0 || days > maxDelayDays) {
      throw badRequest(`delayDays must be a whole number from 0 to ${maxDelayDays}`);
    }
    delayDays = days;
  }
  const isActive = flag(body.isActive, 'isActive', stored ? stored.is_active === 1 : true);
  return { subject, htmlBody, delayDays, isActive };
}
