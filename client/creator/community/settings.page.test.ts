import { HttpErrorResponse } from '@angular/common/http';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { Observable, of, Subject, throwError } from 'rxjs';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../../core/api/api.service';
import { sidebarEntries } from '../../core/main/sidebar-community';
import { ShellState } from '../../core/main/shell-state.service';
import { CUSTOM_DOMAIN_TARGET_HOST } from '../../core/platform/platform-hosts';
import { CommunitySummary } from '../../core/records/community-summary';
import { ResultEnvelope } from '../../core/records/result-envelope';
import { CommunityAdminApi } from './community-admin.api';
import { CommunityImageAnswer, CommunitySettingsAnswer, CommunitySettingsBody, CustomDomainStatus } from './community-settings-records';
import { SettingsPage } from './settings.page';

const DESCRIPTION = 'Market Minds is where traders share ideas, charts and the lessons every losing week teaches, without the hype or the noise.';
const GRADIENT = 'linear-gradient(135deg, #ff7e5f 0%, #feb47b 100%)';
const FIVE_MIB = 5_242_880;

const marketMinds = (fields: Partial<CommunitySummary> = {}): CommunitySummary => ({
  id: 'mm',
  name: 'Market Minds',
  slug: 'market-minds',
  description: DESCRIPTION,
  category: 'Finance & Investing',
  bannerColor: '#23a559',
  memberCount: 52,
  userRole: 3,
  supportInboxEnabled: true,
  supportInboxLabel: 'Ask Caleb',
  twitterHandle: 'marketminds',
  ...fields,
});

const pixelForge = (fields: Partial<CommunitySummary> = {}): CommunitySummary => ({
  id: 'pf',
  name: 'Pixel Forge',
  slug: 'pixel-forge',
  description: DESCRIPTION,
  memberCount: 9,
  userRole: 2,
  ...fields,
});

type Mock<A extends unknown[], R> = ReturnType<typeof vi.fn<(...args: A) => R>>;

