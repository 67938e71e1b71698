/*
 * Starts programs for the capture tests and turns a frame stream, a GIF or a PNG into one common
 * form, Picture: a table of 256 red, green, blue triples and one index byte per pixel. Since the
 * three readers share that form, a test can compare pictures across formats directly. Each reader
 * sets only what its format carries and leaves the other fields at their defaults. The GIF and PNG
 * readers copy what they need before they free the library's structures, so a returned picture
 * stands alone.
 */
#include "capture_support.h"

#include "child_status.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace capture_test {

// Merges the environment, forks, collects the output through a pipe until it closes, and only then
// waits. Waiting first could hang: a child with more output than the pipe holds would block for
// ever.
Finished Run(const std::vector<std::string>& argv, const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> environment;
    // Drops each variable named in changes, by the text before '=': "PATH=/bin" is looked up as
    // "PATH". A replaced variable thus appears once, and one mapped to nullopt is gone.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (changes.find(text.substr(0, text.find('='))) == changes.end()) environment.push_back(text);
    }
    for (const auto& [name, value] : changes) {
        if (value) environment.push_back(name + "=" + *value);
    }
    // The pointer arrays point into argv and environment, which must stay unchanged until execve.
    // They are built before fork, so the child has nothing to allocate.
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    Finished finished;
    int out[2];
    // With O_CLOEXEC the pipe's own descriptors close at exec, while the dup2 copies on 1 and 2
    // stay open.
    if (pipe2(out, O_CLOEXEC) != 0) return finished;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        execve(args[0], args.data(), envp.data());
        // _exit skips the parent's exit handlers and buffered output, which the child has copies
        // of; 127 is the shell's code for a command not found.
        _exit(127);
    }
    // While this process kept a write end open, read would never return 0.
    close(out[1]);
    char chunk[4096];
    ssize_t got;
    while ((got = read(out[0], chunk, sizeof chunk)) != 0) {
        if (got > 0) finished.output.append(chunk, static_cast<size_t>(got));
        else if (errno != EINTR) break;
    }
    close(out[0]);
    const std::optional<int> status = test_support::WaitStatus(pid);
    finished.exited = status && WIFEXITED(*status);
    finished.code = test_support::ExitCode(status);
    finished.signal = status && WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
    return finished;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<Picture> ReadFrameStream(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    // Through uint8_t, because a signed char of 0x80 or more would spread its sign over the higher
    // bytes.
    auto at = [&bytes](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    std::vector<Picture> frames;
    size_t offset = 0;
    // A record is 12 bytes of header (mark, tick, width, height), 768 of palette, then the pixels.
    // Reading stops at the first record that is cut short or lacks the mark.
    while (offset + 12 + 768 <= bytes.size() && bytes.compare(offset, 4, "ZFRM") == 0) {
        Picture frame;
        // Little-endian: E8 03 00 00 is tick 1000. The top byte is widened to unsigned before the
        // shift, to keep it out of an int's sign bit.
        frame.tick = at(offset + 4) | at(offset + 5) << 8 | at(offset + 6) << 16 |
                     static_cast<uint32_t>(at(offset + 7)) << 24;
        frame.width = at(offset + 8) | at(offset + 9) << 8;
        frame.height = at(offset + 10) | at(offset + 11) << 8;
        offset += 12;
        std::memcpy(frame.palette.data(), bytes.data() + offset, 768);
        offset += 768;
        const size_t size = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        if (offset + size > bytes.size()) break;
        frame.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                            bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::optional<Gif> ReadGif(const std::string& path) {
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (file == nullptr) return std::nullopt;
    // Reads the whole file into memory; the file must be closed on failure too.
    if (DGifSlurp(file) != GIF_OK) {
        DGifCloseFile(file, &error);
        return std::nullopt;
    }
    Gif gif;
    gif.width = file->SWidth;
    gif.height = file->SHeight;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage& image = file->SavedImages[i];
        Picture frame;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        // Only a local table is read; a frame without one keeps an all-zero palette.
        if (const ColorMapObject* colours = image.ImageDesc.ColorMap) {
            for (int c = 0; c < colours->ColorCount && c < 256; ++c) {
                frame.palette[3 * c] = colours->Colors[c].Red;
                frame.palette[3 * c + 1] = colours->Colors[c].Green;
                frame.palette[3 * c + 2] = colours->Colors[c].Blue;
            }
        }
        frame.pixels.assign(image.RasterBits, image.RasterBits + frame.width * frame.height);
        GraphicsControlBlock control;
        // A frame without a control block keeps delay 0 and transparent -1.
        if (DGifSavedExtensionToGCB(file, i, &control) == GIF_OK) {
            frame.delayCs = static_cast<uint16_t>(control.DelayTime);
            frame.transparent = control.TransparentColor;
        }
        gif.frames.push_back(std::move(frame));
    }
    // The looping extension rides on the first image: "NETSCAPE2.0" then the sub-block 1, count.
    for (int i = 0; file->ImageCount > 0 && i + 1 < file->SavedImages[0].ExtensionBlockCount; ++i) {
        // giflib stores a sub-block as the next entry, hence the pairs i and i + 1. A loop count
        // of 0 0 means without end.
        const ExtensionBlock* block = file->SavedImages[0].ExtensionBlocks;
        if (block[i].Function == APPLICATION_EXT_FUNC_CODE && block[i].ByteCount == 11 &&
            std::memcmp(block[i].Bytes, "NETSCAPE2.0", 11) == 0 && block[i + 1].ByteCount == 3 &&
            block[i + 1].Bytes[0] == 1 && block[i + 1].Bytes[1] == 0 && block[i + 1].Bytes[2] == 0) {
            gif.loopsForever = true;
        }
    }
    DGifCloseFile(file, &error);
    return gif;
}

namespace {

bool DecodePng(png_structp png, png_infop info, FILE* file, Picture& picture) {
    // libpng reports errors by jumping back here, past any destructors in between; so the file,
    // the structures and the picture belong to the caller.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE || png_get_bit_depth(png, info) != 8) return false;
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    for (int c = 0; c < count && c < 256; ++c) {
        picture.palette[3 * c] = colours[c].red;
        picture.palette[3 * c + 1] = colours[c].green;
        picture.palette[3 * c + 2] = colours[c].blue;
    }
    picture.width = static_cast<int32_t>(png_get_image_width(png, info));
    picture.height = static_cast<int32_t>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    for (int32_t y = 0; y < picture.height; ++y)
        picture.pixels.insert(picture.pixels.end(), rows[y], rows[y] + picture.width);
    return true;
}

}  // namespace

std::optional<Picture> ReadPalettePng(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    Picture picture;
    const bool ok = info != nullptr && DecodePng(png, info, file, picture);
    // Accepts null pointers, so every outcome, a failed creation included, is cleaned up on this
    // one path.
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (!ok) return std::nullopt;
    return picture;
}

}  // namespace capture_test
