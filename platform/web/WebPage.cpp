/*
 * Connects the game to the browser page, in Emscripten builds only. Calls out go from the WebPage
 * methods to JavaScript bodies made with EM_JS; page events come back through exported C
 * functions, which pass them to the PageLifecycle in listening, or drop them while it is null.
 * Storage is asynchronous: mounting answers through a callback, while a failed sync is reported
 * only on the console.
 */
#include "platform/web/WebPage.hpp"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

eng::PageLifecycle* listening = nullptr;

struct Loop {
    bool (*frame)(void*);
    void* arg;
};

Loop loop; // the page's frames run after main() has returned

void RunFrame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (!loop->frame(loop->arg)) emscripten_cancel_main_loop();
}

} // namespace

// Called by the page's event listeners (see Listen).
extern "C" {
EMSCRIPTEN_KEEPALIVE void tapforge_page_visibility(int hidden) {
    if (listening) listening->Visibility(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void tapforge_page_focus(int focused) {
    if (listening) listening->Focus(focused != 0);
}
EMSCRIPTEN_KEEPALIVE void tapforge_page_hide() {
    if (listening) listening->PageHide();
}
EMSCRIPTEN_KEEPALIVE void tapforge_page_show() {
    if (listening) listening->PageShow();
}
// JavaScript holds the callback as a plain number, so this exported function makes the actual
// call; error is null on success.
EMSCRIPTEN_KEEPALIVE void tapforge_data_ready(void (*ready)(void*, const char*), void* arg,
                                              const char* error) {
    ready(arg, error);
}
}

// The page's side of each seam, in the page's own language.
// clang-format off
EM_JS(int, tapforge_viewport_width, (), { return Math.max(1, Math.round(window.innerWidth)); });
EM_JS(int, tapforge_viewport_height, (), { return Math.max(1, Math.round(window.innerHeight)); });

EM_JS(void, tapforge_mount, (const char* folderText, void* ready, void* arg), {
    const folder = UTF8ToString(folderText);
    const done = (err) => {
        const text = err ? allocateUTF8(String((err && err.message) || err)) : 0;
        Module._tapforge_data_ready(ready, arg, text);
    };
    try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        // A failed setup answers through the same callback, and the return keeps syncfs from
        // answering a second time.
        done(e);
        return;
    }
    FS.syncfs(true, done);
});

// One write runs at a time. Three calls during a write set the same flag, so a single further
// write follows and covers them all.
EM_JS(void, tapforge_sync, (), {
    const sync = Module.tapforgeSync || (Module.tapforgeSync = { running: false, again: false });
    const run = () => {
        sync.running = true;
        FS.syncfs(false, (err) => {
            if (err) console.warn("tapforge: the save could not be written to the browser's storage", err);
            sync.running = false;
            if (sync.again) {
                sync.again = false;
                run();
            }
        });
    };
    if (sync.running) sync.again = true;
    else run();
});

// pageshow also fires on an ordinary load, so only a persisted page counts as coming back.
EM_JS(void, tapforge_listen, (), {
    document.addEventListener("visibilitychange", () => Module._tapforge_page_visibility(document.hidden ? 1 : 0));
    window.addEventListener("focus", () => Module._tapforge_page_focus(1));
    window.addEventListener("blur", () => Module._tapforge_page_focus(0));
    window.addEventListener("pagehide", () => Module._tapforge_page_hide());
    window.addEventListener("pageshow", (e) => { if (e.persisted) Module._tapforge_page_show(); });
    if (document.hidden) Module._tapforge_page_visibility(1);
});

// The listeners stay until the context is no longer suspended: with no context yet, or a refused
// resume, the next gesture tries again.
EM_JS(void, tapforge_unlock_audio, (), {
    const events = ["pointerdown", "pointerup", "touchstart", "touchend", "mousedown", "click", "keydown"];
    const stop = () => events.forEach((e) => document.removeEventListener(e, unlock, true));
    function unlock() {
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        if (!ctx) return;
        if (ctx.state !== "suspended") { stop(); return; }
        ctx.resume().then(() => { if (ctx.state === "running") stop(); }, () => {});
    }
    events.forEach((e) => document.addEventListener(e, unlock, true));
});

EM_JS(void, tapforge_started, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});
// clang-format on

namespace eng {

void WebPage::ViewportSize(int& width, int& height) {
    width = tapforge_viewport_width();
    height = tapforge_viewport_height();
}

void WebPage::MountDataFolder(const char* folder, void (*ready)(void*, const char*), void* arg) {
    tapforge_mount(folder, reinterpret_cast<void*>(ready), arg);
}

void WebPage::SyncDataFolder() {
    tapforge_sync();
}

void WebPage::RunMainLoop(bool (*frame)(void*), void* arg) {
    loop = Loop{frame, arg};
    // Emscripten keeps this pointer after the call returns, so it must not point to a local. The
    // first 0 follows the browser's animation frames; the second lets the call return.
    emscripten_set_main_loop_arg(RunFrame, &loop, 0, 0);
}

void WebPage::Listen(PageLifecycle& lifecycle) {
    // Set first, because tapforge_listen reports an already hidden page before it returns.
    listening = &lifecycle;
    tapforge_listen();
}

void WebPage::UnlockAudioOnFirstTouch() {
    tapforge_unlock_audio();
}

void WebPage::Started() {
    tapforge_started();
}

} // namespace eng

#endif
