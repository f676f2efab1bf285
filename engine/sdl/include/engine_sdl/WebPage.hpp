#pragma once
// The game inside a web page: what the page's address asks of it.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine_sdl {

// The script the test page names (from its address, ?script=NAME), among the
// scripts packed with that page; the page a player gets names none. false
// (logged) when the name is one packedScript refuses. Outside a web page
// there is never one.
bool pageScript(std::optional<std::filesystem::path>& script);

// The file of `name` in `scriptsFolder` when `name` is the plain name of one
// of its files: no folder steps ("/", "\\", ".."), nothing hidden, nothing
// that is only there through a link out of the folder.
std::optional<std::filesystem::path> packedScript(const std::filesystem::path& scriptsFolder, std::string_view name);

// Tells the page that a scripted run ended with `status`: the page offers the
// run's screenshots and output, and a test harness collects them.
void pageScriptFinished(int status);

}  // namespace engine_sdl
