#include "gameplay/rules/history/situation_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/ball/plays/team_tendency_block.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/offence/situation_walker.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/behavior/stack/plan_queries.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace situation_steps_local {
constexpr float kLate = 4.0f;

int32_t Bucket() { return Rules_GetClockBucket(Actor_GetClockTimeLeft()); }
bool RunningMove(GAME_ACTOR* a) { return Behavior_IsRunningMove(a) != 0; }
// A reset player keeps only his base entry (the offence's spot-up default).
void Reset(GAME_ACTOR* a) {
  Behavior_ClearStack(a);
  Behavior_PushOffenceDefault(a);
}
void Target(const SituationStep& s, float out[4]) { Rules_CourtFeetToWorld(s.target, out); }
bool MovingToPoint(GAME_ACTOR* a) { return Behavior_IsTopRow(a, &BEHAVIOR_RUN_TO_SPOT) != 0; }
SituationStep* Current(PossessionSituation* r) {
  return r && r->current_step >= 0 && r->current_step < SITUATION_STEPS ? &r->steps[r->current_step] : nullptr;
}
bool Over(const PossessionSituation* r, const SituationStep& s) { return r->step_time > s.weight; }
bool Late() { return Actor_GetClockTimeLeft() < kLate; }
bool CanPlan(TEAM_GAME_RECORD* team) {
  return Rules_HasLinkOfKind(team, RULES_LINK_ASSIGNED) && !GameMode_IsLocalVariant2() && Rules_GetLiveHolder();
}
float RatingAtBasket(const GAME_ACTOR* p) {
  float basket[4];
  Player_GetTeamAttackBasket(basket, p);
  return TeamAI_InterpolateRating(p, 0, Player_GetDistanceToPoint(p, basket));
}
// The copied entry's second word: the wait (bits 21-24) and the drive
// value (bits 17-20).
uint32_t EntryWord1(const SituationStep& s) {
  uint32_t w = 0;
  std::memcpy(&w, s.entry + 4, sizeof w);
  return w;
}
}  // namespace situation_steps_local

namespace SSTL = situation_steps_local;

float Behavior_GetLaneOpenness(const GAME_ACTOR* actor, const float point[4], float radius, float, int32_t) {
  if (!actor || !point || radius <= 0.0f) return 1.0f;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float lx = basket[0] - point[0], lz = basket[2] - point[2];
  const float length_sq = lx * lx + lz * lz;
  float nearest = radius;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == actor) continue;
    const float* p = Actor_GetPositionOrOrigin(o);
    float t = length_sq > 0.0f ? ((p[0] - point[0]) * lx + (p[2] - point[2]) * lz) / length_sq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p[0] - (point[0] + t * lx), dz = p[2] - (point[2] + t * lz);
    nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
  }
  return nearest / radius;
}

float Behavior_EvaluateOwnSpot(const GAME_ACTOR* actor) {
  return Behavior_GetLaneOpenness(actor, Actor_GetPositionOrOrigin(actor), 243.84f, 0.3f, 0);
}

GAME_ACTOR* Rules_PickOpenShooter(TEAM_GAME_RECORD* team, GAME_ACTOR* holder) {
  if (!Rules_HasLinkOfKind(team, RULES_LINK_ASSIGNED) || !holder || !holder->team) return nullptr;
  const int32_t b = SSTL::Bucket();
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  GAME_ACTOR* best = nullptr;
  float best_value = -1.0f;
  for (GAME_ACTOR* p = holder->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const float o = Behavior_GetLaneOpenness(p, Actor_GetPositionOrOrigin(p), 243.84f, 0.3f, 0);
    const float w = SSTL::RatingAtBasket(p);
    const int32_t s = Rules_IsActorBeyondArc(p) ? 1 : 0;
    if (p == holder) continue;
    float m1 = Rules_ArcOpenness(t, s, b);
    if (m1 <= 0.0f) m1 = 0.8f;
    if (o <= m1) continue;
    float m2 = Rules_ArcRating(t, s, b, Rules_GetPlayerCode(p));
    if (m2 <= 0.0f) m2 = s == 0 ? 0.8f : 0.4f;
    if (w > m2 && w > best_value) best = p, best_value = w;
  }
  return best;
}

