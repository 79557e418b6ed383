// The reel's export: the 30 s limit of a shared video, export playback and
// the per-frame export step that advances the reel by the speed in effect x
// 1/24 s for each frame handed to the exporter. Main thread only.
#pragma once
#include <cstdint>

constexpr float REEL_VIDEO_LIMIT = 30.0f;
// 1 when the reel may be shared as a video (played length within 30 s).
int32_t Replay_CanExportReelVideo();
void Replay_StartExportPlayback();
// One export frame: the step advanced; 0 once the reel's end is reached.
int32_t Replay_ExportStep();
