/*
 * Decides when an actor's pending reactions start, how long they wait and what they do. A constant
 * table pairs a delay, an optional condition and an action for each row, and Rules_RunReactions
 * walks an actor's slots in that order, firing at most one reaction per call. The happening record
 * held by a node carries the target and parameters that all three functions read. Most actions end
 * in a call through the shared services table, which has to be filled in first, since an empty
 * entry turns its action into nothing. Records left without references are released separately by
 * Rules_CollectReactionArguments.
 */
#include "gameplay/rules/state/reaction_slot_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"

namespace reaction_slot_rules_local {
// All entries are null until Rules_SetReactionServices runs, so each use tests its pointer first.
// A missing test is not read the same way everywhere: GuardCondition carries on without its
// availability test, while PressureCondition refuses.
RULES_REACTION_SERVICES services = {};

// Takes the next number of the shared game generator, so adding, removing or reordering draws
// changes the random results of everything that draws later.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// An actor without a game state counts as an average 50, which keeps the curves below usable for
// him.
float Rating(const GAME_ACTOR* a, int32_t n) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? static_cast<float>(Player_GetRating(s, n)) : 50.0f;
}
// The table is a flat list of x, y pairs and N counts floats, so eight floats make four points.
template <size_t N>
float Curve(const float (&points)[N], float x) {
  return Util_EvalPointTable(points, static_cast<int32_t>(N / 2), x);
}
bool Live() { return Rules_GetGameState() == GAME_STATE_LIVE; }
bool OnOffence(const GAME_ACTOR* a) { return a && a->team == Rules_GetState()->offence; }
bool Computer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot == -1; }
bool HumanWithoutAssist(const GAME_ACTOR* a) {
  return a->controller && a->controller->user_slot != -1 && a->controller->assist_flags == 0;
}
// Copies parameters 1 to 4, with the same numbering as Rules_GetReactionParameter, and gives four
// zeros without a record.
int32_t ParameterBlock(const HAPPENING_RECORD* arg, int32_t out[4]) {
  for (int32_t k = 0; k < 4; ++k) out[k] = arg ? arg->payload[REACTION_PARAMETER_WORD + 1 + k] : 0;
  return 4;
}

