/** The look of the tabs that list rows (files, chat rooms). */
export const COMMUNITY_ROW_STYLES = `
  .rows {
    display: flex;
    flex-direction: column;
    gap: 10px;
  }
  .row {
    display: flex;
    align-items: center;
    gap: 12px;
    width: 100%;
    padding: 14px 16px;
    text-align: left;
    cursor: pointer;
    font: inherit;
    color: inherit;
  }
  .row:hover {
    background: var(--bg-hover);
  }
  .icon {
    font-size: 22px;
    width: 32px;
    text-align: center;
  }
  .text {
    display: flex;
    flex-direction: column;
    gap: 3px;
    flex: 1;
    min-width: 0;
  }
  .name {
    font-weight: 700;
  }
  .description,
  .muted {
    color: var(--text-secondary);
    font-size: 14px;
  }
  .unlock {
    color: var(--link-blue);
    font-size: 13px;
    font-weight: 600;
  }
  .pill {
    font-size: 12px;
    font-weight: 600;
    padding: 2px 10px;
    border-radius: 999px;
    background: rgba(88, 101, 242, 0.2);
  }
  .pill.free {
    background: rgba(59, 165, 93, 0.18);
  }
`;