int32_t Rules_TryOpenShooterPlan(TEAM_GAME_RECORD* team, PossessionSituation* record) {
  if (!SSTL::CanPlan(team)) return 0;
  GAME_ACTOR* shooter = Rules_PickOpenShooter(team, Rules_GetLiveHolder());
  return shooter ? Rules_FillSituationMoveToAlt(record, shooter) : 0;
}

int32_t Rules_TryHolderActionPlan(TEAM_GAME_RECORD* team, PossessionSituation* record) {
  if (!SSTL::CanPlan(team)) return 0;
  return Rules_FillSituationHolderAction(record, Rules_GetLiveHolder());
}

int32_t Rules_ChooseHolderPlan(TEAM_GAME_RECORD* team, PossessionSituation* record) {
  const int32_t b = SSTL::Bucket();
  const RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(team);
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  const float c1 = std::min(static_cast<float>(block->thresholds[b][0]), 0.99f);
  if (t->entry_share[b] > c1 && Ball_IsSetOffenceEntryOpen(team, record)) return 1;
  const float c2 = std::min(static_cast<float>(block->thresholds[b][1]), 0.99f);
  if (Rules_ArcShooterShare(t, 0, b) > c2 && Rules_TryOpenShooterPlan(team, record)) return 1;
  return Rules_TryHolderActionPlan(team, record);
}

int32_t Rules_RunSituationMoveStep(PossessionSituation* record) {
  SituationStep* s = SSTL::Current(record);
  if (!s || !s->actor) return 0;
  GAME_ACTOR* a = s->actor;
  if (SSTL::MovingToPoint(a)) return 1;
  float target[4];
  SSTL::Target(*s, target);
  SSTL::Reset(a);
  Ball_PushMoveToSpot(a, target, s->move_mode == 0 ? 1 : 0, 0);
  return 1;
}

int32_t Rules_RunSituationSpotStep(PossessionSituation* record) {
  SituationStep* s = SSTL::Current(record);
  if (!s || !s->actor) return 1;
  GAME_ACTOR* a = s->actor;
  if (!SSTL::RunningMove(a)) {
    const float v = static_cast<float>(s->entry[2]) + (s->kind == SITUATION_SPOT_PLUS ? 10.0f : 0.0f);
    const float r = SSTL::RatingAtBasket(a) * 100.0f;
    const bool late = SSTL::Late();
    float target[4];
    SSTL::Target(*s, target);
    const float e = Player_GetDistanceToPoint(a, target);
    const bool holder = a == Rules_GetLiveHolder();
    const bool reach = Rules_IsPointBeyondArc(target, -60.96f) ? e <= 124.968f : (holder ? e <= 249.936f : e < 124.968f);
    if (reach || late) {
      if (holder && (r >= v || late)) {
        SSTL::Reset(a);
        Rules_StartHolderAction(a, Rules_PickSpotCode(a, 0));
        return 0;
      }
    } else if (!SSTL::MovingToPoint(a)) {
      SSTL::Reset(a);
      Ball_PushRunToSpot(a, target);
    }
  }
  return SSTL::Over(record, *s) ? 1 : 0;
}

int32_t Rules_RunSituationTargetStep(PossessionSituation* record, TEAM_GAME_RECORD* team, int32_t kind) {
  SituationStep* s = SSTL::Current(record);
  RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(team);
  if (!s || !s->actor) return 1;
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!holder) return block->step_state == 3 ? 1 : 0;
  GAME_ACTOR* a = s->actor;
  if (a == holder) {
    if (!SSTL::RunningMove(a)) Behavior_StartHandlerAction(a, 0, 0);
    block->step_state = 3;
    return 0;
  }
  // The behaviour layer has no defender reaction behaviour, so the holder
  // never has it on top.
  if (!SSTL::RunningMove(a)) {
    SSTL::Reset(a);
    block->step_state = 0;
    (void)kind;  // the reaction to the handler (type 1 for kind 11, else 2) has no behaviour to push yet
  }
  return 0;
}

int32_t Rules_RunSituationCutStep(PossessionSituation* record) {
  SituationStep* s = SSTL::Current(record);
  if (!s || !s->actor) return 1;
  GAME_ACTOR* a = s->actor;
  if (!SSTL::RunningMove(a)) {
    if (SSTL::Late()) {
      SSTL::Reset(a);
      Rules_StartHolderAction(a, Rules_PickSpotCode(a, 2));
    } else if (!MultiAnim_HasBasketCut(a)) {
      const bool holder = a == Rules_GetLiveHolder();
      SSTL::Reset(a);
      Ball_PushDriveToBasket(a, holder ? 0 : 1);
      float target[4];
      SSTL::Target(*s, target);
      const float e = Player_GetDistanceToPoint(a, target);
      if (e > 121.92f) Ball_PushMoveToSpot(a, target, 1, holder ? 1 : 0);
      // The defence's reaction to the handler beyond 304.8 has no defender
      // reaction behaviour to push yet.
    }
  }
  return SSTL::Over(record, *s) ? 1 : 0;
}

