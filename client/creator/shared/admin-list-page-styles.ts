/**
 * An administration list page's states and table rows: the loading and failure line, the empty
 * panel, the count, clickable rows with a title, its copy button and a clamped line under it, the
 * date column and the row's delete button. Put into a page's `styles` beside its own.
 */
export const ADMIN_LIST_PAGE_STYLES = `
    .state {
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 10px;
      padding: 40px 0;
      color: var(--text-secondary);
    }
    .state.error {
      flex-direction: column;
      color: var(--error-text);
    }
    .state.error p {
      margin: 0;
    }
    .empty {
      text-align: center;
      padding: 48px 16px;
      border: 1px dashed var(--border-color);
      border-radius: 12px;
    }
    .empty h2 {
      margin: 0 0 6px;
    }
    .empty p {
      margin: 0 0 16px;
      color: var(--text-secondary);
    }
    .count {
      margin: 0 0 8px;
      color: var(--text-secondary);
      font-size: 14px;
    }
    td {
      vertical-align: top;
    }
    tbody tr {
      cursor: pointer;
    }
    tbody tr:hover {
      background: var(--bg-hover);
    }
    .title-cell {
      min-width: 200px;
    }
    .title-row {
      display: flex;
      align-items: center;
      gap: 8px;
    }
    .title {
      color: var(--text-primary);
      font-weight: 600;
      text-decoration: none;
      overflow-wrap: anywhere;
    }
    .subline {
      margin: 4px 0 0;
      color: var(--text-muted);
      font-size: 13px;
      display: -webkit-box;
      -webkit-line-clamp: 2;
      -webkit-box-orient: vertical;
      overflow: hidden;
    }
    .date {
      min-width: 110px;
      color: var(--text-secondary);
    }
    .views {
      white-space: nowrap;
      color: var(--text-secondary);
    }
    .delete {
      border: none;
      background: none;
      cursor: pointer;
      font-size: 16px;
      padding: 2px 6px;
      border-radius: 6px;
    }
    .delete:hover {
      background: rgba(237, 66, 69, 0.15);
    }
`;
