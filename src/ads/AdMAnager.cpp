#include "ads/AdMAnager.hpp"

#include "engine/Log.hpp"

void AdMAnager::bind(engine::TypeBinder<AdMAnager>& b) {
    b.op("RequestBanner", &AdMAnager::RequestBanner);
    b.op("ShowFullScreen", &AdMAnager::ShowFullScreen);
    b.op("RequestInterstinal", &AdMAnager::RequestInterstinal);
    b.op("HideBanner", &AdMAnager::HideBanner);
}

void AdMAnager::Awake() { instance = engine::Ref<AdMAnager>(this); }

void AdMAnager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void AdMAnager::RequestBanner() { engine::Log::info("banner requested"); }
void AdMAnager::ShowFullScreen() { engine::Log::info("interstitial shown"); }
void AdMAnager::RequestInterstinal() { engine::Log::info("interstitial requested"); }
void AdMAnager::HideBanner() { engine::Log::info("banner hidden"); }
