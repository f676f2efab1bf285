#include "ads/VideoButtonText.hpp"

#include "localisation/AdsTranslate.hpp"
#include "localisation/LangList.hpp"

void VideoButtonText::bind(engine::TypeBinder<VideoButtonText>& b) { b.field("caption", &VideoButtonText::caption); }

void VideoButtonText::Start() {
    if (engine::Text* label = caption.get()) label->text = AdsTranslate::m_watchVideo[LangList::language()];
}
