#include "gameplay/teamai/sideline/sideline_coach.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/decision_rolls.h"
#include "gameplay/behavior/courtside/group_moment_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/candidate_picks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

const TUNING_CURVE3 TEAMAI_COACH_POSITIVE_CURVE = {0.0f, 5.0f, 10.0f, 0.1f, 0.6f, 1.0f};
const TUNING_CURVE3 TEAMAI_COACH_NEGATIVE_CURVE = {0.0f, 4.0f, 10.0f, 0.1f, 0.5f, 0.9f};

TEAMAI_TOUCHLINE_REQUEST TEAMAI_TOUCHLINE_REQUESTS[TEAMAI_TOUCHLINE_REQUEST_COUNT];

namespace sideline_coach_local {

TEAMAI_COACH_SERVICES g_services{};
int32_t g_states[ACTOR_COACH_POOL] = {};
// Each coach's interaction slot: the group the slot started and its end.
struct INTERACTION_SLOT {
  int32_t in_use;
  float end_time;
  TEAMAI_GROUP_CANDIDATE candidate;
};
INTERACTION_SLOT g_slots[ACTOR_COACH_POOL] = {};

constexpr float kWalkSpeed = 0.5f;
constexpr float kSpotTolerance = 30.48f;
constexpr float kCourtMarginX = 792.48f;
constexpr float kCourtMarginZ = 1463.04f;
constexpr float kRoomRadius = 304.8f;
constexpr float kSpotDrift = 243.84f;
constexpr int32_t kMakeRoomState = 13;
constexpr int32_t kRoomAnimation = 13;

// The candidate tables of the touchline group animations; their rows come
// with the group animation content, which does not ship yet.
const MULTI_ANIM_CANDIDATE kAlways[20] = {};
const MULTI_ANIM_CANDIDATE kStoppage[56] = {};
const MULTI_ANIM_CANDIDATE kDead[22] = {};
const MULTI_ANIM_CANDIDATE kInbound[14] = {};
const MULTI_ANIM_CANDIDATE kScripted[30] = {};
const MULTI_ANIM_CANDIDATE kThrowIn[4] = {};
const MULTI_ANIM_CANDIDATE kWhistle[58] = {};

float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Index(const GAME_ACTOR* coach) {
  COACH_ACTOR* c = coach && coach->kind == ACTOR_KIND_COACH ? Actor_AsCoach(const_cast<GAME_ACTOR*>(coach)) : nullptr;
  return c && c->side >= 0 && c->side < ACTOR_COACH_POOL ? c->side : -1;
}
// The animation state's pose value: 1, 2 and 8 mark busy poses.
int32_t Pose(const GAME_ACTOR* coach) { return coach->anim_state ? coach->anim_state->event_mark : 0; }
int32_t BusyPose(int32_t pose) { return pose == 1 || pose == 2 || pose == 8; }
int32_t StoppageFlag() { return Rules_GetState()->dead_ball; }
BEHAVIOR_ENTRY* Top(GAME_ACTOR* a) { return a->behavior_stack ? Behavior_GetTop(a) : nullptr; }
int32_t TopIsReaction(GAME_ACTOR* a) {
  const BEHAVIOR_ENTRY* e = Top(a);
  return e && g_services.reaction_row && e->row == g_services.reaction_row;
}
int32_t TopIs(GAME_ACTOR* a, const BEHAVIOR_DESC* row) {
  const BEHAVIOR_ENTRY* e = Top(a);
  return e && e->row == row;
}
int32_t Seated(GAME_ACTOR* coach) { return g_services.team_sits && g_services.team_sits(coach); }
void WalkToSpot(GAME_ACTOR* coach) {
  float spot[4];
  TeamAI_GetCoachStandSpot(coach, spot);
  Rules_SteerActorTo(coach, spot, kWalkSpeed, kSpotTolerance);
}
void PushReaction(GAME_ACTOR* coach, int32_t kind, float start) {
  if (!g_services.reaction_row || !coach->behavior_stack) return;
  if (TopIsReaction(coach) && !(coach->behavior_stack->flags & BEHAVIOR_STACK_PINNED)) Behavior_PopOne(coach);
  BEHAVIOR_ENTRY* e = Behavior_Push(coach, g_services.reaction_row);
  if (!e) return;
  Behavior_SetWordFloat(e->params, 0, start);
  Behavior_SetWord(e->params, 1, kind);
  Behavior_SetWord(e->params, 2, 0);
}
// The kind's reaction, or its interaction when one starts.
void InteractOrReact(GAME_ACTOR* coach, int32_t kind) {
  if (TeamAI_CoachTryInteraction(coach, kind)) return;
  PushReaction(coach, kind, TeamAI_CoachReactionTime());
}
int32_t TopReactionKind(GAME_ACTOR* coach) {
  const BEHAVIOR_ENTRY* e = Top(coach);
  return e && TopIsReaction(coach) ? Behavior_GetWord(e->params, 1) : -1;
}

}  // namespace sideline_coach_local

