#include "gameplay/behavior/stack/behavior_exits.h"

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/offence/situation_record.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/activity_modes.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace behavior_exits_local {

BEHAVIOR_GROUP_MOMENT moment = {0, -1};

constexpr uint32_t kStateBit3 = 1u << 3;
constexpr uint32_t kStateBits101112 = (1u << 10) | (1u << 11) | (1u << 12);
constexpr uint32_t kStateBit12 = 1u << 12;
constexpr uint32_t kStateBit21 = 1u << 21;
constexpr uint32_t kStateBit30 = 1u << 30;
constexpr uint32_t kSlotButtons = 0xE00u;  // bits 9 to 11
constexpr int32_t kDecisionCategory = 0x4c;
constexpr int32_t kGroupCountWord = 56;
constexpr int32_t kGroupActorWord = 36;
constexpr int32_t kGroupMax = 8;
constexpr int32_t kHelpEndWord = 8;
constexpr int32_t kHelpEndHook = 15;

ACTOR_CONTROLLER* Control(GAME_ACTOR* a) { return a ? a->controller : nullptr; }
void ClearButtons(GAME_ACTOR* a, uint32_t bits) {
  if (ACTOR_CONTROLLER* c = Control(a)) c->buttons &= ~bits;
}
void ClearAssist(GAME_ACTOR* a, uint32_t bits) {
  if (ACTOR_CONTROLLER* c = Control(a)) c->assist_flags &= ~bits;
}
void StopStick(GAME_ACTOR* a) {
  if (ACTOR_CONTROLLER* c = Control(a)) c->stick_magnitude = 0.0f;
}
void Hint0(GAME_ACTOR* a) {
  if (a && a->anim_state) {
    a->anim_state->behavior_hint = 0;
    a->anim_state->behavior_hint_argument = 0;
  }
}
void HintOnly0(GAME_ACTOR* a) {
  if (a && a->anim_state) a->anim_state->behavior_hint = 0;
}
void ClearStateBits(GAME_ACTOR* a, uint32_t bits) {
  if (a && a->anim_state) a->anim_state->flag_word1 &= ~bits;
}
void Unlock(GAME_ACTOR* a) {
  if (a && a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}
void SetBodyFlag(GAME_ACTOR* a, uint32_t bit, bool on) {
  if (!a || !a->body) return;
  if (on) a->body->flags |= bit;
  else a->body->flags &= ~bit;
}
void SetBodyHalf(GAME_ACTOR* a, uint16_t bit) {
  if (a && a->body) a->body->kind_mask = static_cast<uint16_t>(a->body->kind_mask | bit);
}
void SetMaskAll(GAME_ACTOR* a) {
  if (a) a->move_mask |= ACTOR_MOVE_MASK_ALL;
}
void SaveControl(GAME_ACTOR* a) { Behavior_SaveControl(a); }

// Mark-slot end: the defender's mark record of kind k cleared, then his
// man-to-man entry told to close out again.
void MarkSlotEnd(GAME_ACTOR* a, int32_t kind) {
  if (a && a->team && a->team == Rules_GetState()->defence) {
    COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(a);
    if (e && e->help_flag == kind) {
      e->help_target = nullptr;
      e->help_flag = 0;
      e->focus = nullptr;
    }
  }
  if (BEHAVIOR_ENTRY* g = Behavior_FindEntry(a, &BEHAVIOR_GUARD_MAN)) {
    Behavior_SetWord(g->params, 4, 1);
    Behavior_SetWord(g->params, 5, 0);
  }
}

// Slot release with state c.
void SlotRelease(GAME_ACTOR* a, int32_t state) {
  if (!a || a->kind != ACTOR_KIND_PLAYER) return;
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a);
  if (r && r->state == state) TeamAI_EndSlotAction(a);
}
void ClearSlotTargets(GAME_ACTOR* a, bool companion) {
  if (!a || a->kind != ACTOR_KIND_PLAYER) return;
  if (OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(a)) {
    r->targets[0] = r->targets[1] = 0;
    if (companion) r->companion = 0;
  }
}

}  // namespace behavior_exits_local

