#pragma once

#include "platform/services/UrlOpener.hpp"

namespace eng {

// Opens an allowed address in a new tab of the browser the game plays in; the new tab gets no handle on
// the game's page. The game keeps running in its own tab.
class WebUrlOpener final : public IUrlOpener {
  public:
    bool Open(const std::string& url) override;
};

} // namespace eng
