/*
 * Gives the constant export step, about 41.7 ms a frame.
 */
#include "presentation/replay/reel_frame_time.h"

float Replay_GetExportFrameTime() { return 1.0f / 24.0f; }
