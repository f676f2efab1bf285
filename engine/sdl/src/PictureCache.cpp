#include "PictureCache.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "PictureDecode.hpp"
#include "WebPage.hpp"
#include "engine/Log.hpp"

namespace engine_sdl {

namespace {

constexpr float kSmallestScale = 1.0f / 64;

// The smallest step of 1, 3/4, 1/2, 3/8, 1/4, ... that is at least `scale`:
// at most 16/9 of the pixels asked for, and reached by halvings and one
// three-quarter step, which keeps a shrunk picture smooth.
float scaleStep(float scale) {
    if (scale >= 1) return 1;
    float step = 1;
    while (step > kSmallestScale) {
        if (step * 0.75f < scale) return step;
        if (step * 0.5f < scale) return step * 0.75f;
        step *= 0.5f;
    }
    return kSmallestScale;
}

// Decodes that run side by side hold at most this much between them (one
// runs whatever its size): large pictures decoded whole (drawn at more than
// half their size) one at a time, pictures decoded to a small size on every
// thread.
constexpr std::size_t kDecodeBudgetBytes = std::size_t{64} << 20;

// Memory shared by the decode threads.
class DecodeBudget {
public:
    explicit DecodeBudget(std::size_t bytes) : free_(bytes), total_(bytes) {}
    void acquire(std::size_t bytes) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return free_ == total_ || bytes <= free_; });
        free_ -= std::min(bytes, free_);
    }
    void release(std::size_t bytes) {
        {
            std::lock_guard lock(mutex_);
            free_ = std::min(total_, free_ + bytes);
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t free_, total_;
};

}  // namespace

void PictureNeed::add(const engine::Rect& pixels, bool preserveAspect) {
    float& w = preserveAspect ? fitWidth : stretchWidth;
    float& h = preserveAspect ? fitHeight : stretchHeight;
    w = std::max(w, std::fabs(pixels.w));
    h = std::max(h, std::fabs(pixels.h));
}

float PictureNeed::scaleFor(int width, int height) const {
    if (width <= 0 || height <= 0) return 1;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Stretched, each side needs its own share; fitted, the tighter side sets the size.
    const float stretch = std::max(stretchWidth / w, stretchHeight / h);
    const float fit = fitWidth > 0 && fitHeight > 0 ? std::min(fitWidth / w, fitHeight / h) : 0;
    return std::min(1.0f, std::max(stretch, fit));
}

struct PictureCache::Decoded {
    SDL_Surface* surface = nullptr;  // owned until installed
    int width = 0, height = 0;       // the picture's own size
    float scale = 0;
    std::string error;  // not empty: the picture cannot be used
};

struct PictureCache::Job {
    std::string resource;
    PictureNeed need;
};

// Decode threads fed from a queue, started as the queue needs them, at most
// one per core and eight. Each finished decode is handed back with an event
// that wakes the frame's loop.
class PictureCache::Workers {
public:
    Workers(const PictureCache& cache, Uint32 wakeEvent) : cache_(cache), wakeEvent_(wakeEvent) {
        limit_ = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    }
    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        work_.notify_all();
        for (SDL_Thread* thread : threads_) SDL_WaitThread(thread, nullptr);
        for (auto& [resource, decoded] : done_)
            if (decoded.surface) SDL_FreeSurface(decoded.surface);
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void push(Job job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Hands the queued jobs to the threads, starting more as they need.
    void start() {
        std::unique_lock lock(mutex_);
        if (jobs_.empty()) return;
        // SDL's threads, not std::thread: a failed load leaves SDL's error
        // text in per-thread state that SDL frees only when a thread of its
        // own ends.
        while (threads_.size() < limit_ && threads_.size() < running_ + jobs_.size()) {
            SDL_Thread* thread = SDL_CreateThread(run, "picture decode", this);
            if (!thread) break;
            threads_.push_back(thread);
        }
        if (!threads_.empty()) {
            lock.unlock();
            work_.notify_all();
            return;
        }
        // Without any thread the decodes cannot be left to one.
        while (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            decodeOne(std::move(job));
            lock.lock();
        }
    }
    template <class Out>
    void take(Out& out) {
        std::lock_guard lock(mutex_);
        out.swap(done_);
    }
    void waitIdle() {
        start();
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return jobs_.empty() && running_ == 0; });
    }
    std::size_t pending() const {
        std::lock_guard lock(mutex_);
        return jobs_.size() + running_ + done_.size();
    }

