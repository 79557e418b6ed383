// Hands the uniform lettering the renderer's textures and the text
// module's texel copies, and the stat sheet tokens and the update rate the
// camera, statistics, overlay and fraction-text services they call, and the
// light set the arena's fill object.
// Called once at start-up.
#pragma once

void Main_InstallUniformServices();
