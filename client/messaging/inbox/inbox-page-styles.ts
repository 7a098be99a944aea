/** The composer line under a thread, and the page's own state lines, on both inbox pages. */
export const INBOX_THREAD_STYLES = `
  .state {
    color: var(--text-secondary);
    text-align: center;
    padding: 32px 16px;
  }
  .composer-row {
    padding: 12px 16px;
    border-top: 1px solid var(--border-color);
  }
`;
