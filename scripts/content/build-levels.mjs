#!/usr/bin/env node
// Builds the shipped level content from levels.json:
//   assets/content/level_N/text/source.txt   tagged source, one line per language
//   assets/content/level_N/text/<code>.txt   word lists, made from source.txt by the
//                                            game's authoring tool (lumorra-content build)
//   assets/content/level_N/image/NN.png      800x800 pictures, name order = word order
//   assets/content/list/NN.png               256x256 pictures of the level list's buttons
//   assets/content/ATTRIBUTION.md, LICENSES/ where pictures and names come from
//   assets/content/picture-names.json        what each level picture is called in
//                                            each language (its CLDR names), for the
//                                            checker's rule that no word names another
//                                            picture of its level
//
// Usage: node build-levels.mjs [--no-images | --no-level-images]
//   --no-images        rewrite texts and attribution only (no SVG renderer needed)
//   --no-level-images  as that, and render the level list's pictures
//
// Needs `npm ci` in this folder (CLDR names and Twemoji SVGs), the project's
// build (for lumorra-content), and for the pictures rsvg-convert (Debian
// librsvg2-bin); pngquant and optipng shrink them if present. Rendered
// pictures are kept in node_modules/.cache/lumorra-pictures, so a rebuild
// renders only the pictures that changed. The content is checked with
// `lumorra-content check` at the end.
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import { execFile, execFileSync } from 'node:child_process';
import { promisify } from 'node:util';
import { fileURLToPath } from 'node:url';
import {
  LANGUAGES, wordsInLevel, upperInvariant, formatTaggedSource, pictureName, levelFolderName,
} from './lib/level-format.mjs';
import { contentProgram, runContent } from './lib/lumorra-content.mjs';
import { loadAnnotations, isCldrName, namesOf } from './lib/cldr-names.mjs';
import { twemojiCodepoints, twemojiSvgPath, twemojiPackageVersion } from './lib/twemoji.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '..', '..');
const contentDir = path.join(repoRoot, 'assets', 'content');
const nodeModules = path.join(here, 'node_modules');
// The enlarged photo (templates/windows/BigImageWindow.json, "BigImage") is
// 800 reference units square, and the layout keeps the reference width of
// 1080: on a phone 1080 pixels wide it is drawn 800 pixels square, so the
// pictures are rendered from their vector source at that size. Smaller
// drawings (the photo tiles) are decoded smaller by the game.
const PICTURE_SIZE = 800;
// The level list shows its pictures small, on the buttons.
const LIST_PICTURE_SIZE = 256;
const LIST_FOLDER = 'list';
const SOURCE_FILE = 'source.txt';
const PICTURE_NAMES_FILE = 'picture-names.json';
const PICTURE_CACHE = path.join(nodeModules, '.cache', 'lumorra-pictures');
// Twemoji is flat vector art: quantised to a palette at this quality it looks
// the same and takes about half the bytes of a lossless PNG.
const PNGQUANT_QUALITY = '90-100';
const run = promisify(execFile);

function fail(message) {
  console.error(`build-levels: ${message}`);
  process.exit(1);
}

