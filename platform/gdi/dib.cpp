// SetDIBitsToDevice for 8-bit DIBs.
#include "gdi/colour.h"
#include "gdi/raster.h"

int16_t SetDIBitsToDevice(HDC dc, int16_t destX, int16_t destY, int16_t width, int16_t height, int16_t srcX,
                          int16_t srcY, UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info,
                          UINT colourUse) {
    (void)dc, (void)destX, (void)destY, (void)width, (void)height, (void)srcX, (void)srcY, (void)startScan;
    (void)scanLines, (void)bits, (void)info, (void)colourUse;
    return 0;
}
