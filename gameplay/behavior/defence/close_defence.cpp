#include "gameplay/behavior/defence/close_defence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/defence/actor_marks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/dribble_drive.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/core/team_ai_save.h"

namespace close_defence_local {

constexpr int32_t kPostCategory = 0x25;
constexpr float kFarFromHolder = 213.36f;
constexpr float kLastDistance = 146.304f;
constexpr float kNearHolder = 121.92f;
constexpr int32_t kFullMarks = ACTOR_MARK_MASKS;
constexpr float kInPath = 106.68f;
constexpr int32_t kPathTurn = 15474;
constexpr uint32_t kFireButtons = 0x6u;
// The close on a driver.
constexpr int32_t kPassState = 5, kLooseState = 7;
constexpr int32_t kCatchCategory = 0x11, kDribbleCategory = 0x1f;
constexpr int32_t kDriveCategories[] = {31, 30, 12, 32, 21};
constexpr float kDribbling = 0.2f;
constexpr float kDriverFar = 121.92f;
constexpr int32_t kCloseMove = 110, kCloseRequestCode = 41;
constexpr float kEarlyLow = 0.2f, kEarlyHigh = 0.3f;
constexpr float kEarlyReach = 304.8f, kBasketClear = 182.88f;
constexpr int32_t kSpecialKind = 4;

// The tests a move-trigger record names by index.
int32_t MoveUnderway(const ANIM_STATE* state, const BEHAVIOR_MOVE_TRIGGER* record) {
  return record->done && (state->state_flags & ANIM_STATE_MOVE_LOCK) ? 1 : 0;
}
using MOVE_TEST = int32_t (*)(const ANIM_STATE*, const BEHAVIOR_MOVE_TRIGGER*);
constexpr MOVE_TEST kMoveTests[] = {nullptr, &MoveUnderway};

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xFFFF;
}
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(a - b))); }
bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
bool InDriveState(const GAME_ACTOR* a) {
  return std::find(std::begin(kDriveCategories), std::end(kDriveCategories), Anim_GetStateCategory(a)) !=
         std::end(kDriveCategories);
}
float ToBasket(const GAME_ACTOR* a) {
  const float bz = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z;
  return Util_Hypot(a->physics->position[0], bz - a->physics->position[2]);
}
// The early close (the defender a fifth to three tenths along the path):
// within reach of the target, when he is clear of the basket, or, for a
// ball of the special kind, when the target is in a drive state. A
// defender backing away closes only when the dribbler's kind allows and
// the target is not nearer the basket than he is.
bool EarlyClose(GAME_ACTOR* d, GAME_ACTOR* target, const GAME_BALL* ball) {
  const ActorAiRecord* ai = Actor_GetAiRecord(d);
  if (ai && ai->back_away_target && (!Ball_DribbleKindAllowsClose(target) || ToBasket(target) < ToBasket(d)))
    return false;
  if (Planar(d->physics->position, target->physics->position) > kEarlyReach) return false;
  return Ball_GetKindWord(ball) == kSpecialKind ? InDriveState(target) : ToBasket(d) > kBasketClear;
}

// The help setting of the player on the defender's side (-1 without one).
int32_t HelpSetting(const GAME_ACTOR* defender, const GAME_ACTOR* player) {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  const int32_t slot = player ? TeamAI_GetGameSlot(Actor_GetPlayerRow(player)) : -1;
  const int32_t side = defender && defender->team ? defender->team->side_index : 0;
  const int32_t* extra = s.Main_GetGamePlayerExtra && slot >= 0 ? s.Main_GetGamePlayerExtra(side, slot % 12) : nullptr;
  return extra ? extra[4] : -1;
}

}  // namespace close_defence_local

namespace CDL = close_defence_local;

int32_t Behavior_TestMoveTrigger(const ANIM_STATE* state, const BEHAVIOR_MOVE_TRIGGER* record) {
  if (!state || !record || record->test < 0 || record->test >= static_cast<int32_t>(std::size(CDL::kMoveTests)))
    return 0;
  const CDL::MOVE_TEST test = CDL::kMoveTests[record->test];
  return test ? test(state, record) : 0;
}

BEHAVIOR_MOVE_TRIGGER* Behavior_GetMoveTrigger(void* params, int32_t word) {
  return params ? reinterpret_cast<BEHAVIOR_MOVE_TRIGGER*>(static_cast<int32_t*>(params) + word) : nullptr;
}

int32_t Behavior_PollMoveTrigger(GAME_ACTOR* actor, BEHAVIOR_MOVE_TRIGGER* record, int32_t* code) {
  if (!record) return 0;
  if (Behavior_TestMoveTrigger(actor ? actor->anim_state : nullptr, record)) {
    record->latched = 1;
    if (code) *code = BEHAVIOR_STAY;
    return 1;
  }
  if (record->latched) {
    if (code) *code = BEHAVIOR_POP_AND_RUN;
    return 1;
  }
  return 0;
}

