/*
 * Holds the bookkeeping of replay capture: a word of hold bits, a linked list of channels and one
 * buffer that payloads are cut from. A channel must be linked before a reserve gives it bytes.
 * Keyframes and states share one cursor, so their payloads lie in the buffer in call order.
 * Payloads are not freed singly: setting the buffer again rewinds the cursor, and bytes handed out
 * earlier may then be overwritten.
 */
#include "presentation/replay/game_capture.h"

#include "gameplay/coach/capture_marks.h"

namespace game_capture_local {
uint32_t g_holds = 0;
REPLAY_CAPTURE_CHANNEL* g_channels = nullptr;
uint8_t* g_reserve = nullptr;
int32_t g_reserve_size = 0;
int32_t g_reserve_used = 0;

uint8_t* Reserve(const REPLAY_CAPTURE_CHANNEL* channel, int32_t size) {
  if (!g_reserve || !channel || !channel->linked || size <= 0) return nullptr;
  // Rounds the cursor up to a multiple of 4: 5 used bytes give offset 8, and 8 stays 8.
  const int32_t at = (g_reserve_used + 3) & ~3;
  // The rounded offset can pass the end: 9 used of 10 gives 12, and 10 - 12 = -2 refuses even one
  // byte. A refusal leaves the cursor unmoved.
  if (size > g_reserve_size - at) return nullptr;
  g_reserve_used = at + size;
  return g_reserve + at;
}
}  // namespace game_capture_local

void Replay_HoldCapture(int32_t reason) {
  // Holds are bits, not counts: reason 3 sets 0x8, and one release clears it however often it was
  // held.
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds |= 1u << reason;
  // A hold drops every open capture mark, but for reasons 1, 2 and 5.
  if (reason != 1 && reason != 2 && reason != 5) GameType_CloseOpenCaptureMarks(1);
}
void Replay_ReleaseCapture(int32_t reason) {
  if (reason >= 0 && reason < REPLAY_CAPTURE_HOLD_REASONS) game_capture_local::g_holds &= ~(1u << reason);
}
uint32_t Replay_GetCaptureHolds() { return game_capture_local::g_holds; }

void Replay_LinkChannel(REPLAY_CAPTURE_CHANNEL* channel) {
  if (!channel || channel->linked) return;
  channel->next = game_capture_local::g_channels;
  channel->linked = 1;
  game_capture_local::g_channels = channel;
}
void Replay_UnlinkChannel(REPLAY_CAPTURE_CHANNEL* channel) {
  if (!channel || !channel->linked) return;
  // Walking the address of each link lets the head and a middle channel be removed by the same
  // assignment.
  for (REPLAY_CAPTURE_CHANNEL** p = &game_capture_local::g_channels; *p; p = &(*p)->next)
    if (*p == channel) {
      *p = channel->next;
      break;
    }
  channel->next = nullptr;
  channel->linked = 0;
}
int32_t Replay_IsChannelLinked(const REPLAY_CAPTURE_CHANNEL* channel) { return channel && channel->linked ? 1 : 0; }
REPLAY_CAPTURE_CHANNEL* Replay_FirstChannel() { return game_capture_local::g_channels; }

uint8_t* Replay_ReserveKeyframe(REPLAY_CAPTURE_CHANNEL* channel, int32_t size) {
  return game_capture_local::Reserve(channel, size);
}
uint8_t* Replay_ReserveState(REPLAY_CAPTURE_CHANNEL* channel, int32_t size) {
  return game_capture_local::Reserve(channel, size);
}
void Replay_SetReserveBuffer(uint8_t* buffer, int32_t size) {
  game_capture_local::g_reserve = size > 0 ? buffer : nullptr;
  game_capture_local::g_reserve_size = buffer && size > 0 ? size : 0;
  game_capture_local::g_reserve_used = 0;
}
int32_t Replay_GetReservedBytes() { return game_capture_local::g_reserve_used; }

uint8_t* Replay_FindCaptureEntry(uint32_t, int32_t) { return nullptr; }
void Replay_WriteMarkerEntry(uint32_t) {}
void Replay_KeepEntry(uint32_t) {}

void Replay_FindCaptureRecord(int32_t, int32_t, GAME_ACTOR*, int32_t) {}
