// The front end's reading of display modes and its renderer flags.
#pragma once
#include <cstdint>

struct GFX_DISPLAY_MODE;

// Gets mode index of the adapter. A mode taller than wide is refused unless
// windowed; a windowed one gets the height and window height of three
// quarters of its width, rounded down to a multiple of 8.
int FrontEnd_GetDisplayMode(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* mode);
// Floor reflection 16 when on, 32 when off, with shader detail 3 when on,
// 4 when off; the caller passes the two configuration values.
int FrontEnd_SetRenderFlags(int32_t floor_reflection, int32_t shader_detail);
