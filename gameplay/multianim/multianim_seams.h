// The multi-actor code's calls into code not built yet, as named entries of
// one table. Empty, an entry answers as a world without that code: a
// locomotion kind's update keeps the kind (result 0), a kind's start plays
// nothing and refuses the change (0), no catch-up start is found, no drill
// observer hears a locomotion move, no defender release is noted, no play
// slot is released, no control request is sent and no time has passed in
// live play. Tests and the modules to come fill it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/action_block.h"

struct GAME_ACTOR;

struct MULTIANIM_SEAMS {
  // Index = locomotion kind; the update of kind 0 is the animation share's.
  uint32_t (*MultiAnim_UpdateLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  uint32_t (*MultiAnim_StartLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  // The catch-up entry search: 1 when it wrote a catch-up start.
  int32_t (*MultiAnim_SearchCatchUpEntry)(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional);
  void (*CourtEval_PostLocomotionEvent)(GAME_ACTOR* actor, int32_t row, int32_t orientation);
  void (*GameType_NoteDefenderRelease)(GAME_ACTOR* actor);
  void (*Behavior_ReleasePlayerSlot)(GAME_ACTOR* actor);
  void (*Rules_RequestActorControl)(int32_t user_slot, int32_t request, float value);
  float (*Rules_GetStateTenTime)();
};
// Copied; null empties every entry.
void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams);

// 1 once every resting kind (0, 1 and 2) has a start handler: until then
// the locomotion state plays nothing, and free movement stays with the
// animation layer's locomotion state.
int32_t MultiAnim_CanStartLocomotionKinds();
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
int32_t MultiAnim_SearchCatchUpEntry(GAME_ACTOR* actor, int32_t angle, uint32_t required, uint32_t optional);
void MultiAnim_PostLocomotionEvent(GAME_ACTOR* actor, int32_t row, int32_t orientation);
void MultiAnim_NoteDefenderRelease(GAME_ACTOR* actor);
void MultiAnim_ReleasePlayerSlot(GAME_ACTOR* actor);
void MultiAnim_RequestActorControl(int32_t user_slot, int32_t request, float value);
float MultiAnim_GetStateTenTime();
