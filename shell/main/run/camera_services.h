// Hands the camera system what it asks of the layers above it (the
// director included): the player models' draw mode, the arena's crowd cut time and focus distance, the
// match frame's updating test and the online game test. Called once at
// start-up.
#pragma once

#include <cstdint>

void Main_InstallCameraServices();
// Hands the director operations to the rule runtime's natives tables (both
// registries); a row whose parameter kinds differ from the runtime's is
// left empty. Answers the rows installed.
int32_t Main_InstallDirectorNatives();
