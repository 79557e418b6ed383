/*
 * Moves a player along a packed route by steering him at a target point that runs ahead of him in
 * tenths of an item. Behavior_StepRoute moves the target past points the runner has reached, then
 * sets gaze, turn, stick and sprint from the item the target lies in. Progress is kept in the
 * route record, so each call must be given the same record. Behavior_StepRouteChoice waits until
 * the animation lets a route start, settles on one route of its block, steps it and copies the
 * progress to a slot table that lasts until Behavior_ResetRouteSlots.
 */
#include "gameplay/behavior/decisions/route_step.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/teamai/gaze/gaze_requests.h"

const BEHAVIOR_ROUTE_SPEED BEHAVIOR_ROUTE_SPEED_TABLE[BEHAVIOR_ROUTE_SPEED_KINDS] = {
    {0.41f, 50.0f, 0},
    {0.91f, 75.0f, 0},
    {1.0f, 100.0f, 0},
    {1.0f, 125.0f, 1},
};
const int32_t BEHAVIOR_ROUTE_GAZE_MODES[4] = {14, 1, 4, 5};
const int32_t ROUTE_TURN_MOVES[ROUTE_TURN_MOVE_ROWS][2] = {{16, 16}, {17, 17}, {18, 19}, {15, 15}};

namespace route_step_local {

constexpr uint32_t kClearedButtons = 0x37u;     // bits 0, 1, 2, 4, 5
constexpr uint32_t kSteerCleared = 0x228u;      // bits 3, 5, 9
constexpr uint32_t kSprint = 1u << 0;
constexpr uint32_t kBallEndsPlay = 0x40u;
constexpr int32_t kTenths = 10;
constexpr float kCatchArrival = 150.0f;
constexpr float kBallArrival = 125.0f;

BEHAVIOR_ROUTE_SLOT slots[2][5] = {};

const uint32_t* Items(const BEHAVIOR_PACKED_ROUTE* r) {
  if (r->count < 1 || r->count > BEHAVIOR_ROUTE_MAX_ITEMS) return nullptr;
  const uint32_t* items = r->items.get();
  return items && Window_Contains(items, static_cast<uint64_t>(r->count) * 4u) ? items : nullptr;
}

int32_t SpeedKind(uint32_t item) { return static_cast<int32_t>(item & 3u); }
int32_t GazeKind(uint32_t item) { return static_cast<int32_t>((item >> 2) & 3u); }
// Sign-extends the four-bit field: 1 stays 1, 8 becomes -8 and 15 becomes -1.
int32_t TurnField(uint32_t item) {
  const int32_t v = static_cast<int32_t>((item >> 4) & 0xFu);
  return v >= 8 ? v - 16 : v;
}

int32_t Point(const uint32_t* items, const BEHAVIOR_PACKED_ROUTE* r, int32_t index, int32_t tenth, float out[4]) {
  return Route_GetPoint(out, items, r->count, index, static_cast<float>(tenth) * 0.1f);
}

// The route's direction at (index, tenth): from the point a tenth before,
// or from the actor at the start.
void RouteDirection(const uint32_t* items, const BEHAVIOR_PACKED_ROUTE* r, const GAME_ACTOR* a, const float t[4],
                    float out[4]) {
  float from[4];
  int32_t ok = 0;
  // Tenth 10 is a target only on the last item, since earlier items roll over to tenth 0 of the
  // next. The target before (2, 0) is therefore (1, 9).
  if (r->tenth > 0) ok = Point(items, r, r->index, r->tenth - 1, from);
  else if (r->index > 0) ok = Point(items, r, r->index - 1, kTenths - 1, from);
  if (!ok) {
    const float* p = a->physics->position;
    from[0] = p[0];
    from[2] = p[2];
  }
  out[0] = t[0] - from[0];
  out[1] = 0.0f;
  out[2] = t[2] - from[2];
  out[3] = 0.0f;
}

int32_t HeadingTo(const GAME_ACTOR* a, const float t[4]) {
  const float* p = a->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(t[0] - p[0], t[2] - p[2]));
}

uint32_t RandomWord() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

// A turn move toward the heading, from a random row of the turn table.
void StartTurn(GAME_ACTOR* a, int32_t heading) {
  // The 16-bit cast wraps the difference to the shorter way round: heading 0x0100 with facing
  // 0xFF00 gives 0x0200, a right turn. No difference, or exactly half a circle, counts as left.
  const bool right = static_cast<int16_t>(heading - a->physics->facing) > 0;
  const int32_t* row = ROUTE_TURN_MOVES[RandomWord() % ROUTE_TURN_MOVE_ROWS];
  Anim_StartTurnMove(a, right ? row[0] : row[1], right ? 2 : 4);
}

