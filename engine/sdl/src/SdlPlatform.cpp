#include "engine_sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <system_error>
#include <utility>

#include "Atlas.hpp"
#include "Damage.hpp"
#include "FrameRenderer.hpp"
#include "GeometryBatch.hpp"
#include "InputMapper.hpp"
#include "Letterbox.hpp"
#include "PictureCache.hpp"
#include "ShapeMasks.hpp"
#include "SoundBank.hpp"
#include "TextCache.hpp"
#include "UrlOpener.hpp"
#include "WebPage.hpp"
#include "engine/Log.hpp"

namespace engine_sdl {

namespace {

constexpr SDL_Color kBarColor{22, 22, 26, 255};   // letterbox bars
constexpr SDL_Color kContentColor{0, 0, 0, 255};  // the reference space before anything is drawn
constexpr std::uint64_t kEvictEvery = 120;        // frames between cache sweeps
constexpr std::uint64_t kTextKeptFor = 600;       // frames a text may go unused
constexpr std::uint64_t kPictureKeptFor = 1800;   // frames a picture may go unused
// Texels square, shared by text and plate masks: the first screen's labels
// and masks fit the smaller one at a phone's size, and a quarter of the
// texels is a quarter of the upload before the first frame.
constexpr int kAtlasFirstSize = 1024;
constexpr int kAtlasLargestSize = 2048;

std::filesystem::path underRoot(const std::filesystem::path& root, const std::filesystem::path& file) {
    return file.is_absolute() ? file : root / file;
}

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

class SdlPlatform final : public engine::Platform {
public:
    ~SdlPlatform() override;

    bool open(const WindowOptions& options);