function hasTool(name) {
  try {
    execFileSync(name, ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// Checks the level table before anything is written: the word counts, that
// each word can be written into the tagged source, and that it is a CLDR name
// of its emoji. The content rules themselves are checked on the written
// content by lumorra-content check.
function checkLevels(levels, annotations) {
  const problems = [];
  levels.forEach((entries, levelIndex) => {
    const where = levelFolderName(levelIndex);
    if (entries.length !== wordsInLevel(levelIndex)) {
      problems.push(`${where}: ${entries.length} words, expected ${wordsInLevel(levelIndex)}`);
    }
    for (const { code, cldr } of LANGUAGES) {
      entries.forEach((entry, i) => {
        const word = entry[code];
        const at = `${where} word ${i} (${entry.emoji}) ${code}`;
        if (typeof word !== 'string' || word.trim() === '') {
          problems.push(`${at}: missing`);
          return;
        }
        // A comma, a colon or a line break would change the tagged source
        // written below; every other rule is the content checker's.
        if (/[\s,:]/u.test(word)) problems.push(`${at}: "${word}" must be one word without spaces, commas or colons`);
        const handPicked = entry.handPicked?.[code];
        const inCldr = isCldrName(annotations[cldr], entry.emoji, word);
        if (!inCldr && !handPicked) {
          problems.push(`${at}: "${word}" is not a CLDR name of ${entry.emoji} (${namesOf(annotations[cldr], entry.emoji).join(', ')}); ` +
            'pick one of them or give the reason in handPicked');
        }
        if (inCldr && handPicked) problems.push(`${at}: "${word}" is a CLDR name; drop its handPicked note`);
      });
    }
    for (const entry of entries) {
      if (!fs.existsSync(twemojiSvgPath(nodeModules, entry.emoji))) {
        problems.push(`${where}: no Twemoji picture for ${entry.emoji} (${twemojiCodepoints(entry.emoji)})`);
      }
    }
  });
  if (problems.length > 0) fail(`levels.json has problems:\n  ${problems.join('\n  ')}`);
}

// The level list's pictures: one per level, none twice, and none that gives
// a word away: no level's own picture, nothing whose name is a level's word.
function checkListPictures(pictures, levels, annotations) {
  const problems = [];
  if (pictures.length !== levels.length) problems.push(`${pictures.length} pictures for ${levels.length} levels`);
  const bare = (emoji) => emoji.replace(/\uFE0F/g, '');
  const levelEmoji = new Set(levels.flat().map((entry) => bare(entry.emoji)));
  const answers = Object.fromEntries(LANGUAGES.map(({ code }) => [code,
    new Set(levels.flat().map((entry) => upperInvariant(entry[code].normalize('NFC'))))]));
  const seen = new Set();
  pictures.forEach((emoji, i) => {
    const at = `level list picture ${i} (${emoji})`;
    if (seen.has(bare(emoji))) problems.push(`${at}: used twice`);
    seen.add(bare(emoji));
    if (levelEmoji.has(bare(emoji))) problems.push(`${at}: is a level's picture`);
    if (!fs.existsSync(twemojiSvgPath(nodeModules, emoji))) problems.push(`${at}: no Twemoji picture`);
    for (const { code, cldr } of LANGUAGES) {
      const entry = annotations[cldr][emoji] ?? annotations[cldr][bare(emoji)];
      for (const name of entry?.tts ?? []) {
        const word = upperInvariant(name.normalize('NFC'));
        if (answers[code].has(word)) problems.push(`${at}: its ${code} name ${word} is a level's word`);
      }
    }
  });
  if (problems.length > 0) fail(`levelListPictures in levels.json has problems:\n  ${problems.join('\n  ')}`);
}

// Empties a generated folder of the files the build makes, so a word or
// picture removed from levels.json does not linger.
function clearGenerated(folder, extension) {
  fs.mkdirSync(folder, { recursive: true });
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith(extension)) fs.rmSync(path.join(folder, name));
  }
}

function wordsByCodeOf(entries) {
  return Object.fromEntries(
    LANGUAGES.map(({ code }) => [code, entries.map((entry) => upperInvariant(entry[code].normalize('NFC')))]));
}

// Writes the level's tagged source. The word lists beside it are written
// by the authoring tool afterwards (writeWordLists); any other text file,
// left over from an earlier build, goes.
function writeSource(levelIndex, entries) {
  const textDir = path.join(contentDir, levelFolderName(levelIndex), 'text');
  fs.mkdirSync(textDir, { recursive: true });
  const keep = new Set([SOURCE_FILE, ...LANGUAGES.map(({ code }) => `${code}.txt`)]);
  for (const name of fs.readdirSync(textDir)) {
    if (!keep.has(name)) fs.rmSync(path.join(textDir, name));
  }
  fs.writeFileSync(path.join(textDir, SOURCE_FILE), formatTaggedSource(wordsByCodeOf(entries)));
}

// The authoring tool over every level: its first run creates a new level's
// files empty, the second fills them; on a rebuilt level both give the same
// bytes. Then every list must hold exactly the words of levels.json.
function writeWordLists(levels) {
  for (let pass = 1; pass <= 2; pass++) {
    if (runContent(['build', '--from', '0', '--count', String(levels.length), contentDir]) !== 0) {
      fail('lumorra-content build refused a level (see its lines above)');
    }
  }
  levels.forEach((entries, levelIndex) => {
    const wordsByCode = wordsByCodeOf(entries);
    for (const { code } of LANGUAGES) {
      const list = path.join(contentDir, levelFolderName(levelIndex), 'text', `${code}.txt`);
      if (fs.readFileSync(list, 'utf8') !== wordsByCode[code].join(',')) {
        fail(`${levelFolderName(levelIndex)} ${code}: the word list written from the source differs from levels.json`);
      }
    }
  });
}

// The pictures to render, as { emoji, out, size }: every level's, in level
// and word order, and the level list's.
function levelPictureJobs(levelIndex, entries) {
  const imageDir = path.join(contentDir, levelFolderName(levelIndex), 'image');
  clearGenerated(imageDir, '.png');
  return entries.map((entry, i) => ({ emoji: entry.emoji, out: path.join(imageDir, pictureName(i)), size: PICTURE_SIZE }));
}

function listPictureJobs(pictures) {
  const folder = path.join(contentDir, LIST_FOLDER);
  clearGenerated(folder, '.png');
  return pictures.map((emoji, i) => ({ emoji, out: path.join(folder, pictureName(i)), size: LIST_PICTURE_SIZE }));
}

// One picture: the SVG rendered at `size`, quantised and optimised when the
// tools are there. The result is cached by what makes it (emoji, size, the
// Twemoji version and the tools used), so an unchanged picture is copied.
async function renderPicture({ emoji, out, size }, tools) {
  const key = [twemojiCodepoints(emoji), size, twemojiPackageVersion(nodeModules),
    tools.quantise ? `q${PNGQUANT_QUALITY}` : 'lossless', tools.optimise ? 'o5' : 'raw'].join('_');
  const cached = path.join(PICTURE_CACHE, `${key}.png`);
  if (!fs.existsSync(cached)) {
    const work = `${cached}.${process.pid}.tmp.png`;
    await run('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', work, twemojiSvgPath(nodeModules, emoji)]);
    if (tools.quantise) {
      // pngquant leaves the file as it was (exit 99) when the palette cannot
      // reach the quality floor; the lossless picture is kept then.
      try {
        await run('pngquant', ['--quality', PNGQUANT_QUALITY, '--speed', '1', '--strip', '--force', '--output', work, work]);
      } catch (error) {
        if (error.code !== 99) throw error;
      }
    }
    if (tools.optimise) await run('optipng', ['-quiet', '-o5', '-strip', 'all', work]);
    fs.renameSync(work, cached);
  }
  fs.copyFileSync(cached, out);
}

