import { administeredCommunity, recordOfCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { badRequest, notFound } from '../http/api-error.js';
import { isGuid } from '../http/field-checks.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import { readSequenceSettings, readStepFields } from '../mail/email-sequence-input.js';
import { planTargetsOf, type EmailSequenceRow, type EmailSequenceStepRow } from '../mail/email-sequence-store.js';
import type { SandboxServices } from '../sandbox-services.js';

const sequenceNotFound = 'Email sequence not found';
const stepNotFound = 'Sequence step not found';

function toSequence(row: EmailSequenceRow, stepCount: number): Record<string, unknown> {
  return {
    id: row.id,
    name: row.name,
    isActive: row.is_active === 1,
    targetAllPaid: row.target_all_paid === 1,
    planTargetIds: planTargetsOf(row),
    stepCount,
    createdAt: row.created_at,
  };
}

function toStep(row: EmailSequenceStepRow & { sent_count?: number }): Record<string, unknown> {
  return {
    id: row.id,
    subject: row.subject,
    htmlBody: row.html_body,
    delayDays: row.delay_days,
    isActive: row.is_active === 1,
    sortOrder: row.sort_order,
    sentCount: row.sent_count ?? 0,
  };
}

/** A creator's drip sequences: their settings and steps; the sequence runner sends them. */
export function addEmailSequenceRoutes(router: Router, services: SandboxServices): void {
  const { communities, emailSequences, plans, sequenceRunner } = services;
  const base = '/community/:communityId/email-sequences';
  const administered = (ctx: AuthedRouteContext): CommunityRow => administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
  const sequenceOf = (ctx: AuthedRouteContext): { community: CommunityRow; sequence: EmailSequenceRow } => {
    const community = administered(ctx);
    const id = ctx.params.sequenceId!;
    return { community, sequence: recordOfCommunity(isGuid(id) ? emailSequences.find(id) : undefined, community, sequenceNotFound) };
  };
  const stepOf = (ctx: AuthedRouteContext, sequence: EmailSequenceRow): EmailSequenceStepRow => {
    const id = ctx.params.stepId!;
    const step = isGuid(id) ? emailSequences.findStep(id) : undefined;
    if (!step || step.sequence_id !== sequence.id) throw notFound(stepNotFound);
    return step;
  };
  const answer = (sequence: EmailSequenceRow) => {
    const steps = emailSequences.steps(sequence.id);
    return { success: true, sequence: toSequence(sequence, steps.length), steps: steps.map(toStep) };
  };

  router.addAuthed('GET', base, (ctx) => {
    const community = administered(ctx);
    return { success: true, sequences: emailSequences.list(community.id).map((row) => toSequence(row, row.step_count)) };
  });

  router.addAuthed('POST', base, (ctx) => {
    const community = administered(ctx);
    const settings = readSequenceSettings(ctx.body, plans.listAll(community.id));
    const sequence = emailSequences.create(community.id, settings, new Date().toISOString());
    ctx.status = 201;
    return { success: true, sequence: toSequence(sequence, 0) };
  });

  router.addAuthed('GET', `${base}/:sequenceId`, (ctx) => answer(sequenceOf(ctx).sequence));

  router.addAuthed('PUT', `${base}/:sequenceId`, (ctx) => {
    const { community, sequence } = sequenceOf(ctx);
    const wasActive = sequence.is_active === 1;
    const updated = emailSequences.update(sequence.id, readSequenceSettings(ctx.body, plans.listAll(community.id), sequence));
    // What came due while the sequence was paused goes out now rather than at the next tick.
    if (!wasActive && updated.is_active === 1) sequenceRunner.runDue();
    return { success: true, sequence: toSequence(updated, emailSequences.steps(updated.id).length) };
  });

  router.addAuthed('DELETE', `${base}/:sequenceId`, (ctx) => {
    emailSequences.delete(sequenceOf(ctx).sequence.id);
    return { success: true };
  });

  router.addAuthed('POST', `${base}/:sequenceId/steps`, (ctx) => {
    const { sequence } = sequenceOf(ctx);
    const step = emailSequences.addStep(sequence.id, readStepFields(ctx.body));
    ctx.status = 201;
    return { success: true, step: toStep(step) };
  });

  // Before the routes of one step: "reorder" stands where they take a step id.
  router.addAuthed('PUT', `${base}/:sequenceId/steps/reorder`, (ctx) => {
    const { sequence } = sequenceOf(ctx);
    const ids = ctx.body.stepIds;
    const stored = emailSequences.steps(sequence.id).map((step) => step.id);
    const named = Array.isArray(ids) && ids.every((id) => typeof id === 'string') ? (ids as string[]) : null;
    if (!named || named.length !== stored.length || new Set(named).size !== named.length || !named.every((id) => stored.includes(id))) {
      throw badRequest("stepIds must name each of the sequence's steps once");
    }
    emailSequences.reorderSteps(named);
    return answer(sequence);
  });

  router.addAuthed('PUT', `${base}/:sequenceId/steps/:stepId`, (ctx) => {
    const { sequence } = sequenceOf(ctx);
    const step = stepOf(ctx, sequence);
    emailSequences.updateStep(step.id, readStepFields(ctx.body, step));
    return { success: true, step: toStep(emailSequences.findStep(step.id)!) };
  });

  router.addAuthed('DELETE', `${base}/:sequenceId/steps/:stepId`, (ctx) => {
    const { sequence } = sequenceOf(ctx);
    emailSequences.deleteStep(stepOf(ctx, sequence).id);
    return { success: true };
  });

  router.addAuthed('GET', `${base}/:sequenceId/preview/:stepId`, (ctx) => {
    const { sequence } = sequenceOf(ctx);
    const step = stepOf(ctx, sequence);
    return { success: true, subject: step.subject, htmlBody: step.html_body };
  });
}
