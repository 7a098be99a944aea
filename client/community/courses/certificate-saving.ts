import { inject, signal } from '@angular/core';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { TimedNotice } from '../memberships/timed-notice';
import { CertificateData, generateCertificate } from './certificate-pdf';

const NOTICE_MS = 3000;

/**
 * Making and saving one certificate at a time for a page. Inside the desktop host the page says
 * where the file went, since no browser download bar shows it; a failure is said in both shells.
 * Create it in a page's field initialiser (it injects the desktop service).
 */
export class CertificateSaving {
  private readonly desktop = inject(DesktopShellService);

  readonly busy = signal(false);
  readonly notice = new TimedNotice(NOTICE_MS);
  readonly failed = signal(false);

  async save(data: CertificateData): Promise<void> {
    if (this.busy()) return;
    this.busy.set(true);
    this.notice.clear();
    let savedTo: string | null = null;
    try {
      const certificate = await generateCertificate(data);
      savedTo = await this.desktop.saveFile(certificate.fileName, certificate.bytes, 'application/pdf');
    } catch (error) {
      console.error('[Certificate]', 'Could not make the certificate:', error);
    } finally {
      this.busy.set(false);
    }
    this.failed.set(savedTo === null);
    if (savedTo === null) this.notice.show('Could not save the certificate');
    else if (this.desktop.isDesktopHost) this.notice.show('Certificate saved to Downloads');
  }

  dispose(): void {
    this.notice.clear();
  }
}
