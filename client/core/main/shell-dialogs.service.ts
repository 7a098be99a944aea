import { inject, Injectable, signal } from '@angular/core';
import { PostsApi } from '../../community/posts/posts.api';
import { ReportChoice, ReportContentType } from '../../community/social/report';
import { settle } from '../api/request-state';
import { ConfirmAction } from '../components/confirm-dialog.component';
import { ShellState } from './shell-state.service';

export interface ConfirmRequest {
  title: string;
  message: string;
  icon: string;
  actions: ConfirmAction[];
}

export interface ReportRequest {
  contentType: ReportContentType;
  contentId: string;
  communityId: string | null;
  submitting: boolean;
  error: string;
}

export interface LightboxRequest {
  images: readonly string[];
  index: number;
}

export const REPORT_FAILED = 'Failed to submit report';

/**
 * The shell's shared overlays for the pages inside it. `openConfirm` resolves to the chosen
 * action's value, or null when cancelled; a report stays open with its error when sending fails.
 */
@Injectable()
export class ShellDialogs {
  private readonly posts = inject(PostsApi);
  private readonly state = inject(ShellState);

  readonly confirm = signal<ConfirmRequest | null>(null);
  readonly report = signal<ReportRequest | null>(null);
  readonly lightbox = signal<LightboxRequest | null>(null);
  private resolveConfirm: ((value: string | null) => void) | null = null;

  /** Deleting asks with the "delete" icon and a danger "Delete"; blocking passes "warning" and "Block". */
  openConfirm(title: string, message: string, options: { icon?: string; actionLabel?: string } = {}): Promise<string | null> {
    this.settleConfirm(null);
    const label = options.actionLabel ?? 'Delete';
    this.confirm.set({ title, message, icon: options.icon ?? 'delete', actions: [{ label, value: label.toLowerCase(), style: 'danger' }] });
    return new Promise((resolve) => (this.resolveConfirm = resolve));
  }

  settleConfirm(value: string | null): void {
    const resolve = this.resolveConfirm;
    this.resolveConfirm = null;
    this.confirm.set(null);
    resolve?.(value);
  }

  /** The report dialog for an item, with the current community's id. */
  openReport(contentType: ReportContentType, contentId: string, communityId?: string | null): void {
    const current = this.state.selectedCommunity();
    this.report.set({ contentType, contentId, communityId: communityId ?? (current.isHome ? null : current.id), submitting: false, error: '' });
  }

  /** Sends the report; only a confirmed report closes the dialog. */
  async submitReport(choice: ReportChoice): Promise<void> {
    const request = this.report();
    if (!request || request.submitting) return;
    this.report.set({ ...request, submitting: true, error: '' });
    const outcome = await settle(
      this.posts.submitReport({
        contentType: request.contentType,
        contentId: request.contentId,
        reason: choice.reason,
        details: choice.details,
        communityId: choice.communityId ?? undefined,
      }),
      () => true,
      { fallback: REPORT_FAILED },
    );
    // Another report opened meanwhile: this answer is not its.
    if (this.report()?.contentId !== request.contentId) return;
    if (outcome.ok) this.report.set(null);
    else this.report.set({ ...request, submitting: false, error: outcome.message });
  }

  closeReport(): void {
    if (!this.report()?.submitting) this.report.set(null);
  }

  openLightbox(images: readonly string[], index = 0): void {
    if (images.length > 0) this.lightbox.set({ images: [...images], index });
  }

  closeLightbox(): void {
    this.lightbox.set(null);
  }
}
