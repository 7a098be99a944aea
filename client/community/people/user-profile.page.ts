import { ChangeDetectionStrategy, Component, computed, inject, signal, viewChild, WritableSignal } from '@angular/core';
import { takeUntilDestroyed } from '@angular/core/rxjs-interop';
import { Title } from '@angular/platform-browser';
import { ActivatedRoute, Router, RouterLink } from '@angular/router';
import { firstValueFrom, Observable } from 'rxjs';
import { ApiService } from '../../core/api/api.service';
import { ImageUploadAnswer, ProfileUpdate } from '../../core/api/platform-answers';
import { settle } from '../../core/api/request-state';
import { ConfirmAction, ConfirmDialogComponent } from '../../core/components/confirm-dialog.component';
import { DEFAULT_PROFILE_COLOR } from '../../core/display/avatar-color';
import { compactCount } from '../../core/display/compact-count';
import { nameInitials } from '../../core/display/initials';
import { readableTextColour } from '../../core/display/readable-text-colour';
import { hexColourOr } from '../../core/display/safe-colour';
import { BottomTabBarComponent } from '../../core/main/bottom-tab-bar.component';
import { TopNavbarComponent } from '../../core/main/top-navbar.component';
import { COVER_IMAGE_MAX_BYTES, IMAGE_FILE_ACCEPT, imageFileProblem, PROFILE_IMAGE_MAX_BYTES } from '../../core/profile/image-file-check';
import { CurrentUser } from '../../core/records/current-user';
import { AuthService } from '../../core/session/auth.service';
import { PostsApi } from '../posts/posts.api';
import { InfiniteScrollDirective } from '../shared/infinite-scroll.directive';
import { OWN_BARS_PAGE_STYLES } from '../shared/own-bars-page-styles';
import { socialLinks } from '../shared/social-links';
import { toggleFeedReaction } from '../social/feed-reaction';
import { ImageLightboxComponent } from '../social/image-lightbox.component';
import { ReactionsInFlight } from '../social/optimistic-reaction';
import { ReportChoice } from '../social/report';
import { ReportDialogComponent } from '../social/report-dialog.component';
import { StatusPost } from '../social/status-post';
import { StatusPostCardComponent } from '../social/status-post-card.component';
import { statusPostComments } from '../social/status-post-comments';
import { StatusPostService } from '../social/status-post.service';
import { FollowState } from './follow-state';
import { bioUpdate, colourUpdate, detailsUpdate, ProfileDetails } from './own-profile-edits';
import { PeopleApi } from './people.api';
import { ProfileCommunity, PublicProfile } from './people-records';
import { ProfileColourPickerComponent } from './profile-colour-picker.component';
import { ProfileFactsComponent } from './profile-facts.component';
import { profileDocumentTitle, profileGradient } from './public-profile-display';
import { UserProfileAboutComponent } from './user-profile-about.component';

export const STATUS_PAGE_SIZE = 10;
const SHOWN_COMMUNITIES = 10;
const BLOCK_ACTIONS: readonly ConfirmAction[] = [{ label: 'Block', value: 'block', style: 'danger' }];

/** The confirmation text before blocking someone. */
export function blockMessage(displayName: string | null | undefined): string {
  return `Are you sure you want to block ${displayName || 'this user'}? They will no longer be able to send you messages. You can unblock them from your profile settings.`;
}

/**
 * Anyone's public profile, open to visitors: their status posts and communities; signed-in
 * visitors follow, message, report and block; owners change their pictures, colour, bio and
 * details in place. It lives outside the signed-in frame, so it brings its own bars and dialogs.
 */
