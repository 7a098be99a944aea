/** Characters as people count them: an emoji is one, not two halves. */
export function characterCount(text: string): number {
  let count = 0;
  for (const _ of text) count++;
  return count;
}
