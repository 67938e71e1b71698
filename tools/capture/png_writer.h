// The last frame of a capture as a palette PNG: the frame's indices with its system palette.
#pragma once

#include <string>

#include "frame_reader.h"
#include "output_file.h"

namespace zarvo::capture {

// Writes frame to output as an 8-bit palette PNG with the 256 system entries; false, with
// libpng's reason in error, when it fails.
bool WritePng(OutputFile& output, const CapturedFrame& frame, std::string& error);

}  // namespace zarvo::capture
