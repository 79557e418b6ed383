/*
 * Chooses what a ball holder does next and records it as an entry on his behaviour stack. A start
 * pushes the entry first, then settles a kind, turns the kind into a move number and fills the
 * entry's words; the finish start takes its kind from distance, facing, pressure and the dunk
 * tests. Both starts share the push, the move choice and the facing rule, and leave an entry that
 * already runs untouched. Reaction codes either write a requested move to the controller or drop
 * the top entry and start a follow-up.
 */
#include "gameplay/behavior/options/handler_action.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/shot_choice/finish_tests.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/clock_decisions.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/courteval/offence/dunk_test.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace handler_action_local {

namespace pg = player_geometry_inline;

constexpr float kBasketZ = 1274.445f;
constexpr TUNING_CURVE3 kTableAChance = {62.0f, 75.0f, 99.0f, 0.0f, 0.1f, 0.3f};
constexpr float kTableATiming[] = {25.0f, -1.0f, 62.0f, 0.0f, 99.0f, 0.05f};
// Point tables hold input and output in turn, and the count passed with them is in points, not
// floats. The input here is attribute 25 minus attribute 24: 70 against 77 gives -7, so a chance
// of 0.75 and, from the next table, a timing of 0.
constexpr float kTableBChance[] = {-20.0f, 0.0f, -12.0f, 0.2f, -7.0f, 0.75f, 0.0f, 1.0f};
constexpr float kTableBTiming[] = {-50.0f, -1.0f, -20.0f, -0.56f, -7.0f, 0.0f, 30.0f, 0.1f};
constexpr int32_t kControlKindTwo = 2;

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Random() { return Util_RandomBitsToFloat(Draw()); }
int32_t Direction(const GAME_ACTOR* a) { return a && a->team ? Actor_GetAttackDirection(a->team) : 1; }
float BasketDistance(const GAME_ACTOR* a) { return std::sqrt(Player_DistanceToBasketSquared(a)); }
int32_t Attribute(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p ? RosterRecord_GetAttribute(p, n) : 0;
}
float Tendency(const GAME_ACTOR* a, int32_t n) { return static_cast<float>(Behavior_AdjustRatingForRule(Attribute(a, n))); }
bool ControlKindTwo(const GAME_ACTOR* a) {
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(a ? a->team : nullptr);
  return c && c->current_scheme == kControlKindTwo;
}

// Weights are relative shares, not chances, and need not sum to 1. A tenth entry is dropped before
// its weight is counted, so total stays the sum of the stored pairs; the longest list built here
// has seven.
struct LIST {
  BEHAVIOR_WEIGHTED_PAIR pairs[9];
  int32_t count = 0;
  float total = 0.0f;
  void Add(int32_t move, float weight) {
    if (count >= 9) return;
    pairs[count++] = {move, weight};
    total += weight;
  }
  int32_t Pick() const {
    const BEHAVIOR_WEIGHTED_LIST l{pairs, count, total};
    return Behavior_PickWeighted(&l);
  }
};

// Kind 6 faces the attacked basket, turned by the open-side degrees and wrapped to 16 bits. Other
// kinds keep the current facing, except beyond 1243.965 at either end, where a fixed angle along z
// replaces it.
int32_t Facing(GAME_ACTOR* actor, int32_t kind) {
  const float* p = pg::Position(actor);
  if (kind == 6) {
    const float b[4] = {0.0f, 0.0f, static_cast<float>(Direction(actor)) * kBasketZ, 1.0f};
    const int32_t degrees = Behavior_OptionSeamOpenSide(actor);
    return (pg::AngleTo(p, b) + Util_DegreesToAngle16(static_cast<float>(degrees))) & 0xFFFF;
  }
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  if (std::fabs(p[2]) > 1243.965f) return Actor_GetAttackDirection(o) > 0 ? 0x8000 : 0;
  return actor->physics ? actor->physics->facing : 0;
}

// Null means either that nothing could be pushed or that the row is already on the stack. Callers
// must read already first, since only then is null a success.
BEHAVIOR_HANDLER_ACTION_WORDS* Push(GAME_ACTOR* actor, int32_t finishing, int32_t* already) {
  *already = 0;
  if (!Actor_IsHoldingBall(actor)) return nullptr;
  const BEHAVIOR_DESC* row = Behavior_OptionSeamActionRow(finishing);
  if (!row) return nullptr;
  // Only the row asked for is searched. Pushing it again would add a second entry and restart an
  // action in progress.
  if (Behavior_FindEntry(actor, row)) {
    *already = 1;
    return nullptr;
  }
  return Behavior_GetParams<BEHAVIOR_HANDLER_ACTION_WORDS>(Behavior_PushUnderPinned(actor, row));
}

}  // namespace handler_action_local

namespace HAL = handler_action_local;

