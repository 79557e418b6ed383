#include "gameplay/rules/history/possession_situation.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/history/team_history.h"
#include "league/game_mode/settings/game_settings.h"

namespace possession_situation_local {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t OffenceDirection() { return Actor_GetAttackDirection(Rules_GetState()->offence); }
float Depth(const GAME_ACTOR* a) {
  return Actor_GetPositionOrOrigin(a)[2] * static_cast<float>(OffenceDirection());
}
void Begin(PossessionSituation* r) {
  std::memset(r, 0, sizeof *r);
  r->kind = 1;
}
// The holder's own spot when he is past the front line, else the team's
// default spot, or (0, 8) when that is unset.
void HolderTarget(const GAME_ACTOR* holder, const RULES_TEAM_TENDENCIES* t, int8_t out[2]) {
  if (Depth(holder) > SITUATION_FRONT_DEPTH) return MultiAnim_GetCourtFeet(holder, out);
  out[0] = t->default_spot[0];
  out[1] = t->default_spot[1];
  if (out[0] == 0 && out[1] == 0) out[1] = 8;
}
void Copy(int8_t to[2], const int8_t from[2]) {
  to[0] = from[0];
  to[1] = from[1];
}
// The pass-table draw: entries of probability 0 or less skipped; the first
// whose probability the draw falls below, else the draw reduced by it.
float DrawPass(const RULES_PASS_ENTRY* row, int32_t* kind) {
  float r = Draw();
  for (int32_t k = 0; k < 5; ++k) {
    if (row[k].probability <= 0.0f) continue;
    if (r < row[k].probability) {
      *kind = row[k].kind;
      return row[k].probability;
    }
    r -= row[k].probability;
  }
  *kind = 0;
  return 0.0f;
}
SituationStep* Append(PossessionSituation* r) {
  return r->last_step >= 0 && r->last_step < SITUATION_STEPS ? &r->steps[r->last_step] : nullptr;
}
void Appended(PossessionSituation* r) {
  r->kind = 1;
  r->current_step = 0;
  ++r->last_step;
}
int32_t FillMoveTo(PossessionSituation* r, GAME_ACTOR* target, int32_t kind) {
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!r || !holder || !target) return 0;
  Begin(r);
  SituationStep& s0 = r->steps[0];
  s0.kind = SITUATION_START;
  s0.actor = holder;
  MultiAnim_GetCourtFeet(holder, s0.target);
  SituationStep& s1 = r->steps[1];
  s1.kind = kind;
  s1.actor = target;
  s1.weight = 10.0f;
  MultiAnim_GetCourtFeet(target, s1.target);
  r->last_step = r->final_step = 1;
  return 1;
}
}  // namespace possession_situation_local

namespace PSL = possession_situation_local;

GAME_ACTOR* Rules_GetLiveHolder() {
  if (GameMode_IsLocalVariant2() || !Ball_GetCurrentBall()) return nullptr;
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return Rules_IsOnCourtPlayer(h) ? h : nullptr;
}

void MultiAnim_GetCourtFeet(const GAME_ACTOR* actor, int8_t out[2]) {
  if (!out) return;
  MultiAnim_PackSpot(Actor_GetPositionOrOrigin(actor), out, PSL::OffenceDirection());
}

void Rules_CourtFeetToWorld(const int8_t spot[2], float out[4]) { MultiAnim_UnpackSpot(spot, out, PSL::OffenceDirection()); }

int32_t MultiAnim_CountReadyTeamMates(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return 0;
  int32_t n = 0;
  for (GAME_ACTOR* m = actor->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != actor && Rules_IsOnCourtPlayer(m)) ++n;
  return n;
}

int32_t Rules_GetClockLeftWholeSeconds() {
  const int32_t s = static_cast<int32_t>(std::lround(Actor_GetClockTimeLeft()));
  return s < 1 ? 1 : s;
}