namespace SCL = sideline_coach_local;

const BEHAVIOR_DESC BEHAVIOR_COACH_STAND = {TeamAI_UpdateCoachStand, nullptr, 0, &BEHAVIOR_COACH_STAND};
const BEHAVIOR_DESC BEHAVIOR_COACH_GO_TO_PLAYER = {TeamAI_UpdateCoachGoToPlayer, nullptr, 0,
                                                   &BEHAVIOR_COACH_GO_TO_PLAYER};

void TeamAI_SetCoachServices(const TEAMAI_COACH_SERVICES* services) {
  SCL::g_services = services ? *services : TEAMAI_COACH_SERVICES{};
}
const TEAMAI_COACH_SERVICES& TeamAI_GetCoachServices() { return SCL::g_services; }

int32_t TeamAI_GetCoachExcitability(const GAME_ACTOR* coach) { return Behavior_GetStaffValue(coach); }

int32_t TeamAI_RollCoachReaction(const TUNING_CURVE3* curve, int32_t excitability) {
  return SCL::Random() < TeamAI_EvalCurve3(curve, static_cast<float>(excitability)) ? 1 : 0;
}

float TeamAI_CoachReactionTime() { return SCL::Now() + 0.1f + 0.15f * SCL::Random(); }

void TeamAI_CoachStartReaction(GAME_ACTOR* coach, int32_t kind, float start_time) {
  if (!coach) return;
  const int32_t period = Rules_GetState()->period;
  if (!(kind == 9 && (period == 1 || period == 2)) && TeamAI_CoachTryInteraction(coach, kind)) return;
  SCL::PushReaction(coach, kind, start_time);
}

void TeamAI_CoachBackToStand(GAME_ACTOR* coach, int32_t seated) {
  if (!coach || !coach->behavior_stack) return;
  Behavior_ClearStack(coach);
  BEHAVIOR_ENTRY* e = Behavior_Push(coach, &BEHAVIOR_COACH_STAND);
  if (!e) return;
  Behavior_SetWordFloat(e->params, 0, SCL::Now());
  Behavior_SetWord(e->params, 1, 0);
  Behavior_SetWord(e->params, 2, seated ? 1 : 0);
}

namespace sideline_coach_local {
void EnterState1(GAME_ACTOR* coach) { TeamAI_CoachBackToStand(coach, Seated(coach)); }
}  // namespace sideline_coach_local

void TeamAI_CoachReact2(GAME_ACTOR* coach) {
  if (coach) SCL::InteractOrReact(coach, 6);
}

void TeamAI_CoachReactPositive(GAME_ACTOR* coach) {
  if (!coach || SCL::TopIs(coach, &BEHAVIOR_COACH_GO_TO_PLAYER)) return;
  if (TeamAI_RollCoachReaction(&TEAMAI_COACH_POSITIVE_CURVE, TeamAI_GetCoachExcitability(coach)))
    TeamAI_CoachStartReaction(coach, 3, TeamAI_CoachReactionTime());
}

void TeamAI_CoachReact4(GAME_ACTOR* coach) {
  if (!coach || SCL::TopIs(coach, &BEHAVIOR_COACH_GO_TO_PLAYER)) return;
  if (TeamAI_RollCoachReaction(&TEAMAI_COACH_POSITIVE_CURVE, TeamAI_GetCoachExcitability(coach)))
    TeamAI_CoachStartReaction(coach, 4, TeamAI_CoachReactionTime());
}

void TeamAI_CoachReactNegative(GAME_ACTOR* coach) {
  if (!coach || !TeamAI_RollCoachReaction(&TEAMAI_COACH_NEGATIVE_CURVE, TeamAI_GetCoachExcitability(coach))) return;
  const int32_t seated = SCL::Seated(coach);
  TeamAI_CoachBackToStand(coach, seated);
  TeamAI_CoachStartReaction(coach, 2, TeamAI_CoachReactionTime());
  if (!seated) SCL::WalkToSpot(coach);
}

