#include "FrameRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Shapes.hpp"

namespace engine_sdl {

namespace {

SDL_Rect pixelBounds(const engine::Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return {a.x, a.y, 0, 0};
    return out;
}

bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Labels a frame remembers for the next (more are rendered at their size).
constexpr std::size_t kLabelsRemembered = 512;
// Commands whose prepared texts fit in the room kept from the start; a longer
// list grows it once.
constexpr std::size_t kCommandsPrepared = 2048;

// Where a plate lies in pixels and how wide its border is; false when it has no area.
bool plateShape(const engine::DrawCommand& command, const Letterbox& letterbox, ShapePlacement& shape, float& border) {
    shape = {letterbox.toPixels(command.rect), command.cornerRadius * letterbox.scale(), command.rotationDegrees};
    if (shape.rect.w <= 0 || shape.rect.h <= 0) return false;
    shape.cornerRadius = std::clamp(shape.cornerRadius, 0.0f, std::min(shape.rect.w, shape.rect.h) / 2);
    border = command.borderWidth > 0 ? command.borderWidth * letterbox.scale() : 0;
    return true;
}

// Two boxes of one label that differ only by a uniform scale (a clip scaling it).
bool scaledAlike(const TextBox& a, const TextBox& b) {
    if (a.bold != b.bold || a.wrap != b.wrap || a.maxLines != b.maxLines || a.vAlign != b.vAlign) return false;
    const double k = static_cast<double>(b.pixelSize) / a.pixelSize;
    auto near = [k](int from, int to) { return std::abs(to - from * k) <= 0.02 * to + 1; };
    return near(a.width, b.width) && near(a.height, b.height);
}

// A picture kept to its own aspect sits centred in the rectangle it was given.
engine::Rect fitted(const engine::Rect& box, int width, int height) {
    if (width <= 0 || height <= 0 || box.w <= 0 || box.h <= 0) return box;
    float scale = std::min(box.w / static_cast<float>(width), box.h / static_cast<float>(height));
    float w = static_cast<float>(width) * scale, h = static_cast<float>(height) * scale;
    return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, GeometryBatch& batch, Atlas& atlas, ShapeMasks& masks,
                             PictureCache& pictures, TextCache& texts, TextFitter& fitter)
    : renderer_(renderer),
      batch_(batch),
      atlas_(atlas),
      masks_(masks),
      pictures_(pictures),
      texts_(texts),
      fitter_(fitter) {
    clips_.reserve(64);
    prepared_.reserve(kCommandsPrepared);
    labels_.reserve(kLabelsRemembered);
    lastLabels_.reserve(kLabelsRemembered);
}

void FrameRenderer::draw(std::span<const engine::DrawCommand> commands, const Letterbox& letterbox, std::uint64_t frame,
                         const SDL_Rect* part) {
    letterbox_ = letterbox;
    frame_ = frame;
    lastLabels_.swap(labels_);
    labels_.clear();
    approximated_ = false;
    paintedPixels_ = 0;
    clips_.clear();
    // Nothing spills into the bars: the reference space is the outermost clip.
    // The whole window: backgrounds that bleed paint the bars too.
    const SDL_Rect whole =
        pixelBounds({0, 0, static_cast<float>(letterbox.outputWidth()), static_cast<float>(letterbox.outputHeight())});
    const SDL_Rect outermost = part ? intersect(whole, *part) : whole;
    prepare(commands, outermost);
    clips_.clear();
    clips_.push_back(outermost);
    applyClip();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const engine::DrawCommand& command = commands[i];
        using Kind = engine::DrawCommand::Kind;
        if (command.kind == Kind::PushClip) {
            pushClip(command.rect);
            continue;
        }
        if (command.kind == Kind::PopClip) {
            popClip();
            continue;
        }
        if (empty(clips_.back())) continue;
        switch (command.kind) {
        case Kind::Plate: plate(command); break;
        case Kind::Picture: picture(command); break;
        case Kind::Text: text(command, prepared_[i]); break;
        default: break;
        }
    }
    batch_.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::prepare(std::span<const engine::DrawCommand> commands, const SDL_Rect& outermost) {
    // Making a later image may start the atlas over and take the earlier
    // ones with it: then the pass runs again, on an atlas with room.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint32_t generation = atlas_.generation();
        prepared_.assign(commands.size(), PreparedText{});
        labels_.clear();
        clips_.clear();
        clips_.push_back(outermost);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const engine::DrawCommand& command = commands[i];
            using Kind = engine::DrawCommand::Kind;
            if (command.kind == Kind::PushClip) {
                clips_.push_back(intersect(clips_.back(), pixelBounds(letterbox_.toPixels(command.rect))));
                continue;
            }
            if (command.kind == Kind::PopClip) {
                if (clips_.size() > 1) clips_.pop_back();
                continue;
            }
            if (empty(clips_.back())) continue;
            if (command.kind == Kind::Text) {
                prepareText(command, prepared_[i]);
            } else if (command.kind == Kind::Plate) {
                ShapePlacement shape;
                float border = 0;
                if (!plateShape(command, letterbox_, shape, border)) continue;
                masks_.get(shape.cornerRadius, 0);
                if (border > 0) masks_.get(shape.cornerRadius, border);
            }
        }
        if (generation == atlas_.generation()) break;
    }
}

