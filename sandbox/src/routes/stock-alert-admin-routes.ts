import { administeredCommunity } from '../communities/community-admin-check.js';
import type { CommunityRow } from '../communities/community-store.js';
import { ApiError, badRequest, forbidden, notFound } from '../http/api-error.js';
import { compactRecord } from '../http/compact-record.js';
import { isGuid, optionalTrimmedText, requiredTrimmedText } from '../http/field-checks.js';
import type { JsonObject } from '../http/json-body.js';
import type { AuthedRouteContext, Router } from '../http/router.js';
import type { SandboxServices } from '../sandbox-services.js';
import { PickAction, maxAssetType } from '../stock-picks/pick-action.js';
import { tickerHistoryProblem } from '../stock-picks/pick-history-check.js';
import { listPlanIds, listRoomIds, PickListAdminStore, type PickListFields } from '../stock-picks/pick-list-admin-store.js';
import { pickPositions, type PickEntryRow } from '../stock-picks/pick-positions.js';
import { announceStockPick } from '../stock-picks/stock-alert-announcement.js';
import type { PickListRow } from '../stock-picks/stock-pick-store.js';

const financeCategory = 'finance & investing';
const listNotFound = 'Stock pick list not found';
const pickNotFound = 'Pick not found';
const tickerPattern = /^[A-Z0-9][A-Z0-9.\-/^=]{0,14}$/;
const maxNotes = 1000;

function money(body: JsonObject, field: string, label: string, required: boolean): number | null {
  const value = body[field];
  if (value === undefined || value === null) {
    if (required) throw badRequest(`${label} is required`);
    return null;
  }
  if (typeof value !== 'number' || !Number.isFinite(value) || value <= 0) throw badRequest(`${label} must be more than 0`);
  return value;
}

function sizePercent(body: JsonObject): number {
  const value = body.positionSizePercent ?? 0;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < 0 || value > 100) throw badRequest('Position size must be from 0 to 100 %');
  return value;
}

function readListFields(body: JsonObject, roomIds: Set<string>, planIds: Set<string>): PickListFields {
  const name = requiredTrimmedText(body, 'name', 200);
  const description = optionalTrimmedText(body, 'description', 2000) ?? null;
  if (typeof body.isFree !== 'boolean') throw badRequest('Choose who can see this list');
  const plans = Array.isArray(body.planIds) ? body.planIds : [];
  if (!plans.every((id) => typeof id === 'string' && planIds.has(id))) throw badRequest('planIds must name plans of this community');
  if (!body.isFree && plans.length === 0) throw badRequest('Choose at least one plan for a paid list');
  const status = body.status ?? 0;
  if (status !== 0 && status !== 1) throw badRequest('status must be 0 (Draft) or 1 (Published)');
  const rooms = Array.isArray(body.notifyChatRoomIds) ? body.notifyChatRoomIds : [];
  if (!rooms.every((id) => typeof id === 'string' && roomIds.has(id))) throw badRequest('notifyChatRoomIds must name chat rooms of this community');
  return {
    name,
    description,
    isFree: body.isFree,
    planIds: [...new Set(plans as string[])],
    status,
    notifyInApp: body.notifyInApp === true,
    showStopLoss: body.showStopLoss === true,
    notifyChatRoomIds: [...new Set(rooms as string[])],
  };
}

