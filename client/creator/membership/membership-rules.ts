import { AdminBillingPlan, BillingPlanCreateBody, BillingPlanUpdateBody, PlanContentAnswer, PlanContentIds } from './membership-records';

/** The server's limits, checked before sending so that the form says what is wrong at once. */
export const PLAN_LIMITS = {
  nameLength: 100,
  descriptionLength: 2000,
  maxTrialDays: 365,
  maxFeatures: 20,
  featureLength: 200,
} as const;

/** The plan form's fields as typed: the number fields are the inputs' texts. */
export interface PlanForm {
  name: string;
  description: string;
  isFree: boolean;
  priceMonthly: string;
  priceYearly: string;
  trialDays: string;
  badgeLabel: string;
  isActive: boolean;
  features: string[];
}

export function newPlanForm(): PlanForm {
  return { name: '', description: '', isFree: false, priceMonthly: '0', priceYearly: '', trialDays: '0', badgeLabel: '', isActive: true, features: [] };
}

export function planFormOf(plan: AdminBillingPlan): PlanForm {
  return {
    name: plan.name ?? '',
    description: plan.description ?? '',
    isFree: plan.isFree === true,
    priceMonthly: String(Number(plan.priceMonthly) || 0),
    priceYearly: plan.priceYearly != null && Number(plan.priceYearly) > 0 ? String(plan.priceYearly) : '',
    trialDays: String(Number(plan.trialDays) || 0),
    badgeLabel: plan.badgeLabel ?? '',
    isActive: plan.isActive !== false,
    features: Array.isArray(plan.features) ? [...plan.features] : [],
  };
}

/** A typed amount: empty is null, text that is no number is NaN. */
function typedNumber(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === '') return null;
  return /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(trimmed) ? Number(trimmed) : Number.NaN;
}

/** The first thing wrong with the form, else null. `isFree` is the plan's stored choice when editing. */
export function planFormError(form: PlanForm, isFree: boolean): string | null {
  const name = form.name.trim();
  if (name === '') return 'Name is required';
  if (name.length > PLAN_LIMITS.nameLength) return `Name must be at most ${PLAN_LIMITS.nameLength} characters`;
  if (form.description.trim().length > PLAN_LIMITS.descriptionLength) return `Description must be at most ${PLAN_LIMITS.descriptionLength} characters`;
  if (!isFree) {
    const monthly = typedNumber(form.priceMonthly);
    if (Number.isNaN(monthly)) return 'Monthly price must be a number';
    if (monthly === null || monthly <= 0) return 'Monthly price must be greater than $0 for paid plans';
    const yearly = typedNumber(form.priceYearly);
    if (Number.isNaN(yearly)) return 'Yearly price must be a number';
    if (yearly !== null && yearly < 0) return 'Yearly price must be greater than $0 when offered';
    const trial = typedNumber(form.trialDays);
    if (trial !== null && (!Number.isInteger(trial) || trial < 0 || trial > PLAN_LIMITS.maxTrialDays)) {
      return `Free trial must be a whole number of days from 0 to ${PLAN_LIMITS.maxTrialDays}`;
    }
  }
  if (form.features.length > PLAN_LIMITS.maxFeatures) return `A plan may list at most ${PLAN_LIMITS.maxFeatures} features`;
  if (form.features.some((feature) => feature.length > PLAN_LIMITS.featureLength)) {
    return `Each feature must be at most ${PLAN_LIMITS.featureLength} characters`;
  }
  return null;
}

/** The fields both bodies share; pricing and trial follow `isFree`. Call only for a form without error. */
function commonBody(form: PlanForm, isFree: boolean, sortOrder: number): BillingPlanUpdateBody {
  const body: BillingPlanUpdateBody = {
    name: form.name.trim(),
    priceMonthly: isFree ? 0 : typedNumber(form.priceMonthly) ?? 0,
    isActive: form.isActive,
    sortOrder,
    trialDays: isFree ? 0 : typedNumber(form.trialDays) ?? 0,
    features: [...form.features],
  };
  const description = form.description.trim();
  if (description !== '') body.description = description;
  const yearly = isFree ? null : typedNumber(form.priceYearly);
  if (yearly !== null && yearly > 0) body.priceYearly = yearly;
  if (form.badgeLabel) body.badgeLabel = form.badgeLabel;
  return body;
}

