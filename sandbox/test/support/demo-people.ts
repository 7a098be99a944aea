import type { ApiAnswer, TestSandbox } from './test-sandbox.js';

/**
 * Requests as named demo people, each signed in once per test sandbox: `as('sam', 'GET', path)`.
 * `box` is read when a request is made, so it may be started after this is set up.
 */
export function demoPeople<Person extends string>(box: () => TestSandbox, people: Record<Person, string>) {
  const sessions = new Map<Person, { token: string; userId: string }>();
  async function session(person: Person): Promise<{ token: string; userId: string }> {
    let known = sessions.get(person);
    if (!known) {
      const signedIn = await box().signIn(people[person]);
      known = { token: signedIn.token, userId: signedIn.user.id };
      sessions.set(person, known);
    }
    return known;
  }
  async function as(person: Person, method: string, path: string, body?: unknown): Promise<ApiAnswer> {
    const { token } = await session(person);
    return box().api(method, path, body === undefined ? { token } : { token, body });
  }
  return { session, as };
}