private:
    static int run(void* self) {
        static_cast<Workers*>(self)->loop();
        return 0;
    }
    void loop() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            ++running_;
            lock.unlock();
            decodeOne(std::move(job));
            lock.lock();
            --running_;
            if (jobs_.empty() && running_ == 0) idle_.notify_all();
        }
    }
    void decodeOne(Job job) {
        const std::size_t peak = decodePeakBytes(cache_.fileOf(job.resource), [&](int width, int height) {
            return scaleStep(job.need.scaleFor(width, height));
        });
        budget_.acquire(peak);
        Decoded decoded = cache_.decode(job.resource, job.need);
        budget_.release(peak);
        {
            std::lock_guard lock(mutex_);
            done_.emplace_back(std::move(job.resource), std::move(decoded));
        }
        if (wakeEvent_ != 0) {
            SDL_Event event{};
            event.type = wakeEvent_;
            SDL_PushEvent(&event);
        }
    }

    const PictureCache& cache_;
    Uint32 wakeEvent_;
    std::size_t limit_ = 1;
    DecodeBudget budget_{kDecodeBudgetBytes};
    mutable std::mutex mutex_;
    std::condition_variable work_, idle_;
    std::deque<Job> jobs_;
    std::vector<std::pair<std::string, Decoded>> done_;
    std::size_t running_ = 0;
    bool stopping_ = false;
    std::vector<SDL_Thread*> threads_;
};

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsRoot, std::size_t budgetBytes,
                           Decoding decoding, Uint32 wakeEvent)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)), budget_(budgetBytes) {
    wanted_.reserve(16);
#ifndef __EMSCRIPTEN__  // a web page has no worker threads
    if (decoding == Decoding::Background) workers_ = std::make_unique<Workers>(*this, wakeEvent);
#else
    (void)decoding;
    (void)wakeEvent;
#endif
}

PictureCache::~PictureCache() {
    workers_.reset();  // before the entries: a decode in flight reads this cache
    for (auto& [path, entry] : entries_) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    }
}

bool PictureCache::sharpEnough(const Entry& entry, const PictureNeed& need) const {
    if (entry.refused) return true;
    if (entry.scale <= 0) return false;
    return entry.scale >= 1 || entry.scale >= scaleStep(need.scaleFor(entry.picture.width, entry.picture.height));
}

const Picture& PictureCache::get(const std::string& resource, const engine::Rect& pixels, bool preserveAspect,
                                 std::uint64_t frame) {
    PictureNeed need;
    need.add(pixels, preserveAspect);
    auto found = entries_.find(std::string_view(resource));
    if (workers_) {
        if (found == entries_.end() || !sharpEnough(found->second, need)) {
            queue(resource, need);
            found = entries_.find(std::string_view(resource));
        }
        found->second.lastUsed = frame;
        return found->second.picture;
    }
    if (found == entries_.end() || !sharpEnough(found->second, need)) {
        Decoded decoded = decode(resource, need);
        install(resource, decoded, frame);
        found = entries_.find(std::string_view(resource));
        keepWithinBudget(frame);
    }
    found->second.lastUsed = frame;
    return found->second.picture;
}

void PictureCache::prefetch(std::span<const engine::DrawCommand> commands, float scale, std::uint64_t frame) {
    wanted_.clear();
    for (const engine::DrawCommand& command : commands) {
        if (command.kind != engine::DrawCommand::Kind::Picture || !command.resource || command.resource->empty())
            continue;
        const engine::Rect pixels{0, 0, command.rect.w * scale, command.rect.h * scale};
        auto listed =
            std::find_if(wanted_.begin(), wanted_.end(), [&](const auto& w) { return *w.first == *command.resource; });
        if (listed == wanted_.end()) listed = wanted_.insert(wanted_.end(), {command.resource, PictureNeed{}});
        listed->second.add(pixels, command.preserveAspect);
    }
    std::erase_if(wanted_, [this](const auto& w) {
        auto found = entries_.find(std::string_view(*w.first));
        return found != entries_.end() && sharpEnough(found->second, w.second);
    });
    if (workers_) {
        for (const auto& [resource, need] : wanted_) queue(*resource, need);
        return;
    }
#ifdef __EMSCRIPTEN__
    // A web page fetches level pictures when they are first drawn.
    std::vector<std::string_view> fetch(wanted_.size());
    std::transform(wanted_.begin(), wanted_.end(), fetch.begin(),
                   [](const auto& w) { return std::string_view(*w.first); });
    if (!fetch.empty()) web::fetchDeferred(assetsRoot_, fetch);
#endif
    // One picture is decoded where it is drawn.
    if (wanted_.size() < 2) return;

    // Decoding (file reading, PNG inflate, shrinking) is the slow part and
    // libpng and SDL_image do it thread-safely into surfaces; textures belong
    // to the renderer's thread, so they are made afterwards, here.
    std::vector<Decoded> decoded(wanted_.size());
    std::vector<std::size_t> peaks(wanted_.size());
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        const PictureNeed& need = wanted_[i].second;
        peaks[i] = decodePeakBytes(fileOf(*wanted_[i].first),
                                   [&](int width, int height) { return scaleStep(need.scaleFor(width, height)); });
    }
    DecodeBudget budget(kDecodeBudgetBytes);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < wanted_.size(); i = next++) {
            budget.acquire(peaks[i]);
            decoded[i] = decode(*wanted_[i].first, wanted_[i].second);
            budget.release(peaks[i]);
        }
    };