async function renderPictures(jobs, tools) {
  fs.mkdirSync(PICTURE_CACHE, { recursive: true });
  const workers = Math.max(1, Number(process.env.CONTENT_JOBS) || Math.min(8, os.availableParallelism()));
  let next = 0;
  await Promise.all(Array.from({ length: workers }, async () => {
    while (next < jobs.length) await renderPicture(jobs[next++], tools);
  }));
}

function attributionRow(file, emoji, annotations, words = '', hand = '') {
  const cp = twemojiCodepoints(emoji).split('-').map((h) => `U+${h.toUpperCase()}`).join(' ');
  const cldrName = namesOf(annotations.en, emoji)[0] ?? '';
  return `| \`${file}\` | ${emoji} | ${cp} | ${cldrName} | ${words} | ${hand} |`;
}

function writeAttribution(levels, listPictures, annotations) {
  const licences = path.join(contentDir, 'LICENSES');
  fs.mkdirSync(licences, { recursive: true });
  fs.copyFileSync(path.join(nodeModules, 'cldr-annotations-full', 'LICENSE'), path.join(licences, 'Unicode-3.0.txt'));
  fs.copyFileSync(path.join(nodeModules, '@twemoji', 'svg', 'license'), path.join(licences, 'twemoji-svg-package-MIT.txt'));
  if (!fs.existsSync(path.join(licences, 'CC-BY-4.0.txt'))) fail('LICENSES/CC-BY-4.0.txt is missing (see README.md)');

  const cldrVersion = JSON.parse(fs.readFileSync(path.join(nodeModules, 'cldr-annotations-full', 'package.json'), 'utf8')).version;
  const lines = [
    '# Level content: sources and licences',
    '',
    'This file is written by `scripts/content/build-levels.mjs`; edit `scripts/content/levels.json` and rebuild instead.',
    '',
    '## Pictures',
    '',
    'Every picture in `level_*/image/` and `list/` (the level list\'s buttons) is a Twemoji graphic:',
    '',
    '- Twemoji, Copyright 2019 Twitter, Inc and other contributors; Copyright 2024 jdecked and other contributors.',
    '- Graphics licensed under the Creative Commons Attribution 4.0 International licence (CC BY 4.0),',
    '  https://creativecommons.org/licenses/by/4.0/ ; full text in `LICENSES/CC-BY-4.0.txt`.',
    `- Taken from the SVG files of the npm package \`@twemoji/svg\` ${twemojiPackageVersion(nodeModules)}`,
    '  (packaging by Samuel Kopp, MIT licence, `LICENSES/twemoji-svg-package-MIT.txt`).',
    `- Changes: each SVG was rendered to a ${PICTURE_SIZE}x${PICTURE_SIZE} PNG (${LIST_PICTURE_SIZE}x${LIST_PICTURE_SIZE} in \`list/\`) with a transparent background, reduced to a palette of at most 256 colours (pngquant, quality ${PNGQUANT_QUALITY}) and optimised.`,
    '',
    '## Words',
    '',
    'The words are the localised names of the same emoji in the Unicode CLDR annotation data',
    `(npm package \`cldr-annotations-full\` ${cldrVersion}), upper-cased; the few words picked by hand are marked below.`,
    'Unicode CLDR data: Copyright © Unicode, Inc., Unicode License v3, full text in `LICENSES/Unicode-3.0.txt`.',
    '',
    '## Files',
    '',
  ];
  levels.forEach((entries, levelIndex) => {
    lines.push(`### ${levelFolderName(levelIndex)}`, '', `| Picture | Emoji | Code points | CLDR name (en) | Words (${LANGUAGES.map((l) => l.code).join(' ')}) | Hand-picked |`, '|---|---|---|---|---|---|');
    entries.forEach((entry, i) => {
      const words = LANGUAGES.map(({ code }) => upperInvariant(entry[code].normalize('NFC'))).join(' · ');
      const hand = Object.keys(entry.handPicked ?? {}).map((code) => `${code}: ${upperInvariant(entry[code])}`).join(', ');
      lines.push(attributionRow(`${levelFolderName(levelIndex)}/image/${pictureName(i)}`, entry.emoji, annotations, words, hand));
    });
    lines.push('');
  });
  lines.push(`### ${LIST_FOLDER}`, '', 'The level list\'s button pictures, one per level in level order.', '',
    '| Picture | Emoji | Code points | CLDR name (en) | Words | Hand-picked |', '|---|---|---|---|---|---|');
  listPictures.forEach((emoji, i) => lines.push(attributionRow(`${LIST_FOLDER}/${pictureName(i)}`, emoji, annotations)));
  lines.push('');
  fs.writeFileSync(path.join(contentDir, 'ATTRIBUTION.md'), lines.join('\n'));
}