namespace BEL = behavior_exits_local;

// The behaviour modules, the match flow, the game types and the drills fill
// their entries when they land.
const BEHAVIOR_EXIT_SEAMS BEHAVIOR_EXIT_SEAM_TABLE = {
    [](GAME_ACTOR* actor) { Behavior_ClearSituationRole1(CourtEval_GetSituationRecord(actor), actor); }, nullptr,
    nullptr, nullptr};

BEHAVIOR_GROUP_MOMENT* Behavior_GetGroupMoment() { return &BEL::moment; }

void Behavior_EndGroupMoment() {
  BEL::moment.running = 0;
  if (BEL::moment.obstacle == 0 || BEL::moment.obstacle == 1) Actor_RemoveCircleObstacle(BEL::moment.obstacle);
  BEL::moment.obstacle = -1;
}

void Behavior_EndAllHelpNearBallHandler() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &BEHAVIOR_STEP_OUT)) Behavior_SetWord(e->params, BEL::kHelpEndWord, 1);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) MultiAnim_RunPlayerHook(p, BEL::kHelpEndHook);
}

void Behavior_ReleaseControls(GAME_ACTOR* actor) {
  if (!Behavior_IsComputerOrAssisted(actor)) return;
  actor->controller->buttons &= ~BEHAVIOR_RELEASED_BUTTONS;
  actor->controller->stick_magnitude = 0.0f;
}

void Behavior_ClearStackBits05(GAME_ACTOR* actor) {
  BEHAVIOR_STACK* s = actor ? actor->behavior_stack : nullptr;
  if (!s) return;
  s->flags &= ~(BEHAVIOR_STACK_FLAG0 | BEHAVIOR_STACK_PINNED);
  if (s->saved_control) {
    s->saved_control->buttons = 0;
    s->saved_control->requested_move = 0;
  }
}

void Behavior_ExitRestoreControl(GAME_ACTOR* actor, void*) {
  if (Behavior_IsComputerControlled(actor)) {
    ACTOR_CONTROLLER* c = actor->controller;
    c->buttons &= ~0x17u;
    if (const BEHAVIOR_SAVED_CONTROL* saved = actor->behavior_stack ? actor->behavior_stack->saved_control : nullptr) {
      c->stick_magnitude = saved->stick_magnitude;
      c->stick_angle = saved->stick_angle & 0xFFFF;
    }
    BEL::SaveControl(actor);
  }
  BEL::Hint0(actor);
}

void Behavior_ExitRestoreControlAssist100(GAME_ACTOR* actor, void* params) {
  BEL::ClearAssist(actor, 0x100u);
  Behavior_ExitRestoreControl(actor, params);
}
void Behavior_ExitRestoreControlButton20(GAME_ACTOR* actor, void* params) {
  BEL::ClearButtons(actor, 0x20u);
  Behavior_ExitRestoreControl(actor, params);
}
void Behavior_ExitMarkSlotKind1(GAME_ACTOR* actor, void* params) {
  BEL::MarkSlotEnd(actor, 1);
  Behavior_ExitRestoreControl(actor, params);
}
void Behavior_ExitMarkSlotKind2(GAME_ACTOR* actor, void* params) {
  BEL::MarkSlotEnd(actor, 2);
  Behavior_ExitRestoreControl(actor, params);
}
void Behavior_ExitMarkSlotKind3(GAME_ACTOR* actor, void* params) {
  BEL::MarkSlotEnd(actor, 3);
  Behavior_ExitRestoreControl(actor, params);
}

