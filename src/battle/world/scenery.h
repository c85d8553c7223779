/// What is seen of a map: a sky, up to three strips that pass at their own speeds, and the floor. They lie
/// beside the world rather than in it, and scroll by the distance that the hero has come.
#pragma once

#include "platform/display/node.h"

namespace bw {

struct Context;
struct MapLayer;
struct MapRow;

class Scenery {
public:
    /// The world must be in `layerGame` already. Throws, naming it, for an image that is missing.
    Scenery(Context& ctx, Group& layerGame, const MapRow& map);

    void scroll(double distance);
    void remove();

private:
    struct Strip {
        Group& group;
        double unitWidth;  ///< Of one copy of its image.
        double speed;
    };

    Group& addStrip(const std::string& image, int copies, double speed, Point offset);
    void addFloor(const MapRow& map);
    void addLayer(const MapLayer& layer);
    void addBackground(const std::string& image);

    Context& ctx_;
    Group& layerGame_;
    std::vector<Strip> strips_;
    Ref<Node> mapBG_;
};

}  // namespace bw
