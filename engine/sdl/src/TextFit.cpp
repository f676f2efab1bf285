#include "TextFit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine_sdl {

namespace {

// The code point at `at` (advanced past it); a broken sequence reads as one byte.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return lead;
    }
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int i = 1; i <= extra; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]) & 0x3Fu);
    at += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Bytes taken by the first `count` code points of `s`.
std::size_t bytesOf(std::string_view s, int count) {
    std::size_t at = 0;
    for (int i = 0; i < count && at < s.size(); ++i) nextCodePoint(s, at);
    return at;
}

}  // namespace

TextBox textBoxOf(const engine::DrawCommand& command, float pixelsPerUnit) {
    TextBox box;
    box.width = std::max(1, static_cast<int>(std::floor(command.rect.w * pixelsPerUnit)));
    box.height = std::max(1, static_cast<int>(std::floor(command.rect.h * pixelsPerUnit)));
    box.pixelSize = std::max(1, static_cast<int>(std::lround(command.fontSize * pixelsPerUnit)));
    box.bold = command.bold;
    box.wrap = command.wrap;
    box.maxLines = command.maxLines;
    box.vAlign = command.vAlign;
    return box;
}

std::size_t TextFitter::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.box.width));
    mix(static_cast<std::size_t>(k.box.height));
    mix(static_cast<std::size_t>(k.box.pixelSize));
    mix(static_cast<std::size_t>(k.box.maxLines) * 16 + static_cast<std::size_t>(k.box.vAlign) * 4 +
        static_cast<std::size_t>(k.box.bold) * 2 + static_cast<std::size_t>(k.box.wrap));
    return h;
}

TextFitter::TextFitter(Fonts& fonts)
    : fonts_(fonts),
      spare_(entries_, TextCacheRoom::spareNodes, TextCacheRoom::spareNodes, [](Entries::node_type& node) {
          node.key().text.reserve(TextCacheRoom::textBytes);
          node.mapped().lines.reserve(TextCacheRoom::textBytes);
      }) {
    entries_.reserve(TextCacheRoom::entries);
    for (std::string* buffer : {&scratch_, &line_, &joined_, &candidate_.lines})
        buffer->reserve(2 * TextCacheRoom::textBytes);
    cuts_.reserve(TextCacheRoom::textBytes);
}

TTF_Font* TextFitter::sized(bool bold, int pixelSize) { return fonts_.get(pixelSize, bold); }

