// Set-play and transition movement of the offence: the fast-break lane
// filler, the outlet lane and the walk to a spot in front (players without
// the ball), and the ball handler's hold for the play, his runs to an open
// floor spot and the run up the court.
//
// What they lean on that no module keeps yet takes its simplest reading:
// the stance requests and the run-hold time of the locomotion layer are not
// kept; the handler's heading record is his velocity (running toward the
// basket within half a turn); the holder-mode test is holding the ball; no
// court-slot play entry lags the play step and no transition rule is on;
// the openness of a spot is one less the blocking share of the players
// near the lane to it (team-mates at 0.3); the shot value is the shooter's
// own shot openness and the urgency the end-game plan's score. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;
struct GAME_BALL;

struct BEHAVIOR_FILL_LANE_PARAMS {
  float lane[4];   // 0-3
  int32_t chosen;  // 4
};
struct BEHAVIOR_OUTLET_LANE_PARAMS {
  float goal[4];  // 0-3
  int32_t wing;   // 4
  int32_t side;   // 5: +1 or -1
};
struct BEHAVIOR_WALK_FACING_PARAMS {
  float point[4];  // 0-3
  float end;       // 4: negative until the point is reached
};
struct BEHAVIOR_OPEN_SPOT_PARAMS {
  int32_t w0_3[4];
  float spot[4];   // 4-7
  int32_t chosen;  // 8
};

// The hand-over of a dead ball: word 0 the target, word 1 the window offset
// of the game word (an actor word) that names who must hand it over, or 0:
// the holder of the ball of word 2 (the current ball when 0) hands it over;
// word 3 the time waited, 4 the turn flag, 5 the no-approach flag, 6 the
// target's button flag. No watch heading or catch test exists yet: a referee faces
// the target like anyone, the facing test is the target within 30 degrees
// of the actor's facing and a computer target's catch button is pressed.
struct BEHAVIOR_HAND_BALL_OVER_PARAMS {
  BEHAVIOR_ACTOR_REF target;  // 0
  uint32_t giver_word;        // 1
  BEHAVIOR_BALL_REF ball;     // 2
  float waited;               // 3
  int32_t turn;               // 4
  int32_t no_approach;        // 5
  int32_t target_button;      // 6
};
extern const BEHAVIOR_DESC BEHAVIOR_HAND_BALL_OVER;
int32_t Behavior_UpdateHandBallOver(GAME_ACTOR* actor, void* params);
// Unless the hand-over is on top already, pushes it on the actor with the
// target, the ball and words 4-6; the giver is the ball's holder. Null
// without an actor or target.
BEHAVIOR_ENTRY* Behavior_PushHandBallOverEx(GAME_ACTOR* actor, GAME_ACTOR* target, GAME_BALL* ball, int32_t turn,
                                            int32_t no_approach, int32_t target_button);

// The defender's chase of a ball handler from behind (word 5 the start
// time): to the point where the interception solver meets the handler at
// the chaser's chase speed (609.6 cm/s; no run-speed rating is read yet),
// else 0.5 s ahead of him, where a nearer free team-mate takes over. The
// steal attempt is the ball's steal request within 121.92 of the handler.
struct BEHAVIOR_CHASE_FROM_BEHIND_PARAMS {
  int32_t w0_4[5];
  float start;  // 5
};
extern const BEHAVIOR_DESC BEHAVIOR_CHASE_FROM_BEHIND;
int32_t Behavior_UpdateChaseFromBehind(GAME_ACTOR* actor, void* params);
// Pushes the chase with its start time; the existing entry when there.
BEHAVIOR_ENTRY* Behavior_PushChaseFromBehind(GAME_ACTOR* actor);

// The set-play handler: the play point (words 0 and 2), the option
// request's first word (4), the hold flag (5), the distance beyond which
// the shot is left out (7), the time spent moving away from his own basket
// (8), the lane side and its keep time (9, 10), the hold (11 holding, 12
// start, 13 heading) and the stop marks (14, 15). The lane record's side
// is its first side (read as the side value and as its fifth word); the
// goal point is the basket; the leave test of a posting handler passes.
struct BEHAVIOR_HANDLER_SET_PLAY_PARAMS {
  float point_x;      // 0
  int32_t w1;
  float point_z;      // 2
  int32_t w3;
  int32_t first_word;  // 4
  int32_t hold;        // 5
  int32_t w6;
  float shot_reach;    // 7
  float away_time;     // 8
  int32_t lane_side;   // 9
  float lane_until;    // 10
  int32_t holding;     // 11
  float hold_start;    // 12
  int32_t hold_heading;  // 13
  int32_t stopped;       // 14
  int32_t stop_count;    // 15
};
extern const BEHAVIOR_DESC BEHAVIOR_HANDLER_SET_PLAY;
int32_t Behavior_UpdateHandlerSetPlay(GAME_ACTOR* actor, void* params);
// 1 when a drill actor is on the handler's side or no opponent within
// 304.8 of him has a guard gap of 182.88 or less.
int32_t Behavior_IsHandlerOpen(const GAME_ACTOR* handler);

extern const BEHAVIOR_DESC BEHAVIOR_FILL_BREAK_LANE;
extern const BEHAVIOR_DESC BEHAVIOR_OUTLET_LANE;
extern const BEHAVIOR_DESC BEHAVIOR_WALK_FACING;
extern const BEHAVIOR_DESC BEHAVIOR_HOLD_FOR_PLAY;
extern const BEHAVIOR_DESC BEHAVIOR_OPEN_SPOT_RUN;
extern const BEHAVIOR_DESC BEHAVIOR_OPEN_SPOT_DRIVE;
int32_t Behavior_UpdateFillBreakLane(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateOutletLane(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateWalkFacing(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateHoldForPlay(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateOpenSpotRun(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateOpenSpotDrive(GAME_ACTOR* actor, void* params);

// The lane runner's end test: 1 when the handler (z x dir h) has passed
// the runner (c), with the runner's lead by how the handler runs.
int32_t Behavior_HasHandlerPassedLane(float handler_depth, float runner_depth, int32_t running_at_basket,
                                      int32_t guard);
// The lane's x: +-487.68 by the side of the ball's x, kept within 609.6 of
// it (set 518.16 from it on the same side).
float Behavior_GetLaneX(float lane_x, float ball_x);

// The open-spot choice of a handler in a set play: 2 when a run or drive
// to a spot was pushed, 1 when the play ended.
int32_t Behavior_PickOpenSpotPlay(GAME_ACTOR* handler);
// The court spot of mask (bits 1..20, rules_court.h) with the greatest
// openness from the handler, less the nearest one when asked; -1 none.
int32_t Behavior_ChooseOpenFloorSpot(const GAME_ACTOR* handler, uint32_t mask, int32_t drop_nearest);
float Behavior_GetSpotOpenness(const float from[4], const GAME_ACTOR* actor, const float to[4], float width,
                               float weight);
// 1 when it steered up the court.
int32_t Behavior_RunUpCourtStep(GAME_ACTOR* actor, int32_t no_advance);
int32_t Behavior_RunUpCourtOrShoot(GAME_ACTOR* actor);