float ArrivalRadius(const GAME_ACTOR* a, int32_t kind) {
  if (Actor_IsHoldingBall(a)) return kBallArrival;
  if (Anim_GetStateCategory(a) == 0x11) return kCatchArrival;
  return BEHAVIOR_ROUTE_SPEED_TABLE[kind].arrival;
}

}  // namespace route_step_local

namespace RSL = route_step_local;

int32_t Behavior_StepRoute(GAME_ACTOR* actor, BEHAVIOR_PACKED_ROUTE* route) {
  if (!actor || !actor->physics || !route) return 1;
  ACTOR_CONTROLLER* c = actor->controller;
  // A computer or assisted runner starts each step with the stick at rest, so the early returns
  // below leave him without old input.
  if (c && Behavior_IsComputerOrAssisted(actor)) {
    c->buttons &= ~RSL::kClearedButtons;
    c->stick_magnitude = 0.0f;
  }
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball->holder == actor && (ball->flags & RSL::kBallEndsPlay) &&
      GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    Rules_EndTeamPlayState(actor);
    return 1;
  }
  const uint32_t* items = RSL::Items(route);
  if (!items || route->index < 0 || route->index >= route->count || route->tenth < 0 || route->tenth > RSL::kTenths)
    return 1;
  float t[4];
  if (!RSL::Point(items, route, route->index, route->tenth, t)) return 1;
  // This comes before the loop, which may move the target off the first point in this same call.
  if (route->index == 0 && route->tenth == 0) Behavior_StartRouteTurn(RSL::HeadingTo(actor, t), route->first_step, actor, 1);

  int32_t turn = 0;
  while (route->index < route->count - 1 || route->tenth < RSL::kTenths) {
    float direction[4];
    RSL::RouteDirection(items, route, actor, t, direction);
    const int32_t passed = Behavior_ClassifyApproach(actor, t, direction);
    if (passed == 0) break;
    // An item's turn field is read when the first point of the next item is passed with an answer
    // other than 3: passing (2, 0) reads item 1. Of several items left in one call the last one
    // read decides, and the final item's field is never read.
    if (passed != 3 && route->tenth == 0 && route->index >= 1) turn = RSL::TurnField(items[route->index - 1]);
    // With two items, (0, 9) goes on to (1, 0), while (1, 9) goes to (1, 10) and stays there.
    if (++route->tenth == RSL::kTenths) {
      if (route->index == route->count - 1) {
        if (!RSL::Point(items, route, route->index, route->tenth, t)) return 1;
        break;
      }
      ++route->index;
      route->tenth = 0;
    }
    if (!RSL::Point(items, route, route->index, route->tenth, t)) return 1;
  }

  const uint32_t item = items[route->index];
  TeamAI_SetGazeMode(actor, BEHAVIOR_ROUTE_GAZE_MODES[RSL::GazeKind(item)], 0);
  if (turn == 1) RSL::StartTurn(actor, RSL::HeadingTo(actor, t));

  const int32_t kind = RSL::SpeedKind(item);
  const float* p = actor->physics->position;
  const float dx = t[0] - p[0], dz = t[2] - p[2];
  if (route->index == route->count - 1 && route->tenth == RSL::kTenths) {
    const float r = RSL::ArrivalRadius(actor, kind);
    if (dx * dx + dz * dz <= r * r) {
      if (c) {
        c->buttons &= ~RSL::kSprint;
        c->stick_magnitude = 0.0f;
      }
      return 1;
    }
  }
  if (!c) return 0;
  int32_t heading = 0;
  float magnitude = 0.0f;
  Rules_ComputeSteerControl(&heading, &magnitude, actor, t, BEHAVIOR_ROUTE_SPEED_TABLE[kind].magnitude, 1,
                           RULES_STEER_ALL_PLAYERS);
  c->stick_angle = heading & 0xFFFF;
  c->stick_magnitude = magnitude;
  c->buttons &= ~RSL::kSteerCleared;
  // Sprint is released when the steering asks for less than full stick, and on an item of another
  // kind, so it does not carry over from a kind-3 item.
  if (BEHAVIOR_ROUTE_SPEED_TABLE[kind].sprint && magnitude >= 1.0f) c->buttons |= RSL::kSprint;
  else c->buttons &= ~RSL::kSprint;
  return 0;
}