// ---------------------------------------------------------------- delays
float Zero(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return 0.0f; }
float Delay1(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return 0.05f + 0.1f * Draw(); }
// Scales a rating-based time by how far the actor must turn and how far he has to go. With the
// point 225 away, m is 0.5, so d is 0.25 and the cap c is 0.5. At rating 75 and a draw of 0.5, b
// is 0.3 + 0.5 * 0.5 = 0.55, and a 90 degree turn gives 1.2 * 0.55 * 0.25 = 0.165, under the cap.
float TurnDelay(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  // Assignments keep no running-move window, so every assignment with a
  // target reads as one outside that family.
  float d = 0.2f, c = 0.5f;
  const GAME_ACTOR::ASSIGNMENT_RECORD& as = a->assignment_record;
  if (as.present && !a->assignment && as.has_point) {
    const float m = Player_GetDistanceToPoint(a, as.point) / 450.0f;
    d = m / 2.0f;
    c = m;
  }
  static constexpr float kLo[] = {35, 0.5f, 50, 0.4f, 75, 0.3f, 99, 0.2f};
  static constexpr float kHi[] = {35, 0.7f, 50, 0.6f, 75, 0.5f, 99, 0.4f};
  const float r25 = Rating(a, 25);
  const float b = Curve(kLo, r25) + Draw() * Curve(kHi, r25);
  const float* target = as.present && as.has_point ? as.point : Actor_GetPositionOrOrigin(a);
  const int32_t heading = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(a), target);
  const int32_t facing = a->physics ? Anim_GetActorFacing(a) : 0;
  // Angles are 65536 to the full turn, and the 16-bit cast wraps the difference to the shorter way
  // round. Facing 100 and heading 65436 differ by -65336, which wraps to 200, about 1.1 degrees.
  const float degrees = std::abs(static_cast<float>(static_cast<int16_t>(facing - heading))) * 360.0f / 65536.0f;
  static constexpr float kTurn[] = {30, 0.1f, 60, 0.7f, 90, 1.2f, 180, 3.0f};
  return std::min(c, Curve(kTurn, degrees) * b * d);
}
// The two actors named by the record, its target and its first parameter, react at once; the
// others wait by rating.
float Delay3(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) {
  if (a == Rules_GetReactionTarget(arg) || a == Rules_GetReactionParameterActor(arg, 1)) return 0.0f;
  static constexpr float kBase[] = {35, 0.1f, 50, 0.06f, 75, 0.03f, 99, 0.0f};
  static constexpr float kRange[] = {35, 0.3f, 50, 0.25f, 75, 0.2f, 99, 0.15f};
  const float r = Rating(a, 24);
  return Curve(kBase, r) + Draw() * Curve(kRange, r);
}
float Delay4(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return 0.4f + 0.25f * Draw(); }
// There is no wait against the actor's own opponent, nor against a target close to the basket he
// attacks, unless that target is the protected actor. The closeness limit grows with the target's
// scale.
float GuardDelay(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) {
  GAME_ACTOR* t = Rules_GetReactionTarget(arg);
  if (t && t == Actor_GetOpponent(a)) return 0.0f;
  if (t && t != Rules_GetState()->protected_actor) {
    float basket[4];
    Player_GetTeamAttackBasket(basket, t);
    if (Player_GetDistanceToPoint(t, basket) <= t->scale * 152.4f) return 0.0f;
  }
  const float m = (Rating(a, 13) + Rating(a, 25)) / 2.0f;
  static constexpr float kLo[] = {25, 0.2f, 50, 0.15f, 75, 0.075f, 99, 0.0f};
  static constexpr float kHi[] = {25, 0.55f, 50, 0.45f, 75, 0.3f, 99, 0.15f};
  // Here the second curve is the upper end of the wait, not an amount added to the first as in
  // Delay3. A mean of 75 gives 0.075 to 0.3, and a draw of 0.5 lands on 0.1875.
  const float lo = Curve(kLo, m), hi = Curve(kHi, m);
  return lo + Draw() * (hi - lo);
}
float Delay8(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float k[] = {35, 0.4f, 50, 0.3f, 75, 0.2f, 99, 0.05f};
  return Curve(k, Rating(a, 22)) + 0.1f;
}
float Delay9(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float k[] = {35, 0.4f, 50, 0.4f, 75, 0.3f, 99, 0.2f};
  return Curve(k, Rating(a, 25));
}
float SlotDelay(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  // The team-AI slot tables give no slot class here, so every slot reads as
  // one outside classes 1 and 2.
  if (!OnOffence(a)) return 0.0f;
  static constexpr float k[] = {35, 0.3f, 50, 0.2f, 75, 0.1f, 99, 0.0f};
  return Draw() * Curve(k, Rating(a, 25));
}
float Delay11(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) {
  // The result is thrown away, but the draw still advances the shared generator, so removing it
  // would shift later random results.
  Draw();
  return 0.0f;  // r x a curve that is 0 at every rating
}
float Delay12(GAME_ACTOR*, int32_t, const HAPPENING_RECORD* arg) {
  static constexpr float kM[8] = {0, 0.25f, 0.1f, 0, 0, 0.1f, 0.4f, 0};
  static constexpr float kA[8] = {0, 0.1f, 0.05f, 0, 0, 0.05f, 0, 0};
  // The clamp keeps an unexpected kind inside the eight-entry tables. Kind 1 with a draw of 0.5
  // waits 0.25 * 0.5 + 0.1 = 0.225, while kind 0, also used without a record, waits 0.
  const int32_t k = arg ? std::clamp(arg->payload[REACTION_KIND_WORD], 0, 7) : 0;
  return kM[k] * Draw() + kA[k];
}
// Adds a turning cost to a rating-based wait, then shrinks the sum near the basket the actor
// attacks. With a mean of 75 and a draw of 0.5 the base is 0.2 + 0.025 = 0.225. Facing directly
// away adds 0.4, and at 457.2 from the basket the factor 0.95 makes it about 0.594. At the basket
// itself the factor is 0, so he goes at once.
float ApproachDelay(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) {
  GAME_ACTOR* t = Rules_GetReactionTarget(arg);
  if (t && Ball_IsInBallSituation(t)) return 0.0f;
  const float m = (Rating(a, 25) + Rating(a, 14)) / 2.0f;
  static constexpr float kBase[] = {35, 0.4f, 50, 0.3f, 75, 0.2f, 99, 0.1f};
  static constexpr float kRange[] = {35, 0.1f, 50, 0.1f, 75, 0.05f, 99, 0.05f};
  const float base = Curve(kBase, m) + Draw() * Curve(kRange, m);
  const GAME_ACTOR::ASSIGNMENT_RECORD& as = a->assignment_record;
  const float* point = as.present && as.has_point ? as.point : Actor_GetPositionOrOrigin(a);
  const int32_t heading = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(a), point);
  const float off = std::abs(static_cast<float>(static_cast<int16_t>(heading - Anim_GetActorFacing(a))));
  static constexpr float kTurn[] = {16384, 0.0f, 21845, 0.1f, 32768, 0.4f};
  static constexpr float kFactor[] = {0, 0.0f, 457.2f, 0.95f, 701.04f, 1.0f};
  float basket[4];
  Player_GetTeamAttackBasket(basket, a);
  return Curve(kFactor, Player_GetDistanceToPoint(a, basket)) * (Curve(kTurn, off) + base);
}
// A draw of 0 gives -0.025 and a draw of 1 gives 0.075. A negative delay puts the due time in the
// past, so the runner's time test passes on the same call.
float Delay14(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return ((2.0f * Draw() - 1.0f) * 0.1f + 0.05f) * 0.5f; }
float Delay15(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) {
  const GAME_ACTOR* t = Rules_GetReactionTarget(arg);
  if (t && t->controller && (t->controller->assist_flags & 0x100000u)) return 0.0f;
  static constexpr float k[] = {35, 0.5f, 50, 0.45f, 75, 0.25f, 99, 0.15f};
  return std::max(Curve(k, Rating(a, 12)) + Draw() * 0.1f, 0.0f);
}
float Delay16(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float k[] = {25, 3.0f, 62, 2.0f, 99, 0.0f};
  return Curve(k, Rating(a, 24)) + Draw();
}
float Delay17(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float k[] = {35, 0.1f, 50, 0.067f, 75, 0.033f, 99, 0.0f};
  return Curve(k, Rating(a, 25)) + (2.0f * Draw() - 1.0f) * 0.05f;
}
float Delay19(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float k[] = {35, 0.3f, 50, 0.2f, 67, 0.1f, 75, 0.05f, 99, 0.0f};
  return Curve(k, Rating(a, 25)) + (2.0f * Draw() - 1.0f) * 0.15f;
}
float Delay20(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) { return Computer(a) ? 0.5f : 0.0f; }
// Adds a rating part to a part from the blended setting of the actor's side, and stops at 0. At
// rating 50 a blend of 0 gives 0.1 + 0.5 = 0.6, a blend of 0.5 gives 0.1, and a blend of 1 would
// give -0.4 and so becomes 0.
float HesitationDelay(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  static constexpr float kRating[] = {35, 0.2f, 50, 0.1f, 75, 0.0f, 99, -0.1f};
  static constexpr float kBlend[] = {0, 0.5f, 0.5f, 0.0f, 1, -0.5f};
  const int32_t side = a->team && a->team == Player_GetTeamGameRecord(0) ? 0 : 1;
  return std::max(Curve(kRating, Rating(a, 25)) + Curve(kBlend, GameMode_BlendTeamSetting(side, side)), 0.0f);
}
float Delay22(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return -0.05f; }
float Delay24(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return 0.2f + 0.4f * Draw(); }

