// Three small state families that hold players in place around a contest:
// the after-box-out state (category 0x3e) keeps a player who left a box-out
// until a follow-up request or the end of its clip; the lane pair starts two
// players in one fixed two-player animation (two category-1 states) and
// lets them go after 1.5 s; the standing-with-the-ball state (category
// 0x30) watches the pivot foot of a player who stopped with the ball and
// hands a pivot foot moved too far to the rules as a violation; it holds
// his shot requests (17, 19-41, 53) and the pump (18) and lets him go on
// any other request or a turn in place.
//
// The lane list is filled by the rules (Anim_GetLanePair); the follow-ups,
// the continuation tests, the pair steps, the pair animation start, the
// defensive hold, the violation call and the anchor steering belong to
// other modules and come through a services table; a null entry answers as
// a world without that module (no follow-up, no continuation, nothing
// called). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct ANIM_MULTI_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC ANIM_STATE_AFTER_BOX_OUT;        // 0x3e000000
extern const ANIM_STATE_DESC ANIM_STATE_LANE_PAIR_FIRST;      // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_LANE_PAIR_SECOND;     // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_STANDING_WITH_BALL;  // 0x30000000

// ------------------------------------------------------------ parameter views

struct ANIM_AFTER_BOX_OUT_WORDS {
  int32_t held_move;  // 0 none
  GAME_ACTOR* partner;
  float elapsed;
  float end;
  float dx, dz;
  float progress;
};

struct ANIM_STANDING_WORDS {
  int32_t held_move;  // 0 none
  int32_t held_argument;
  int32_t pump_mark;
  int32_t pivot_watch;
  float pivot_point[4];
};
// The anchor flag and its point are the state record's landing anchor.

ANIM_AFTER_BOX_OUT_WORDS* Anim_AfterBoxOutWords(ANIM_STATE* state);
ANIM_STANDING_WORDS* Anim_StandingWords(ANIM_STATE* state);

// ------------------------------------------------------------ lane pairs

struct ANIM_LANE_PAIR {
  GAME_ACTOR* first;
  GAME_ACTOR* second;
};
constexpr int32_t ANIM_LANE_PAIRS = 2;
ANIM_LANE_PAIR* Anim_GetLanePair(int32_t n);  // null outside 0..1

struct ANIM_LANE_PAIR_ROW {
  int32_t first_side;   // index into the pair animations
  int32_t second_side;
  float bound;  // upper bound of the uniform draw
};
constexpr int32_t ANIM_LANE_PAIR_ROWS = 4;
constexpr int32_t ANIM_LANE_PAIR_ANIMS = 8;
extern const ANIM_LANE_PAIR_ROW ANIM_LANE_PAIR_TABLE[ANIM_LANE_PAIR_ROWS];
// The pair animations by name hash, resolved on first use.
ANIM_REF* Anim_GetLanePairAnimation(int32_t n);  // null outside 0..7
constexpr float ANIM_LANE_PAIR_TIME = 1.5f;  // s before the pair lets go

// The first row whose bound is not below the draw.
int32_t Anim_PickLanePairRow(float r);

// ------------------------------------------------------------ services

struct ANIM_LANE_PAIR_SERVICES {
  // The multi-actor follow-up of a move held in the after-box-out state.
  int32_t (*MultiAnim_RunAfterBoxOutFollowUp)(GAME_ACTOR* actor, int32_t move);
  // The state of a defender's hold and its start with mode 3 (the AI hold
  // flag), 2 (a held move) or 4; without the state a defender leaves like
  // anyone else.
  const ANIM_STATE_DESC* defensive_hold_state;
  void (*TeamAI_StartDefensiveHold)(GAME_ACTOR* defender, int32_t mode);
  // (second, first, animation, turn, start, rate).
  void (*TeamAI_StartPairAnimation)(GAME_ACTOR* second, GAME_ACTOR* first, ANIM_MULTI_CLIP* animation, int32_t turn,
                                    float start, float rate);
  int32_t (*Ball_TryLanePairContinuation)(GAME_ACTOR* actor, GAME_ACTOR* partner);
  void (*Rules_StepLanePair)(ANIM_LANE_PAIR* pair);
  // The travel of a pivot foot; null: the rules' handling violation.
  void (*Rules_CallHandlingViolation)(GAME_ACTOR* actor);
  // The ball-hold check before the pivot foot is watched; null: it passes.
  int32_t (*Ball_CheckHold)(GAME_ACTOR* actor);
  // 1 when the hand check puts the pivot on joint 8, else joint 4.
  int32_t (*Ball_PivotOnJoint8)(GAME_ACTOR* actor);
  // 0 once the shooter stands on the anchor.
  int32_t (*Ball_SteerToLandingAnchor)(GAME_ACTOR* actor, const float anchor[4]);
};
void Anim_SetLanePairServices(const ANIM_LANE_PAIR_SERVICES* services);  // null: all entries null
// The table as set, so one owner can fill its own entries.
ANIM_LANE_PAIR_SERVICES Anim_GetLanePairServices();

// ------------------------------------------------------------ routines

int32_t Anim_UpdateAfterBoxOut(GAME_ACTOR* actor);
void Anim_FinishAfterBoxOut(GAME_ACTOR* actor, const ANIM_CLIP* animation);
void Anim_StartLanePairs();
void Anim_StartLanePair(ANIM_LANE_PAIR* pair);
int32_t Anim_UpdateLanePair(GAME_ACTOR* actor);
int32_t Anim_UpdateStandingWithBall(GAME_ACTOR* actor);
void Anim_FinishStandingWithBall(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The pivot foot may move rating 27 x 0.1524 cm + 30.48 cm.
float Anim_GetPivotAllowance(int32_t rating);
// A player who has just stopped with the ball in the standing state in
// live play: his pivot foot (joint 8 when the hand check says so, else
// joint 4) is where it stands now, and the state watches it from here on.
// Nothing outside live play (a dead ball has no steps to count), without
// the standing state or without a pose.
void Anim_StartPivotWatch(GAME_ACTOR* actor);