/** A new plan goes last: its `sortOrder` is the number of plans there are. */
export function createPlanBody(form: PlanForm, planCount: number): BillingPlanCreateBody {
  const body = commonBody(form, form.isFree, planCount);
  return { ...body, isFree: form.isFree };
}

/** An edited plan keeps its place and its stored choice of free or paid. */
export function updatePlanBody(form: PlanForm, plan: AdminBillingPlan): BillingPlanUpdateBody {
  return commonBody(form, plan.isFree === true, Number(plan.sortOrder) || 0);
}

/** A plan price: "Free" for 0, else dollars with two decimals, a whole amount without ".00". */
export function planPriceText(amount: number): string {
  if (!Number.isFinite(amount) || amount === 0) return 'Free';
  return `$${amount.toFixed(2).replace(/\.00$/, '')}`;
}

/** Monthly recurring revenue: "$0" for 0, else whole dollars with thousands separators. */
export function planMrrText(plan: Pick<AdminBillingPlan, 'priceMonthly' | 'subscriberCount'>): string {
  const amount = (Number(plan.priceMonthly) || 0) * (Number(plan.subscriberCount) || 0);
  if (amount === 0) return '$0';
  return `$${Math.round(amount).toLocaleString('en-US')}`;
}

// ---- The content panel ----

export type ContentSectionKey = 'posts' | 'courses' | 'fileFolders' | 'chatRooms' | 'events';

export interface ContentChoice {
  id: string;
  name: string;
  isFree: boolean;
}

export interface ContentSection {
  key: ContentSectionKey;
  label: string;
  items: ContentChoice[];
}

export const CONTENT_SECTIONS: readonly { key: ContentSectionKey; label: string; idsName: keyof PlanContentIds }[] = [
  { key: 'posts', label: 'Posts', idsName: 'postIds' },
  { key: 'courses', label: 'Courses', idsName: 'courseIds' },
  { key: 'fileFolders', label: 'File Folders', idsName: 'fileFolderIds' },
  { key: 'chatRooms', label: 'Chat Rooms', idsName: 'chatRoomIds' },
  { key: 'events', label: 'Events', idsName: 'eventIds' },
];

export type ContentSelection = Record<ContentSectionKey, string[]>;

interface NamedItem {
  id?: unknown;
  title?: unknown;
  name?: unknown;
  isFree?: unknown;
}

/** The community's items of one kind as check boxes: `title` or `name` by kind, rows without id dropped. */
export function contentChoices(items: readonly NamedItem[] | null | undefined, nameField: 'title' | 'name'): ContentChoice[] {
  if (!Array.isArray(items)) return [];
  return items
    .filter((item) => typeof item?.id === 'string' && item.id !== '')
    .map((item) => ({ id: item.id as string, name: String(item[nameField] ?? ''), isFree: item.isFree === true }));
}

/** The plan's current assignment as five selections of ids. */
export function selectionOf(answer: PlanContentAnswer): ContentSelection {
  const ids = (list: { id?: unknown }[] | null | undefined) =>
    Array.isArray(list) ? list.map((item) => item?.id).filter((id): id is string => typeof id === 'string' && id !== '') : [];
  return {
    posts: ids(answer.posts),
    courses: ids(answer.courses),
    fileFolders: ids(answer.fileFolders),
    chatRooms: ids(answer.chatRooms),
    events: ids(answer.events),
  };
}

/** Ticking toggles the id; a free item is open to everyone and its box does not change. */
export function toggleChoice(selection: ContentSelection, key: ContentSectionKey, item: ContentChoice): ContentSelection {
  if (item.isFree) return selection;
  const ids = selection[key];
  return { ...selection, [key]: ids.includes(item.id) ? ids.filter((id) => id !== item.id) : [...ids, item.id] };
}

/** A free item always shows ticked; a paid one when it is selected. */
export function isTicked(selection: ContentSelection, key: ContentSectionKey, item: ContentChoice): boolean {
  return item.isFree || selection[key].includes(item.id);
}

export function selectedCount(selection: ContentSelection): number {
  return CONTENT_SECTIONS.reduce((sum, section) => sum + selection[section.key].length, 0);
}

export function planContentIds(selection: ContentSelection): PlanContentIds {
  return {
    postIds: [...selection.posts],
    courseIds: [...selection.courses],
    fileFolderIds: [...selection.fileFolders],
    chatRoomIds: [...selection.chatRooms],
    eventIds: [...selection.events],
  };
}