int32_t Behavior_ChooseHandlerMove(int32_t kind, GAME_ACTOR* actor) {
  // Under 4 seconds the choices below drop or replace several moves; exactly 4.0 still counts as
  // early.
  const bool d = Actor_GetClockTimeLeft() < 4.0f;
  HAL::LIST list;
  switch (kind) {
    case 0:
    case 1: return 17;
    case 2: return 21;
    case 3: {
      const float c = Behavior_OptionSeamContest(actor);
      const float* p = HAL::pg::Position(actor);
      if (std::fabs(p[2]) > 1030.605f) {
        const float vz = actor && actor->physics ? actor->physics->velocity[2] : 0.0f;
        // Multiplying by the attack direction makes the test the same at both ends: with direction
        // -1, a z velocity of -200 gives 200, which is movement toward the attacked end.
        if (vz * static_cast<float>(HAL::Direction(actor)) > 0.0f) return d ? 20 : 40;
        return 36;
      }
      if (!d && c > 0.2f) {
        list.Add(40, HAL::Tendency(actor, 63));
        // Move 41 is offered when the state category is 0x24 or the body class is not 2.
        if (!(Anim_GetStateCategory(actor) != 0x24 && MultiAnim_GetBodyClass(actor) == 2))
          list.Add(41, HAL::Tendency(actor, 62));
      }
      // This entry has no condition, so the pick never sees an empty list.
      list.Add(36, 100.0f);
      return list.Pick();
    }
    case 4: {
      const float dist = HAL::BasketDistance(actor);
      if (Ball_TestApproachLane(actor, 152.4f, dist + 243.84f, 0.1f)) {
        list.Add(22, 1.0f);
        list.Add(23, 1.0f);
        return list.Pick();
      }
      const float scale = actor && actor->scale > 0.0f ? actor->scale : 1.0f;
      // The distance is turned into feet and divided by the actor's scale: 304.8 cm at scale 1.25
      // tests as 8 feet. A finish move of 0 falls through to the weighted list.
      if (Ball_TestFinishDistance(dist * 0.0328084f / scale))
        if (const int32_t m = Ball_ChooseFinishMove(actor)) return m;
      list.Add(22, 25.0f);
      list.Add(23, 25.0f);
      list.Add(33, 0.33f * HAL::Tendency(actor, 29));
      if (!d) {
        // Moves 31 and 32 split one tendency evenly; at 50 each weighs 25, as much as move 22.
        // Late in the clock only 22, 23 and 33 remain.
        list.Add(31, 0.5f * HAL::Tendency(actor, 26));
        list.Add(32, 0.5f * HAL::Tendency(actor, 26));
        list.Add(30, HAL::Tendency(actor, 28));
        list.Add(34, HAL::Tendency(actor, 27));
      }
      return list.Pick();
    }
    case 5:
      if (!d && Behavior_GetDefensivePressure(actor) > 0.04f) list.Add(29, 1.0f);
      // With every condition met the weights total 3.3, of which 27 and 28 together hold 0.3.
      if (HAL::ControlKindTwo(actor)) {
        list.Add(27, 0.15f);
        list.Add(28, 0.15f);
      }
      list.Add(25, 1.0f);
      list.Add(26, 1.0f);
      return list.Pick();
    case 6:
    case 7: return d ? 20 : 35;
    default: return 0;
  }
}

int32_t Behavior_StartHandlerAction(GAME_ACTOR* actor, uint32_t option_bits, int32_t kind) {
  int32_t already = 0;
  BEHAVIOR_HANDLER_ACTION_WORDS* w = HAL::Push(actor, 0, &already);
  if (already) return 1;
  if (!w) return 0;
  const float c = Behavior_OptionSeamContest(actor);
  // Kind 0 asks for a choice, so the resolved kind must be stored and used from here on.
  if (kind == 0) kind = Behavior_ChooseAttackKind(actor, c, (option_bits & BEHAVIOR_ACTION_KIND_BIT) ? 1 : 0);
  w->kind = kind;
  w->move = Behavior_ChooseHandlerMove(kind, actor);
  w->start_time = GameTimer_GetRootSeconds();
  w->words7_8[0] = w->words7_8[1] = 0;
  w->hold = kind == 6 || (kind == 3 && (option_bits & BEHAVIOR_ACTION_HOLD)) ? 1 : 0;
  // The generator is drawn from here only for kind 7, after any draws of the move choice and
  // before the decision roll; reordering these would change which action gets which number.
  w->step = kind == 7 ? ((HAL::Draw() & 1u) ? 2 : 1) : 0;
  w->facing = HAL::Facing(actor, kind);
  int32_t decision = 1;
  w->timing = 0.0f;
  // With the no-draw bit the decision stays 1 and the timing 0, unless control kind two clears the
  // decision below.
  if (!(option_bits & BEHAVIOR_ACTION_NO_DRAW)) {
    if (kind == 3 || kind == 4 || kind == 5) {
      const float v = static_cast<float>(HAL::Attribute(actor, 25) - HAL::Attribute(actor, 24));
      decision = Util_RandomChance(Util_EvalPointTable(HAL::kTableBChance, 4, v));
      w->timing = Util_EvalPointTable(HAL::kTableBTiming, 4, v);
    } else {
      const float v = static_cast<float>(Player_GetRating(Player_GetActorGameState(actor), 10));
      decision = Util_RandomChance(TeamAI_EvalCurve3(&HAL::kTableAChance, v));
      w->timing = Util_EvalPointTable(HAL::kTableATiming, 3, v);
    }
  }
  // No play call is running, so its mode (index 0) allows no decision.
  if (HAL::ControlKindTwo(actor)) decision = 0;
  // The override follows the roll, so the draw is still spent and the timing keeps its table value
  // when the decision is forced to 0.
  w->decision = decision;
  return 1;
}

