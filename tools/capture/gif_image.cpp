/*
 * Encodes one frame in memory as a complete GIF through giflib, with the frame's palette as the
 * image's own colour table, then cuts off the file header and the trailer. What is left begins at
 * the image separator, ready to stand among the blocks of a longer GIF. A giflib failure or an
 * unexpected layout gives an empty result.
 */
#include "gif_image.h"

#include <gif_lib.h>

namespace zarvo::capture {

namespace {

// What giflib puts before the first image when asked for a file without a global colour table:
// the 6-byte signature and the 7-byte logical screen descriptor.
constexpr size_t kFileHeaderSize = 13;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;

// giflib takes a returned count other than size as a write error.
int AppendToVector(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeGifImage(CapturedFrame frame) {
    std::vector<uint8_t> bytes;
    bytes.reserve(frame.pixels.size() / 2 + 1024);
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToVector, &error);
    if (gif == nullptr) return std::nullopt;

    ColorMapObject* colours = GifMakeMapObject(256, nullptr);
    bool ok = colours != nullptr;
    if (ok) {
        for (int i = 0; i < 256; ++i) {
            colours->Colors[i] = {frame.palette[3 * i], frame.palette[3 * i + 1], frame.palette[3 * i + 2]};
        }
    }
    ok = ok && EGifPutScreenDesc(gif, frame.width, frame.height, 8, 0, nullptr) == GIF_OK &&
         EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, colours) == GIF_OK &&
         EGifPutLine(gif, frame.pixels.data(), frame.width * frame.height) == GIF_OK;
    if (colours != nullptr) GifFreeMapObject(colours);
    // The close stands before "&& ok" so that it runs even after an earlier failure; it also
    // writes the trailer checked below.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;

    if (!ok || bytes.size() <= kFileHeaderSize + 1 || bytes[kFileHeaderSize] != kImageSeparator ||
        bytes.back() != kTrailer) {
        return std::nullopt;
    }
    bytes.pop_back();
    bytes.erase(bytes.begin(), bytes.begin() + kFileHeaderSize);
    return bytes;
}

}  // namespace zarvo::capture
