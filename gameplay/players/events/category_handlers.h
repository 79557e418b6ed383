// The animation-event handlers that dispatch by the category of the actor's
// current state (the top byte of the descriptor id): they hand the event to
// the ball code, the multi-actor animation code, the rules code or the
// animation-choice code. The ball releases are called directly:
//
//   event   category / test          ball routine
//   2       any                      Ball_TakeNearestHeldBall
//   29, 30  0x38                     Ball_ReleaseFouledShot
//           0x50                     Ball_ReleaseCategory50ShotKind2 (is event 30)
//           0x52                     Ball_ReleaseContactShot (is event 30)
//           other                    Ball_ReleaseShotAtEvent (is event 30)
//   31, 32  pair state               Ball_ReleaseScriptedDunk (1 at 31, 2 at 32)
//           0x38                     Ball_ReleaseFouledShot
//           0x50                     Ball_ReleaseCategory50Dunk
//           other                    Ball_ReleaseDunk
//   50      0x13                     Ball_SaveFromOutOfBounds
//   91      pair state               Ball_KnockNearestBallLoose
//   102     0x1c                     Ball_SlapAway
//           0x38                     Ball_StripFromHolder
//           0x52                     Ball_DropShotOnContact
//           0x53, multi-actor test   Ball_DropLoose
//           other                    Ball_BatAway
//
// The other modules' routines are named entries of a services table (tests
// set it; an entry left null does nothing, a null test entry answers 0).
// Vibration goes to the rumble module directly. A null actor or one without
// a state record is left alone. Main thread only.
//
// PLAYER_CATEGORY_EVENT_ROWS is their part of the event-kind table, rows as
// those of event_handlers.h (class byte: the kind table's own bit).
#pragma once
#include <cstdint>
#include <iterator>

#include "gameplay/players/events/event_handlers.h"

struct ANIM_STATE;

struct PLAYER_CATEGORY_SERVICES {
  // Ball code of other modules.
  void (*Ball_OnTipEvent)(GAME_ACTOR* actor);
  void (*Ball_OnMoveEndEvent)(GAME_ACTOR* actor);
  void (*Ball_SetHoldMode)(GAME_ACTOR* actor, int32_t mode);
  // Animation-choice and animation-player code.
  void (*Anim_OnCatchHandEvent)(GAME_ACTOR* actor);
  void (*Anim_StartTimedLayer)(GAME_ACTOR* actor);
  int32_t (*Anim_IsInState2E)(const GAME_ACTOR* actor);
  void (*Anim_AimClipTravel)(GAME_ACTOR* actor);
  void (*Anim_MarkCategory5Done)(GAME_ACTOR* actor);
  void (*Anim_TriggerStateFinishOnStick)(GAME_ACTOR* actor);
  void (*Anim_MarkState48Done)(GAME_ACTOR* actor);
  void (*Anim_EndBusy)(GAME_ACTOR* actor);
  // Multi-actor animation code.
  int32_t (*MultiAnim_IsInPairState)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsPostMoveState)(const GAME_ACTOR* actor);
  void (*MultiAnim_OnStepEvent)(GAME_ACTOR* actor);
  void (*MultiAnim_ReleaseUserActor)(GAME_ACTOR* actor);
  void (*MultiAnim_OnMoveEnd)(GAME_ACTOR* actor);
  void (*MultiAnim_OnPostMoveEnd)(GAME_ACTOR* actor);
  void (*MultiAnim_OnDefaultMoveEnd)(GAME_ACTOR* actor);
  // The pending partner request of the actor's state; 0 none.
  int32_t (*MultiAnim_GetPendingPartner)(const GAME_ACTOR* actor);
  void (*MultiAnim_StartPendingPartner)(GAME_ACTOR* actor, int32_t request);
  // The actor's pair record: active, both partner references and the first
  // partner (null: not all set); its ready word.
  int32_t (*MultiAnim_IsPairRecordActive)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*MultiAnim_GetPairFirstPartner)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_TestHandOffPair)(GAME_ACTOR* partner);
  void (*MultiAnim_SetPairReady)(GAME_ACTOR* actor, int32_t ready);
  void (*MultiAnim_OnPairStepEvent)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsPostUpActive)(const GAME_ACTOR* actor);
  void (*MultiAnim_OnPostUpEvent)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_TestActorStateCategory)(int32_t category);
  // Rules code and the court evaluation.
  void (*Rules_OnMoveEndEvent)(GAME_ACTOR* actor);
  void (*Rules_OnMoveWindowEvent)(GAME_ACTOR* actor);
  void (*Court_SetMoveEnded)(int32_t value);
  // Presentation: the celebration states.
  int32_t (*Presentation_IsCelebrationState)(const ANIM_STATE* state);
};
void Player_SetCategoryServices(const PLAYER_CATEGORY_SERVICES* services);
const PLAYER_CATEGORY_SERVICES* Player_GetCategoryServices();

void Player_OnAnimEvent2(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// 5 gives mode 6 (nothing), 6 mode 2, 7 mode 1, 165 the payload's first word.
void Player_OnAnimEvent5To7(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent10(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Ends a move; the vibration of the actor's user stops afterwards.
void Player_OnAnimEvent14(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent25(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent28(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent29And30(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// Vibration effect 8 unless the clip carries one of events 114..116.
void Player_OnAnimEvent31And32(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent42(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent44(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent50(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
// The vibration of the actor's user stops whatever the category.
void Player_OnAnimEvent52(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent91(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent93(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);
void Player_OnAnimEvent102(const ANIM_EVENT* e, const ANIM_CLIP* c, GAME_ACTOR* a);

constexpr int32_t PLAYER_CATEGORY_EVENT_ROW_COUNT = 20;
// In ascending id order.
inline constexpr PLAYER_EVENT_ROW PLAYER_CATEGORY_EVENT_ROWS[] = {
    {2, 0, 0, &Player_OnAnimEvent2},          {5, 0, 0, &Player_OnAnimEvent5To7},
    {6, 0, 0, &Player_OnAnimEvent5To7},       {7, 0, 0, &Player_OnAnimEvent5To7},
    {10, 0, 0, &Player_OnAnimEvent10},        {14, 2, 0, &Player_OnAnimEvent14},
    {25, 2, 0, &Player_OnAnimEvent25},        {28, 0, 0, &Player_OnAnimEvent28},
    {29, 0, 0, &Player_OnAnimEvent29And30},   {30, 0, 0, &Player_OnAnimEvent29And30},
    {31, 0, 0, &Player_OnAnimEvent31And32},   {32, 0, 0, &Player_OnAnimEvent31And32},
    {42, 0, 0, &Player_OnAnimEvent42},        {44, 0, 0, &Player_OnAnimEvent44},
    {50, 0, 0, &Player_OnAnimEvent50},        {52, 0, 0, &Player_OnAnimEvent52},
    {91, 2, 0, &Player_OnAnimEvent91},        {93, 0, 0, &Player_OnAnimEvent93},
    {102, 0, 0, &Player_OnAnimEvent102},      {165, 0, 1, &Player_OnAnimEvent5To7},
};
static_assert(std::size(PLAYER_CATEGORY_EVENT_ROWS) == static_cast<size_t>(PLAYER_CATEGORY_EVENT_ROW_COUNT),
              "one row per event id of the category handlers");
static_assert(Player_AreEventRowsOrdered(PLAYER_CATEGORY_EVENT_ROWS), "ascending ids with handlers");
