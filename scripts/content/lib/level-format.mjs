// What the content scripts need to know of the level format: the languages,
// the level sizes, how the game upper-cases, how the tagged source they write
// is laid out and how pictures are named. Reading tagged sources, writing the
// word lists and checking the content are the game's own work, done by
// `lumorra-content` (lib/lumorra-content.mjs).

import { spawnSync } from 'node:child_process';
import { contentProgram } from './lumorra-content.mjs';

// The format's facts come from the game's own tables through
// `lumorra-content facts`, so nothing here is a second copy of them.
function readFacts() {
  const result = spawnSync(contentProgram(), ['facts'], { encoding: 'utf8' });
  if (result.error) throw result.error;
  if (result.status !== 0) throw new Error(`lumorra-content facts failed: ${result.stderr}`);
  return JSON.parse(result.stdout);
}
const FACTS = readFacts();

// The CLDR locale each language's emoji names are taken from, by the game's
// language code: the one fact of the languages only these scripts use.
const CLDR_LOCALE = { en: 'en', fr: 'fr', ru: 'ru', sp: 'es', pt: 'pt', ge: 'de', it: 'it' };

// Language order of the game's tables: code in file names, key in the
// tagged source, own name, and the CLDR locale the names are taken from.
export const LANGUAGES = FACTS.languages.map(({ code, sourceKey, ownName }) => {
  if (!(code in CLDR_LOCALE)) throw new Error(`no CLDR locale for the game's language ${code}`);
  return { code, key: sourceKey, ownName, cldr: CLDR_LOCALE[code] };
});

export const LEVEL_COUNT = FACTS.levelCount;

// Words per level, as the game's level tuning has them.
export function wordsInLevel(levelIndex) {
  return FACTS.wordsInLevel[levelIndex];
}

// Upper case the way the game does it: one code point at a time, keeping a
// character whose upper case would be more than one character ("ß" stays
// "ß"). JavaScript's toUpperCase alone applies the full mapping ("ß" -> "SS"),
// which would change word lengths and so the fragments of a word.
export function upperInvariant(text) {
  let out = '';
  for (const ch of text) {
    const upper = ch.toUpperCase();
    out += [...upper].length === 1 ? upper : ch;
  }
  return out;
}

// The words of a word list file, for showing them (the contact sheet): the
// whole text trimmed and split at every comma.
export function wordsOfList(text) {
  return text.trim().split(',');
}

// The tagged source file the build writes: one line per language, key first.
export function formatTaggedSource(wordsByCode) {
  return LANGUAGES.map(({ code, key }) => key + wordsByCode[code].join(',')).join('\n') + '\n';
}

// Picture names sort in word order by plain byte comparison: zero-padded
// to the game's digit count, which covers the words of the largest level.
export function pictureName(wordIndex) {
  return String(wordIndex).padStart(FACTS.pictureDigits, '0') + '.png';
}

export function levelFolderName(levelIndex) {
  return `${FACTS.levelFolderPrefix}${levelIndex}`;
}

// Plain byte order of UTF-8 names, the order the game's loader lists a
// folder in.
export function byteOrder(a, b) {
  return Buffer.compare(Buffer.from(a, 'utf8'), Buffer.from(b, 'utf8'));
}