@Component({
  selector: 'app-user-profile',
  imports: [
    RouterLink,
    TopNavbarComponent,
    BottomTabBarComponent,
    ConfirmDialogComponent,
    ReportDialogComponent,
    ImageLightboxComponent,
    InfiniteScrollDirective,
    StatusPostCardComponent,
    ProfileColourPickerComponent,
    ProfileFactsComponent,
    UserProfileAboutComponent,
  ],
  template: `
    <app-top-navbar />
    <div class="scroll">
      <main class="page">
        @if (editError()) {
          <div class="nw-banner error" role="alert">
            <span>{{ editError() }}</span>
            <button type="button" class="nw-banner-dismiss" aria-label="Dismiss" (click)="editError.set('')">×</button>
          </div>
        }
        @if (loading()) {
          <p class="state"><span class="spinner" aria-hidden="true"></span> Loading profile...</p>
        } @else if (error()) {
          <section class="state not-found nw-card">
            <h1>User not found</h1>
            <p>{{ error() }}</p>
          </section>
        } @else if (profile(); as p) {
          <section class="head nw-card">
            <div class="cover" [style.background]="p.heroImageUrl ? null : gradient()">
              @if (p.heroImageUrl) {
                <img [src]="p.heroImageUrl" alt="" />
              }
              @if (isOwner()) {
                <div class="cover-tools">
                  <label class="tool" title="Upload cover image">
                    <span aria-hidden="true">📷</span><span class="visually-hidden">Upload cover image</span>
                    <input type="file" class="visually-hidden" [accept]="accept" [disabled]="uploading() !== null" (change)="upload('cover', $event)" />
                  </label>
                  @if (!p.heroImageUrl) {
                    <button type="button" class="tool" title="Change color" aria-label="Change color" (click)="pickerOpen.set(!pickerOpen())">🎨</button>
                  }
                </div>
                @if (pickerOpen()) {
                  <app-profile-colour-picker class="colour-picker" [colour]="colour()" [saving]="colourSaving()" (previewed)="colourPreview.set($event)" (applied)="applyColour($event)" (closed)="closePicker()" />
                }
              }
            </div>
            <div class="identity">
              <div class="avatar" [style.background]="colour()" [style.color]="initialsColour()">
                @if (p.profileImageUrl) {
                  <img [src]="p.profileImageUrl" alt="" />
                } @else {
                  {{ initials() }}
                }
                @if (isOwner()) {
                  <label class="avatar-tool" title="Change profile picture">
                    <span aria-hidden="true">📷</span><span class="visually-hidden">Change profile picture</span>
                    <input type="file" class="visually-hidden" [accept]="accept" [disabled]="uploading() !== null" (change)="upload('avatar', $event)" />
                  </label>
                }
              </div>
              <div class="names">
                <h1>{{ p.displayName }}</h1>
                @if (p.username) {
                  <p class="handle">&#64;{{ p.username }}</p>
                }
                <p class="counts"><strong>{{ count(follow.followers()) }}</strong> followers <strong>{{ count(p.followingCount ?? 0) }}</strong> following </p>
              </div>
              <div class="buttons">
                @if (isOwner()) {
                  <a class="nw-button" routerLink="/app/profile"> Edit Profile </a>
                } @else if (auth.isAuthenticated()) {
                  <button type="button" class="nw-button follow" [class.primary]="!follow.following()" [attr.aria-pressed]="follow.following()" (click)="toggleFollow()">
                    {{ follow.following() ? ' Following ' : ' Follow ' }}
                  </button>
                  @if (!blockedBy()) {
                    <button type="button" class="nw-button message" (click)="message()"> Message </button>
                  }
                  <button type="button" class="nw-button icon" title="Report user" aria-label="Report user" (click)="reportOpen.set(true)">⚑</button>
                  <button type="button" class="nw-button icon block" [title]="blocked() ? 'Unblock user' : 'Block user'" [attr.aria-label]="blocked() ? 'Unblock user' : 'Block user'" [disabled]="blockBusy()" (click)="blockClicked()">
                    <span aria-hidden="true">🚫</span>
                  </button>
                }
              </div>
            </div>
            @if (p.bio) {
              <p class="bio">{{ p.bio }}</p>
            }
            <ul class="facts" appProfileFacts [profile]="p"></ul>
            @if (links().length > 0) {
              <ul class="socials">
                @for (link of links(); track link.service) {
                  <li><a [href]="link.address" target="_blank" rel="noopener noreferrer">{{ link.service }}</a></li>
                }
              </ul>
            }
            <dl class="stats">
              <div><dt>Posts</dt><dd>{{ count(totalPosts()) }}</dd></div>
              <div><dt>Communities</dt><dd>{{ count(communities().length) }}</dd></div>
            </dl>
          </section>

          <div class="layout">
            <section class="posts" aria-labelledby="posts-title">
              <h2 id="posts-title">Posts</h2>
              @if (posts().length === 0) {
                <p class="muted">No posts yet.</p>
              }
              @for (post of posts(); track post.id) {
                <app-status-post-card [post]="post" [comments]="comments" [signedIn]="auth.isAuthenticated()" (react)="react(post, $event)" (unreact)="react(post, null)" (openImage)="openImage(post, $event)" />
              }
              @if (loadingMore()) {
                <p class="muted"><span class="spinner" aria-hidden="true"></span> Loading...</p>
              }
              <div class="sentinel" appInfiniteScroll infiniteScrollMargin="200px" [infiniteScrollDisabled]="!canLoadMore()" (scrolled)="loadMore()"></div>
            </section>
            <aside class="side">
              @if (showAbout()) {
                <app-user-profile-about [profile]="p" [isOwner]="isOwner()" [saving]="aboutSaving()" (bioSaved)="saveBio($event)" (detailsSaved)="saveDetails($event)" />
              }
              @if (communities().length > 0) {
                <section class="nw-card side-card" aria-labelledby="communities-title">
                  <h2 id="communities-title">Communities</h2>
                  <ul class="communities">
                    @for (community of shownCommunities(); track community.slug) {
                      <li>
                        <a [routerLink]="['/c', community.slug]">
                          @if (community.iconUrl) {
                            <img class="icon" [src]="community.iconUrl" alt="" />
                          } @else {
                            <span class="icon initials" aria-hidden="true">{{ communityInitials(community) }}</span>
                          }
                          <span class="name">{{ community.name }}</span>
                        </a>
                      </li>
                    }
                  </ul>
                  @if (communities().length > shownLimit) {
                    <button type="button" class="nw-button small show-all" (click)="showAll.set(!showAll())">
                      {{ showAll() ? ' Show Less ' : ' Show All (' + communities().length + ') ' }}
                    </button>
                  }
                </section>
              }
            </aside>
          </div>
        }
      </main>
    </div>
    <app-bottom-tab-bar />

    @if (reportOpen() && profile(); as p) {
      <app-report-dialog contentType="user" [contentId]="p.userId" [submitting]="reporting()" (reported)="report($event)" (cancel)="reportOpen.set(false)" />
    }
    @if (confirmOpen() && profile(); as p) {
      <app-confirm-dialog title="Block User" [message]="blockText()" icon="warning" [actions]="blockActions" (action)="block()" (cancel)="confirmOpen.set(false)" />
    }
    @if (lightbox(); as shown) {
      <app-image-lightbox [images]="shown.images" [currentIndex]="shown.index" (close)="lightbox.set(null)" />
    }
  `,
  styles: OWN_BARS_PAGE_STYLES,
  styleUrl: './user-profile.page.css',
  changeDetection: ChangeDetectionStrategy.OnPush,
})
export class UserProfilePage {
  private readonly route = inject(ActivatedRoute);
  private readonly router = inject(Router);
  private readonly title = inject(Title);
  private readonly api = inject(ApiService);
  private readonly people = inject(PeopleApi);
  private readonly postsApi = inject(PostsApi);
  private readonly statusPosts = inject(StatusPostService);
  protected readonly auth = inject(AuthService);

