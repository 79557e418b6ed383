// Menu input of one controller in slot 0: `pressed` holds the buttons it
// pressed this frame (read as pressed and as repeated), consuming clears
// their bits, the start of a frame clears them all; every other slot is
// absent and the sticks rest.
#pragma once
#include <cstdint>

#include "ui/menu/menu_process.h"

namespace menu_input_fixture {

inline uint32_t pressed = 0;
inline constexpr MENU_INPUT_SERVICES kSlotZero = {
    [](int32_t) { pressed = 0; },
    [](int32_t s, int32_t) { return s == 0 ? 1 : 0; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    [](int32_t s, int32_t) { return s == 0 ? pressed : 0u; },
    nullptr,
    [](int32_t, int32_t, int32_t) { return 0.0f; },
    [](int32_t s, uint32_t mask) {
      if (s == 0) pressed &= ~mask;
    },
    nullptr};

}  // namespace menu_input_fixture
