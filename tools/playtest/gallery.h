/// `playtest gallery`: a picture of every screen, and what is wrong in it.
#pragma once

#include "playtest/driver.h"

namespace bw::playtest {

struct GalleryReport {
    std::vector<std::string> shots;
    std::vector<std::string> errors;  ///< A screen without an exhibit is one.
};

/// Some of the exhibits, dealt out in turn: part k of n holds the k-th, the (k + n)-th and so on, so that the
/// parts take about as long. Only the first names the screens that have no exhibit.
struct GalleryPart {
    std::size_t index = 0;
    std::size_t count = 1;
};

/// Of the exhibits whose names hold `only`. Without a folder it looks, but draws nothing.
GalleryReport gallery(const AppOptions& options, const std::optional<fs::path>& folder,
                      std::string_view only = {}, GalleryPart part = {});

/// Buttons off the screen, texts that overflow their boxes, placeholders that were never filled, texts
/// over other texts of their screen, toasts over a text of the screen in front, and texts that a clip
/// cuts through. What a finger carries is called "floating", and may lie over anything; a window that
/// texts roll through is a group called "rolling", and may cut them.
std::vector<std::string> flawsOnScreen(Stage& stage);

}  // namespace bw::playtest
