// The image buffers: the pixel block, larger than 64 KB on most screens and addressed with
// 32-bit offsets, and the bitmap header with its table of palette indices.
#include "plasma.h"
#include "shell/shell.h"

PlasmaImage plasmaImage;
int16_t buffersAllocated = 0;

namespace {

constexpr UINT kPlasmaColours = 235;
// Room for a colour table of 256 four-byte entries, of which the first 235 16-bit words are used.
constexpr UINT kHeaderBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

void FillBitmapHeader(BITMAPINFO* info, int16_t width, int16_t height) {
    BITMAPINFOHEADER& header = info->bmiHeader;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;  // positive: row 0 is the bottom line
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biClrUsed = kPlasmaColours;
    // With DIB_PAL_COLORS the colour table holds 16-bit logical-palette indices: pixel v shows
    // entry v of the palette selected into the device context.
    WORD* table = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER));
    for (UINT i = 0; i < kPlasmaColours; ++i) table[i] = static_cast<WORD>(i);
}

}  // namespace

int16_t AllocatePlasmaBuffers() {
    const uint32_t stride = (static_cast<uint32_t>(clientWidth) + 3) & ~uint32_t{3};
    const uint32_t size = stride * (static_cast<uint32_t>(clientHeight) + 3);

    GlobalCompact(size);
    HGLOBAL pixelBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    BYTE* pixels = pixelBlock ? static_cast<BYTE*>(GlobalLock(pixelBlock)) : nullptr;
    HLOCAL headerBlock = LocalAlloc(LMEM_ZEROINIT, kHeaderBytes);
    BITMAPINFO* header = headerBlock ? static_cast<BITMAPINFO*>(LocalLock(headerBlock)) : nullptr;

    if (pixels == nullptr || header == nullptr) {
        OutputDebugString("Could not allocate buffers");
        // Half a set is of no use; what was had goes back so that a later start can try again.
        if (pixels) GlobalUnlock(pixelBlock);
        if (pixelBlock) GlobalFree(pixelBlock);
        if (header) LocalUnlock(headerBlock);
        if (headerBlock) LocalFree(headerBlock);
        return 0;
    }

    FillBitmapHeader(header, clientWidth, clientHeight);
    plasmaImage = {clientWidth, clientHeight, stride, pixelBlock, pixels, headerBlock, header};
    buffersAllocated = 1;
    return 1;
}

void FreePlasmaBuffers() {
    if (!buffersAllocated) return;
    buffersAllocated = 0;
    LocalUnlock(plasmaImage.headerBlock);
    LocalFree(plasmaImage.headerBlock);
    GlobalUnlock(plasmaImage.pixelBlock);
    GlobalFree(plasmaImage.pixelBlock);
    plasmaImage = {};
}
