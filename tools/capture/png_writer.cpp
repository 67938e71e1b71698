/*
 * Encodes one frame through libpng into an OutputFile. WritePng sets up libpng's structs, the
 * palette and the row pointers, then calls Encode. On an error OnError jumps back into Encode,
 * which returns false, so WritePng destroys the structs either way. A failed file write does not
 * stop the encoding; OutputFile remembers it for Commit.
 */
#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace zarvo::capture {

namespace {

void WriteToOutput(png_structp png, png_bytep data, png_size_t size) {
    static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, size);
}

// Given instead of null, for which libpng would use its own flush, one that expects a FILE.
void FlushNothing(png_structp) {}

// libpng reports errors by jumping back to the setjmp in Encode, after this keeps the message.
void OnError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng does not allow an error handler to return.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything that the jump may skip over lives in the caller, so no destructor is bypassed.
bool Encode(png_structp png, png_infop info, const CapturedFrame& frame, const png_color* palette, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 256);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

bool WritePng(OutputFile& output, const CapturedFrame& frame, std::string& error) {
    std::string message = "libpng failed";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Serves both failures: libpng accepts a null png here, and frees one that got no info
        // struct.
        png_destroy_write_struct(&png, nullptr);
        error = "cannot start libpng";
        return false;
    }
    png_set_write_fn(png, &output, WriteToOutput, FlushNothing);

    std::vector<png_color> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        // Entry 2, for example, takes bytes 6, 7 and 8.
        palette[i] = {frame.palette[3 * i], frame.palette[3 * i + 1], frame.palette[3 * i + 2]};
    }
    std::vector<png_bytep> rows(static_cast<size_t>(frame.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        // Points into the frame's own pixels without a copy: at width 320, row 2 starts at index
        // 640. The cast is there because libpng's row type is not const.
        rows[y] = const_cast<png_bytep>(frame.pixels.data() + y * static_cast<size_t>(frame.width));
    }
    const bool ok = Encode(png, info, frame, palette.data(), rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) error = "cannot encode the PNG: " + message;
    return ok;
}

}  // namespace zarvo::capture
