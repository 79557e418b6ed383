// Hands the camera system what it asks of the layers above it: the player
// models' draw mode, the arena's crowd cut time and focus distance, the
// match frame's updating test and the online game test. Called once at
// start-up.
#pragma once

void Main_InstallCameraServices();
