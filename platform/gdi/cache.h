// The processor's cache sizes, read once from the system: the conversion kernel chooses its
// stores by the last level's size, the draw queue its bands by the second level's.
#pragma once

#include <cstddef>

namespace zarvo::gdi {

// The size in bytes of the first processor's data or unified cache of the given level (the
// deepest one for level 0), from sysfs, else from sysconf; fallback when neither knows.
size_t CacheBytes(int level, size_t fallback);

}  // namespace zarvo::gdi
