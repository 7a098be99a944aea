import { inject, Injectable } from '@angular/core';
import { DesktopShellService } from '../../core/desktop/desktop-shell.service';
import { isOutsideAddressAllowed } from '../../core/desktop/outside-address';
import { MemberFile } from './media-view-records';

/**
 * A member file leaves by its shell's door: the desktop host hands its address to the system
 * (the user's browser or default application); a browser fetches it and saves it under its name,
 * or opens it in a new window when it cannot be fetched.
 */
@Injectable({ providedIn: 'root' })
export class MemberFileDownload {
  private readonly desktop = inject(DesktopShellService);

  async download(file: Pick<MemberFile, 'fileUrl' | 'fileName'>): Promise<void> {
    if (!isOutsideAddressAllowed(file.fileUrl) || /^(mailto|tel):/i.test(file.fileUrl.trim())) return;
    if (this.desktop.isDesktopHost) {
      await this.desktop.openExternal(file.fileUrl);
      return;
    }
    try {
      // No cookies or token: file addresses may be on another host.
      const response = await fetch(file.fileUrl, { credentials: 'omit' });
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      const blob = await response.blob();
      await this.desktop.saveFile(file.fileName, blob, blob.type);
    } catch {
      this.desktop.openUrl(file.fileUrl);
    }
  }
}
