// The project's content program, lumorra-content: the level text authoring
// tool (`build`) and the content checker (`check`). The word lists are
// written and every content rule is checked there, in the game's own code,
// so the scripts here never hold a second copy of the format or the rules.
//
// The program comes from the project's build (scripts/build); set
// LUMORRA_CONTENT to use another one.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export function contentProgram() {
  const program = process.env.LUMORRA_CONTENT ?? path.join(repoRoot, 'build', 'apps', 'lumorra-content');
  if (!fs.existsSync(program)) {
    throw new Error(`${program} not found: build the project first (scripts/build), or set LUMORRA_CONTENT`);
  }
  return program;
}

// Runs `lumorra-content ...args` with its output shown; returns the exit status.
export function runContent(args) {
  const result = spawnSync(contentProgram(), args, { stdio: 'inherit' });
  if (result.error) throw result.error;
  return result.status ?? 1;
}
