#include "gameplay/behavior/offence/move_scripts.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace move_scripts_local {

constexpr int32_t kSynchronisedCategory = 0x41;
constexpr int32_t kOutCategoryA = 49;
constexpr int32_t kOutCategoryB = 50;
constexpr int32_t kMoveBackDown = 53;
constexpr int32_t kMoveLimit = 167;
constexpr float kWaitUnit = 0.05f;
constexpr float kClosePostDistance = 182.88f;
constexpr float kClosedBias = 0.2f;
constexpr uint32_t kButtons1To3 = 0xEu;

constexpr uint32_t Opt(int32_t n) { return 1u << n; }
constexpr uint32_t kKindLowExcluded = Opt(1) | Opt(5) | Opt(6) | Opt(8);
constexpr uint32_t kKind3Excluded = Opt(1) | Opt(2) | Opt(5) | Opt(6) | Opt(8);
constexpr uint32_t kKind3SyncExcluded = Opt(1) | Opt(2) | Opt(3) | Opt(4) | Opt(5) | Opt(6) | Opt(8);

constexpr uint32_t I(int32_t move, int32_t wait, int32_t angle = 0) { return Behavior_PackMoveItem(move, wait, angle); }
constexpr uint32_t E = BEHAVIOR_MOVE_SCRIPT_END;

float Now() { return GameTimer_GetRootSeconds(); }

// The heading from the player to the basket of the current offence.
int32_t HeadingToOffenceBasket(const GAME_ACTOR* a) {
  const float z = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z;
  const float* p = a->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(0.0f - p[0], z - p[2]));
}

}  // namespace move_scripts_local

namespace MSL = move_scripts_local;

BEHAVIOR_MOVE_ITEM Behavior_DecodeMoveItem(uint32_t item) {
  BEHAVIOR_MOVE_ITEM m = {};
  m.wait = static_cast<int32_t>(item & 0x7fu);
  m.end = m.wait == static_cast<int32_t>(BEHAVIOR_MOVE_SCRIPT_END) ? 1 : 0;
  m.magnitude = static_cast<float>((item >> 7) & 0x1fu) / 31.0f;
  const int32_t raw = static_cast<int32_t>((item >> 12) & 0x3fu);
  m.angle = raw >= 32 ? raw - 64 : raw;
  m.buttons = static_cast<int32_t>((item >> 18) & 0x3u);
  m.move = static_cast<int32_t>((item >> 20) & 0x3ffu);
  return m;
}