void Rules_PickTeamSpot(const TEAM_GAME_RECORD* team, int8_t out[2]) {
  out[0] = out[1] = 0;
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  float r = PSL::Draw();
  const int32_t n = t->spot_count < 0 ? 0 : (t->spot_count > RULES_TEAM_SPOTS ? RULES_TEAM_SPOTS : t->spot_count);
  for (int32_t k = 0; k < n; ++k) {
    const RULES_TEAM_SPOT& e = t->spots[k];
    if (r <= e.probability) return PSL::Copy(out, e.spot);
    r -= e.probability > 0.01f ? e.probability : 0.01f;
  }
}

int32_t Rules_FillPossessionSituation(PossessionSituation* r, TEAM_GAME_RECORD* team, int32_t flag) {
  const int32_t b = Rules_GetClockBucket(Actor_GetClockTimeLeft());
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!r || !team || !holder) return 0;
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  PSL::Begin(r);
  SituationStep& s0 = r->steps[0];
  s0.kind = SITUATION_START;
  s0.actor = holder;
  s0.weight = 2.0f;
  PSL::HolderTarget(holder, t, s0.target);
  int32_t pass_kind = 0;
  const float p = PSL::DrawPass(t->pass_table[b], &pass_kind);
  if (PSL::Draw() < p) {
    SituationStep& s = r->steps[++r->last_step];
    s.kind = SITUATION_PASS;
    s.handler_flag = 1;
    s.actor = holder;
    s.weight = 1.5f;
    s.pass_kind = pass_kind;
    PSL::HolderTarget(holder, t, s.target);
  }
  int32_t n = static_cast<int32_t>(std::lround(t->free_moves[b]));
  if (flag && n < 2) n = 1;
  if (r->last_step + n > 3) n = 4 - r->last_step;
  for (int32_t i = 1; i <= n; ++i) {
    SituationStep& s = r->steps[++r->last_step];
    s.kind = SITUATION_FREE_MOVE;
    s.weight = s.limit = PSL::kInfinity;
    s.fraction = static_cast<float>(i) / static_cast<float>(n);
  }
  r->final_step = r->last_step;
  if (n < 1) {
    SituationStep& s = r->steps[++r->last_step];
    s.kind = SITUATION_SHOOT;
    s.handler_flag = 1;
    s.actor = holder;
    s.weight = 2.0f;
    PSL::HolderTarget(holder, t, s.target);
  }
  return 1;
}

int32_t Rules_FillSituationFromTemplate(PossessionSituation* r, GAME_ACTOR* handler, const int32_t spots[3],
                                        int32_t steps) {
  if (!r || !handler || !spots || steps < 1 || steps > 4) return 0;
  PSL::Begin(r);
  for (int32_t i = 0; i < steps; ++i) {
    SituationStep& s = r->steps[i];
    s.actor = handler;
    s.handler_flag = 1;
    if (i == 3) {
      s.kind = SITUATION_HOLDER_ACTION;
      continue;
    }
    s.kind = i == 0 ? SITUATION_START : SITUATION_KEEP;
    s.weight = i == 0 ? 2.0f : 8.0f;
    float p[4] = {};
    Rules_GetCourtSpot(spots[i], p);
    const float d = static_cast<float>(PSL::OffenceDirection());
    p[0] *= d, p[2] *= d;
    MultiAnim_PackSpot(p, s.target, PSL::OffenceDirection());
  }
  r->last_step = r->final_step = steps - 1;
  return 1;
}

int32_t Rules_FillSituationMoveTo(PossessionSituation* r, GAME_ACTOR* target) {
  return PSL::FillMoveTo(r, target, SITUATION_TARGET);
}
int32_t Rules_FillSituationMoveToAlt(PossessionSituation* r, GAME_ACTOR* target) {
  return PSL::FillMoveTo(r, target, SITUATION_TARGET_ALT);
}