int32_t Rules_RunSituationDriveStep(TEAM_GAME_RECORD* team, PossessionSituation* record) {
  SituationStep* s = SSTL::Current(record);
  RULES_SITUATION_BLOCK* block = Rules_GetSituationBlock(team);
  if (block->step_state == 0) block->step_state = 1;
  if (!s || !s->actor) return 1;
  GAME_ACTOR* a = s->actor;
  if (SSTL::RunningMove(a)) return 0;
  if (!Behavior_IsDriveOrMoveOnTop(a) && !SSTL::MovingToPoint(a)) {
    const bool late = SSTL::Late();
    float target[4];
    SSTL::Target(*s, target);
    const float e = Player_GetDistanceToPoint(a, target);
    GAME_ACTOR* holder = Rules_GetLiveHolder();
    const bool near = a == holder ? e <= 243.84f : e < 124.968f;
    if (!near && !late) {
      SSTL::Reset(a);
      if (block->step_state == 3) return 1;
      Ball_PushRunToSpot(a, target);
    } else if (a == holder) {
      const uint32_t word = SSTL::EntryWord1(*s);
      const float wait = static_cast<float>((word >> 21) & 0xfu);
      const float now = GameTimer_GetRootSeconds();
      if (block->step_state == 1 && MultiAnim_CountReadyTeamMates(a) >= s->ready_mark) {
        block->step_state = 2;
        block->wait_start = now;
      }
      if (block->step_state == 2 && now - block->wait_start >= wait) block->step_state = 3;
      if (block->step_state != 3) return 0;
      SSTL::Reset(a);
      if (late) Behavior_StartHandlerAction(a, 0, 0);
      else Ball_PushFollow(a, target, static_cast<float>((word >> 17) & 0xfu), s->weight);
    } else if (late && holder && !SSTL::RunningMove(holder) && !Behavior_IsDriveOrMoveOnTop(holder)) {
      SSTL::Reset(holder);
      Behavior_StartHandlerAction(holder, 0, 0);
    }
  }
  return SSTL::Over(record, *s) ? 1 : 0;
}

int32_t Rules_RunSituationCandidateStep(PossessionSituation* record, TEAM_GAME_RECORD*) {
  SituationStep* s = SSTL::Current(record);
  if (!s) return 0;
  if (s->actor) return 1;
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!holder || MultiAnim_CountReadyTeamMates(holder) < s->ready_mark) return 0;
  return 0;  // the set-offence candidates are not listed yet
}

int32_t Rules_RunSituationStep(PossessionSituation* record, TEAM_GAME_RECORD* team) {
  SituationStep* s = SSTL::Current(record);
  if (!s) return 1;
  switch (s->kind) {
    case SITUATION_SLOT_PLAYER:
    case 2:
    case SITUATION_START:
    case SITUATION_PASS:
    case SITUATION_SHOOT: {
      Rules_RunSituationMoveStep(record);
      if (s->kind == SITUATION_SHOOT && record->step_time <= s->weight) Rules_ChooseHolderPlan(team, record);
      // The walker's own test of these kinds: the target reached or the time spent.
      return Rules_IsSituationStepReached(record, 0) || SSTL::Over(record, *s) ? 1 : 0;
    }
    case SITUATION_KEEP:
    case SITUATION_SPOT_PLUS:
      return Rules_RunSituationSpotStep(record);
    case SITUATION_WAIT_DRIVE:
      return Rules_RunSituationDriveStep(team, record);
    case SITUATION_BASKET_CUT:
      return Rules_RunSituationCutStep(record);
    case SITUATION_TARGET:
    case SITUATION_TARGET_ALT:
      return Rules_RunSituationTargetStep(record, team, s->kind);
    case SITUATION_HOLDER_ACTION:
      return CourtEval_RunReadyStep(record);
    case SITUATION_FREE_MOVE:
      return Rules_RunSituationCandidateStep(record, team);
    default:
      return 1;
  }
}

