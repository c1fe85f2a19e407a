// What the tests of the toolkit's drawing share: the application's arguments, plain colours,
// and rectangles and points built from ints in the toolkit's member order.
#pragma once

#include <cstdint>

#include "window/toolkit/xvt.h"
#include "window/toolkit/xvt_draw.h"

namespace xvt_pixels {

inline char program[] = "zelkor";
inline char* arguments[] = {program, nullptr};

constexpr COLOR black = 0x000000u;
constexpr COLOR white = 0xFFFFFFu;
constexpr COLOR red = 0xFF0000u;
constexpr COLOR blue = 0x0000FFu;

inline RCT rct(int top, int left, int bottom, int right) {
    return RCT{static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
               static_cast<int16_t>(right)};
}

inline PNT pnt(int h, int v) {
    return PNT{static_cast<int16_t>(v), static_cast<int16_t>(h)};
}

} // namespace xvt_pixels
