#include "gameplay/courteval/offence/offence_roles.h"

#include <algorithm>
#include <cfloat>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/offence/team_ai_timing.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/ratings/rating_scheme.h"

namespace offence_roles_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kNearSq = 268489.75f;  // 518.16 cm
constexpr float kCloseSq = 209031.84f;  // 457.2 cm
constexpr float kBreakHold = 1.5f;
constexpr float kRolesLead = 0.5f;
constexpr int32_t kBigPosition = 2;
constexpr int32_t kNotAScorer = -100;
constexpr int32_t kPostSkillFloor = 9;
// The three post-skill measures: the post-move attributes of the roster
// record (chosen).
constexpr int32_t kPostSkills[3] = {33, 34, 37};
constexpr int32_t kScorerRating = 65, kStrengthRating = 20, kShooterRating = 3;
constexpr int32_t kScorerLimit = 90, kShooterLimit = 70;
constexpr float kPatientRange = 274.32f, kEagerRange = 182.88f;
constexpr float kPatientStay = 7.0f, kEagerStay = 2.0f;
constexpr float kMateRangeSq = 75251.47f;
constexpr float kPlayWait = 4.0f;

COURTEVAL_OFFENCE_BLOCK block{3, 0, nullptr, 0.0f, 0, 0.0f, FLT_MAX, 0.0f, 0, nullptr};

float Now() { return GameTimer_GetRootSeconds(); }
bool Computer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot < 0; }

float DistSqToBasket(const GAME_ACTOR* b) {
  const float d = static_cast<float>(Actor_GetAttackDirection(b->team));
  const float dx = b->physics->position[0], dz = b->physics->position[2] - d * kBasketZ;
  return dx * dx + dz * dz;
}

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}

int32_t ScorerValue(const GAME_ACTOR* p) {
  const int32_t q = (Rating(p, kStrengthRating) * 20 - 1000) / 50;
  int32_t s = Rating(p, kScorerRating) + std::clamp(q, 0, 20);
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  if (row && RosterRecord_GetPrimaryPosition(row) > kBigPosition) {
    bool post = false;
    for (int32_t n : kPostSkills) post = post || RosterRecord_GetAttribute(row, n) > kPostSkillFloor;
    if (!post) s = kNotAScorer;
  }
  return s;
}

// The play state of the team: word 1 of its coach record.
int32_t PlayState(const GAME_ACTOR* b) { return b->team && b->team->control ? b->team->control->phase : 0; }

// The scripted-play record of the set plays is not kept yet, so the
// holder's reference point is his own position.
void ReferencePoint(const GAME_ACTOR* b, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = b->physics->position[i];
}

bool FreeToHelp(GAME_ACTOR* m) {
  return m->anim_state && Behavior_GetTop(m) && !Behavior_IsTopRow(m, &BEHAVIOR_SET_SCREEN);
}

bool DrillAllowsReset() {
  return !CourtEval_IsDrillMode() || CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) ||
         CourtEval_GetDrillBlock()->index == 19;
}
}  // namespace offence_roles_local

namespace ORL = offence_roles_local;

COURTEVAL_OFFENCE_BLOCK* CourtEval_GetOffenceBlock() { return &ORL::block; }

float CourtEval_GetPlayClockStart(const TEAM_GAME_RECORD* team) {
  return team && team == ORL::block.roles_team ? ORL::block.roles_time : FLT_MAX;
}

void CourtEval_ResetOffenceBlock() {
  ORL::block = COURTEVAL_OFFENCE_BLOCK{3, 0, nullptr, 0.0f, 0, 0.0f, FLT_MAX, 0.0f, 0, nullptr};
}

void CourtEval_SetUpOffenceRoles(TEAM_GAME_RECORD* o) {
  if (!o || (o->side_index != 0 && o->side_index != 1)) return;
  COURTEVAL_OFFENCE_BLOCK& b = ORL::block;
  for (GAME_ACTOR* p = o->first_player; p; p = Actor_GetNextTeammate(p)) TeamAI_LeaveSpot(p);
  for (int32_t slot = 1; slot <= 5; ++slot) *TeamAI_GetSlotRecordAt(o->side_index, slot) = OFFENCE_SLOT_RECORD{};
  b.phase = 0;
  b.phase_holder = nullptr;
  b.holder_value = 0.0f;
  b.target_spot = 0;
  b.break_stamp = 0.0f;
  b.all_ended_time = 0.0f;
  b.perimeter_count = 3;
  b.roles_time = ORL::Now() - ORL::kRolesLead;
  b.roles_team = o;
  struct KEPT {
    OFFENCE_SLOT_RECORD* record;
    int32_t score;
    int32_t shooting;
  };
  KEPT kept[5];
  int32_t n = 0;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecordAt(o->side_index, slot);
    r->inside = slot - 1 >= b.perimeter_count ? 1 : 0;
    GAME_ACTOR* p = nullptr;
    for (GAME_ACTOR* a = o->first_player; a && !p; a = Actor_GetNextTeammate(a))
      if (Actor_GetCourtSlot(a) == slot) p = a;
    if (p) kept[n++] = {r, ORL::ScorerValue(p), ORL::Rating(p, ORL::kShooterRating)};
  }
  std::stable_sort(kept, kept + n, [](const KEPT& x, const KEPT& y) { return x.score > y.score; });
  for (int32_t k = 0; k < n; ++k) kept[k].record->scorer = k < 2 || kept[k].score > ORL::kScorerLimit ? 1 : 0;
  std::stable_sort(kept, kept + n, [](const KEPT& x, const KEPT& y) { return x.shooting > y.shooting; });
  for (int32_t k = 0; k < n; ++k)
    kept[k].record->shooter = k < 2 || kept[k].shooting > ORL::kShooterLimit ? 1 : 0;
  b.roles_marked = 1;
}