// The CLDR names of every level picture, by language, as a table the content
// checker reads (it needs no Node and no npm package). One picture a line, in
// level and word order, so a rebuild shows in git only the pictures that
// changed.
function writePictureNames(levels, annotations) {
  const cldrVersion = JSON.parse(fs.readFileSync(path.join(nodeModules, 'cldr-annotations-full', 'package.json'), 'utf8')).version;
  const rows = [];
  levels.forEach((entries, levelIndex) => {
    entries.forEach((entry, i) => {
      const row = { emoji: entry.emoji };
      for (const { code, cldr } of LANGUAGES) row[code] = [...new Set(namesOf(annotations[cldr], entry.emoji))];
      rows.push(`    ${JSON.stringify(`${levelFolderName(levelIndex)}/image/${pictureName(i)}`)}: ${JSON.stringify(row)}`);
    });
  });
  const head = [
    '{',
    '  "about": "Written by scripts/content/build-levels.mjs from levels.json; do not edit. What each level picture is called in each language: the spoken name and the keywords of its emoji in the Unicode CLDR annotations (Unicode License v3, LICENSES/Unicode-3.0.txt).",',
    `  "source": ${JSON.stringify(`cldr-annotations-full ${cldrVersion}`)},`,
    '  "pictures": {',
  ];
  fs.writeFileSync(path.join(contentDir, PICTURE_NAMES_FILE), `${head.join('\n')}\n${rows.join(',\n')}\n  }\n}\n`);
}

async function main() {
  const withListImages = !process.argv.includes('--no-images');
  const withImages = withListImages && !process.argv.includes('--no-level-images');
  if (!fs.existsSync(nodeModules)) fail(`run "npm ci" in ${here} first`);
  try {
    contentProgram();
  } catch (error) {
    fail(error.message);
  }
  if (withListImages && !hasTool('rsvg-convert')) fail('rsvg-convert not found (Debian package librsvg2-bin), or pass --no-images');
  const tools = { optimise: withListImages && hasTool('optipng'), quantise: withListImages && hasTool('pngquant') };
  if (withListImages && !tools.optimise) console.log('build-levels: optipng not found, pictures are left unoptimised');
  if (withListImages && !tools.quantise) console.log('build-levels: pngquant not found, pictures are left unquantised');

  const { levels, levelListPictures } = JSON.parse(fs.readFileSync(path.join(here, 'levels.json'), 'utf8'));
  const annotations = Object.fromEntries(LANGUAGES.map(({ cldr }) => [cldr, loadAnnotations(nodeModules, cldr)]));
  annotations.en ??= loadAnnotations(nodeModules, 'en');
  checkLevels(levels, annotations);
  checkListPictures(levelListPictures, levels, annotations);

  const pictureJobs = [];
  levels.forEach((entries, levelIndex) => {
    writeSource(levelIndex, entries);
    if (withImages) pictureJobs.push(...levelPictureJobs(levelIndex, entries));
  });
  if (withListImages) pictureJobs.push(...listPictureJobs(levelListPictures));
  await renderPictures(pictureJobs, tools);
  console.log(`build-levels: ${levels.length} levels${withImages ? ', their pictures' : ''}${withListImages ? ', the level list\'s pictures' : ''}`);
  writeWordLists(levels);
  writeAttribution(levels, levelListPictures, annotations);
  writePictureNames(levels, annotations);
  if (runContent(['check', contentDir]) !== 0) fail('the content breaks the rules above');
}

await main();
