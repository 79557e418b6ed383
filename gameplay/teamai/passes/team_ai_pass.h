// The team AI's pass module as the catch code reads it before passes are
// simulated: the one pending catch jump {jumper, due frame number, delay,
// pass record}, set by the pass code, and the start of a catch jump. No jump
// animation exists before animation content (the default clip set), so a
// start plays nothing; the last start is kept for the code that reads it
// back. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr uint32_t TEAMAI_PASS_FLAG_JUMP = 1u << 6;

struct TEAMAI_PASS_RECORD {
  uint32_t flags;  // bit 6: the catch jump's flag
};

struct TEAMAI_CATCH_JUMP {
  GAME_ACTOR* jumper;  // null: none pending
  int32_t due_frame;   // a step count of the gameplay timer root
  float delay;
  const TEAMAI_PASS_RECORD* pass;
};

struct TEAMAI_STARTED_JUMP {
  GAME_ACTOR* jumper;
  float due_time;
  int32_t flag;
};

TEAMAI_CATCH_JUMP* TeamAI_GetPendingCatchJump();
void TeamAI_StartCatchJump(GAME_ACTOR* jumper, float due_time, int32_t flag);
const TEAMAI_STARTED_JUMP* TeamAI_GetLastStartedJump();
// No jump pending, none started.
void TeamAI_ResetPassModule();
