// Recording on and off for tests whose code runs only while a match is
// recorded: a small live recorder on the main heap (kept for the process),
// started or stopped.
#pragma once
#include "engine/memory/main_heap.h"
#include "presentation/replay/replay_recorder.h"

namespace replay_recording {

inline void SetRecording(int on) {
  if (!on) return Replay_StopRecording();
  if (!Replay_GetRecorder().buffer) Replay_CreateRecorder(256 * 1024, Main_GetMainHeap());
  Replay_StartRecording();
}

}  // namespace replay_recording
