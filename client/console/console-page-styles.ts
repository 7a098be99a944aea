/**
 * The console pages' shared look: the heading row, the search and filter bar, the loading and empty
 * lines, clickable rows, badges and a centred dialog card. Put into a page's `styles` beside its own.
 */
export const CONSOLE_PAGE_STYLES = `
    :host {
      display: block;
      max-width: 1200px;
    }
    .head {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 12px;
      margin-bottom: 16px;
      flex-wrap: wrap;
    }
    h1 {
      margin: 0;
      font-size: 24px;
    }
    .lead {
      margin: 4px 0 0;
      color: var(--text-secondary);
    }
    .tools {
      display: flex;
      gap: 10px;
      flex-wrap: wrap;
      margin-bottom: 16px;
    }
    .tools .search {
      flex: 1;
      min-width: 220px;
    }
    /* Cards of the console read from the left; the shared card centres its text. */
    .panel,
    .form,
    .courses .nw-card {
      text-align: left;
    }
    .state {
      padding: 32px 0;
      text-align: center;
      color: var(--text-secondary);
    }
    .state.error {
      color: var(--error-text);
    }
    .nw-admin-table {
      overflow-x: auto;
    }
    tr.clickable {
      cursor: pointer;
    }
    tr.clickable:hover td {
      background: var(--bg-hover);
    }
    .muted {
      color: var(--text-secondary);
    }
    /* A row's title as the button that opens it. */
    .link {
      background: none;
      border: 0;
      padding: 0;
      color: var(--text-primary);
      font: inherit;
      font-weight: 600;
      text-align: left;
      cursor: pointer;
    }
    .small {
      font-size: 12px;
    }
    .nowrap {
      white-space: nowrap;
    }
    .back-link {
      display: inline-block;
      margin-bottom: 12px;
      background: none;
      border: 0;
      padding: 0;
      color: var(--link-blue);
      cursor: pointer;
      font: inherit;
      text-decoration: none;
    }
    .dialog {
      width: min(760px, calc(100vw - 32px));
      max-height: calc(100vh - 64px);
      overflow: auto;
      padding: 24px;
      text-align: left;
    }
    .dialog header {
      display: flex;
      justify-content: space-between;
      align-items: flex-start;
      gap: 12px;
    }
    .dialog h2 {
      margin: 0 0 6px;
    }
    .close {
      background: none;
      border: 0;
      color: var(--text-secondary);
      font-size: 22px;
      cursor: pointer;
    }
`;