void FrameRenderer::plate(const engine::DrawCommand& command) {
    ShapePlacement shape;
    float border = 0;
    if (!plateShape(command, letterbox_, shape, border)) return;
    paint(shape.rect);
    if (border > 0) paint(shape.rect);
    std::optional<ShapeMask> fill, band;
    // Making the second mask may start the atlas over and move the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::uint32_t generation = atlas_.generation();
        fill = masks_.get(shape.cornerRadius, 0);
        band = border > 0 ? masks_.get(shape.cornerRadius, border) : std::nullopt;
        if (generation == atlas_.generation()) break;
    }
    if (fill && (border <= 0 || band)) {
        batch_.use(atlas_.texture());
        maskedShape(batch_, shape, *fill, atlas_.size(), toSdlColor(command.color));
        if (band) maskedShape(batch_, shape, *band, atlas_.size(), toSdlColor(command.borderColor));
        return;
    }
    // Shapes too large for a mask are drawn as geometry.
    batch_.use(nullptr);
    fillShape(batch_, shape, toSdlColor(command.color));
    if (border > 0) strokeShape(batch_, shape, border, toSdlColor(command.borderColor));
}

void FrameRenderer::picture(const engine::DrawCommand& command) {
    if (!command.resource || command.resource->empty()) return;
    engine::Rect box = letterbox_.toPixels(command.rect);
    const Picture& image = pictures_.get(*command.resource, box, command.preserveAspect, frame_);
    if (!image.texture) return;
    if (command.preserveAspect) box = fitted(box, image.width, image.height);
    paint(box);
    batch_.use(image.texture);
    if (command.cornerRadius <= 0 && command.rotationDegrees == 0) {
        texturedQuad(batch_, box, {}, 0, 0, 0, toSdlColor(command.color));
        return;
    }
    // Round or turned pictures get geometry with a soft rim.
    ShapePlacement shape{box, command.cornerRadius * letterbox_.scale(), command.rotationDegrees};
    fillShape(batch_, shape, toSdlColor(command.color), &box);
}

void FrameRenderer::prepareText(const engine::DrawCommand& command, PreparedText& out) {
    const std::size_t entry = out.label;
    out = {};
    out.label = entry;
    if (!command.resource || command.resource->empty()) return;
    const TextBox fitBox = textBoxOf(command, letterbox_.scale());
    // The size and the line breaks that keep the text inside its box; the
    // image is rendered with exactly these breaks. A label that a clip
    // scales (its size and its box change together) keeps the breaks it had
    // in the last frame, at the size scaled with it, rather than being
    // measured again at every size on its way; it is fitted anew once it
    // holds still.
    const SizedLabel* last = lastFrameLabel(command.resource);
    const std::size_t textHash = std::hash<std::string_view>{}(*command.resource);
    const FittedText* fitted = nullptr;
    int fittedSize = 0;
    if (last && last->fitted && last->textHash == textHash && last->fitBox.pixelSize != fitBox.pixelSize &&
        scaledAlike(last->fitBox, fitBox)) {
        fitted = last->fitted;
        fitted->lastUsed = frame_;
        fittedSize = static_cast<int>(
            std::lround(static_cast<double>(fitted->pixelSize) * fitBox.pixelSize / last->fitBox.pixelSize));
        approximated_ = true;
    } else {
        fitted = &fitter_.fit(*command.resource, fitBox, frame_);
        fittedSize = fitted->pixelSize;
    }
    const std::string& lines = fitted->lines;
    if (lines.empty()) return;
    TextStyle style;
    style.pixelSize = std::max(1, fittedSize);
    style.wrapWidth = 0;
    style.bold = command.bold;
    style.align = command.hAlign;
    const bool outlined = command.outlineWidth > 0 && command.outlineColor.a > 0;
    // The rim is the same text rendered by an outlined font: as much larger
    // on every side as the outline is wide, drawn first.
    TextStyle rimStyle = style;
    rimStyle.outline =
        outlined ? std::max(1, static_cast<int>(std::lround(command.outlineWidth * letterbox_.scale()))) : 0;

    // A label whose size changes from frame to frame (a clip scaling it) is
    // drawn from the images it had in the last frame, scaled, instead of
    // being rendered anew at every size on its way; its own size is rendered
    // once it holds still for a frame.
    const bool changing = last && last->asked.pixelSize != style.pixelSize && last->asked.bold == style.bold &&
                          last->asked.align == style.align && (last->asked.wrapWidth == 0) == (style.wrapWidth == 0) &&
                          (last->drawnRim.outline > 0) == outlined;
    const TextImage* fill = nullptr;
    const TextImage* rim = nullptr;
    SizedLabel label{command.resource, style, style, rimStyle, fitBox, fitted, textHash};
    float scale = 1;
    // Rendering the second image may start the atlas over and move the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint32_t generation = atlas_.generation();
        label.drawn = style;
        label.drawnRim = rimStyle;
        scale = 1;
        fill = texts_.find(lines, style, frame_);
        rim = outlined ? texts_.find(lines, rimStyle, frame_) : nullptr;
        if (!fill || (outlined && !rim)) {
            const TextImage* lastFill = changing ? texts_.find(lines, last->drawn, frame_) : nullptr;
            const TextImage* lastRim = changing && outlined ? texts_.find(lines, last->drawnRim, frame_) : nullptr;
            if (lastFill && (!outlined || lastRim)) {
                fill = lastFill;
                rim = lastRim;
                label.drawn = last->drawn;
                label.drawnRim = last->drawnRim;
                scale = static_cast<float>(style.pixelSize) / static_cast<float>(last->drawn.pixelSize);
            } else {
                fill = &texts_.get(lines, style, frame_);
                rim = outlined ? &texts_.get(lines, rimStyle, frame_) : nullptr;
            }
        }
        if (generation == atlas_.generation()) break;
    }
    if (scale != 1) approximated_ = true;
    // Decided again in the draw pass (the atlas started over since), the
    // label keeps one entry, with what is drawn now.
    if (out.label < labels_.size()) {
        labels_[out.label] = label;
    } else if (labels_.size() < kLabelsRemembered) {
        out.label = labels_.size();
        labels_.push_back(label);
    }
    out.fill = fill;
    out.rim = rim;
    out.scale = scale;
    out.rimOutline = label.drawnRim.outline;
    out.generation = atlas_.generation();
}

