#pragma once
// Whole-text number parsing for command lines and script arguments: the text
// must be exactly one number in plain decimal (no spaces, no sign '+', no hex).
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

template <class T>
bool parseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
#else
        // Some standard libraries (the browser build's) parse integers only;
        // strtod reads the same decimal forms once what it would accept
        // beyond from_chars is refused. The program never sets a locale, so
        // the decimal point is '.'.
        if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
            text.find_first_of("xX\n\r\v\f") != std::string_view::npos)
            return false;
        const std::string copy(text);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size()) return false;
        out = static_cast<T>(value);
        return true;
#endif
    } else {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
        return error == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace engine
