#pragma once
// Builds the letter tiles of the level in play (each word cut into fragments
// of two characters, then the decoys) and keeps the player's answer: the
// selected fragments, in the order of selection, joined in the answer field.
#include <string>
#include <vector>

#include "engine/Registry.hpp"
#include "engine/Widgets.hpp"

class MAINCreatorTiles;

class CreateTextTile : public engine::Component {
public:
    engine::Ref<MAINCreatorTiles> creatorTiles;
    engine::ObjectRef ParentTextTransform;
    engine::Template TileText;
    engine::Template TileTextBIG;
    engine::Ref<engine::Text> field;
    std::vector<std::string> Tpreslice;
    std::vector<std::string> Lname;

    static void bind(engine::TypeBinder<CreateTextTile>& b);
    void Start() override;

    void TEXTCreator();
    // Lname from the word list of the current level and language.
    void ReadText();
    // Lname from the tagged source texts of the current level, for a language key ("e:").
    void ReadText(const std::string& indexLanguage);
    // Rebuilds the answer field from Tpreslice and returns its text.
    std::string Fieldtext();

    // The answer field's text (empty when the scene has no field); read
    // every frame, so it is not copied.
    const std::string& fieldText() const;
    void clearAnswer();

private:
    std::vector<std::string> Preslice(const std::string& str, int startindex, bool oneslice);
    void FalseText();
    void TileInstantiate(int ind, const std::string& chartext);
    void onTileTap(engine::GameObject& tile);

    std::vector<std::string> falseNames;
};
