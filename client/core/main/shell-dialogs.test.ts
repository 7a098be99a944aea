import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { of, throwError } from 'rxjs';
import { PostsApi } from '../../community/posts/posts.api';
import { ApiService } from '../api/api.service';
import { REPORT_FAILED, ShellDialogs } from './shell-dialogs.service';
import { ShellState } from './shell-state.service';

describe('shell report dialog', () => {
  it('keeps a report that failed open with its message, and closes one that was received', async () => {
    const submitReport = vi
      .fn()
      .mockReturnValueOnce(throwError(() => new HttpErrorResponse({ status: 500, error: null })))
      .mockReturnValueOnce(of({ success: true }));
    TestBed.configureTestingModule({
      providers: [provideRouter([]), ShellState, ShellDialogs, { provide: PostsApi, useValue: { submitReport } }, { provide: ApiService, useValue: {} }],
    });
    const dialogs = TestBed.inject(ShellDialogs);
    dialogs.openReport('comment', 'k', 'c');
    await dialogs.submitReport({ reason: 'spam', details: '', communityId: 'c' });
    expect(dialogs.report()).toMatchObject({ contentId: 'k', submitting: false, error: REPORT_FAILED });
    await dialogs.submitReport({ reason: 'spam', details: '', communityId: 'c' });
    expect(dialogs.report()).toBeNull();
    expect(submitReport).toHaveBeenCalledWith({ contentType: 'comment', contentId: 'k', reason: 'spam', details: '', communityId: 'c' });
  });
});