// Every script has decision kind 5; the waits are in 1/20 s, 0 after the
// first item meaning "once the animation is free".
const BEHAVIOR_MOVE_SCRIPT POST_MOVE_SCRIPT_LISTS[BEHAVIOR_MOVE_SCRIPT_COUNT] = {
    {5, 0, {MSL::I(42, 0), MSL::I(0, 0), MSL::E}},                   // S1
    {5, 0, {MSL::I(67, 0), MSL::I(42, 13), MSL::I(0, 0), MSL::E}},   // S2
    {5, 0, {MSL::I(66, 0), MSL::I(42, 14), MSL::I(0, 0), MSL::E}},   // S3
    {5, 0, {MSL::I(45, 0, 20), MSL::I(0, 0), MSL::E}},               // S4
    {5, 0, {MSL::I(46, 0, 20), MSL::I(0, 0), MSL::E}},               // S5
    {5, 0, {MSL::I(44, 0, 30), MSL::I(0, 0), MSL::E}},               // S6
    {5, 0, {MSL::I(44, 0, 20), MSL::I(0, 0), MSL::E}},               // S7
    {5, 0, {MSL::I(44, 0, -20), MSL::I(0, 0), MSL::E}},              // S8
    {5, 2, {MSL::I(55, 0), MSL::I(0, 10), MSL::E}},                  // S9
    {5, 2, {MSL::I(67, 0), MSL::I(55, 13), MSL::I(0, 10), MSL::E}},  // S10
    {5, 2, {MSL::I(66, 0), MSL::I(55, 14), MSL::I(0, 10), MSL::E}},  // S11
    {5, 2, {MSL::I(58, 0), MSL::I(0, 20), MSL::E}},                  // S12
    {5, 2, {MSL::I(62, 0), MSL::I(0, 20), MSL::E}},                  // S13
    {5, 2, {MSL::I(66, 0), MSL::I(58, 14), MSL::I(0, 20), MSL::E}},  // S14
    {5, 2, {MSL::I(66, 0), MSL::I(62, 14), MSL::I(0, 20), MSL::E}},  // S15
    {5, 2, {MSL::I(67, 0), MSL::I(58, 14), MSL::I(0, 20), MSL::E}},  // S16
    {5, 2, {MSL::I(67, 0), MSL::I(62, 14), MSL::I(0, 20), MSL::E}},  // S17
    {5, 2, {MSL::I(57, 0), MSL::I(0, 16), MSL::E}},                  // S18
    {5, 2, {MSL::I(59, 0), MSL::I(0, 16), MSL::E}},                  // S19
    {5, 2, {MSL::I(61, 0), MSL::I(0, 16), MSL::E}},                  // S20
    {5, 2, {MSL::I(67, 0), MSL::I(57, 13), MSL::I(0, 16), MSL::E}},  // S21
    {5, 2, {MSL::I(67, 0), MSL::I(59, 13), MSL::I(0, 16), MSL::E}},  // S22
    {5, 2, {MSL::I(66, 0), MSL::I(57, 13), MSL::I(0, 16), MSL::E}},  // S23
    {5, 2, {MSL::I(67, 0), MSL::I(59, 13), MSL::I(0, 16), MSL::E}},  // S24
    {5, 2, {MSL::I(67, 0), MSL::I(61, 13), MSL::I(0, 16), MSL::E}},  // S25
    {5, 2, {MSL::I(66, 0), MSL::I(61, 13), MSL::I(0, 16), MSL::E}},  // S26
    {5, 2, {MSL::I(54, 0), MSL::I(0, 20), MSL::E}},                  // S27
    {5, 2, {MSL::I(60, 0), MSL::I(0, 20), MSL::E}},                  // S28
    {5, 2, {MSL::I(64, 0), MSL::I(0, 20), MSL::E}},                  // S29
    {5, 1, {MSL::I(54, 0), MSL::I(0, 20), MSL::E}},                  // S30
    {5, 1, {MSL::I(60, 0), MSL::I(0, 20), MSL::E}},                  // S31
    {5, 1, {MSL::I(64, 0), MSL::I(0, 20), MSL::E}},                  // S32
    {5, 2, {MSL::I(63, 0), MSL::I(0, 16), MSL::E}},                  // S33
};

const BEHAVIOR_MOVE_SCRIPT* Behavior_GetMoveScript(int32_t word) {
  return word >= 1 && word <= BEHAVIOR_MOVE_SCRIPT_COUNT ? &POST_MOVE_SCRIPT_LISTS[word - 1] : nullptr;
}

namespace move_scripts_local {
constexpr std::array<int32_t, BEHAVIOR_MIRROR_MOVES> BuildMirror() {
  std::array<int32_t, BEHAVIOR_MIRROR_MOVES> t = {};
  for (int32_t i = 0; i < BEHAVIOR_MIRROR_MOVES; ++i) t[static_cast<size_t>(i)] = i;
  constexpr int32_t pairs[][2] = {{22, 23}, {31, 32}, {42, 43}, {55, 56}, {71, 72}, {83, 84}, {128, 129}, {131, 133}};
  for (const auto& p : pairs) {
    t[static_cast<size_t>(p[0])] = p[1];
    t[static_cast<size_t>(p[1])] = p[0];
  }
  return t;
}

constexpr int32_t kKind1[] = {12, 13, 14, 15, 16, 17};
constexpr int32_t kKind2[] = {9, 11, 10};
constexpr int32_t kKind3[] = {4, 5};
constexpr int32_t kListA[] = {27, 28, 29};
constexpr int32_t kListB[] = {30, 31, 32};
constexpr int32_t kKind5Scored[] = {6, 7, 8};
constexpr int32_t kKind6[] = {1, 3, 2};
constexpr int32_t kKind7[] = {18, 19, 20, 21, 22, 23, 24, 25, 26};
constexpr int32_t kKind9[] = {33};
template <size_t N>
constexpr BEHAVIOR_SCRIPT_LIST List(const int32_t (&a)[N]) {
  return BEHAVIOR_SCRIPT_LIST{a, static_cast<int32_t>(N)};
}
}  // namespace move_scripts_local

