import { ChangeDetectionStrategy, Component, DestroyRef, inject, signal } from '@angular/core';
import { RouterLink } from '@angular/router';
import { RequestState } from '../../core/api/request-state';
import { ShellState } from '../../core/main/shell-state.service';
import { SCROLLING_PAGE_STYLES } from '../shared/scrolling-page-styles';
import { CertificateSaving } from './certificate-saving';
import { COURSE_PAGE_STYLES } from './course-page-styles';
import { Certificate } from './course-records';
import { certificateDate, certificateMemberName } from './course-rules';
import { CoursesApi } from './courses.api';

/** Every certificate the user has earned, across communities, each ready to download again. */
@Component({
  selector: 'app-certificates',
  imports: [RouterLink],
  template: `
    <div class="page">
      <h1>My Certificates</h1>
      <p class="lead">Course certificates you've earned across all communities</p>

      @if (request.loading()) {
        <p class="state" aria-busy="true"><span class="spinner" aria-hidden="true"></span> Loading certificates...</p>
      } @else if (request.error()) {
        <p class="state error" role="alert">{{ request.error() }}</p>
      } @else if (certificates().length === 0) {
        <div class="empty nw-card">
          <div class="empty-icon" aria-hidden="true">🎓</div>
          <h2>No certificates yet</h2>
          <p>Complete all lessons in a course to earn your certificate. Keep learning!</p>
          <a class="nw-button primary" routerLink="/app/explore"> Explore Communities </a>
        </div>
      } @else {
        @if (saving.notice.text(); as notice) {
          <p class="notice" [class.error]="saving.failed()" role="status">{{ notice }}</p>
        }
        <ul class="grid">
          @for (certificate of certificates(); track certificate.courseId) {
            <li class="card">
              <span class="badge">Completed</span>
              <h2>{{ certificate.courseTitle }}</h2>
              <p class="community">{{ certificate.communityName }}</p>
              @if (certificate.instructorName) {
                <p class="muted"> Instructor: {{ certificate.instructorName }}</p>
              }
              <p class="muted">{{ date(certificate.completedAt) }}</p>
              <div class="actions">
                <button type="button" class="nw-button primary" [disabled]="saving.busy()" (click)="download(certificate)"> Download Certificate </button>
                <a class="nw-button" [routerLink]="['/app/community', certificate.communityId, 'course', certificate.courseId]"> View Course </a>
              </div>
            </li>
          }
        </ul>
      }
    </div>
  `,
  styles: `
    ${SCROLLING_PAGE_STYLES}
    ${COURSE_PAGE_STYLES}
    .page {
      max-width: 1000px;
      text-align: left;
    }
    h1 {
      margin: 0 0 4px;
    }
    .lead {
      margin: 0 0 20px;
      color: var(--text-secondary);
    }
    .state {
      color: var(--text-secondary);
    }
    .state.error {
      color: var(--error-text);
    }
    .empty {
      max-width: 480px;
    }
    .empty-icon {
      font-size: 40px;
    }
    .grid {
      list-style: none;
      margin: 0;
      padding: 0;
      display: grid;
      grid-template-columns: repeat(auto-fill, minmax(280px, 1fr));
      gap: 16px;
    }
    .card {
      display: flex;
      flex-direction: column;
      gap: 4px;
      padding: 18px;
      border: 1px solid var(--border-color);
      border-radius: 12px;
      background: var(--bg-elevated);
    }
    .badge {
      align-self: flex-start;
      font-size: 12px;
      font-weight: 700;
      padding: 2px 10px;
      border-radius: 999px;
      background: rgba(35, 165, 89, 0.18);
      color: var(--success-green);
    }
    .card h2 {
      margin: 8px 0 0;
      font-size: 18px;
      overflow-wrap: anywhere;
    }
    .community {
      margin: 0;
      font-weight: 600;
    }
    .muted {
      margin: 0;
      color: var(--text-secondary);
      font-size: 14px;
    }
    .actions {
      display: flex;
      flex-wrap: wrap;
      gap: 8px;
      margin-top: 12px;
    }
    .actions a {
      text-decoration: none;
    }
    .notice {
      margin: 0 0 12px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CertificatesPage {
  private readonly courses = inject(CoursesApi);
  private readonly shell = inject(ShellState);

  protected readonly request = new RequestState();
  protected readonly certificates = signal<Certificate[]>([]);
  protected readonly saving = new CertificateSaving();
  protected readonly date = (value: string) => certificateDate(value);

  constructor() {
    this.request.loading.set(true);
    void this.load();
    inject(DestroyRef).onDestroy(() => this.saving.dispose());
  }

  private async load(): Promise<void> {
    const outcome = await this.request.run(this.courses.getMyCertificates(), (answer) => answer.certificates ?? [], {
      fallback: 'Failed to load certificates',
    });
    if (outcome.ok) this.certificates.set(Array.isArray(outcome.value) ? outcome.value : []);
    // Only a refusal's own message is shown; a failed request always reads the same.
    else if (outcome.kind !== 'refused') this.request.error.set('Failed to load certificates');
  }

  protected download(certificate: Certificate): void {
    void this.saving.save({
      memberName: certificateMemberName(this.shell.user()),
      courseTitle: certificate.courseTitle,
      communityName: certificate.communityName,
      instructorName: certificate.instructorName || undefined,
      completionDate: certificateDate(certificate.completedAt),
    });
  }
}
