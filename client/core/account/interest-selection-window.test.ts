import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { of } from 'rxjs';
import { FakeDesktopHost } from '../../test-support/fake-desktop-host';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { ApiService } from '../api/api.service';
import { WindowControlsComponent } from '../desktop/window-controls.component';
import { INTERESTS_ADDRESS } from '../guards/interests.guard';
import { SignOutService } from '../session/sign-out.service';
import { OnboardingInterestsPage } from './onboarding-interests.page';

@Component({ template: '' })
class BlankPage {}

/** The root view's two parts: the window strip and the routed page. */
@Component({ imports: [RouterOutlet, WindowControlsComponent], template: '<app-window-controls /><router-outlet />' })
class RootView {}

// The selection covers the shell's top bar, so the window keeps its own strip above it.
describe('interest selection inside the desktop host', () => {
  async function open(inHost: boolean): Promise<HTMLElement> {
    if (inHost) new FakeDesktopHost({ 'window.isMaximized': () => false, 'event.listen': () => undefined }).install();
    storeSession(testUser({ interestsSelectedAt: null }));
    TestBed.configureTestingModule({
      providers: [
        provideRouter([
          { path: 'app/onboarding/interests', component: OnboardingInterestsPage },
          { path: '**', component: BlankPage },
        ]),
        { provide: ApiService, useValue: { browseCommunities: vi.fn(() => of({ success: true, categories: [] })) } },
        { provide: SignOutService, useValue: { signOut: vi.fn() } },
      ],
    });
    const fixture = TestBed.createComponent(RootView);
    await TestBed.inject(Router).navigateByUrl(INTERESTS_ADDRESS);
    await fixture.whenStable();
    fixture.detectChanges();
    return fixture.nativeElement as HTMLElement;
  }

  afterEach(() => {
    FakeDesktopHost.uninstall();
    localStorage.clear();
  });

  it('keeps the drag strip and window buttons, with room for them above the page', async () => {
    const element = await open(true);
    const strip = element.querySelector('app-window-controls [data-window-drag-region]');
    expect(strip).not.toBeNull();
    expect([...strip!.querySelectorAll('button')].map((button) => button.title)).toEqual(['Minimize', 'Maximize', 'Close']);
    expect(element.querySelector('.overlay')?.classList.contains('under-window-strip')).toBe(true);
  });

  it('in a browser draws neither strip nor room for it', async () => {
    const element = await open(false);
    expect(element.querySelector('[data-window-drag-region]')).toBeNull();
    expect(element.querySelector('.overlay')?.classList.contains('under-window-strip')).toBe(false);
  });
});