namespace sideline_coach_local {
// States 6 and 7 (a defence-scheme change): back to the stand behaviour, the
// kind's interaction or reaction, and the walk to the spot when standing.
void SchemeReaction(GAME_ACTOR* coach, int32_t kind) {
  const int32_t seated = Seated(coach);
  TeamAI_CoachBackToStand(coach, seated);
  InteractOrReact(coach, kind);
  if (!seated) WalkToSpot(coach);
}
}  // namespace sideline_coach_local

void TeamAI_CoachReact7(GAME_ACTOR* coach) {
  if (coach && SCL::TopReactionKind(coach) != 7) SCL::SchemeReaction(coach, 7);
}

void TeamAI_CoachReact8(GAME_ACTOR* coach) {
  if (coach) SCL::SchemeReaction(coach, 8);
}

void TeamAI_CoachReact9(GAME_ACTOR* coach) {
  if (!coach) return;
  TeamAI_CoachBackToStand(coach, 1);
  TeamAI_CoachStartReaction(coach, 9, TeamAI_CoachReactionTime());
}

const TEAMAI_COACH_ENTRY TEAMAI_COACH_STATE_TABLE[TEAMAI_COACH_STATES] = {
    SCL::EnterState1,          TeamAI_CoachReact2, TeamAI_CoachReactPositive, TeamAI_CoachReact4,
    TeamAI_CoachReactNegative, TeamAI_CoachReact7, TeamAI_CoachReact8,        nullptr,
    TeamAI_CoachReact9,        nullptr,            nullptr,                   nullptr,
    nullptr,
};

void TeamAI_EnterCoachState(GAME_ACTOR* coach, int32_t state) {
  const int32_t i = SCL::Index(coach);
  if (i < 0 || state < 1 || state > TEAMAI_COACH_STATES) return;
  if (TEAMAI_COACH_ENTRY entry = TEAMAI_COACH_STATE_TABLE[state - 1]) entry(coach);
  SCL::g_states[i] = state;
}

int32_t TeamAI_GetCoachState(const GAME_ACTOR* coach) {
  const int32_t i = SCL::Index(coach);
  return i < 0 ? 0 : SCL::g_states[i];
}

float TeamAI_GetCoachInteractionCost(GAME_ACTOR* coach, int32_t kind, TEAMAI_GROUP_CANDIDATE* out) {
  using namespace sideline_coach_local;
  if (!coach) return TEAMAI_NO_GROUP_COST;
  if (kind != 5) return g_services.interaction_cost ? g_services.interaction_cost(coach, kind, out) : TEAMAI_NO_GROUP_COST;
  // The nearest player standing off the court on the coach's half.
  GAME_ACTOR* partner = nullptr;
  float best = 0.0f;
  const float* c = player_geometry_inline::Position(coach);
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const float* q = player_geometry_inline::Position(p);
    if (!(std::fabs(q[0]) > 762.0f || std::fabs(q[2]) > 1432.56f) || (q[2] < 0.0f) != (c[2] < 0.0f)) continue;
    const float d = Player_GetDistanceSqTo(coach, p);
    if (!partner || d < best) partner = p, best = d;
  }
  if (!partner || !g_services.pair_cost) return TEAMAI_NO_GROUP_COST;
  return g_services.pair_cost(coach, partner, out);
}

int32_t TeamAI_CoachTryInteraction(GAME_ACTOR* coach, int32_t kind) {
  using namespace sideline_coach_local;
  const int32_t i = Index(coach);
  if (i < 0) return 0;
  INTERACTION_SLOT& slot = g_slots[i];
  if (slot.in_use && Now() < slot.end_time) return 0;
  slot = INTERACTION_SLOT{};
  const float cost = TeamAI_GetCoachInteractionCost(coach, kind, &slot.candidate);
  if (cost > TEAMAI_INTERACTION_LIMIT) return 0;
  const GAME_ACTOR* partner = slot.candidate.group_size > 1 ? slot.candidate.members[1] : nullptr;
  const int32_t busy = partner && partner->anim_state && (partner->anim_state->flag_word1 & 0x400000u);
  if (busy && cost > TEAMAI_BUSY_INTERACTION_LIMIT) return 0;
  constexpr float kInteractionTime = 10.0f;
  if (!Behavior_StartGroupMoment(&slot.candidate, kInteractionTime)) return 0;
  slot.in_use = 1;
  slot.end_time = Now() + kInteractionTime;
  return 1;
}

