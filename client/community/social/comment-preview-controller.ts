import { signal } from '@angular/core';
import { Observable } from 'rxjs';
import { settle } from '../../core/api/request-state';
import { ResultEnvelope } from '../../core/records/result-envelope';

export const FIRST_PREVIEW_SIZE = 2;
export const MORE_PREVIEW_STEP = 5;

/** What a feed card keeps of its inline comments. */
export interface CommentPreviewState<C> {
  expanded: boolean;
  comments: readonly C[];
  page: number;
  hasMore: boolean;
  loading: boolean;
  input: string;
  sending: boolean;
  error: string;
}

/** How one kind of feed reads and writes comments. */
export interface CommentPreviewSource<C> {
  load(itemId: string, page: number, pageSize: number): Observable<ResultEnvelope & { comments?: C[] | null; hasMore?: boolean | null; totalCount?: number }>;
  send(itemId: string, content: string): Observable<ResultEnvelope & { comment?: C | null; data?: C | null }>;
  /** Only the global feed shows load and send failures on the card. */
  reportsFailures: boolean;
}

function emptyState<C>(): CommentPreviewState<C> {
  return { expanded: false, comments: [], page: 1, hasMore: false, loading: false, input: '', sending: false, error: '' };
}

/**
 * The inline comments under feed cards, per item id: the first opening loads two comments,
 * "View more comments" reloads page 1 five larger, a sent comment goes first. `onSent` lets
 * the page raise the card's comment count.
 */
export class CommentPreviewController<C> {
  private readonly states = signal<ReadonlyMap<string, CommentPreviewState<C>>>(new Map());

  constructor(
    private readonly source: CommentPreviewSource<C>,
    private readonly onSent: (itemId: string) => void = () => undefined,
  ) {}

  state(itemId: string): CommentPreviewState<C> {
    return this.states().get(itemId) ?? emptyState<C>();
  }

  private patch(itemId: string, change: Partial<CommentPreviewState<C>>): void {
    this.states.update((states) => new Map(states).set(itemId, { ...this.state(itemId), ...change }));
  }

  /** Opens or closes the area; the first opening loads. */
  toggle(itemId: string): void {
    const current = this.state(itemId);
    const firstOpening = !current.expanded && current.comments.length === 0 && !current.loading;
    this.patch(itemId, { expanded: !current.expanded });
    if (firstOpening) void this.load(itemId, FIRST_PREVIEW_SIZE);
  }

  /** Page 1 again, five more than shown. */
  showMore(itemId: string): Promise<void> {
    return this.load(itemId, this.state(itemId).comments.length + MORE_PREVIEW_STEP);
  }

  setInput(itemId: string, text: string): void {
    this.patch(itemId, { input: text });
  }

  private async load(itemId: string, pageSize: number): Promise<void> {
    this.patch(itemId, { loading: true });
    const outcome = await settle(this.source.load(itemId, 1, pageSize), (answer) => answer, { fallback: 'Failed to load comments' });
    if (!outcome.ok) {
      this.patch(itemId, this.source.reportsFailures ? { ...emptyState<C>(), expanded: true, error: outcome.message } : { loading: false });
      return;
    }
    const comments = outcome.value.comments ?? [];
    const hasMore = outcome.value.hasMore ?? (outcome.value.totalCount !== undefined ? comments.length < outcome.value.totalCount : false);
    this.patch(itemId, { loading: false, comments, page: 1, hasMore, error: '' });
  }

  async send(itemId: string): Promise<void> {
    const current = this.state(itemId);
    const content = current.input.trim();
    if (!content || current.sending) return;
    this.patch(itemId, { sending: true, error: '' });
    const outcome = await settle(this.source.send(itemId, content), (answer) => answer.comment ?? answer.data ?? null, { fallback: 'Failed to post comment' });
    if (!outcome.ok || !outcome.value) {
      const error = this.source.reportsFailures ? (outcome.ok ? 'Failed to post comment' : outcome.message) : '';
      this.patch(itemId, { sending: false, error });
      return;
    }
    const comment = outcome.value;
    this.patch(itemId, { sending: false, input: '', comments: [comment, ...this.state(itemId).comments] });
    this.onSent(itemId);
  }
}
