/**
 * Shared by the subscription and purchase cards: the card frame, its letter avatar, the fact
 * rows and the status badges. Badge colours are fixed pairs that stay readable in both themes.
 */
export const MEMBERSHIP_CARD_STYLES = `
  .card {
    padding: 18px;
    border-radius: 12px;
    border: 1px solid var(--border-color);
    background: var(--bg-elevated);
  }
  .top {
    display: flex;
    align-items: center;
    gap: 12px;
  }
  .avatar {
    flex: 0 0 auto;
    width: 44px;
    height: 44px;
    border-radius: 10px;
    object-fit: cover;
  }
  .letter {
    display: flex;
    align-items: center;
    justify-content: center;
    background: #4752c4;
    color: #fff;
    font-size: 20px;
    font-weight: 700;
  }
  .who {
    flex: 1;
    min-width: 0;
  }
  .who h3 {
    margin: 0;
    font-size: 16px;
    overflow-wrap: anywhere;
  }
  .who p {
    margin: 2px 0 0;
    color: var(--text-secondary);
    font-size: 14px;
    overflow-wrap: anywhere;
  }
  .badge {
    flex: 0 0 auto;
    padding: 3px 10px;
    border-radius: 999px;
    font-size: 12px;
    font-weight: 700;
    color: #fff;
  }
  .badge.green {
    background: #1a7f45;
  }
  .badge.yellow {
    background: #f0b232;
    color: #1a1a1a;
  }
  .badge.blue {
    background: #4752c4;
  }
  .badge.red {
    background: #c62828;
  }
  .badge.grey {
    background: #5c6067;
  }
  .facts {
    display: grid;
    grid-template-columns: auto 1fr;
    gap: 6px 16px;
    margin: 14px 0 0;
    font-size: 14px;
  }
  .facts dt {
    color: var(--text-secondary);
  }
  .facts dd {
    margin: 0;
    text-align: right;
    font-weight: 600;
  }
  .actions {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 8px;
    margin-top: 14px;
  }
  .actions:empty {
    display: none;
  }
  .notice {
    margin: 0;
    font-size: 14px;
    font-weight: 600;
    color: var(--text-secondary);
  }
`;