void TeamAI_GetCoachStandSpot(GAME_ACTOR* coach, float out[4]) {
  int32_t heading = 0;
  if (coach && Player_GetKindStandPosition(coach, out, &heading)) return;
  const float* kept = coach && coach->anim_state ? coach->anim_state->sideline_spot : nullptr;
  out[0] = kept ? kept[0] : 0.0f, out[1] = 0.0f, out[2] = kept ? kept[2] : 0.0f, out[3] = 1.0f;
  if (out[0] * out[0] + out[2] * out[2] < 60.96f * 60.96f) {
    const TEAM_GAME_RECORD* team = coach ? coach->team : nullptr;
    if (team) std::memcpy(out, team->bench_centre, sizeof(float) * 4);
    else out[0] = 822.96f, out[2] = 0.0f;
    out[1] = 0.0f, out[3] = 1.0f;
  }
}

int32_t TeamAI_UpdateCoachStand(GAME_ACTOR* coach, void* params) {
  using namespace sideline_coach_local;
  if (!coach || !params) return BEHAVIOR_STAY;
  const RULES_STATE* r = Rules_GetState();
  // Late in the even periods and in every extra period the coach stands.
  if ((r->period % 2 == 0 || r->period > 4) && Rules_GetGameClock() < 90.0f) Behavior_SetWord(params, 2, 0);
  const int32_t pose = Pose(coach);
  if (Behavior_GetWord(params, 2)) {
    if (!BusyPose(pose)) {
      if (g_services.sit_down_test && g_services.sit_down_test(coach)) {
        if (coach->controller) coach->controller->requested_move = 149;
      } else if (g_services.stand_up_test && g_services.stand_up_test(coach)) {
        if (g_services.stand_up) g_services.stand_up(coach);
      } else {
        TeamAI_EnterCoachState(coach, kMakeRoomState);
      }
    }
    return BEHAVIOR_STAY;
  }
  float spot[4];
  TeamAI_GetCoachStandSpot(coach, spot);
  const float* p = player_geometry_inline::Position(coach);
  if (pose != 0 && pose != 7) WalkToSpot(coach);
  // On the court (with a foot's margin): back to the spot before anything else.
  if (std::fabs(p[0]) <= kCourtMarginX && std::fabs(p[2]) <= kCourtMarginZ) {
    WalkToSpot(coach);
    return BEHAVIOR_STAY;
  }
  if (pose == 0 && !(std::fabs(p[0]) <= std::fabs(spot[0]) - kSpotTolerance)) {
    WalkToSpot(coach);
    return BEHAVIOR_STAY;
  }
  const float now = Now();
  const int32_t offence_half = r->offence && static_cast<float>(Actor_GetAttackDirection(r->offence)) * p[2] > 0.0f;
  if (now > Behavior_GetWordFloat(params, 0) && offence_half && GameType_GetCurrentStateId() == 10) {
    const int32_t walked = g_services.start_idle_walk && g_services.start_idle_walk(coach);
    if (walked) {
      WalkToSpot(coach);
    } else {
      PushReaction(coach, 0, TeamAI_CoachReactionTime());
      if (g_services.reaction_test && g_services.reaction_test(coach) && g_services.request_animation)
        g_services.request_animation(coach, kRoomAnimation);
    }
    Behavior_SetWordFloat(params, 0, now + 10.0f + 10.0f * Random());
    Behavior_SetWord(params, 1, walked);
    return BEHAVIOR_STAY;
  }
  for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q))
    if (Player_GetDistanceSqTo(coach, q) < kRoomRadius * kRoomRadius) {
      if (!BusyPose(pose)) TeamAI_EnterCoachState(coach, kMakeRoomState);
      break;
    }
  if (Behavior_GetWord(params, 1) != 1 && !BusyPose(pose) &&
      Player_GetDistanceSqToPoint(coach, spot) > kSpotDrift * kSpotDrift)
    WalkToSpot(coach);
  if (coach->controller) coach->controller->stick_magnitude = 0.0f;
  return BEHAVIOR_STAY;
}

