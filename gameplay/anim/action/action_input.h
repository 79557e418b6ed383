// What the action state (ANIM_STATE_ACTION) asks the animation share each
// frame while a player performs an action: the wanted facing of six of
// its facing modes, the situation queries from which it picks the mode and
// the follow-up, the handling of a user's action input with its input rows
// and their release callbacks, the hand push-off reach, and four services
// of the set plays and the per-game player code: the step correction, the
// value-band pick, the pair turn and the partner's release clip.
//
// All angles are 16-bit (0 along +z, 0x4000 along +x); the offence basket
// is (0, 0, attack direction of the offence x 1274.445, 1). The facing
// modes other than 12 mark the facing style of the action (bits 2 and 3 of
// the action flag word set, 5 and 6 cleared) when the actor is in the
// action state.
//
// Input rows are stick-gesture patterns (the matcher of
// gameplay/actors/core/stick_gestures.h scores them against the user's history
// seen from the player's facing): score is the match progress, window the
// blend value, reserved the row's input word, stages the input sequence.
//
// Answers owned by the rules, the player AI, the team AI, the court
// evaluation and the multi-actor animations, or by the shell and the
// presentation above this one, come through a services table; a null entry
// answers as a world without them (no restart point, no situation players, no
// positioning or line-up behaviour, no defensive settings, no inputs, no step
// clip, boost level 0). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/anim/clip/anim_ref.h"

struct LOCOMOTION_ENTRY;
struct LOCOMOTION_BLOCK;
struct ANIM_CLIP;
struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

struct ANIM_ACTION_INPUT_SERVICES {
  // The rules' restart point (1, or 0 without one) and their three recorded
  // situation players (null: none).
  int32_t (*Rules_GetRestartPoint)(float out[4]);
  GAME_ACTOR* (*Rules_GetSituationPlayer)(int32_t index);
  // The facing the actor's positioning behaviour holds (null: its facing).
  int32_t (*Actor_GetHeldFacing)(GAME_ACTOR* actor);
  // Behaviour-stack tests: the free-throw line-up (1 with the facing of its
  // topmost entry); the actor marked in the actor's behaviour record. (The
  // inbound receiver's positioning and the situation spot are the
  // behaviour queries.)
  int32_t (*Behavior_GetLineUpFacing)(const GAME_ACTOR* actor, int32_t* facing);
  GAME_ACTOR* (*Behavior_GetMarkedActor)(const GAME_ACTOR* actor);
  // The defensive setting of a court slot (1..5) in the team record.
  int32_t (*Team_GetSlotDefenceSetting)(const TEAM_GAME_RECORD* team, int32_t slot);
  // The per-player match settings: the slot of a player, then its words.
  int32_t (*Main_GetGamePlayerSlot)(const GAME_ACTOR* actor);
  const int32_t* (*Main_GetGamePlayerExtra)(int32_t side, int32_t slot);
  // The defender marked by the court evaluation's special defence.
  int32_t (*CourtEval_IsSpecialDefender)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsScreenSpent)(const GAME_ACTOR* actor);
  // The user's game-action input entries: held, pressed, strength, angle.
  int32_t (*Presentation_IsSlotEntryActive)(int32_t user_slot, int32_t column);
  int32_t (*Presentation_IsSlotEntryPressed)(int32_t user_slot, int32_t column);
  float (*Presentation_GetSlotEntryFloat)(int32_t user_slot, int32_t column);
  int32_t (*Presentation_GetSlotEntryInt)(int32_t user_slot, int32_t column);
  // An action record's own clip (or the item of its list) and its start
  // time in seconds; null: no clip.
  const ANIM_CLIP* (*MultiAnim_GetRecordClip)(const LOCOMOTION_ENTRY* entry, float* start_time);
  float (*MultiAnim_GetStepEndTime)(GAME_ACTOR* actor, const LOCOMOTION_BLOCK* block, int32_t flag);
  int32_t (*MultiAnim_GetBoostLevel)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsDoubleInputHeld)(GAME_ACTOR* actor);
};
// Null: every entry null.
void Anim_SetActionInputServices(const ANIM_ACTION_INPUT_SERVICES* services);
ANIM_ACTION_INPUT_SERVICES Anim_GetActionInputServices();  // the table in use

// ------------------------------------------------- facing modes