void Behavior_FireMoveTrigger(GAME_ACTOR* actor, BEHAVIOR_MOVE_TRIGGER* record, uint32_t value) {
  if (!actor || !actor->controller || !record) return;
  if (!record->done) {
    record->done = 1;
    Behavior_WriteRequestedMove(actor->controller, record->move);
  }
  actor->controller->buttons = (actor->controller->buttons & ~CDL::kFireButtons) | (value & CDL::kFireButtons);
}

int32_t Behavior_FinishDefence(GAME_ACTOR* actor, void* params) {
  if (!actor || !actor->behavior_stack) return BEHAVIOR_STAY;
  BEHAVIOR_STACK* s = actor->behavior_stack;
  if (!(s->flags & BEHAVIOR_STACK_PINNED))
    for (int32_t i = s->count - 1; i >= 0; --i)
      if (s->entries[i].params == params) {
        Behavior_PopToLevel(actor, i);
        break;
      }
  // After the pop, whose exit may restore the stick. The block may now be
  // the recovery's own: only the new entry is written.
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_DEFENCE_RECOVERY);
  const float now = GameTimer_GetRootSeconds();
  Behavior_SetWordFloat(Behavior_EntryParams(e), 0, now);
  Behavior_SetWordFloat(Behavior_EntryParams(e), 1, now + BEHAVIOR_RECOVERY_TIME);
  return BEHAVIOR_STAY;
}

const BEHAVIOR_DESC BEHAVIOR_DEFENCE_RECOVERY = {Behavior_UpdateDefenceRecovery, nullptr, BEHAVIOR_ROW_DEFENCE,
                                                &BEHAVIOR_DEFENCE_RECOVERY};

