import { inject, Injectable } from '@angular/core';
import { Router } from '@angular/router';
import { firstValueFrom } from 'rxjs';
import { ApiService } from '../api/api.service';
import { isAllowedReturnUrl } from './allowed-addresses';
import { AuthService } from './auth.service';

/** The two ways a session ends: the user signs out, or the session could not be renewed. */
@Injectable({ providedIn: 'root' })
export class SignOutService {
  private readonly auth = inject(AuthService);
  private readonly api = inject(ApiService);
  private readonly router = inject(Router);

  /** User-initiated: tell the platform (its outcome never matters), sign out locally, go to /. */
  async signOut(): Promise<void> {
    const refreshToken = this.auth.getRefreshToken();
    if (refreshToken) {
      try {
        await firstValueFrom(this.api.logout(refreshToken));
      } catch {
        // The server's logout failing never blocks local sign-out.
      }
    }
    await this.auth.logout();
    await this.router.navigateByUrl('/');
  }

  /** After a failed renewal: sign out and open /login, returning to the page shown if allowed. */
  async signOutAndRedirect(): Promise<void> {
    const shown = this.router.url;
    await this.auth.logout();
    await this.router.navigate(['/login'], isAllowedReturnUrl(shown) ? { queryParams: { returnUrl: shown } } : {});
  }
}
