#!/usr/bin/env node
// Draws PNG sheets that show every level's pictures with the English word
// under each, to check at a glance that pictures and words match. One sheet
// holds LEVELS_PER_SHEET levels, so each stays small enough to read on screen:
// contact-sheet-levels-01-10.png, contact-sheet-levels-11-20.png, ...
// (numbers are the levels as the game shows them, from 1).
// It reads the shipped content (not levels.json), so it shows what the game
// will load.
//
// Usage: node contact-sheet.mjs [output-folder]   (default docs/content)
// Needs rsvg-convert (Debian librsvg2-bin); pngquant and optipng (optional)
// shrink the sheets.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { wordsOfList, levelFolderName, byteOrder } from './lib/level-format.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repoRoot = path.resolve(here, '..', '..');
const contentDir = path.join(repoRoot, 'assets', 'content');
const outputDir = path.resolve(process.argv[2] ?? path.join(repoRoot, 'docs', 'content'));
const SHEET_PREFIX = 'contact-sheet';

const LEVELS_PER_SHEET = 10;
const COLUMNS = 10;
const CELL = { width: 150, height: 178 };
const THUMB = 120;
const MARGIN = 24;
const TITLE_HEIGHT = 44;

function escapeXml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

function levels() {
  const found = [];
  for (let i = 0; fs.existsSync(path.join(contentDir, levelFolderName(i))); i++) {
    const folder = path.join(contentDir, levelFolderName(i));
    const words = wordsOfList(fs.readFileSync(path.join(folder, 'text', 'en.txt'), 'utf8'));
    const pictures = fs.readdirSync(path.join(folder, 'image')).filter((n) => n.endsWith('.png')).sort(byteOrder)
      .map((n) => path.join(folder, 'image', n));
    found.push({ index: i, words, pictures });
  }
  return found;
}

function sheetSvg(all) {
  const width = MARGIN * 2 + COLUMNS * CELL.width;
  let y = MARGIN;
  const parts = [];
  for (const level of all) {
    const count = Math.max(level.words.length, level.pictures.length);
    parts.push(`<text x="${MARGIN}" y="${y + 28}" font-size="24" font-weight="bold" fill="#2b2d42">` +
      `Level ${level.index + 1} (${levelFolderName(level.index)}): ${level.words.length} words, ${level.pictures.length} pictures</text>`);
    y += TITLE_HEIGHT;
    for (let i = 0; i < count; i++) {
      const x = MARGIN + (i % COLUMNS) * CELL.width;
      const top = y + Math.floor(i / COLUMNS) * CELL.height;
      parts.push(`<rect x="${x + 4}" y="${top + 4}" width="${CELL.width - 8}" height="${CELL.height - 8}" rx="14" fill="#ffffff" stroke="#d5d8e0"/>`);
      if (level.pictures[i]) {
        const data = fs.readFileSync(level.pictures[i]).toString('base64');
        parts.push(`<image x="${x + (CELL.width - THUMB) / 2}" y="${top + 12}" width="${THUMB}" height="${THUMB}" href="data:image/png;base64,${data}"/>`);
      }
      const word = level.words[i] ?? '(no word)';
      parts.push(`<text x="${x + CELL.width / 2}" y="${top + THUMB + 34}" font-size="17" font-weight="bold" text-anchor="middle" fill="#2b2d42">${escapeXml(word)}</text>`);
      const name = level.pictures[i] ? path.basename(level.pictures[i]) : '(no picture)';
      parts.push(`<text x="${x + CELL.width / 2}" y="${top + THUMB + 52}" font-size="12" text-anchor="middle" fill="#8a8f9c">${escapeXml(name)}</text>`);
    }
    y += Math.ceil(count / COLUMNS) * CELL.height + MARGIN;
  }
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${y}" font-family="DejaVu Sans, sans-serif">` +
    `<rect width="100%" height="100%" fill="#f1f3f7"/>${parts.join('')}</svg>`;
}

function sheetName(first, last) {
  const pad = (n) => String(n).padStart(2, '0');
  return `${SHEET_PREFIX}-levels-${pad(first.index + 1)}-${pad(last.index + 1)}.png`;
}

// Sheets from an earlier run are removed first, so a sheet for levels that
// no longer exist does not linger.
fs.mkdirSync(outputDir, { recursive: true });
for (const name of fs.readdirSync(outputDir)) {
  if (name.startsWith(SHEET_PREFIX) && name.endsWith('.png')) fs.rmSync(path.join(outputDir, name));
}

const all = levels();
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'contact-sheet-'));
for (let start = 0; start < all.length; start += LEVELS_PER_SHEET) {
  const group = all.slice(start, start + LEVELS_PER_SHEET);
  const svgFile = path.join(workDir, 'sheet.svg');
  fs.writeFileSync(svgFile, sheetSvg(group));
  const output = path.join(outputDir, sheetName(group[0], group[group.length - 1]));
  execFileSync('rsvg-convert', ['-o', output, svgFile]);
  // A sheet is only looked at, never shipped, so a 256-colour palette (lossy,
  // and repeatable) is fine and keeps the sheets in git small.
  if (fs.existsSync('/usr/bin/pngquant')) {
    execFileSync('pngquant', ['--force', '--speed', '1', '--strip', '--output', output, '256', output]);
  }
  if (fs.existsSync('/usr/bin/optipng')) execFileSync('optipng', ['-quiet', '-o2', '-strip', 'all', output]);
  console.log(`contact-sheet: wrote ${output}`);
}
fs.rmSync(workDir, { recursive: true });
