// The per-slot action requests: each of the ten on-court slots (home 1..5,
// away 1..5) keeps one 128-byte record, a move chosen before its state is
// entered (a reach choice, a tip's search record) followed by the category
// word of the state that takes it (0x29 a slap reach, 0x34 a tip) and the
// frame it was written in. The state's enter copies and consumes it.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BALL_SLOT_REQUEST_BYTES = 112;
struct BALL_SLOT_REQUEST {
  alignas(8) uint8_t choice[BALL_SLOT_REQUEST_BYTES];
  int32_t category;  // 0 none
  int32_t frame;
  int32_t spare[2];
};
static_assert(sizeof(BALL_SLOT_REQUEST) == 128, "a slot's request record");

// The record of an on-court player's slot; null for anyone else.
BALL_SLOT_REQUEST* Ball_GetSlotRequest(const GAME_ACTOR* actor);
// Stores the bytes (at most 112) with the category and the frame counter.
int32_t Ball_SetSlotRequest(const GAME_ACTOR* actor, const void* choice, int32_t bytes, int32_t category);
// 1 with the choice copied out and the category word cleared when the
// slot holds a request of that category; else 0.
int32_t Ball_TakeSlotRequest(const GAME_ACTOR* actor, int32_t category, void* out, int32_t bytes);
void Ball_ResetSlotRequests();  // the game start's
