// The presenter: hands the screen to the host as a frame whenever pixels or palette changed.
#include <array>
#include <vector>

#include "core/layer.h"
#include "gdi/colour.h"
#include "gdi/convert.h"
#include "gdi/state.h"

namespace zarvo::gdi {

void PresentIfDirty() {
    if (!host::Installed()) return;
    EnsureScreen();
    Screen& screen = TheScreen();
    host::Host& host = host::Current();
    if (!screen.dirty || !host.FrameDue()) return;

    std::array<uint8_t, 768> palette{};
    std::array<uint32_t, 256> table{};
    for (size_t i = 0; i < 256; ++i) {
        const PALETTEENTRY& e = screen.system[i];
        palette[3 * i] = e.peRed;
        palette[3 * i + 1] = e.peGreen;
        palette[3 * i + 2] = e.peBlue;
        table[i] = PackEntry(e);
    }
    host::Frame frame{host.Now(), screen.width, screen.height, screen.width, {}, palette, {}};
    static std::vector<uint32_t> rgb;
    if (screen.device == DeviceKind::TrueColour24) {
        frame.rgb32 = screen.pixels32;
    } else {
        frame.pixels8 = screen.pixels8;
        if (host.WantsRgb()) {
            rgb.resize(screen.pixels8.size());
            ConvertIndexed(screen.pixels8.data(), screen.width, rgb.data(), screen.width, screen.width,
                           screen.height, table.data());
            frame.rgb32 = rgb;
        }
    }
    screen.dirty = false;
    host.Present(frame);
}

}  // namespace zarvo::gdi
