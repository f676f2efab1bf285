#include "Fonts.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.hpp"

namespace engine_sdl {

namespace {

void readFontFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, bool& loaded) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::error("cannot open font " + file.string());
        return;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    loaded = !bytes.empty();
}

}  // namespace

Fonts::Fonts(const std::filesystem::path& regular, const std::filesystem::path& bold) {
    readFontFile(regular, regular_.bytes, regular_.loaded);
    if (std::filesystem::exists(bold)) readFontFile(bold, bold_.bytes, bold_.loaded);
    open_.reserve(kMostOpen + 1);
}

Fonts::~Fonts() {
    for (SizedFont& sized : open_) TTF_CloseFont(sized.font);
}

TTF_Font* Fonts::get(int pixelSize, bool bold, int outline) {
    if (bold && !bold_.loaded) bold = false;
    ++uses_;
    for (SizedFont& sized : open_) {
        if (sized.pixelSize == pixelSize && sized.bold == bold && sized.outline == outline) {
            sized.lastUsed = uses_;
            return sized.font;
        }
    }
    FontFile& file = bold ? bold_ : regular_;
    if (!file.loaded || pixelSize <= 0) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    TTF_Font* opened = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
    if (!opened) {
        engine::Log::error(std::string("cannot open font at size ") + std::to_string(pixelSize) + ": " +
                           TTF_GetError());
        return nullptr;
    }
    // An outlined font renders only the rim, so it is a font of its own.
    if (outline > 0) TTF_SetFontOutline(opened, outline);
    if (open_.size() >= kMostOpen) {
        auto oldest = std::min_element(open_.begin(), open_.end(),
                                       [](const SizedFont& a, const SizedFont& b) { return a.lastUsed < b.lastUsed; });
        TTF_CloseFont(oldest->font);
        *oldest = {pixelSize, bold, outline, opened, uses_};
    } else {
        open_.push_back({pixelSize, bold, outline, opened, uses_});
    }
    return opened;
}

}  // namespace engine_sdl