// ------------------------------------------------------------ conditions
int32_t GuardCondition(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) {
  GAME_ACTOR* t = Rules_GetReactionTarget(arg);
  if (OnOffence(a) || !t) return 0;
  if (services.MultiAnim_IsTargetAvailable && !services.MultiAnim_IsTargetAvailable(t)) return 0;
  if (t == Rules_GetLiveHolder()) return 1;
  const int32_t c = Anim_GetStateCategory(t);
  return c == 10 || c == 11 ? 1 : 0;
}
int32_t Cond8(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) { return Ball_SlotCondition8(a, arg); }
int32_t Cond9(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) { return Ball_SlotCondition9(a, arg); }
int32_t CondDefence(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) { return Ball_SlotConditionDefence(a); }
int32_t Cond14(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) { return Ball_SlotCondition14(a, arg); }
int32_t Cond15(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) { return Ball_SlotCondition15(); }
int32_t Cond16(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  const int32_t c = Anim_GetStateCategory(a);
  return c == 49 || c == 50 ? 1 : 0;
}
int32_t PressureCondition(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD*) {
  if (!Live() || OnOffence(a) || !Rules_GetLiveHolder()) return 0;
  if (!services.Actor_TestPressure || !services.Actor_TestPressure(a)) return 0;
  if (!services.Rules_IsRuleBit16Effective || !services.Rules_IsRuleBit16Effective()) return 0;
  const RULES_STATE* r = Rules_GetState();
  const bool shot_running = r->shot_clock_rule != 0;
  const float shot = shot_running ? r->shot_clock.value : r->shot_clock_length;
  // With the rule in force, pressure is refused only while more than 30 remain on the game clock
  // and a running shot clock is below 5. At 200 and 4.9 the answer is 0, at 30 and 4.9 it is 1.
  return r->game_clock.value <= 30.0f || !shot_running || shot >= 5.0f ? 1 : 0;
}
int32_t Cond22(GAME_ACTOR* a, int32_t, const HAPPENING_RECORD* arg) { return Ball_SlotCondition22(a, arg); }
int32_t Cond24(GAME_ACTOR*, int32_t, const HAPPENING_RECORD*) {
  if (!Live()) return 0;
  return GameMode_IsLocalVariant2() || !Ball_GetCurrentBall() || !Ball_GetCurrentBall()->holder ? 1 : 0;
}

