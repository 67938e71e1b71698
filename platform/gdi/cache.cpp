// Cache sizes from sysfs (/sys/devices/system/cpu/cpu0/cache/indexN/{level,type,size}), else
// from sysconf.
#include "gdi/cache.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace zarvo::gdi {

namespace {

// A sysfs cache size such as "32768K"; 0 when it is not one.
size_t ParseCacheSize(const std::string& text) {
    size_t value = 0, at = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = value * 10 + static_cast<size_t>(text[at] - '0');
    if (at == 0) return 0;
    // The shift turns the suffix into bytes: "32768K" gives 32768 << 10 = 33554432. Digits without
    // K or M count as bytes.
    if (at < text.size() && text[at] == 'K') return value << 10;
    if (at < text.size() && text[at] == 'M') return value << 20;
    return value;
}

size_t FromSysfs(int level) {
    size_t bytes = 0;
    int32_t deepest = 0;
    // An index whose files are absent or unreadable is passed over rather than ending the search,
    // so a gap in the numbering does no harm.
    for (int32_t index = 0; index < 16; ++index) {
        const std::string folder = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
        std::ifstream levelFile(folder + "level"), typeFile(folder + "type"), sizeFile(folder + "size");
        int32_t at = 0;
        std::string type, size;
        if (!(levelFile >> at) || !(typeFile >> type) || !(sizeFile >> size)) continue;
        if (type == "Instruction") continue;
        // Level 0 keeps the deepest level met so far: with levels 1, 2 and 3 in turn, each
        // replaces the one before and level 3's size remains.
        if (level == 0 ? at >= deepest : at == level) {
            deepest = at;
            bytes = ParseCacheSize(size);
        }
    }
    return bytes;
}

size_t FromSysconf(int level) {
#if defined(_SC_LEVEL2_CACHE_SIZE) && defined(_SC_LEVEL3_CACHE_SIZE)
    const int names[] = {_SC_LEVEL3_CACHE_SIZE, _SC_LEVEL2_CACHE_SIZE};
    // Level 3 comes first so that level 0 gets the deeper size, and level 2's only when sysconf
    // reports 0 or -1 for level 3.
    for (const int name : names) {
        if (level == 2 && name != _SC_LEVEL2_CACHE_SIZE) continue;
        if (level == 3 && name != _SC_LEVEL3_CACHE_SIZE) continue;
        const long size = sysconf(name);
        if (size > 0) return static_cast<size_t>(size);
    }
#else
    (void)level;
#endif
    return 0;
}

}  // namespace

size_t CacheBytes(int level, size_t fallback) {
    // Zero means unknown at each stage and passes the question on. Nothing is kept between calls,
    // so each call opens the sysfs files again.
    size_t bytes = FromSysfs(level);
    if (bytes == 0) bytes = FromSysconf(level);
    return bytes > 0 ? bytes : fallback;
}

}  // namespace zarvo::gdi
