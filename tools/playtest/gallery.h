/// `playtest gallery`: a picture of every screen, and what is wrong in it.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

struct GalleryReport {
    std::vector<std::string> shots;
    std::vector<std::string> errors;  ///< A screen without an exhibit is one.
};

/// Of the exhibits whose names hold `only`. Without a folder it looks, but draws nothing.
GalleryReport gallery(const AppOptions& options, const std::optional<fs::path>& folder,
                      std::string_view only = {});

/// Buttons off the screen, texts that overflow their boxes, placeholders that were never filled, texts
/// over other texts of their screen, toasts over a text of the screen in front, and texts that a clip
/// cuts through. What a finger carries is called "floating", and may lie over anything; a window that
/// texts roll through is a group called "rolling", and may cut them.
std::vector<std::string> flawsOnScreen(Stage& stage);

}  // namespace bw::playtest
