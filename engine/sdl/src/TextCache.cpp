#include "TextCache.hpp"

#include "engine/Log.hpp"

namespace engine_sdl {

namespace {

int ttfAlign(engine::HAlign align) {
    switch (align) {
    case engine::HAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case engine::HAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::HAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.style.pixelSize));
    mix(static_cast<std::size_t>(k.style.wrapWidth));
    // Bold adds 0 or 2 and the alignment a multiple of 4, so different pairs give different sums.
    mix(static_cast<std::size_t>(k.style.bold) * 2 + static_cast<std::size_t>(k.style.align) * 4);
    mix(static_cast<std::size_t>(k.style.outline));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, Atlas& atlas, Fonts& fonts)
    : renderer_(renderer),
      atlas_(atlas),
      fonts_(fonts),
      spare_(entries_, TextCacheRoom::spareNodes, TextCacheRoom::spareNodes,
             [](Entries::node_type& node) { node.key().text.reserve(TextCacheRoom::textBytes); }) {
    entries_.reserve(TextCacheRoom::entries);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) release(entry);
}

void TextCache::release(const Entry& entry) {
    // The atlas texture is shared between entries, so only a texture made for this entry is
    // destroyed.
    if (entry.ownTexture && entry.image.texture) SDL_DestroyTexture(entry.image.texture);
}

const TextImage& TextCache::get(const std::string& text, const TextStyle& style, std::uint64_t frame) {
    auto found = entries_.find(KeyView{text, style});
    if (found == entries_.end()) {
        if (spare_.empty()) {
            found = entries_.emplace(Key{text, style}, Entry{}).first;
        } else {
            auto node = spare_.take();
            node.key().text.assign(text);
            node.key().style = style;
            node.mapped() = Entry{};
            found = entries_.insert(std::move(node)).position;
        }
        render(text, style, found->second);
    } else if (!found->second.ownTexture && found->second.image.texture &&
               found->second.generation != atlas_.generation()) {
        render(text, style, found->second);  // the atlas was started over
    }
    found->second.lastUsed = frame;
    return found->second.image;
}

const TextImage* TextCache::find(const std::string& text, const TextStyle& style, std::uint64_t frame) {
    auto found = entries_.find(KeyView{text, style});
    if (found == entries_.end()) return nullptr;
    if (!found->second.ownTexture && found->second.image.texture && found->second.generation != atlas_.generation())
        return nullptr;  // gone with the atlas
    found->second.lastUsed = frame;
    return &found->second.image;
}

void TextCache::render(const std::string& text, const TextStyle& style, Entry& entry) {
    release(entry);
    entry.image = {};
    entry.ownTexture = false;
    if (text.empty() || style.pixelSize <= 0) return;
    TTF_Font* f = fonts_.get(style.pixelSize, style.bold, style.outline);
    if (!f) return;
    TTF_SetFontWrappedAlign(f, ttfAlign(style.align));
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(style.wrapWidth));
    if (!rendered) {
        engine::Log::error("cannot render text \"" + text + "\": " + TTF_GetError());
        return;
    }
    SDL_Surface* surface = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? rendered
                               : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surface != rendered) SDL_FreeSurface(rendered);
    if (!surface) {
        engine::Log::error(std::string("cannot convert rendered text: ") + SDL_GetError());
        return;
    }
    const int w = surface->w, h = surface->h;
    entry.image.width = w;
    entry.image.height = h;

    // One clear texel all round keeps neighbours in the atlas from bleeding in
    // when the text is drawn scaled or turned.
    const int pw = w + 2, ph = h + 2;
    // Grown ahead: a label that gets longer (an answer being typed) would
    // otherwise take a larger buffer with every letter.
    const auto texels = static_cast<std::size_t>(pw * ph);
    if (padded_.capacity() < texels) padded_.reserve(2 * texels);
    padded_.assign(texels, 0x00FFFFFFu);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        std::copy(row, row + w, padded_.begin() + (y + 1) * pw + 1);
    }
    if (std::optional<SDL_Rect> region = atlas_.add(pw, ph, padded_.data())) {
        const float texel = 1.0f / static_cast<float>(atlas_.size());
        entry.image.texture = atlas_.texture();
        entry.image.span = {static_cast<float>(region->x + 1) * texel, static_cast<float>(region->y + 1) * texel,
                            static_cast<float>(region->x + 1 + w) * texel,
                            static_cast<float>(region->y + 1 + h) * texel};
        entry.generation = atlas_.generation();
    } else {
        entry.image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.image.span = {};
        entry.ownTexture = entry.image.texture != nullptr;
        if (!entry.image.texture) {
            engine::Log::error(std::string("cannot make a texture for text: ") + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(entry.image.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.image.texture, SDL_ScaleModeLinear);
        }
    }
    SDL_FreeSurface(surface);
}

void TextCache::evictUnusedSince(std::uint64_t frame) {
    spare_.evict(entries_, [frame](const Entries::value_type& item) {
        if (item.second.lastUsed >= frame) return false;
        release(item.second);
        return true;
    });
}

}  // namespace engine_sdl
