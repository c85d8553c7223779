#include "platform/display/texture.h"

#include "platform/sdl/image_file.h"
#include "support/pictures.h"
#include "support/temp_dir.h"

#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Textures, ASavedImageIsDecodedOnceUntilItIsForgotten) {
    const TempDir dir;
    const auto file = dir / "new/picture.png";
    Textures textures;
    savePng(textureOf({"rg ", "byw"})->bitmap, file);
    EXPECT_EQ(rowsOf(textures.load(file)->bitmap), (Rows{"rg ", "byw"}));

    savePng(textureOf({"b"})->bitmap, file);
    EXPECT_EQ(textures.load(file)->bitmap.width, 3);
    textures.forget(file);
    EXPECT_EQ(rowsOf(textures.load(file)->bitmap), Rows{"b"});
    EXPECT_EQ(textures.bytesHeld(), 4U);
}

TEST(Textures, AFileThatWillNotDoIsNamed) {
    const TempDir dir;
    const Bitmap picture = textureOf({"rg", "by"})->bitmap;
    savePng(picture, dir / "whole.png");
    dir.write("cut.png", dir.read("whole.png").substr(0, 45));
    dir.write("words.png", "no picture");
    Textures textures;
    for (const std::string message : {"gone.png: no such image", "cut.png: broken", "words.png: broken"}) {
        EXPECT_THAT([&] { textures.load(dir / message.substr(0, message.find(':'))); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
    EXPECT_THAT([&] { savePng(picture, dir / "whole.png/inside.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("inside.png: cannot write")));
}

}  // namespace
}  // namespace bw::test