BEHAVIOR_PACKED_ROUTE* Behavior_GetChoiceRoute(void* block, int32_t index) {
  if (!block || index < 0 || index >= BEHAVIOR_ROUTE_CHOICE_MAX) return nullptr;
  return reinterpret_cast<BEHAVIOR_PACKED_ROUTE*>(static_cast<uint32_t*>(block) + 4 + 16 * index);
}

int32_t Behavior_StepRouteChoice(void* block, GAME_ACTOR* actor) {
  if (!block || !actor) return 0;
  if (Anim_GetStateCategory(actor) == 0x4B) {
    Behavior_PopOne(actor);
    return 0;
  }
  const int32_t n = Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_COUNT_WORD);
  if (n < 1 || n > BEHAVIOR_ROUTE_CHOICE_MAX) return 1;
  int32_t chosen = Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD);
  if (chosen >= n) return 1;
  // While the started word is 0, each call holds the stick at zero and repeats the start test.
  // Once the word is set the test is not made again, so a later move lock does not halt the route
  // here.
  if (!Behavior_GetWord(block, BEHAVIOR_ROUTE_CHOICE_STARTED_WORD)) {
    if (actor->controller) actor->controller->stick_magnitude = 0.0f;
    // With no choice made yet each route must pass, because the draw below could pick any of them;
    // a preset choice needs only its own.
    for (int32_t i = 0; i < n; ++i)
      if ((chosen < 0 || i == chosen) && !Behavior_CanStartRoute(i, block, actor)) return 0;
    Behavior_SetWord(block, BEHAVIOR_ROUTE_CHOICE_STARTED_WORD, 1);
    if (chosen < 0) {
      const BEHAVIOR_ROUTE_SLOT* slot = Behavior_GetRouteSlot(actor);
      // The counter is raised only after this line, so a slot's first two choices take route 0 and
      // draw nothing from the generator; from the third on a draw decides. With three routes, a
      // word of 7 gives 7 % 3, route 1.
      chosen = slot && slot->counter >= 2 ? static_cast<int32_t>(RSL::RandomWord() % static_cast<uint32_t>(n)) : 0;
      Behavior_SetWord(block, BEHAVIOR_ROUTE_CHOICE_CHOSEN_WORD, chosen);
      Behavior_RecordRouteChoice(block, actor, chosen);
    }
  }
  if (chosen < 0) return 0;
  BEHAVIOR_PACKED_ROUTE* route = Behavior_GetChoiceRoute(block, chosen);
  const int32_t result = Behavior_StepRoute(actor, route);
  if (BEHAVIOR_ROUTE_SLOT* slot = Behavior_GetRouteSlot(actor)) {
    slot->index = route->index;
    slot->tenth = route->tenth;
  }
  return result;
}

int32_t Behavior_CanStartRoute(int32_t, void*, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t category = Anim_GetStateCategory(actor);
  // These states are let through before the move lock is looked at, so a screener may start a
  // route while locked.
  if (category == 0x2D || Player_IsScreenState(actor)) return 1;
  return (actor->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) ? 0 : 1;
}

void Behavior_StartRouteTurn(int32_t heading, int32_t value, GAME_ACTOR* actor, int32_t) {
  if (value != 1 || !actor || !actor->physics) return;
  RSL::StartTurn(actor, heading);
}

BEHAVIOR_ROUTE_SLOT* Behavior_GetRouteSlot(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!actor || !actor->team || slot < 1 || slot > 5) return nullptr;
  const int32_t side = actor->team->side_index;
  return side == 0 || side == 1 ? &RSL::slots[side][slot - 1] : nullptr;
}

void Behavior_RecordRouteChoice(void*, GAME_ACTOR* actor, int32_t index) {
  BEHAVIOR_ROUTE_SLOT* slot = Behavior_GetRouteSlot(actor);
  if (!slot) return;
  ++slot->counter;
  slot->chosen = index;
  slot->index = 0;
  slot->tenth = 0;
}

// Without this the counters would carry over, and a slot's first choices in the next game would be
// drawn instead of taking route 0.
void Behavior_ResetRouteSlots() {
  for (auto& side : RSL::slots)
    for (BEHAVIOR_ROUTE_SLOT& s : side) s = BEHAVIOR_ROUTE_SLOT{};
}
