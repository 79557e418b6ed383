#include "presentation/replay/game_capture.h"

namespace game_capture_local {
float g_game_time = 0.0f;
uint32_t g_holds = 0;
}  // namespace game_capture_local

// Nothing records an event yet, so the history is empty already.
void Replay_ResetDirectorEventHistory() {}

void Replay_AdvanceGameTime(int32_t clocks_running, float dt) {
  if (clocks_running) game_capture_local::g_game_time += dt;
}
float Replay_GetGameTime() { return game_capture_local::g_game_time; }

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
