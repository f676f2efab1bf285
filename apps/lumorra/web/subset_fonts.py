#!/usr/bin/env python3
"""Cuts the game's fonts to the characters its texts can show, for the web
page's first download (the whole fonts are 1 MB, most of it scripts no text
of the game uses).

    subset_fonts.py FONT_DIR OUT_DIR TEXT_DIR...

Every character of every text file below the TEXT_DIRs (the scenes, the
levels' word lists, the game's sources with their built-in texts) is kept in
both cases, with printable ASCII and Latin-1 for what a player's own texts
might hold, without the layout tables the page cannot use. Needs fonttools (Debian package python3-fonttools).
"""
import os
import sys

from fontTools import subset

TEXT_ENDINGS = (".json", ".txt", ".cpp", ".hpp")


def characters(folders):
    found = set(chr(c) for c in range(0x20, 0x7F)) | set(chr(c) for c in range(0xA0, 0x100))
    for folder in folders:
        for base, _, names in os.walk(folder):
            for name in names:
                if name.endswith(TEXT_ENDINGS):
                    with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                        found.update(f.read())
    # The game writes some labels in capitals and some words in small letters.
    for c in list(found):
        found.update(c.upper())
        found.update(c.lower())
    return sorted(ord(c) for c in found if c.isprintable() or c == "\u00a0")


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    font_dir, out_dir, text_dirs = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    codes = characters(text_dirs)
    options = subset.Options()
    # The page's text renderer (SDL_ttf on FreeType, built without HarfBuzz)
    # reads no OpenType layout: the fonts' kerning and ligatures (GPOS, GSUB)
    # would be a fifth of the bytes for nothing. The hinting stays: it sets
    # the glyphs' pixels and advances.
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    for name in sorted(os.listdir(font_dir)):
        if not name.endswith(".ttf"):
            continue
        font = subset.load_font(os.path.join(font_dir, name), options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=codes)
        cutter.subset(font)
        subset.save_font(font, os.path.join(out_dir, name), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
