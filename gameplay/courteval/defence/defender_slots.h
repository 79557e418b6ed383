// Court evaluation's defender record of each court slot 1..5: the last
// spot the slot's defender was sent to and when, the opponent he last
// guarded, the spot's tag word and the near-basket copy. The defence
// behaviours and their launchers write them; the records are kept for real
// and cleared with the module's game-start reset. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/offence/guard_spot_types.h"

struct GAME_ACTOR;

struct COURTEVAL_DEFENDER_SLOT {
  float spot[4];
  GAME_ACTOR* tracked_opponent;
  uint32_t tag;
  float spot_time;  // gameplay time the spot was last set
  int32_t near_basket;
  // The slot's reaction timer counts up from the gameplay time this one
  // stands for; court evaluation restarts it at 0, -0.5 or -1.2.
  float reaction_start;
  // Court evaluation's side choice: the step-out takes the man spot.
  int32_t side_choice;
  // The animation a defence behaviour had accepted for the slot, with the
  // code of the request (41: the close on a driver).
  int32_t anim_result;
  int32_t anim_code;
  // The guard code's words: the offence's ball handler (the same in all five
  // slots; at a throw-in the inbound receiver; null while the handler is not
  // on the offence), the funnel side (0 none, 1 or 2) and the pressure
  // window's deadline (gameplay time, re-rolled 5 to 7 s on).
  GAME_ACTOR* ball_target;
  int32_t funnel_side;
  float pressure_deadline;
  // The help coordinator's words: the spot where the defender meets the
  // handler's drive, its weight (valid while the flag is set), whether he
  // helps on the drive, and whether he stands level with the ball (not
  // clearly nearer the basket than the handler).
  float help_spot[4];
  float help_weight;
  int32_t help_weight_valid;
  int32_t help_on_drive;
  int32_t level_with_ball;
  // Seconds the defender has stood in deny position (falls five times as
  // fast once he is out of it).
  float deny_timer;
  // The screener whose screen made this defender switch (null none) and
  // the gameplay time his assignment last changed.
  GAME_ACTOR* screen_setter;
  float assignment_change_time;
};

// The hysteresis words of each offensive court slot 1..5: picked up (the
// pick-up range), near the basket (the 6/7 ft test), far (the 999 ft
// test), deep in the front court (868.68 on, 838.2 off) and on the +x side
// (45.72 on, -45.72 off).
struct COURTEVAL_OPPONENT_SLOT {
  int32_t pickedUp;
  int32_t nearBasket;
  int32_t farFlag;
  int32_t deep;
  int32_t xSide;
};
// The record of offensive court slot 1..5; null for any other slot.
COURTEVAL_OPPONENT_SLOT* CourtEval_GetOpponentSlot(int32_t court_slot);

// The record of court slot 1..5; null for any other slot.
COURTEVAL_DEFENDER_SLOT* CourtEval_GetDefenderSlot(int32_t court_slot);
// Clears the defender and the opponent slots.
void CourtEval_ResetDefenderSlots();
// The ball target of every defender slot := the player when he is on the
// offence, else null.
void CourtEval_SetDefenceBallTarget(GAME_ACTOR* player);
// The slot's reaction timer in seconds (the gameplay time for a slot never
// restarted); 0 outside 1..5.
float CourtEval_GetSlotReactionTime(int32_t court_slot);
void CourtEval_RestartSlotReactionTimer(int32_t court_slot, float value);

