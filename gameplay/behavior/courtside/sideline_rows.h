// The behaviour rows of the actors beside the court (bench players,
// coaches, substitutes walking to the scorer's table and back) with their
// parameter views and pushes. The face, scorer's-table, return, stand and
// group rows are driven by the sideline routines of gameplay/players
// (sideline_behaviours.h); the game-event reactions (bench_reactions.h)
// push the same rows under their own names: the walk to a stand spot
// (Behavior_GoToStandSpot) is the walk row, the team-spot step the face
// row, the team-spot pose the scorer's-table row, the walk to a bench seat
// the return row and the bench idle the stand row. The two seat-settle
// pushes push the settle at the stand spot and the turn away from it (small
// behaviours with updates of their own); the walk, wait, ball-watch, hold,
// ready-stance and walk-to rows have no update of their own yet: each stays
// on the stack until something pops it.
//
// Parameter words are 32-bit words of the 272-byte block, numbered as the
// rows number them; a bench player's in-match row is its player word
// (Behavior_PlayerWord) and a resolved animation a window offset. Every push
// goes under a pinned top entry and returns the entry (null only for a null
// actor; the scratch entry for a full stack). Draws come from the game
// generator. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"
#include "engine/memory/window.h"
#include "gameplay/behavior/courtside/group_rows.h"

struct GAME_ACTOR;
struct ANIM_CLIP;
struct PLAYERDATA;

// Codes the sideline rows carry: going to the scorer's table (coming in),
// going back (going out), cancelled, standing at one's spot.
constexpr int32_t SIDELINE_CODE_TO_TABLE = 21;
constexpr int32_t SIDELINE_CODE_FROM_TABLE = 22;
constexpr int32_t SIDELINE_CODE_CANCELLED = 23;
constexpr int32_t SIDELINE_CODE_AT_SPOT = 24;

extern const BEHAVIOR_DESC Behavior_SidelineWalk;
extern const BEHAVIOR_DESC Behavior_SidelineFace;
extern const BEHAVIOR_DESC Behavior_ScorerTableMove;
extern const BEHAVIOR_DESC Behavior_ReturnToSpot;
extern const BEHAVIOR_DESC Behavior_SidelineStand;
extern const BEHAVIOR_DESC Behavior_BallWatch;
extern const BEHAVIOR_DESC Behavior_HoldPosition;
extern const BEHAVIOR_DESC Behavior_ReadyStance;
extern const BEHAVIOR_DESC Behavior_WalkTo;

// The walk to a stand spot: the point, why (the codes above), the heading
// from the actor to the point, the stick magnitude of the walk, the player
// word and the hurry mark of a walk pushed once.
struct BEHAVIOR_SIDELINE_WALK_PARAMS {
  float point[4];
  int32_t code;
  int32_t heading;  // word 5, 16-bit
  int32_t word6;
  float speed;  // word 7
  BEHAVIOR_PLAYER_REF player;  // word 8
  int32_t words9[2];
  int32_t once;  // word 11: 1 the topmost walk of a substitution walk, or a walk pushed once
};
static_assert(offsetof(BEHAVIOR_SIDELINE_WALK_PARAMS, code) == 16 && offsetof(BEHAVIOR_SIDELINE_WALK_PARAMS, heading) == 20 &&
                  offsetof(BEHAVIOR_SIDELINE_WALK_PARAMS, speed) == 28 &&
                  offsetof(BEHAVIOR_SIDELINE_WALK_PARAMS, player) == 32 &&
                  offsetof(BEHAVIOR_SIDELINE_WALK_PARAMS, once) == 44,
              "walk words 4, 5, 7, 8 and 11");

struct BEHAVIOR_SIDELINE_FACE_PARAMS {
  float point[4];  // (0, 0, 0, 1) when pushed without one
  int32_t code;
  int32_t unused5;
  float fidget_timer;  // seconds until the next fidget
  int32_t unused7;
  BEHAVIOR_PLAYER_REF player;  // word 8: a bench player's in-match row, else none
  int32_t word9;
  int32_t stop;  // word 10: pop once facing the point
};
static_assert(offsetof(BEHAVIOR_SIDELINE_FACE_PARAMS, fidget_timer) == 24 &&
                  offsetof(BEHAVIOR_SIDELINE_FACE_PARAMS, player) == 32 &&
                  offsetof(BEHAVIOR_SIDELINE_FACE_PARAMS, stop) == 40,
              "face words 6, 8 and 10");

struct BEHAVIOR_SCORER_TABLE_PARAMS {
  float point[4];
  int32_t code;
  int32_t heading;  // 16-bit angle, -16384 at the push
  int32_t unused6[2];
  BEHAVIOR_PLAYER_REF player;  // word 8
  int32_t move;  // word 9: 152, 153 or 154
  int32_t unused10[10];
  KZPTR32<const ANIM_CLIP> animation;  // word 20: the resolved animation, none 0
  int32_t unused21[3];
  int32_t started;  // word 24
};
static_assert(offsetof(BEHAVIOR_SCORER_TABLE_PARAMS, player) == 32 &&
                  offsetof(BEHAVIOR_SCORER_TABLE_PARAMS, animation) == 80 &&
                  offsetof(BEHAVIOR_SCORER_TABLE_PARAMS, started) == 96,
              "scorer's-table words 8, 20 and 24");

