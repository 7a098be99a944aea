/**
 * Who is typing, from their first names in the order they started: "Mia is typing...",
 * "Mia and Sam are typing...", "Mia, Sam and 2 others are typing..."; empty with nobody.
 */
export function typingText(names: readonly string[]): string {
  const [first, second] = names;
  if (first === undefined) return '';
  if (second === undefined) return `${first} is typing...`;
  if (names.length === 2) return `${first} and ${second} are typing...`;
  const others = names.length - 2;
  return `${first}, ${second} and ${others} ${others === 1 ? 'other' : 'others'} are typing...`;
}
