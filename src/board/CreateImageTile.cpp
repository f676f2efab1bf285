#include "board/CreateImageTile.hpp"

#include "board/BoardContext.hpp"
#include "board/CreateTextTile.hpp"
#include "board/GetHints.hpp"
#include "board/MAINCreatorTiles.hpp"
#include "board/PrefabComponentTiles.hpp"
#include "board/WindowsPrefab.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Time.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "menus/Click.hpp"

namespace {

// The round letter-count badge becomes a pill as wide as its digits need,
// growing away from the corner it is anchored to.
void widenBadgeFor(engine::GameObject& badge, const engine::Text& count) {
    constexpr float kDigitWidth = 0.62f;  // of the font size, for the bold digits
    // The text is plain digits, so its byte count is its digit count. "12" at font size 30 has one
    // extra digit and widens the badge by 0.62 * 30 = 18.6; a single digit or an empty label
    // leaves it alone.
    const auto extraDigits = static_cast<float>(count.text.size()) - 1;
    if (extraDigits <= 0) return;
    engine::Vec2 size = badge.placement().size;
    size.x += extraDigits * kDigitWidth * static_cast<float>(count.fontSize);
    badge.setSize(size);
}

}  // namespace

void CreateImageTile::bind(engine::TypeBinder<CreateImageTile>& b) {
    b.field("creatorTiles", &CreateImageTile::creatorTiles);
    b.field("windowsPrefab", &CreateImageTile::windowsPrefab);
    b.field("textTile", &CreateImageTile::textTile);
    b.field("ParentImageTransform", &CreateImageTile::ParentImageTransform);
    b.field("TileImage", &CreateImageTile::TileImage);
    b.field("TileImageBIG", &CreateImageTile::TileImageBIG);
    b.field("BIGImageWindow", &CreateImageTile::BIGImageWindow);
    b.field("podImage", &CreateImageTile::podImage);
    b.field("usedHint", &CreateImageTile::usedHint);
    b.field("returnIndexButton", &CreateImageTile::returnIndexButton);
    b.field("obj", &CreateImageTile::obj);
    b.field("imageClickStart", &CreateImageTile::imageClickStart);
    b.field("imageClickEnd", &CreateImageTile::imageClickEnd);
    b.field("Limage", &CreateImageTile::Limage);
    b.field("oneColorforImTile", &CreateImageTile::oneColorforImTile);
    b.field("getHint", &CreateImageTile::getHint);
}

void CreateImageTile::Start() {
    creatorTiles = engine::Ref<MAINCreatorTiles>(getComponent<MAINCreatorTiles>());
    // The big template replaces the normal one here, so tile building and its error messages deal
    // with TileImage alone.
    if (board_context::bigTiles()) TileImage = TileImageBIG;
}

void CreateImageTile::IMAGECreator() {
    ReadSprite();
    for (std::size_t i = 0; i < Limage.size(); ++i) ImageInstantiate(static_cast<int>(i), Limage[i]);
}

void CreateImageTile::ReadSprite() {
    Limage = engine().resources().listPictures(board_context::pictureFolder(board_context::level()));
}

void CreateImageTile::ImageInstantiate(int ind, const std::string& im) {
    engine::GameObject* tile =
        engine().instantiate(TileImage, ParentImageTransform.get(), engine::InstanceMode::TakeContainerLayout);
    if (!tile) return;
    // Looked up on the same object for each tile; without it, or with fewer words than pictures,
    // the badge keeps the template's text.
    textTile = engine::Ref<CreateTextTile>(getComponent<CreateTextTile>());
    if (engine::GameObject* badge = tile->find("ImageInside/countWords")) {
        const CreateTextTile* letters = textTile.get();
        const auto index = static_cast<std::size_t>(ind);
        if (auto* count = badge->getComponent<engine::Text>(); count && letters && index < letters->Lname.size()) {
            // Counted in characters, not bytes: a five-letter Cyrillic word takes ten bytes in
            // UTF-8.
            count->text = std::to_string(utf8::length(letters->Lname[index]));
            widenBadgeFor(*badge->parent(), *count);
        }
    } else {
        engine::Log::error("photo tile template " + TileImage.path + " has no ImageInside/countWords label");
    }
    if (auto* tileComponent = tile->getComponentInChildren<PrefabComponentTiles>(true)) {
        tileComponent->indexbutton = ind;
        if (engine::Image* face = tileComponent->image.get()) face->picture = im;
    } else {
        engine::Log::error("photo tile template " + TileImage.path + " carries no PrefabComponentTiles");
    }
    if (auto* button = tile->getComponentInChildren<engine::Button>(true)) {
        // The listener holds references, not raw pointers, and resolves both at the moment of the
        // tap; if either object is gone the tap does nothing.
        button->onClick.addListener([self = engine::Ref<CreateImageTile>(this), target = engine::ObjectRef(tile)] {
            CreateImageTile* photos = self.get();
            engine::GameObject* tapped = target.get();
            if (photos && tapped) photos->onPhotoTap(*tapped);
        });
    }
    if (MAINCreatorTiles* board = creatorTiles.get()) board->TilesContainer.emplace_back(tile);
    // onPhotoTap compares a position in this list with a word index, so tiles must be appended in
    // picture order, one per picture.
    oneColorforImTile.emplace_back(tile);
}

