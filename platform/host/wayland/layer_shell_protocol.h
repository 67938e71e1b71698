// The layer shell's generated client header, for C++: one of its requests has an argument named
// "namespace", a C++ keyword, which is renamed while the header is read.
#pragma once

#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