    void pollEvents(std::vector<engine::InputEvent>& out) override;
    void drawFrame(std::span<const engine::DrawCommand> commands) override;
    void reportFirstFrame();
    void reportPicturesShown();
    bool screenshot(const std::filesystem::path& file) override;
    engine::SoundId loadSound(const std::filesystem::path& file) override { return sounds_->load(file); }
    void playSound(engine::SoundId sound) override { sounds_->play(sound); }
    void stopSound(engine::SoundId sound) override { sounds_->stop(sound); }
    void openUrl(const std::string& url) override { openUrlInBrowser(url); }
    double seconds() override;
    bool realTime() const override { return true; }
    void waitForEvents(double seconds) override;
    bool takeRedrawRequest() override { return std::exchange(redrawRequested_, false); }
    engine::ScreenShape screenShape() const override { return letterbox_.shape(); }
    const PaintedArea& painted() const { return painted_; }
    std::size_t picturesDecoding() const { return pictures_->decodesPending(); }
#ifdef __EMSCRIPTEN__
    void fetchFolder(std::string_view folder) override { web::fetchDeferred(assetsRoot_, {&folder, 1}); }
    bool canQuit() const override { return false; }
#endif

private:
    void updateGeometry();
    double drawBars(const SDL_Rect* part);  // within `part` if given; returns the pixels painted
    // Draws the commands onto the current target: all of it, or only the
    // pixels inside `part` over what the target already shows.
    void render(std::span<const engine::DrawCommand> commands, const SDL_Rect* part = nullptr);
    void requestRedraw() { redrawRequested_ = wholeNext_ = true; }

    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // Without the kept frame (canvas_), screenshots draw the last frame again
    // into this texture and read it: a window's pixels cannot be read back
    // once presented.
    SDL_Texture* shotTarget_ = nullptr;
    // Frames are drawn into this texture, which keeps them, and copied to the
    // window: a frame repaints only the part of it that changed (Damage).
    // Without render targets every frame is drawn whole onto the window.
    SDL_Texture* canvas_ = nullptr;
    bool canvasFailed_ = false;
    bool wholeNext_ = true;  // the canvas holds nothing of the last frame
    Damage damage_;
    std::vector<engine::DrawCommand> lastFrame_;
    bool targetsSupported_ = false;
    Letterbox letterbox_;
    InputMapper input_;
    std::unique_ptr<GeometryBatch> batch_;
    std::unique_ptr<Atlas> atlas_;
    std::unique_ptr<ShapeMasks> masks_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<TextFitter> fitter_;
    std::unique_ptr<FrameRenderer> renderer2d_;
    std::unique_ptr<SoundBank> sounds_;
    std::uint64_t frameCount_ = 0;
    Uint64 startCounter_ = 0;
    bool redrawRequested_ = false;
    bool awaitingPictures_ = true;  // no frame has shown every picture asked for yet
    PaintedArea painted_;
    std::filesystem::path assetsRoot_;
};

SdlPlatform::~SdlPlatform() {
    sounds_.reset();
    renderer2d_.reset();
    texts_.reset();
    fitter_.reset();
    fonts_.reset();
    pictures_.reset();
    masks_.reset();
    atlas_.reset();
    batch_.reset();
    if (shotTarget_) SDL_DestroyTexture(shotTarget_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
}

bool SdlPlatform::open(const WindowOptions& options) {
    // The phone's back button should reach us as a key, not close the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // In a web page each frame waits for the browser's next refresh itself.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    assetsRoot_ = options.assetsRoot;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::error(sdlError("no window, SDL video did not start"));
        return false;
    }
    sdlStarted_ = true;
    startCounter_ = SDL_GetPerformanceCounter();
    if (TTF_Init() != 0) engine::Log::error(std::string("SDL_ttf did not start: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
        engine::Log::error(std::string("SDL_image has no PNG support: ") + IMG_GetError());
    }

    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::error(sdlError("no window"));
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1,
                                   SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        // Virtual displays (Xvfb) and some drivers have no accelerated renderer.
        engine::Log::info(sdlError("no accelerated renderer, drawing in software"));
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::Log::error(sdlError("no renderer"));
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    updateGeometry();
    engine::Log::info(std::string("SDL renderer ") + (info.name ? info.name : "?") + ", " +
                      std::to_string(letterbox_.outputWidth()) + "x" + std::to_string(letterbox_.outputHeight()) +
                      " pixels");
    if (!targetsSupported_) engine::Log::info("renderer has no render targets, no screenshots");

    batch_ = std::make_unique<GeometryBatch>(renderer_);
    atlas_ = std::make_unique<Atlas>(renderer_, kAtlasFirstSize, kAtlasLargestSize,
                                     [batch = batch_.get()] { batch->flush(); });
    masks_ = std::make_unique<ShapeMasks>(*atlas_);
    // Pictures decode in the background; a finished one wakes the loop with
    // this event and is collected in pollEvents.
    const Uint32 pictureDecoded = SDL_RegisterEvents(1);
    pictures_ = std::make_unique<PictureCache>(renderer_, options.assetsRoot, options.pictureBudgetBytes,
                                               PictureCache::Decoding::Background,
                                               pictureDecoded == static_cast<Uint32>(-1) ? 0 : pictureDecoded);
    fonts_ = std::make_unique<Fonts>(underRoot(options.assetsRoot, options.regularFont),
                                     underRoot(options.assetsRoot, options.boldFont));
    texts_ = std::make_unique<TextCache>(renderer_, *atlas_, *fonts_);
    fitter_ = std::make_unique<TextFitter>(*fonts_);
    renderer2d_ = std::make_unique<FrameRenderer>(renderer_, *batch_, *atlas_, *masks_, *pictures_, *texts_, *fitter_);
    sounds_ = std::make_unique<SoundBank>(options.assetsRoot);
    return true;
}

void SdlPlatform::updateGeometry() {
    int pixelWidth = 0, pixelHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (pixelWidth != letterbox_.outputWidth() || pixelHeight != letterbox_.outputHeight()) {
        letterbox_ = Letterbox(pixelWidth, pixelHeight);
        if (shotTarget_) SDL_DestroyTexture(shotTarget_);
        shotTarget_ = nullptr;
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
        wholeNext_ = true;
    }
    input_.setGeometry(windowWidth, windowHeight, letterbox_);
}

void SdlPlatform::pollEvents(std::vector<engine::InputEvent>& out) {
    updateGeometry();
    SDL_Event event;
    engine::InputEvent translated;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: updateGeometry(); [[fallthrough]];
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED: requestRedraw(); break;
            default: break;
            }
        }
        // Render targets (the atlas) can lose their contents with the device.
        if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) requestRedraw();
        if (input_.translate(event, translated)) out.push_back(translated);
    }
    // After the queue is drained: a decode finishing from here on leaves its
    // event queued for the next wait.
    if (pictures_->collect(frameCount_)) requestRedraw();
}

void SdlPlatform::waitForEvents(double seconds) {
#ifdef __EMSCRIPTEN__
    // A web page receives events only while the browser runs: hand control
    // back to it until an event reaches the page or the time is up. A page
    // event SDL does not queue wakes the loop for nothing; it sleeps again.
    const double until = seconds < 0 ? -1 : this->seconds() + seconds;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        const double left = until < 0 ? -1 : until - this->seconds();
        if (until >= 0 && left <= 0) return;
        web::waitForInput(left);
    }
