// lumorra-format-data: writes the game's JSON data files in one style.
//   lumorra-format-data [--check] PATH...
// PATHs are files or folders (every .json below them, except in folders named
// "unformatted" or "corpus": test input kept out of the style on purpose, as
// the formatter's own test input and fuzz seeds are). The style: two-space
// indent; an object or array inside the document on one line when that line
// (its comma included) fits in 100 columns, else one member or item per line;
// the document itself one member per line; each fractional number as the shortest
// decimal that reads back to the same 32-bit float (the loaders read floats)
// with its decimal point kept, so an integer stays an integer and a float a
// float. A file is rewritten only when its values read back the same, number
// for number, from the new text. With --check nothing is written: the files
// not in the style are listed and the exit status is 1.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr std::size_t kLineWidth = 100;
// Folders whose files are out of the style on purpose; a folder walk skips them.
const std::set<std::string> kUnstyledFolders = {"unformatted", "corpus"};

std::string number(const ordered_json& v) {
    if (v.is_number_integer()) return v.dump();
    const auto f = static_cast<float>(v.get<double>());
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string scalar(const ordered_json& v) {
    if (v.is_number()) return number(v);
    return v.dump(-1, ' ', false, ordered_json::error_handler_t::strict);
}

std::string key(const std::string& k) {
    return ordered_json(k).dump(-1, ' ', false, ordered_json::error_handler_t::strict);
}

// `v` on one line: {"a": 1, "b": [2, 3]}.
std::string oneLine(const ordered_json& v) {
    if (v.is_object()) {
        std::string line = "{";
        for (const auto& [k, value] : v.items()) line += (line.size() > 1 ? ", " : "") + key(k) + ": " + oneLine(value);
        return line + "}";
    }
    if (v.is_array()) {
        std::string line = "[";
        for (std::size_t i = 0; i < v.size(); ++i) line += (i ? ", " : "") + oneLine(v[i]);
        return line + "]";
    }
    return scalar(v);
}

// Writes `v` starting at `column` of a line indented by `indent`; `tail` is
// what follows it on its line (a comma or nothing).
void write(const ordered_json& v, std::size_t indent, std::size_t column, std::size_t tail, bool root,
           std::string& out) {
    const bool container = v.is_object() || v.is_array();
    if (!container || v.empty()) {
        out += oneLine(v);
        return;
    }
    if (!root) {
        const std::string line = oneLine(v);
        if (column + line.size() + tail <= kLineWidth) {
            out += line;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    out += v.is_object() ? "{\n" : "[\n";
    std::size_t i = 0;
    for (const auto& [k, value] : v.items()) {
        const bool last = ++i == v.size();
        const std::string head = pad + (v.is_object() ? key(k) + ": " : "");
        out += head;
        write(value, indent + 2, head.size(), last ? 0 : 1, false, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

// True when `a` and `b` hold the same values as the game reads them: equal
// structure, keys, texts and integers, and fractional numbers equal as floats.
bool sameValues(const ordered_json& a, const ordered_json& b) {
    if (a.is_number_float() || b.is_number_float()) {
        if (!a.is_number() || !b.is_number() || a.is_number_float() != b.is_number_float()) return false;
        return static_cast<float>(a.get<double>()) == static_cast<float>(b.get<double>());
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        auto ib = b.begin();
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameValues(ia.value(), ib.value())) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameValues(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

bool readText(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

enum class Outcome { Formatted, Changed, Failed };

Outcome format(const fs::path& file, bool check) {
    std::string text;
    if (!readText(file, text)) {
        std::fprintf(stderr, "%s: cannot read\n", file.c_str());
        return Outcome::Failed;
    }
    const ordered_json doc = ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        std::fprintf(stderr, "%s: not valid JSON (comments are not kept, so none may be there)\n", file.c_str());
        return Outcome::Failed;
    }
    std::string styled;
    try {
        write(doc, 0, 0, 0, true, styled);
    } catch (const ordered_json::exception& e) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), e.what());
        return Outcome::Failed;
    }
    styled += "\n";
    if (styled == text) return Outcome::Formatted;
    const ordered_json again = ordered_json::parse(styled, nullptr, false);
    if (again.is_discarded() || !sameValues(doc, again)) {
        std::fprintf(stderr, "%s: the styled text would read differently; left as it is\n", file.c_str());
        return Outcome::Failed;
    }
    if (check) {
        std::printf("%s: not in the data style (scripts/format-data writes it)\n", file.c_str());
        return Outcome::Changed;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << styled;
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write\n", file.c_str());
        return Outcome::Failed;
    }
    std::printf("%s: formatted\n", file.c_str());
    return Outcome::Changed;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
            continue;
        }
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (auto it = fs::recursive_directory_iterator(arg); it != fs::recursive_directory_iterator(); ++it) {
                if (it->is_directory() && kUnstyledFolders.contains(it->path().filename().string())) {
                    it.disable_recursion_pending();
                    continue;
                }
                if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
            }
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: lumorra-format-data [--check] PATH...\n");
        return 2;
    }
    std::sort(files.begin(), files.end());
    bool failed = false, changed = false;
    for (const fs::path& file : files) {
        const Outcome o = format(file, check);
        failed = failed || o == Outcome::Failed;
        changed = changed || o == Outcome::Changed;
    }
    if (failed) return 2;
    return check && changed ? 1 : 0;
}
