// Pictures come from the Twemoji SVG set (npm package @twemoji/svg, graphics
// under CC BY 4.0). Its files are named by the emoji's code points in lower
// hex joined by "-", without the U+FE0F variation selector.
import fs from 'node:fs';
import path from 'node:path';

export function twemojiCodepoints(emoji) {
  return [...emoji]
    .map((ch) => ch.codePointAt(0))
    .filter((cp) => cp !== 0xfe0f)
    .map((cp) => cp.toString(16))
    .join('-');
}

export function twemojiSvgPath(nodeModules, emoji) {
  return path.join(nodeModules, '@twemoji', 'svg', `${twemojiCodepoints(emoji)}.svg`);
}

export function twemojiPackageVersion(nodeModules) {
  const pkg = JSON.parse(fs.readFileSync(path.join(nodeModules, '@twemoji', 'svg', 'package.json'), 'utf8'));
  return pkg.version;
}