#else
    // Leaves the event in the queue for pollEvents.
    if (seconds < 0) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Whole milliseconds, rounded up so that a wake-up is never early.
    const double ms = std::ceil(seconds * 1e3);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(ms, 2.0e9)));
#endif
}

double SdlPlatform::drawBars(const SDL_Rect* part) {
    // The strips left and right of (or above and below) the reference space.
    engine::Rect c = letterbox_.contentPixels();
    float width = static_cast<float>(letterbox_.outputWidth()), height = static_cast<float>(letterbox_.outputHeight());
    SDL_FRect bars[4] = {{0, 0, c.x, height},
                         {c.x + c.w, 0, width - c.x - c.w, height},
                         {c.x, 0, c.w, c.y},
                         {c.x, c.y + c.h, c.w, height - c.y - c.h}};
    SDL_SetRenderDrawColor(renderer_, kBarColor.r, kBarColor.g, kBarColor.b, kBarColor.a);
    double pixels = 0;
    for (const SDL_FRect& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0) continue;
        SDL_FRect shown = bar;
        if (part) {
            const SDL_FRect within{static_cast<float>(part->x), static_cast<float>(part->y),
                                   static_cast<float>(part->w), static_cast<float>(part->h)};
            if (!SDL_IntersectFRect(&bar, &within, &shown)) continue;
        }
        SDL_RenderFillRectF(renderer_, &shown);
        pixels += static_cast<double>(shown.w) * static_cast<double>(shown.h);
    }
    return pixels;
}

// True when the command paints every pixel of the window opaquely: a
// square, unturned plate of full alpha over the whole output.
bool coversWindow(const engine::DrawCommand& c, const Letterbox& letterbox) {
    if (c.kind != engine::DrawCommand::Kind::Plate || c.color.a < 1 || c.rotationDegrees != 0 || c.cornerRadius > 0)
        return false;
    const engine::Rect r = letterbox.toPixels(c.rect);
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= static_cast<float>(letterbox.outputWidth()) &&
           r.y + r.h >= static_cast<float>(letterbox.outputHeight());
}

void SdlPlatform::render(std::span<const engine::DrawCommand> commands, const SDL_Rect* part) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const double window =
        static_cast<double>(letterbox_.outputWidth()) * static_cast<double>(letterbox_.outputHeight());
    double pixels = 0;
    // A frame that starts with an opaque background over the whole window
    // paints every pixel itself: clearing first would paint them twice. A
    // partial repaint clears and draws only inside its part.
    if (commands.empty() || !coversWindow(commands.front(), letterbox_)) {
        SDL_SetRenderDrawColor(renderer_, kContentColor.r, kContentColor.g, kContentColor.b, kContentColor.a);
        if (part) {
            SDL_RenderSetClipRect(renderer_, part);
            SDL_RenderFillRect(renderer_, part);
            pixels = static_cast<double>(part->w) * part->h + drawBars(part);
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            SDL_RenderClear(renderer_);
            pixels = window + drawBars(nullptr);
        }
    }
    pictures_->prefetch(commands, letterbox_.scale(), frameCount_);
    // Decoding alongside the drawing costs the frame nothing measurable and
    // brings the pictures a frame or so sooner.
    pictures_->startDecodes();
    renderer2d_->draw(commands, letterbox_, frameCount_, part);
    pixels += renderer2d_->paintedPixels();
    painted_.lastFrame = window > 0 ? pixels / window : 0;
    // A label drawn at a borrowed size gets its own once it holds still.
    if (renderer2d_->approximated()) requestRedraw();
}

void SdlPlatform::drawFrame(std::span<const engine::DrawCommand> commands) {
    updateGeometry();
    if (!canvas_ && targetsSupported_ && !canvasFailed_) {
        canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    letterbox_.outputWidth(), letterbox_.outputHeight());
        if (canvas_) {
            SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        } else {
            canvasFailed_ = true;
            engine::Log::info(sdlError("no texture to keep frames in, every frame is drawn whole"));
        }
        wholeNext_ = true;
    }
    if (canvas_) {
        const SDL_Rect part = damage_.next(commands, letterbox_, std::exchange(wholeNext_, false));
        const bool whole = part.w >= letterbox_.outputWidth() && part.h >= letterbox_.outputHeight();
        SDL_SetRenderTarget(renderer_, canvas_);
        if (part.w > 0 && part.h > 0) {
            render(commands, whole ? nullptr : &part);
        } else {
            painted_.lastFrame = 0;
        }
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
        painted_.lastFrame += 1;  // the copy to the window
    } else {
        render(commands);
    }
    SDL_RenderPresent(renderer_);
    // Any picture the drawing itself asked for.
    pictures_->startDecodes();
