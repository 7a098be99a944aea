import { ChangeDetectionStrategy, Component, input } from '@angular/core';
import { SafeHtmlPipe } from '../../core/html/safe-html.pipe';
import { MuxPlayerComponent } from '../shared/mux-player.component';
import { WelcomePage } from './community-home-records';

@Component({
  selector: 'app-community-getting-started-tab',
  imports: [MuxPlayerComponent, SafeHtmlPipe],
  template: `
    @let page = welcomePage();
    <section class="nw-card welcome">
      @if (page?.muxPlaybackId || page?.content) {
        @if (page?.muxPlaybackId; as playbackId) {
          <app-mux-player class="video" [playbackId]="playbackId" title="Welcome" />
        }
        @if (page?.content; as content) {
          <div class="rich-content" [innerHTML]="content | safeHtml"></div>
        }
      } @else {
        <p class="muted">{{ emptyText() }}</p>
      }
    </section>
  `,
  styles: `
    .welcome {
      padding: 20px;
      text-align: left;
    }
    .video {
      display: block;
      margin-bottom: 16px;
    }
    .muted {
      color: var(--text-secondary);
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class CommunityGettingStartedTabComponent {
  readonly welcomePage = input<WelcomePage | null | undefined>(null);
  readonly emptyText = input("Welcome! The community owner hasn't added content to this page yet.");
}