int32_t Behavior_UpdateDefenceRecovery(GAME_ACTOR* actor, void* params) {
  if (GameTimer_GetRootSeconds() >= Behavior_GetWordFloat(params, 1)) return BEHAVIOR_POP;
  if (actor && actor->controller) actor->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCloseOnHolder(GAME_ACTOR* d, void* params) {
  if (!CDL::Placed(d) || !d->controller) return BEHAVIOR_STAY;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  BEHAVIOR_MOVE_TRIGGER* trigger = Behavior_GetMoveTrigger(params, 1);
  int32_t code = BEHAVIOR_STAY;
  if (Behavior_PollMoveTrigger(d, trigger, &code))
    return code == BEHAVIOR_STAY ? BEHAVIOR_STAY : Behavior_FinishDefence(d, params);
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 6)));
  const float now = GameTimer_GetRootSeconds();
  if (!CDL::Placed(target) || Ball_GetCurrentBall()->holder != target ||
      now > Behavior_GetWordFloat(params, 5) + BEHAVIOR_CLOSE_OUT_GIVE_UP)
    return Behavior_FinishDefence(d, params);
  const int32_t category = Anim_GetStateCategory(d);
  if (d->anim_state && (d->anim_state->state_flags & ANIM_STATE_MOVE_LOCK)) {
    if (category != CDL::kPostCategory) return BEHAVIOR_STAY;
    c->move_arg = Behavior_GetWord(params, 7);
    Behavior_FireMoveTrigger(d, trigger, 0);
    return BEHAVIOR_POP;
  }
  COURTEVAL_GUARD_SPOT spot{};
  const float* p = CDL::Pos(target);
  spot.point[0] = p[0];
  spot.point[2] = p[2];
  spot.point[3] = 1.0f;
  const float dist = CDL::Planar(CDL::Pos(d), p);
  spot.flags = GUARD_SPOT_TIGHT | (dist > CDL::kFarFromHolder ? GUARD_SPOT_BEATEN : 0u);
  float* out = static_cast<float*>(params);
  Behavior_TrackGuardSpot(d, target, &spot, out, 0);
  if (Actor_CountMarkMasks(d, Actor_GetMarkBit(target), 0) < CDL::kFullMarks && *out >= CDL::kLastDistance &&
      (category == CDL::kPostCategory || dist >= CDL::kNearHolder))
    return BEHAVIOR_STAY;
  if (MultiAnim_TestActorStateCategory(Anim_GetStateCategory(target))) return Behavior_FinishDefence(d, params);
  Behavior_FireMoveTrigger(d, trigger, 0);
  c->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateStandInDrivePath(GAME_ACTOR* d, void* params) {
  if (!CDL::Placed(d) || !d->controller) return BEHAVIOR_STAY;
  ACTOR_CONTROLLER* c = d->controller;
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 0)));
  if (!CDL::Placed(target)) return BEHAVIOR_POP;
  const int32_t target_category = Anim_GetStateCategory(target);
  if (Ball_GetCurrentBall()->holder != target && target_category != 10 && target_category != 11) return BEHAVIOR_POP;
  BEHAVIOR_MOVE_TRIGGER* trigger = Behavior_GetMoveTrigger(params, 2);
  int32_t code = BEHAVIOR_STAY;
  if (Behavior_PollMoveTrigger(d, trigger, &code)) return code;
  if (Anim_GetStateCategory(d) == CDL::kPostCategory) {
    if (!trigger->done) {
      trigger->done = 1;
      Behavior_WriteRequestedMove(c, trigger->move);
    }
    c->buttons &= ~CDL::kFireButtons;
    return BEHAVIOR_STAY;
  }
  const float* t = CDL::Pos(target);
  const float* p = CDL::Pos(d);
  // The defender must stay ahead of the target: the line between them
  // within 15474 of his heading.
  const int32_t facing = target->anim_player ? target->anim_player->heading : 0;
  if (GameTimer_GetRootSeconds() > Behavior_GetWordFloat(params, 6) ||
      CDL::AbsDiff(CDL::Heading(t, p), facing) > CDL::kPathTurn)
    return BEHAVIOR_POP;
  // The point of the target's line to his basket nearest to the defender.
  const float bz = target->team ? static_cast<float>(Actor_GetAttackDirection(target->team)) * ACTOR_BASKET_Z : 0.0f;
  const float sx = -t[0], sz = bz - t[2];
  const float len2 = sx * sx + sz * sz;
  const float u = len2 > 0.0f ? std::clamp(((p[0] - t[0]) * sx + (p[2] - t[2]) * sz) / len2, 0.0f, 1.0f) : 0.0f;
  COURTEVAL_GUARD_SPOT spot{};
  spot.point[0] = t[0] + u * sx;
  spot.point[2] = t[2] + u * sz;
  spot.point[3] = 1.0f;
  float* out = static_cast<float*>(params) + 1;
  Behavior_TrackGuardSpot(d, nullptr, &spot, out, 0);
  if (*out <= CDL::kInPath) Behavior_FireMoveTrigger(d, trigger, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateCloseOnDriver(GAME_ACTOR* d, void* params) {
  if (!CDL::Placed(d) || !d->controller) return BEHAVIOR_STAY;
  if (d->team != Rules_GetState()->defence) return BEHAVIOR_POP;
  ACTOR_CONTROLLER* c = d->controller;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* target = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 4)));
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  const bool dribble =
      ball && (ball->state == CDL::kPassState ||
               (ball->state == CDL::kLooseState && Anim_GetStateCategory(target) == CDL::kCatchCategory) ||
               (holder && Anim_GetStateCategory(holder) == CDL::kDribbleCategory &&
                MultiAnim_GetDribbleValue(holder) > CDL::kDribbling));
  if (!dribble && !(holder && CDL::InDriveState(holder))) return BEHAVIOR_POP;
  BEHAVIOR_MOVE_TRIGGER* trigger = Behavior_GetMoveTrigger(params, 6);
  int32_t code = BEHAVIOR_STAY;
  if (Behavior_PollMoveTrigger(d, trigger, &code)) {
    if (code == BEHAVIOR_STAY) {
      c->stick_magnitude = 1.0f;
      c->stick_angle = Rules_GetAngleToAssignment(d);
    }
    return code;
  }
  TeamAI_RefreshAiTimer(d);
  COURTEVAL_GUARD_SPOT spot{};
  const float* point = static_cast<const float*>(params);
  spot.point[0] = point[0];
  spot.point[2] = point[2];
  spot.point[3] = 1.0f;
  spot.flags = CDL::Planar(CDL::Pos(d), point) > CDL::kDriverFar ? GUARD_SPOT_BEATEN : 0u;
  Behavior_TrackGuardSpot(d, nullptr, &spot, static_cast<float*>(params) + 5, 0);
  float along = 0.0f;
  if (!dribble || !Ball_ProjectOnDribblePath(ball, CDL::Pos(d), &along)) return BEHAVIOR_STAY;
  int32_t result = 0;
  if (along < 1.0f && Ball_RequestMoveAnimation(d, CDL::kCloseMove, &result)) {
    if (COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(d))) {
      slot->anim_result = result;
      slot->anim_code = CDL::kCloseRequestCode;
    }
    Behavior_FireMoveTrigger(d, trigger, 0);
  } else if (along > CDL::kEarlyLow && along < CDL::kEarlyHigh && CDL::Placed(target) &&
             CDL::EarlyClose(d, target, ball)) {
    Behavior_FireMoveTrigger(d, trigger, 0);
  }
  return BEHAVIOR_STAY;
}

float Behavior_GetHelpSplit(GAME_ACTOR* defender, GAME_ACTOR* a, GAME_ACTOR* b) {
  switch (CDL::HelpSetting(defender, b)) {
    case 2:
      return 0.0f;
    case 3:
      return 1.0f;
    case 0: {
      const float ta = CourtEval_GetGuardTightness(defender, a);
      const float tb = CourtEval_GetGuardTightness(defender, b);
      return ta == tb || ta + tb == 0.0f ? 0.5f : tb / (ta + tb);
    }
    default:
      return 0.5f;
  }
}

float Behavior_GetHelpBehindSplit(GAME_ACTOR* defender) {
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(defender, &BEHAVIOR_HELP_BEHIND);
  if (!e) return 0.0f;
  GAME_ACTOR* second = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(e->params, 3)));
  GAME_ACTOR* handler = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(e->params, 1)));
  return Behavior_GetHelpSplit(defender, second, handler);
}
