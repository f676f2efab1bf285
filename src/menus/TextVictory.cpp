/*
 * Sets the victory window's next caption and one praise picked at random for the current language.
 */
#include "menus/TextVictory.hpp"

#include "engine/Random.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"

void TextVictory::bind(engine::TypeBinder<TextVictory>& b) {
    b.field("victorytext", &TextVictory::victorytext);
    b.field("nexttext", &TextVictory::nexttext);
}

void TextVictory::Start() {
    using T = TranslateVariableText;
    // Called before m_bravoText is read, since the draw below uses what the row holds then.
    T::WriteBravoText();
    const auto lang = LangList::language();
    if (auto* l = nexttext.get()) l->text = T::m_nxt[lang];
    const std::vector<std::string>& praise = T::m_bravoText[lang];
    if (praise.empty()) return;
    // The index must stay below the size: with three praises, 0 to 2. An empty row has already
    // returned.
    const int k = engine::Random::range(0, static_cast<int>(praise.size()));
    if (auto* l = victorytext.get()) l->text = praise[static_cast<std::size_t>(k)];
}
