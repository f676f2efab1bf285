#include "engine_sdl/WebPage.hpp"

#include <string>

#include "engine/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "WebPage.hpp"
#include "engine/DataFolder.hpp"

// The page side. `Module.lumorraDeferred` (set by the page before the game
// starts) maps each resource folder left out of the packed assets to its file
// names; the files are served below "deferred/" beside the page.

// NOLINTBEGIN: JavaScript bodies, which clang-format would break.
// clang-format off
// `joined`: resource paths, one a line, each a folder (all of its files) or
// a picture (named without its extension).
EM_ASYNC_JS(int, lumorra_fetch_deferred, (const char* root, const char* joined), {
    const base = UTF8ToString(root);
    const deferred = Module.lumorraDeferred || {};
    const wanted = [];  // [folder, file name]
    const take = (folder, names) => {
        for (const name of names) wanted.push([folder, name]);
    };
    for (let item of new Set(UTF8ToString(joined).split('\n'))) {
        if (item.endsWith('/')) item = item.slice(0, -1);
        if (!item) continue;
        if (deferred[item]) {
            take(item, deferred[item]);
            delete deferred[item];
            continue;
        }
        const slash = item.lastIndexOf('/');
        const folder = item.slice(0, slash), stem = item.slice(slash + 1);
        const names = deferred[folder];
        if (!names) continue;
        const at = names.findIndex(n => n === stem || n.slice(0, n.lastIndexOf('.')) === stem);
        if (at < 0) continue;
        take(folder, names.splice(at, 1));
        if (!names.length) delete deferred[folder];
    }
    let failed = 0;
    await Promise.all(wanted.map(async ([folder, name]) => {
        try {
            const response = await fetch('deferred/' + folder + '/' + name);
            if (!response.ok) throw new Error('HTTP ' + response.status);
            const bytes = new Uint8Array(await response.arrayBuffer());
            FS.mkdirTree(base + '/' + folder);
            FS.writeFile(base + '/' + folder + '/' + name, bytes);
        } catch (e) {
            ++failed;
            console.error('cannot fetch ' + folder + '/' + name + ': ' + e);
        }
    }));
    return failed;
});

// `Module.lumorraLater`: the resource paths the page fetches after the first
// frame and has not written yet.
EM_JS(int, lumorra_arrives_later, (const char* path), {
    const wanted = UTF8ToString(path);
    for (const name of Module.lumorraLater || [])
        if (name === wanted || name.slice(0, name.lastIndexOf('.')) === wanted) return 1;
    return 0;
});

EM_ASYNC_JS(int, lumorra_mount_data, (const char* path), {
    const folder = UTF8ToString(path);
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    const error = await new Promise(resolve => FS.syncfs(true, resolve));
    if (error) console.error('cannot read the saved data: ' + error);
    return error ? 1 : 0;
});

// Resolves once IndexedDB reports the transaction complete.
EM_ASYNC_JS(int, lumorra_persist_data, (), {
    const start = performance.now();
    const error = await new Promise(resolve => FS.syncfs(false, resolve));
    Module.lumorraPersistMs = (Module.lumorraPersistMs || []);
    Module.lumorraPersistMs.push(performance.now() - start);
    if (error) console.error('cannot store the saved data: ' + error);
    return error ? 1 : 0;
});

// Also keeps the main-thread time of the last frames (from the refresh to the
// end of the frame's work) and when the first frame was presented.
EM_ASYNC_JS(void, lumorra_next_frame, (), {
    const now = performance.now();
    if (Module.lumorraFirstFrameMs === undefined) Module.lumorraFirstFrameMs = now;
    if (Module.lumorraFrameStart !== undefined) {
        const times = Module.lumorraFrameMs = Module.lumorraFrameMs || [];
        times.push(now - Module.lumorraFrameStart);
        if (times.length > 600) times.shift();
    }
    await new Promise(resolve => requestAnimationFrame(resolve));
    Module.lumorraFrameStart = performance.now();
});

// Listens on the window in the capture phase, which sees every event bound
// for the canvas or the document before SDL's handlers do; resolves on a
// later task, once those handlers have run and queued the event.
EM_ASYNC_JS(void, lumorra_wait_for_input, (double ms), {
    const kinds = ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown', 'mousemove', 'mouseup',
                   'touchstart', 'touchmove', 'touchend', 'touchcancel', 'wheel', 'keydown', 'keyup', 'resize',
                   'focus', 'blur', 'visibilitychange', 'fullscreenchange'];
    await new Promise(resolve => {
        let timer;
        const wake = () => {
            clearTimeout(timer);
            for (const kind of kinds) window.removeEventListener(kind, wake, true);
            setTimeout(resolve, 0);
        };
        for (const kind of kinds) window.addEventListener(kind, wake, {capture: true, passive: true});
        if (ms >= 0) timer = setTimeout(wake, ms);
    });
});

// Only the browser tests' page names a script (from its address); the page a
// player gets has neither the name nor the scripts.
EM_JS(char*, lumorra_page_script, (), {
    const name = Module.lumorraScript;
    return typeof name === 'string' ? allocateUTF8(name) : 0;
});

EM_JS(void, lumorra_script_finished, (int status), {
    if (Module.onScriptFinished) Module.onScriptFinished(status);
});
// clang-format on
// NOLINTEND

namespace engine_sdl {

namespace {
const std::filesystem::path kPackedScripts = "/scripts";  // where the page packs its scripts
}  // namespace

namespace web {

std::filesystem::path mountDataFolder() {
    const std::filesystem::path folder = "/data";
    if (lumorra_mount_data(folder.c_str()) != 0)
        engine::Log::error("the saved data could not be read from the browser");
    engine::setDataFolderPersist([] { return lumorra_persist_data() == 0; });
    return folder;
}

void fetchDeferred(const std::filesystem::path& assetsRoot, std::span<const std::string_view> paths) {
    std::string joined;
    for (std::string_view path : paths) (joined += path) += '\n';
    const std::string root = assetsRoot.lexically_normal().string();
    if (const int failed = lumorra_fetch_deferred(root.c_str(), joined.c_str()))
        engine::Log::error(std::to_string(failed) + " pictures could not be fetched");
}

bool arrivesLater(std::string_view path) { return lumorra_arrives_later(std::string(path).c_str()) != 0; }

void waitForNextFrame() { lumorra_next_frame(); }

void waitForInput(double seconds) { lumorra_wait_for_input(seconds < 0 ? -1.0 : seconds * 1e3); }

}  // namespace web

bool pageScript(std::optional<std::filesystem::path>& script) {
    char* raw = lumorra_page_script();
    if (!raw) return true;
    const std::string name(raw);
    std::free(raw);
    script = packedScript(kPackedScripts, name);
    if (!script) engine::Log::error("the page names no packed script \"" + name + "\"");
    return script.has_value();
}

void pageScriptFinished(int status) { lumorra_script_finished(status); }

}  // namespace engine_sdl

#else

namespace engine_sdl {

bool pageScript(std::optional<std::filesystem::path>&) { return true; }

void pageScriptFinished(int) {}

}  // namespace engine_sdl

#endif
