#pragma once
// The page around the game in the browser build: the few places where playing in a browser tab differs
// from playing in a window. Only the web build has a body for these (emscripten).

#include "platform/web/PageLifecycle.hpp"

namespace eng {

class WebPage {
  public:
    // The page's viewport in CSS pixels.
    static void ViewportSize(int& width, int& height);
    // Mounts the browser's lasting storage (IndexedDB) at `folder` and reads what it holds into it;
    // `ready` runs once that is done (or failed: then the folder starts empty and `error` says why).
    static void MountDataFolder(const char* folder, void (*ready)(void* arg, const char* error), void* arg);
    // Writes the data folder to lasting storage; a write asked for while one runs follows it.
    static void SyncDataFolder();
    // Runs `frame` at the browser's display rate until it returns false. Returns at once: the browser
    // calls the frames. Whatever they use must outlive main().
    static void RunMainLoop(bool (*frame)(void* arg), void* arg);
    // The page's visibilitychange, focus, blur, pagehide and pageshow events go to `lifecycle`.
    static void Listen(PageLifecycle& lifecycle);
    // Browsers keep sound off until the player touches the page: the first touch, click or key
    // switches the game's sound on.
    static void UnlockAudioOnFirstTouch();
    // The game drew its first frame: the page takes the loading screen away.
    static void Started();
};

} // namespace eng
