#pragma once
// Whole-text number parsing for command lines and script arguments: the text
// must be exactly one number in plain decimal (no spaces, no sign '+', no hex).
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
// Some standard libraries (the browser build's) parse integers only with
// from_chars. strtod reads the same decimal forms once what it would accept
// beyond from_chars is refused. The program never sets a locale, so the
// decimal point is '.'.
inline bool parseDoubleWithStrtod(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+' || text.find_first_of("xX \t\n\r\v\f") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;  // from_chars: out of range
    out = value;
    return true;
}
}  // namespace detail

template <class T>
bool parseNumber(std::string_view text, T& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    constexpr bool viaStrtod = false;
#else
    constexpr bool viaStrtod = std::is_same_v<T, double>;
#endif
    if constexpr (viaStrtod) {
        return detail::parseDoubleWithStrtod(text, out);
    } else {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
}

namespace detail {
// Without to_chars for double: the fewest significant digits that read back.
inline std::string shortestDecimalByDigits(double value) {
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}
}  // namespace detail

// The shortest decimal text that reads back as the same double ("5", "2.5").
inline std::string shortestDecimal(double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    if (error == std::errc()) return std::string(text, end);
#endif
    return detail::shortestDecimalByDigits(value);
}

}  // namespace engine
