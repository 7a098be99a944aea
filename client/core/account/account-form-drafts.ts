import { DestroyRef, inject, Injectable } from '@angular/core';
import { Router } from '@angular/router';

export interface RegistrationDraft {
  email: string;
  firstName: string;
  lastName: string;
  password: string;
  confirmPassword: string;
  termsAccepted: boolean;
  themePreference: 'light' | 'dark';
}

export interface SignInDraft {
  email: string;
  password: string;
}

interface AccountDrafts {
  register: RegistrationDraft;
  login: SignInDraft;
}

const LEGAL_PAGE_PATHS: readonly string[] = ['/terms', '/privacy'];

export function isLegalPageAddress(url: string): boolean {
  return LEGAL_PAGE_PATHS.includes(url.split(/[?#]/, 1)[0]);
}

/**
 * What was typed into an account form while its writer reads the terms or the privacy
 * policy. Memory only, passwords included: nothing of it reaches storage, and closing or
 * reloading the window forgets it. Each draft is handed back once.
 */
@Injectable({ providedIn: 'root' })
export class AccountFormDrafts {
  private drafts: Partial<AccountDrafts> = {};

  keep<K extends keyof AccountDrafts>(form: K, draft: AccountDrafts[K]): void {
    this.drafts[form] = draft;
  }

  take<K extends keyof AccountDrafts>(form: K): AccountDrafts[K] | undefined {
    const draft = this.drafts[form];
    delete this.drafts[form];
    return draft;
  }
}

/**
 * For a form page (in its injection context): hands back the draft kept when the page was
 * last left for a legal page, and keeps the values `read` gives when it is left for one
 * again. Leaving for anywhere else keeps nothing.
 */
export function keptAcrossLegalPages<K extends keyof AccountDrafts>(form: K, read: () => AccountDrafts[K]): AccountDrafts[K] | undefined {
  const drafts = inject(AccountFormDrafts);
  const router = inject(Router);
  inject(DestroyRef).onDestroy(() => {
    const target = router.currentNavigation()?.finalUrl;
    if (target && isLegalPageAddress(router.serializeUrl(target))) drafts.keep(form, read());
  });
  return drafts.take(form);
}
