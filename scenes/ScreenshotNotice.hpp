#pragma once
// What the window's F12 tells the player: a short notice in the notice band, in the player's language,
// that the picture was saved (with its file name) or that it could not be.

#include <string>

void ShowScreenshotNotice(bool saved, const std::string& fileName);