// --------------------------------------------------------------- actions
const HAPPENING_RECORD* Arg(const REACTION_NODE* e) { return e ? e->record : nullptr; }
void Action0(GAME_ACTOR* a, REACTION_NODE*) {
  if (services.Behavior_FinishGuardJump) services.Behavior_FinishGuardJump(a);
}
void Action1(GAME_ACTOR* a, REACTION_NODE*) {
  if (services.Behavior_CheckGuardTarget) services.Behavior_CheckGuardTarget(a);
}
void Action2(GAME_ACTOR* a, REACTION_NODE* e) { Ball_SlotAction2(a, Arg(e)); }
void Action3(GAME_ACTOR* a, REACTION_NODE* e) { Ball_SlotAction3(a, Arg(e)); }
void Action4(GAME_ACTOR* a, REACTION_NODE* e) { Ball_SlotAction4(a, Arg(e)); }
// The block lives on this function's stack, so the service may use the pointer during the call
// only.
void ActionA(GAME_ACTOR* a, REACTION_NODE* e) {
  int32_t p[4];
  ParameterBlock(Arg(e), p);
  if (services.Behavior_StartReactionA) services.Behavior_StartReactionA(a, p);
}
void Action8(GAME_ACTOR* a, REACTION_NODE*) {
  if (services.Behavior_StopAndFace) services.Behavior_StopAndFace(a, 1, 1, 0);
}
// Starts the reaction on the actor named by parameter 1, with the reacting actor passed along. A
// team-mate gets one service and an opponent the other, which also receives the parameters.
void HelpAction(GAME_ACTOR* a, REACTION_NODE* e) {
  const RULES_STATE* r = Rules_GetState();
  if (r->free_throw_in_flight && r->restart_count_left > 0 && r->free_throw_kind != 2 && r->free_throw_kind != 5) return;
  if (!Live()) return;
  GAME_ACTOR* t = Rules_GetReactionParameterActor(Arg(e), 1);
  if (!t) return;
  if (t->team == a->team) {
    if (services.Actor_StartReactionB) services.Actor_StartReactionB(t, 0, a);
  } else if (services.Actor_StartReactionC) {
    // This pointer leads into the record itself, and the runner gives up the reaction's hold on
    // that record right after the action, so the callee should not keep it.
    services.Actor_StartReactionC(t, Arg(e) ? Arg(e)->payload + REACTION_PARAMETER_WORD + 1 : nullptr, a);
  }
}
void Action11(GAME_ACTOR* a, REACTION_NODE* e) {
  if (services.Behavior_StartReactionD && Arg(e)) services.Behavior_StartReactionD(a, Arg(e)->payload[REACTION_FLAG_WORD]);
}
void Action12(GAME_ACTOR* a, REACTION_NODE* e) {
  if (services.Behavior_StartReactionE)
    services.Behavior_StartReactionE(a, Rules_GetReactionParameter(Arg(e), 1), Rules_GetReactionParameter(Arg(e), 2));
}
void Action13(GAME_ACTOR* a, REACTION_NODE* e) {
  // Returning early still uses the reaction up, because the runner releases it after any action.
  // It is not tried again once the flag clears.
  if (a->behavior_stack && (a->behavior_stack->flags & 2u)) return;
  if (services.CourtEval_StartMove) services.CourtEval_StartMove(a, Arg(e));
}
void Action14(GAME_ACTOR* a, REACTION_NODE*) {
  if (services.Behavior_ResetReactionEntry) services.Behavior_ResetReactionEntry(a);
}
void Action15(GAME_ACTOR* a, REACTION_NODE* e) {
  // A reaction already on top of the stack is left running instead of being started over.
  if (services.Behavior_IsReactionFOnTop && services.Behavior_IsReactionFOnTop(a)) return;
  if (services.Behavior_StartReactionF)
    services.Behavior_StartReactionF(a, Rules_GetReactionParameter(Arg(e), 1), Rules_GetReactionParameter(Arg(e), 2));
}
void Action16(GAME_ACTOR* a, REACTION_NODE*) {
  if (a->behavior_stack) a->behavior_stack->flags |= 0x10u;
}
void Action17(GAME_ACTOR* a, REACTION_NODE* e) { Ball_SlotAction17(a, Arg(e)); }
void Action18(GAME_ACTOR* a, REACTION_NODE*) { Ball_SlotAction18(a); }
void Action19(GAME_ACTOR* a, REACTION_NODE*) {
  if (services.Game_TestFlagBit && services.Game_TestFlagBit(2, 2) && a->team == Rules_GetState()->defence && services.Actor_ResetDefence)
    services.Actor_ResetDefence(a);
}
void Action20(GAME_ACTOR* a, REACTION_NODE*) {
  if (!Live()) return;
  // These two bars apply to user-controlled players only; a computer player passes straight
  // through to the service.
  if (!Computer(a) && (GameType_TestRuleBit(2, 13) || (GameMode_IsCareerOptionSet() && GameMode_GetLeagueMode() == 3)))
    return;
  if (services.Behavior_StartReactionG) services.Behavior_StartReactionG(a);
}
void Action21(GAME_ACTOR* a, REACTION_NODE* e) {
  // The handler is looked up when the reaction fires, not when it was posted. If the ball has
  // changed hands during the delay, parameter 2 no longer matches and nothing starts.
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (handler && Rules_GetReactionParameterActor(Arg(e), 2) == handler && services.Behavior_StartReactionH)
    services.Behavior_StartReactionH(a, handler);
}
// The service takes parameter 2 before parameter 1 and then skips to 4, unlike the neighbouring
// actions, which pass theirs in rising order.
void Action22(GAME_ACTOR* a, REACTION_NODE* e) {
  if (services.Behavior_StartReactionI)
    services.Behavior_StartReactionI(a, Rules_GetReactionParameter(Arg(e), 2), Rules_GetReactionParameter(Arg(e), 1),
                                     Rules_GetReactionParameter(Arg(e), 4));
}
void Action23(GAME_ACTOR* a, REACTION_NODE* e) {
  if (services.Behavior_StartReactionJ)
    services.Behavior_StartReactionJ(a, Rules_GetReactionParameter(Arg(e), 1), Rules_GetReactionParameter(Arg(e), 2),
                                     Rules_GetReactionParameter(Arg(e), 3));
}
void Action24(GAME_ACTOR* a, REACTION_NODE*) { Actor_HasReachedPlayTarget(Ball_GetSetPlayState(), a); }

