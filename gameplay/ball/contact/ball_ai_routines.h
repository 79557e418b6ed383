// The AI routines of the ball code that work on one player's AI record or
// state: the start of a shot contest (the contest block's value, end time
// and kind) and the bump reaction of a player pushed by another. Main
// thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_DESC;
struct GAME_ACTOR;

// Kind 1's bonus: whether the slot allows it and for how long (seconds;
// the game's data leaves the curve open). Null: no slot allows it.
using BALL_CONTEST_SLOT_TEST = int32_t (*)(const GAME_ACTOR* actor, int32_t slot, float* duration);
struct BALL_AI_ROUTINE_SEAMS {
  BALL_CONTEST_SLOT_TEST contest_slot;
  // The team AI's notice of a started contest (null: nobody told).
  void (*TeamAI_OnShotContest)(GAME_ACTOR* actor, int32_t kind);
  // The loose-ball reaction's rows: the actor's idle behaviour and the
  // loose-ball watcher, which the behaviour data names (null: none, so no
  // row is pushed).
  const BEHAVIOR_DESC* (*Behavior_GetIdleRow)(GAME_ACTOR* actor);
  const BEHAVIOR_DESC* loose_ball_watcher;
};
void Ball_SetAiRoutineSeams(const BALL_AI_ROUTINE_SEAMS* seams);  // null: none
const BALL_AI_ROUTINE_SEAMS& Ball_GetAiRoutineSeams();

constexpr float BALL_CONTEST_BONUS = 0.65f;
constexpr float BALL_CONTEST_BONUS_TIME = 0.25f;
// Live play only: kind 1 keeps the value (not below 0), plus the bonus for
// its time when the slot allows it; kinds 2, 3, 5 and 7 set their value for
// their time (0.5/1 s, 0.5/0.25 s, 0.65/0.8 s, 0.5/0.3 s); the kind is
// written and the team AI told. Other kinds write only the kind.
void Ball_StartShotContest(GAME_ACTOR* actor, int32_t kind, int32_t slot);

constexpr float BALL_BUMP_REACTION_SPEED = 115.824f;  // cm/s per unit of model scale
// Not in the bump, stumble and tip states (0x2c..0x2e) nor in 0x38/0x39,
// and not while he moves faster than 115.824 cm/s x his scale: his blend
// channel stops, his move is cleared, he enters the bump state turned by
// (his heading - angle) and both controllers rumble (pattern 1). 1 when
// the reaction started.
int32_t Ball_PlayBumpReaction(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t angle);

// Per frame in live play (no caller is named for it): in a half-court game a pass
// (state 5) thrown to the actor is left alone; the idle row is pushed
// unless the watcher is on top; outside the local variant 2 a current ball
// at rest, rolling or loose (states 0, 2, 7) tries the rules' chase (mode
// 5). 1 when a chase was pushed.
int32_t Ball_ReactToLooseBall(GAME_ACTOR* actor);
