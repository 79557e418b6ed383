#include "gameplay/behavior/drills/scene_drill_rows.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/bench_reactions.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_record.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/rating_getters.h"
#include "gameplay/rules/court/play_end.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/teamai/states/candidate_placement.h"
#include "league/game_mode/settings/game_settings.h"

namespace scene_drill_rows_local {

constexpr float kSteerTolerance = 30.48f;
constexpr float kPathNear = 91.44f;
constexpr float kPathFar = 304.8f;
constexpr float kCourtMargin = 304.8f;
constexpr int32_t kReadyCategory = 0x4b;
constexpr int32_t kPassState = 5;
constexpr uint32_t kSprint = 1u;
// The default slot block of a waiting scene slot: no slot data.
constexpr int32_t kSlotDefault[24] = {};

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float Now() { return GameTimer_GetRootSeconds(); }

const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

float Planar(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float* p = Position(a);
  const float* q = Position(b);
  return Util_Hypot(p[0] - q[0], p[2] - q[2]);
}

void Stop(GAME_ACTOR* a) {
  if (a->controller) a->controller->stick_magnitude = 0.0f;
}

// The on-court holder of the current ball; none in the local variant.
GAME_ACTOR* CurrentHolder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->holder : nullptr;
}

constexpr int32_t kStateLive = 10;
constexpr int32_t kHeldCategory = 0x11;
constexpr int32_t kGatherEndCategory = 0x44;
constexpr float kGatherTime = 2.0f;
constexpr float kGatherLimit = 80.0f;
constexpr float kGatherPair = 50.0f;
constexpr float kGatherGroup = 60.0f;
constexpr float kGatherSpeed = 0.8f;
constexpr float kGatherTolerance = 30.48f;

int32_t Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }

// How far the members stand from their placement (the multi-actor
// placement cost of the group).
float Spread(const MULTIANIM_GATHER_GROUP* g, int32_t n) {
  MULTI_ANIM_MATCH match{};
  for (int32_t i = 0; i < n && i < MULTI_ANIM_PARTICIPANTS; ++i) match.list.actors[i] = g->members[i];
  match.list.count = n;
  return MultiAnim_GetPlacementCost(&match, 1.0f, 1.0f);
}

float NextPassTime(float now) { return now + 1.0f + 1.5f * Draw(); }

// The basket the actor attacks and his planar distance to it.
float Basket(const GAME_ACTOR* a, float out[4]) {
  Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team));
  const float* p = Position(a);
  return Util_Hypot(p[0] - out[0], p[2] - out[2]);
}

// The point the distance from the basket toward the actor.
void FromBasket(float out[4], const float basket[4], const GAME_ACTOR* a, float distance) {
  const float* p = Position(a);
  const float dx = p[0] - basket[0];
  const float dz = p[2] - basket[2];
  const float len = Util_Hypot(dx, dz);
  for (int32_t k = 0; k < 4; ++k) out[k] = basket[k];
  out[1] = 0.0f;
  if (len <= 0.0f) return;
  out[0] += dx / len * distance;
  out[2] += dz / len * distance;
}

void StartScene(int32_t mode, int32_t b) {
  MultiAnim_ResetScene();
  for (int32_t side = 0; side < 2; ++side) Behavior_SetUpSceneSlots(mode, Player_GetTeamGameRecord(side), b, 1, 1, 0);
}

}  // namespace scene_drill_rows_local

namespace SDL = scene_drill_rows_local;

const BEHAVIOR_DESC BEHAVIOR_DRILL_PASS_TIMER = {&Behavior_UpdateDrillPassTimer, nullptr, 0, &BEHAVIOR_DRILL_PASS_TIMER};
const BEHAVIOR_DESC BEHAVIOR_DRILL_HANDLER_START = {&Behavior_UpdateDrillHandlerStart, nullptr, 0,
                                                   &BEHAVIOR_DRILL_HANDLER_START};
const BEHAVIOR_DESC BEHAVIOR_DRILL_HANDLER_WAIT = {&Behavior_UpdateDrillHandlerWait, nullptr, 0,
                                                  &BEHAVIOR_DRILL_HANDLER_WAIT};
