#include "common/core/sptools.h"
#include "platform/base/utf8.h"
#include "platform/device/video.h"
#include "state/define_screen.h"
#include "town/front/entry_route.h"
#include "town/front/screens.h"

namespace bw {
namespace {

constexpr double kVideoHeight = 400;
constexpr Millis kCaptionTime = 4500ms;  ///< The line that sets the scene, before it fades.

/// A film of the story on black, with its own sound.
class VideoScene : public GameScene {
protected:
    /// Only the phones play films; the desktop stands in for the one of Apple.
    static bool playsVideo(const Device& device) {
        return sptools::isiOS(device) || sptools::isAndroid(device);
    }

    VideoScene(Context& ctx, std::string_view film) : GameScene(ctx) {
        ctx.mgr_audio.stopMusic();
        loadLayout(*this, "scn_opening.tui");
        if (!playsVideo(ctx.platform.device)) return;
        const Size area = ctx.platform.stage.size();
        video_ = &node("layerVideo")
                      .add<Video>(ctx.platform.loop, ctx.platform.mixer, ctx.platform.system,
                                  Rect{-area.width, -kVideoHeight / 2, 2 * area.width, kVideoHeight});
        video_->scope += video_->ended.listen([this] { finish(); });
        video_->scope += video_->failed.listen([this](const VideoError& error) { failed(error); });
        video_->load(ctx.platform.files.path(Dir::resource, "res/" + std::string(film)));
        video_->play();
    }

    ~VideoScene() override {
        if (video_) video_->pause();
        ctx().mgr_audio.stopMusic();
    }

    virtual void finish() = 0;

    /// The alert outlasts the scene, which may be left before it is answered.
    virtual void failed(const VideoError& error) {
        Platform& platform = ctx().platform;
        platform.stage.native().scope += platform.alerts.show({"Error!", error.message, {"OK"}});
    }

    /// The first `bytes` bytes of a text at most, never ending inside a character: a caption cut to fit.
    /// Nothing calls it.
    static std::string_view cutText(std::string_view text, std::size_t bytes) {
        return utf8::cut(text, bytes);
    }

    /// Whatever ends first ends it, once.
    bool ending() { return std::exchange(ended_, true) || isLeaving(); }

private:
    Video* video_ = nullptr;
    bool ended_ = false;
};

/// How the Great Clock stopped. It can be skipped, and is shown once.
class OpeningScene final : public VideoScene {
public:
    explicit OpeningScene(Context& ctx) : VideoScene(ctx, kOpeningFilm) {
        onRelease("btnSkip", [this] { finish(); });
        after(kCaptionTime, [this] { tween(node("lblCaption"), {.time = 800ms, .alpha = 0}); });
    }

private:
    void finish() override {
        if (ending()) return;
        values().set("opening", true);
        enterTourOrHall(ctx());
    }
};

/// The clock runs again, and the title follows. Where no film plays, or the film fails, it follows at once.
class EndingScene final : public VideoScene {
public:
    explicit EndingScene(Context& ctx) : VideoScene(ctx, kEndingFilm) {
        node("btnSkip").setVisible(false);
        node("lblCaption").setVisible(false);
        if (!playsVideo(ctx.platform.device)) after(0ms, [this] { finish(); });
    }

private:
    void finish() override {
        if (ending()) return;
        values().set("opening", true);
        if (!player().tour.tourChangeScene()) gotoScene("scn_mainmenu");
    }

    void failed(const VideoError& error) override {
        VideoScene::failed(error);
        finish();
    }
};

}  // namespace

void define_scn_opening(Context& ctx) {
    defineScreen<OpeningScene>(ctx, "scn_opening");
}

void define_scn_gameover(Context& ctx) {
    defineScreen<EndingScene>(ctx, "scn_gameover");
}

}  // namespace bw
