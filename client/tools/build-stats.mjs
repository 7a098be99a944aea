// Reading a build's stats (--stats-json) for the size checks.

/** The chunk that holds a source file: esbuild names it the entry point; an optimized build keeps it among the inputs. */
export function chunkOfSource(outputs, source) {
  return (
    Object.keys(outputs).find((candidate) => outputs[candidate].entryPoint?.endsWith(source)) ??
    Object.keys(outputs).find((candidate) => candidate.endsWith('.js') && Object.keys(outputs[candidate].inputs ?? {}).some((input) => input.endsWith(source)))
  );
}
