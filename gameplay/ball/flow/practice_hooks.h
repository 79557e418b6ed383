// The practice play type's per-frame option hooks of the ball module and
// the free shoot-around's game-start set-up. An inactive actor is one the
// team-mate searches skip (ACTOR_FLAG_SKIP). Publishing a team's record
// hands its count of players not in play (5 less its active on-court
// players) to the game mode's vacant places of its side (home the first
// team, away the second). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t BALL_PRACTICE_BALLS = 5;
constexpr float BALL_PRACTICE_TIMER_IDLE = -1.0f;
// Option 0: a ball held under controller flag 0x40 (without 0x20) is freed
// of it 3 s after it was first seen.
constexpr uint32_t BALL_PRACTICE_HOLD_FLAG = 0x40u;
constexpr uint32_t BALL_PRACTICE_KEEP_FLAG = 0x20u;
constexpr float BALL_PRACTICE_HOLD_SECONDS = 3.0f;
constexpr uint32_t BALL_PRACTICE_AI_FLAG = 0x800u;
// The rack of the free balls on the side line and the clear-court offset.
constexpr float BALL_PRACTICE_RACK_X = 762.0f;
constexpr float BALL_PRACTICE_RACK_Z = 304.8f;
constexpr float BALL_PRACTICE_RACK_STEP = 152.4f;
constexpr float BALL_PRACTICE_AWAY = 13000.0f;

struct BALL_PRACTICE_STATE {
  float timers[BALL_PRACTICE_BALLS];  // game time the hold was first seen; -1 idle
  int32_t hold;
};
BALL_PRACTICE_STATE* Ball_GetPracticeState();

void Ball_PublishTeamRecords();
// Option 0 at game start: timers idle, the hold flag set, the records
// published; balls of computer players dropped (state 7); each user player
// of the player list without a ball gets the next free one (the first gift
// makes his team the offence); the rest racked on the side line.
void Ball_SetUpPracticeBalls();
// Option 0 each frame: records published, balls of inactive actors
// released (state 8), every AI record flagged 0x800, each held ball of
// index 0..4 made current in turn and its holder's 0x40 hold timed.
void Ball_PracticeFreeShoot();
// Option 1: inactive actors moved 13000 cm out along x and along z by the
// attack direction (once there, they stay), their balls dropped (state 7).
void Ball_PracticeClearCourt();
// Option 3: records published, balls of inactive actors dropped (state 7).
void Ball_PracticeDropBalls();
// The hook gate of an actor: in options 1, 2 and 4 of the practice play
// type, and otherwise when the actor holds a ball that counts (flag 0x200)
// or stands in a state of category 10 or 11 with it, his event hook 5 runs
// with the argument.
constexpr uint32_t BALL_PRACTICE_COUNTING_FLAG = 0x200u;
constexpr int32_t BALL_PRACTICE_GATE_EVENT = 5;
void Ball_PracticeActorGate(GAME_ACTOR* actor, int32_t argument);