void FrameRenderer::text(const engine::DrawCommand& command, PreparedText& prepared) {
    if (!prepared.fill) return;
    // A mask or a text made since the images were decided started the atlas over.
    if (prepared.generation != atlas_.generation()) {
        prepareText(command, prepared);
        if (!prepared.fill) return;
    }
    const TextImage& image = *prepared.fill;
    const TextImage* rim = prepared.rim;
    const float scale = prepared.scale;
    if (!image.texture) return;
    const engine::Rect box = letterbox_.toPixels(command.rect);

    float w = static_cast<float>(image.width) * scale, h = static_cast<float>(image.height) * scale;
    float x = box.x, y = box.y;
    if (command.hAlign == engine::HAlign::Center) x += (box.w - w) / 2;
    if (command.hAlign == engine::HAlign::Right) x += box.w - w;
    if (command.vAlign == engine::VAlign::Middle) y += (box.h - h) / 2;
    if (command.vAlign == engine::VAlign::Bottom) y += box.h - h;
    if (command.rotationDegrees == 0 && scale == 1) {
        // Glyphs were rasterised for whole pixels; keep them there.
        x = std::round(x);
        y = std::round(y);
    }
    if (rim && rim->texture) {
        const auto grow = static_cast<float>(prepared.rimOutline) * scale;
        paint({x - grow, y - grow, static_cast<float>(rim->width) * scale, static_cast<float>(rim->height) * scale});
        batch_.use(rim->texture);
        texturedQuad(
            batch_,
            {x - grow, y - grow, static_cast<float>(rim->width) * scale, static_cast<float>(rim->height) * scale},
            rim->span, command.rotationDegrees, box.x + box.w / 2, box.y + box.h / 2, toSdlColor(command.outlineColor));
    }
    paint({x, y, w, h});
    batch_.use(image.texture);
    texturedQuad(batch_, {x, y, w, h}, image.span, command.rotationDegrees, box.x + box.w / 2, box.y + box.h / 2,
                 toSdlColor(command.color));
}

const FrameRenderer::SizedLabel* FrameRenderer::lastFrameLabel(const std::string* text) const {
    for (const SizedLabel& label : lastLabels_)
        if (label.text == text) return &label;
    return nullptr;
}

void FrameRenderer::paint(const engine::Rect& pixels) {
    // Turned shapes count their unturned bounds: close enough for a measure.
    const SDL_Rect r = intersect(clips_.back(), pixelBounds(pixels));
    if (!empty(r)) paintedPixels_ += static_cast<double>(r.w) * static_cast<double>(r.h);
}

void FrameRenderer::pushClip(const engine::Rect& reference) {
    clips_.push_back(intersect(clips_.back(), pixelBounds(letterbox_.toPixels(reference))));
    applyClip();
}

void FrameRenderer::popClip() {
    // An unmatched pop keeps the outermost clip.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void FrameRenderer::applyClip() {
    batch_.flush();
    // SDL reads an empty rectangle as "no clipping"; draw() skips commands
    // under an empty clip instead.
    if (!empty(clips_.back())) SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine_sdl
