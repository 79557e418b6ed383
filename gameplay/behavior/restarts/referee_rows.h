// The three referees' positioning: the behaviour that keeps each one at
// his role's base point and clear of the play (BEHAVIOR_REFEREE_POSITION),
// the steering that steps a referee around the nearest player or coach at
// the sideline, the walk to his throw-in spot, his throw-in spot and the
// heading he watches from, and whether the referees move at all.
//
// A referee's role (1, 2, 3: his kind index) gives a sideline sign g and an
// end sign e: role 1 g = -1, e = 0; role 2 g = 1, e = -1; role 3 g = 1, e =
// 1; d is the offence's attack direction. The motion-class word of his AI
// record picks his pace (bit 4 stands, bits 5-6 walk, bits 7-9 run; a
// referee with none of them set paces as a runner) and bit 4 is his stand
// flag; nothing sets the word yet. The pointing action after a restart
// needs the game type's point-toward action, which does not exist, so no
// referee points. Parameter words of the positioning: 0-3 the goal, 4 the
// trail mark, 5 the caller's hold mark, 6 the throw-in mark; of the walk to
// the throw-in spot: 1 the arrived mark. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC BEHAVIOR_REFEREE_POSITION;

constexpr uint32_t REFEREE_MOTION_STAND = 1u << 4;
constexpr uint32_t REFEREE_MOTION_WALK = 3u << 5;
constexpr uint32_t REFEREE_MOTION_RUN = 7u << 7;
// The referee's motion class from his AI record; 0 without one.
uint32_t Referee_GetMotionClass(const GAME_ACTOR* referee);
// The radius of the side step around the player in a referee's way
// (182.88 cm, squared 33445.098).
constexpr float REFEREE_CLEAR_RADIUS = 182.88f;

int32_t Behavior_UpdateRefereePosition(GAME_ACTOR* referee, void* params);
// Steers the referee toward the goal at speed h, stepping around the
// nearest player or coach at a sideline within 182.88 cm (out_stepping 1):
// 1 when he arrived with his stand flag set, else 0.
int32_t Referee_SteerClear(const float goal[4], float speed, int32_t* out_stepping, GAME_ACTOR* referee);
// 1 once the referee stands at his throw-in spot (parameter word 1).
int32_t Referee_StepToInboundSpot(GAME_ACTOR* referee, void* params);
// (60.96, 0, d x 1432.56) while he holds a ball, else (243.84, 0, d x 1524).
void Referee_GetInboundSpot(const GAME_ACTOR* referee, float out[4]);
// At a throw-in (game state 8) toward the inbound spot; holding a ball
// toward its target; else toward the ball.
int32_t Referee_GetWatchHeading(const GAME_ACTOR* referee);
// 0 in the tip-off (game state 7) with the ball tossed (state 6) while a
// player plays the jump's synchronised state (category 0x41); else 1.
int32_t Referee_AreActive();
