// The post-up plan of a computer ball handler: the entry that backs him
// into the post stance, the post-up that reads his defender, picks a post
// move kind and hands a move script to the runner (move_scripts.h), the
// back-down toward the basket, and the pass out of the post.
//
// The routines the plan leans on that no other module keeps yet take their
// simplest sound readings here: the matchup read is the defenders within
// 304.8 by sector about the heading to the attacked basket; the approach
// of phases 0 and 1 is the post-up steering step until the player posts;
// the post move kind is a weighted draw over the behaviour tables' kind
// weights (none usable while no table is installed: kind 0), its side the
// post side and its delay flag bit 0 of the kind's flags; no post stance
// is broken and no post move runs while the multi-actor post states are
// not built; no space value is measured (0) and kind 5's scored list
// scores nothing; the violation clock is the shot clock. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

struct BEHAVIOR_POST_UP_ENTRY_PARAMS {
  int32_t w0, w1;
  float start;  // 2: 0 until started
};
struct BEHAVIOR_POST_UP_WORDS {
  int32_t phase;      // 0: 0..9
  int32_t kind;       // 1: post move kind 0..9
  int32_t w2;
  float wait_until;   // 3
  int32_t side;       // 4
  int32_t w5;
  int32_t entry_pass;  // 6
  float stamp;         // 7
};
struct BEHAVIOR_BACK_DOWN_PARAMS {
  int32_t stage;      // 0 approach, 1 backing down
  float stop;         // distance to the basket at which to stop
  float next_decision;
};

extern const BEHAVIOR_DESC BEHAVIOR_POST_UP_ENTRY;
extern const BEHAVIOR_DESC BEHAVIOR_POST_UP;
extern const BEHAVIOR_DESC BEHAVIOR_BACK_DOWN;
int32_t Behavior_UpdatePostUpEntry(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdatePostUp(GAME_ACTOR* actor, void* params);
// Phases 0 and 1 of BEHAVIOR_POST_UP: in phase 1 beyond 1213.485 along the
// court the post player runs back out (stick 1.0 away from the attacked
// basket); otherwise he backs into the post (Behavior_PostUpSteer) and, once
// posting, goes on to phase 2 with word 7 = now. The defenders around him
// are read through the sector tests, so no matchup record is passed.
void Behavior_PostUpApproach(GAME_ACTOR* post, float now, BEHAVIOR_POST_UP_WORDS* words);
int32_t Behavior_UpdateBackDown(GAME_ACTOR* actor, void* params);

// Stage 0 and a stop distance of 365.76 + one draw x (T(rating 32) -
// 365.76), T = {(0, 365.76), (50, 457.2), (99, 548.64)}.
BEHAVIOR_ENTRY* Behavior_PushBackDown(GAME_ACTOR* actor);
// The post-up plan as a sequence: the post-up, the entry on top; null
// when a push fails.
BEHAVIOR_ENTRY* Behavior_PushPostUpPlan(GAME_ACTOR* actor, int32_t entry_pass);

// A defender of the other side within the reach whose direction from the
// post player lies in the sector [from, to] degrees about the heading to
// the attacked basket.
int32_t Behavior_IsDefenderInSector(const GAME_ACTOR* post, float from, float to, float reach);
int32_t Behavior_ChoosePostMoveKind(GAME_ACTOR* post);
// The script word of the kind (one uniform draw for a list; kinds 4 and 8
// one chance draw first, kind 5 none), 0 for kind 0 or an unknown kind.
int32_t Behavior_PickPostScript(GAME_ACTOR* post, int32_t kind, int32_t* out_mirrored, int32_t side);
float Behavior_GetViolationTimeLeft(const GAME_ACTOR* post);
// The argument requested move 9 takes in the post: the court slot of the
// post defender (0 without one).
int32_t Behavior_GetPostMoveArgument(const GAME_ACTOR* post);
// 1 when a pass was requested.
int32_t Behavior_TryPassOut(GAME_ACTOR* post, float threshold, float minimum, float maximum);
