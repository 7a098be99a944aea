/**
 * Shared by the open room and the open conversation: the area that holds the messages (positioned,
 * so the members panel and the picker can cover it), the centred state line with its spinner, and
 * the typing line.
 */
export const CHAT_VIEW_STYLES = `
  .area {
    position: relative;
    flex: 1 1 auto;
    min-height: 0;
    display: flex;
    flex-direction: column;
  }
  .state {
    flex: 1 1 auto;
    display: flex;
    flex-direction: column;
    align-items: center;
    justify-content: center;
    gap: 6px;
    color: var(--text-secondary);
    text-align: center;
    padding: 24px;
  }
  .state h3,
  .state p {
    margin: 0;
  }
  .spinner {
    width: 24px;
    height: 24px;
    border: 3px solid var(--border-color);
    border-top-color: var(--text-secondary);
    border-radius: 50%;
    animation: spin 0.8s linear infinite;
  }
  @keyframes spin {
    to {
      transform: rotate(360deg);
    }
  }
  .typing {
    padding: 0 16px;
  }
`;
