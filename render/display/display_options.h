// The display module's six options: 0 stall the processor at frame end,
// 1 flip queue length, 2 flip queue sleep, 3 vertical sync, 4 the main
// thread's processor, 5 the GPU thread's processor. The display module
// reads them when it presents a frame.
#pragma once
#include <cstdint>

enum GFX_DISPLAY_OPTION : int32_t {
  GFX_DISPLAY_OPTION_STALL_CPU = 0,
  GFX_DISPLAY_OPTION_FLIP_QUEUE_LENGTH = 1,
  GFX_DISPLAY_OPTION_FLIP_QUEUE_SLEEP = 2,
  GFX_DISPLAY_OPTION_VSYNC = 3,
  GFX_DISPLAY_OPTION_MAIN_THREAD = 4,
  GFX_DISPLAY_OPTION_GPU_THREAD = 5,
  GFX_DISPLAY_OPTION_COUNT = 6,
};

// 0 for an index outside 0..5.
int Gfx_SetDisplayOption(int32_t index, int32_t value);
// 0 for an index outside 0..5.
int32_t Gfx_GetDisplayOption(int32_t index);