/** The creator's pick lists and trade entries, for Finance & Investing communities only. */
export function addStockAlertAdminRoutes(router: Router, services: SandboxServices): void {
  const { db, communities, stockPicks, chatRooms, plans } = services;
  const admin = new PickListAdminStore(db);
  const base = '/community/:communityId/stock-picks';

  const financeCommunity = (ctx: AuthedRouteContext): CommunityRow => {
    const community = administeredCommunity(communities, ctx.user.userId, ctx.params.communityId!);
    if ((community.category ?? '').trim().toLowerCase() !== financeCategory) throw forbidden('Stock alerts are for Finance & Investing communities');
    return community;
  };
  const listOf = (ctx: AuthedRouteContext): { community: CommunityRow; list: PickListRow } => {
    const community = financeCommunity(ctx);
    const id = ctx.params.listId!;
    const list = isGuid(id) ? stockPicks.findList(community.id, id) : undefined;
    if (!list) throw notFound(listNotFound);
    return { community, list };
  };
  const pickOf = (ctx: AuthedRouteContext) => {
    const community = financeCommunity(ctx);
    const id = ctx.params.pickId!;
    const pick = isGuid(id) ? admin.findEntry(id) : undefined;
    const list = pick ? stockPicks.findList(community.id, pick.list_id) : undefined;
    if (!pick || !list) throw notFound(pickNotFound);
    return { community, list, pick };
  };
  const roomIdsOf = (community: CommunityRow) => new Set(chatRooms.rooms(community.id).map((room) => room.id));
  const planIdsOf = (community: CommunityRow) => new Set(plans.listAll(community.id).map((plan) => plan.id));
  /** The ticker's entries with one changed or added, checked as trades before anything is stored. */
  const checkHistory = (listId: string, ticker: string, change: (entries: PickEntryRow[]) => PickEntryRow[]) => {
    const entries = change(stockPicks.entries(listId).filter((entry) => entry.symbol === ticker));
    const problem = tickerHistoryProblem(entries);
    if (problem) throw new ApiError(problem.status, problem.message);
  };

  const toList = (list: PickListRow) => {
    const positions = pickPositions(stockPicks.entries(list.id));
    return compactRecord({
      id: list.id,
      name: list.name,
      description: list.description ?? undefined,
      isFree: list.is_free === 1,
      planIds: listPlanIds(list),
      status: list.status,
      notifyInApp: list.notify_in_app === 1,
      showStopLoss: list.show_stop_loss === 1,
      notifyChatRoomIds: listRoomIds(list),
      openPositionCount: positions.openPositions.length,
      closedPositionCount: positions.closedPositionsByYear.reduce((sum, year) => sum + year.positions.length, 0),
    });
  };

  router.addAuthed('GET', base, (ctx) => ({ success: true, lists: stockPicks.listsOf(financeCommunity(ctx).id).map(toList) }));

  router.addAuthed('POST', base, (ctx) => {
    const community = financeCommunity(ctx);
    const id = admin.create(community.id, readListFields(ctx.body, roomIdsOf(community), planIdsOf(community)));
    ctx.status = 201;
    return { success: true, message: 'List created', list: toList(stockPicks.findList(community.id, id)!) };
  });

  // Literal paths before the :listId twins.
  router.addAuthed('PUT', `${base}/reorder`, (ctx) => {
    const community = financeCommunity(ctx);
    const ids = ctx.body.listIds;
    const own = new Set(stockPicks.listsOf(community.id).map((list) => list.id));
    if (!Array.isArray(ids) || !ids.every((id) => typeof id === 'string' && own.has(id))) throw badRequest('listIds must name this community\'s lists');
    admin.reorder(community.id, ids as string[]);
    return { success: true };
  });

  router.addAuthed('PUT', `${base}/picks/:pickId`, (ctx) => {
    const { pick } = pickOf(ctx);
    const price = money(ctx.body, 'price', 'Price', true)!;
    const positionSizePercent = sizePercent(ctx.body);
    checkHistory(pick.list_id, pick.symbol, (entries) => entries.map((entry) => (entry.id === pick.id ? { ...entry, price, position_size_percent: positionSizePercent } : entry)));
    admin.updateEntry(pick.id, {
      price,
      positionSizePercent,
      notes: optionalTrimmedText(ctx.body, 'notes', maxNotes) ?? null,
      stopLossPrice: money(ctx.body, 'stopLossPrice', 'Stop loss', false),
    });
    return { success: true, message: 'Pick updated' };
  });

  router.addAuthed('DELETE', `${base}/picks/:pickId`, (ctx) => {
    const { pick } = pickOf(ctx);
    checkHistory(pick.list_id, pick.symbol, (entries) => entries.filter((entry) => entry.id !== pick.id));
    admin.deleteEntry(pick.id);
    return { success: true };
  });

  router.addAuthed('GET', `${base}/:listId`, (ctx) => {
    const { list } = listOf(ctx);
    const positions = pickPositions(stockPicks.entries(list.id));
    // Here each entry also names its pick, for editing and deleting it.
    const withPickIds = (position: Record<string, unknown>) => ({
      ...position,
      entries: (position.entries as Record<string, unknown>[]).map((entry) => ({ ...entry, pickId: entry.id })),
    });
    return {
      success: true,
      list: {
        ...toList(list),
        openPositions: positions.openPositions.map(withPickIds),
        closedPositionsByYear: positions.closedPositionsByYear.map((year) => ({ year: year.year, positions: year.positions.map(withPickIds) })),
      },
    };
  });

  router.addAuthed('PUT', `${base}/:listId`, (ctx) => {
    const { community, list } = listOf(ctx);
    admin.update(list.id, readListFields(ctx.body, roomIdsOf(community), planIdsOf(community)));
    return { success: true, message: 'List updated', list: toList(stockPicks.findList(community.id, list.id)!) };
  });

  router.addAuthed('DELETE', `${base}/:listId`, (ctx) => {
    admin.delete(listOf(ctx).list.id);
    return { success: true };
  });

  router.addAuthed('POST', `${base}/:listId/picks`, (ctx) => {
    const { list } = listOf(ctx);
    const ticker = (optionalTrimmedText(ctx.body, 'ticker', 15) ?? '').toUpperCase();
    if (ticker === '') throw badRequest('Ticker is required');
    if (!tickerPattern.test(ticker)) throw badRequest('A ticker is letters and digits with . - / ^ = (no spaces)');
    const action = ctx.body.action ?? PickAction.Open;
    if (typeof action !== 'number' || ![0, 1, 2, 3].includes(action)) throw badRequest('action must be 0 (Open), 1 (Add), 2 (Trim) or 3 (Close)');
    const assetType = ctx.body.assetType ?? 0;
    if (typeof assetType !== 'number' || !Number.isInteger(assetType) || assetType < 0 || assetType > maxAssetType) throw badRequest(`assetType must be a whole number from 0 to ${maxAssetType}`);
    const price = money(ctx.body, 'price', 'Price', true)!;
    const positionSizePercent = sizePercent(ctx.body);
    const history = stockPicks.entries(list.id).filter((entry) => entry.symbol === ticker);
    // The side is the Open's: later entries of the position follow it whatever they say.
    const opening = [...history].reverse().find((entry) => entry.action === PickAction.Open);
    const isShort = action === PickAction.Open ? ctx.body.isShort === true : opening?.is_short === 1;
    checkHistory(list.id, ticker, (entries) => [...entries, { symbol: ticker, action, position_size_percent: positionSizePercent } as PickEntryRow]);
    const entry = db.transaction(() => {
      const stored = admin.addEntry({
        listId: list.id,
        ticker,
        assetType: action === PickAction.Open ? assetType : (opening?.asset_type ?? assetType),
        action,
        price,
        positionSizePercent,
        isShort,
        notes: optionalTrimmedText(ctx.body, 'notes', maxNotes) ?? null,
        stopLossPrice: money(ctx.body, 'stopLossPrice', 'Stop loss', false),
      });
      announceStockPick(services, list, stored, ctx.user.userId, list.show_stop_loss === 1);
      return stored;
    })();
    ctx.status = 201;
    return { success: true, message: 'Pick added', pickId: entry.id };
  });
}
