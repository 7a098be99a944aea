/**
 * A status post's pictures: up to four in a grid, the first of three spanning two rows. Hosts set
 * the row heights through `--picture-row` and `--single-picture-row`.
 */
export const STATUS_PICTURE_GRID_STYLES = `
  .images {
    display: grid;
    gap: 4px;
    grid-template-columns: 1fr 1fr;
    grid-auto-rows: var(--picture-row, 180px);
    border-radius: 10px;
    overflow: hidden;
  }
  .images[data-count='1'] {
    grid-template-columns: 1fr;
    grid-auto-rows: var(--single-picture-row, 320px);
  }
  .images[data-count='3'] .picture:first-child {
    grid-row: span 2;
  }
  .picture {
    padding: 0;
    border: none;
    cursor: zoom-in;
    background: var(--bg-input);
  }
  .picture img {
    width: 100%;
    height: 100%;
    object-fit: cover;
    display: block;
  }
`;