int32_t Rules_AppendSituationHolder(PossessionSituation* r, TEAM_GAME_RECORD* team, const int8_t spot[2]) {
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  SituationStep* s = r ? PSL::Append(r) : nullptr;
  if (!s || !holder || holder->team != team || !spot) return 0;
  s->kind = SITUATION_START;
  s->actor = holder;
  s->handler_flag = 1;
  s->weight = 8.0f;
  PSL::Copy(s->target, spot);
  if (s->target[1] <= 0) s->target[0] = s->target[1] = 0;
  PSL::Appended(r);
  return 1;
}

int32_t Rules_AppendSituationHandler(PossessionSituation* r, TEAM_GAME_RECORD* team) {
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  SituationStep* s = r ? PSL::Append(r) : nullptr;
  if (!s || !holder || holder->team != team) return 0;
  GAME_ACTOR* handler = holder;
  int32_t kind = SITUATION_KEEP;
  if (PSL::Draw() < Rules_GetTeamTendencies(team)->handler_probability) {
    handler = nullptr;
    for (GAME_ACTOR* m = team->first_player; m; m = Actor_GetNextTeammate(m))
      if (Actor_GetCourtSlot(m) == 1) handler = m;
    if (handler == holder) {
      handler = nullptr;
      for (GAME_ACTOR* m = team->first_player; m; m = Actor_GetNextTeammate(m))
        if (Actor_GetCourtSlot(m) == 2) handler = m;
    }
    if (!handler) return 0;
    kind = SITUATION_START;
  }
  s->kind = kind;
  s->actor = handler;
  s->handler_flag = handler == holder ? 1 : 0;
  s->weight = 4.0f;
  MultiAnim_GetCourtFeet(handler, s->target);
  PSL::Appended(r);
  return 1;
}

int32_t Rules_AppendSituationSlotPlayer(PossessionSituation* r, TEAM_GAME_RECORD* team, uint32_t request) {
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  SituationStep* s = r ? PSL::Append(r) : nullptr;
  if (!s || !holder || !team) return 0;
  const int32_t slot = (request & 7u) ? static_cast<int32_t>(request & 7u) : 1;
  GAME_ACTOR* player = nullptr;
  for (GAME_ACTOR* m = team->first_player; m; m = Actor_GetNextTeammate(m))
    if (Actor_GetCourtSlot(m) == slot) player = m;
  if (!Rules_IsOnCourtPlayer(player)) return 0;
  s->kind = SITUATION_SLOT_PLAYER;
  s->handler_flag = 1;
  s->weight = 8.0f;
  s->actor = player;
  s->option_bit = (request >> 3) & 1u;
  Rules_PickTeamSpot(team, s->target);
  if (s->target[1] <= 0) {
    s->target[0] = 0;
    s->target[1] = 12;
  }
  PSL::Appended(r);
  return 1;
}

int32_t Rules_FillSituationHolderAction(PossessionSituation* r, GAME_ACTOR* actor) {
  if (!r || !actor || !Ball_FindNearestSpotMover(actor)) return 0;
  PSL::Begin(r);
  r->reserved = 1;
  for (int32_t k = 0; k < 2; ++k) {
    SituationStep& s = r->steps[k];
    s.kind = k == 0 ? SITUATION_START : SITUATION_HOLDER_ACTION;
    s.handler_flag = 1;
    s.actor = actor;
    s.weight = k == 0 ? 0.0f : 10.0f;
    MultiAnim_GetCourtFeet(actor, s.target);
  }
  r->last_step = r->final_step = 1;
  return 1;
}

int32_t Rules_IsSituationStepReached(const PossessionSituation* r, int32_t check_ready) {
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!r || !holder || r->current_step < 0 || r->current_step >= SITUATION_STEPS) return 0;
  const SituationStep& s = r->steps[r->current_step];
  if (!s.actor) return 0;
  float target[4];
  Rules_CourtFeetToWorld(s.target, target);
  if (Player_GetDistanceToPoint(s.actor, target) > SITUATION_REACH) return 0;
  if (check_ready && MultiAnim_CountReadyTeamMates(holder) != s.ready_mark) return 0;
  return Rules_GetGameState() == GAME_STATE_LIVE ? 1 : 0;
}
