#!/usr/bin/env node
// Checks the shipped level content (or another content folder given as the
// first argument) and exits non-zero on any problem. Needs no npm packages.
//
// Usage: node validate-levels.mjs [content-folder]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { validateContent } from './lib/validate.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const contentDir = path.resolve(process.argv[2] ?? path.join(here, '..', '..', 'assets', 'content'));
const { problems, warnings, levels } = validateContent(contentDir);

for (const warning of warnings) console.log(`warning: ${warning}`);
for (const problem of problems) console.error(`error: ${problem}`);
if (problems.length > 0) {
  console.error(`validate-levels: ${problems.length} problem(s) in ${contentDir}`);
  process.exit(1);
}
console.log(`validate-levels: ${levels} level(s) in ${contentDir} are sound`);
