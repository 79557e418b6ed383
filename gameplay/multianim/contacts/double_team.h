// Double teams: the ball holder and up to two defenders closing on him
// bound into one authored move. One trio per game holds the three actors;
// seven constant set records give each set's entries (main, follow-up and
// four escape groups of three) and a 34-row table chooses the set. The
// holder is carried by the offence hold state, the defenders by the
// defence hold state (both 0x31000000); the holder's state update is the
// rules' (gameplay/rules/court/offence_hold.h). Every entry and the leading
// choice rows name the default clip set's double-team clips.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_MULTI_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct TUNING_CURVE3;

extern const ANIM_STATE_DESC MULTIANIM_STATE_OFFENCE_HOLD;  // 0x31000000
extern const ANIM_STATE_DESC MULTIANIM_STATE_DEFENCE_HOLD;  // 0x31000000

struct MULTIANIM_DT_ENTRY {
  ANIM_REF ref;  // part 0 the holder's, 1 the first defender's, 2 the second's
  int32_t flags;          // bit 1: the ball-state hand-off
  int32_t further;
  int32_t next_set;       // 0 none
  int32_t participation;  // bit 0 the first defender takes part, bit 1 the second
};
constexpr int32_t MULTIANIM_DT_SETS = 7;
constexpr int32_t MULTIANIM_DT_ESCAPE_GROUPS = 4;
struct MULTIANIM_DT_SET {
  float range[2];  // feet from the attacked basket, both ends included
  MULTIANIM_DT_ENTRY main, follow_up;
  MULTIANIM_DT_ENTRY escapes[MULTIANIM_DT_ESCAPE_GROUPS][3];
};
// Set 1..7; null for 0 and out of range.
MULTIANIM_DT_SET* MultiAnim_GetDoubleTeamSet(int32_t set);

constexpr int32_t MULTIANIM_DT_CHOICE_ROWS = 34;
struct MULTIANIM_DT_CHOICE_ROW {
  ANIM_REF ref;
  uint32_t kind_mask;
  int32_t variant;
  uint32_t flag_mask;
  int32_t set;
  float direction;  // degrees
  uint32_t flags;   // bit 2: no facing limit
  int32_t sides[2];
};
// The 34 rows; tests may install a clip in a row.
MULTIANIM_DT_CHOICE_ROW* MultiAnim_GetDoubleTeamChoiceRows();

struct MULTIANIM_DT_TRIO {
  int32_t set;
  const MULTIANIM_DT_ENTRY* entry;
  GAME_ACTOR* holder;
  GAME_ACTOR* defenders[2];
  int32_t set_flags;    // 1 after a clear
  int32_t set_further;  // 3 after a clear
  float next_escape[2];
  int32_t all_computer;
  int32_t heading;
  int32_t chained;
  float end_time;  // game time the last double team ended
};
MULTIANIM_DT_TRIO* MultiAnim_GetDoubleTeamTrio();
// Clears the trio, keeping the end time.
void MultiAnim_ClearDoubleTeamTrio();
// At gameplay start: the trio cleared with end time 0, the entries' names
// resolved; the rows' named clips are resolved again on first use.
void MultiAnim_ResolveDoubleTeamSets();
// Every row and entry forgets its resolved clip (its package unloaded).
void MultiAnim_ForgetDoubleTeamClips();

// The hold-state block of each bound actor's parameter block.
struct MULTIANIM_HOLD_SLIDE {
  float x_error, z_error, progress, elapsed, window;
};
struct MULTIANIM_HOLD_WORDS {
  int32_t mode;
  int32_t zero;
  MULTIANIM_HOLD_SLIDE slide;
  int32_t heading;  // 16-bit
  float turn_time;  // heading / 65536, -1 for heading 0
  float cooldown;
  float countdown;
  int32_t countdown_active;
};
int32_t MultiAnim_IsInHoldState(const GAME_ACTOR* actor);
void MultiAnim_EnterHoldState(GAME_ACTOR* slide_source, GAME_ACTOR* actor, int32_t mode,
                              const MULTIANIM_HOLD_SLIDE* slide, int32_t heading);

// The tests.
int32_t MultiAnim_IsDoubleTeamAllowed();
int32_t MultiAnim_IsStateJoinable(const GAME_ACTOR* actor);
int32_t MultiAnim_CanHolderBeTrapped(GAME_ACTOR* holder);
int32_t MultiAnim_CanDefenderJoin(GAME_ACTOR* defender, GAME_ACTOR* holder);
int32_t MultiAnim_IsOpponentAhead(const GAME_ACTOR* actor, const GAME_ACTOR* other);
int32_t MultiAnim_CanContinueDoubleTeam(GAME_ACTOR* actor);

