import { ChangeDetectionStrategy, Component, input, output } from '@angular/core';
import { CommunityFileFolder } from './community-home-records';
import { COMMUNITY_ROW_STYLES } from './community-rows-tab.styles';

@Component({
  selector: 'app-community-files-tab',
  template: `
    <div class="rows">
      @for (folder of folders(); track folder.id) {
        <button type="button" class="row nw-card" (click)="folder.isLocked ? locked.emit() : open.emit(folder)">
          <span class="icon" aria-hidden="true">📁</span>
          <span class="text">
            <span class="name">{{ folder.name }}</span>
            @if (!folder.isLocked && folder.description) {
              <span class="description">{{ folder.description }}</span>
            }
            @if (folder.isLocked) {
              <span class="unlock"> Subscribe to unlock </span>
            }
          </span>
          <span class="pill" [class.free]="folder.isFree">{{ folder.isFree ? 'Free' : 'Premium' }}</span>
          <span class="muted">{{ folder.fileCount }} {{ folder.fileCount === 1 ? 'file' : 'files' }}</span>
        </button>
      }
    </div>
  `,
  styles: COMMUNITY_ROW_STYLES,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityFilesTabComponent {
  readonly folders = input.required<CommunityFileFolder[]>();
  readonly open = output<CommunityFileFolder>();
  readonly locked = output<void>();
}