  protected readonly profile = signal<PublicProfile | null>(null);
  protected readonly loading = signal(true);
  protected readonly error = signal('');
  protected readonly follow = new FollowState();
  protected readonly blocked = signal(false);
  protected readonly blockedBy = signal(false);
  protected readonly blockBusy = signal(false);
  protected readonly confirmOpen = signal(false);
  protected readonly reportOpen = signal(false);
  protected readonly reporting = signal(false);
  protected readonly lightbox = signal<{ images: readonly string[]; index: number } | null>(null);
  protected readonly posts = signal<StatusPost[]>([]);
  protected readonly totalPosts = signal(0);
  protected readonly loadingMore = signal(false);
  protected readonly showAll = signal(false);
  protected readonly pickerOpen = signal(false);
  protected readonly colourPreview = signal<string | null>(null);
  protected readonly colourSaving = signal(false);
  protected readonly aboutSaving = signal(false);
  protected readonly uploading = signal<'cover' | 'avatar' | null>(null);
  protected readonly editError = signal('');
  protected readonly blockActions = BLOCK_ACTIONS;
  protected readonly shownLimit = SHOWN_COMMUNITIES;
  protected readonly accept = IMAGE_FILE_ACCEPT;
  protected readonly comments = statusPostComments(this.statusPosts, (postId) =>
    this.posts.update((posts) => posts.map((post) => (post.id === postId ? { ...post, commentCount: (post.commentCount ?? 0) + 1 } : post))),
  );

