// The platform run-time's generator, written from its rule (state x 214013 + 2531011, bits 16..30)
// so that tests predict a program's rand() draws independently of the code under test.
#pragma once

#include <cstdint>

struct ReferenceRand {
    uint32_t state;  // as srand(seed) leaves it: the seed itself
    int32_t operator()() {
        state = state * 214013u + 2531011u;
        return static_cast<int32_t>((state >> 16) & 0x7FFF);
    }
};