#ifdef __EMSCRIPTEN__
    web::waitForNextFrame();
#endif
    if (frameCount_ == 0) reportFirstFrame();
    if (awaitingPictures_ && pictures_->decodesPending() == 0) {
        awaitingPictures_ = false;
        reportPicturesShown();
    }
    // The commands' strings stay valid until the next frame, which is as
    // long as a screenshot may need them; the vector keeps its capacity
    // (grown ahead: assign would take exactly as many, again at every longer list).
    if (lastFrame_.capacity() < commands.size()) lastFrame_.reserve(2 * commands.size());
    lastFrame_.assign(commands.begin(), commands.end());

    painted_.total += painted_.lastFrame;
    ++painted_.frames;
    ++frameCount_;
    if (frameCount_ % kEvictEvery == 0) {
        if (frameCount_ > kTextKeptFor) {
            texts_->evictUnusedSince(frameCount_ - kTextKeptFor);
            fitter_->evictUnusedSince(frameCount_ - kTextKeptFor);
        }
        if (frameCount_ > kPictureKeptFor) pictures_->evictUnusedSince(frameCount_ - kPictureKeptFor);
    }
}

// Start-up measurement: with LUMORRA_LAUNCH_NS set to the launch time (wall
// clock, ns, as `date +%s%N` gives it) the first presented frame is logged
// with its time since launch; bench/sdl_startup.sh reads the line.
void SdlPlatform::reportFirstFrame() {
    const char* launch = std::getenv("LUMORRA_LAUNCH_NS");
    if (!launch) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    char line[96];
    std::snprintf(line, sizeof line, "first frame presented %.1f ms after launch",
                  nowMs - std::strtod(launch, nullptr) * 1e-6);
    engine::Log::info(line);
}

// With LUMORRA_LAUNCH_NS set, the first presented frame that draws every
// picture the frames so far asked for is logged too: pictures decode in the
// background, so the first frame may come without them.
void SdlPlatform::reportPicturesShown() {
    const char* launch = std::getenv("LUMORRA_LAUNCH_NS");
    if (!launch) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    char line[112];
    std::snprintf(line, sizeof line, "first frame with every picture presented %.1f ms after launch (frame %llu)",
                  nowMs - std::strtod(launch, nullptr) * 1e-6, static_cast<unsigned long long>(frameCount_ + 1));
    engine::Log::info(line);
}

bool SdlPlatform::screenshot(const std::filesystem::path& file) {
    if (frameCount_ == 0) {
        engine::Log::error("no frame drawn yet for screenshot " + file.string());
        return false;
    }
    // A screenshot shows the last frame with every picture it draws decoded,
    // so that it does not depend on how fast the decode threads were.
    if (pictures_->finishDecodes(frameCount_)) {
        requestRedraw();  // the window catches up with the next frame
        if (canvas_) {
            SDL_SetRenderTarget(renderer_, canvas_);
            render(lastFrame_);
            SDL_SetRenderTarget(renderer_, nullptr);
        }
    }
    int width = letterbox_.outputWidth(), height = letterbox_.outputHeight();
    // The kept frame is what the window shows; without one the last frame
    // is drawn again off screen.
    SDL_Texture* source = canvas_;
    if (!source && !shotTarget_ && targetsSupported_) {
        shotTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    }
    if (!source && !shotTarget_) {
        engine::Log::error(sdlError("cannot draw off screen for screenshot " + file.string()));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::error(sdlError("no memory for screenshot"));
        return false;
    }
    if (source) {
        SDL_SetRenderTarget(renderer_, source);
    } else {
        SDL_SetRenderTarget(renderer_, shotTarget_);
        render(lastFrame_);
    }
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    bool saved = false;
    if (read != 0) {
        engine::Log::error(sdlError("cannot read the frame for screenshot"));
    } else {
        std::error_code error;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
        saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
        if (!saved) engine::Log::error("cannot write screenshot " + file.string() + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

double SdlPlatform::seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

PaintedArea paintedArea(const engine::Platform& platform) {
    const auto* sdl = dynamic_cast<const SdlPlatform*>(&platform);
    return sdl ? sdl->painted() : PaintedArea{};
}

std::size_t picturesDecoding(const engine::Platform& platform) {
    const auto* sdl = dynamic_cast<const SdlPlatform*>(&platform);
    return sdl ? sdl->picturesDecoding() : 0;
}

std::unique_ptr<engine::Platform> createSdlPlatform(const WindowOptions& options) {
    auto platform = std::make_unique<SdlPlatform>();
    if (!platform->open(options)) return nullptr;
    return platform;
}

}  // namespace engine_sdl