int32_t Anim_FaceOffenceBasket(GAME_ACTOR* actor);         // mode 4
int32_t Anim_FaceRestartPoint(GAME_ACTOR* actor);          // mode 5; the facing kept without a point
int32_t Anim_FaceOwnBasket(GAME_ACTOR* actor);             // mode 8
int32_t Anim_FaceHeldFacing(GAME_ACTOR* actor);            // mode 9
int32_t Anim_FaceTowardBasketHalfTurn(GAME_ACTOR* actor);  // mode 10: at most a quarter turn away
int32_t Anim_FaceLineUpSpot(GAME_ACTOR* actor);            // mode 12

// ------------------------------------------------- queries

int32_t Anim_IsStickAwayFromBasket(const GAME_ACTOR* actor);
int32_t Anim_IsBallInShotOrLoose(const GAME_ACTOR* actor);
// ball null: the ball handler's, else the actor's own.
GAME_ACTOR* Anim_GetPlayHolder(const GAME_BALL* ball, const GAME_ACTOR* actor);
int32_t Anim_IsSituationSpotPlayer(const GAME_ACTOR* actor);
// 30480 without any ball record.
float Anim_GetDistanceToPlay(const GAME_ACTOR* holder, const GAME_ACTOR* actor);
int32_t Anim_IsPressureDefender(const GAME_ACTOR* actor);
// 0, 1 or 2.
int32_t Anim_GetOffBallFacingCase(const GAME_ACTOR* actor);

// ------------------------------------------------- action input

constexpr int32_t ANIM_ACTION_INPUT_ROWS = 36;
// The 36-row action-input table and the one-row idle table of action kind
// 0; rows without a sequence stay empty (they never
// match).
STICK_GESTURE_PATTERN* Anim_GetActionInputRows();
STICK_GESTURE_PATTERN* Anim_GetIdleInputRow();

void Anim_UpdateActionInput(GAME_ACTOR* actor);
void Anim_ReleaseHeldAction(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row);
void Anim_ReleaseHeldTurn(GAME_ACTOR* actor, STICK_GESTURE_PATTERN* row);
void Anim_ReachPushOff(GAME_ACTOR* actor);

// ------------------------------------------------- set-play and pair services

// The turn, or 0; writes the target words of the block.
int32_t Anim_PlanStepCorrection(LOCOMOTION_BLOCK* block, GAME_ACTOR* actor);

// A value-band entry: bit 0 of flags the band holds without the margin,
// bit 2 refused while turning, bits 8..10 allowed at boost levels 0..2.
struct ANIM_VALUE_BAND_ENTRY {
  float low;
  float high;
  int32_t spare;
  uint32_t flags;
  const ANIM_CLIP* animation;
};
constexpr uint32_t ANIM_BAND_NO_MARGIN = 1u << 0;
constexpr uint32_t ANIM_BAND_NOT_TURNING = 1u << 2;
// list: null-terminated; it also ends at an entry without animation.
// Never null for a non-empty list.
const ANIM_VALUE_BAND_ENTRY* Anim_PickEntryByValueBand(GAME_ACTOR* actor, int32_t mode, float value,
                                                       const ANIM_VALUE_BAND_ENTRY* const* list,
                                                       const ANIM_VALUE_BAND_ENTRY* preferred);

// The pair-hold states' view: the partner the ball holder turns about.
struct ANIM_PAIR_HOLD_WORDS {
  int32_t words[5];
  GAME_ACTOR* partner;
};
void Anim_TurnPairWithStick(GAME_ACTOR* actor, float rate);

// The partner-release state's view: the partner, the state's record
// (flag bit 6 no release; bits 4 and 5 pick the rows) and the reference
// word (0: reference B).
struct ANIM_PAIR_CLIP_RECORD {
  uint32_t flags;
};
struct ANIM_PARTNER_RELEASE_WORDS {
  int32_t words[6];
  GAME_ACTOR* partner;
  const ANIM_PAIR_CLIP_RECORD* record;
  int32_t word8;
  int32_t use_reference_a;
};
struct ANIM_RELEASE_CLIP_ROW {
  ANIM_REF reference_a;
  ANIM_REF reference_b;
  uint32_t flags;  // tested against bits 0x30
  int32_t spare;
};
constexpr int32_t ANIM_RELEASE_CLIP_ROWS = 4;
// The four rows ship without content; a table installs them (null: none).
void Anim_SetReleaseClipRows(ANIM_RELEASE_CLIP_ROW* rows);
ANIM_CLIP* Anim_PickPartnerReleaseClip(GAME_ACTOR* actor);
