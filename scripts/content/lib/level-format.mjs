// The level content format as the game reads it: word list files, tagged
// multi-language source texts and picture folders. The build script, the
// validator and the tests all go through these functions, so the content
// pipeline and the game agree on one reading of the format.
//
// Only node built-ins are used here, so the validator runs without
// `npm install`.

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

// A word list file: trim the whole text, split at every comma, keep the
// pieces as they are.
export function parseWordList(text) {
  return text.trim().split(',');
}

// The text the game's authoring tool writes for a list of pieces: each
// non-empty piece trimmed, joined by commas, one line. It appends a comma
// after every piece but the last index, so an empty last piece leaves a
// trailing comma, exactly as the tool does.
export function formatAsAuthoringTool(pieces) {
  let out = '';
  pieces.forEach((piece, j) => {
    if (piece === '') return;
    out += piece.trim();
    if (j !== pieces.length - 1) out += ',';
  });
  return out;
}

// Words of one language from the tagged source texts of a level, in the
// order of `files` ({ name, text } in load order) and their lines. Pieces
// are returned untrimmed, as the game's reader keeps them.
export function readTaggedSource(files, key) {
  let running = '';
  for (const file of files) {
    for (const line of file.text.split('\n')) {
      if (line === '' || !line.includes(key)) continue;
      running += upperInvariant(line.split(key).join(',')).trim();
    }
  }
  running = running.replace(/^,+/, '');
  return running.split(',');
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
