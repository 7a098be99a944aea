import { ChangeDetectionStrategy, Component, input, output, signal } from '@angular/core';
import { inputValue } from '../../core/forms/input-value';
import { detailsOf, ProfileDetails } from './own-profile-edits';
import { PublicProfile } from './people-records';
import { ProfileFactsComponent } from './profile-facts.component';

/** The "About" card of a public profile; on one's own profile the bio and details are edited here. */
@Component({
  selector: 'app-user-profile-about',
  imports: [ProfileFactsComponent],
  template: `
    @let p = profile();
    <section class="nw-card about" aria-labelledby="about-title">
      <h2 id="about-title">About</h2>
      <div class="block">
        @if (editingBio()) {
          <textarea class="nw-input" rows="4" maxlength="500" aria-label="Bio" placeholder="Write something about yourself..." [value]="bioDraft()" (input)="bioDraft.set(inputValue($event))"></textarea>
          <div class="buttons">
            <button type="button" class="nw-button primary small save-bio" [disabled]="saving()" (click)="bioSaved.emit(bioDraft())">{{ saving() ? ' Saving... ' : ' Save ' }}</button>
            <button type="button" class="nw-button small" [disabled]="saving()" (click)="editingBio.set(false)">Cancel</button>
          </div>
        } @else {
          <div class="with-pencil">
            @if (p.bio) {
              <p class="bio">{{ p.bio }}</p>
            } @else if (isOwner()) {
              <p class="muted">Add a bio...</p>
            }
            @if (isOwner()) {
              <button type="button" class="pencil" title="Edit bio" aria-label="Edit bio" (click)="openBio()">✎</button>
            }
          </div>
        }
      </div>
      <div class="block">
        @if (editingDetails()) {
          <div class="editor">
            <label><span>Location</span><input class="nw-input" name="location" maxlength="100" placeholder="City, Country" [value]="details().location" (input)="setDetail('location', $event)" /></label>
            <label><span>Website</span><input class="nw-input" name="website" maxlength="200" placeholder="https://example.com" [value]="details().website" (input)="setDetail('website', $event)" /></label>
            <label><span>X / Twitter</span><input class="nw-input" name="twitterHandle" maxlength="50" placeholder="handle" [value]="details().twitterHandle" (input)="setDetail('twitterHandle', $event)" /></label>
            <label><span>GitHub</span><input class="nw-input" name="gitHubHandle" maxlength="50" placeholder="username" [value]="details().gitHubHandle" (input)="setDetail('gitHubHandle', $event)" /></label>
            <label><span>LinkedIn</span><input class="nw-input" name="linkedInUrl" maxlength="200" placeholder="https://linkedin.com/in/username" [value]="details().linkedInUrl" (input)="setDetail('linkedInUrl', $event)" /></label>
            <div class="buttons">
              <button type="button" class="nw-button primary small save-details" [disabled]="saving()" (click)="detailsSaved.emit(details())">{{ saving() ? ' Saving... ' : ' Save ' }}</button>
              <button type="button" class="nw-button small" [disabled]="saving()" (click)="editingDetails.set(false)">Cancel</button>
            </div>
          </div>
        } @else {
          <div class="with-pencil">
            <ul class="facts" appProfileFacts [profile]="p"></ul>
            @if (isOwner()) {
              <button type="button" class="pencil" title="Edit details" aria-label="Edit details" (click)="openDetails()">✎</button>
            }
          </div>
        }
      </div>
      @if (error()) {
        <p class="form-error" role="alert">{{ error() }}</p>
      }
    </section>
  `,
  styles: `
    .about {
      padding: 16px;
      text-align: left;
    }
    h2 {
      margin: 0 0 10px;
      font-size: 16px;
    }
    .block + .block {
      margin-top: 10px;
    }
    .with-pencil {
      display: flex;
      align-items: flex-start;
      gap: 8px;
    }
    .with-pencil > :first-child {
      flex: 1 1 auto;
      min-width: 0;
    }
    .bio {
      margin: 0;
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .muted {
      margin: 0;
      color: var(--text-muted);
      font-style: italic;
    }
    .pencil {
      border: none;
      background: none;
      color: var(--text-secondary);
      font-size: 16px;
      cursor: pointer;
    }
    .facts {
      list-style: none;
      margin: 0;
      padding: 0;
      display: flex;
      flex-direction: column;
      gap: 6px;
      color: var(--text-secondary);
      overflow-wrap: anywhere;
    }
    textarea,
    .editor input {
      width: 100%;
      box-sizing: border-box;
    }
    .editor {
      display: flex;
      flex-direction: column;
      gap: 8px;
    }
    .editor label {
      display: flex;
      flex-direction: column;
      gap: 4px;
      font-size: 12px;
      color: var(--text-secondary);
    }
    .buttons {
      display: flex;
      gap: 8px;
      margin-top: 8px;
    }
  `,
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class UserProfileAboutComponent {
  readonly profile = input.required<PublicProfile>();
  readonly isOwner = input(false);
  readonly saving = input(false);
  readonly error = input('');
  readonly bioSaved = output<string>();
  readonly detailsSaved = output<ProfileDetails>();

  protected readonly editingBio = signal(false);
  protected readonly editingDetails = signal(false);
  protected readonly bioDraft = signal('');
  protected readonly details = signal<ProfileDetails>(detailsOf({}));
  protected readonly inputValue = inputValue;


  /** The host closes the editors once a save went through. */
  closeEditors(): void {
    this.editingBio.set(false);
    this.editingDetails.set(false);
  }

  protected openBio(): void {
    this.bioDraft.set(this.profile().bio ?? '');
    this.editingBio.set(true);
  }

  protected openDetails(): void {
    this.details.set(detailsOf(this.profile()));
    this.editingDetails.set(true);
  }

  protected setDetail(field: keyof ProfileDetails, event: Event): void {
    const value = inputValue(event);
    this.details.update((details) => ({ ...details, [field]: value }));
  }
}
