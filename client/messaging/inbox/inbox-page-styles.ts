/** The frame both inbox pages share: the message column that scrolls, the "Load older" line and the states. */
export const INBOX_THREAD_STYLES = `
  .messages {
    flex: 1;
    overflow-y: auto;
    padding: 16px;
    display: flex;
    flex-direction: column;
    gap: 10px;
  }
  .older {
    align-self: center;
  }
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