void CourtEval_UpdateOffencePhase(GAME_ACTOR* h) {
  COURTEVAL_OFFENCE_BLOCK& b = ORL::block;
  if (!h || !h->physics || !h->team || (ORL::Computer(h) && !TeamAI_IsTeamPhase6Allowed(h))) {
    b.phase_holder = nullptr;
    b.phase = 0;
    return;
  }
  if (h != b.phase_holder) {
    b.phase = 0;
    b.phase_holder = h;
  }
  const float d = ORL::DistSqToBasket(h);
  switch (b.phase) {
    case 0:
      b.phase = d < ORL::kNearSq ? 2 : 1;
      break;
    case 1:
      if (TeamAI_IsBreakingToBasket(h)) {
        b.break_stamp = ORL::Now();
        b.phase = 3;
      } else if (d < ORL::kCloseSq) {
        b.phase = 2;
      }
      break;
    case 2:
      if (d > ORL::kNearSq) b.phase = 1;
      break;
    default:
      if (ORL::Now() - b.break_stamp > ORL::kBreakHold && !TeamAI_IsBreakingToBasket(h))
        b.phase = d < ORL::kCloseSq ? 2 : 1;
      break;
  }
  if (b.phase == 1) b.target_spot = Rules_FindNearestSpot(h->team, h->physics->position, TEAMAI_SPOTS_PERIMETER);
}

int32_t CourtEval_IsOffenceReady(GAME_ACTOR* h) {
  if (!h || !h->physics || !h->team || GameType_GetRuleWord(4) < 2) return 0;
  if (ORL::Computer(h) && !TeamAI_IsTeamPhase6Allowed(h)) return 0;
  if (h->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(h->team)) < 0.0f) return 0;
  const TeamCoachRecord* r = h->team->control;
  // No per-side play-calling setting or team play calls are kept yet, so
  // the offence is patient only while its record holds the call word.
  const int32_t patient = r && r->call_flag ? 1 : 0;
  const float since = r ? ORL::Now() - r->phase_time : 0.0f;
  switch (ORL::PlayState(h)) {
    case 3:
      if (patient && ((h->anim_state && h->anim_state->stand_still_time > 0.0f) || since < ORL::kPlayWait)) return 0;
      break;
    case 4:
    case 5:
      if (patient && since < ORL::kPlayWait) return 0;
      break;
    case 6:
      return 1;
    default:
      return 0;
  }
  return CourtEval_IsHolderSettled(patient, h);
}

int32_t CourtEval_IsHolderSettled(int32_t e, GAME_ACTOR* h) {
  if (!h || !h->physics) return 0;
  if (!e && ORL::block.phase == 3) return 1;
  float ref[4];
  ORL::ReferencePoint(h, ref);
  const float range = e ? ORL::kPatientRange : ORL::kEagerRange;
  const float dx = h->physics->position[0] - ref[0], dz = h->physics->position[2] - ref[2];
  if (dx * dx + dz * dz < range * range) return 0;
  if (h->anim_state && h->anim_state->time_in_state > (e ? ORL::kPatientStay : ORL::kEagerStay)) return 1;
  for (GAME_ACTOR* m = h->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == h || !ORL::Computer(m) || !ORL::FreeToHelp(m) || !m->physics) continue;
    if (m->anim_state && m->anim_state->stand_still_time > 0.0f) continue;
    const float mx = m->physics->position[0] - h->physics->position[0];
    const float mz = m->physics->position[2] - h->physics->position[2];
    if (mx * mx + mz * mz < ORL::kMateRangeSq) return 1;
  }
  return 0;
}

void CourtEval_EndHolderAction(GAME_ACTOR* h) {
  if (!h || !h->team) return;
  for (GAME_ACTOR* p = h->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == h || ORL::Computer(p) || !p->physics || p->controller->assist_flags != 0) continue;
    if (ORL::PlayState(p) != 6 || !ORL::DrillAllowsReset()) continue;
    Behavior_ClearStack(p);
    TeamAI_TakeSpot(p, Rules_FindNearestSpot(p->team, p->physics->position, ~0x7u & ((1u << TEAMAI_FLOOR_SPOTS) - 1u)));
  }
  if (h->team != Rules_GetState()->offence) return;
  OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(h);
  if (!r || r->state == 0) return;
  r->previous_state = r->state;
  r->leave_time = ORL::Now();
  r->state = 0;
  for (int32_t slot = 1; slot <= 5; ++slot)
    if (TeamAI_GetSlotRecordAt(h->team->side_index, slot)->state != 0) return;
  ORL::block.all_ended_time = ORL::Now();
}
