// Hands the shared resource caches what they need of the layers above the
// league: the network sync point, the replay module's allocator lists and
// the graphics device's textures over cache memory. Called once at start-up.
#pragma once

void Main_InstallCacheServices();
