/**
 * Shared by the media pages (video, episode, album, member folder): the quiet "← Back to …" link button
 * above the page and the loading or error line that stands in for the content.
 */
export const MEDIA_PAGE_STYLES = `
  .back {
    border: none;
    background: transparent;
    color: var(--text-secondary);
    cursor: pointer;
    font-size: 14px;
    padding: 4px 0;
  }
  .back:hover {
    color: var(--text-primary);
  }
  .state {
    padding: 24px 0;
    color: var(--text-secondary);
  }
`;
