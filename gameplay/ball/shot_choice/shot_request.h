// The shot start's request and choice: the request filled from the
// shooter's situation (type mask by request type, height class, stance,
// handedness, drive lane, defenders, their mirrored forms), the search of
// the row tables with relaxed retries, the common rows' fallback from the
// special type masks to the plain one, and the shot style of the start
// (row 0, style kind 26, when no row fits). Main thread only; draws from
// the game's generator.
//
// What other modules answer goes through BALL_SHOT_REQUEST_SEAMS: the
// stride and movement tests, the drive lane and the defender near the
// shooting line, the contact candidates and the row evaluation. Null: the
// animation layer's stride test (actor_stride.h), no movement, the ball
// actions' own lane and near-line tests (action_tuning.h,
// action_choices.h), no candidates listed; without a row
// evaluation the installed row tables are searched (ball_shot_start.h).
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// An opponent the shooter may meet in a contact shot: his facing, the
// difference between it and his direction to the shooter, a weight from 9
// (head-on) down to 2 (turned away), the lead angle (the direction to him
// from the shooter's facing) and the strength of the shooter's body
// (rating 37) against his (rating 13), 0..1.
struct BALL_CONTACT_CANDIDATE {
  GAME_ACTOR* actor;
  int32_t facing;            // 16-bit
  int32_t angle_difference;  // signed 16-bit
  int32_t weight;            // 2..9
  int32_t lead_angle;        // signed 16-bit
  float strength;
};
constexpr int32_t BALL_CONTACT_CANDIDATES_MAX = 8;

struct BALL_SHOT_REQUEST {
  int32_t type;  // 22..39
  int32_t appearance_index;
  int32_t appearance_second;
  uint32_t type_mask, flag_word, required_flags;
  uint32_t mirrored_type_mask, mirrored_flag_word, mirrored_required_flags;
  int32_t facing;              // root-motion facing, 16-bit
  int32_t angle_to_basket;     // 16-bit
  int32_t facing_off_basket;   // facing - angle to the basket, signed 16-bit
  int32_t half_turn;           // 0x8000 attacking the -z basket, else 0
  int32_t basket_angle;        // the angle to the basket relative to the half turn
  int32_t facing_offset;       // the facing relative to the half turn
  int32_t facing_deg;          // that offset in whole degrees
  float distance_ft;           // over the actor's scale
  float scale;
  int32_t rating_values[2];    // ratings 6 and 7
  int32_t alternative;         // request argument & 3
  int32_t behind_basket;
  int32_t moving_start;
  int32_t height_class;  // the shooter's, 0..2
  BALL_CONTACT_CANDIDATE candidates[BALL_CONTACT_CANDIDATES_MAX];
  int32_t candidate_count;
};

struct BALL_SHOT_CHOICE {
  uint32_t found;
  const void* row;
  int32_t flag;  // 1 when a player's own row or an appearance row matched
  // A teaser's row: its two animations, the nearest opponent as the
  // target, the start time and the facing offset (16-bit).
  const ANIM_CLIP* animation;
  const ANIM_CLIP* mirrored;
  GAME_ACTOR* target;
  float start_time;
  int32_t facing_offset;
};

// The shot row of a running pregame teaser of kind 8: its animations, the
// two distances (cm) the start time runs between, their two times and the
// point the shot aims at.
struct BALL_TEASER_SHOT_ROW {
  ANIM_REF animation;
  ANIM_REF mirrored;
  float distances[2];
  float times[2];
  float target[4];
};

// A row table the evaluation searches: 0 the actor's own, 1 the request's
// appearance index, 2 the common rows, 3 the player's signature rows
// (tried first, half the time, under rule bit 15).
constexpr int32_t BALL_SHOT_ROWS_OWN = 0;
constexpr int32_t BALL_SHOT_ROWS_APPEARANCE = 1;
constexpr int32_t BALL_SHOT_ROWS_COMMON = 2;
constexpr int32_t BALL_SHOT_ROWS_SIGNATURE = 3;
constexpr int32_t BALL_SHOT_ROW_TABLES = 4;

