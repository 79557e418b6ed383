// Four further reaction states played from small constant tables: the
// celebration that ends a drill challenge (by its grade), a turn toward a
// point, a shot disrupted by contact, and a defender's reach at the ball
// holder (the state of move 126). They share the busy flag, the
// expressions and the blend rule of the reaction states. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/reactions/reaction_catalogue.h"

struct GAME_ACTOR;

extern const ANIM_STATE_DESC CELEBRATION_STATE;    // 0x00000018
extern const ANIM_STATE_DESC TURN_REACTION_STATE;  // 0x0100001c
extern const ANIM_STATE_DESC SHOT_DISRUPT_STATE;   // 0x53000000
// The state of move 126 of the move table.
inline const ANIM_STATE_DESC& REACH_STATE = StateMove126;

// Celebration tables: grades 0..3, each {records, count}; grade 3's records
// each with a drill-class mask (bit 0: the celebrant takes the ball).
constexpr int32_t CELEBRATION_GRADES = 4;
struct CELEBRATION_TABLE {
  REACTION_RECORD* records;
  int32_t count;
  const uint32_t* class_masks;  // grade 3 only
};
// The drill class of drill kinds 0..20 (0 for others).
uint32_t GameType_GetDrillClass(int32_t drill_kind);

// Turn-reaction entries: 11 rows of two; the root turn, travel length and
// displacement are computed at load in play type 6 only.
constexpr int32_t TURN_REACTION_ROWS = 11;
struct TURN_REACTION_ENTRY {
  ANIM_REF animation;
  int32_t root_turn;
  float travel;
  float displacement[4];
};

// Shot-disrupt pairs {right hand, left hand}, and the reach rows.
constexpr int32_t SHOT_DISRUPT_PAIRS = 4;
constexpr int32_t REACH_ROWS = 6;
struct REACH_ROW {
  ANIM_REF a;
  ANIM_REF b;
  float centre;  // degrees
  float half_window;
  uint32_t far;
};

struct EXTRA_REACTION_TABLES {
  CELEBRATION_TABLE celebrations[CELEBRATION_GRADES];
  TURN_REACTION_ENTRY turns[TURN_REACTION_ROWS][2];
  ANIM_REF shot_disrupts[SHOT_DISRUPT_PAIRS][2];
  REACH_ROW reach[REACH_ROWS];
};
// The live tables; tests overwrite them and put the program's own back.
EXTRA_REACTION_TABLES* GameType_GetExtraReactionTables();
void GameType_RestoreExtraReactionTables();

// What these states ask outside the built code: the training-camp flow
// state, the holder's contact reaction to a reach. Null: none, nothing.
struct EXTRA_REACTION_SERVICES {
  int32_t (*Rules_GetTrainingFlowState)();
  void (*Ball_OnHolderReached)(GAME_ACTOR* holder, GAME_ACTOR* actor);
  // The animation system's timed alignment step over a window of five
  // floats {0, 0, 0, rate, end}.
  void (*Anim_StepTimedAlignment)(GAME_ACTOR* actor, const float window[5]);
};
void GameType_SetExtraReactionServices(const EXTRA_REACTION_SERVICES* services);
const EXTRA_REACTION_SERVICES& GameType_GetExtraReactionServices();

// Resolved with the catalogue (celebrations; turn entries in play type 6)
// and by the animation set-up (shot disrupts and reach rows).
void GameType_ResolveCelebrationTables();
void GameType_ResolveShotDisruptTable();
void GameType_ResolveReachTable();
void GameType_ForgetExtraReactionClips();

// The celebration parameter block: 124 words of 0x4E bytes, the grade first.
void GameType_PlayChallengeCelebration(GAME_ACTOR* actor, int32_t grade);
void GameType_EnterCelebration(GAME_ACTOR* actor);
void GameType_FinishCelebration(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void GameType_ExitCelebration(GAME_ACTOR* actor);
int32_t GameType_IsInCelebration(const GAME_ACTOR* actor);

int32_t GameType_PlayTurnReaction(GAME_ACTOR* actor, const float point[4]);
int32_t GameType_UpdateTurnReaction(GAME_ACTOR* actor);

int32_t GameType_PlayShotDisrupt(GAME_ACTOR* actor, int32_t force);

// Play type other than 3, period above 3, clock at most 24 s, the actor's
// team ahead by more than 9.
int32_t GameType_IsGarbageTime(const GAME_ACTOR* actor);
void GameType_EnterReach(GAME_ACTOR* actor);
int32_t GameType_UpdateReach(GAME_ACTOR* actor);
// The reach row chosen for the actor now (row index out, mirrored out); 0 none.
int32_t GameType_ChooseReachRow(GAME_ACTOR* actor, int32_t* out_row, int32_t* out_mirrored);

// The family test and its end.
int32_t GameType_IsInReactionFamily(const GAME_ACTOR* actor);
void GameType_EndReactionFamily(GAME_ACTOR* actor);