struct BEHAVIOR_RETURN_TO_SPOT_PARAMS {
  int32_t stage;  // 0 walking, 1 settling
  int32_t unused1[3];
  float target[4];  // steering target: the arrival pose of the approach, else the seat
  int32_t start_facing;  // the approach's start facing (16-bit)
  int32_t animation;  // the settle (approach) animation word, 0 none
  float speed;        // steering speed
};
static_assert(offsetof(BEHAVIOR_RETURN_TO_SPOT_PARAMS, target) == 16 &&
                  offsetof(BEHAVIOR_RETURN_TO_SPOT_PARAMS, animation) == 36 &&
                  offsetof(BEHAVIOR_RETURN_TO_SPOT_PARAMS, speed) == 40,
              "return words 4, 9 and 10");

struct BEHAVIOR_SIDELINE_STAND_PARAMS {
  float fidget_timer;    // 3 + 4r at the push
  float reaction_start;  // now at the push
  float reaction_delay;  // 1 + 9r at the push; 360000 no reaction
  int32_t column;        // bench column
  int32_t reacting;      // 1 once a reaction is prepared
  int32_t prepared;
};
static_assert(offsetof(BEHAVIOR_SIDELINE_STAND_PARAMS, prepared) == 20, "stand word 5");

// The wait row's block (Behavior_Wait, restart_behaviors.h).
struct BEHAVIOR_WAIT_PARAMS {
  int32_t unused[6];
  float end_time;
  int32_t unused7;
  BEHAVIOR_PLAYER_REF player;  // word 8: a bench player's in-match row, else none
};
static_assert(offsetof(BEHAVIOR_WAIT_PARAMS, end_time) == 24 && offsetof(BEHAVIOR_WAIT_PARAMS, player) == 32,
              "wait words 6 and 8");

struct BEHAVIOR_HOLD_POSITION_PARAMS {
  int32_t words[6];  // 2, 3 and 5 cleared at the push
};

// The player of the sideline rows' player word: a bench player's in-match
// row, else null.
PLAYERDATA* Behavior_GetSidelinePlayerWord(GAME_ACTOR* actor);

// The walk to a stand spot; sets bit 0 of the AI record's first flag word
// (the body's flags).
BEHAVIOR_ENTRY* Behavior_PushGoToStandSpot(GAME_ACTOR* actor, const float point[4], int32_t code, float speed);
// The same walk; then the walk entry nearest the top gets the hurry mark
// (word 11 = 1).
BEHAVIOR_ENTRY* Behavior_PushGoToStandSpotHurried(GAME_ACTOR* actor, const float point[4], int32_t code, float speed);
// The team-spot step (the face row). Point null: (0, 0, 0, 1). Draws the
// wait (fidget) timer 3 + 4r.
BEHAVIOR_ENTRY* Behavior_PushTeamSpotStep(GAME_ACTOR* actor, const float point[4], int32_t code, int32_t stop);
// The team-spot pose: pushes the scorer's-table move with heading -16384 and writes the point the
// actor walks to before it starts (out may be null). No table animation is
// resolved before the default clip set exists (word 20 null), so the approach
// point is the point itself.
BEHAVIOR_ENTRY* Behavior_PushTeamSpotPose(GAME_ACTOR* actor, int32_t code, const float point[4], int32_t move,
                                             float out_approach[4]);
// The return to the actor's own spot: the steering target is (x, the spot's y
// and z), at speed 0.5, with no settle animation word before the default clip
// set exists.
BEHAVIOR_ENTRY* Behavior_PushReturnToSpot(GAME_ACTOR* actor, float x);
// The bench idle (the stand row). Empties the stack first. Draws the fidget
// timer (3 + 4r), then the reaction delay (1 + 9r).
BEHAVIOR_ENTRY* Behavior_PushBenchIdle(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSeatSettle(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushSeatSettle2(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushBallWatch(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushHoldPosition(GAME_ACTOR* actor);
BEHAVIOR_ENTRY* Behavior_PushReadyStance(GAME_ACTOR* actor, int32_t flag);
BEHAVIOR_ENTRY* Behavior_PushWalkTo(GAME_ACTOR* actor, const float point[4]);

// The settle at the stand spot (word 0 = 6.0) and the turn away from it
// push the small behaviours of those names (small_behaviors.h).
// The player AI has no off-spot test yet: nobody is off his stand spot.
int32_t Behavior_IsOffStandSpot(GAME_ACTOR* actor, void* params);
// The group walk's speed: 0.5 until the behaviour tuning exists.
float Behavior_GetGroupWalkSpeed(const GAME_ACTOR* actor);
// The first computer-controlled offence player whose top entry is the
// marked-player row; no player AI behaviour pushes that row yet, so null.
// The reaction of a marked player (variant 0..3); the player AI has no
// reaction rows yet: nothing happens.
void Behavior_StartReaction(GAME_ACTOR* actor, int32_t variant);
