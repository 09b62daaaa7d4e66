/*
 * Chooses the text and icon by the outcome and passes them to the current AchievementNotice, or
 * does nothing when there is none.
 */
#include "scenes/ScreenshotNotice.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/AchievementNotice.hpp"
#include "frontend/StringTable.hpp"
#include "scenes/UiKit.hpp"

void ShowScreenshotNotice(bool saved, const std::string& fileName) {
    if (!AchievementNotice::instance) return;
    int language = InventorySaver::Store().GetInt(CoreKeys::Languague, 0);
    // Only 0 to 3 are accepted; a stored 7, say, falls back to language 0.
    if (language < 0 || language > 3) language = 0;
    const StringTable& strings = UiKit::Strings();
    if (saved)
        AchievementNotice::instance->ShowMessage(strings.Format("screenshot_saved", language, {fileName}),
                                                 "check-mark");
    else
        AchievementNotice::instance->ShowMessage(strings.Get("screenshot_failed", language), "cancel");
}