// The order matters: the word is published and the hint state reset before the replay, all frames
// are greyed before the replay colours some of them, and the photo frames are settled last.
void CreateImageTile::onPhotoTap(engine::GameObject& tile) {
    if (auto* player = tile.getComponent<engine::Animation>()) player->Play("ImageTile1");
    Click::ClickSou();
    auto* tapped = tile.getComponent<PrefabComponentTiles>();
    if (!tapped) {
        engine::Log::error("photo tile " + tile.name() + " carries no PrefabComponentTiles on its root");
        return;
    }
    const std::int32_t ind = tapped->indexbutton;
    // GetHints::tappedPhotoWord reads this to aim the next purchase at the tapped photo's word.
    imIndex = ind;
    if (engine::Image* big = BIGImageWindow.get()) {
        if (const engine::Image* face = tapped->image.get()) big->picture = face->picture;
        // The enlarged photo starts on top of the tile, so ImageMoveStart has a path to travel.
        big->gameObject().setWorldPosition(tile.worldPosition());
    }
    newsaves.LoadSave();
    getHint = engine::Ref<GetHints>(getComponent<GetHints>());
    windowsPrefab = engine::Ref<WindowsPrefab>(getComponent<WindowsPrefab>());
    if (WindowsPrefab* windows = windowsPrefab.get())
        windows->ShowWindow(windows->BIGImageWindow.get(), "BigImageWindowStart");
    GetHints* hints = getHint.get();
    // Without the reset a word already in progress would stay the target: with word 2 half bought,
    // a tap on photo 4 would still sell squares of word 2.
    if (hints) hints->resetHintInProgress();

    MAINCreatorTiles* board = creatorTiles.get();
    if (board) {
        // TilesContainer holds letter tiles as well as photos, so this also removes the frames of
        // an earlier hint.
        for (const engine::ObjectRef& each : board->TilesContainer) {
            engine::GameObject* other = each.get();
            if (!other) continue;
            if (auto* component = other->getComponent<PrefabComponentTiles>())
                if (engine::Image* frame = component->imBorder.get()) frame->color = TranslateVariableText::grayBorder;
        }
    }

    bool bought = false;
    const std::size_t lang = board_context::language();
    // Iterating over a copy keeps the loop independent of whatever BuySmallHint does to the saved
    // lists.
    const std::vector<std::int32_t> squares = newsaves.indexTakeHintSmall[lang];
    for (const std::int32_t word : squares) {
        if (word != ind) continue;
        // With true the squares are only shown again; no coins are taken.
        if (hints) hints->BuySmallHint(ind, true);
        bought = true;
    }

    const engine::Color highlight =
        TranslateVariableText::borderColor[static_cast<std::size_t>(MAINCreatorTiles::colorIndex)];
    // Only photos are repainted here, so letter tiles framed by the replay keep their colour while
    // the tapped photo is the one photo left highlighted.
    for (std::size_t p = 0; p < oneColorforImTile.size(); ++p) {
        engine::GameObject* photo = oneColorforImTile[p].get();
        if (!photo) continue;
        if (auto* component = photo->getComponent<PrefabComponentTiles>())
            if (engine::Image* frame = component->imBorder.get())
                frame->color = static_cast<std::int32_t>(p) == ind ? highlight : TranslateVariableText::grayBorder;
    }

    // A tap during the way back sends the photo out again instead of pulling both ways.
    imageClickEnd = false;
    imageClickStart = true;
    obj = engine::ObjectRef(&tile);
    // Remembered as the destination of ImageMoveEnd.
    position = tile.worldPosition();
    if (bought) {
        usedHint = true;
        returnIndexButton = ind;
    } else {
        // returnIndexButton keeps its earlier value in this case, so it means something only while
        // usedHint is true.
        usedHint = false;
    }
    engine::Log::info(std::string("us - ") + (usedHint ? "True" : "False"));
}

void CreateImageTile::ImageMoveStart() {
    engine::Image* big = BIGImageWindow.get();
    const engine::Image* rest = podImage.get();
    if (!big || !rest) {
        imageClickStart = false;
        return;
    }
    big->gameObject().setActive(true);
    const engine::Vec3 target = rest->gameObject().worldPosition();
    const engine::Vec3 now =
        engine::moveTowards(big->gameObject().worldPosition(), target, kPhotoSpeed * engine::Time::deltaTime());
    big->gameObject().setWorldPosition(now);
    if (big->gameObject().worldPosition() == target) imageClickStart = false;
}

void CreateImageTile::ImageMoveEnd() {
    engine::Image* big = BIGImageWindow.get();
    if (!big) {
        imageClickEnd = false;
        return;
    }
    const engine::Vec3 now =
        engine::moveTowards(big->gameObject().worldPosition(), position, kPhotoSpeed * engine::Time::deltaTime());
    big->gameObject().setWorldPosition(now);
    if (engine::GameObject* tile = obj.get()) playFirstAnimation(*tile, "ImageTile5");
    if (big->gameObject().worldPosition() == position) imageClickEnd = false;
}
