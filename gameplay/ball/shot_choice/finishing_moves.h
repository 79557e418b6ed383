// The finishing move a player with the ball starts toward the basket (the
// rebound jump and the drive behaviours ask for one): a search over two
// tables of finishing rows, each row tried as written and mirrored, writes
// the catch plan the pass code shares (pass_start.h); without a row, the
// simple finish picks one of three animations by the distance to the
// basket. The tables' rows are animation data the game's data leaves
// open: they ship empty (no row is ever found) and tests install rows. The
// simple finishes name animations the default set lacks, so they resolve to
// none there. The team AI's search, its permission and the start of the
// planned move are BALL_FINISH_SEAMS; null entries allow nothing, find
// nothing and start nothing. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

// A finishing row: its animation as written and mirrored, the lead time
// before the start, its two time values, its heading and flags (bit 6 the
// planned move's flag).
struct BALL_FINISH_MOVE_ROW {
  ANIM_REF animation;
  ANIM_REF mirrored;
  float lead_time;
  float times[2];
  int32_t heading;
  uint32_t flags;
};
constexpr int32_t BALL_FINISH_ROWS = 153;
constexpr int32_t BALL_FINISH_RULE_ROWS = 32;  // searched first under rule bit 15 of word 2
// 0 the 153 rows, 1 the 32; 1 when the count fits (0 changes nothing).
// Rows are copied; a row's animation resolves on use (Anim_GetRefAnimation).
int32_t Ball_InstallFinishRows(int32_t which, const BALL_FINISH_MOVE_ROW* rows, int32_t count);

// The search block (64 bytes): the point the move meets, the best row, its
// mirror flag and the best squared distance, which starts at 45522.49
// (213.36 cm).
struct BALL_FINISH_SEARCH {
  float point[4];
  const BALL_FINISH_MOVE_ROW* row;
  int32_t mirrored;
  float best;
  uint32_t words[8];
};
static_assert(sizeof(BALL_FINISH_SEARCH) == 64, "the search block");
constexpr float BALL_FINISH_SEARCH_START = 45522.49f;
constexpr int32_t BALL_FINISH_CONE = 0x31c7;  // about 70 degrees off the way to the basket

struct BALL_FINISH_SEAMS {
  int32_t (*TeamAI_CanStartFinish)(GAME_ACTOR* actor);
  void (*TeamAI_PrepareFinishSearch)(GAME_ACTOR* actor, BALL_FINISH_SEARCH* block);
  // The best row of the table (as written and mirrored) into the block.
  const BALL_FINISH_MOVE_ROW* (*TeamAI_SearchFinishRows)(BALL_FINISH_SEARCH* block, const BALL_FINISH_MOVE_ROW* rows,
                                                    int32_t count);
  void (*Anim_ClearControlBits)(GAME_ACTOR* actor);
  void (*TeamAI_StartPlannedMove)(GAME_ACTOR* actor, const BALL_FINISH_MOVE_ROW* row, float start, int32_t flag);
  void (*Actor_StartPlannedFinish)(GAME_ACTOR* actor);
};
void Ball_SetFinishSeams(const BALL_FINISH_SEAMS* seams);  // copied; null: all empty
const BALL_FINISH_SEAMS& Ball_GetFinishSeams();

// The simple finishes by the planar distance to the basket over the model
// scale: beyond 365.76 the first, beyond 182.88 the second, else the third.
uint32_t Ball_GetSimpleFinishHash(float distance);

// Not while locked, nor unless the team AI allows it, nor before the plan's
// next allowed time, nor with the root-motion facing more than about 70
// degrees off the way to the basket: the search (the 32 rows first with
// rule bit 15 of word 2 and a 1-in-4 draw, then the 153) writes the plan,
// its two hand contact points and starts the move while the plan is
// current. Nothing found: with the fallback flag the simple finish. 1 when
// a plan was made.
int32_t Ball_TryStartFinishingMove(GAME_ACTOR* actor, int32_t fallback);
// The plan of a simple finish at the actor's position toward the basket
// (kind 1, no row), and its start.
void Ball_PlanSimpleFinish(GAME_ACTOR* actor);