void Ball_BuildTendencies(TEAM_GAME_RECORD* team) {
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  *t = RULES_TEAM_TENDENCIES{};
  const RULES_HISTORY_LINK* link = Rules_GetHistoryLink(team);
  if (!link->record) return;
  t->mode = link->kind;
  Rules_NormaliseActionCounts(link->record, t);
  Rules_FillEmptyBuckets(t);
  Rules_ComputeScreenUseShares(t, link->record);
  Rules_ComputeSpotShares(t, link->record);
  Rules_AverageActionLanes(t, link->record);
}

void Rules_LinkTeamHistory(TEAM_GAME_RECORD* team) {
  const RULES_HISTORY_SERVICES* sv = Rules_GetHistoryServices();
  RULES_HISTORY_LINK* link = Rules_GetHistoryLink(team);
  *link = RULES_HISTORY_LINK{};
  const int32_t first = team == Player_GetTeamGameRecord(0) ? 1 : 0;
  if (!sv->GameText_IsTeamHistoryKept || !sv->GameText_IsTeamHistoryKept(GameMode_GetPlayType(), first) ||
      !sv->VelkoMenu_GetUserHistory)
    return;
  int32_t (*slot_of)() = first ? sv->GameMode_GetHomeUserSlot : sv->GameMode_GetAwayUserSlot;
  const int32_t assigned = slot_of ? slot_of() : -1;
  if (TEAM_HISTORY_RECORD* h = assigned >= 0 ? sv->VelkoMenu_GetUserHistory(assigned) : nullptr) {
    *link = {h, RULES_LINK_ASSIGNED};
  } else {
    const int32_t user = Rules_GetUniqueSideUser(first ? 1 : 2);
    if (TEAM_HISTORY_RECORD* u = user >= 0 ? sv->VelkoMenu_GetUserHistory(user) : nullptr) {
      *link = {u, RULES_LINK_RECORDED};
      const char16_t* name = sv->User_GetName ? sv->User_GetName(user) : nullptr;
      std::memset(u->name, 0, sizeof u->name);
      for (int32_t k = 0; name && k < RULES_HISTORY_NAME_CHARS - 1 && name[k]; ++k) u->name[k] = name[k];
    }
  }
  if (TEAM_HISTORY_RECORD* h = link->record; h && h->size_word != RULES_HISTORY_BYTES) {
    std::memset(h, 0, RULES_HISTORY_BYTES);
    if (sv->VelkoMenu_ResetPlayMemory) sv->VelkoMenu_ResetPlayMemory(h);
    h->size_word = RULES_HISTORY_BYTES;
  }
  if (TEAM_HISTORY_RECORD* h = link->record) {
    // The record carries its link's kind; only the only user's record on a
    // side is written at the game's end (its record book valid).
    h->kind = link->kind;
    h->book.valid = link->kind == RULES_LINK_RECORDED ? 1u : 0u;
    Rules_ClampTeamHistory(h);
  }
}

void Rules_SetUpTeamTendencies() {
  Rules_ResetTeamHistories();
  // Each player's code is his player type (the first row of the type table
  // his ratings pass).
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    Rules_SetPlayerCode(p, Player_ClassifyPlayerType(Actor_GetPlayerRow(p)));
  TEAM_GAME_RECORD* teams[2] = {Player_GetTeamGameRecord(0), Player_GetTeamGameRecord(1)};
  for (TEAM_GAME_RECORD* t : teams) Rules_LinkTeamHistory(t);
  Rules_ClearPlayRecorder();
  Rules_ResetGameCounterFlags();
  Rules_ClearSmallRuleRecords();
  for (TEAM_GAME_RECORD* t : teams)
    if (RULES_TEAM_AI_BLOCK* b = Rules_GetTeamAiBlock(t)) *b = RULES_TEAM_AI_BLOCK{};
  for (TEAM_GAME_RECORD* t : teams) Ball_BuildTendencies(t);
  for (TEAM_GAME_RECORD* t : teams) Ball_RebuildTeamTendencies(t);
  for (TEAM_GAME_RECORD* t : teams) MultiAnim_BuildScoutingBlock(t, MultiAnim_GetTendencyRecord(t), MultiAnim_GetScoutingBlock(t));
  for (TEAM_GAME_RECORD* t : teams) *Rules_GetSituationBlock(t) = RULES_SITUATION_BLOCK{};
}