// The draws and their curves.
extern const TUNING_CURVE3 MULTIANIM_DT_ADVANTAGE_CURVE;       // (-10, 1) (0, 0.7) (10, 0)
extern const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_DISTANCE_CURVE;  // (152.4, 0.5) (304.8, 1) (609.6, 2)
extern const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_CURVE_A;         // (-10, 0.1) (0, 0.45) (10, 0.9)
extern const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_NEAR_CURVE_A;    // (-10, 0) (0, 0.5) (10, 1)
extern const TUNING_CURVE3 MULTIANIM_DT_ESCAPE_CURVE_B;         // (50, 0.1) (75, 0.4) (99, 0.9)
// The curve value clamped to 0..1.
float MultiAnim_EvalChanceCurve(const TUNING_CURVE3* curve, float x);
// 0 when a draw against curve A at a succeeds; else 2 when a second draw
// against curve B at b does, else 1.
int32_t MultiAnim_RollTwoCurves(const TUNING_CURVE3* curve_a, float a, const TUNING_CURVE3* curve_b, float b);
// The chance of the holder's advantage, -1 when it cannot have one (nearer
// than 304.8 to the attacked basket or an adjusted rating 8 under 40).
float MultiAnim_GetHolderAdvantageChance(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2);
int32_t MultiAnim_RollHolderAdvantage(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2);
// The escape entry 0..2 of a group.
int32_t MultiAnim_ChooseEscapeVariant(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2);
int32_t MultiAnim_ChooseEscapeVariantNear(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2);
int32_t MultiAnim_DecideDefenderEscape(GAME_ACTOR* defender);
void MultiAnim_TryDefenderEscape(GAME_ACTOR* defender);

struct MULTIANIM_DT_CHOICE {
  int32_t kind;        // 1, 2 or 4
  int32_t variant;     // 0 or 2
  uint32_t hand_flags;  // bit 0 the ball may be in hand 1, bit 1 in hand 2
  const MULTIANIM_DT_CHOICE_ROW* row;
  GAME_ACTOR* defenders[2];
  int32_t heading;
};
// The side test of a code 0..7 for the defender against the holder.
int32_t MultiAnim_CheckDefenderSide(GAME_ACTOR* holder, GAME_ACTOR* defender, GAME_ACTOR* other, int32_t code);
// The mean of the defenders' angle errors against the resource's parts 1
// and 2 placed around the holder at heading 0.
int32_t MultiAnim_EstimateSetHeading(const ANIM_MULTI_CLIP* resource, GAME_ACTOR* holder, GAME_ACTOR* const* defenders);
int32_t MultiAnim_ChooseDoubleTeamSet(GAME_ACTOR* holder, GAME_ACTOR* a, GAME_ACTOR* b, MULTIANIM_DT_CHOICE* choice);
// Plays an entry on the trio; 1 when the holder started it (0 without a
// resolved resource).
int32_t MultiAnim_PlayDoubleTeamSet(const MULTIANIM_DT_ENTRY* entry, int32_t move_a, int32_t move_b, int32_t heading,
                                    int32_t mode);
int32_t MultiAnim_StartDoubleTeam(GAME_ACTOR* holder, GAME_ACTOR* d1, GAME_ACTOR* d2);
// Per frame: each defender who may join offered to a trappable handler
// with the second defender the rules pair him with (alone when no set fits
// the pair), unless the handler is in a category-0x24 state bound to a
// partner.
void MultiAnim_TryDoubleTeam();
// The current entry's next set played with mode 1 on a trio of a holder and
// two defenders in live play, while both defenders still hold him and one
// of them takes his part in its main entry; 1 when played, else 0 (the
// holder's finish then lets him go).
int32_t MultiAnim_ChainDoubleTeamSet();
int32_t MultiAnim_CheckDefendersInPlace(const MULTIANIM_DT_ENTRY* entry, int32_t heading);
int32_t MultiAnim_PlayDoubleTeamFollowUp();
// The escape entry's end point stays on the court and in the front court.
int32_t MultiAnim_CheckEscapeInCourt(const MULTIANIM_DT_ENTRY* entry, int32_t facing);
// The holder's escape, toward his stick, among the current set's groups
// (visited 4, 2, 1, 3); 1 when played.
int32_t MultiAnim_ChooseHolderEscape();

// The states' operations.
int32_t MultiAnim_UpdateDefenceHold(GAME_ACTOR* defender);
void MultiAnim_FinishDefenceHold(GAME_ACTOR* defender, const struct ANIM_CLIP* ended);
void MultiAnim_FinishOffenceHold(GAME_ACTOR* holder, const struct ANIM_CLIP* ended);
// The holder's move ended: the set's next set when the trap continues,
// else the state's pending move words go and his requested move leads on.
void MultiAnim_FinishHolderMove(GAME_ACTOR* holder, const struct ANIM_CLIP* ended);
void MultiAnim_ExitOffenceHold(GAME_ACTOR* holder);
void MultiAnim_DefenderBreakAway(GAME_ACTOR* defender);
void MultiAnim_EndDoubleTeamDefenders();
int32_t MultiAnim_IsDoubleTeamRunning();