void Behavior_ExitSaveControlClear10(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, 0x10u);
  BEL::SaveControl(actor);
}
void Behavior_ExitSaveControlRelease5(GAME_ACTOR* actor, void*) {
  if (Behavior_IsComputerOrAssisted(actor)) BEL::ClearButtons(actor, 0x5u);
  BEL::SaveControl(actor);
}
void Behavior_ExitSaveControlClear8(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, 0x8u);
  BEL::SaveControl(actor);
  BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT6, false);
}
void Behavior_ExitAssist2Release5(GAME_ACTOR* actor, void*) {
  BEL::ClearAssist(actor, 0x2u);
  if (Behavior_IsComputerOrAssisted(actor)) BEL::ClearButtons(actor, 0x5u);
  BEL::SaveControl(actor);
}

void Behavior_ExitUnlockAndFlagAi(GAME_ACTOR* actor, void*) {
  BEL::Unlock(actor);
  BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT0, true);
}
void Behavior_ExitFlagAi(GAME_ACTOR* actor, void*) { BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT0, true); }
void Behavior_ExitUnfreeze(GAME_ACTOR* actor, void*) {
  if (actor && !Behavior_IsTeaserActive()) actor->flags &= ~ACTOR_FLAG_SKIP;
}
void Behavior_ExitClearHintOnly(GAME_ACTOR* actor, void*) { BEL::HintOnly0(actor); }
void Behavior_ExitClearButton20(GAME_ACTOR* actor, void*) { BEL::ClearButtons(actor, 0x20u); }

void Behavior_ExitClearStateBit30(GAME_ACTOR* actor, void*) {
  BEL::ClearStateBits(actor, BEL::kStateBit30);
  BEL::HintOnly0(actor);
}
void Behavior_ExitClearStateBitsStop(GAME_ACTOR* actor, void*) {
  BEL::ClearStateBits(actor, BEL::kStateBits101112 | BEL::kStateBit30 | BEL::kStateBit21);
  BEL::HintOnly0(actor);
  BEL::StopStick(actor);
}
void Behavior_ExitClearStateBitsIdle(GAME_ACTOR* actor, void*) {
  BEL::ClearStateBits(actor, BEL::kStateBits101112 | BEL::kStateBit30);
  BEL::HintOnly0(actor);
  if (actor && GameType_IsActorInSpecialAnim(actor)) {
    BEL::Unlock(actor);
    if (BEHAVIOR_EXIT_SEAM_TABLE.GameType_EndSpecialAnim) BEHAVIOR_EXIT_SEAM_TABLE.GameType_EndSpecialAnim(actor);
  }
}
void Behavior_ExitClearStateBits(GAME_ACTOR* actor, void*) {
  BEL::ClearStateBits(actor, BEL::kStateBits101112);
  BEL::HintOnly0(actor);
}
void Behavior_ExitClearButton20Stop(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, 0x20u);
  BEL::StopStick(actor);
}
void Behavior_ExitClearAssist2000(GAME_ACTOR* actor, void*) { BEL::ClearAssist(actor, 0x2000u); }

void Behavior_ExitPredictCleanup(GAME_ACTOR* actor, void* params) {
  // Word 4 names the predicted ball.
  if (GAME_BALL* ball = Behavior_WordBall(Behavior_GetWord(params, 4))) ball->flags &= ~(1u << 2);
  BEL::HintOnly0(actor);
  BEL::ClearAssist(actor, 0x1000u);
}
void Behavior_ExitAssist40000Mask(GAME_ACTOR* actor, void*) {
  if (!actor) return;
  BEL::ClearAssist(actor, 0x40000u);
  BEL::SetMaskAll(actor);
}
void Behavior_ExitClearAssist18(GAME_ACTOR* actor, void*) { BEL::ClearAssist(actor, 0x40000u); }
void Behavior_ExitLineCleanup(GAME_ACTOR* actor, void*) {
  BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT6, false);
  BEL::ClearButtons(actor, 0x20u);
  BEL::StopStick(actor);
  BEL::ClearStateBits(actor, BEL::kStateBit30);
}
void Behavior_ExitClearAssist2(GAME_ACTOR* actor, void*) { BEL::ClearAssist(actor, 0x2u); }
void Behavior_ExitSetStackBit0(GAME_ACTOR* actor, void*) {
  Behavior_SetStackFlag0(actor, 1);
  BEL::ClearAssist(actor, 0x20u);
  BEL::HintOnly0(actor);
}
void Behavior_ExitClearAiBit40(GAME_ACTOR* actor, void*) { BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT6, false); }
void Behavior_ExitHintFive(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, 0x1u);
  BEL::HintOnly0(actor);
  BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT6, false);
}
void Behavior_ExitReactionCleanup(GAME_ACTOR* actor, void*) {
  BEL::ClearAssist(actor, 0x11u);
  BEL::ClearStateBits(actor, BEL::kStateBit3);
  BEL::SetBodyFlag(actor, BEHAVIOR_BODY_AI_BIT6, false);
}
void Behavior_ExitClearRaceGlobal(GAME_ACTOR*, void*) { Behavior_GetModuleGlobals()[0] = 0; }

