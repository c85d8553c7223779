/*
 * Takes images through files and back: small pictures written as rows of colour letters are saved,
 * loaded through the texture cache and compared. The cache keeps a file's texture until it is told
 * to forget it, and preloading fills the same cache ahead of time. Failures surface as exceptions
 * that name the file, and come from the load itself even if a preload met the broken file first.
 */
#include "platform/display/texture.h"

#include "platform/sdl/image_file.h"
#include "support/pictures.h"
#include "support/temp_dir.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace bw::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Textures, ASavedImageIsDecodedOnceUntilItIsForgotten) {
    const TempDir dir;
    const auto file = dir / "new/picture.png";
    Textures textures;
    // The directory "new" does not exist yet, so saving has to create it.
    savePng(textureOf({"rg ", "byw"})->bitmap, file);
    EXPECT_EQ(rowsOf(textures.load(file)->bitmap), (Rows{"rg ", "byw"}));

    savePng(textureOf({"b"})->bitmap, file);
    // Still 3 wide, from the cache, although the file now holds a single pixel.
    EXPECT_EQ(textures.load(file)->bitmap.width, 3);
    textures.forget(file);
    EXPECT_EQ(rowsOf(textures.load(file)->bitmap), Rows{"b"});
    // One pixel of 4 bytes; the 24 bytes of the forgotten 3 by 2 picture no longer count.
    EXPECT_EQ(textures.bytesHeld(), 4U);
}

TEST(Textures, PreloadedImagesAreTheSameAndABrokenOneIsStillNamedWhenItIsLoaded) {
    const TempDir dir;
    // Gives every file its own width, i + 1, so that mixed-up results of a preload cannot pass for
    // one another.
    const auto picture = [](std::size_t i) { return Rows{std::string(i + 1, 'r'), std::string(i + 1, 'g')}; };
    std::vector<std::filesystem::path> files;
    for (std::size_t i = 0; i < 9; ++i) {
        files.push_back(dir / fmt::format("p{}.png", i));
        savePng(textureOf(picture(i))->bitmap, files.back());
    }
    dir.write("broken.png", "no picture");
    files.push_back(dir / "broken.png");
    // The list now has 11 entries: nine good files, a broken one and a repeat of the first. The
    // cache must end up with 9.
    files.push_back(files.front());

    Textures textures;
    const TexturePtr early = textures.load(files[0]);
    // Does not throw for the broken file; that is left to the load which asks for it.
    textures.preload(files);
    EXPECT_EQ(textures.load(files[0]), early) << "one already loaded is kept";
    EXPECT_EQ(textures.files().size(), 9U);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(rowsOf(textures.load(files[i])->bitmap), picture(i));
    EXPECT_THAT([&] { textures.load(dir / "broken.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("broken.png: broken image")));
}

TEST(Textures, AnImageWithoutAlphaComesOpaqueInTheSameColours) {
    const TempDir dir;
    saveJpeg(textureOf({"rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb",
                        "bbbbbbbb"})
                 ->bitmap,
             dir / "photo.jpg");
    const Bitmap loaded = loadImage(dir / "photo.jpg");
    ASSERT_EQ(std::pair(loaded.width, loaded.height), std::pair(8, 8));
    // JPEG is lossy, so colours may be off by up to 23 a channel, but alpha must be exactly 255.
    // Red at one corner and blue at the other would also reveal swapped channels.
    const auto near = [](Pixel pixel, Pixel wanted) {
        return std::abs(pixel.r - wanted.r) < 24 && std::abs(pixel.g - wanted.g) < 24 &&
               std::abs(pixel.b - wanted.b) < 24 && pixel.a == 255;
    };
    EXPECT_TRUE(near(loaded.pixels.front(), textureOf({"r"})->bitmap.pixels[0]));
    EXPECT_TRUE(near(loaded.pixels.back(), textureOf({"b"})->bitmap.pixels[0]));
}

TEST(Textures, AFileThatWillNotDoIsNamed) {
    const TempDir dir;
    const Bitmap picture = textureOf({"rg", "by"})->bitmap;
    savePng(picture, dir / "whole.png");
    // 45 bytes keep the PNG signature and header, 33 bytes together, so this file fails later in
    // decoding than "words.png", which is no PNG from its first byte.
    dir.write("cut.png", dir.read("whole.png").substr(0, 45));
    dir.write("words.png", "no picture");
    Textures textures;
    for (const std::string message : {"gone.png: no such image", "cut.png: broken", "words.png: broken"}) {
        // The file name is the part of the expected message before the colon, so each case needs
        // just one string.
        EXPECT_THAT([&] { textures.load(dir / message.substr(0, message.find(':'))); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(message)));
    }
    // Uses an ordinary file as if it were a directory, so the path cannot be written.
    EXPECT_THAT([&] { savePng(picture, dir / "whole.png/inside.png"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("inside.png: cannot write")));
}

}  // namespace
}  // namespace bw::test
