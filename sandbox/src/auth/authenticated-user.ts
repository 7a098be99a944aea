/** Who sent a request, as proven by a valid access token. */
export interface AuthenticatedUser {
  userId: string;
  sessionId: string;
}
