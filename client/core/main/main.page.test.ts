import { Component } from '@angular/core';
import { TestBed } from '@angular/core/testing';
import { provideRouter } from '@angular/router';
import { storeSession, testUser } from '../../test-support/session-fixtures';
import { SignOutService } from '../session/sign-out.service';
import { MainPage } from './main.page';

@Component({ template: '' })
class BlankPage {}

describe('signed-in frame', () => {
  function render(fields: Parameters<typeof testUser>[0]) {
    localStorage.clear();
    storeSession(testUser(fields));
    const signOut = vi.fn(async () => undefined);
    TestBed.configureTestingModule({
      providers: [provideRouter([{ path: '**', component: BlankPage }]), { provide: SignOutService, useValue: { signOut } }],
    });
    const fixture = TestBed.createComponent(MainPage);
    fixture.detectChanges();
    return { element: fixture.nativeElement as HTMLElement, signOut, fixture };
  }

  it.each([
    [{ displayName: 'Countess' }, 'Countess'],
    [{}, 'Ada Lovelace'],
    [{ firstName: '', lastName: '' }, 'ada@example.com'],
  ])('names the user %o as "%s" beside an initials avatar', (fields, name) => {
    const { element } = render(fields);
    expect(element.querySelector('.name')?.textContent?.trim()).toBe(name);
    expect(element.querySelector('span.avatar')?.getAttribute('style')).toContain('background');
    expect(element.querySelector('router-outlet')).not.toBeNull();
  });

  it('signs out from the top bar', async () => {
    const { element, signOut, fixture } = render({});
    (element.querySelector('button') as HTMLButtonElement).click();
    await fixture.whenStable();
    expect(signOut).toHaveBeenCalledTimes(1);
  });
});
