import { Component, Type } from '@angular/core';
import { ComponentFixture, TestBed } from '@angular/core/testing';
import { provideRouter, Router, RouterOutlet } from '@angular/router';
import { ApiService } from '../api/api.service';
import { isLegalPageAddress } from './account-form-drafts';
import { LoginPage } from './login.page';
import { RegisterPage } from './register.page';

@Component({ template: '' })
class BlankPage {}

@Component({ imports: [RouterOutlet], template: '<router-outlet />' })
class RouterHost {}

interface FormCase {
  page: Type<unknown>;
  typed: Record<string, string>;
  /** Check boxes ticked before leaving. */
  ticked: string[];
}

const FORMS: Array<[string, FormCase]> = [
  [
    'registration',
    {
      page: RegisterPage,
      typed: { email: 'ada@example.com', firstName: 'Ada', lastName: 'Lovelace', password: 'engine-notes-1843', confirmPassword: 'engine-notes-1843' },
      ticked: ['terms'],
    },
  ],
  ['sign-in', { page: LoginPage, typed: { email: 'ada@example.com', password: 'engine-notes-1843' }, ticked: [] }],
];

async function settle(fixture: ComponentFixture<unknown>): Promise<void> {
  await fixture.whenStable();
  for (let i = 0; i < 3; i++) await new Promise((resolve) => setTimeout(resolve));
  fixture.detectChanges();
}

function setUp(page: Type<unknown>): { fixture: ComponentFixture<RouterHost>; router: Router; element: HTMLElement } {
  TestBed.configureTestingModule({
    providers: [
      provideRouter([
        { path: 'form', component: page },
        { path: 'terms', component: BlankPage },
        { path: 'privacy', component: BlankPage },
        { path: '**', component: BlankPage },
      ]),
      { provide: ApiService, useValue: { getCommunityHomeBySlugPublic: vi.fn() } },
    ],
  });
  const fixture = TestBed.createComponent(RouterHost);
  return { fixture, router: TestBed.inject(Router), element: fixture.nativeElement as HTMLElement };
}

async function visit(fixture: ComponentFixture<unknown>, router: Router, address: string): Promise<void> {
  await router.navigateByUrl(address);
  await settle(fixture);
}

function type(element: HTMLElement, typed: Record<string, string>, ticked: string[]): void {
  for (const [name, value] of Object.entries(typed)) {
    const input = element.querySelector(`input[name=${name}]`) as HTMLInputElement;
    input.value = value;
    input.dispatchEvent(new Event('input'));
  }
  for (const name of ticked) (element.querySelector(`input[name=${name}]`) as HTMLInputElement).click();
}

function shown(element: HTMLElement, names: string[]): Record<string, string> {
  return Object.fromEntries(names.map((name) => [name, (element.querySelector(`input[name=${name}]`) as HTMLInputElement).value]));
}

describe('account forms across the legal pages', () => {
  beforeEach(() => {
    localStorage.clear();
    sessionStorage.clear();
  });

  describe.each(FORMS)('%s', (_label, { page, typed, ticked }) => {
    const names = Object.keys(typed);
    const empty = Object.fromEntries(names.map((name) => [name, '']));

    it.each(['/terms', '/privacy?from=form'])('comes back filled in from %s, without writing any of it to storage', async (legal) => {
      const setItem = vi.spyOn(Storage.prototype, 'setItem');
      const { fixture, router, element } = setUp(page);
      await visit(fixture, router, '/form');
      type(element, typed, ticked);
      await visit(fixture, router, legal);
      await visit(fixture, router, '/form');
      expect(shown(element, names)).toEqual(typed);
      for (const name of ticked) expect((element.querySelector(`input[name=${name}]`) as HTMLInputElement).checked).toBe(true);
      const written = setItem.mock.calls.map(([key, value]) => `${key}=${value}`).join('\n');
      expect(written).not.toContain(typed['password']);
      expect(written).not.toContain('ada@example.com');
      setItem.mockRestore();
    });

    it('keeps nothing when left for any other page, and hands a draft back only once', async () => {
      const { fixture, router, element } = setUp(page);
      await visit(fixture, router, '/form');
      type(element, typed, ticked);
      await visit(fixture, router, '/elsewhere');
      await visit(fixture, router, '/form');
      expect(shown(element, names)).toEqual(empty);

      type(element, typed, ticked);
      await visit(fixture, router, '/terms');
      await visit(fixture, router, '/form');
      await visit(fixture, router, '/elsewhere');
      await visit(fixture, router, '/form');
      expect(shown(element, names)).toEqual(empty);
    });
  });

  it.each([
    ['/terms', true],
    ['/privacy#cookies', true],
    ['/terms-of-sale', false],
    ['/register?next=/terms', false],
  ])('%s is a legal page: %s', (address, expected) => {
    expect(isLegalPageAddress(address)).toBe(expected);
  });
});
