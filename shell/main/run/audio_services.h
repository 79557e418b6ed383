// Hands the audio code what it asks of the layers above it: the active
// match and the screen fade. Called once at start-up.
#pragma once
#include <cstdint>

void Main_InstallAudioServices();
// The audio natives' rows (audio/system/audio_natives.h) and the arena
// crowd's (presentation/arena/audio/crowd_natives.h) in both registries'
// tables, each where the row's class has the native's kinds; the number
// installed.
int32_t Main_InstallAudioNatives();
