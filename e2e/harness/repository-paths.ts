import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// Compiled files live in e2e/dist/harness, three levels below the repository root.
export const repositoryRoot = resolve(fileURLToPath(new URL('../../..', import.meta.url)));
export const sandboxEntry = resolve(repositoryRoot, 'sandbox', 'dist', 'src', 'main.js');
export const clientBuild = resolve(repositoryRoot, 'client', 'dist', 'browser');
export const resultsDir = resolve(repositoryRoot, 'e2e', 'results');
