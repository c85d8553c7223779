/*
 * Turns scene calls into hooks for subclasses: onHide() switches the buttons off before
 * exitScene() runs, and the two overlay events go to overlayBegan() and overlayEnded().
 */
#include "common/ui/layout_scene.h"

namespace bw {

LayoutScene::LayoutScene(Toolkit& toolkit, std::string_view layoutFile) : LayoutScene(toolkit) {
    loadLayout(*this, layoutFile);
}

void LayoutScene::onHide() {
    startLeaving();
    exitScene();
}

void LayoutScene::onSceneEvent(const SceneEvent& event) {
    if (event.name == "overlayBegan") overlayBegan(event.sceneName);
    if (event.name == "overlayEnded") overlayEnded(event.sceneName, event.params);
}

}  // namespace bw
