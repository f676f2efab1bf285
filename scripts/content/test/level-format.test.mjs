// The content pipeline's reading of the level format must match the game's:
// these cases pin the tagged-source reader, the authoring tool's output and
// the game's upper-casing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  readTaggedSource, formatAsAuthoringTool, formatTaggedSource, parseWordList, upperInvariant, LANGUAGES,
} from '../lib/level-format.mjs';

const one = (text) => [{ name: 'a.txt', text }];

test('tagged source: words of one key, joined across lines and files', () => {
  const cases = [
    { what: 'two lines of one language', files: one('e:cat,dog\ne:sun'), key: 'e:', words: ['CAT', 'DOG', 'SUN'] },
    { what: 'a French line is not English', files: one('f:chat,chien\ne:cat'), key: 'e:', words: ['CAT'] },
    { what: 'no line for the key gives one empty piece', files: one('f:chat'), key: 'e:', words: [''] },
    { what: 'keys are case-sensitive', files: one('E:CAT\ne:dog'), key: 'e:', words: ['DOG'] },
    { what: 'carriage returns are trimmed with the line', files: one('e:cat,dog\r\ne:sun\r\n'), key: 'e:', words: ['CAT', 'DOG', 'SUN'] },
    { what: 'spaces after commas stay in the pieces', files: one('e: cat, dog'), key: 'e:', words: [' CAT', ' DOG'] },
    { what: 'files are read in the order given', files: [{ name: 'a', text: 'e:one' }, { name: 'b', text: 'e:two' }], key: 'e:', words: ['ONE', 'TWO'] },
    { what: 'upper-cased word lists in the folder add nothing', files: [{ name: 'en.txt', text: 'CAT,DOG' }, { name: 's.txt', text: 'e:cat,dog' }], key: 'e:', words: ['CAT', 'DOG'] },
  ];
  for (const { what, files, key, words } of cases) {
    assert.deepEqual(readTaggedSource(files, key), words, what);
  }
});

test('authoring tool output: trims pieces, skips empty ones, keeps a trailing comma', () => {
  assert.equal(formatAsAuthoringTool([' CAT', ' DOG']), 'CAT,DOG');
  assert.equal(formatAsAuthoringTool(['CAT', '', 'DOG']), 'CAT,DOG');
  assert.equal(formatAsAuthoringTool(['']), '');
  // A source whose words end with a comma: the tool's output then breaks the
  // word list format, which is why the validator rejects such a level.
  assert.equal(formatAsAuthoringTool(readTaggedSource(one('e:cat,dog,'), 'e:')), 'CAT,DOG,');
});

test('word list files: outer white space ignored, a trailing comma makes an empty word', () => {
  assert.deepEqual(parseWordList('CAT,DOG\n'), ['CAT', 'DOG']);
  assert.deepEqual(parseWordList('  CAT,DOG  \r\n'), ['CAT', 'DOG']);
  assert.deepEqual(parseWordList('CAT,DOG,'), ['CAT', 'DOG', '']);
});

test('upper case is per character: ß and ligatures keep their length', () => {
  assert.equal(upperInvariant('straße'), 'STRAßE');
  assert.equal(upperInvariant('ﬁsh'), 'ﬁSH');
  assert.equal(upperInvariant('éléphant ёж ñandú'), 'ÉLÉPHANT ЁЖ ÑANDÚ');
});

test('a written tagged source gives back every language exactly', () => {
  const words = Object.fromEntries(LANGUAGES.map(({ code }, i) => [code, [`W${i}A`, `W${i}B`]]));
  const files = one(formatTaggedSource(words));
  for (const { code, key } of LANGUAGES) {
    assert.deepEqual(readTaggedSource(files, key), words[code], code);
  }
});