void Behavior_ExitClearStackBit6Group(GAME_ACTOR*, void* params) {
  const int32_t count = Behavior_GetWord(params, BEL::kGroupCountWord);
  for (int32_t i = 0; i < count && i < BEL::kGroupMax; ++i) {
    GAME_ACTOR* a = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, BEL::kGroupActorWord + i)));
    if (a && a->behavior_stack) a->behavior_stack->flags &= ~(1u << 6);
  }
}

void Behavior_ExitDeadBall(GAME_ACTOR* actor, void*) {
  ACTOR_CONTROLLER* c = BEL::Control(actor);
  if (!c) return;
  Behavior_WriteRequestedMove(c, 0);
  c->buttons &= ~0xBu;
  c->stick_magnitude = 0.0f;
  c->stick_angle = 0;
}

void Behavior_ExitClearAllStateBit5(GAME_ACTOR*, void*) {
  if (BEHAVIOR_EXIT_SEAM_TABLE.Match_ClearFlowFlag) BEHAVIOR_EXIT_SEAM_TABLE.Match_ClearFlowFlag();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller) p->controller->move_locks &= ~(1u << 5);
}
void Behavior_ExitMaskClearAssist800(GAME_ACTOR* actor, void*) {
  BEL::SetMaskAll(actor);
  BEL::ClearAssist(actor, 0x800u);
}
void Behavior_ExitMaskAssist40000Hint(GAME_ACTOR* actor, void*) {
  BEL::ClearAssist(actor, 0x40000u);
  BEL::Hint0(actor);
  BEL::SetMaskAll(actor);
}
void Behavior_ExitClearButton1(GAME_ACTOR* actor, void*) { BEL::ClearButtons(actor, 0x1u); }
void Behavior_ExitAiHalfBit4(GAME_ACTOR* actor, void*) { BEL::SetBodyHalf(actor, BEHAVIOR_BODY_HALF_BIT2); }
void Behavior_ExitAiHalfBit4Hint(GAME_ACTOR* actor, void* params) {
  Behavior_ExitAiHalfBit4(actor, params);
  BEL::Hint0(actor);
}
void Behavior_ExitClearHint(GAME_ACTOR* actor, void*) { BEL::Hint0(actor); }
void Behavior_ExitClearStateBit12(GAME_ACTOR* actor, void*) { BEL::ClearStateBits(actor, BEL::kStateBit12); }

void Behavior_ExitRestoreMask(GAME_ACTOR* actor, void* params) {
  if (!actor) return;
  // Word 0 is the chase's slot, whose index numbers the actor's claim bit.
  if (Behavior_GetWord(params, 3) != 0) actor->move_mask &= ~(1u << (Behavior_GetWord(params, 0) & 31));
  if (actor->controller) actor->controller->move_locks = static_cast<uint32_t>(Behavior_GetWord(params, 2));
}