  private readonly about = viewChild(UserProfileAboutComponent);
  private readonly reactions = new ReactionsInFlight();
  /** Raised whenever another profile opens: answers about the one before are dropped. */
  private generation = 0;
  private page = 1;

  protected readonly isOwner = computed(() => {
    const profile = this.profile();
    return !!profile && this.auth.user()?.id === profile.userId;
  });
  protected readonly colour = computed(() => hexColourOr(this.colourPreview() ?? this.profile()?.profileColor, DEFAULT_PROFILE_COLOR));
  protected readonly gradient = computed(() => profileGradient(this.colour()));
  protected readonly initials = computed(() => nameInitials(this.profile()?.displayName));
  protected readonly initialsColour = computed(() => readableTextColour(this.colour()));
  protected readonly links = computed(() => {
    const profile = this.profile();
    return profile ? socialLinks(profile) : [];
  });
  protected readonly communities = computed(() => this.profile()?.communities ?? []);
  protected readonly shownCommunities = computed(() => (this.showAll() ? this.communities() : this.communities().slice(0, SHOWN_COMMUNITIES)));
  protected readonly showAbout = computed(() => {
    const profile = this.profile();
    return !!profile && (this.isOwner() || !!(profile.bio || profile.location || profile.website));
  });
  /** Further pages need a signed-in reader; visitors see the first page the profile brought. */
  protected readonly canLoadMore = computed(() => this.auth.isAuthenticated() && !this.loadingMore() && this.posts().length < this.totalPosts());
  protected readonly blockText = computed(() => blockMessage(this.profile()?.displayName));

  constructor() {
    this.route.paramMap.pipe(takeUntilDestroyed()).subscribe((params) => {
      const username = params.get('username');
      void this.open(username !== null ? { username } : { userId: params.get('userId') ?? '' });
    });
  }

  private async open(key: { username: string } | { userId: string }): Promise<void> {
    const generation = ++this.generation;
    this.profile.set(null);
    this.error.set('');
    this.loading.set(true);
    this.posts.set([]);
    this.totalPosts.set(0);
    this.page = 1;
    this.showAll.set(false);
    this.blocked.set(false);
    this.blockedBy.set(false);
    this.blockBusy.set(false);
    this.confirmOpen.set(false);
    this.reportOpen.set(false);
    this.pickerOpen.set(false);
    this.colourPreview.set(null);
    this.editError.set('');
    this.follow.show(false, 0);
    const request = 'username' in key ? this.people.getPublicProfile(key.username) : this.people.getPublicProfileById(key.userId);
    const outcome = await settle(request, (answer) => answer.profile ?? null, { fallback: 'Failed to load profile' });
    if (generation !== this.generation) return;
    this.loading.set(false);
    if (!outcome.ok || !outcome.value) {
      this.error.set(outcome.ok ? 'Failed to load profile' : outcome.message);
      return;
    }
    const profile = outcome.value;
    this.profile.set(profile);
    this.follow.show(profile.isFollowing === true, profile.followerCount ?? 0);
    const posts = profile.statusPosts?.posts ?? [];
    this.posts.set(posts);
    this.totalPosts.set(profile.statusPosts?.totalCount ?? posts.length);
    this.title.setTitle(profileDocumentTitle(profile));
    if (this.auth.isAuthenticated() && !this.isOwner()) void this.loadBlockStatus(profile.userId, generation);
  }

