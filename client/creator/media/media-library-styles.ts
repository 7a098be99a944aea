/** The frame the four media pages share: sidebar and content, header, empty states, drop area. */
export const MEDIA_LIBRARY_STYLES = `
  :host {
    display: block;
    padding: 24px;
  }
  .layout {
    display: grid;
    grid-template-columns: 240px minmax(0, 1fr);
    gap: 20px;
    align-items: start;
  }
  .content {
    position: relative;
    min-width: 0;
    min-height: 360px;
    border: 1px solid var(--border-color);
    border-radius: 12px;
    background: var(--bg-elevated);
    padding: 20px;
  }
  .content.dragging {
    border-style: dashed;
    border-color: var(--accent-blue);
  }
  .drop-hint {
    position: absolute;
    inset: 0;
    display: flex;
    align-items: center;
    justify-content: center;
    border-radius: 12px;
    background: rgba(88, 101, 242, 0.14);
    font-weight: 700;
    pointer-events: none;
  }
  .content-head {
    display: flex;
    align-items: flex-start;
    justify-content: space-between;
    gap: 16px;
    margin-bottom: 16px;
  }
  .content-head h1 {
    margin: 0;
    font-size: 22px;
  }
  .content-head p {
    margin: 4px 0 0;
    color: var(--text-secondary);
  }
  .head-actions {
    display: flex;
    flex-direction: column;
    align-items: flex-end;
    gap: 6px;
  }
  .hidden-input {
    display: none;
  }
  .progress {
    width: 200px;
    display: flex;
    flex-direction: column;
    gap: 4px;
    font-size: 12px;
    color: var(--text-secondary);
  }
  .progress .bar {
    height: 6px;
    border-radius: 3px;
    background: var(--bg-input);
    overflow: hidden;
  }
  .progress .bar span {
    display: block;
    height: 100%;
    background: var(--accent-blue);
  }
  .placeholder {
    text-align: center;
    padding: 60px 20px;
    color: var(--text-secondary);
  }
  .placeholder h2 {
    margin: 0 0 6px;
    color: var(--text-primary);
    font-size: 18px;
  }
  .state {
    color: var(--text-secondary);
  }
  .rows {
    list-style: none;
    margin: 0;
    padding: 0;
    display: flex;
    flex-direction: column;
    gap: 8px;
  }
  .row {
    display: flex;
    align-items: center;
    gap: 14px;
    padding: 10px;
    border: 1px solid var(--border-color);
    border-radius: 10px;
    background: var(--bg-input);
  }
  .thumb {
    position: relative;
    flex: none;
    width: 120px;
    height: 68px;
    border-radius: 8px;
    overflow: hidden;
    background: var(--bg-elevated);
    display: flex;
    align-items: center;
    justify-content: center;
    font-size: 26px;
  }
  .thumb img {
    width: 100%;
    height: 100%;
    object-fit: cover;
  }
  .thumb .length {
    position: absolute;
    right: 4px;
    bottom: 4px;
    padding: 0 4px;
    border-radius: 4px;
    background: rgba(0, 0, 0, 0.75);
    color: #fff;
    font-size: 11px;
  }
  .row-text {
    flex: 1;
    min-width: 0;
  }
  .row-text strong {
    display: block;
  }
  .row-text p {
    margin: 2px 0;
    color: var(--text-secondary);
    font-size: 13px;
    overflow: hidden;
    text-overflow: ellipsis;
    white-space: nowrap;
  }
  .row-meta {
    font-size: 12px;
    color: var(--text-muted);
    display: flex;
    align-items: center;
    gap: 6px;
  }
  .spinner {
    display: inline-block;
    width: 10px;
    height: 10px;
    border: 2px solid var(--text-muted);
    border-top-color: transparent;
    border-radius: 50%;
    animation: spin 0.8s linear infinite;
  }
  @keyframes spin {
    to {
      transform: rotate(360deg);
    }
  }
  .row-actions {
    display: flex;
    align-items: center;
    gap: 6px;
  }
  .icon-button {
    border: none;
    background: none;
    color: var(--text-secondary);
    cursor: pointer;
    padding: 4px 6px;
    font-size: 14px;
  }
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
  .form {
    display: flex;
    flex-direction: column;
    gap: 14px;
  }
  .form-footer {
    display: flex;
    gap: 8px;
    justify-content: flex-end;
    width: 100%;
  }
  .form-error {
    margin: 0;
    color: var(--error-text);
  }
  @media (max-width: 800px) {
    .layout {
      grid-template-columns: 1fr;
    }
  }
`;
