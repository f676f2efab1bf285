// The content checker over the shipped content, and over copies of it broken
// in the ways a hand edit or a half-finished build breaks a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "../tools/ToolTestSupport.hpp"
#include "board/LevelContentCheck.hpp"
#include "engine/Log.hpp"

namespace fs = std::filesystem;

namespace {

using tool_test::readFile;
using tool_test::writeFile;

// These tests run the content checker over a content folder and read the list of problems it
// reports. The shipped content and an untouched copy must give an empty list, and each broken copy
// must give a line that matches its case. A case works on a fresh ContentCopy, changes its files
// through the small text helpers, and only then calls the checker. Since word lists are checked
// against their tagged source, most cases that break a word change both files alike.
void edit(const fs::path& file, const std::function<std::string(std::string)>& change) {
    writeFile(file, change(readFile(file)));
}

const fs::path& kShipped = tool_test::kShippedContent;

// Changes the first match only and returns the text as it came when there is none. In a tagged
// source, where all languages share one file, the search text must therefore first occur on the
// intended line.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The line of `key` in a tagged source, changed by `change`.
std::string sourceLine(const std::string& source, const std::string& key,
                       const std::function<std::string(std::string)>& change) {
    std::istringstream in(source);
    std::string out, line;
    while (std::getline(in, line)) out += (line.rfind(key, 0) == 0 ? change(line) : line) + "\n";
    // Reading by line drops the line ends, so each line gets one back and the result ends with a
    // newline even if the source did not.
    return out;
}

// A file with a PNG signature, a header of the given size and the end chunk,
// nothing more: the checker walks the chunks and decodes nothing.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string b = "\x89PNG\r\n\x1A\n";
    b += std::string("\0\0\0\x0D", 4) + "IHDR";
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    return b + std::string(9, '\0') + std::string(4, '\0') + "IEND" + std::string(4, '\0');
}

// Levels 0 to 2 of the shipped content, the level list's pictures, the credits, the notes and the picture name
// table, in a folder of their own.
class ContentCopy {
public:
    // The temporary folder is a member and exists before this body runs, so root() can already be
    // used as the target. The list and the credits are copied whole although only three levels
    // are, and the checker accepts that.
    ContentCopy() {
        for (const char* level : {"level_0", "level_1", "level_2"})
            fs::copy(kShipped / level, root() / level, fs::copy_options::recursive);
        fs::copy(kShipped / "list", root() / "list", fs::copy_options::recursive);
        fs::copy_file(kShipped / "ATTRIBUTION.md", root() / "ATTRIBUTION.md");
        fs::copy_file(kShipped / "CONTENT-NOTES.md", root() / "CONTENT-NOTES.md");
        fs::copy_file(kShipped / "picture-names.json", root() / "picture-names.json");
    }
    const fs::path& root() const { return folder_.root(); }
    fs::path operator()(const std::string& relative) const { return root() / relative; }

private:
    tool_test::TempFolder folder_;
};

// Puts each problem on an indented line of its own for failure messages, and gives an empty string
// when there are none.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

}  // namespace

// The content the game ships keeps every rule, the board's and the project's.
TEST(ShippedContent, KeepsEveryContentRule) {
    engine::LogCapture quiet;
    const level_text::ContentReport report = level_text::checkContentFolder(kShipped);
    // Comparing with an empty vector, rather than asking whether the list is empty, makes a
    // failure print the problems themselves.
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << joined(report.problems);
    // An exact count, so adding or removing a level has to be matched by a change here.
    EXPECT_EQ(report.levels, 50u);
}

