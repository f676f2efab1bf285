/*
 * Fills the rating window and starts its opening clip, then handles acceptance. Accepting marks
 * the save record as rated and hands the store page address to the engine. That address joins the
 * build's store host with the identifier in openurl, which starts as the build's default and can
 * be set through the binding.
 */
#include "menus/RateWindow.hpp"

#include "engine/Animation.hpp"
#include "engine/Engine.hpp"
#include "localisation/LangList.hpp"
#include "localisation/TranslateVariableText.hpp"
#include "localisation/Utf8Text.hpp"
#include "state/SavesXMLLogic.hpp"

// Both come from the build (see src/CMakeLists.txt), so the store and the
// game's identifier there change without touching the code.
#ifndef LUMORRA_STORE_HOST
#error "LUMORRA_STORE_HOST must be set by the build"
#endif
#ifndef LUMORRA_APP_ID
#error "LUMORRA_APP_ID must be set by the build"
#endif

// Set from a literal at compile time, so it is ready before any RateWindow copies it into openurl.
const char* const RateWindow::kDefaultAppId = LUMORRA_APP_ID;

// appId is appended as it stands, without escaping, so it must already be valid in a query: "a.b"
// gives an address ending in "id=a.b".
std::string RateWindow::storePageAddress(const std::string& appId) {
    return std::string("https://") + LUMORRA_STORE_HOST + "/store/apps/details?id=" + appId;
}

void RateWindow::bind(engine::TypeBinder<RateWindow>& b) {
    b.field("uppanel", &RateWindow::uppanel);
    b.field("reglament", &RateWindow::reglament);
    b.field("rate", &RateWindow::rate);
    b.field("glose", &RateWindow::glose);
    b.field("iwindow", &RateWindow::iwindow);
    b.field("openurl", &RateWindow::openurl);
    b.op("OpenUrl", &RateWindow::OpenUrl);
}

void RateWindow::Start() {
    using T = TranslateVariableText;
    const auto lang = LangList::language();
    if (auto* l = uppanel.get()) l->text = T::m_rate[lang];
    if (auto* l = reglament.get()) l->text = T::m_rateInvitationStart2[lang];
    if (auto* l = rate.get()) l->text = utf8::toUpper(T::m_rate2[lang]);
    if (auto* l = glose.get()) l->text = utf8::toUpper(T::m_close2[lang]);
    if (auto* window = iwindow.get())
        if (auto* player = window->getComponent<engine::Animation>()) player->Play("ratewindow_anim");
}

void RateWindow::OpenUrl() {
    // The flag is stored first: the game never learns whether the page opened.
    newsaves.LoadSave();
    newsaves.rate = true;
    // Writes the whole record, which is why it is loaded just before the flag is set.
    SavesXMLLogic::SavesValues(newsaves);
    engine().openUrl(storePageAddress(openurl));
}
