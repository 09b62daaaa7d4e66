#include "platform/web/WebUrlOpener.hpp"

#include "platform/services/DebugManager.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

bool WebUrlOpener::Open(const std::string& url) {
    if (!allow_.Allows(url)) {
        DebugManager::Current().LogWarning("Refused to open " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A blocked pop-up gives null. The new tab gets no handle back to this one. (The tap that asked for it
    // was a frame ago, well within the browser's time for a tap to open a tab.)
    // clang-format off
    const int opened = EM_ASM_INT({
        const tab = window.open(UTF8ToString($0), "_blank");
        if (!tab) return 0;
        tab.opener = null;
        return 1;
    }, url.c_str());
    // clang-format on
    if (!opened) DebugManager::Current().LogWarning("The browser did not open " + url);
    return opened != 0;
#else
    DebugManager::Current().LogError("No browser to open " + url + " in");
    return false;
#endif
}

} // namespace eng
