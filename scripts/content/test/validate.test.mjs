// The validator on the shipped content, and on copies of it broken in the
// ways a hand edit or a half-finished build breaks a level.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { validateContent } from '../lib/validate.mjs';

const shipped = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'assets', 'content');

function copyOfShipped() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'content-'));
  fs.cpSync(shipped, dir, { recursive: true });
  return dir;
}

// A file with a PNG signature and header of the given size, nothing more:
// the validator reads only the header.
function pngHeader(width, height) {
  const b = Buffer.alloc(33);
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]).copy(b, 0);
  b.writeUInt32BE(13, 8);
  b.write('IHDR', 12, 'latin1');
  b.writeUInt32BE(width, 16);
  b.writeUInt32BE(height, 20);
  return b;
}

test('the shipped content is sound', () => {
  const { problems, levels } = validateContent(shipped);
  assert.deepEqual(problems, []);
  assert.ok(levels >= 3, `only ${levels} level folders`);
});

test('broken levels are reported with the file at fault', () => {
  const l0 = (dir, ...p) => path.join(dir, 'level_0', ...p);
  const edit = (file, change) => fs.writeFileSync(file, change(fs.readFileSync(file, 'utf8')));
  const cases = [
    { what: 'a lower-case word in a word list and its source',
      breakIt: (d) => { edit(l0(d, 'text', 'en.txt'), (t) => t.replace('CAT', 'Cat')); },
      expect: /en\.txt word 0: "Cat" is not upper case/ },
    { what: 'a word list that no longer matches its source',
      breakIt: (d) => edit(l0(d, 'text', 'fr.txt'), (t) => t.replace('CHAT', 'CHATON')),
      expect: /fr\.txt: the tagged source gives/ },
    { what: 'a word missing from one language',
      breakIt: (d) => {
        edit(l0(d, 'text', 'sp.txt'), (t) => t.replace(/,[^,]*$/, ''));
        edit(l0(d, 'text', 'source.txt'), (t) => t.replace(/^(s:.*),[^,\n]*$/m, '$1'));
      },
      expect: /sp\.txt: 9 words, expected 10/ },
    { what: 'a trailing comma',
      breakIt: (d) => {
        edit(l0(d, 'text', 'it.txt'), (t) => `${t},`);
        edit(l0(d, 'text', 'source.txt'), (t) => t.replace(/^(i:.*)$/m, '$1,'));
      },
      expect: /it\.txt word 10: empty word/ },
    { what: 'a word with a space',
      breakIt: (d) => {
        edit(l0(d, 'text', 'ge.txt'), (t) => t.replace('HUND', 'DER HUND'));
        edit(l0(d, 'text', 'source.txt'), (t) => t.replace('HUND', 'DER HUND'));
      },
      expect: /ge\.txt word 1: "DER HUND" holds white space/ },
    { what: 'a source key inside a word list',
      breakIt: (d) => edit(l0(d, 'text', 'en.txt'), (t) => `e:${t}`),
      expect: /en\.txt: holds the source key "e:"/ },
    { what: 'a picture missing',
      breakIt: (d) => fs.rmSync(l0(d, 'image', '09.png')),
      expect: /image: 9 pictures, expected 10/ },
    { what: 'a picture name without zero padding, which sorts after 19.png',
      breakIt: (d) => fs.renameSync(path.join(d, 'level_2', 'image', '02.png'), path.join(d, 'level_2', 'image', '2.png')),
      expect: /level_2\/image: picture 2 in name order is 03\.png, expected 02\.png/ },
    { what: 'a picture of the wrong size',
      breakIt: (d) => fs.writeFileSync(l0(d, 'image', '03.png'), pngHeader(64, 64)),
      expect: /03\.png: 64x64, expected 512x512/ },
    { what: 'a file that is no picture in the picture folder',
      breakIt: (d) => fs.writeFileSync(l0(d, 'image', 'notes.md'), 'x'),
      expect: /image: files other than pictures \(notes\.md\)/ },
    { what: 'a licence file among the tagged sources',
      breakIt: (d) => fs.writeFileSync(l0(d, 'text', 'LICENSE'), 'x'),
      expect: /text: files other than \.txt \(LICENSE\)/ },
    { what: 'a picture nobody is credited for',
      breakIt: (d) => edit(path.join(d, 'ATTRIBUTION.md'), (t) => t.replace('`level_0/image/05.png`', '')),
      expect: /level_0\/image\/05\.png is not credited/ },
    { what: 'a gap in the level numbers',
      breakIt: (d) => fs.rmSync(path.join(d, 'level_1'), { recursive: true }),
      expect: /level_1: missing/ },
  ];
  for (const { what, breakIt, expect } of cases) {
    const dir = copyOfShipped();
    try {
      breakIt(dir);
      const { problems } = validateContent(dir);
      assert.ok(problems.some((p) => expect.test(p)), `${what}: expected ${expect}, got ${JSON.stringify(problems)}`);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});
