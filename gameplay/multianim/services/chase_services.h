// What the chase, rebound and guard behaviours ask of the multi-actor
// code: whether a ball contest is on, and how fast an actor runs at most.
//
// The contest window holds while an on-court player plays a contest state
// (category 8) and for 1.5 s after the last contest the multi-actor code
// noted; no contest animation notes one yet, and the time starts at minus
// infinity at the game start. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr float MULTIANIM_CONTEST_WINDOW = 1.5f;

int32_t MultiAnim_IsContestWindow();
void MultiAnim_NoteContest(float game_time);
void MultiAnim_ResetContestTime();
// factor x the top run speed (cm/s): for an on-court player 365.76 +
// (rating 26 - 25) x 182.88 / 75 kept within 365.76..548.64; 365.76 for
// any other actor.
float MultiAnim_GetRunSpeed(const GAME_ACTOR* actor, float factor);
