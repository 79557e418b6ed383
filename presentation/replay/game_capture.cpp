#include "presentation/replay/game_capture.h"

namespace game_capture_local {
uint32_t g_holds = 0;
}  // namespace game_capture_local

void Replay_HoldCapture(int32_t reason) {
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds |= 1u << reason;
}
void Replay_ReleaseCapture(int32_t reason) {
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds &= ~(1u << reason);
}
uint32_t Replay_GetCaptureHolds() { return game_capture_local::g_holds; }

uint8_t* Replay_FindCaptureEntry(uint32_t, int32_t) { return nullptr; }
void Replay_WriteMarkerEntry(uint32_t) {}
void Replay_KeepEntry(uint32_t) {}

void Replay_FindCaptureRecord(int32_t, int32_t, GAME_ACTOR*, int32_t) {}