struct BALL_SHOT_REQUEST_SEAMS {
  int32_t (*Anim_IsInStride)(GAME_ACTOR* actor);
  int32_t (*Ball_IsMovingForShot)(GAME_ACTOR* actor);
  int32_t (*Ball_IsDriveLaneClear)(const GAME_ACTOR* actor);
  int32_t (*Ball_TestDefenderNearLine)(GAME_ACTOR* actor, int32_t type);
  void (*Ball_ListContactCandidates)(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request);
  // The rows of a table that match the request: the row, or null.
  const void* (*Ball_EvalContactRows)(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request, int32_t table);
  // The teaser's shot row while a pregame teaser of kind 8 runs; null else.
  const BALL_TEASER_SHOT_ROW* (*Presentation_GetTeaserShotRow)();
};
void Ball_SetShotRequestSeams(const BALL_SHOT_REQUEST_SEAMS* seams);
const BALL_SHOT_REQUEST_SEAMS* Ball_GetShotRequestSeams();
// The stride test the request reads (the seam's; 0 without).
int32_t Ball_IsShooterInStride(GAME_ACTOR* actor);

// The type mask of a request type: 0 for 35 and any type outside 22..39;
// 36..39 only with alternative bits 0, else `start`.
uint32_t Ball_GetShotTypeMask(int32_t type, int32_t alternative, uint32_t start);
// 2 (at least 205.64 cm and 231 lb), 1 (at least 195.48 cm) or 0.
int32_t Ball_GetHeightClass(float height_cm, float weight_lb);
// Swaps the pairs 0x100/0x200, 0x400/0x800, 0x200000/0x400000 and
// 0x800000/0x1000000.
uint32_t Ball_MirrorShotFlags(uint32_t flags);
// Swaps 0x1/0x2 and 0x100/0x200.
uint32_t Ball_MirrorShotTypeMask(uint32_t mask);

// 1 when filled; 0, the request untouched, for type 35, any other type
// outside the table, or an actor without physics or controller.
int32_t Ball_FillShotRequest(BALL_SHOT_REQUEST* request, GAME_ACTOR* actor, int32_t type, int32_t alternative,
                             int32_t flag);
// The actor's rows, then relaxed copies by the alternative bits (written
// back on success), then the plain request once more: non-zero when found.
uint32_t Ball_SearchShotAnimations(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result);
// A running teaser's row decides first (its start time by the request's
// distance between the row's distances, clamped; its facing offset the
// angle to the basket less the direction to the row's point from where
// the animation's root is at that time). Then, under rule bit 15 half the
// time, the signature rows; own rows (flag 1), appearance rows (flag 1),
// common rows; with none and a special type mask (0x1e000) the common rows
// again with 0x1000.
const void* Ball_ChooseShotAnimation(GAME_ACTOR* actor, BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result);

// The shot-style rows {style kind, mask, name hash} and the pick: a row
// whose mask under the situation mask equals the value and whose hash is
// the player's wins at once, else one of the rows with hash 0 uniformly;
// none: row 0. The shot kind from the row and the drive move's kind.
struct BALL_SHOT_STYLE_ROW {
  int32_t style_kind;
  uint32_t mask;
  uint32_t name_hash;
};
constexpr int32_t BALL_SHOT_STYLE_ROWS = 7;
const BALL_SHOT_STYLE_ROW* Ball_GetShotStyleRows();
int32_t Ball_PickShotStyle(uint32_t situation_mask, uint32_t situation_value, uint32_t player_hash);
int32_t Ball_GetShotKindForStyle(int32_t row, int32_t drive_kind);

// The shot-initiated event's grade of the shooter's release: the team AI's
// release grade (0 outside a timed shot state, else 1..5) of the shot
// timing with the press stored and no release yet.
int32_t Ball_GradeShotReleaseTiming(GAME_ACTOR* actor);
