#pragma once
// A text shown in the player's language that the scene sets while it runs: the caption of `key` (with
// its arguments) in all four languages, so a later change of language reaches it too.

#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

void ShowCaption(eng::Text* text, const std::string& key, const std::vector<std::string>& args = {});
