// Support operations that the animation selection, the ball code and the
// behaviours call on the team AI: how open a run path is against the
// opponents in the way, the stick-gesture recogniser the dribble states
// keep per ball handler, the block-hand side of a jump block, the
// load-time resolution of animation reference lists and the pair rows'
// hand events, and a few one-line queries. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

// Openness of A's run to T: 1 with no opponent in the way; each on-court
// opponent from A's spot to 121.92 cm past T lowers it by the path-length
// curve (152.4 cm: 0, 304.8 cm: 1) times his nearness to the path (full
// within 30.48 cm, none beyond 152.4 cm), his distance from A (none within
// 243.84 cm, full from 487.68 cm) and his fade past T. A path of length 0
// is open.
float TeamAI_ScorePathOpenness(const GAME_ACTOR* runner, const float target[4]);

// The gesture state of one ball handler's stick.
constexpr int32_t STICK_GESTURE_IDLE = 0;
constexpr int32_t STICK_GESTURE_TAP = 1;
constexpr int32_t STICK_GESTURE_FLICK = 2;
constexpr int32_t STICK_GESTURE_ROTATION = 3;
struct STICK_GESTURE {
  int32_t detector;  // the owner's index word: 0..2 taps only, 3 and above flicks and rotations
  float previous_magnitude;
  int32_t previous_angle;  // 16-bit
  int32_t state;           // STICK_GESTURE_*
  float state_time;        // gameplay time of the last change
  int32_t last_angle;      // 16-bit, the rotation's last sample
  int32_t rotation;        // accumulated, in angle units
  int32_t samples;         // slow samples of the rotation
};
// One frame of the recogniser from the owner's controller stick, at the
// gameplay clock and its last step. A computer-controlled owner, or one with
// assist flags set, is idle.
void TeamAI_UpdateStickGesture(const GAME_ACTOR* owner, STICK_GESTURE* gesture);

// 2 unless the actor is in a jump block (category 0x0d); else 1 when hand
// joint 20 stands higher than hand joint 14 in the block clip's pose at its
// event 20 (at the clip's current time without one), 0 otherwise.
int32_t TeamAI_GetBlockHandSide(GAME_ACTOR* actor);

// A catch row's fit: the catch time (seconds into its animation) and
// height, and flag bit 5 (no second, lower solve).
struct TEAMAI_CATCH_FIT_ROW {
  float catch_time;
  float catch_height;
  uint32_t flags;
};
constexpr uint32_t TEAMAI_CATCH_ONE_SOLVE = 1u << 5;
// The catch time that fits a ball path P whose time 0 lies t0 into the
// catch animation: with d = catch time - t0 not positive, the catch time
// itself and P's start; otherwise t0 + the time P comes down to the catch
// height x the actor's scale (from d on). The playback rates limit it to
// [catch time / rates[1], catch time / rates[0]]: a time outside gives the
// bound it passes (and, unless the row forbids it, a second solve 5 cm
// lower may give a time inside) with result 0. The point is P's at the
// out time - t0, clamped to 0..cap.
int32_t TeamAI_FitCatchToPath(const TEAMAI_CATCH_FIT_ROW* row, const float rates[2], const GAME_ACTOR* actor,
                              const struct BALL_FLIGHT* path, float t0, float cap, float out_point[4], float* out_time);
// The same on the ball's own flight from where it is (the ball module keeps
// no flight prediction yet), time offset 0 and no cap.
int32_t TeamAI_FitCatchToBall(const float rates[2], const TEAMAI_CATCH_FIT_ROW* row, const struct GAME_BALL* ball,
                              const GAME_ACTOR* actor, float out_point[4], float* out_time);
// The fit, then the planar distance from the actor to the fitted point.
// With to_choice the fit (point, time, fit result) and that distance go to
// the animation layer's catch choice; with out_heading, the heading from
// the actor to the point is worked out for it.
float TeamAI_FitCatchAndDistance(const TEAMAI_CATCH_FIT_ROW* row, const float rates[2], const GAME_ACTOR* actor,
                                 const struct BALL_FLIGHT* path, float t0, float cap, float out_point[4],
                                 float* out_time, int32_t to_choice, int32_t* out_heading);
