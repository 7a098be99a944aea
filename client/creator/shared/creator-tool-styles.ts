/** A row of tabs over a page's panels (`.tabs` holding `.tab` buttons, `.active` the chosen one). */
export const TAB_STRIP_STYLES = `
  .tabs {
    display: flex;
    flex-wrap: wrap;
    gap: 4px;
    border-bottom: 1px solid var(--border-color);
  }
  .tab {
    background: none;
    border: none;
    border-bottom: 2px solid transparent;
    padding: 10px 14px;
    color: var(--text-secondary);
    font: inherit;
    font-weight: 600;
    cursor: pointer;
  }
  .tab.active {
    color: var(--text-primary);
    border-bottom-color: var(--accent, #5865f2);
  }
`;

/** A labelled field (`.field` with a `span` label), a hint under it, and a check box line (`.choice`). */
export const FORM_FIELD_STYLES = `
  .field {
    display: flex;
    flex-direction: column;
    gap: 6px;
  }
  .field > span {
    font-size: 12px;
    font-weight: 700;
    color: var(--text-secondary);
  }
  .hint {
    color: var(--text-muted);
    font-size: 12px;
  }
  .choice {
    display: flex;
    align-items: center;
    gap: 8px;
  }
`;

/** A figure card (`.stat`): its label (`.label`) over the figure (`strong`, sized by the page) and a muted line (`small`). */
export const STAT_CARD_STYLES = `
  .stat {
    display: flex;
    flex-direction: column;
    gap: 4px;
    padding: 14px 16px;
  }
  .stat .label {
    color: var(--text-secondary);
    font-size: 13px;
  }
  .stat small {
    display: block;
    color: var(--text-muted);
    font-size: 12px;
  }
`;

/** The accent red under white text reaches only about 4:1; a deeper red keeps the words readable. */
export const READABLE_DANGER_STYLES = `
  .nw-button.danger {
    background: #c62828;
    border-color: #c62828;
    color: #ffffff;
  }
`;
