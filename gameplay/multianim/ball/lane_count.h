// Hooks the rules and the ball call among the multi-actor code: the
// offence's three-second lane count, the end of a stoppage by a button or a
// script flag, the release of a shot by its timing class, a player's
// deflection of the ball and the start of requested move 0x6f. What they
// call in the rules, the ball, the script globals and the presentation are
// named entries of multianim_seams.h. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/game_timer.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct MULTIANIM_SHOT_RECORD;

constexpr int32_t MULTIANIM_LANE_SLOTS = 5;  // court slots 1..5
constexpr float MULTIANIM_LANE_START = 4.0f;
constexpr float MULTIANIM_LANE_START_SHORT = 3.35f;
constexpr float MULTIANIM_LANE_MARGIN = -30.48f;

// The counter of a court slot 1..5; null for any other slot (such a player
// is not counted).
GameTimer* MultiAnim_GetLaneCounter(int32_t court_slot);
// The counters' start value: 3.35 s while the game-speed option is set.
float MultiAnim_GetLaneStart();
// Every counter attached to the gameplay timer, counting down from the
// start value, held.
void MultiAnim_ResetLaneCounters();
// The offence's count: in live play with the ball on its front half, a
// player in the lane runs his counter down (held while exempt, reset once
// out) and is called past his limit; a computer-controlled one is sent out
// of the lane (Behavior_PushLeaveLane) once less than 0.5 s is left (0.75 s
// on the short count).
void MultiAnim_UpdateLaneCount();

int32_t MultiAnim_TryButtonThroughPause();
void MultiAnim_ReleaseTimedShot(GAME_ACTOR* actor, MULTIANIM_SHOT_RECORD* shot);

// The loose ball the last deflection started.
struct MULTIANIM_LOOSE_BALL {
  int32_t words[6];
  GAME_ACTOR* deflector;
};
MULTIANIM_LOOSE_BALL* MultiAnim_GetLooseBall();
void MultiAnim_DeflectBall(GAME_ACTOR* actor, GAME_BALL* ball, const float velocity[4]);

// The interception (move 0x6f): the move chooser's choice for it goes to
// the actor's move record, his court slot's request (kind 0x29,
// slot_requests.h), the move is requested and an unlocked actor switches
// to the move record's state (an on-court player only). 1 when a choice was
// found and the move requested.
int32_t MultiAnim_StartMove6F(GAME_ACTOR* actor);
