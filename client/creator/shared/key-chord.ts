/** Apple keyboards show the command key where others say "Ctrl+". */
export function keyChord(letter: string, apple: boolean): string {
  return `${apple ? '⌘' : 'Ctrl+'}${letter}`;
}

export function isApplePlatform(navigatorLike: Pick<Navigator, 'userAgent'> | undefined): boolean {
  return !!navigatorLike && /Mac|iPhone|iPad|iPod/.test(navigatorLike.userAgent);
}
