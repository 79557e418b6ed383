// The settings screen's variant of the renderer flags: it refreshes its own
// state, then hands the floor-reflection and shader-detail flags of the
// configuration to the renderer. The settings screen keeps no state of its
// own before it is built.
#pragma once

int FrontEnd_ApplyRenderFlags();