int32_t TeamAI_UpdateCoachGoToPlayer(GAME_ACTOR* coach, void* params) {
  using namespace sideline_coach_local;
  if (!coach || !params) return BEHAVIOR_POP;
  if (!StoppageFlag()) return BEHAVIOR_POP;
  GAME_ACTOR* player = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(params, 0)));
  if (!player) return BEHAVIOR_POP;
  const int32_t moving = player->controller && player->controller->requested_move > 0;
  if (moving || std::fabs(player_geometry_inline::Position(player)[0]) < 762.0f) return BEHAVIOR_STAY;
  const int32_t pose = Pose(coach);
  if (pose != 0 && pose != 7) {
    if (coach->controller) coach->controller->requested_move = 150;
    return BEHAVIOR_STAY;
  }
  if (Behavior_GetWord(params, 1)) return BEHAVIOR_POP;
  if (Rules_SteerActorTo(coach, player_geometry_inline::Position(player), 1.0f, 91.44f)) {
    Behavior_SetWord(params, 1, 1);
    TeamAI_CoachTryInteraction(coach, 5);
  }
  return BEHAVIOR_STAY;
}

const MULTI_ANIM_CANDIDATE* TeamAI_GetInteractionCandidates(int32_t kind, int32_t* count) {
  using namespace sideline_coach_local;
  const MULTI_ANIM_CANDIDATE* table = nullptr;
  int32_t n = 0;
  auto take = [&](const MULTI_ANIM_CANDIDATE* t, int32_t c) { table = t, n = c; };
  if (kind == 1) {
    take(kAlways, 20);
  } else {
    switch (GameType_GetCurrentStateId()) {
      case 5: case 11: case 12: case 19:
        if (StoppageFlag()) take(kStoppage, 56);
        else take(kDead, 22);
        break;
      case 8: take(kInbound, 14); break;
      case 13: case 17: take(kScripted, 30); break;
      case 14: take(kThrowIn, 4); break;
      case 18: take(kWhistle, 58); break;
      default: break;
    }
  }
  if (count) *count = n;
  return table;
}

namespace sideline_coach_local {
// The cheapest touchline group of the kind's candidates, into out.
float SearchTouchline(GAME_ACTOR* actor, int32_t extra, int32_t kind, TEAMAI_GROUP_CANDIDATE* out) {
  if (out) std::memset(static_cast<void*>(out), 0, sizeof *out);
  int32_t count = 0;
  const MULTI_ANIM_CANDIDATE* table = TeamAI_GetInteractionCandidates(kind, &count);
  if (!table || count == 0) return TEAMAI_NO_GROUP_COST;
  MULTI_ANIM_MATCH match{};
  const float cost = MultiAnim_PickBest(actor, extra, table, count, &match, 0);
  if (out && cost < TEAMAI_NO_GROUP_COST) {
    out->group_size = match.list.count;
    for (int32_t i = 0; i < match.list.count && i < TEAMAI_GROUP_MEMBERS; ++i) out->members[i] = match.list.actors[i];
    out->score = cost;
  }
  return cost;
}
}  // namespace sideline_coach_local

int32_t TeamAI_RequestTouchlineInteraction(GAME_ACTOR* actor, float limit, float duration, int32_t extra,
                                           int32_t kind) {
  using namespace sideline_coach_local;
  TEAMAI_TOUCHLINE_REQUEST* free_record = nullptr;
  for (TEAMAI_TOUCHLINE_REQUEST& r : TEAMAI_TOUCHLINE_REQUESTS) {
    if (r.in_use && Now() >= r.end_time) r.in_use = 0;
    if (!r.in_use && !free_record) free_record = &r;
  }
  if (!actor || !free_record) return 0;
  if (limit < 0.0f) limit = TEAMAI_GROUP_COST_LIMIT;
  if (duration < 0.0f) duration = 2.0f;
  if (SearchTouchline(actor, extra, kind, &free_record->candidate) > limit) return 0;
  if (!Behavior_StartGroupMoment(&free_record->candidate, duration)) return 0;
  free_record->in_use = 1;
  free_record->end_time = Now() + duration;
  return 1;
}

float TeamAI_GetTouchlineInteractionCost(GAME_ACTOR* actor, const float point[4], int32_t extra,
                                         TEAMAI_GROUP_CANDIDATE* out) {
  if (out) std::memset(static_cast<void*>(out), 0, sizeof *out);
  if (!actor || !point || Player_GetDistanceSqToPoint(actor, point) >= 304.8f * 304.8f) return TEAMAI_NO_GROUP_COST;
  return SCL::SearchTouchline(actor, extra, 0, out);
}

void TeamAI_ResetSidelineCoaches() {
  using namespace sideline_coach_local;
  for (int32_t& s : g_states) s = 0;
  for (INTERACTION_SLOT& s : g_slots) s = INTERACTION_SLOT{};
  for (TEAMAI_TOUCHLINE_REQUEST& r : TEAMAI_TOUCHLINE_REQUESTS) r = TEAMAI_TOUCHLINE_REQUEST{};
}
