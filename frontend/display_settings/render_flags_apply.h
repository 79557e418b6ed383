// The settings screen's variant of the renderer flags: it refreshes its own
// state, then hands the floor-reflection and shader-detail flags of the
// configuration to the renderer. The caller passes the two configuration
// values. The settings screen keeps no state of its own before it is built.
#pragma once
#include <cstdint>

int FrontEnd_ApplyRenderFlags(int32_t floor_reflection, int32_t shader_detail);
