/*
 * Hands the configured address to the process-wide opener on a press.
 */
#include "services/OpenUrl.hpp"

#include "platform/services/UrlOpener.hpp"

void OpenUrl::PressButton() {
    eng::UrlOpener::Get().Open(url);
}