// Starts from kind 1 and lets later tests replace it, so their order sets the priority. The
// decision is always 0 and hold always 1; no roll is made.
int32_t Behavior_StartFinishAction(GAME_ACTOR* actor, float force) {
  int32_t already = 0;
  BEHAVIOR_HANDLER_ACTION_WORDS* w = HAL::Push(actor, 1, &already);
  if (already) return 1;
  if (!w) return 0;
  int32_t kind = 1;
  const float dist = HAL::BasketDistance(actor);
  const int32_t faces = Behavior_FacesBasket(actor);
  if (Anim_GetFinishRange(actor) > dist) {
    // Inside finish range, facing the basket is enough; otherwise pressure must be at most 0.3 and
    // the path clear. The dunk test then separates kind 5 from 4.
    if (faces || (Behavior_GetDefensivePressure(actor) <= 0.3f && Behavior_IsPathToBasketClear(actor, 365.76f)))
      kind = CourtEval_TestDunk(actor, 1, nullptr) ? 5 : 4;
  }
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  // This second test can raise kind 1 or 4 to 5. The limit grows with the actor's scale: 500 cm at
  // scale 1.1 counts as about 454.5 and passes.
  if (dist / scale < 457.2f && faces && Behavior_IsPathToBasketClear(actor, 243.84f) &&
      CourtEval_TestDunk(actor, 0, nullptr))
    kind = 5;
  // Any nonzero force overrides the distance and dunk tests.
  if (force != 0.0f) kind = 5;
  w->kind = kind;
  w->move = Behavior_ChooseHandlerMove(kind, actor);
  w->start_time = GameTimer_GetRootSeconds();
  w->hold = 1;
  w->words7_8[0] = w->words7_8[1] = 0;
  w->step = kind == 7 ? ((HAL::Draw() & 1u) ? 2 : 1) : 0;
  w->force = force;
  w->facing = HAL::Facing(actor, kind);
  w->timing = 0.0f;
  w->decision = 0;
  return 1;
}

// Returns 1 for codes that change the behaviour stack's course, and 0 when only a requested move
// was written or the code is unknown.
int32_t Behavior_ApplyReactionCode(int32_t code, int32_t, GAME_ACTOR* actor) {
  if (!actor) return 0;
  // Removes just the top entry, for example from three entries to level 2. A missing, empty or
  // pinned stack is left alone.
  const auto pop_below_top = [actor] {
    const BEHAVIOR_STACK* s = actor->behavior_stack;
    if (s && s->count > 0 && !(s->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopToLevel(actor, s->count - 1);
  };
  switch (code) {
    case 0:
      pop_below_top();
      Behavior_OptionSeamReactionFollowUp(actor);
      return 1;
    case 1: Behavior_WriteRequestedMove(actor->controller, 19); return 0;
    case 2: {
      const uint32_t r = HAL::Draw();
      // One draw in three gives 86; the rest spend a second draw to split evenly between 89 and
      // 87, so each move has about a third.
      Behavior_WriteRequestedMove(actor->controller, r % 3 == 0 ? 86 : ((HAL::Draw() & 1u) ? 89 : 87));
      return 0;
    }
    // The unsigned draw keeps the remainder in 0 to 2, giving moves 82 to 84.
    case 3: Behavior_WriteRequestedMove(actor->controller, 82 + static_cast<int32_t>(HAL::Draw() % 3)); return 0;
    case 4: Behavior_WriteRequestedMove(actor->controller, 81); return 0;
    case 5:
      // The old entry goes first, so the new action does not end up stacked over it.
      pop_below_top();
      Behavior_StartHandlerAction(actor, 0, 6);
      return 1;
    default: return 0;  // not a reaction code
  }
}
