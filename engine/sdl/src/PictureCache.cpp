#include "PictureCache.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "WebPage.hpp"
#include "engine/Log.hpp"

namespace engine_sdl {

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {}

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    }
}

const Picture& PictureCache::get(const std::string& resource, std::uint64_t frame) {
    auto found = entries_.find(std::string_view(resource));
    if (found == entries_.end()) found = entries_.emplace(resource, Entry{load(resource), frame}).first;
    found->second.lastUsed = frame;
    return found->second.picture;
}

void PictureCache::prefetch(std::span<const engine::DrawCommand> commands, std::uint64_t frame) {
    missing_.clear();
    for (const engine::DrawCommand& command : commands) {
        if (command.kind != engine::DrawCommand::Kind::Picture || !command.resource || command.resource->empty()) continue;
        if (entries_.find(std::string_view(*command.resource)) != entries_.end()) continue;
        const bool listed = std::any_of(missing_.begin(), missing_.end(),
                                        [&](const std::string* r) { return *r == *command.resource; });
        if (!listed) missing_.push_back(command.resource);
    }
#ifdef __EMSCRIPTEN__
    // A web page fetches level pictures when they are first drawn.
    std::vector<std::string_view> wanted(missing_.size());
    std::transform(missing_.begin(), missing_.end(), wanted.begin(), [](const std::string* r) { return std::string_view(*r); });
    if (!wanted.empty()) web::fetchDeferred(assetsRoot_, wanted);
#endif
    if (missing_.size() < 2) return;
    if (std::getenv("NOPAR")) return;  // one picture is decoded where it is drawn

    // Decoding (file reading, PNG inflate) is the slow part and SDL_image
    // does it thread-safely into surfaces; textures belong to the renderer's
    // thread, so they are made afterwards, here.
    std::vector<SDL_Surface*> surfaces(missing_.size(), nullptr);
    std::vector<std::filesystem::path> files(missing_.size());
    for (std::size_t i = 0; i < missing_.size(); ++i) files[i] = fileOf(*missing_[i]);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) surfaces[i] = IMG_Load(files[i].string().c_str());
    };
#ifdef __EMSCRIPTEN__
    const std::size_t threads = 1;  // a web page has no worker threads: all on this one
#else
    const std::size_t threads =
        std::min<std::size_t>(files.size(), std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8));
#endif
    // SDL's threads, not std::thread: a failed load leaves SDL's error text
    // in per-thread state that SDL frees only when a thread of its own ends.
    auto runWork = [](void* data) {
        (*static_cast<decltype(work)*>(data))();
        return 0;
    };
    std::vector<SDL_Thread*> pool;
    for (std::size_t t = 1; t < threads; ++t)
        if (SDL_Thread* thread = SDL_CreateThread(runWork, "picture decode", &work)) pool.push_back(thread);
    work();
    for (SDL_Thread* thread : pool) SDL_WaitThread(thread, nullptr);

    for (std::size_t i = 0; i < missing_.size(); ++i) {
        // A picture that failed is left to get(), which tries once more on
        // this thread, where SDL's error text belongs to it, and logs that.
        if (!surfaces[i]) continue;
        entries_.emplace(*missing_[i], Entry{textureOf(surfaces[i], *missing_[i]), frame});
        SDL_FreeSurface(surfaces[i]);
    }
}

std::filesystem::path PictureCache::fileOf(const std::string& resource) const {
    std::filesystem::path file = assetsRoot_ / resource;
    std::error_code error;
    // Scenes name pictures without an extension; the files are PNG.
    if (!file.has_extension() || !std::filesystem::exists(file, error)) {
        std::filesystem::path png = file;
        png += ".png";
        if (std::filesystem::exists(png, error)) file = png;
    }
    return file;
}

Picture PictureCache::load(const std::string& resource) const {
    SDL_Surface* surface = IMG_Load(fileOf(resource).string().c_str());
    Picture picture = textureOf(surface, resource);
    if (surface) SDL_FreeSurface(surface);
    return picture;
}

Picture PictureCache::textureOf(SDL_Surface* surface, const std::string& resource) const {
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) {
        engine::Log::error("cannot load picture " + resource + ": " + (surface ? SDL_GetError() : IMG_GetError()));
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Picture picture{texture, 0, 0};
    SDL_QueryTexture(texture, nullptr, nullptr, &picture.width, &picture.height);
    return picture;
}

void PictureCache::evictUnusedSince(std::uint64_t frame) {
    std::erase_if(entries_, [frame](auto& item) {
        if (item.second.lastUsed >= frame) return false;
        if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

}  // namespace engine_sdl
