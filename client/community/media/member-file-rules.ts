export type MemberFileKind = 'image' | 'pdf' | 'video' | 'audio' | 'archive' | 'spreadsheet' | 'document' | 'text' | 'file';

/** A file's kind by its content type; the first matching rule wins. */
export function memberFileKind(contentType: string | null | undefined): MemberFileKind {
  const type = (contentType ?? '').toLowerCase();
  if (type.startsWith('image/')) return 'image';
  if (type === 'application/pdf') return 'pdf';
  if (type.startsWith('video/')) return 'video';
  if (type.startsWith('audio/')) return 'audio';
  if (['zip', 'archive', 'compressed'].some((word) => type.includes(word))) return 'archive';
  if (type.includes('spreadsheet') || type.includes('excel') || type === 'text/csv') return 'spreadsheet';
  if (['document', 'word', 'msword'].some((word) => type.includes(word))) return 'document';
  if (type.startsWith('text/')) return 'text';
  return 'file';
}

export const MEMBER_FILE_ICONS: Readonly<Record<MemberFileKind, string>> = {
  image: '🖼️',
  pdf: '📕',
  video: '🎬',
  audio: '🎵',
  archive: '🗜️',
  spreadsheet: '📊',
  document: '📝',
  text: '📄',
  file: '📎',
};

const SIZE_UNITS = ['B', 'KB', 'MB', 'GB'] as const;

/** "0 B", "512 B", "1.5 KB", "3.0 GB": bytes without decimals, larger units with one. */
export function fileSizeText(bytes: number | null | undefined): string {
  const size = typeof bytes === 'number' && Number.isFinite(bytes) && bytes > 0 ? bytes : 0;
  if (size === 0) return '0 B';
  const index = Math.min(SIZE_UNITS.length - 1, Math.max(0, Math.floor(Math.log(size) / Math.log(1024))));
  const value = size / 1024 ** index;
  return `${index === 0 ? Math.round(value) : value.toFixed(1)} ${SIZE_UNITS[index]}`;
}

// One formatter for every date: `toLocaleDateString` builds a new one per call, which a folder of
// thousands of files pays for in a single task.
const FILE_DATE = new Intl.DateTimeFormat('en-US', { month: 'short', day: 'numeric', year: 'numeric' });

/** "Mar 5, 2026" */
export function fileDate(value: string | null | undefined): string {
  if (!value) return '';
  const date = new Date(value);
  return Number.isNaN(date.getTime()) ? '' : FILE_DATE.format(date);
}

export function fileCountText(count: number | null | undefined): string {
  const value = count ?? 0;
  return `${value} ${value === 1 ? 'file' : 'files'}`;
}
