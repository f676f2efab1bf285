// What the content scripts need to know of the level format: the languages,
// the level sizes, how the game upper-cases, how the tagged source they write
// is laid out and how pictures are named. Reading tagged sources, writing the
// word lists and checking the content are the game's own work, done by
// `lumorra-content` (lib/lumorra-content.mjs).

// Language order of the game's tables: code in file names, key in the
// tagged source, and the CLDR locale the names are taken from.
export const LANGUAGES = [
  { code: 'en', key: 'e:', cldr: 'en', name: 'English' },
  { code: 'fr', key: 'f:', cldr: 'fr', name: 'French' },
  { code: 'ru', key: 'r:', cldr: 'ru', name: 'Russian' },
  { code: 'sp', key: 's:', cldr: 'es', name: 'Spanish' },
  { code: 'pt', key: 'p:', cldr: 'pt', name: 'Portuguese' },
  { code: 'ge', key: 'g:', cldr: 'de', name: 'German' },
  { code: 'it', key: 'i:', cldr: 'it', name: 'Italian' },
];

export const LEVEL_COUNT = 50;

// Words per level: every third level (indexes 2, 5, 8, ...) has 20 words,
// the others 10.
export function wordsInLevel(levelIndex) {
  return levelIndex % 3 === 2 ? 20 : 10;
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
// to two digits, which covers the 20 words of the largest level.
export function pictureName(wordIndex) {
  return String(wordIndex).padStart(2, '0') + '.png';
}

export function levelFolderName(levelIndex) {
  return `level_${levelIndex}`;
}

// Plain byte order of UTF-8 names, the order the game's loader lists a
// folder in.
export function byteOrder(a, b) {
  return Buffer.compare(Buffer.from(a, 'utf8'), Buffer.from(b, 'utf8'));
}