// The animation layer's catch choice a handed fit reaches; null none (the
// catch choosers are not written), so a handed fit goes nowhere.
using TEAMAI_CATCH_CHOICE = void (*)(const GAME_ACTOR* actor, const TEAMAI_CATCH_FIT_ROW* row, const float point[4],
                                     float time, int32_t fits, float distance);
void TeamAI_SetCatchChoice(TEAMAI_CATCH_CHOICE choice);

// A row of a catch table as the scan reads it, and the chooser state the
// ball code's catch evaluation fills (the chosen row, null none).
struct TEAMAI_CATCH_TABLE_ROW {
  int32_t exclusive;  // 0: shared with every caller
  uint32_t flags;
  int32_t min_level;
  int32_t last_used_frame;
  TEAMAI_CATCH_FIT_ROW fit;
};
struct TEAMAI_CATCH_CHOOSER {
  const TEAMAI_CATCH_TABLE_ROW* chosen;
  float best;
};
// The ball code's catch evaluation of one row into the chooser; null: no
// row is evaluated (the ball code names no catch evaluation), so none is
// chosen.
void TeamAI_SetCatchEvaluation(void (*evaluate)(TEAMAI_CATCH_CHOOSER* chooser, const TEAMAI_CATCH_TABLE_ROW* row));
// Evaluates every row that qualifies (its or the caller's exclusive word 0,
// flags & mask == value, level at least the row's, and cool_down frames
// since it was last used) and returns the chosen row; unless keep is set,
// that row is stamped with the current frame.
const TEAMAI_CATCH_TABLE_ROW* TeamAI_ScanCatchTable(TEAMAI_CATCH_CHOOSER* chooser, TEAMAI_CATCH_TABLE_ROW* rows,
                                                    int32_t count, int32_t exclusive, uint32_t mask, uint32_t value,
                                                    int32_t level, int32_t cool_down, int32_t keep);

// Resolves n references: a name hash of 0 or 0x135e11fb gives none,
// otherwise the clip of that name in the team AI's resource group first,
// then in any group.
void TeamAI_ResolveAnimRefList(int32_t n, ANIM_REF* list);
// A table of rows that each start with a reference, stride bytes apart
// (rows longer than the reference carry their own words after it).
struct TEAMAI_ANIM_TABLE {
  void* rows;
  int32_t count;
  int32_t stride;
};
// The team AI's animation set: seven consecutive tables, the last with
// longer rows.
constexpr int32_t TEAMAI_ANIM_SET_TABLES = 7;
// Every row's reference of one table, by the rule of TeamAI_ResolveAnimRefList;
// nothing for a table without rows or with rows shorter than a reference.
void TeamAI_ResolveAnimTable(const TEAMAI_ANIM_TABLE* table);
// The same for n tables.
void TeamAI_ResolveAnimTables(const TEAMAI_ANIM_TABLE* tables, int32_t n);
// A row of two clip references and the pair clip whose last hand event
// (23, 24 or 25) marks the row: flags 0x8, 0x10 or 0x18.
struct TEAMAI_PAIR_HAND_ROW {
  ANIM_REF clips[2];
  ANIM_REF pair;
  uint32_t flags;
};
constexpr uint32_t TEAMAI_PAIR_HAND_MASK = 0x18u;
void TeamAI_ResolvePairHandEvents(int32_t n, TEAMAI_PAIR_HAND_ROW* rows);

// 1 when the last of the events 51 and 52 up to the current time of the
// actor's clip is 51.
int32_t TeamAI_LastHandEventIs51(const GAME_ACTOR* actor);
// A sort predicate over records whose second word is a float: 1 when b's
// exceeds a's.
int32_t TeamAI_CompareBySecondWord(const void* a, const void* b);
