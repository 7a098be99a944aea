/**
 * Shared by the picture lightbox and the album gallery: the dark full-window backdrop and its round
 * close and step buttons. Each keeps its own picture sizes and counter.
 */
export const LIGHTBOX_STYLES = `
  .backdrop {
    position: fixed;
    inset: 0;
    z-index: 1100;
    background: rgba(0, 0, 0, 0.92);
    display: flex;
    align-items: center;
    justify-content: center;
  }
  .backdrop button {
    position: absolute;
    border: none;
    background: rgba(255, 255, 255, 0.12);
    color: #fff;
    cursor: pointer;
    border-radius: 50%;
    width: 44px;
    height: 44px;
    font-size: 28px;
    line-height: 1;
  }
  .backdrop button:hover {
    background: rgba(255, 255, 255, 0.24);
  }
  .close {
    top: 16px;
    right: 16px;
  }
  .previous {
    left: 16px;
  }
  .next {
    right: 16px;
  }
`;
