// The shot request: a requested move 17 or 19..41 enters the shooting state
// (category 0x16), whose enter offers the request first to the close-range
// decider and then to the general shot choice, and either starts the chosen
// shot animation or returns the player to the default state.
//
// The close-range decider remaps the request, checks the range (609.6 cm
// of the attacked basket, smaller for a model scale below 1), builds the
// shot query and runs four choosers in a fixed order: contact, standard,
// approach, fallback (the last twice at most, the second time for any
// side). The shot tables and their row searches, the shot query, the
// fallback and general choices and the shot starts belong to the ball
// and court-evaluation layers, as do the attempt counters, the shot
// slider, the shooter's contact callback and contact window and the
// shot's helper: they come through a services table, and a null entry
// answers as a world without them (no row, nothing started, nothing
// counted, slider 0, no callback). Until a table is set, the fallback is
// the multi-actor table shot, the general choice the ball layer's shot
// start (the style rows and the signature packages), and the query, the
// row searches, the side mask, the approach angle and the shot starts the
// ball layer's shot tables (ball/shots/shot_tables.h). The above-rim capability is court
// evaluation's dunk test. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;

// The shot query the searches read; mask words 0 and 1 carry the side bits
// 0x101 / 0x202 and bit 19.
struct ANIM_SHOT_QUERY {
  uint32_t flags;  // bits 0x1f000: defender contact
  uint32_t masks[2];
  int32_t move;
  int32_t argument;
  uint32_t capability;
  float distance;  // planar, to the attacked basket (cm)
  int32_t angle;   // signed 16-bit turn from the shooter's facing to the basket
  int32_t ratings[2];  // the shooter's ratings 6 and 7
};

// A row search's answer.
struct ANIM_SHOT_SEARCH {
  const int32_t* row;        // row word n = row[n]
  const ANIM_CLIP* entry;    // the chosen entry's animation; null: none
  const ANIM_CLIP* animation;  // the search's own animation
  GAME_ACTOR* defender;
  float start_offset;
  float time;
  float entry_time;  // the chosen entry's own time
  int32_t mirrored;
  int32_t further_value;
};

struct ANIM_SHOT_SERVICES {
  int32_t (*Presentation_GetTeaserMode)();
  // The drill's kind and whether its record allows the capability.
  int32_t (*GameType_GetDrillKind)();
  int32_t (*GameType_DrillAllowsCapability)();
  int32_t (*Ball_BuildShotQuery)(GAME_ACTOR* actor, int32_t move, int32_t argument, uint32_t capability,
                                 ANIM_SHOT_QUERY* out);
  int32_t (*Ball_FindContactShotRow)(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, ANIM_SHOT_SEARCH* out);
  int32_t (*Ball_FindStandardShotRow)(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, ANIM_SHOT_SEARCH* out);
  int32_t (*Ball_FindApproachShotRow)(GAME_ACTOR* actor, ANIM_SHOT_SEARCH* out);
  uint32_t (*Ball_SideMask)(int32_t side, uint32_t left, uint32_t right);
  int32_t (*Ball_GetShotApproachAngle)(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query);
  int32_t (*Anim_ChooseFallbackShot)(GAME_ACTOR* actor, ANIM_SHOT_QUERY* query, int32_t side, uint32_t* flags1,
                                     uint32_t* flags2);
  int32_t (*Anim_ChooseGeneralShot)(GAME_ACTOR* actor);
  void (*Anim_PrepareShotRecord)(GAME_ACTOR* actor);
  int32_t (*Anim_StartShotBookkeeping)(GAME_ACTOR* actor);
  void (*Ball_StartAirShot)(GAME_ACTOR* actor, uint32_t extra_flags, int32_t side_code);
  void (*Ball_StartGroundShot)(GAME_ACTOR* actor, uint32_t extra_flags, int32_t side_code);
  // Counts a user-controlled shooter's attempt of the move in live play.
  void (*Player_CountShotAttempt)(GAME_ACTOR* actor, int32_t move);
  // The signed shot-slider term of the actor's side; null 0.
  float (*GameMode_GetShotSliderTerm)(const GAME_ACTOR* actor);
  // The contact callback the shot start installs in the shooter's AI
  // record, and the record's shot set-up (the contact window).
  int32_t (*Anim_OnShooterContact)(GAME_ACTOR* self, GAME_ACTOR* other, float self_push[4], float other_push[4]);
  void (*Actor_StartShotContactWindow)(GAME_ACTOR* actor);
  float (*Anim_GetTimeToRelease)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*CourtEval_FindShotHelper)(GAME_ACTOR* actor, int32_t mode);
  void (*Ball_QueueShotReaction)(GAME_ACTOR* team_mate, GAME_ACTOR* shooter, int32_t mode);
};
void Anim_SetShotServices(const ANIM_SHOT_SERVICES* services);  // null: the defaults
ANIM_SHOT_SERVICES Anim_GetShotServices();

// 487.68 cm for an on-court player of height 205.64 cm or more and weight
// 231 or more, else 609.6; times the model scale when that is at most 1.
float Anim_GetCloseShotRange(const GAME_ACTOR* actor);
// For every opponent within 121.92 cm: left set when he is at or left of
// the line to the basket, right when at or right of it.
void Anim_GetPreferredShotHand(int32_t* left, const GAME_ACTOR* shooter, int32_t* right);

int32_t Anim_EnterShotState(GAME_ACTOR* actor);
// 1 when a close-range shot was chosen and started. A failure after the
// range test keeps the rewritten requested move and the stored shot move.
int32_t Anim_TryCloseRangeShot(GAME_ACTOR* actor);
int32_t Anim_ChooseContactShot(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, uint32_t* flags1, uint32_t* flags2);
int32_t Anim_ChooseStandardShot(GAME_ACTOR* actor, const ANIM_SHOT_QUERY* query, uint32_t* flags1, uint32_t* flags2);
int32_t Anim_ChooseApproachShot(GAME_ACTOR* actor, uint32_t* flags1, uint32_t* flags2);
