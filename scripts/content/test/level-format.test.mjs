// The content scripts' side of the level format: the game's upper-casing,
// and a tagged source as the build writes it, turned into word lists by the
// game's own authoring tool (lumorra-content, from the project's build).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { formatTaggedSource, upperInvariant, LANGUAGES } from '../lib/level-format.mjs';
import { contentProgram } from '../lib/lumorra-content.mjs';

test('upper case is per character: ß and ligatures keep their length', () => {
  assert.equal(upperInvariant('straße'), 'STRAßE');
  assert.equal(upperInvariant('ﬁsh'), 'ﬁSH');
  assert.equal(upperInvariant('éléphant ёж ñandú'), 'ÉLÉPHANT ЁЖ ÑANDÚ');
});

test('a written tagged source gives back every language exactly through the authoring tool', () => {
  const words = Object.fromEntries(LANGUAGES.map(({ code }, i) => [code, [`W${i}A`, `W${i}B`]]));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'content-'));
  try {
    fs.mkdirSync(path.join(dir, 'level_0', 'text'), { recursive: true });
    fs.writeFileSync(path.join(dir, 'level_0', 'text', 'source.txt'), formatTaggedSource(words));
    for (let pass = 1; pass <= 2; pass++) {
      const run = spawnSync(contentProgram(), ['build', dir], { encoding: 'utf8' });
      assert.equal(run.status, 0, run.stderr);
    }
    for (const { code } of LANGUAGES) {
      assert.equal(fs.readFileSync(path.join(dir, 'level_0', 'text', `${code}.txt`), 'utf8'), words[code].join(','), code);
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
