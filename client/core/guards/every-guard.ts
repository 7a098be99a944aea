import { CanActivateChildFn, CanActivateFn, GuardResult, MaybeAsync, RedirectCommand, UrlTree } from '@angular/router';
import { firstValueFrom, isObservable } from 'rxjs';

async function settle(result: MaybeAsync<GuardResult>): Promise<GuardResult> {
  return isObservable(result) ? firstValueFrom(result) : await result;
}

/**
 * Runs every guard in order, even after one refused; the route opens only when all allow,
 * and when several redirect, the redirect of the last one takes effect.
 */
export function everyGuard(...guards: CanActivateFn[]): CanActivateFn & CanActivateChildFn {
  return (route, state) => {
    const results = guards.map((guard) => guard(route, state));
    return Promise.all(results.map(settle)).then((settled) => {
      let outcome: GuardResult = true;
      for (const result of settled) {
        if (result instanceof UrlTree || result instanceof RedirectCommand) outcome = result;
        else if (result === false && outcome === true) outcome = false;
      }
      return outcome;
    });
  };
}