describe('SettingsPage', () => {
  let update: Mock<[string, CommunitySettingsBody], Observable<CommunitySettingsAnswer>>;
  let uploadIcon: Mock<[string, Blob], Observable<CommunityImageAnswer>>;
  let uploadBanner: Mock<[string, Blob], Observable<CommunityImageAnswer>>;
  let removeBanner: Mock<[string], Observable<ResultEnvelope>>;
  let domainStatus: Mock<[string], Observable<CustomDomainStatus>>;

  beforeEach(() => {
    localStorage.clear();
    storeSession(testUser());
    update = vi.fn();
    uploadIcon = vi.fn();
    uploadBanner = vi.fn();
    removeBanner = vi.fn();
    domainStatus = vi.fn(() => of({ verified: false }));
  });

  async function render(selected: CommunitySummary = marketMinds(), others: CommunitySummary[] = [pixelForge()]) {
    TestBed.configureTestingModule({
      imports: [SettingsPage],
      providers: [
        provideRouter([]),
        ShellState,
        { provide: ApiService, useValue: {} },
        {
          provide: CommunityAdminApi,
          useValue: {
            updateCommunitySettings: update,
            uploadCommunityIcon: uploadIcon,
            uploadCommunityBanner: uploadBanner,
            removeCommunityBanner: removeBanner,
            getCustomDomainStatus: domainStatus,
          },
        },
      ],
    });
    const shell = TestBed.inject(ShellState);
    const list = [selected, ...others];
    shell.ownedCommunities.set(list);
    shell.communities.set(sidebarEntries(list));
    shell.selectedAdminCommunity.set(selected);
    const fixture = TestBed.createComponent(SettingsPage);
    const element = fixture.nativeElement as HTMLElement;
    const refresh = async () => {
      await new Promise((resolve) => setTimeout(resolve));
      fixture.detectChanges();
      await fixture.whenStable();
      fixture.detectChanges();
    };
    await refresh();
    const query = <E extends Element>(selector: string) => element.querySelector<E>(selector);
    const text = () => {
      fixture.detectChanges();
      return element.textContent ?? '';
    };
    const type = (selector: string, value: string) => {
      const field = query<HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement>(selector)!;
      field.value = value;
      field.dispatchEvent(new Event(field instanceof HTMLSelectElement ? 'change' : 'input'));
      fixture.detectChanges();
    };
    const tab = (label: string) => {
      [...element.querySelectorAll<HTMLButtonElement>('[role="tab"]')].find((button) => button.textContent?.trim() === label)!.click();
      fixture.detectChanges();
    };
    const saveButton = () => query<HTMLButtonElement>('button[type="submit"]')!;
    const save = () => {
      saveButton().click();
      fixture.detectChanges();
    };
    const choose = (name: string, file: File) => {
      const input = query<HTMLInputElement>(`input[name="${name}"]`)!;
      Object.defineProperty(input, 'files', { value: [file], configurable: true });
      input.dispatchEvent(new Event('change'));
      fixture.detectChanges();
      return input;
    };
    const switchTo = async (community: CommunitySummary) => {
      shell.selectedAdminCommunity.set(community);
      await refresh();
    };
    return { fixture, element, shell, refresh, query, text, type, tab, save, saveButton, choose, switchTo };
  }

  const bytes = (size: number, type: string, name = 'picture') => new File([new Uint8Array(size)], name, { type });

  describe('the form', () => {
    it('is filled from the selected record and refilled, unsaved edits dropped, when another community is selected', async () => {
      const { query, type, switchTo, tab } = await render();
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Market Minds');
      expect(query<HTMLSelectElement>('select[name="category"]')!.value).toBe('Finance & Investing');
      type('input[name="name"]', 'Unsaved name');
      await switchTo(pixelForge());
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Pixel Forge');
      expect(query<HTMLSelectElement>('select[name="category"]')!.value).toBe('');
      tab('Social Links');
      expect(query<HTMLInputElement>('input[name="twitterHandle"]')!.value).toBe('');
    });

    it('waits for the shell\'s communities, then fills in the one it selects', async () => {
      TestBed.configureTestingModule({
        providers: [provideRouter([]), ShellState, { provide: ApiService, useValue: {} }, { provide: CommunityAdminApi, useValue: { getCustomDomainStatus: domainStatus } }],
      });
      const shell = TestBed.inject(ShellState);
      shell.loadingCommunities.set(true);
      const fixture = TestBed.createComponent(SettingsPage);
      fixture.detectChanges();
      const element = fixture.nativeElement as HTMLElement;
      expect(element.textContent).toContain('Loading settings...');
      expect(element.querySelector('form')).toBeNull();
      shell.selectedAdminCommunity.set(marketMinds());
      shell.loadingCommunities.set(false);
      fixture.detectChanges();
      await fixture.whenStable();
      fixture.detectChanges();
      expect(element.querySelector<HTMLInputElement>('input[name="name"]')!.value).toBe('Market Minds');
    });

    it('lists the eleven social inputs in order with their prefixes', async () => {
      const { element, tab } = await render();
      tab('Social Links');
      const labels = [...element.querySelectorAll('label.field > span:first-child')].map((span) => span.textContent?.trim());
      expect(labels).toEqual(['X / Twitter', 'YouTube', 'Instagram', 'TikTok', 'Facebook', 'Discord', 'Twitch', 'LinkedIn', 'GitHub', 'Threads', 'Bluesky']);
      expect(element.querySelector<HTMLInputElement>('input[name="twitterHandle"]')!.placeholder).toBe('username');
      expect(element.querySelector('input[name="twitterHandle"]')!.previousElementSibling?.textContent).toBe('@');
      expect(element.querySelector('input[name="youTubeUrl"]')!.previousElementSibling).toBeNull();
    });
  });

  describe('saving', () => {
    it('sends the whole settings body built from the record, merges the answer over the record and says so for 3 s', async () => {
      const { shell, type, tab, save, text, refresh, query } = await render();
      update.mockReturnValue(of({ success: true, community: { id: 'mm', name: 'Market Minds Pro', slug: 'market-minds', description: DESCRIPTION, memberCount: 0, twitterHandle: 'mmpro' } as CommunitySummary }));
      type('input[name="name"]', '  Market Minds Pro ');
      tab('Social Links');
      type('input[name="twitterHandle"]', ' mmpro ');
      vi.useFakeTimers();
      try {
        save();
        expect(update).toHaveBeenCalledTimes(1);
        expect(update).toHaveBeenCalledWith('mm', {
          name: 'Market Minds Pro',
          description: DESCRIPTION,
          bannerColor: '#23a559',
          category: 'Finance & Investing',
          commentsEnabled: true,
          defaultTheme: 'dark',
          supportInboxEnabled: true,
          supportInboxLabel: 'Ask Caleb',
          twitterHandle: 'mmpro',
        });
        await vi.advanceTimersByTimeAsync(0);
        expect(text()).toContain('Settings saved successfully!');
        await vi.advanceTimersByTimeAsync(2999);
        expect(text()).toContain('Settings saved successfully!');
        await vi.advanceTimersByTimeAsync(1);
        expect(text()).not.toContain('Settings saved successfully!');
      } finally {
        vi.useRealTimers();
      }
      await refresh();
      // Fields outside the settings survive; settings the answer lacks were cleared by the save.
      expect(shell.selectedAdminCommunity()).toMatchObject({ id: 'mm', name: 'Market Minds Pro', userRole: 3, twitterHandle: 'mmpro' });
      expect(shell.selectedAdminCommunity()?.category).toBeUndefined();
      expect(shell.ownedCommunities().find((entry) => entry.id === 'mm')).toMatchObject({ name: 'Market Minds Pro', userRole: 3 });
      expect(shell.communities().find((entry) => entry.id === 'mm')?.name).toBe('Market Minds Pro');
      expect(query<HTMLInputElement>('input[name="twitterHandle"]')!.value).toBe('mmpro');
    });

    it.each([
      ['a name under 3 characters', 'input[name="name"]', '  ab  ', 'Community name must be at least 3 characters'],
      ['a description under 100 characters', 'textarea[name="description"]', `${'x'.repeat(99)}     `, 'Description must be at least 100 characters'],
    ])('refuses %s and sends nothing', async (_label, selector, value, message) => {
      const { type, save, text } = await render();
      type(selector, value);
      save();
      expect(text()).toContain(message);
      expect(update).not.toHaveBeenCalled();
    });

    it('a double click sends one PUT and the button says "Saving..." meanwhile', async () => {
      const answer = new Subject<CommunitySettingsAnswer>();
      update.mockReturnValue(answer);
      const { save, saveButton, refresh } = await render();
      save();
      save();
      expect(update).toHaveBeenCalledTimes(1);
      expect(saveButton().textContent?.trim()).toBe('Saving...');
      expect(saveButton().disabled).toBe(true);
      answer.next({ success: true });
      answer.complete();
      await refresh();
      expect(saveButton().textContent?.trim()).toBe('Save Changes');
    });

    it.each([
      ['a refusal shows its message', () => of({ success: false, message: 'This domain is already used by another community' }), 'This domain is already used by another community', false],
      ['a domain in use (409) shows the platform\'s words', () => throwError(() => new HttpErrorResponse({ status: 409, error: { success: false, message: 'This domain is already used by another community' } })), 'This domain is already used by another community', false],
      ['an unsafe address (400) shows the platform\'s words', () => throwError(() => new HttpErrorResponse({ status: 400, error: { success: false, message: 'YouTube must be an http or https address' } })), 'YouTube must be an http or https address', false],
      ['a server error shows the page\'s text', () => throwError(() => new HttpErrorResponse({ status: 500, error: { message: 'boom' } })), 'Failed to save settings', true],
      ['a network failure shows the page\'s text', () => throwError(() => new HttpErrorResponse({ status: 0, error: new ProgressEvent('error') })), 'Failed to save settings', true],
    ])('%s and leaves the form as it was', async (_label, answer, message, logged) => {
      update.mockImplementation(answer as () => Observable<CommunitySettingsAnswer>);
      const logs = vi.spyOn(console, 'error').mockImplementation(() => undefined);
      const { type, save, text, refresh, query, shell } = await render();
      type('input[name="name"]', 'Edited Name');
      save();
      await refresh();
      expect(text()).toContain(message);
      expect(text()).not.toContain('Settings saved successfully!');
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Edited Name');
      expect(shell.selectedAdminCommunity()?.name).toBe('Market Minds');
      expect(logs).toHaveBeenCalledTimes(logged ? 1 : 0);
      logs.mockRestore();
    });

    it('an answer arriving after another community was selected does not bring the old one back', async () => {
      const answer = new Subject<CommunitySettingsAnswer>();
      update.mockReturnValue(answer);
      const { save, switchTo, shell, text, query, refresh, saveButton } = await render();
      save();
      await switchTo(pixelForge());
      expect(saveButton().disabled).toBe(false);
      answer.next({ success: true, community: marketMinds({ name: 'Market Minds Renamed' }) });
      answer.complete();
      await refresh();
      expect(shell.selectedAdminCommunity()?.id).toBe('pf');
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Pixel Forge');
      expect(text()).not.toContain('Settings saved successfully!');
      // The switcher still learns the saved name.
      expect(shell.ownedCommunities().find((entry) => entry.id === 'mm')?.name).toBe('Market Minds Renamed');
    });

    it('the Allow Comments toggle is sent', async () => {
      update.mockReturnValue(of({ success: true }));
      const { tab, query, save, fixture } = await render();
      tab('Preferences');
      const toggle = query<HTMLButtonElement>('[role="switch"]')!;
      expect(toggle.getAttribute('aria-checked')).toBe('true');
      expect(toggle.getAttribute('aria-labelledby')).toBe('allow-comments-label');
      toggle.click();
      fixture.detectChanges();
      expect(toggle.getAttribute('aria-checked')).toBe('false');
      save();
      expect(update.mock.calls[0][1].commentsEnabled).toBe(false);
    });
  });

  describe('banner colour', () => {
    it('previews a preset with its darkened gradient and reads it out by name', async () => {
      const { query, element, fixture, text } = await render();
      expect(text()).toContain('Emerald');
      expect(query('[data-role="current-colour"]')!.textContent).toContain('#23A559');
      expect(query('[data-role="banner-preview"]')!.getAttribute('style')).toContain('rgb(0, 125, 49) 100%');
      element.querySelector<HTMLButtonElement>('button[aria-label="Coral"]')!.click();
      fixture.detectChanges();
      expect(query('[data-role="current-colour"]')!.textContent).toContain('Coral');
      expect(query('[data-role="current-colour"]')!.textContent).toContain('#FF6B6B');
      expect(query('button[aria-label="Coral"]')!.getAttribute('aria-pressed')).toBe('true');
    });

    it('draws a stored gradient as it is, calls it "Custom" and sends it back unchanged', async () => {
      update.mockReturnValue(of({ success: true }));
      const { query, save, text } = await render(marketMinds({ bannerColor: GRADIENT }));
      expect(text()).not.toContain('NaN');
      expect(query('[data-role="current-colour"]')!.textContent).toContain('Custom');
      expect(query('[data-role="banner-preview"]')!.getAttribute('style')).toContain('rgb(255, 126, 95) 0%, rgb(254, 180, 123) 100%');
      expect(query<HTMLInputElement>('input[type="color"]')!.value).toBe('#5865f2');
      save();
      expect(update.mock.calls[0][1].bannerColor).toBe(GRADIENT);
    });

    it('a community without a colour shows the default and sends none', async () => {
      update.mockReturnValue(of({ success: true }));
      const { query, save } = await render(marketMinds({ bannerColor: undefined }));
      expect(query('[data-role="current-colour"]')!.textContent).toContain('Blurple');
      expect(query('[data-role="current-colour"]')!.textContent).toContain('#5865F2');
      save();
      expect('bannerColor' in update.mock.calls[0][1]).toBe(false);
    });
  });

  describe('pictures', () => {
    it.each([
      ['bannerFile', 'PNG of exactly 5 MiB', 'image/png', FIVE_MIB, null],
      ['bannerFile', 'PNG one byte over 5 MiB', 'image/png', FIVE_MIB + 1, 'Banner image size must be less than 5MB'],
      ['bannerFile', 'GIF', 'image/gif', 10, 'Please select a JPG, PNG, or WEBP image'],
      ['logoFile', 'GIF', 'image/gif', 10, null],
      ['logoFile', 'JPEG one byte over 5 MiB', 'image/jpeg', FIVE_MIB + 1, 'Image size must be less than 5MB'],
      ['logoFile', 'renamed program', 'application/x-msdownload', 10, 'Please select an image file'],
    ])('%s: a %s', async (input, _label, type, size, refusal) => {
      const { choose, text, element } = await render();
      const file = bytes(size as number, type as string);
      const chooser = choose(input, file);
      expect(chooser.value).toBe('');
      if (refusal) {
        expect(text()).toContain(refusal);
        expect(element.querySelector(`input[name="${input}"]`)).not.toBeNull();
      } else {
        expect(element.querySelector('[role="alert"]')).toBeNull();
        expect(element.querySelector(`[data-role="${input === 'bannerFile' ? 'upload-banner' : 'upload-icon'}"]`)?.textContent?.trim()).toBe('Upload');
      }
    });

    it('an uploaded logo reaches the selection, its list entry and the sidebar; the form keeps its edits', async () => {
      const answer = new Subject<CommunityImageAnswer>();
      uploadIcon.mockReturnValue(answer);
      const { choose, type, query, shell, refresh, text, element } = await render();
      type('input[name="name"]', 'Not saved yet');
      choose('logoFile', bytes(100, 'image/png'));
      query<HTMLButtonElement>('[data-role="upload-icon"]')!.click();
      await refresh();
      expect(query('[data-role="upload-icon"]')!.textContent?.trim()).toBe('Uploading...');
      expect(uploadIcon).toHaveBeenCalledWith('mm', expect.any(File));
      answer.next({ success: true, url: 'https://cdn.example/mm-icon.png' });
      answer.complete();
      await refresh();
      expect(shell.selectedAdminCommunity()).toMatchObject({ iconUrl: 'https://cdn.example/mm-icon.png', userRole: 3 });
      expect(shell.ownedCommunities().find((entry) => entry.id === 'mm')?.iconUrl).toBe('https://cdn.example/mm-icon.png');
      expect(shell.communities().find((entry) => entry.id === 'mm')?.iconUrl).toBe('https://cdn.example/mm-icon.png');
      expect(query<HTMLImageElement>('img.preview-logo')!.src).toBe('https://cdn.example/mm-icon.png');
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Not saved yet');
      expect(text()).toContain('Settings saved successfully!');
      expect(element.querySelector('[data-role="upload-icon"]')).toBeNull();
    });

    it.each([
      ['a refusal', () => of({ success: false, message: 'Please select an image file' }), 'Please select an image file'],
      ['a server error without a message', () => throwError(() => new HttpErrorResponse({ status: 500 })), 'Failed to upload banner'],
    ])('a banner upload meeting %s says why and keeps the choice', async (_label, answer, message) => {
      uploadBanner.mockImplementation(answer as () => Observable<CommunityImageAnswer>);
      const logs = vi.spyOn(console, 'error').mockImplementation(() => undefined);
      const { choose, query, refresh, text, shell } = await render();
      choose('bannerFile', bytes(100, 'image/webp'));
      query<HTMLButtonElement>('[data-role="upload-banner"]')!.click();
      await refresh();
      expect(text()).toContain(message);
      expect(query('[data-role="upload-banner"]')!.textContent?.trim()).toBe('Upload');
      expect(shell.selectedAdminCommunity()?.bannerUrl).toBeUndefined();
      logs.mockRestore();
    });

    it('" Cancel " drops the chosen file', async () => {
      const { choose, element, fixture } = await render();
      choose('bannerFile', bytes(100, 'image/jpeg'));
      [...element.querySelectorAll<HTMLButtonElement>('button')].find((button) => button.textContent?.trim() === 'Cancel')!.click();
      fixture.detectChanges();
      expect(element.querySelector('[data-role="upload-banner"]')).toBeNull();
      expect(element.querySelector('input[name="bannerFile"]')).not.toBeNull();
    });

    it('"Remove Banner" shows only with a banner image and clears it everywhere', async () => {
      removeBanner.mockReturnValue(of({ success: true }));
      const { element, shell, refresh } = await render(marketMinds({ bannerUrl: 'https://cdn.example/mm-banner.png' }));
      const remove = () => [...element.querySelectorAll<HTMLButtonElement>('button')].find((button) => button.textContent?.trim() === 'Remove Banner');
      expect(element.querySelector<HTMLImageElement>('img.preview-banner')!.src).toBe('https://cdn.example/mm-banner.png');
      remove()!.click();
      await refresh();
      expect(removeBanner).toHaveBeenCalledWith('mm');
      expect(shell.selectedAdminCommunity()?.bannerUrl).toBe('');
      expect(shell.ownedCommunities().find((entry) => entry.id === 'mm')?.bannerUrl).toBe('');
      expect(remove()).toBeUndefined();
      expect(element.querySelector('img.preview-banner')).toBeNull();
    });

    it('an upload or removal answering after another community was selected is dropped', async () => {
      const icon = new Subject<CommunityImageAnswer>();
      const removal = new Subject<ResultEnvelope>();
      uploadIcon.mockReturnValue(icon);
      removeBanner.mockReturnValue(removal);
      const { choose, query, element, switchTo, shell, refresh, text } = await render(marketMinds({ bannerUrl: 'https://cdn.example/mm-banner.png' }));
      choose('logoFile', bytes(100, 'image/png'));
      query<HTMLButtonElement>('[data-role="upload-icon"]')!.click();
      [...element.querySelectorAll<HTMLButtonElement>('button')].find((button) => button.textContent?.trim() === 'Remove Banner')!.click();
      await switchTo(pixelForge({ bannerUrl: 'https://cdn.example/pf-banner.png' }));
      icon.next({ success: false, message: 'Too late' });
      icon.complete();
      removal.next({ success: true });
      removal.complete();
      await refresh();
      expect(text()).not.toContain('Too late');
      expect(text()).not.toContain('Settings saved successfully!');
      expect(shell.selectedAdminCommunity()).toMatchObject({ id: 'pf', bannerUrl: 'https://cdn.example/pf-banner.png' });
      expect(element.querySelector<HTMLImageElement>('img.preview-banner')!.src).toBe('https://cdn.example/pf-banner.png');
      expect(element.querySelector('[data-role="upload-icon"]')).toBeNull();
      // The removal did happen on the server: Market Minds' own entry learns it.
      expect(shell.ownedCommunities().find((entry) => entry.id === 'mm')?.bannerUrl).toBe('');
    });
  });

  describe('custom domain', () => {
    it('shows only the input while no domain is saved, and sends no domain', async () => {
      update.mockReturnValue(of({ success: true }));
      const { tab, element, save } = await render();
      tab('Domain');
      expect(element.querySelector('[data-role="domain-awaiting"]')).toBeNull();
      expect(element.querySelector('[data-role="domain-verified"]')).toBeNull();
      expect(element.querySelector('[data-role="default-theme"]')).toBeNull();
      save();
      expect('customDomain' in update.mock.calls[0][1]).toBe(false);
      expect(domainStatus).not.toHaveBeenCalled();
    });

    it('a new record of the same community with an unverified domain refills the form and checks again', async () => {
      const { shell, refresh, query, type } = await render(marketMinds({ customDomain: 'www.marketminds.example' }));
      expect(domainStatus).toHaveBeenCalledTimes(1);
      type('input[name="name"]', 'Unsaved');
      shell.selectedAdminCommunity.set(marketMinds({ customDomain: 'www.marketminds.example', supportInboxLabel: 'Talk to us' }));
      await refresh();
      expect(query<HTMLInputElement>('input[name="name"]')!.value).toBe('Market Minds');
      expect(domainStatus).toHaveBeenCalledTimes(2);
    });

    it('a verified domain shows the verified line without a check', async () => {
      const { tab, text } = await render(marketMinds({ customDomain: 'www.marketminds.example', customDomainVerified: true }));
      tab('Domain');
      expect(text()).toContain('Domain verified and SSL active');
      expect(text()).toContain('www.marketminds.example is live and serving your community.');
      expect(domainStatus).not.toHaveBeenCalled();
    });

    it('an unverified domain is checked at once: CNAME to the platform until an answer names a target, TXT once a token is known', async () => {
      const first = new Subject<CustomDomainStatus>();
      domainStatus.mockReturnValueOnce(first);
      const { tab, query, refresh, text } = await render(marketMinds({ customDomain: 'www.marketminds.example', customDomainVerified: false }));
      tab('Domain');
      expect(domainStatus).toHaveBeenCalledWith('mm');
      expect(text()).toContain('Awaiting DNS Configuration');
      expect(query('[data-role="cname-record"]')!.textContent).toContain(CUSTOM_DOMAIN_TARGET_HOST);
      expect(query('[data-role="txt-record"]')).toBeNull();
      expect(query('[data-role="verify-domain"]')!.textContent?.trim()).toBe('Checking...');
      first.next({ verified: false, status: '', validationToken: 'nw-verify-123', txtRecordName: '_nestwick.www.marketminds.example', cnameTarget: 'edge.nestwick.example' });
      first.complete();
      await refresh();
      expect(query('[data-role="cname-record"]')!.textContent).toContain('edge.nestwick.example');
      expect(query('[data-role="txt-record"]')!.textContent).toContain('nw-verify-123');
      expect(query('[data-role="txt-record"]')!.textContent).toContain('_nestwick.www.marketminds.example');
      const message = query<HTMLElement>('[data-role="domain-message"]')!;
      expect(message.textContent?.trim()).toBe('Domain is not yet verified. Please add the DNS records below and try again in a few minutes.');
      expect(message.classList).toContain('warning');
      expect(query('[data-role="verify-domain"]')!.textContent?.trim()).toBe('Verify Domain');
      expect(query('[data-role="default-theme"]')!.textContent).toContain('Visitors on www.marketminds.example will see the dark theme by default.');
    });

    it('" Verify Domain " shows the verified line once the check says so; a failed check says so in amber', async () => {
      const logs = vi.spyOn(console, 'error').mockImplementation(() => undefined);
      const { tab, query, refresh, shell } = await render(marketMinds({ customDomain: 'www.marketminds.example', customDomainVerified: false }));
      tab('Domain');
      domainStatus.mockReturnValueOnce(throwError(() => new HttpErrorResponse({ status: 500 })));
      query<HTMLButtonElement>('[data-role="verify-domain"]')!.click();
      await refresh();
      expect(query('[data-role="domain-message"]')!.textContent?.trim()).toBe('Unable to check domain status. Please try again later.');
      expect(query('[data-role="domain-message"]')!.classList).toContain('warning');
      domainStatus.mockReturnValueOnce(of({ verified: true }));
      query<HTMLButtonElement>('[data-role="verify-domain"]')!.click();
      await refresh();
      expect(query('[data-role="domain-verified"]')).not.toBeNull();
      expect(query('[data-role="domain-message"]')!.textContent?.trim()).toBe('Domain verified and SSL certificate is active!');
      expect(query('[data-role="domain-message"]')!.classList).toContain('success');
      expect(shell.selectedAdminCommunity()?.customDomainVerified).toBe(true);
      logs.mockRestore();
    });

    it('saving a new domain sends it lower-cased and checks it once', async () => {
      update.mockReturnValue(of({ success: true, community: marketMinds({ customDomain: 'www.marketminds.example', customDomainVerified: false }) }));
      domainStatus.mockReturnValue(of({ verified: false, validationToken: 'tok' }));
      const { tab, type, save, refresh, text } = await render();
      tab('Domain');
      type('input[name="customDomain"]', '  WWW.MarketMinds.Example ');
      save();
      await refresh();
      expect(update.mock.calls[0][1].customDomain).toBe('www.marketminds.example');
      expect(domainStatus).toHaveBeenCalledTimes(1);
      expect(text()).toContain('Awaiting DNS Configuration');
      expect(text()).toContain('Step 2: TXT Record');
    });

    it('the default theme toggle is offered while a domain is saved and sends "light"', async () => {
      update.mockReturnValue(of({ success: true }));
      const { tab, query, fixture, save, text } = await render(marketMinds({ customDomain: 'www.marketminds.example', customDomainVerified: true, defaultTheme: 'sepia' }));
      tab('Domain');
      expect(text()).toContain('🌙 Dark');
      query<HTMLButtonElement>('[data-role="default-theme"] [role="switch"]')!.click();
      fixture.detectChanges();
      expect(text()).toContain('☀️ Light');
      save();
      expect(update.mock.calls[0][1].defaultTheme).toBe('light');
    });

    it('a check answering after another community was selected is dropped', async () => {
      const late = new Subject<CustomDomainStatus>();
      domainStatus.mockReturnValueOnce(late);
      const { tab, switchTo, refresh, query } = await render(marketMinds({ customDomain: 'www.marketminds.example' }));
      await switchTo(pixelForge({ customDomain: 'pixelforge.example', customDomainVerified: false }));
      domainStatus.mockReturnValue(of({ verified: false }));
      tab('Domain');
      late.next({ verified: true, validationToken: 'mm-token' });
      late.complete();
      await refresh();
      expect(query('[data-role="domain-verified"]')).toBeNull();
      expect(query('[data-role="txt-record"]')).toBeNull();
    });
  });
});
