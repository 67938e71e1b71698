// Picture comparison and the PNG files written when pictures differ.
#include "pictures.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace test_pictures {

namespace {

// digits is a minimum width, filled with zeros: 0x1F with 6 digits reads 0x00001F. A wider value
// is printed in full, and eight digits with the prefix still fit in text.
std::string Hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// An empty ZARVO_TEST_PICTURES counts as unset; the folder is then test-pictures under the current
// directory.
std::filesystem::path PictureFolder() {
    const char* folder = std::getenv("ZARVO_TEST_PICTURES");
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder)
                                                : std::filesystem::current_path() / "test-pictures";
}

// The comparison of two pictures whose values are turned into colours by colour.
template <typename Value, typename Colour>
testing::AssertionResult Compare(const std::string& name, int32_t width, int32_t height, std::span<const Value> actual,
                                 std::span<const Value> expected, Colour colour, int digits) {
    // The product is formed in size_t, not in int32_t. Both sizes are checked against it before a
    // pixel is read, because the loops below index both spans up to count.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (actual.size() != count || expected.size() != count) {
        return testing::AssertionFailure()
               << name << ": a " << width << "x" << height << " picture has " << count << " pixels, but actual has "
               << actual.size() << " and expected " << expected.size();
    }
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < count; ++i) {
        // The counter moves only for a differing pixel, and first is set while it was still 0, so
        // it keeps the earliest index.
        if (actual[i] != expected[i] && differing++ == 0) first = i;
    }
    // Equal pictures leave here and write no files. Empty ones do too, so the division by width
    // below never meets a zero: a differing pixel needs a count above 0.
    if (differing == 0) return testing::AssertionSuccess();

    std::vector<uint32_t> actualRgb(count), expectedRgb(count), difference(count);
    for (size_t i = 0; i < count; ++i) {
        actualRgb[i] = colour(actual[i]);
        expectedRgb[i] = colour(expected[i]);
        // The expected picture at a third of its brightness, the differing pixels red.
        const uint32_t dim = (expectedRgb[i] >> 2) & 0x3F3F3F;
        difference[i] = actual[i] != expected[i] ? 0xFF0000u : dim;
    }
    const std::filesystem::path folder = PictureFolder();
    // This overload reports through error instead of throwing. A folder that could not be made
    // shows up as a failed WritePng, and the mismatch is still reported.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string stem = (folder / name).string();
    const bool written = WritePng(stem + "-actual.png", width, height, actualRgb) &&
                         WritePng(stem + "-expected.png", width, height, expectedRgb) &&
                         WritePng(stem + "-difference.png", width, height, difference);
    // Pixels are stored row by row: with width 640, index 1290 is x = 10, y = 2.
    const auto x = static_cast<int32_t>(first % static_cast<size_t>(width));
    const auto y = static_cast<int32_t>(first / static_cast<size_t>(width));
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << name << ": " << differing << " of " << count << " pixels differ; the first at (" << x << ", " << y
            << ") is " << Hex(actual[first], digits) << " where " << Hex(expected[first], digits) << " was expected; ";
    if (written) {
        failure << "see " << stem << "-{actual,expected,difference}.png";
    } else {
        failure << "the pictures could not be written to " << folder.string();
    }
    return failure;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Index 0x80 becomes 0x808080.
const Palette& GrayRamp() {
    static const Palette ramp = [] {
        Palette palette{};
        for (uint32_t v = 0; v < 256; ++v) palette[v] = v << 16 | v << 8 | v;
        return palette;
    }();
    return ramp;
}

testing::AssertionResult SamePicture(const std::string& name, int32_t width, int32_t height,
                                     std::span<const uint8_t> actual, std::span<const uint8_t> expected,
                                     const Palette& palette) {
    // The indices are compared, not their colours: two indices that the palette maps to one colour
    // still differ, and then only the difference picture shows where.
    return Compare(
        name, width, height, actual, expected, [&](uint8_t v) { return palette[v]; }, 2);
}

testing::AssertionResult SamePicture(const std::string& name, int32_t width, int32_t height,
                                     std::span<const uint32_t> actual, std::span<const uint32_t> expected) {
    // The mask shapes only the written pictures. The comparison takes all 32 bits, so 0x01000000
    // and 0 differ although both are drawn black.
    return Compare(
        name, width, height, actual, expected, [](uint32_t v) { return v & 0xFFFFFFu; }, 6);
}

bool WritePng(const std::string& path, int32_t width, int32_t height, std::span<const uint32_t> rgb) {
    // Checked before fopen, whose "wb" mode would empty an existing file. The size match also
    // keeps the row loop inside rgb.
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // One test covers both failures, since info is null whenever png is. png_destroy_write_struct
    // accepts a pointer to a null png.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    // An error in a libpng call below jumps back here with a nonzero value. row and file are
    // constructed before this point, so the jump skips no destructor and the return releases both.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = rgb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            // The casts keep the low byte of each shift: 0x123456 is stored as 0x12, 0x34, 0x56,
            // and bits above 24 are dropped.
            row[3 * static_cast<size_t>(x)] = static_cast<png_byte>(pixel >> 16);
            row[3 * static_cast<size_t>(x) + 1] = static_cast<png_byte>(pixel >> 8);
            row[3 * static_cast<size_t>(x) + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint32_t>& rgb) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    // The format must be set first, because PNG_IMAGE_SIZE depends on it: three bytes a pixel for
    // PNG_FORMAT_RGB.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows without padding, so pixel i starts at byte 3 * i in the loop
    // below.
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    // The outputs are assigned only once decoding has succeeded; a failed read leaves the caller's
    // values as they were.
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<uint32_t>(bytes[3 * i]) << 16 | static_cast<uint32_t>(bytes[3 * i + 1]) << 8 |
                 bytes[3 * i + 2];
    }
    return true;
}

testing::AssertionResult SameAsGolden(const std::string& path, int32_t width, int32_t height,
                                      std::span<const uint32_t> actual) {
    // An update does not end the check: the file just written is read back and compared like any
    // other. Only the first character of the variable counts, and it must be 1.
    if (const char* update = std::getenv("ZARVO_UPDATE_GOLDEN"); update != nullptr && *update == '1') {
        if (!WritePng(path, width, height, actual)) return testing::AssertionFailure() << "could not write " << path;
    }
    int32_t goldenWidth = 0, goldenHeight = 0;
    std::vector<uint32_t> golden;
    if (!ReadPng(path, goldenWidth, goldenHeight, golden)) {
        return testing::AssertionFailure() << "no golden picture " << path << " (ZARVO_UPDATE_GOLDEN=1 writes it)";
    }
    // Compare sees only pixel counts, so without this test a 20x10 golden would be accepted as the
    // size of a 10x20 picture.
    if (goldenWidth != width || goldenHeight != height) {
        return testing::AssertionFailure()
               << path << " is " << goldenWidth << "x" << goldenHeight << ", the picture " << width << "x" << height;
    }
    // The file name without folder and extension names the pictures written on a mismatch, so they
    // go to PictureFolder and not beside the golden one.
    return SamePicture(std::filesystem::path(path).stem().string(), width, height, actual, golden);
}

}  // namespace test_pictures