void Behavior_ExitDrillStateBit21(GAME_ACTOR* actor, void*) {
  BEL::ClearStateBits(actor, BEL::kStateBit21);
  const bool option = BEHAVIOR_EXIT_SEAM_TABLE.GameType_TestDrillOption &&
                      BEHAVIOR_EXIT_SEAM_TABLE.GameType_TestDrillOption(actor);
  if (GameType_IsDrillRunning() && !option) BEL::ClearAssist(actor, 0x800u);
}

void Behavior_ExitSettle(GAME_ACTOR* actor, void*) {
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_SINGLE_CLIP) BEL::Unlock(actor);
}
void Behavior_ExitClearSlotRecord(GAME_ACTOR* actor, void*) {
  Behavior_EndGroupMoment();
  BEL::SetBodyHalf(actor, BEHAVIOR_BODY_HALF_BIT7);
}
void Behavior_ExitReactionAssist(GAME_ACTOR* actor, void*) {
  if (ActorReactionRecord* r = Actor_GetReactionRecord(actor)) r->flags &= ~1u;
  BEL::ClearAssist(actor, 0x2000000u);
}
void Behavior_ExitReleaseUnlessNow(GAME_ACTOR* actor, void* params) {
  if (Behavior_GetWordFloat(params, 1) != GameTimer_GetRootSeconds()) Behavior_ReleaseControls(actor);
}
void Behavior_ExitUnlockIfActionState(GAME_ACTOR* actor, void*) {
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_ACTION) BEL::Unlock(actor);
}
void Behavior_ExitClearStackBit0(GAME_ACTOR* actor, void*) { Behavior_SetStackFlag0(actor, 0); }

void Behavior_ExitSlotState1(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, BEL::kSlotButtons);
  BEL::SaveControl(actor);
  BEL::SlotRelease(actor, 1);
}
void Behavior_ExitPinnedEntry(GAME_ACTOR* actor, void*) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return;
  BEL::ClearSlotTargets(actor, false);
  BEL::ClearButtons(actor, 0x200u);
  BEL::SlotRelease(actor, 2);
}
void Behavior_ExitSlotState3(GAME_ACTOR* actor, void*) {
  BEL::ClearSlotTargets(actor, true);
  BEL::SlotRelease(actor, 3);
}
void Behavior_ExitSlotState4(GAME_ACTOR* actor, void*) { BEL::SlotRelease(actor, 4); }
void Behavior_ExitSlotStep(GAME_ACTOR* actor, void*) { BEL::SlotRelease(actor, 5); }
void Behavior_ExitMultiStepPinnedPush(GAME_ACTOR* actor, void*) {
  BEL::ClearSlotTargets(actor, false);
  BEL::SlotRelease(actor, 6);
  // The exit's changes must survive the next frame's restore.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) BEL::SaveControl(a);
}

void Behavior_ExitHelpNearBallHandler(GAME_ACTOR* actor, void* params) {
  Behavior_ExitRestoreControl(actor, params);
  BEL::ClearAssist(actor, 0x400u);
  TEAMAI_HELP_RECORD* help = TeamAI_GetHelpRecord();
  if (help->mode == 0) return;
  help->mode = 0;
  Behavior_EndAllHelpNearBallHandler();
  for (GAME_ACTOR*& a : help->actors) a = nullptr;
  for (float& v : help->values) v = 0.0f;
}

void Behavior_ExitCourtEvalDecision(GAME_ACTOR* actor, void*) {
  if (BEHAVIOR_EXIT_SEAM_TABLE.Behavior_ClearSituationRole1) BEHAVIOR_EXIT_SEAM_TABLE.Behavior_ClearSituationRole1(actor);
  if (Anim_GetStateCategory(actor) == BEL::kDecisionCategory) BEL::Unlock(actor);
}

void Behavior_ExitPlayOption(GAME_ACTOR* actor, void*) {
  BEL::ClearButtons(actor, BEL::kSlotButtons);
  BEL::SaveControl(actor);
  TeamAI_SetActivityMode(actor, &ACTIVITY_MODE_WATCH);
  BEL::Hint0(actor);
}