const BEHAVIOR_DESC BEHAVIOR_DRILL_GO_TO_TABLE_SPOT = {&Behavior_UpdateDrillGoToTableSpot, nullptr, 0,
                                                      &BEHAVIOR_DRILL_GO_TO_TABLE_SPOT};
const BEHAVIOR_DESC BEHAVIOR_DRILL_REBOUND_SPOT = {&Behavior_UpdateDrillReboundSpot, nullptr, 0,
                                                  &BEHAVIOR_DRILL_REBOUND_SPOT};
const BEHAVIOR_DESC BEHAVIOR_STEER_TO_POINT = {&Behavior_UpdateSteerToPoint, nullptr, 0, &BEHAVIOR_STEER_TO_POINT};
const BEHAVIOR_DESC BEHAVIOR_DRILL_BALL_PASS_ON = {&Behavior_UpdateDrillBallPassOn, nullptr, 0,
                                                   &BEHAVIOR_DRILL_BALL_PASS_ON};
const BEHAVIOR_DESC BEHAVIOR_FOLLOW_PATH = {&Behavior_UpdateFollowPath, nullptr, 0, &BEHAVIOR_FOLLOW_PATH};
const BEHAVIOR_DESC BEHAVIOR_SCENE_SLOT = {&Behavior_UpdateSceneSlot, nullptr, 0, &BEHAVIOR_SCENE_SLOT};
const BEHAVIOR_DESC BEHAVIOR_GROUP_GATHER = {&Behavior_UpdateGroupGather, nullptr, 0, &BEHAVIOR_GROUP_GATHER};

// ------------------------------------------------- drill hooks

