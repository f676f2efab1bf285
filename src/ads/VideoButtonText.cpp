#include "ads/VideoButtonText.hpp"

#include "localisation/AdsTranslate.hpp"
#include "localisation/LangList.hpp"

void VideoButtonText::bind(engine::TypeBinder<VideoButtonText>& b) { b.field("caption", &VideoButtonText::caption); }

void VideoButtonText::Start() {
    const int lang = LangList::translate;
    if (lang < 0 || static_cast<std::size_t>(lang) >= TranslateVariableText::kLanguageCount) return;
    if (engine::Text* label = caption.get()) label->text = AdsTranslate::m_watchVideo[static_cast<std::size_t>(lang)];
}