// The position of an entry is its slot number in the actor's table, so entries can't be moved
// without moving the posts that use them. It is also the priority: when several reactions are due,
// the lowest row fires first. A null condition counts as met.
constexpr RULES_REACTION_ROW kRows[REACTION_ROWS] = {
    {Zero, nullptr, Action0},
    {Delay1, nullptr, Action1},
    {TurnDelay, nullptr, Action2},
    {Delay3, nullptr, Action3},
    {Delay4, nullptr, Action4},
    {GuardDelay, GuardCondition, ActionA},
    {GuardDelay, GuardCondition, ActionA},
    {GuardDelay, GuardCondition, ActionA},
    {Delay8, Cond8, Action8},
    {Delay9, Cond9, ActionA},
    {SlotDelay, nullptr, HelpAction},
    {Delay11, CondDefence, Action11},
    {Delay12, CondDefence, Action12},
    {ApproachDelay, nullptr, Action13},
    {Delay14, Cond14, Action14},
    {Delay15, Cond15, Action15},
    {Delay16, Cond16, Action16},
    {Delay17, CondDefence, Action17},
    {Delay17, CondDefence, Action18},
    {Delay19, CondDefence, Action19},
    {Delay20, PressureCondition, Action20},
    {HesitationDelay, CondDefence, Action21},
    {Delay22, Cond22, Action22},
    {HesitationDelay, CondDefence, Action23},
    {Delay24, Cond24, Action24},
};
}  // namespace reaction_slot_rules_local