  private async loadBlockStatus(userId: string, generation: number): Promise<void> {
    try {
      const status = await firstValueFrom(this.people.getBlockStatus(userId));
      if (generation !== this.generation) return;
      this.blocked.set(status?.isBlocked === true);
      this.blockedBy.set(status?.isBlockedBy === true);
    } catch {
      // Without the status both buttons stay as for someone not blocked.
    }
  }

  protected count(value: number): string {
    return compactCount(value);
  }

  protected communityInitials(community: ProfileCommunity): string {
    return nameInitials(community.name);
  }

  protected async loadMore(): Promise<void> {
    const profile = this.profile();
    if (!profile || !this.canLoadMore()) return;
    const generation = this.generation;
    this.loadingMore.set(true);
    const outcome = await settle(this.statusPosts.getByUser(profile.userId, this.page + 1, STATUS_PAGE_SIZE), (answer) => answer, { fallback: '' });
    if (generation !== this.generation) return;
    this.loadingMore.set(false);
    if (!outcome.ok) return;
    const more = outcome.value.posts ?? [];
    this.page++;
    this.posts.update((posts) => [...posts, ...more.filter((post) => !posts.some((known) => known.id === post.id))]);
    this.totalPosts.set(more.length === 0 ? this.posts().length : (outcome.value.totalCount ?? this.totalPosts()));
  }

  protected react(post: StatusPost, key: string | null): Promise<void> {
    return toggleFeedReaction(this.posts, this.reactions, post.id, key, async (sent) => {
      const outcome = await settle(this.statusPosts.toggleReaction(post.id, sent), (answer) => answer.data ?? null, { fallback: '' });
      return outcome.ok ? outcome.value : null;
    });
  }

  protected openImage(post: StatusPost, index: number): void {
    this.lightbox.set({ images: (post.images ?? []).slice(0, 4), index });
  }

  protected toggleFollow(): void {
    const profile = this.profile();
    if (!profile || !this.auth.isAuthenticated()) return;
    void this.follow.toggle((follow) => (follow ? this.people.followUser(profile.userId) : this.people.unfollowUser(profile.userId)));
  }

  protected message(): void {
    const profile = this.profile();
    if (profile) void this.router.navigate(['/app'], { queryParams: { dmUserId: profile.userId } });
  }

  protected async report(choice: ReportChoice): Promise<void> {
    const profile = this.profile();
    if (!profile || this.reporting()) return;
    this.reporting.set(true);
    await settle(this.postsApi.submitReport({ contentType: 'user', contentId: profile.userId, reason: choice.reason, details: choice.details || undefined }), () => true, { fallback: '' });
    this.reporting.set(false);
    this.reportOpen.set(false);
  }

  protected blockClicked(): void {
    if (this.blockBusy()) return;
    if (this.blocked()) void this.setBlocked(false);
    else this.confirmOpen.set(true);
  }

  protected block(): void {
    this.confirmOpen.set(false);
    void this.setBlocked(true);
  }

  private async setBlocked(block: boolean): Promise<void> {
    const profile = this.profile();
    if (!profile || this.blockBusy()) return;
    const generation = this.generation;
    this.blockBusy.set(true);
    const outcome = await settle(block ? this.people.blockUser(profile.userId) : this.people.unblockUser(profile.userId), () => true, { fallback: '' });
    if (generation !== this.generation) return;
    this.blockBusy.set(false);
    if (outcome.ok) this.blocked.set(block);
  }

