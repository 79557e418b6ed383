#include "gameplay/behavior/restarts/restart_staging.h"

#include <algorithm>
#include <cmath>

#include "engine/util/sort.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/restarts/restart_record.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace restart_staging_local {

namespace RS = restart_support;

constexpr int32_t kScripted = 17;
constexpr int32_t kPlayType3 = 3;
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr float kOffenceBackMin = 152.4f;
constexpr float kOffenceBackMax = 609.6f;
constexpr float kPresentationReset = -100.0f;
constexpr int32_t kCourtEvent4 = 4;
constexpr int32_t kSyncPoint = 16;
constexpr int32_t kRosterSlots = BEHAVIOR_STACK_POOL;
constexpr int32_t kOnCourt = 10;
constexpr int32_t kPeriodEndState = 11;
constexpr int32_t kOvertimePeriod = 5;
constexpr int32_t kTimedMoveKind = 2;

void (*place_trace)(const char*) = nullptr;
void Trace(const char* step) {
  if (place_trace) place_trace(step);
}

struct ACTOR_MARK {
  const GAME_ACTOR* actor;
  float delay;
  int32_t walk_in;
};
ACTOR_MARK marks[kOnCourt] = {};
int32_t mark_count = 0;

int32_t status[BEHAVIOR_STAGING_STATUS_WORDS] = {};
int32_t layout_in_use = 0;
int32_t roster_order[kRosterSlots] = {};
int32_t scene_flag = 0;

void Mark(const GAME_ACTOR* a, float delay, int32_t walk_in) {
  if (mark_count < kOnCourt) marks[mark_count++] = {a, delay, walk_in};
}
const ACTOR_MARK* FindMark(const GAME_ACTOR* a) {
  for (int32_t i = 0; i < mark_count; ++i)
    if (marks[i].actor == a) return &marks[i];
  return nullptr;
}

int32_t NamedIndex(const GAME_ACTOR* a) {
  const BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  for (int32_t i = 0; i < BEHAVIOR_RESTART_NAMED; ++i)
    if (a && r->named[i] == a) return i;
  return -1;
}

int CompareRosterKey(const void* earlier, const void* later) {
  const GAME_ACTOR* a = static_cast<const GAME_ACTOR*>(earlier);
  const GAME_ACTOR* b = static_cast<const GAME_ACTOR*>(later);
  const int32_t sa = Actor_GetCourtSlot(a), sb = Actor_GetCourtSlot(b);
  // On-court players first in court-slot order, then the bench by id.
  const int32_t ka = sa ? sa : 100 + a->id, kb = sb ? sb : 100 + b->id;
  return ka - kb;
}

void OrderRoster(TEAM_GAME_RECORD* team) {
  if (!team) return;
  GAME_ACTOR* list[kRosterSlots];
  int32_t n = 0;
  for (GAME_ACTOR* p = team->first_player; p && n < kRosterSlots; p = Actor_GetNextTeammate(p)) list[n++] = p;
  for (GAME_ACTOR* p = team->first_bench; p && n < kRosterSlots; p = Actor_GetNextTeammate(p)) list[n++] = p;
  Util_ShellSortPointers(reinterpret_cast<void**>(list), n, CompareRosterKey, 0);
  for (int32_t i = 0; i < n; ++i)
    if (list[i]->id >= 0 && list[i]->id < kRosterSlots) roster_order[list[i]->id] = i;
}

}  // namespace restart_staging_local

namespace RSG = restart_staging_local;

float Rules_GetRestartPlace(float out[4], GAME_ACTOR* actor, const float (*places)[4], int32_t* heading) {
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  float here[4];
  RSG::RS::Position(actor, here);
  // No end-of-period or throw-in place is kept yet, so those restarts
  // start from the actor's own place too.
  for (int32_t i = 0; i < 4; ++i) out[i] = here[i];
  int32_t h = RSG::RS::Facing(actor);
  if (r->scatter) {
    const float d = static_cast<float>(RSG::RS::Direction(rules->offence));
    out[0] = (RSG::RS::Random() * 2.0f - 1.0f) * BEHAVIOR_RESTART_SCATTER_X;
    out[2] = -d * (BEHAVIOR_RESTART_SCATTER_Z + BEHAVIOR_RESTART_SCATTER_Z * RSG::RS::Random());
    if (actor && actor->team && actor->team == rules->offence)
      out[2] -= d * (RSG::kOffenceBackMin + (RSG::kOffenceBackMax - RSG::kOffenceBackMin) * RSG::RS::Random());
    h = RSG::RS::HeadingBetween(here, out);
  }
  const int32_t named = RSG::NamedIndex(actor);
  if (named >= 0 && places) {
    for (int32_t i = 0; i < 3; ++i) out[i] = places[named][i];
    out[1] = 0.0f;
    h = RSG::RS::HeadingBetween(here, out);
  }
  out[0] = std::clamp(out[0], -RSG::kCourtX, RSG::kCourtX);
  out[2] = std::clamp(out[2], -RSG::kCourtZ, RSG::kCourtZ);
  out[3] = 1.0f;
  if (heading) *heading = h;
  const float dist = RSG::RS::Distance(actor, out);
  return std::clamp(BEHAVIOR_RESTART_WALK_MIN + (BEHAVIOR_RESTART_WALK_MAX - BEHAVIOR_RESTART_WALK_MIN) * dist /
                                                    BEHAVIOR_RESTART_WALK_SPAN,
                    BEHAVIOR_RESTART_WALK_MIN, BEHAVIOR_RESTART_WALK_MAX);
}