namespace RSRL = reaction_slot_rules_local;

const RULES_REACTION_ROW* Rules_GetReactionRow(int32_t row) {
  return row >= 0 && row < REACTION_ROWS ? &RSRL::kRows[row] : nullptr;
}

// Copies the whole table, so the caller's own need not outlive the call. Null puts every entry
// back to null.
void Rules_SetReactionServices(const RULES_REACTION_SERVICES* s) { RSRL::services = s ? *s : RULES_REACTION_SERVICES{}; }
const RULES_REACTION_SERVICES& Rules_GetReactionServices() { return RSRL::services; }

// Makes the node the slot's only entry. The loop takes off the head until the slot is empty, so it
// depends on each removal moving the head on. The node must not be null; a bad table or slot
// leaves everything as it was.
void Rules_SetReaction(REACTION_SLOT_TABLE* table, int32_t slot, REACTION_NODE* node) {
  if (!table || slot < 0 || slot >= REACTION_SLOTS) return;
  while (REACTION_NODE* held = table->heads[slot]) MultiAnim_RemoveReactionNode(table, slot, held);
  node->next = nullptr;
  table->heads[slot] = node;
}

void Rules_ReleaseReaction(REACTION_SLOT_TABLE* table, int32_t row, const HAPPENING_RECORD* argument) {
  MultiAnim_WithdrawFromSlot(table, row, argument);
}

