/** " B" below a kibibyte, then kibibytes and mebibytes with one decimal. */
export function resourceSizeText(bytes: number | null | undefined): string {
  const size = Math.max(0, Number(bytes) || 0);
  if (size < 1024) return `${size} B`;
  if (size < 1024 * 1024) return `${(size / 1024).toFixed(1)} KB`;
  return `${(size / (1024 * 1024)).toFixed(1)} MB`;
}

/** Tested in this order: the first family whose words the content type contains gives the icon. */
const ICON_FAMILIES: readonly { words: readonly string[]; icon: string }[] = [
  { words: ['pdf'], icon: '📄' },
  { words: ['spreadsheet', 'excel', 'csv'], icon: '📊' },
  { words: ['word', 'document'], icon: '📝' },
  { words: ['zip', 'compressed', 'archive'], icon: '📦' },
  { words: ['image'], icon: '🖼️' },
  { words: ['audio'], icon: '🎵' },
  { words: ['video'], icon: '🎬' },
  { words: ['presentation', 'powerpoint'], icon: '📊' },
];

export function resourceIcon(contentType: string | null | undefined): string {
  const type = (contentType ?? '').toLowerCase();
  return ICON_FAMILIES.find((family) => family.words.some((word) => type.includes(word)))?.icon ?? '📎';
}
