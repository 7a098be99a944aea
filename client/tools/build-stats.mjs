// Reading a build's stats (--stats-json) for the size checks.

/** The chunk that holds a source file: esbuild names it the entry point; an optimized build keeps it among the inputs. */
export function chunkOfSource(outputs, source) {
  return (
    Object.keys(outputs).find((candidate) => outputs[candidate].entryPoint?.endsWith(source)) ??
    Object.keys(outputs).find((candidate) => candidate.endsWith('.js') && Object.keys(outputs[candidate].inputs ?? {}).some((input) => input.endsWith(source)))
  );
}

/** The chunks that load together with these: themselves and their static imports (dynamic ones wait until called), minus those already loaded. */
export function staticClosure(outputs, starts, loaded = new Set()) {
  const chunks = new Set();
  const pending = [...starts];
  while (pending.length) {
    const name = pending.pop();
    if (loaded.has(name) || chunks.has(name)) continue;
    chunks.add(name);
    for (const imported of outputs[name].imports ?? []) {
      if (imported.kind === 'import-statement' && outputs[imported.path]) pending.push(imported.path);
    }
  }
  return chunks;
}