int TextFitter::advance(TTF_Font* font, std::string_view line) {
    if (line.empty()) return 0;
    scratch_.assign(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::size_t TextFitter::evenCut(TTF_Font* font, std::string_view word, int width, std::size_t longest) {
    // From the longest first line that fits back toward the middle, while
    // the second line still fits and is the longer of the two.
    std::size_t best = longest;
    std::size_t at = 0;
    cuts_.clear();
    while (at < longest) {
        nextCodePoint(word, at);
        cuts_.push_back(at);
    }
    for (auto it = cuts_.rbegin(); it != cuts_.rend(); ++it) {
        const int first = advance(font, word.substr(0, *it));
        const int second = advance(font, word.substr(*it));
        if (second > width) break;
        best = *it;
        if (second >= first) break;
    }
    return best;
}

void TextFitter::setAt(std::string_view text, const TextBox& box, int pixelSize, bool wrapped, FittedText& out) {
    // Every field anew; the lines keep their buffer from the last use.
    out.lines.clear();
    out.pixelSize = pixelSize;
    out.width = out.height = out.lineCount = out.inkTop = out.inkBottom = 0;
    out.fits = false;
    out.lastUsed = 0;
    TTF_Font* font = sized(box.bold, pixelSize);
    if (!font) return;
    auto addLine = [&](std::string_view line) {
        if (out.lineCount > 0) out.lines += '\n';
        out.lines += line;
        out.width = std::max(out.width, advance(font, line));
        ++out.lineCount;
    };
    // Paragraphs at '\n', each broken at spaces where the box needs it.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        if (!wrapped || advance(font, paragraph) <= box.width) {
            addLine(paragraph);
        } else {
            std::string& line = line_;
            line.clear();
            std::size_t at = 0;
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', at);
                if (space == std::string_view::npos) space = paragraph.size();
                std::string_view word = paragraph.substr(at, space - at);
                at = space + 1;
                joined_.assign(line);
                if (!line.empty()) joined_ += ' ';
                joined_ += word;
                if (advance(font, joined_) <= box.width) {
                    line.swap(joined_);
                    continue;
                }
                if (!line.empty()) addLine(line);
                // A word wider than the box alone is broken between letters:
                // into two halves as even as the box allows when two lines
                // hold it (KRISTA/LLKUGEL rather than KRISTALLK/UGEL),
                // else as much as fits on each line.
                while (!word.empty() && advance(font, word) > box.width) {
                    scratch_.assign(word);
                    int extent = 0, count = 0;
                    TTF_MeasureUTF8(font, scratch_.c_str(), box.width, &extent, &count);
                    std::size_t cut = std::max<std::size_t>(bytesOf(word, std::max(count, 1)), 1);
                    if (cut >= word.size()) break;
                    if (advance(font, word.substr(cut)) <= box.width) cut = evenCut(font, word, box.width, cut);
                    addLine(word.substr(0, cut));
                    word.remove_prefix(cut);
                }
                line.assign(word);
            }
            addLine(line);
        }
        start = end + 1;
    }

    const int skip = TTF_FontLineSkip(font);
    const int ascent = TTF_FontAscent(font);
    out.height = std::max(TTF_FontHeight(font), skip) + skip * (out.lineCount - 1);
    // The ink: the highest and the lowest any glyph of the text reaches.
    int top = 0, bottom = 0;
    bool any = false;
    for (std::size_t at = 0; at < out.lines.size();) {
        const std::uint32_t cp = nextCodePoint(out.lines, at);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (cp == '\n' || cp == ' ' || TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
        top = any ? std::max(top, maxy) : maxy;
        bottom = any ? std::min(bottom, miny) : miny;
        any = true;
    }
    int y = 0;  // the image's top in the box, as the renderer places it
    if (box.vAlign == engine::VAlign::Middle) y = static_cast<int>(std::lround((box.height - out.height) / 2.0));
    if (box.vAlign == engine::VAlign::Bottom) y = box.height - out.height;
    out.inkTop = any ? y + ascent - top : y;
    out.inkBottom = any ? y + ascent + skip * (out.lineCount - 1) - bottom : y;
    const bool linesAllowed = !wrapped || box.maxLines <= 0 || out.lineCount <= box.maxLines;
    out.fits = linesAllowed && out.width <= box.width && out.inkTop >= 0 && out.inkBottom <= box.height;
}

void TextFitter::compute(std::string_view text, const TextBox& box, FittedText& out) {
    const int full = std::max(1, box.pixelSize);
    // (The share is a float a hair above 0.6: without the slack 60% of 100 would be 61.)
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(full) * kSmallestShare - 1e-3f)));
    // The largest size in [smallest, full] at which the text fits set one
    // way, into `best`; sizes fit or not in order, near enough to search
    // halves. The candidates are set in kept buffers and swapped, so a
    // new text costs no allocation once the buffers have grown.
    auto largest = [&](bool wrapped, FittedText& best) {
        setAt(text, box, full, wrapped, best);
        if (best.fits || full == smallest) return;
        setAt(text, box, smallest, wrapped, best);
        if (!best.fits) return;
        int lo = smallest, hi = full;  // fits at lo, not at hi
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            setAt(text, box, mid, wrapped, candidate_);
            if (candidate_.fits) {
                lo = mid;
                std::swap(best, candidate_);
            } else {
                hi = mid;
            }
        }
    };
    if (!box.wrap) return largest(false, out);
    // A paragraph wraps at its size and shrinks only when it runs out of room.
    if (box.maxLines <= 0) return largest(true, out);
    // A short label keeps one line while it can, then takes its further lines.
    largest(false, out);
    if (!out.fits) largest(true, out);
}

const FittedText& TextFitter::fit(std::string_view text, const TextBox& box, std::uint64_t frame) {
    auto found = entries_.find(KeyView{text, box});
    if (found == entries_.end()) {
        if (spare_.empty()) {
            found = entries_.emplace(Key{std::string(text), box}, FittedText{}).first;
            compute(text, box, found->second);
        } else {
            auto node = spare_.take();
            node.key().text.assign(text);
            node.key().box = box;
            compute(text, box, node.mapped());
            found = entries_.insert(std::move(node)).position;
        }
    }
    found->second.lastUsed = frame;
    return found->second;
}

void TextFitter::evictUnusedSince(std::uint64_t frame) {
    spare_.evict(entries_, [frame](const Entries::value_type& item) { return item.second.lastUsed < frame; });
}

}  // namespace engine_sdl
