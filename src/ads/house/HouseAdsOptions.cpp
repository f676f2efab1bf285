#include "ads/house/HouseAdsOptions.hpp"

#include <cmath>

#include "engine/Numbers.hpp"

namespace ads {

namespace {
// A whole decimal number, nothing before or after it.
std::optional<double> parseDecimal(const std::string& text) {
    double value = 0;
    // Infinity and NaN are refused here because NaN would pass the range tests below: both of its
    // comparisons are false.
    if (!engine::parseNumber(text, value) || !std::isfinite(value)) return std::nullopt;
    return value;
}
}  // namespace

HouseAdsOptions& HouseAdsOptions::current() {
    static HouseAdsOptions options;
    return options;
}

bool isHouseAdsOption(std::string_view name) {
    return name == "--ads" || name == "--ads-fill" || name == "--ads-delay";
}

std::optional<std::string> applyHouseAdsOption(std::string_view name, const std::string& value,
                                               HouseAdsOptions& options) {
    if (name == "--ads") {
        if (value == "house") options.serve = true;
        else if (value == "off") options.serve = false;
        else return "--ads takes house or off, not \"" + value + "\"";
        return std::nullopt;
    }
    if (name == "--ads-fill") {
        const std::optional<double> p = parseDecimal(value);
        if (!p || *p < 0 || *p > 1) return "--ads-fill takes a number from 0 to 1, not \"" + value + "\"";
        options.fill = *p;
        return std::nullopt;
    }
    if (name == "--ads-delay") {
        const std::optional<double> s = parseDecimal(value);
        if (!s || *s < 0 || *s > HouseAdsOptions::kLongestDelay)
            return "--ads-delay takes a number of seconds from 0 to 600, not \"" + value + "\"";
        options.delaySeconds = *s;
        return std::nullopt;
    }
    return "unknown option " + std::string(name);
}

}  // namespace ads
