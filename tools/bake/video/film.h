/// A storyboard with its art painted, ready to give any frame.
#pragma once

#include "bake/art/library.h"
#include "bake/video/storyboard.h"

namespace bw::bake {

class Film {
public:
    /// Throws `SourceError` for art that is not there.
    Film(Storyboard board, const Library& library);

    int frames() const;
    Canvas paintFrame(int frame) const;

private:
    /// An actor's look, tick by tick. A still has one.
    using Cels = std::vector<Canvas>;

    Storyboard board_;
    std::vector<std::vector<Cels>> cels_;  ///< By shot and actor.
};

/// The art files that the film is made from.
std::vector<fs::path> artFilesOf(const Storyboard& board, const Library& library);

}  // namespace bw::bake