const std::array<int32_t, BEHAVIOR_MIRROR_MOVES> MOVE_MIRROR_TABLE = MSL::BuildMirror();

int32_t Behavior_MirrorMove(int32_t move) {
  return move >= 0 && move < BEHAVIOR_MIRROR_MOVES ? MOVE_MIRROR_TABLE[static_cast<size_t>(move)] : move;
}

const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_LIST_A = MSL::List(MSL::kListA);
const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_LIST_B = MSL::List(MSL::kListB);
const BEHAVIOR_SCRIPT_LIST BEHAVIOR_POST_KIND5_SCORED = MSL::List(MSL::kKind5Scored);

BEHAVIOR_SCRIPT_LIST Behavior_GetPostKindList(int32_t kind) {
  switch (kind) {
    case 1: return MSL::List(MSL::kKind1);
    case 2: return MSL::List(MSL::kKind2);
    case 3: return MSL::List(MSL::kKind3);
    case 6: return MSL::List(MSL::kKind6);
    case 7: return MSL::List(MSL::kKind7);
    case 9: return MSL::List(MSL::kKind9);
    default: return BEHAVIOR_SCRIPT_LIST{nullptr, 0};
  }
}

int32_t Behavior_PickFromList(const BEHAVIOR_SCRIPT_LIST& list) {
  if (!list.scripts || list.count <= 0) return 0;
  const uint32_t r = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return list.scripts[r % static_cast<uint32_t>(list.count)];
}

// The simplest reading of "closely guarded": the defender matched with him
// stands within the distance at which the post-up bias also turns to 0.2.
int32_t Behavior_IsCloselyGuarded(const GAME_ACTOR* handler) {
  const GAME_ACTOR* d = Player_FindMatchedOpponent(handler);
  if (!handler || !d || !handler->physics || !d->physics) return 0;
  const float dx = d->physics->position[0] - handler->physics->position[0];
  const float dz = d->physics->position[2] - handler->physics->position[2];
  return dx * dx + dz * dz < MSL::kClosePostDistance * MSL::kClosePostDistance ? 1 : 0;
}

BEHAVIOR_SCRIPT_REQUEST Behavior_GetScriptRequest(int32_t decision_kind, GAME_ACTOR* player) {
  BEHAVIOR_SCRIPT_REQUEST r = {MSL::kKindLowExcluded, 1u << 2, 0.0f};
  const int32_t category = Anim_GetStateCategory(player);
  if (decision_kind == 3)
    r = {category == MSL::kSynchronisedCategory ? MSL::kKind3SyncExcluded : MSL::kKind3Excluded, 0u, 0.0f};
  else if (decision_kind == 4)
    r = {MSL::kKind3Excluded, 0u, 0.0f};
  else if (decision_kind == 5)
    r = {MSL::kKindLowExcluded, 1u << 1, -0.3f};
  if (MultiAnim_TestActorStateCategory(category)) r.excluded |= MSL::Opt(3);
  else if (Behavior_IsCloselyGuarded(player)) r.bias = MSL::kClosedBias;
  return r;
}

BEHAVIOR_ENTRY* Behavior_PushMoveScript(GAME_ACTOR* actor, int32_t script, int32_t mirrored) {
  BEHAVIOR_ENTRY* e = Behavior_Push(actor, &BEHAVIOR_RUN_MOVE_SCRIPT);
  if (BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS>(e)) {
    p->script = script;
    p->mirrored = mirrored ? 1 : 0;
    p->item = 0;
    p->item_start = MSL::Now();
  }
  return e;
}

