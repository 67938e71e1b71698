// The screen's size in the layer's 16-bit coordinates.
#include <algorithm>

#include "core/screen_size.h"

namespace zarvo::core {

host::Size ScreenSize() {
    if (!host::Installed()) return {0, 0};
    const host::Size size = host::Current().ScreenSize();
    return {std::clamp<int32_t>(size.width, 0, 32767), std::clamp<int32_t>(size.height, 0, 32767)};
}

}  // namespace zarvo::core
