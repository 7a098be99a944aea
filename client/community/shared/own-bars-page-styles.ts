/**
 * A page outside the signed-in frame that brings its own top bar and bottom tabs (a public profile,
 * a community's public page): the content scrolls in the space between them.
 */
export const OWN_BARS_PAGE_STYLES = `
  :host {
    display: block;
    height: 100%;
  }
  /* Between the fixed top bar and, in narrow windows, the fixed bottom tabs. */
  .scroll {
    position: fixed;
    top: 60px;
    left: 0;
    right: 0;
    bottom: 0;
    overflow-y: auto;
  }
  @media (max-width: 768px) {
    .scroll {
      bottom: 60px;
    }
  }
`;
