/** The text of the input that raised the event. */
export function inputValue(event: Event): string {
  return (event.target as HTMLInputElement).value;
}
