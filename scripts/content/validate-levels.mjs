#!/usr/bin/env node
// Checks the shipped level content (or another content folder given as the
// first argument) with `lumorra-content check` and exits with its status:
// one line per problem, non-zero when there is any.
//
// Usage: node validate-levels.mjs [content-folder]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runContent } from './lib/lumorra-content.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const contentDir = path.resolve(process.argv[2] ?? path.join(here, '..', '..', 'assets', 'content'));
process.exit(runContent(['check', contentDir]));