int32_t Behavior_UpdateDrillPassTimer(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_PASS_TIMER_PARAMS* p = static_cast<BEHAVIOR_PASS_TIMER_PARAMS*>(params);
  GAME_ACTOR* target = p->target;
  if (!target) target = GameType_GetDrillActor(actor->team);
  if (p->needs_ball && !Actor_IsHoldingBall(actor)) return BEHAVIOR_POP;
  GAME_ACTOR* holder = SDL::CurrentHolder();
  if (!holder || holder != actor) return BEHAVIOR_STAY;
  SDL::Stop(actor);
  const float now = SDL::Now();
  if (!(p->pass_time > 0.0f && now > p->pass_time)) return BEHAVIOR_STAY;
  if (!GameType_IsDrillRunning()) {
    Behavior_RequestPass(actor, target, 0);
  } else {
    const int32_t held_back = GameType_GetDrillKind() == BEHAVIOR_DRILL_HOLD_BACK_KIND && now < p->hold_back_time &&
                              Anim_GetStateCategory(target) != SDL::kReadyCategory;
    if (!held_back && target) {
      GAME_ACTOR* marker = Player_FindMatchedOpponent(target);
      const int32_t move = marker && SDL::Planar(target, holder) > SDL::Planar(marker, holder) ? 3 : 1;
      if (ACTOR_CONTROLLER* c = actor->controller) c->move_arg = Actor_GetCourtSlot(target);
      Behavior_WriteRequestedMove(actor->controller, move);
    }
  }
  p->pass_time = SDL::NextPassTime(now);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillHandlerStart(GAME_ACTOR* actor, void*) {
  if (SDL::CurrentHolder() != actor) return BEHAVIOR_STAY;
  if (Behavior_FindEntry(actor, &BEHAVIOR_POST_UP) || Behavior_FindEntry(actor, &BEHAVIOR_HANDLER_SET_PLAY))
    return BEHAVIOR_STAY;
  float basket[4];
  const int32_t flagged = actor->anim_state && (actor->anim_state->flag_word1 & BEHAVIOR_DRILL_START_FLAG);
  if (flagged || SDL::Basket(actor, basket) > BEHAVIOR_DRILL_DRIVE_REACH)
    Behavior_StartHandlerAction(actor, 0, 0);
  else
    Behavior_PushDrive(actor, 0);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillHandlerWait(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_HANDLER_WAIT_PARAMS* p = static_cast<BEHAVIOR_HANDLER_WAIT_PARAMS*>(params);
  if (SDL::CurrentHolder() != actor) return BEHAVIOR_STAY;
  const float now = SDL::Now();
  if (now <= p->next_time) return BEHAVIOR_STAY;
  p->next_time = SDL::NextPassTime(now);
  const BEHAVIOR_DRILL_SERVICES* s = Behavior_GetDrillServices();
  if (s->Behavior_IsDrillHolderStanding && s->Behavior_IsDrillHolderStanding(actor)) return BEHAVIOR_STAY;
  Behavior_StartHandlerAction(actor, 0, 0);
  if (const BEHAVIOR_DESC* row = s->Ball_GetHoldingRow ? s->Ball_GetHoldingRow() : nullptr) Behavior_Push(actor, row);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillGoToTableSpot(GAME_ACTOR* actor, void*) {
  float spot[4];
  if (!GameType_GetDrillTableSpot(GameType_GetDrillStepRecord(), actor, spot)) {
    SDL::Stop(actor);
    return BEHAVIOR_STAY;
  }
  // Past the spot along the attack: round it at full speed.
  const float* pos = SDL::Position(actor);
  const float d = static_cast<float>(Actor_GetAttackDirection(actor->team));
  float speed = BEHAVIOR_TABLE_SPOT_SPEED;
  if ((pos[2] - spot[2]) * d > BEHAVIOR_TABLE_SPOT_PASSED) {
    speed = 1.0f;
    spot[0] += pos[0] >= spot[0] ? BEHAVIOR_TABLE_SPOT_SHIFT : -BEHAVIOR_TABLE_SPOT_SHIFT;
  }
  Rules_SteerActorTo(actor, spot, speed, SDL::kSteerTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillReboundSpot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_REBOUND_SPOT_PARAMS* p = static_cast<BEHAVIOR_REBOUND_SPOT_PARAMS*>(params);
  if (ACTOR_CONTROLLER* c = actor->controller) c->buttons &= ~0x5u;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!Actor_IsHoldingBall(actor)) {
    if (ball && ball->holder) {
      static constexpr float kUnder[4] = {0.0f, 0.0f, BEHAVIOR_REBOUND_UNDER_Z, 1.0f};
      if (p->go_under)
        Rules_SteerActorTo(actor, kUnder, 1.0f, SDL::kSteerTolerance);
      else
        SDL::Stop(actor);
    } else if (ball) {
      Rules_TryChaseLooseBall(actor, ball, 2);
    }
    return BEHAVIOR_STAY;
  }
  const float reach =
      Player_GetRating3Percent(Player_GetActorGameState(actor)) >= BEHAVIOR_REBOUND_WIDE_PERCENT
          ? BEHAVIOR_REBOUND_WIDE_REACH
          : BEHAVIOR_REBOUND_REACH;
  float basket[4];
  const float distance = SDL::Basket(actor, basket);
  const float* pos = SDL::Position(actor);
  float goal[4];
  if (distance > reach) {
    SDL::FromBasket(goal, basket, actor, reach - 91.44f);
  } else if (pos[2] > BEHAVIOR_DRILL_BASKET_Z) {
    // Behind the basket: out to the line in front of it.
    goal[0] = pos[0];
    goal[1] = 0.0f;
    goal[2] = BEHAVIOR_REBOUND_LINE_Z;
    goal[3] = 1.0f;
  } else if (distance >= BEHAVIOR_REBOUND_START) {
    Behavior_StartHandlerAction(actor, 2, 0);
    return BEHAVIOR_STAY;
  } else {
    SDL::FromBasket(goal, basket, actor, BEHAVIOR_REBOUND_SPOT_DISTANCE);
    goal[2] = std::fmin(goal[2], BEHAVIOR_REBOUND_LINE_Z);
  }
  Rules_SteerActorTo(actor, goal, 1.0f, SDL::kSteerTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSteerToPoint(GAME_ACTOR* actor, void* params) {
  Rules_SteerActorTo(actor, static_cast<BEHAVIOR_STEER_POINT_PARAMS*>(params)->point, 1.0f, SDL::kSteerTolerance);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateDrillBallPassOn(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_PASS_ON_PARAMS* p = static_cast<BEHAVIOR_PASS_ON_PARAMS*>(params);
  SDL::Stop(actor);
  for (GAME_BALL* ball = Ball_GetFirstBall(); ball; ball = ball->next) {
    if (ball->holder) {
      if (ball->holder != actor) return BEHAVIOR_POP;
      const uint32_t bit = ball->index >= 0 && ball->index < 32 ? 1u << ball->index : 0u;
      if (!(p->passed_mask & bit)) {
        p->passed_mask |= bit;
        Behavior_RequestPass(actor, p->receiver, 0);
      }
      return BEHAVIOR_STAY;
    }
    if (ball->state != SDL::kPassState) {
      Rules_TryChaseLooseBall(actor, ball, 2);
      return BEHAVIOR_STAY;
    }
  }
  return BEHAVIOR_STAY;
}

// ------------------------------------------------- scenes

int32_t Behavior_UpdateFollowPath(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_FOLLOW_PATH_PARAMS* p = static_cast<BEHAVIOR_FOLLOW_PATH_PARAMS*>(params);
  if (!Behavior_IsStanding(actor)) {
    Behavior_WriteRequestedMove(actor->controller, 150);
    return BEHAVIOR_STAY;
  }
  float point[4];
  if (!Behavior_GetPathPoint(actor, p->index, point)) return BEHAVIOR_POP_AND_RUN;
  float next[4];
  const float tolerance = Behavior_GetPathPoint(actor, p->last + 1, next) ? SDL::kPathNear : SDL::kPathFar;
  const int32_t arrived = Rules_SteerActorTo(actor, point, 1.0f, tolerance);
  if (ACTOR_CONTROLLER* c = actor->controller) {
    if (p->sprint && !Player_IsInsideCourt(SDL::Position(actor), SDL::kCourtMargin))
      c->buttons |= SDL::kSprint;
    else
      c->buttons &= ~SDL::kSprint;
  }
  if (arrived && --p->index < 0) return BEHAVIOR_POP_AND_RUN;
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateSceneSlot(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_SCENE_SLOT_PARAMS* p = static_cast<BEHAVIOR_SCENE_SLOT_PARAMS*>(params);
  // The scene word is the actor's seat state: seated (1) it waits.
  if (MultiAnim_IsInSceneState(actor) || (actor->anim_state && actor->anim_state->sideline_state == 1))
    return BEHAVIOR_STAY;
  if (p->slot[23] == 2) return BEHAVIOR_POP;
  MULTIANIM_SCENE_SLOT slot{};
  if (MultiAnim_FindSceneSlot(actor, &slot)) MultiAnim_StartSceneSlot(&slot);
  return BEHAVIOR_STAY;
}

int32_t Behavior_UpdateGroupGather(GAME_ACTOR* actor, void* params) {
  BEHAVIOR_GATHER_PARAMS* p = static_cast<BEHAVIOR_GATHER_PARAMS*>(params);
  const int32_t category = Anim_GetStateCategory(actor);
  if (Actor_IsHoldingBall(actor) || category == SDL::kHeldCategory) return BEHAVIOR_POP;
  MULTIANIM_GATHER_GROUP* g = MultiAnim_GetGatherGroup(actor);
  if (!g) return BEHAVIOR_POP;
  const int32_t n = g->member_count < MULTIANIM_GATHER_MEMBERS ? g->member_count : MULTIANIM_GATHER_MEMBERS;
  const float spread = SDL::Spread(g, n);
  if (SDL::Now() > g->start_time + SDL::kGatherTime && spread > SDL::kGatherLimit) return BEHAVIOR_POP;
  if (category == SDL::kGatherEndCategory) return BEHAVIOR_POP;
  for (int32_t i = 0; i < n; ++i)
    if (SDL::Locked(g->members[i])) return BEHAVIOR_STAY;
  Rules_SteerActorTo(actor, p->point, SDL::kGatherSpeed, SDL::kGatherTolerance);
  if (p->member != g->turn || spread > (n <= 2 ? SDL::kGatherPair : SDL::kGatherGroup)) return BEHAVIOR_STAY;
  if (g->start_action) g->start_action(g);
  return BEHAVIOR_POP;
}

void Behavior_StartGroupGather(GAME_ACTOR* actor, int32_t value) {
  MULTIANIM_GATHER_GROUP* g = MultiAnim_GetGatherGroup(actor);
  if (!g || g->running || (g->start_test && !g->start_test(g))) return;
  g->running = 1;
  g->start_time = SDL::Now();
  const int32_t n = g->member_count < MULTIANIM_GATHER_MEMBERS ? g->member_count : MULTIANIM_GATHER_MEMBERS;
  for (int32_t i = 0; i < n; ++i) {
    BEHAVIOR_GATHER_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_GATHER_PARAMS>(Behavior_PushUnderPinned(g->members[i], &BEHAVIOR_GROUP_GATHER));
    if (!p) continue;
    for (int32_t k = 0; k < 4; ++k) p->point[k] = g->points[i][k];
    p->point_flag = g->point_flags[i];
    p->member = i;
    p->word7 = -1;
    p->value = value;
    p->word11 = 2;
  }
  if (GameType_GetCurrentStateId() == SDL::kStateLive) Rules_EndTeamPlayState(actor);
}

BEHAVIOR_ENTRY* Behavior_PushDrillPassTimer(GAME_ACTOR* actor, GAME_ACTOR* target, float first_pass) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_PASS_TIMER, BEHAVIOR_PRESENCE_NONE).entry;
  if (BEHAVIOR_PASS_TIMER_PARAMS* p = Behavior_GetParams<BEHAVIOR_PASS_TIMER_PARAMS>(e)) {
    p->pass_time = first_pass;
    p->target = target;
  }
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushDrillHandlerWait(GAME_ACTOR* actor, float first_time) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_DRILL_HANDLER_WAIT, BEHAVIOR_PRESENCE_NONE).entry;
  Behavior_PutFloat(e, 8, first_time);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushFollowPath(GAME_ACTOR* actor, int32_t last_index, int32_t sprint) {
  BEHAVIOR_ENTRY* e = Behavior_Launch(actor, &BEHAVIOR_FOLLOW_PATH, BEHAVIOR_PRESENCE_NONE).entry;
  if (BEHAVIOR_FOLLOW_PATH_PARAMS* p = Behavior_GetParams<BEHAVIOR_FOLLOW_PATH_PARAMS>(e)) {
    p->index = last_index;
    p->last = last_index;
    p->sprint = sprint;
  }
  return e;
}

void Behavior_SetUpSceneSlots(int32_t mode, TEAM_GAME_RECORD* team, int32_t b, int32_t c, int32_t keep, int32_t d) {
  if (!team) return;
  MULTIANIM_SCENE_SLOT slots[BEHAVIOR_SCENE_SLOTS];
  const int32_t n = MultiAnim_BuildSceneSlots(mode, team, b, c, d, slots, BEHAVIOR_SCENE_SLOTS);
  for (int32_t i = 0; i < n && i < BEHAVIOR_SCENE_SLOTS; ++i) MultiAnim_StartSceneSlot(&slots[i]);
  for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a)) {
    bool filled = false;
    for (int32_t i = 0; i < n && i < BEHAVIOR_SCENE_SLOTS; ++i) filled = filled || slots[i].actor == a;
    if (filled) continue;
    MULTIANIM_SCENE_SLOT slot{};
    if (MultiAnim_FindSceneSlot(a, &slot)) {
      MultiAnim_StartSceneSlot(&slot);
      continue;
    }
    if (keep) continue;
    Behavior_ClearStack(a);
    BEHAVIOR_SCENE_SLOT_PARAMS* p =
        Behavior_GetParams<BEHAVIOR_SCENE_SLOT_PARAMS>(Behavior_PushUnderPinned(a, &BEHAVIOR_SCENE_SLOT));
    if (!p) continue;
    std::memcpy(p->slot, SDL::kSlotDefault, sizeof p->slot);
    p->b = b;
    p->c = c;
    p->d = d;
  }
}

void Behavior_StartSceneForBothTeams() { SDL::StartScene(1, 0); }
void Behavior_StartSceneForBothTeamsAlt() { SDL::StartScene(0, 1); }