#ifdef __EMSCRIPTEN__
    const std::size_t threads = 1;  // a web page has no worker threads: all on this one
#else
    const std::size_t threads =
        std::min<std::size_t>(wanted_.size(), std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8));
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

    for (std::size_t i = 0; i < wanted_.size(); ++i) install(*wanted_[i].first, decoded[i], frame);
    keepWithinBudget(frame);
}

void PictureCache::queue(const std::string& resource, const PictureNeed& need) {
    auto found = entries_.find(std::string_view(resource));
    if (found == entries_.end()) found = entries_.emplace(resource, Entry{}).first;
    // One decode at a time per picture: once it lands, a picture drawn
    // larger still is queued again.
    if (std::exchange(found->second.queued, true)) return;
    workers_->push(Job{resource, need});
}

bool PictureCache::collect(std::uint64_t frame) {
    if (!workers_) return false;
    workers_->take(finished_);
    if (finished_.empty()) return false;
    for (auto& [resource, decoded] : finished_) install(resource, decoded, frame);
    finished_.clear();
    // What the last frame drew stays: the next one draws it again.
    keepWithinBudget(frame > 0 ? frame - 1 : 0);
    return true;
}

void PictureCache::startDecodes() {
    if (workers_) workers_->start();
}

bool PictureCache::finishDecodes(std::uint64_t frame) {
    if (!workers_) return false;
    workers_->waitIdle();
    return collect(frame);
}

std::size_t PictureCache::decodesPending() const { return workers_ ? workers_->pending() : 0; }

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

// Safe on any thread: touches no texture and logs nothing.
PictureCache::Decoded PictureCache::decode(const std::string& resource, const PictureNeed& need) const {
    DecodedPicture picture = decodePictureFile(
        fileOf(resource), [&](int width, int height) { return scaleStep(need.scaleFor(width, height)); });
    return Decoded{picture.surface, picture.width, picture.height, picture.scale, std::move(picture.error)};
}

void PictureCache::install(const std::string& resource, Decoded& decoded, std::uint64_t frame) {
    auto found = entries_.find(std::string_view(resource));
    if (found == entries_.end()) found = entries_.emplace(resource, Entry{}).first;
    Entry& entry = found->second;
    entry.lastUsed = frame;
    entry.queued = false;
    SDL_Texture* texture = decoded.surface ? SDL_CreateTextureFromSurface(renderer_, decoded.surface) : nullptr;
    if (!texture && decoded.error.empty()) decoded.error = SDL_GetError();
    if (decoded.surface) SDL_FreeSurface(decoded.surface);
    decoded.surface = nullptr;
    if (!texture) {
        engine::Log::error("cannot load picture " + resource + ": " + decoded.error);
        // A picture already shown keeps its smaller texture; a new one is missing for good.
        if (!entry.picture.texture) entry.refused = true;
        else entry.scale = 1;  // and is not tried again
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
    bytes_ -= entry.bytes;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    entry.picture = {texture, decoded.width, decoded.height};
    entry.scale = decoded.scale;
    entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    bytes_ += entry.bytes;
}

void PictureCache::keepWithinBudget(std::uint64_t frame) {
    while (bytes_ > budget_) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->second.picture.texture || it->second.lastUsed >= frame) continue;
            if (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        // Everything left is drawn in this very frame.
        if (oldest == entries_.end()) return;
        SDL_DestroyTexture(oldest->second.picture.texture);
        bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

void PictureCache::evictUnusedSince(std::uint64_t frame) {
    std::erase_if(entries_, [this, frame](auto& item) {
        if (item.second.lastUsed >= frame) return false;
        if (item.second.picture.texture) SDL_DestroyTexture(item.second.picture.texture);
        bytes_ -= item.second.bytes;
        return true;
    });
}

}  // namespace engine_sdl