TEST(ContentFolderCheck, NamesTheFileAtFault) {
    struct Case {
        const char* what;
        std::function<void(const ContentCopy&)> breakIt;
        const char* expect;  // a regular expression one problem line matches
    };
    const Case cases[] = {
        {"a lower-case word in a word list and its source",
         [](const ContentCopy& c) {
             edit(c("level_0/text/en.txt"), [](std::string t) { return replaced(t, "CAT", "Cat"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "e:CAT", "e:Cat"); });
         },
         R"(level_0/text/en: word 0 "Cat" is not upper case)"},
        {"a word list that no longer matches its source",
         [](const ContentCopy& c) {
             edit(c("level_0/text/fr.txt"), [](std::string t) { return replaced(t, "CHAT", "CHATON"); });
         },
         R"(level_0/text/fr: the tagged source gives \["CHAT",)"},
        {"a space after a comma in a word list and its source",
         [](const ContentCopy& c) {
             edit(c("level_0/text/en.txt"), [](std::string t) { return replaced(t, "CAT,DOG", "CAT, DOG"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "CAT,DOG", "CAT, DOG"); });
         },
         R"(level_0/text/en: the authoring tool would write "CAT,DOG,)"},
        {"a word missing from one language",
         [](const ContentCopy& c) {
             edit(c("level_0/text/sp.txt"), [](std::string t) { return t.substr(0, t.rfind(',')); });
             edit(c("level_0/text/source.txt"), [](std::string t) {
                 return sourceLine(t, "s:", [](std::string line) { return line.substr(0, line.rfind(',')); });
             });
         },
         R"(level_0/text/sp: 9 words, expected 10)"},
        {"a trailing comma in the word list and its source",
         [](const ContentCopy& c) {
             edit(c("level_0/text/it.txt"), [](std::string t) { return t + ","; });
             edit(c("level_0/text/source.txt"),
                  [](std::string t) { return sourceLine(t, "i:", [](std::string line) { return line + ","; }); });
         },
         R"(level_0/text/it: word 10 is empty)"},
        {"a word with a space",
         [](const ContentCopy& c) {
             edit(c("level_0/text/ge.txt"), [](std::string t) { return replaced(t, "HUND", "DER HUND"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "HUND", "DER HUND"); });
         },
         R"(level_0/text/ge: word 1 "DER HUND" holds white space)"},
        {"a word twice in a level",
         [](const ContentCopy& c) {
             edit(c("level_0/text/en.txt"), [](std::string t) { return replaced(t, "DOG", "CAT"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "DOG", "CAT"); });
         },
         R"(level_0/text/en: word 1 "CAT" repeats word 0)"},
        {"a Latin word in Russian",
         [](const ContentCopy& c) {
             edit(c("level_0/text/ru.txt"), [](std::string t) { return replaced(t, "ДОМ", "DOM"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "ДОМ", "DOM"); });
         },
         R"(level_0/text/ru: word 5 "DOM" holds "D", which is no letter of the Cyrillic script)"},
        {"a decomposed accent",
         [](const ContentCopy& c) {
             edit(c("level_0/text/fr.txt"), [](std::string t) { return replaced(t, "ÉTOILE", "E\xCC\x81TOILE"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "ÉTOILE", "E\xCC\x81TOILE"); });
         },
         R"(level_0/text/fr: word 9 ".*" is not in composed \(NFC\) form)"},
        {"a byte order mark in a word list",
         [](const ContentCopy& c) { edit(c("level_0/text/en.txt"), [](std::string t) { return "\xEF\xBB\xBF" + t; }); },
         R"(level_0/text/en.txt: starts with a byte order mark)"},
        {"a byte order mark in a tagged source",
         [](const ContentCopy& c) {
             edit(c("level_0/text/source.txt"), [](std::string t) { return "\xEF\xBB\xBF" + t; });
         },
         R"(level_0/text/source.txt: starts with a byte order mark)"},
        {"broken UTF-8 in a word list",
         [](const ContentCopy& c) { edit(c("level_1/text/pt.txt"), [](std::string t) { return t + "\xC3"; }); },
         R"(level_1/text/pt: not valid UTF-8)"},
        {"broken UTF-8 in a tagged source",
         [](const ContentCopy& c) {
             edit(c("level_1/text/source.txt"), [](std::string t) { return replaced(t, "p:", "p:\xFF"); });
         },
         R"(level_1/text/source.txt: not valid UTF-8)"},
        {"a source key inside a word list",
         [](const ContentCopy& c) { edit(c("level_0/text/en.txt"), [](std::string t) { return "e:" + t; }); },
         R"(level_0/text/en: holds the source key "e:")"},
        {"a word list past the text bound (sparse: it takes no disk)",
         [](const ContentCopy& c) { fs::resize_file(c("level_0/text/en.txt"), std::uintmax_t{1} << 30); },
         R"(level_0/text holds 1073741\d+ bytes of text \(up to en\.txt\), more than 4194304: the game reads none of it)"},
        {"a word list missing", [](const ContentCopy& c) { fs::remove(c("level_2/text/ge.txt")); },
         R"(level_2/text: no word list ge.txt)"},
        {"a picture missing", [](const ContentCopy& c) { fs::remove(c("level_0/image/09.png")); },
         R"(level_0/image: 9 pictures, expected 10)"},
        {"a picture name without zero padding, which sorts after 19.png",
         [](const ContentCopy& c) { fs::rename(c("level_2/image/02.png"), c("level_2/image/2.png")); },
         R"(level_2/image: picture 2 in name order is 03\.png, expected 02\.png)"},
        {"a picture smaller than the tiles need",
         [](const ContentCopy& c) { writeFile(c("level_0/image/03.png"), pngHeader(800, 512)); },
         R"(level_0/image/03\.png: 800x512, expected at least 800x800)"},
        {"a picture that is no PNG",
         [](const ContentCopy& c) { writeFile(c("level_0/image/04.png"), "GIF89a, a picture of another format"); },
         R"(level_0/image/04\.png: not a PNG or JPEG picture)"},
        {"a JPEG picture, which the game would draw",
         [](const ContentCopy& c) {
             writeFile(c("level_0/image/04.png"), std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x02\x00\x02\x00\x03", 12) +
                                                      std::string(9, '\x01') +
                                                      std::string("\xFF\xDA\x00\x02\xFF\xD9", 6));
         },
         R"(level_0/image/04\.png: not a PNG file)"},
        // The game refuses these before decoding: a PNG decoder spins for ever
        // on a chunk that runs past the end of the file.
        {"a picture with a chunk running past its end",
         [](const ContentCopy& c) {
             std::string picture = pngHeader(800, 800);
             picture.resize(33);
             writeFile(c("level_0/image/04.png"),
                       picture + std::string("\x7F\xFF\xFF\xF0tEXt", 8) + std::string(16, '\0'));
         },
         R"(level_0/image/04\.png: PNG chunk tEXt at byte 33 runs past the end of the file)"},
        {"a picture cut short before its end chunk",
         [](const ContentCopy& c) { writeFile(c("level_0/image/04.png"), pngHeader(800, 800).substr(0, 33)); },
         R"(level_0/image/04\.png: PNG cut short: no IEND chunk)"},
        {"a picture larger than the game draws",
         [](const ContentCopy& c) { writeFile(c("level_0/image/04.png"), pngHeader(5000, 800)); },
         R"(level_0/image/04\.png: 5000x800 pixels, more than 4096 a side)"},
        {"a file that is no picture in the picture folder",
         [](const ContentCopy& c) { writeFile(c("level_0/image/notes.md"), "x"); },
         R"(level_0/image: files other than pictures \(notes\.md\))"},
        {"a licence file among the tagged sources",
         [](const ContentCopy& c) { writeFile(c("level_0/text/LICENSE"), "x"); },
         R"(level_0/text: files other than \.txt \(LICENSE\))"},
        {"a picture nobody is credited for",
         [](const ContentCopy& c) {
             edit(c("ATTRIBUTION.md"), [](std::string t) { return replaced(t, "`level_0/image/05.png`", ""); });
         },
         R"(ATTRIBUTION\.md: level_0/image/05\.png is not credited)"},
        {"no credits at all", [](const ContentCopy& c) { fs::remove(c("ATTRIBUTION.md")); }, R"(: no ATTRIBUTION\.md)"},
        {"a gap in the level numbers", [](const ContentCopy& c) { fs::remove_all(c("level_1")); },
         R"(level_1: missing)"},
        {"a level beyond the tables", [](const ContentCopy& c) { fs::create_directories(c("level_50/text")); },
         R"(level_50: the game has only 50 levels)"},
        {"a level list picture showing a level's picture",
         [](const ContentCopy& c) {
             edit(c("ATTRIBUTION.md"), [](std::string t) {
                 const std::size_t row = t.find("| `list/03.png` |");
                 const std::size_t codes = t.find("| U+", row);
                 return t.replace(codes, t.find(" |", codes + 2) - codes, "| U+1F431");
             });
         },
         R"(list/03\.png: shows U\+1F431, as level_0/image/00\.png does)"},
        {"two levels with one list picture",
         [](const ContentCopy& c) {
             const std::string credits = readFile(c("ATTRIBUTION.md"));
             const std::size_t row = credits.find("| `list/05.png` |");
             const std::size_t codes = credits.find("| U+", row);
             const std::string shown = credits.substr(codes, credits.find(" |", codes + 2) - codes);
             edit(c("ATTRIBUTION.md"), [&](std::string t) {
                 const std::size_t at = t.find("| U+", t.find("| `list/06.png` |"));
                 return t.replace(at, t.find(" |", at + 2) - at, shown);
             });
         },
         R"(list/06\.png: shows U\+[0-9A-F]+, as list/05\.png does)"},
        {"a level without a list picture", [](const ContentCopy& c) { fs::remove(c("list/49.png")); },
         R"(list: 49 pictures, expected one for each of the 50 levels)"},
        {"a list picture too small", [](const ContentCopy& c) { writeFile(c("list/07.png"), pngHeader(128, 128)); },
         R"(list/07\.png: 128x128, expected at least 256x256)"},
        {"no level list pictures", [](const ContentCopy& c) { fs::remove_all(c("list")); },
         R"(list: no level list pictures)"},
        {"an answer of another level again",
         [](const ContentCopy& c) {
             edit(c("level_1/text/en.txt"), [](std::string t) { return replaced(t, "BOOK", "CAT"); });
             edit(c("level_1/text/source.txt"), [](std::string t) { return replaced(t, "BOOK", "CAT"); });
         },
         R"(level_1/text/en: "CAT" repeats the answer of level_0 \(level_0, level_1\): give one of them another word, or list the repeat with its reason in CONTENT-NOTES\.md)"},
        {"a listed repeat that is no longer one",
         [](const ContentCopy& c) {
             edit(c("CONTENT-NOTES.md"),
                  [](std::string t) { return t + "| en | CAT | level_0, level_2 | a reason |\n"; });
         },
         R"(CONTENT-NOTES\.md: en CAT is listed as the answer of level_0, level_2, but is the answer of level_0)"},
        {"a listed repeat without its reason",
         [](const ContentCopy& c) {
             edit(c("level_1/text/fr.txt"), [](std::string t) { return replaced(t, "LIVRE", "CHAT"); });
             edit(c("level_1/text/source.txt"), [](std::string t) { return replaced(t, "LIVRE", "CHAT"); });
             edit(c("CONTENT-NOTES.md"), [](std::string t) { return t + "| fr | CHAT | level_0, level_1 |  |\n"; });
         },
         R"(level_1/text/fr: "CHAT" repeats the answer of level_0)"},
        {"a word of the other variant",
         [](const ContentCopy& c) {
             edit(c("level_0/text/sp.txt"), [](std::string t) { return replaced(t, "MANZANA", "DURAZNO"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "MANZANA", "DURAZNO"); });
         },
         R"(level_0/text/sp: word 3 "DURAZNO" is not European Spanish \(CONTENT-NOTES\.md\))"},
        {"no variant named for Portuguese",
         [](const ContentCopy& c) {
             edit(c("CONTENT-NOTES.md"),
                  [](std::string t) { return replaced(t, "| pt | Brazilian Portuguese |", "| pt | |"); });
         },
         R"(CONTENT-NOTES\.md: no variant named for pt)"},
        {"no content notes", [](const ContentCopy& c) { fs::remove(c("CONTENT-NOTES.md")); },
         R"(: no CONTENT-NOTES\.md)"},
        {"a word that also names another picture of its level",
         [](const ContentCopy& c) {
             edit(c("level_0/text/en.txt"), [](std::string t) { return replaced(t, "DOG", "PET"); });
             edit(c("level_0/text/source.txt"), [](std::string t) { return replaced(t, "DOG", "PET"); });
         },
         R"(level_0/text/en: word 1 "PET" also names level_0/image/00\.png \(🐱\))"},
        {"a name in lower case and decomposed form, as a hand-made table might hold it",
         [](const ContentCopy& c) {
             edit(c("picture-names.json"),
                  [](std::string t) { return replaced(t, R"("fr":["tête de chat",)", "\"fr\":[\"e\xCC\x81toile\","); });
         },
         R"(level_0/text/fr: word 9 "ÉTOILE" also names level_0/image/00\.png)"},
        {"a level picture the table does not name",
         [](const ContentCopy& c) {
             edit(c("picture-names.json"),
                  [](std::string t) { return replaced(t, "\"level_0/image/05.png\"", "\"level_0/image/55.png\""); });
         },
         R"(picture-names\.json: no names for level_0/image/05\.png \(rebuild the content\))"},
        {"a table that names another picture than the credits",
         [](const ContentCopy& c) {
             edit(c("picture-names.json"),
                  [](std::string t) { return replaced(t, "{\"emoji\":\"🐶\"", "{\"emoji\":\"🐕\""); });
         },
         R"(picture-names\.json: level_0/image/01\.png shows U\+1F436 in ATTRIBUTION\.md, U\+1F415 here)"},
        {"a broken picture name table",
         [](const ContentCopy& c) {
             edit(c("picture-names.json"), [](std::string t) { return t.substr(0, t.size() / 2); });
         },
         R"(picture-names\.json: not valid JSON)"},
        {"no picture name table", [](const ContentCopy& c) { fs::remove(c("picture-names.json")); },
         R"(: no picture-names\.json)"},
        {"a level without pictures", [](const ContentCopy& c) { fs::remove_all(c("level_2/image")); },
         R"(level_2: no image folder)"},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        const ContentCopy copy;
        c.breakIt(copy);
        const level_text::ContentReport report = level_text::checkContentFolder(copy.root());
        const std::regex expect(c.expect);
        EXPECT_TRUE(std::any_of(report.problems.begin(), report.problems.end(),
                                [&](const std::string& p) { return std::regex_search(p, expect); }))
            << c.what << ": expected " << c.expect << ", got" << joined(report.problems);
    }
}

// Only a whole name counts: the dog beside the cat is no problem because
// the cat is also called "cat face", nor is a word its own picture's name.
TEST(ContentFolderCheck, AWordInsideAnotherPicturesNameIsNoProblem) {
    engine::LogCapture quiet;
    const ContentCopy copy;
    edit(copy("picture-names.json"),
         [](std::string t) { return replaced(t, R"("en":["cat face",)", R"("en":["dog face","hot dog",)"); });
    const level_text::ContentReport report = level_text::checkContentFolder(copy.root());
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << joined(report.problems);
}

// The baseline for the broken copies: with nothing changed the report is empty, so what a case
// reports comes from its own edit and not from copying only part of the content.
TEST(ContentFolderCheck, ACopyOfSoundLevelsHasNoProblem) {
    engine::LogCapture quiet;
    const ContentCopy copy;
    const level_text::ContentReport report = level_text::checkContentFolder(copy.root());
    EXPECT_EQ(report.problems, std::vector<std::string>{}) << joined(report.problems);
    EXPECT_EQ(report.levels, 3u);
}