  // ---- Own profile, edited in place ----

  protected upload(kind: 'cover' | 'avatar', event: Event): void {
    const input = event.target as HTMLInputElement;
    const file = input.files?.[0];
    // The same file chosen again after any attempt must still be noticed.
    input.value = '';
    if (!file || this.uploading() !== null) return;
    const problem = imageFileProblem(file, kind === 'cover' ? COVER_IMAGE_MAX_BYTES : PROFILE_IMAGE_MAX_BYTES);
    if (problem) {
      this.editError.set(problem);
      return;
    }
    const send: Observable<ImageUploadAnswer> = kind === 'cover' ? this.api.uploadHeroImage(file) : this.api.uploadProfileImage(file);
    void this.finishUpload(kind, send);
  }

  private async finishUpload(kind: 'cover' | 'avatar', send: Observable<ImageUploadAnswer>): Promise<void> {
    const generation = this.generation;
    const failure = kind === 'cover' ? 'Failed to upload hero image' : 'Failed to upload image';
    this.uploading.set(kind);
    this.editError.set('');
    const outcome = await settle(send, (answer) => answer.url ?? '', { fallback: failure, acceptCapitalised: true });
    this.uploading.set(null);
    if (generation !== this.generation) return;
    if (!outcome.ok || !outcome.value) {
      this.editError.set(outcome.ok ? failure : outcome.message);
      return;
    }
    const field = kind === 'cover' ? 'heroImageUrl' : 'profileImageUrl';
    const url = outcome.value;
    this.profile.update((profile) => (profile ? { ...profile, [field]: url } : profile));
    const user = this.auth.user();
    if (user) this.auth.updateUser({ ...user, [field]: url });
  }

  protected closePicker(): void {
    this.pickerOpen.set(false);
    this.colourPreview.set(null);
  }

  protected async applyColour(colour: string): Promise<void> {
    const ok = await this.saveOwn(colourUpdate, colour, 'Failed to save profile color', this.colourSaving);
    if (ok) this.profile.update((profile) => (profile ? { ...profile, profileColor: colour } : profile));
    this.closePicker();
  }

  protected async saveBio(bio: string): Promise<void> {
    if (await this.saveOwn(bioUpdate, bio, 'Failed to save bio', this.aboutSaving)) this.about()?.closeEditors();
  }

  protected async saveDetails(details: ProfileDetails): Promise<void> {
    if (await this.saveOwn(detailsUpdate, details, 'Failed to save details', this.aboutSaving)) this.about()?.closeEditors();
  }

  /** One in-place change of one's own profile; the page takes the stored values from the answer. */
  private async saveOwn<V>(build: (user: CurrentUser, value: V) => ProfileUpdate, value: V, failure: string, busy: WritableSignal<boolean>): Promise<boolean> {
    const user = this.auth.user();
    if (!user || !this.isOwner() || busy()) return false;
    const generation = this.generation;
    busy.set(true);
    this.editError.set('');
    const outcome = await settle(this.api.updateProfile(build(user, value)), (answer) => answer.user ?? null, { fallback: failure });
    busy.set(false);
    if (generation !== this.generation) return false;
    if (!outcome.ok || !outcome.value) {
      this.editError.set(failure);
      return false;
    }
    const saved = outcome.value;
    this.auth.updateUser(saved);
    this.profile.update((profile) =>
      profile
        ? {
            ...profile,
            bio: saved.bio ?? '',
            location: saved.location ?? '',
            website: saved.website ?? '',
            twitterHandle: saved.twitterHandle ?? '',
            gitHubHandle: saved.gitHubHandle ?? '',
            linkedInUrl: saved.linkedInUrl ?? '',
            profileColor: saved.profileColor ?? profile.profileColor,
          }
        : profile,
    );
    return true;
  }
}
