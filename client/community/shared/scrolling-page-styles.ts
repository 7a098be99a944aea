/**
 * The frame of a signed-in page that scrolls on its own inside the shell: the host fills the content
 * area and scrolls, and `.page` is the centred column. Each page sets its column's `max-width`.
 */
export const SCROLLING_PAGE_STYLES = `
  :host {
    display: block;
    height: 100%;
    overflow-y: auto;
  }
  .page {
    margin: 0 auto;
    padding: 24px 24px 48px;
  }
`;
