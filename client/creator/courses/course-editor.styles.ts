/** The course and lesson editors' frame under their top bar: a main column beside a side column, and cards of fields. */
export const COURSE_EDITOR_STYLES = `
  :host {
    display: block;
    height: 100%;
    overflow-y: auto;
  }
  .editor-page {
    max-width: 1200px;
    margin: 0 auto;
    padding: 0 24px 48px;
  }
  .state {
    display: flex;
    align-items: center;
    justify-content: center;
    gap: 10px;
    padding: 40px 0;
    color: var(--text-secondary);
  }
  .columns {
    display: grid;
    grid-template-columns: minmax(0, 1fr) minmax(0, 1fr);
    gap: 20px;
    margin-top: 20px;
    align-items: start;
  }
  .column {
    display: flex;
    flex-direction: column;
    gap: 20px;
    min-width: 0;
  }
  .card {
    padding: 16px;
    border: 1px solid var(--border-color);
    border-radius: 12px;
    background: var(--bg-elevated);
    display: flex;
    flex-direction: column;
    gap: 14px;
  }
  .card h2 {
    margin: 0;
    font-size: 16px;
  }
  .field {
    display: flex;
    flex-direction: column;
    gap: 6px;
  }
  .field > span,
  .field-label {
    font-size: 13px;
    font-weight: 600;
    color: var(--text-secondary);
  }
  .hint {
    margin: 0;
    font-size: 13px;
    color: var(--text-muted);
  }
  .toggle-row {
    display: flex;
    align-items: center;
    gap: 8px;
    cursor: pointer;
  }
  @media (max-width: 900px) {
    .columns {
      grid-template-columns: minmax(0, 1fr);
    }
  }
  @media (max-width: 700px) {
    .editor-page {
      padding: 0 16px 32px;
    }
  }
`;
