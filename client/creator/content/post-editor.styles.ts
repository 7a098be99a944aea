/** The post editor's layout: a top bar, the writing column and the settings footer. */
export const PostEditorStyles = `
  :host {
    display: block;
    height: 100%;
    overflow-y: auto;
  }
  .editor-page {
    max-width: 960px;
    margin: 0 auto;
    padding: 0 24px 48px;
  }
  .top-bar {
    position: sticky;
    top: 0;
    z-index: 5;
    display: flex;
    align-items: center;
    gap: 12px;
    padding: 12px 0;
    background: var(--bg-primary);
    border-bottom: 1px solid var(--border-color);
    flex-wrap: wrap;
  }
  .save-state {
    color: var(--text-muted);
    font-size: 13px;
  }
  .actions {
    margin-left: auto;
    display: flex;
    align-items: center;
    gap: 8px;
    flex-wrap: wrap;
  }
  .scheduled-badge {
    padding: 4px 10px;
    border-radius: 999px;
    background: rgba(88, 101, 242, 0.18);
    color: var(--text-primary);
    font-size: 13px;
    white-space: nowrap;
  }
  .scheduler,
  .error-bar {
    margin-top: 12px;
    border-radius: 12px;
    padding: 14px 16px;
  }
  .scheduler {
    border: 1px solid var(--border-color);
    background: var(--bg-elevated);
  }
  .scheduler-head {
    display: flex;
    align-items: center;
    justify-content: space-between;
  }
  .scheduler h2 {
    margin: 0;
    font-size: 16px;
  }
  .scheduler p {
    color: var(--text-secondary);
    font-size: 14px;
  }
  .scheduler-fields {
    display: flex;
    gap: 12px;
    flex-wrap: wrap;
  }
  .scheduler-fields label {
    display: flex;
    flex-direction: column;
    gap: 4px;
    font-size: 12px;
    font-weight: 700;
    color: var(--text-secondary);
  }
  .will-publish {
    color: var(--text-primary) !important;
  }
  .scheduler-actions {
    display: flex;
    justify-content: flex-end;
    gap: 8px;
  }
  .close {
    border: none;
    background: none;
    color: inherit;
    font-size: 20px;
    cursor: pointer;
    line-height: 1;
  }
  .error-bar {
    display: flex;
    align-items: center;
    justify-content: space-between;
    gap: 12px;
    background: rgba(237, 66, 69, 0.12);
    border: 1px solid rgba(237, 66, 69, 0.4);
    color: var(--error-text);
  }
  .body {
    position: relative;
    display: flex;
    flex-direction: column;
    gap: 16px;
    margin-top: 16px;
  }
  .loading-overlay {
    position: absolute;
    inset: 0;
    z-index: 4;
    display: flex;
    align-items: flex-start;
    justify-content: center;
    gap: 10px;
    padding-top: 80px;
    background: color-mix(in srgb, var(--bg-primary) 80%, transparent);
    color: var(--text-secondary);
  }
  .cover h2,
  .footer h3 {
    margin: 0 0 8px;
    font-size: 13px;
    font-weight: 700;
    letter-spacing: 0.02em;
    color: var(--text-secondary);
  }
  .modes {
    display: inline-flex;
    gap: 4px;
    padding: 4px;
    border-radius: 10px;
    background: var(--bg-input);
    margin-bottom: 10px;
  }
  .modes button {
    border: none;
    background: none;
    color: var(--text-secondary);
    padding: 6px 14px;
    border-radius: 8px;
    cursor: pointer;
    font: inherit;
  }
  .modes button.chosen {
    background: var(--bg-elevated);
    color: var(--text-primary);
    font-weight: 600;
  }
  .cover-image {
    display: flex;
    flex-direction: column;
    align-items: flex-start;
    gap: 8px;
  }
  .cover-image img {
    max-width: 100%;
    max-height: 320px;
    border-radius: 12px;
    object-fit: cover;
  }
  .title-input {
    border: none;
    background: none;
    color: var(--text-primary);
    font-size: 30px;
    font-weight: 700;
    padding: 4px 0;
    outline: none;
    font-family: inherit;
  }
  .excerpt-input {
    border: none;
    background: none;
    color: var(--text-secondary);
    font-size: 16px;
    resize: vertical;
    outline: none;
    font-family: inherit;
    padding: 0;
  }
  .title-input:focus-visible,
  .excerpt-input:focus-visible {
    box-shadow: 0 2px 0 var(--accent-blue);
  }
  .footer {
    display: grid;
    grid-template-columns: repeat(auto-fit, minmax(200px, 1fr));
    gap: 16px;
    padding: 16px;
    border: 1px solid var(--border-color);
    border-radius: 12px;
    background: var(--bg-elevated);
  }
  .footer section:first-child {
    grid-column: 1 / -1;
  }
  .status-text {
    margin: 0;
    font-weight: 600;
  }
  .muted {
    margin: 4px 0 0;
    color: var(--text-muted);
    font-size: 13px;
  }
  @media (max-width: 700px) {
    .editor-page {
      padding: 0 12px 32px;
    }
    .title-input {
      font-size: 24px;
    }
  }
`;
