#include "board/HintsTranslate.hpp"

#include "board/BoardContext.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"

void HintsTranslate::bind(engine::TypeBinder<HintsTranslate>& b) {
    b.field("hinttext", &HintsTranslate::hinttext);
    b.field("bigtext", &HintsTranslate::bigtext);
    b.field("smalltext", &HintsTranslate::smalltext);
    b.field("count", &HintsTranslate::count);
    b.field("freetext", &HintsTranslate::freetext);
}

void HintsTranslate::Start() {
    using T = TranslateVariableText;
    T::WriteHintButtonTexts();
    const std::size_t lang = board_context::language();
    const std::size_t level = board_context::level();
    engine::setText(hinttext, utf8::toUpper(T::m_help[lang]));
    for (std::size_t i = 0; i < 3; ++i) {
        if (i < bigtext.size() && i < T::m_hbBigText[lang].size()) engine::setText(bigtext[i], T::m_hbBigText[lang][i]);
        if (i < smalltext.size() && i < T::m_hbSmallText[lang].size())
            engine::setText(smalltext[i], T::m_hbSmallText[lang][i]);
    }
    if (!count.empty()) engine::setText(count[0], std::to_string(T::smallHint[level]));
    if (count.size() > 1) engine::setText(count[1], std::to_string(T::bigHint[level]));
    engine::setText(freetext, T::m_free[lang]);
}
