// The time every exported frame advances a reel or a replay by: 1/24 s,
// the exported video's frame rate.
#pragma once

float Replay_GetExportFrameTime();
