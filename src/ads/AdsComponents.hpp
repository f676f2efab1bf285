#pragma once
// Registers the advertising components: both managers, the rewarded-video
// button's caption, and the house network's ad layer.
void registerAdsComponents();
