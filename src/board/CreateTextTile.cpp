#include "board/CreateTextTile.hpp"

#include "board/AccentContrast.hpp"
#include "board/BoardContext.hpp"
#include "board/LevelText.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Random.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/Click.hpp"
#include "state/SaveValue.hpp"

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
// The decoy counts, one drawn before every decoy.
constexpr int kDecoyCounts[] = {5, 6, 7, 8, 9, 10};
}  // namespace

void CreateTextTile::bind(engine::TypeBinder<CreateTextTile>& b) {
    b.field("creatorTiles", &CreateTextTile::creatorTiles);
    b.field("ParentTextTransform", &CreateTextTile::ParentTextTransform);
    b.field("TileText", &CreateTextTile::TileText);
    b.field("TileTextBIG", &CreateTextTile::TileTextBIG);
    b.field("field", &CreateTextTile::field);
    b.field("Tpreslice", &CreateTextTile::Tpreslice);
    b.field("Lname", &CreateTextTile::Lname);
}

void CreateTextTile::Start() {
    creatorTiles = engine::Ref<MAINCreatorTiles>(getComponent<MAINCreatorTiles>());
    if (board_context::bigTiles()) TileText = TileTextBIG;
}

// Preslice fills falseNames as it goes, so the decoys have to come last: FalseText draws from that
// pool.
void CreateTextTile::TEXTCreator() {
    ReadText();
    for (std::size_t s = 0; s < Lname.size(); ++s) Preslice(Lname[s], static_cast<int>(s), false);
    FalseText();
}

void CreateTextTile::ReadText() {
    const std::string path = board_context::wordListPath(board_context::level(), board_context::language());
    const std::optional<std::string> text = engine().resources().loadText(path);
    // A missing word list leaves no words, hence no tiles and no new decoys.
    Lname = text ? level_text::parseWordList(*text) : std::vector<std::string>{};
}

// Gathers the texts of the whole level folder first, because the words for one language key are
// picked out of the tagged sources together.
void CreateTextTile::ReadText(const std::string& indexLanguage) {
    std::vector<std::string> sources;
    for (engine::TextResource& resource :
         engine().resources().loadTexts(board_context::levelFolder(board_context::level()) + "/text"))
        sources.push_back(std::move(resource.text));
    Lname = level_text::wordsFromTaggedSource(sources, indexLanguage);
}

// With oneslice each character becomes a tile, otherwise each fragment does. A piece that occurs
// twice enters falseNames twice, which doubles its chance of being drawn as a decoy.
std::vector<std::string> CreateTextTile::Preslice(const std::string& str, int startindex, bool oneslice) {
    const std::vector<std::string> pieces = oneslice ? utf8::codePoints(str) : level_text::cutIntoFragments(str);
    for (const std::string& piece : pieces) {
        TileInstantiate(startindex, piece);
        falseNames.push_back(piece);
    }
    return pieces;
}

void CreateTextTile::FalseText() {
    const std::size_t lang = board_context::language();
    SaveValue state;
    state.LoadSave();
    std::vector<std::string>& decoys = state.falseName[lang];
    if (decoys.empty()) {
        // A word list without fragments has nothing to copy: no decoys, nothing stored.
        if (falseNames.empty()) return;
        while (true) {
            const int choice = kDecoyCounts[engine::Random::range(0, 6)];
            if (static_cast<int>(decoys.size()) >= choice) break;
            decoys.push_back(
                falseNames[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(falseNames.size())))]);
        }
        state.ValueSave();
    }
    for (const std::string& text : decoys) TileInstantiate(PrefabComponentTiles::kDecoyIndex, text);
}

void CreateTextTile::TileInstantiate(int ind, const std::string& chartext) {
    engine::GameObject* tile =
        engine().instantiate(TileText, ParentTextTransform.get(), engine::InstanceMode::TakeContainerLayout);
    if (!tile) return;
    // Shown in upper case, the same form in which onTileTap stores and compares the text.
    if (auto* label = tile->getComponentInChildren<engine::Text>(true)) label->text = utf8::toUpper(chartext);
    auto* tileComponent = tile->getComponentInChildren<PrefabComponentTiles>(true);
    if (tileComponent) tileComponent->indexbutton = ind;
    else engine::Log::error("letter tile template " + TileText.path + " carries no PrefabComponentTiles");
    if (auto* button = tile->getComponentInChildren<engine::Button>(true)) {
        button->onClick.addListener([self = engine::Ref<CreateTextTile>(this), target = engine::ObjectRef(tile)] {
            CreateTextTile* builder = self.get();
            engine::GameObject* tapped = target.get();
            if (builder && tapped) builder->onTileTap(*tapped);
        });
    }
    // Appended in reading order; hints uncover a word's fragments in the order found here.
    if (MAINCreatorTiles* board = creatorTiles.get()) board->TilesContainer.emplace_back(tile);
}

// Selects or deselects the tile according to clickButton, keeping label colour, plate colour,
// Tpreslice and flag in step.
void CreateTextTile::onTileTap(engine::GameObject& tile) {
    if (auto* player = tile.getComponent<engine::Animation>()) player->Play("TextTile1");
    Click::ClickSou();
    auto* tileComponent = tile.getComponentInChildren<PrefabComponentTiles>(true);
    auto* label = tile.getComponentInChildren<engine::Text>(true);
    if (!tileComponent || !label) return;
    const std::string text = utf8::toUpper(label->text);
    if (tileComponent->clickButton) {
        accent_contrast::blackOnWhite(*label);
        // Entries are matched by text, not by tile, and just the first match goes. With MA, TH, MA
        // selected, deselecting either MA tile leaves TH, MA.
        for (auto it = Tpreslice.begin(); it != Tpreslice.end(); ++it) {
            if (*it == text) {
                Tpreslice.erase(it);
                break;
            }
        }
        if (engine::Image* plate = tileComponent->image.get()) plate->color = kWhite;
        tileComponent->clickButton = false;
    } else {
        accent_contrast::whiteOnAccent(*label);
        Tpreslice.push_back(text);
        if (engine::Image* plate = tileComponent->image.get())
            plate->color = TranslateVariableText::color[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)];
        tileComponent->clickButton = true;
    }
    // Runs after both branches, so the field cannot lag behind Tpreslice.
    Fieldtext();
}

// The joined text is returned even when there is no field to show it.
std::string CreateTextTile::Fieldtext() {
    std::string joined;
    for (const std::string& piece : Tpreslice) joined += piece;
    if (engine::Text* answer = field.get()) answer->text = joined;
    return joined;
}

// The reference is to the label's own string, so its content changes with the next tap or
// clearAnswer; copy it to keep an old value.
const std::string& CreateTextTile::fieldText() const {
    static const std::string none;
    const engine::Text* answer = field.get();
    return answer ? answer->text : none;
}

// Tiles are not touched: their clickButton and colours stay selected until something else resets
// them.
void CreateTextTile::clearAnswer() {
    Tpreslice.clear();
    if (engine::Text* answer = field.get()) answer->text.clear();
}
