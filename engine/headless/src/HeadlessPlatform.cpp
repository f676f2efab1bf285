#include "engine_headless/HeadlessPlatform.hpp"

#include "engine/Log.hpp"
#include "engine/Resources.hpp"

namespace engine_headless {

namespace {
// Drops the older half once a record holds twice what is kept.
template <class T>
void keepLatest(std::vector<T>& records, T record) {
    // With 1024 kept, a call that finds 2048 records erases the oldest 1024 and leaves 1025, so
    // the shift comes once in 1024 calls.
    if (records.size() >= 2 * HeadlessPlatform::kKeptRecords)
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(HeadlessPlatform::kKeptRecords));
    records.push_back(std::move(record));
}
}  // namespace

HeadlessPlatform::HeadlessPlatform(std::filesystem::path assetsRoot, std::int64_t frameMicros)
    : assetsRoot_(std::move(assetsRoot)), frameMicros_(frameMicros) {}

void HeadlessPlatform::pollEvents(std::vector<engine::InputEvent>& out) {
    out.insert(out.end(), input_.begin(), input_.end());
    input_.clear();
}

void HeadlessPlatform::drawFrame(std::span<const engine::DrawCommand> commands) {
    lastFrame_.assign(commands.begin(), commands.end());
    if (!assetsRoot_.empty())
        for (const engine::DrawCommand& c : commands)
            if (c.kind == engine::DrawCommand::Kind::Picture && c.resource && !c.resource->empty() &&
                picturesChecked_.insert(*c.resource).second && !engine::Resources(assetsRoot_).pictureFile(*c.resource))
                engine::Log::error("cannot load picture " + *c.resource + ": no such file");
    ++framesDrawn_;
}

bool HeadlessPlatform::screenshot(const std::filesystem::path& /*file*/) { return false; }

engine::SoundId HeadlessPlatform::loadSound(const std::filesystem::path& file) {
    const std::filesystem::path full = file.is_absolute() ? file : assetsRoot_ / file;
    if (!std::filesystem::is_regular_file(full)) {
        engine::Log::error("no sound " + file.string());
        return 0;
    }
    // Entries are never removed, so ids stay valid; loading one file twice gives two ids, and 0
    // stays free for failure.
    sounds_.push_back(file.string());
    return static_cast<engine::SoundId>(sounds_.size());
}

void HeadlessPlatform::playSound(engine::SoundId sound) {
    if (sound > 0 && sound <= sounds_.size()) keepLatest(soundCalls_, {sounds_[sound - 1], true});
}

void HeadlessPlatform::stopSound(engine::SoundId sound) {
    if (sound > 0 && sound <= sounds_.size()) keepLatest(soundCalls_, {sounds_[sound - 1], false});
}

void HeadlessPlatform::openUrl(const std::string& url) {
    keepLatest(openedUrls_, url);
    engine::Log::info("open address " + url);
}

double HeadlessPlatform::seconds() {
    return static_cast<double>(framesDrawn_) * static_cast<double>(frameMicros_) / 1e6;
}

}  // namespace engine_headless