void Rules_PlaceForRestart(int32_t pop) {
  RULES_STATE* rules = Rules_GetState();
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  r->restart_time = RSG::RS::Now();
  r->restart_flag = 1;
  r->restart_counters[0] = r->restart_counters[1] = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->behavior_stack) continue;
    a->behavior_stack->event_time = RSG::kPresentationReset;
    a->behavior_stack->event_value = RSG::kPresentationReset;
  }
  RSG::Trace("restart stamp");
  if (r->next_offence) {
    CourtEval_StartPossession(r->next_offence, 1);
    RSG::Trace("named possession");
  }
  RSG::mark_count = 0;
  const bool type3 = GameMode_GetPlayType() == RSG::kPlayType3;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!RSG::RS::IsLocked(p)) {
      if (!type3) Behavior_SetStackFlag0(p, 0);
      if (pop) Behavior_ClearStack(p);
    }
    float place[4];
    int32_t heading = 0;
    const float speed = Rules_GetRestartPlace(place, p, r->places, &heading);
    if (r->no_walk_in) continue;
    const bool named = p == rules->inbounder || p == rules->contest_actor;
    int32_t walk_in = 0;
    if (r->throw_in_pending) {
      const bool ball_related = ball && (ball->holder == p || ball->last_holder == p);
      if (!named && !ball_related) walk_in = RSG::RS::Random() < BEHAVIOR_RESTART_WALK_IN_CHANCE;
    }
    if (walk_in || (r->scatter && !r->throw_in_pending))
      Behavior_PushWalkAndIdle(p, place, speed);
    else
      Actor_PlaceOnSpot(p, place[0], place[2], heading);
    const float lo = named ? 0.0f : 0.2f;
    RSG::Mark(p, lo + 0.1f * RSG::RS::Random(), walk_in);
  }
  RSG::Trace("players placed");
  if (r->throw_in_pending) {
    MultiAnim_PostCourtEvent(RSG::kCourtEvent4);
    RSG::Trace("court event 4");
  }
}

float Behavior_GetRestartDelay(const GAME_ACTOR* actor) {
  const RSG::ACTOR_MARK* m = RSG::FindMark(actor);
  return m ? m->delay : 0.0f;
}
int32_t Behavior_IsMarkedForWalkIn(const GAME_ACTOR* actor) {
  const RSG::ACTOR_MARK* m = RSG::FindMark(actor);
  return m ? m->walk_in : 0;
}

void Scene_ResetStaging(int32_t layout) {
  RSG::layout_in_use = layout;
  for (int32_t& w : RSG::status) w = 0;
  Behavior_SignalSyncPoint(RSG::kSyncPoint);
  // No layout has a placement set: the status reads placed at once.
  RSG::status[0] = 1;
}
const int32_t* Scene_GetStagingStatus() { return RSG::status; }
int32_t Scene_GetStagingLayout() { return RSG::layout_in_use; }

void Scene_BuildRosterOrder() {
  for (int32_t& o : RSG::roster_order) o = -1;
  RSG::OrderRoster(Player_GetTeamGameRecord(0));
  RSG::OrderRoster(Player_GetTeamGameRecord(1));
}
int32_t Scene_GetRosterOrder(int32_t slot) {
  return slot >= 0 && slot < RSG::kRosterSlots ? RSG::roster_order[slot] : -1;
}

void Scene_StageLayout(int32_t scene) { Scene_ResetStaging(scene); }
void Scene_StageFromRecord() { Scene_ResetStaging(0); }
void Scene_StageLineUp() {
  Scene_ResetStaging(10);
  // No layout places anyone in scene 10; every on-court player still gets
  // the scene walk.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Scene_PushSceneWalk(p);
}

void Scene_StageCourt(int32_t layout, int32_t) {
  RSG::scene_flag = 1;
  Scene_ResetStaging(layout);
  Scene_BuildRosterOrder();
  const RULES_STATE* rules = Rules_GetState();
  if (RSG::RS::State() == RSG::kPeriodEndState && rules->period >= RSG::kOvertimePeriod) {
    const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
    TEAM_GAME_RECORD* winner = Player_GetTeamGameRecord(margin >= 0 ? 0 : 1);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const bool won = p->team == winner;
      const int32_t colour = won ? 1 + static_cast<int32_t>(RSG::RS::Draw() & 1u) : 2;
      const float delay = won ? 0.25f + 0.75f * RSG::RS::Random() : 0.15f + 0.35f * RSG::RS::Random();
      if (BEHAVIOR_ENTRY* e = Behavior_PushTimedMove(p, RSG::kTimedMoveKind, delay)) Behavior_SetWord(e->params, 2, colour);
    }
  }
  BEHAVIOR_RESTART_RECORD* r = Behavior_GetRestartRecord();
  for (GAME_ACTOR*& a : r->named) a = nullptr;
  r->named_count = 0;
}

void Scene_StageSide(int32_t) {
  // No layout is available: the court staging runs once per scene.
  if (!RSG::scene_flag) Scene_StageCourt(0, 0);
}

int32_t Scene_IsSceneFlagSet() { return RSG::scene_flag; }

void Behavior_SetPlaceForRestartTrace(void (*trace)(const char* step)) { RSG::place_trace = trace; }

void Scene_ResetRestartStaging() {
  RSG::mark_count = 0;
  for (int32_t& w : RSG::status) w = 0;
  RSG::layout_in_use = 0;
  for (int32_t& o : RSG::roster_order) o = -1;
  RSG::scene_flag = 0;
}
