// Localised emoji names from the CLDR annotation data (npm package
// cldr-annotations-full). A level's words are picked from these names, and
// the build checks every word against them so a typo or a word of the wrong
// language cannot slip in unnoticed.
import fs from 'node:fs';
import path from 'node:path';

export function loadAnnotations(nodeModules, locale) {
  const file = path.join(nodeModules, 'cldr-annotations-full', 'annotations', locale, 'annotations.json');
  return JSON.parse(fs.readFileSync(file, 'utf8')).annotations.annotations;
}

// CLDR keys some emoji with and some without the variation selector U+FE0F.
export function namesOf(annotations, emoji) {
  const entry = annotations[emoji] ?? annotations[emoji.replace(/\uFE0F/g, '')];
  if (!entry) return [];
  return [...(entry.tts ?? []), ...(entry.default ?? [])];
}

// True when `word` is the spoken name or one of the keywords of the emoji,
// ignoring case.
export function isCldrName(annotations, emoji, word) {
  const wanted = word.toLocaleLowerCase();
  return namesOf(annotations, emoji).some((name) => name.toLocaleLowerCase() === wanted);
}
