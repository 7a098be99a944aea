/**
 * Shared by the course and lesson pages: a lesson row (number or tick, title, tags), the progress
 * bar, and the line that says where a certificate went.
 */
export const COURSE_PAGE_STYLES = `
  .row {
    display: flex;
    align-items: center;
    gap: 12px;
    width: 100%;
    padding: 10px 12px;
    border: 1px solid var(--border-color);
    border-radius: 8px;
    background: var(--bg-elevated);
    color: var(--text-primary);
    font: inherit;
    text-align: left;
    cursor: pointer;
  }
  .row:hover,
  .row.active {
    border-color: var(--accent-blue);
  }
  .circle {
    flex: 0 0 28px;
    height: 28px;
    border-radius: 50%;
    display: inline-flex;
    align-items: center;
    justify-content: center;
    font-size: 13px;
    font-weight: 700;
    background: var(--bg-input);
    color: var(--text-secondary);
    border: 1px solid var(--border-color);
  }
  .circle.done {
    background: var(--success-green);
    border-color: var(--success-green);
    color: #fff;
  }
  .row-title {
    flex: 1 1 auto;
    min-width: 0;
    overflow-wrap: anywhere;
  }
  .tag {
    font-size: 12px;
    font-weight: 700;
    padding: 2px 8px;
    border-radius: 999px;
    background: rgba(88, 101, 242, 0.16);
    color: var(--accent-blue);
  }
  .row-duration {
    color: var(--text-secondary);
    font-size: 13px;
    font-variant-numeric: tabular-nums;
  }
  .arrow {
    color: var(--text-secondary);
    font-size: 18px;
  }
  .progress {
    display: block;
    height: 8px;
    border-radius: 999px;
    background: var(--bg-input);
    overflow: hidden;
  }
  .progress .bar {
    display: block;
    height: 100%;
    background: var(--success-green);
    transition: width 200ms ease-out;
  }
  .notice {
    margin: 10px 0 0;
    color: var(--success-green);
    font-size: 14px;
  }
  .notice.error {
    color: var(--error-text);
  }
`;