// Takes the head of each slot through three steps: the condition starts it, the delay fixes its
// due time, and the action runs once that time has come. On a paused table, conditions and timing
// go on, but only a user without assist flags gets his actions run.
void Rules_RunReactions(GAME_ACTOR* actor) {
  REACTION_SLOT_TABLE* table = MultiAnim_GetReactionTable(actor);
  if (!table) return;
  const bool paused = (table->flags & REACTION_TABLE_PAUSE) != 0;
  for (int32_t i = 0; i < REACTION_ROWS; ++i) {
    REACTION_NODE* e = table->heads[i];
    if (!e) continue;
    const RULES_REACTION_ROW& row = RSRL::kRows[i];
    int32_t c = 1;
    if (!e->started) {
      c = !row.action ? 0 : (row.condition ? row.condition(actor, i, e->record) : 1);
      // While the table is paused the entry is not marked as started, so its condition is asked
      // again on each call and can still drop it. Once marked, the condition is not consulted
      // again, even if it would fail by the time the action is due.
      if (c == 1 && !paused) e->started = 1;
    }
    // A verdict of 0 withdraws the reaction for good, while 1 lets it go on.
    if (c == 0) {
      Rules_ReleaseReaction(table, i, e->record);
      continue;
    }
    // A verdict other than 0 or 1 leaves the entry in place, untimed, to be asked again on the
    // next call.
    if (c != 1) continue;
    // The delay is evaluated once per entry. Asking again on each call would draw new random
    // numbers and keep moving the due time.
    if (!e->timed) {
      e->due_time = Rules_Now() + row.delay(actor, i, e->record);
      e->timed = 1;
    }
    if (Rules_Now() >= e->due_time && (RSRL::HumanWithoutAssist(actor) || !paused)) {
      row.action(actor, e);
      Rules_ReleaseReaction(table, i, e->record);
      // The entry may be gone after the release, and the action may have changed the table, so the
      // walk stops here. Other due reactions wait for the next call.
      return;
    }
  }
}

// Releases the records to which no reference is left; records still counted by a reaction stay.
void Rules_CollectReactionArguments() {
  // Walk down so that a release (which moves the last record into the
  // freed position) never skips one.
  for (int32_t n = MultiAnim_GetReactionRecordsInUse(); n >= 1; --n)
    if (HAPPENING_RECORD* r = MultiAnim_GetReactionRecordAt(n); r && r->ref_count <= 0)
      MultiAnim_ReleaseReactionRecordIfUnused(r);
}

GAME_ACTOR* Rules_GetReactionTarget(const HAPPENING_RECORD* a) {
  return a ? Behavior_WordActor(static_cast<uint32_t>(a->payload[REACTION_TARGET_WORD])) : nullptr;
}
// Parameters count from 1. A missing record, an n below 1 or a word past the 21 that can be read
// gives 0, which a caller can't tell from a stored 0.
int32_t Rules_GetReactionParameter(const HAPPENING_RECORD* a, int32_t n) {
  const int32_t w = REACTION_PARAMETER_WORD + n;
  return a && n >= 1 && w < 21 ? a->payload[w] : 0;
}
// Actors are stored in the payload as 32-bit words, so the parameter is turned back into a pointer
// here, just as for the target.
GAME_ACTOR* Rules_GetReactionParameterActor(const HAPPENING_RECORD* a, int32_t n) {
  return Behavior_WordActor(static_cast<uint32_t>(Rules_GetReactionParameter(a, n)));
}
