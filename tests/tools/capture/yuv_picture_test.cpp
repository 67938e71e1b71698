// The conversion of a frame of indices to the yuv420p picture that goes to the video encoders.
#include "yuv_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "capture_support.h"

namespace fs = std::filesystem;
using zarvo::capture::CapturedFrame;
using zarvo::capture::RowPairs;
using zarvo::capture::ToYuv420;
using zarvo::capture::Yuv420Bytes;
using zarvo::capture::YuvPalette;

namespace {

struct Rgb {
    uint8_t r, g, b;
};

CapturedFrame Frame(int32_t width, int32_t height, const std::vector<Rgb>& entries, std::vector<uint8_t> pixels) {
    CapturedFrame frame;
    frame.width = width;
    frame.height = height;
    for (size_t i = 0; i < entries.size(); ++i) {
        frame.palette[3 * i] = entries[i].r;
        frame.palette[3 * i + 1] = entries[i].g;
        frame.palette[3 * i + 2] = entries[i].b;
    }
    frame.pixels = std::move(pixels);
    return frame;
}

std::vector<uint8_t> Convert(const CapturedFrame& frame) {
    std::vector<uint8_t> picture(Yuv420Bytes(frame.width, frame.height), 0xEE);
    ToYuv420(frame, YuvPalette(frame.palette), 0, RowPairs(frame.height), picture.data());
    return picture;
}

// A frame of sharp-edged patches of random colours, the content that chroma subsampling blurs.
CapturedFrame Patches(int32_t width, int32_t height, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Rgb> entries(256);
    for (Rgb& entry : entries) entry = {uint8_t(random()), uint8_t(random()), uint8_t(random())};
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        const size_t x = i % size_t(width), y = i / size_t(width);
        pixels[i] = uint8_t(random() % 3 == 0 ? random() : x / 3 + y / 5 * 16);
    }
    return Frame(width, height, entries, std::move(pixels));
}

}  // namespace

// Black, white, the primaries and a grey: the values of BT.601's limited range, the same in
// every pixel and block of a flat frame.
TEST(YuvPicture, FlatColoursTakeBt601sLimitedRange) {
    struct Case {
        Rgb rgb;
        uint8_t y, cb, cr;
    };
    const Case cases[] = {
        {{0, 0, 0}, 16, 128, 128},  {{255, 255, 255}, 235, 128, 128}, {{128, 128, 128}, 126, 128, 128},
        {{255, 0, 0}, 81, 90, 240}, {{0, 255, 0}, 145, 54, 34},       {{0, 0, 255}, 41, 240, 110},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> picture = Convert(Frame(4, 2, {{1, 2, 3}, c.rgb}, std::vector<uint8_t>(8, 1)));
        const std::vector<uint8_t> expected = {c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.y, c.cb, c.cb, c.cr, c.cr};
        EXPECT_EQ(picture, expected) << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
    }
}

// A block's chroma is the mean of its pixels'; an odd side gets a black line more, which takes no
// part in the chroma of the blocks at that edge.
TEST(YuvPicture, BlocksTakeTheMeanOfTheirPixelsAndOddSidesAnExtraBlackLine) {
    const std::vector<Rgb> entries = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    enum : uint8_t { black, white, red, blue, green };
    const CapturedFrame frame = Frame(3, 3, entries,
                                      {red, white, red,    //
                                       black, black, red,  //
                                       blue, white, green});
    const std::vector<uint8_t> picture = Convert(frame);
    const std::vector<uint8_t> luma = {81, 235, 81, 16, 16, 16, 81, 16, 41, 235, 145, 16, 16, 16, 16, 16};
    EXPECT_EQ(std::vector<uint8_t>(picture.begin(), picture.begin() + 16), luma);
    // Cb: red 90.2, white and black 128, blue 240, green 53.8; Cr: red 240, blue 109.8, green 34.2.
    const std::vector<uint8_t> cb = {119, 90, 184, 54}, cr = {156, 240, 119, 34};
    EXPECT_EQ(std::vector<uint8_t>(picture.begin() + 16, picture.begin() + 20), cb);
    EXPECT_EQ(std::vector<uint8_t>(picture.begin() + 20, picture.end()), cr);
}

// The bands that threads convert at once make the picture of the whole frame, each band writing
// only its own rows.
TEST(YuvPicture, BandsMakeTheWholePicture) {
    for (const auto& [width, height] : {std::pair{37, 29}, std::pair{40, 30}}) {
        const CapturedFrame frame = Patches(width, height, 7);
        const YuvPalette colours(frame.palette);
        std::vector<uint8_t> banded(Yuv420Bytes(width, height), 0xEE);
        for (const auto& [first, end] : {std::pair{7, RowPairs(height)}, std::pair{0, 3}, std::pair{3, 7}}) {
            ToYuv420(frame, colours, first, end, banded.data());
        }
        EXPECT_EQ(banded, Convert(frame)) << width << "x" << height;
    }
}

// With the real ffmpeg, when it is installed: its own conversion of the indices and palette
// (pal8) with a 2x2 box for the chroma gives the same luma, and chroma within one step (it rounds
// each entry's chroma before the mean, this conversion only the mean).
TEST(YuvPicture, MatchesFfmpegsConversionWhereInstalled) {
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    const fs::path folder = fs::temp_directory_path() / ("zarvo-yuv-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const int32_t width = 96, height = 64;
    const CapturedFrame frame = Patches(width, height, 11);
    {
        std::ofstream input(folder / "frame.pal8", std::ios::binary);
        input.write(reinterpret_cast<const char*>(frame.pixels.data()), std::streamsize(frame.pixels.size()));
        for (size_t i = 0; i < 256; ++i) {
            const uint32_t entry = 0xFF000000u | uint32_t{frame.palette[3 * i]} << 16 |
                                   uint32_t{frame.palette[3 * i + 1]} << 8 | frame.palette[3 * i + 2];
            input.write(reinterpret_cast<const char*>(&entry), 4);
        }
    }
    const capture_test::Finished finished = capture_test::Run({"/bin/sh",
                                                               "-c",
                                                               "exec ffmpeg \"$@\"",
                                                               "ffmpeg",
                                                               "-hide_banner",
                                                               "-loglevel",
                                                               "error",
                                                               "-nostdin",
                                                               "-f",
                                                               "rawvideo",
                                                               "-pix_fmt",
                                                               "pal8",
                                                               "-video_size",
                                                               "96x64",
                                                               "-i",
                                                               (folder / "frame.pal8").string(),
                                                               "-sws_flags",
                                                               "area",
                                                               "-pix_fmt",
                                                               "yuv420p",
                                                               "-f",
                                                               "rawvideo",
                                                               (folder / "frame.yuv").string()});
    ASSERT_TRUE(finished.exited && finished.code == 0) << finished.output;
    const std::string theirs = capture_test::ReadBytes((folder / "frame.yuv").string());
    fs::remove_all(folder);
    const std::vector<uint8_t> ours = Convert(frame);
    ASSERT_EQ(theirs.size(), ours.size());
    const size_t luma = size_t(width) * size_t(height);
    size_t lumaDifferences = 0, chromaBeyondOne = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const int difference = std::abs(int(uint8_t(theirs[i])) - int(ours[i]));
        if (i < luma) lumaDifferences += difference != 0;
        else chromaBeyondOne += difference > 1;
    }
    EXPECT_EQ(lumaDifferences, 0u);
    EXPECT_EQ(chromaBeyondOne, 0u);
}