int32_t Behavior_StepMoveScript(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = static_cast<BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS*>(params);
  const BEHAVIOR_MOVE_SCRIPT* s = p ? Behavior_GetMoveScript(p->script) : nullptr;
  if (!s || p->item < 0 || p->item >= BEHAVIOR_MOVE_SCRIPT_ITEMS || !actor || !actor->physics) return BEHAVIOR_POP_AND_RUN;
  const BEHAVIOR_MOVE_ITEM item = Behavior_DecodeMoveItem(s->items[p->item]);
  if (item.end) return BEHAVIOR_POP_AND_RUN;
  ACTOR_CONTROLLER* c = actor->controller;
  if (c) {
    const int32_t offset = (p->mirrored ? -item.angle : item.angle) * BEHAVIOR_MOVE_ANGLE_UNIT;
    c->stick_angle = static_cast<int32_t>(static_cast<uint16_t>(MSL::HeadingToOffenceBasket(actor) + offset));
    c->stick_magnitude = item.magnitude;
    if (item.move <= MSL::kMoveLimit) {
      c->move_arg = 0;
      Behavior_WriteRequestedMove(c, p->mirrored ? Behavior_MirrorMove(item.move) : item.move);
    }
    c->buttons &= ~MSL::kButtons1To3;
    if (item.buttons == 1) Behavior_WriteRequestedMove(c, MSL::kMoveBackDown);
    else if (item.buttons == 2) c->buttons |= 1u << 2;
    else if (item.buttons == 3) c->buttons |= (1u << 1) | (1u << 2);
  }
  ++p->item;
  p->item_start = MSL::Now();
  // A record whose run has no end mark ends the script here.
  if (p->item >= BEHAVIOR_MOVE_SCRIPT_ITEMS) return BEHAVIOR_POP_AND_RUN;
  if (!Behavior_DecodeMoveItem(s->items[p->item]).end) return BEHAVIOR_STAY;
  switch (s->end_action) {
    case BEHAVIOR_SCRIPT_END_PLAY_DONE:
      Rules_MarkTeamPlayDone(actor);
      return BEHAVIOR_POP_AND_RUN;
    case BEHAVIOR_SCRIPT_END_DRIVE:
      Behavior_PopOne(actor);
      Behavior_StartDrive(actor, 0);
      return BEHAVIOR_RUN_AGAIN;
    case BEHAVIOR_SCRIPT_END_HANDLER_ACTION:
      Behavior_PopOne(actor);
      Behavior_StartHandlerAction(actor, 0, 0);
      return BEHAVIOR_RUN_AGAIN;
    case BEHAVIOR_SCRIPT_END_HOLD:
      Behavior_PopOne(actor);
      Behavior_HoldBall(actor);
      return BEHAVIOR_RUN_AGAIN;
    default: return BEHAVIOR_POP_AND_RUN;
  }
}

int32_t Behavior_UpdateRunMoveScript(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS* p = static_cast<BEHAVIOR_RUN_MOVE_SCRIPT_PARAMS*>(params);
  const BEHAVIOR_MOVE_SCRIPT* s = p ? Behavior_GetMoveScript(p->script) : nullptr;
  if (!s || p->item < 0 || p->item >= BEHAVIOR_MOVE_SCRIPT_ITEMS) return BEHAVIOR_POP_AND_RUN;
  if (!Actor_IsHoldingBall(actor)) {
    Rules_MarkTeamPlayDone(actor);
    return BEHAVIOR_POP_AND_RUN;
  }
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == MSL::kOutCategoryA || category == MSL::kOutCategoryB) return BEHAVIOR_POP_AND_RUN;
  const BEHAVIOR_SCRIPT_REQUEST r = Behavior_GetScriptRequest(s->decision_kind, actor);
  if (Behavior_RunDecisionStep(actor, r.excluded, r.flags, 0, r.bias, actor->behavior_stack->count - 1))
    return BEHAVIOR_RUN_AGAIN;
  const BEHAVIOR_MOVE_ITEM item = Behavior_DecodeMoveItem(s->items[p->item]);
  const float elapsed = MSL::Now() - p->item_start;
  if (item.wait > 0 && !item.end && elapsed < static_cast<float>(item.wait) * MSL::kWaitUnit) return BEHAVIOR_STAY;
  if (item.wait == 0 && p->item > 0 && !Behavior_IsStepMoveReady(actor, item.move, elapsed)) return BEHAVIOR_STAY;
  return Behavior_StepMoveScript(actor, p);
}

const BEHAVIOR_DESC BEHAVIOR_RUN_MOVE_SCRIPT = {Behavior_UpdateRunMoveScript, nullptr, 0, &BEHAVIOR_RUN_MOVE_SCRIPT};
