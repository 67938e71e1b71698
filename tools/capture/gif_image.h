// One frame as a GIF image: the image descriptor, the frame's system palette as the local
// colour table, and the LZW-compressed indices, encoded by giflib. Frames are independent of
// each other, so they can be encoded on several threads and joined in order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frame_reader.h"

namespace zarvo::capture {

// The bytes of frame's image, from its image separator to its last data sub-block, ready to be
// placed after a graphic control extension; nullopt when giflib fails. Takes the frame by value:
// giflib masks the indices in place.
std::optional<std::vector<uint8_t>> EncodeGifImage(CapturedFrame frame);

}  // namespace zarvo::capture
