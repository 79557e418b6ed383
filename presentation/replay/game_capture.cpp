#include "presentation/replay/game_capture.h"

#include "gameplay/coach/capture_marks.h"

namespace game_capture_local {
uint32_t g_holds = 0;
}  // namespace game_capture_local

void Replay_HoldCapture(int32_t reason) {
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds |= 1u << reason;
  // A hold drops every open capture mark, but for reasons 1, 2 and 5.
  if (reason != 1 && reason != 2 && reason != 5) GameType_CloseOpenCaptureMarks(1);
}
void Replay_ReleaseCapture(int32_t reason) {
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds &= ~(1u << reason);
}
uint32_t Replay_GetCaptureHolds() { return game_capture_local::g_holds; }

uint8_t* Replay_FindCaptureEntry(uint32_t, int32_t) { return nullptr; }
void Replay_WriteMarkerEntry(uint32_t) {}
void Replay_KeepEntry(uint32_t) {}

void Replay_FindCaptureRecord(int32_t, int32_t, GAME_ACTOR*, int32_t) {}
