// Checks the invariants the play board relies on for every level folder of a
// content directory. Returns a list of problems; an empty list means the
// content is sound. Warnings are things that work but play badly.
import fs from 'node:fs';
import path from 'node:path';
import {
  LANGUAGES, LEVEL_COUNT, wordsInLevel, upperInvariant, parseWordList, readTaggedSource,
  formatAsAuthoringTool, pictureName, levelFolderName, byteOrder,
} from './level-format.mjs';

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
export const PICTURE_SIZE = 512;
// Words are cut into two-letter tiles; shorter or longer words still work
// but make dull or crowded boards.
const COMFORTABLE_LENGTH = { min: 3, max: 10 };

// Width and height from a PNG's IHDR chunk, or null when the file is no PNG.
function pngSize(file) {
  const head = Buffer.alloc(24);
  const fd = fs.openSync(file, 'r');
  try {
    fs.readSync(fd, head, 0, 24, 0);
  } finally {
    fs.closeSync(fd);
  }
  if (!head.subarray(0, 8).equals(PNG_SIGNATURE) || head.toString('latin1', 12, 16) !== 'IHDR') return null;
  return { width: head.readUInt32BE(16), height: head.readUInt32BE(20) };
}

function listFiles(folder) {
  return fs.readdirSync(folder, { withFileTypes: true })
    .filter((d) => d.isFile()).map((d) => d.name).sort(byteOrder);
}

function checkWords(where, code, words, problems, warnings) {
  const seen = new Map();
  words.forEach((word, i) => {
    const at = `${where}/${code}.txt word ${i}`;
    if (word === '') {
      problems.push(`${at}: empty word`);
      return;
    }
    if (word !== upperInvariant(word)) problems.push(`${at}: "${word}" is not upper case`);
    if (word !== word.normalize('NFC')) problems.push(`${at}: "${word}" is not in composed (NFC) form`);
    if (/\s/u.test(word)) problems.push(`${at}: "${word}" holds white space`);
    if (seen.has(word)) problems.push(`${at}: "${word}" repeats word ${seen.get(word)}`);
    seen.set(word, i);
    const length = [...word].length;
    if (length < COMFORTABLE_LENGTH.min || length > COMFORTABLE_LENGTH.max) {
      warnings.push(`${at}: "${word}" has ${length} letters (${COMFORTABLE_LENGTH.min} to ${COMFORTABLE_LENGTH.max} play best)`);
    }
  });
}

function checkLevel(contentDir, levelIndex, problems, warnings) {
  const where = levelFolderName(levelIndex);
  const textDir = path.join(contentDir, where, 'text');
  const imageDir = path.join(contentDir, where, 'image');
  const expected = wordsInLevel(levelIndex);
  if (!fs.existsSync(textDir)) return problems.push(`${where}: no text folder`);
  if (!fs.existsSync(imageDir)) return problems.push(`${where}: no image folder`);

  // Every file of the text folder is read as tagged source, in name order.
  const textNames = listFiles(textDir);
  const nonText = textNames.filter((name) => !name.endsWith('.txt'));
  if (nonText.length > 0) problems.push(`${where}/text: files other than .txt (${nonText.join(', ')}) would be read as tagged source`);
  const sourceFiles = textNames.filter((name) => name.endsWith('.txt'))
    .map((name) => ({ name, text: fs.readFileSync(path.join(textDir, name), 'utf8') }));

  for (const { code, key } of LANGUAGES) {
    const listName = `${code}.txt`;
    const list = sourceFiles.find((f) => f.name === listName);
    if (!list) {
      problems.push(`${where}/text: no word list ${listName}`);
      continue;
    }
    if (list.text.charCodeAt(0) === 0xfeff) problems.push(`${where}/${listName}: starts with a byte order mark`);
    const words = parseWordList(list.text);
    if (words.length !== expected) problems.push(`${where}/${listName}: ${words.length} words, expected ${expected}`);
    checkWords(where, code, words, problems, warnings);
    for (const other of LANGUAGES) {
      if (list.text.includes(other.key)) problems.push(`${where}/${listName}: holds the source key "${other.key}"`);
    }

    // The game can read the level either from the word list or straight
    // from the tagged source; both must give the very same words, and the
    // authoring tool must write the very same file.
    const fromSource = readTaggedSource(sourceFiles, key);
    if (JSON.stringify(fromSource) !== JSON.stringify(words)) {
      problems.push(`${where}/${listName}: the tagged source gives ${JSON.stringify(fromSource)}, the word list ${JSON.stringify(words)}`);
    } else if (formatAsAuthoringTool(fromSource) !== list.text.trim()) {
      problems.push(`${where}/${listName}: the authoring tool would write "${formatAsAuthoringTool(fromSource)}"`);
    }
  }

  const imageNames = listFiles(imageDir);
  const pictures = imageNames.filter((name) => name.endsWith('.png'));
  const strays = imageNames.filter((name) => !name.endsWith('.png'));
  if (strays.length > 0) problems.push(`${where}/image: files other than pictures (${strays.join(', ')})`);
  if (pictures.length !== expected) problems.push(`${where}/image: ${pictures.length} pictures, expected ${expected}`);
  pictures.forEach((name, i) => {
    if (name !== pictureName(i)) problems.push(`${where}/image: picture ${i} in name order is ${name}, expected ${pictureName(i)}`);
    const size = pngSize(path.join(imageDir, name));
    if (!size) problems.push(`${where}/image/${name}: not a PNG file`);
    else if (size.width !== PICTURE_SIZE || size.height !== PICTURE_SIZE) {
      problems.push(`${where}/image/${name}: ${size.width}x${size.height}, expected ${PICTURE_SIZE}x${PICTURE_SIZE}`);
    }
  });
}

// Validates level_0, level_1, ... up to the first missing level folder; the
// levels must start at 0 and have no gaps.
export function validateContent(contentDir) {
  const problems = [];
  const warnings = [];
  const present = fs.existsSync(contentDir)
    ? fs.readdirSync(contentDir).map((n) => /^level_(0|[1-9][0-9]*)$/.exec(n)).filter(Boolean).map((m) => Number(m[1]))
    : [];
  present.sort((a, b) => a - b);
  if (present.length === 0) problems.push(`${contentDir}: no level folders`);
  present.forEach((levelIndex, i) => {
    if (levelIndex !== i) problems.push(`${levelFolderName(i)}: missing (levels must be numbered from 0 without gaps)`);
  });
  for (const levelIndex of present) {
    if (levelIndex >= LEVEL_COUNT) problems.push(`${levelFolderName(levelIndex)}: the game has only ${LEVEL_COUNT} levels`);
    else checkLevel(contentDir, levelIndex, problems, warnings);
  }

  // Every shipped picture must be credited.
  const attribution = path.join(contentDir, 'ATTRIBUTION.md');
  const credits = fs.existsSync(attribution) ? fs.readFileSync(attribution, 'utf8') : '';
  if (!credits) problems.push(`${contentDir}: no ATTRIBUTION.md`);
  for (const levelIndex of present) {
    const imageDir = path.join(contentDir, levelFolderName(levelIndex), 'image');
    if (!credits || !fs.existsSync(imageDir)) continue;
    for (const name of listFiles(imageDir)) {
      const file = `${levelFolderName(levelIndex)}/image/${name}`;
      if (!credits.includes(`\`${file}\``)) problems.push(`ATTRIBUTION.md: ${file} is not credited`);
    }
  }
  return { problems, warnings, levels: present.length };
}
