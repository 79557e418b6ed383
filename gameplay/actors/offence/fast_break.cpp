#include "gameplay/actors/offence/fast_break.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"

namespace fast_break_local {

constexpr float kUnrated = 2.322576e8f;  // 15240 squared: flagged players count as far away
constexpr float kAheadRadius2 = 419.1f * 419.1f;
constexpr float kBackRadius2 = 304.8f * 304.8f;
constexpr int32_t kBreakAngle = 10923;  // 60 degrees
constexpr float kOptionReset = 4.2f;
constexpr float kDeadlineExtension = 2.0f;
constexpr float kExtensionRadius2 = 670.56f * 670.56f;
constexpr float kCountRadius2 = 601.98f * 601.98f;
constexpr float kPostUpRange2 = 426.72f * 426.72f;
constexpr int32_t kStrongLead = 5;
constexpr float kUserBackcourt = -609.6f;
constexpr float kLaneCentre = 822.96f;
constexpr float kUserLaneBonus = 304.8f;
constexpr float kCentreLine = 190.5f;
constexpr float kFirstCheck = 0.4f;

// Row: attackers ahead (capped at 3); column: defenders back.
constexpr int32_t kBreakTable[4][4] = {{7, 7, 7, 7}, {0, 6, 7, 7}, {0, 2, 4, 7}, {0, 1, 3, 5}};

const TUNING_CURVE3 kOptionDelay = {0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 3.5f};
const TUNING_CURVE3 kOptionChance = {0.0f, 0.5f, 1.0f, 0.0f, 0.25f, 0.55f};
const TUNING_CURVE3 kLaneSpeed = {50.0f, 75.0f, 99.0f, 457.2f, 579.12f, 658.368f};

struct POINT {
  float x, y;
};
constexpr POINT kPostUpChance[] = {{25.0f, 0.0f}, {100.0f, 0.2f}};
constexpr POINT kCallAcceptance[] = {{25.0f, 0.0f}, {50.0f, 0.05f}, {100.0f, 0.25f}};

int32_t get_back_runs[5] = {};
int32_t lead_chosen = 0;
int32_t pause_index = 0;

constexpr float kLeadThreshold = 0.1f;
constexpr int32_t kCoachedLead = 3;
constexpr float kInbounderPause = 0.3f;
constexpr float kPauses[13] = {0.1f, 0.2f, 0.35f, 0.1f, 0.25f, 0.15f, 0.05f, 0.2f, 0.075f, 0.5f, 0.3f, 0.25f, 0.15f};

float Now() { return GameTimer_GetRootSeconds(); }

template <size_t N>
float EvalPoints(const POINT (&t)[N], float x) {
  if (x <= t[0].x) return t[0].y;
  for (size_t i = 1; i < N; ++i)
    if (x <= t[i].x) return t[i - 1].y + (x - t[i - 1].x) * (t[i].y - t[i - 1].y) / (t[i].x - t[i - 1].x);
  return t[N - 1].y;
}

TEAM_GAME_RECORD* Offence() { return Rules_GetState()->offence; }
float Dir(const TEAM_GAME_RECORD* team) { return static_cast<float>(Actor_GetAttackDirection(team)); }

float BasketDistance2(const GAME_ACTOR* a, float dir) {
  if (!a || !a->physics) return kUnrated;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - dir * ACTOR_BASKET_Z;
  return dx * dx + dz * dz;
}
float Distance2(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = a->physics->position[0] - b->physics->position[0];
  const float dz = a->physics->position[2] - b->physics->position[2];
  return dx * dx + dz * dz;
}

struct RANKED {
  GAME_ACTOR* actor;
  float key;
};

// The team's players by key, ascending, flagged ones as far away.
int32_t RankByBasket(RANKED out[5], const TEAM_GAME_RECORD* team, float dir) {
  int32_t n = 0;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p && n < 5; p = Actor_GetNextTeammate(p))
    out[n++] = {p, (p->flags & 3u) ? kUnrated : BasketDistance2(p, dir)};
  std::stable_sort(out, out + n, [](const RANKED& a, const RANKED& b) { return a.key < b.key; });
  return n;
}

TransitionSlot* SlotOf(const GAME_ACTOR* a) {
  const int32_t s = Actor_GetCourtSlot(a);
  return s >= 1 && s <= 5 ? &Actor_GetTransitionCoordinator()->slots[s] : nullptr;
}

int32_t Rating(const GAME_ACTOR* a, int32_t index) { return Player_GetRating(Player_GetActorGameState(a), index); }

GAME_ACTOR* Holder() {
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

bool PlayType4Variant(int32_t variant) { return GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == variant; }

}  // namespace fast_break_local

namespace FBL = fast_break_local;

GAME_ACTOR* Actor_GetLocalUserPlayer() {
  const TEAM_GAME_RECORD* o = FBL::Offence();
  for (GAME_ACTOR* p = o ? o->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (p->controller && p->controller->user_slot >= 0) return p;
  return nullptr;
}

int32_t Actor_ClassifyFastBreak() {
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const TEAM_GAME_RECORD* offence = FBL::Offence();
  const float dir = FBL::Dir(offence);
  FBL::RANKED att[5], def[5];
  const int32_t na = FBL::RankByBasket(att, offence, dir);
  const int32_t nd = FBL::RankByBasket(def, offence ? offence->opponent : nullptr, dir);
  bool marked[5] = {};
  int32_t back = 0;
  int32_t best = 7;
  int32_t open_attacker = 0;
  for (int32_t i = 0; i < na; ++i) {
    if (TransitionSlot* s = FBL::SlotOf(att[i].actor)) s->pass_order = i;
    GAME_ACTOR* a = att[i].actor;
    if ((a->flags & 3u) || !a->physics) continue;
    const int32_t j = i + 1;
    const float to_basket = Util_Atan2Angle16(-a->physics->position[0], dir * ACTOR_BASKET_Z - a->physics->position[2]);
    int32_t near = 0;
    for (int32_t k = 0; k < nd; ++k) {
      GAME_ACTOR* d = def[k].actor;
      if (marked[k] || !d->physics) continue;
      const float d2 = FBL::Distance2(a, d);
      if (d2 <= FBL::kAheadRadius2) ++near;
      bool is_back = d2 <= FBL::kBackRadius2;
      if (!is_back && def[k].key < att[i].key) {
        const float to_def =
            Util_Atan2Angle16(d->physics->position[0] - a->physics->position[0], d->physics->position[2] - a->physics->position[2]);
        const int32_t diff = static_cast<int16_t>(static_cast<int32_t>(to_def) - static_cast<int32_t>(to_basket));
        is_back = std::abs(diff) < FBL::kBreakAngle;
      }
      if (is_back) {
        marked[k] = true;
        ++back;
      }
    }
    int32_t code;
    if (j == 1 && back == 1)
      code = near >= 2 ? FBL::kBreakTable[1][std::min(near, 3)] : 6;
    else
      code = back < 4 ? FBL::kBreakTable[std::min(j, 3)][back] : 7;
    if (code < best) {
      best = code;
      if (code == 0) open_attacker = j;
    }
  }
  int32_t kind;
  switch (best) {
    case 0: kind = open_attacker; break;
    case 2:
    case 4: kind = 2; break;
    case 6: kind = 1; break;
    case 1:
    case 3:
    case 5: kind = 3; break;
    default: kind = 0; break;
  }
  c->ordered_count = kind;
  return best;
}

float Actor_GetLaneRunScore(const GAME_ACTOR* player) {
  if (!player || !player->physics) return 3.4028235e38f;
  float a = std::fabs(FBL::kLaneCentre - FBL::Dir(player->team) * player->physics->position[2]);
  if (player == Actor_GetLocalUserPlayer() && !FBL::PlayType4Variant(2) && Actor_GetCourtSlot(player) < 4)
    a -= FBL::kUserLaneBonus;
  return a / TeamAI_EvalCurve3(&FBL::kLaneSpeed, static_cast<float>(FBL::Rating(player, 26)));
}

int32_t Actor_RefreshTransitionRoles(TEAM_GAME_RECORD* team, int32_t, int32_t user_switch) {
  if (!team) return 0;
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  FBL::RANKED cand[5];
  int32_t n = 0;
  for (GAME_ACTOR* p = team->first_player; p && n < 5; p = Actor_GetNextTeammate(p))
    if (FBL::SlotOf(p)) cand[n++] = {p, Actor_GetLaneRunScore(p)};
  std::stable_sort(cand, cand + n, [](const FBL::RANKED& a, const FBL::RANKED& b) { return a.key < b.key; });
  if (n >= 4)
    for (int32_t i = 1; i < n; ++i)
      if (FBL::SlotOf(cand[i].actor)->lock == TRANSITION_SLOT_LEAD) {
        std::rotate(cand, cand + i, cand + i + 1);
        break;
      }
  GAME_ACTOR* user = Actor_GetLocalUserPlayer();
  if (user_switch && user && user->team == team && user->physics &&
      user->physics->position[2] * FBL::Dir(team) < FBL::kUserBackcourt) {
    int32_t order[5], m = 0;
    for (int32_t i = 2; i < n; ++i) order[m++] = i;
    for (int32_t i = std::min(1, n - 1); i >= 0; --i) order[m++] = i;
    for (int32_t k = 0; k < m; ++k) {
      GAME_ACTOR* p = cand[order[k]].actor;
      if (p != user && Actor_GetCourtSlot(p) < 4) {
        FBL::SlotOf(p)->lock = TRANSITION_SLOT_LEAD;
        break;
      }
    }
  }
  for (int32_t s = 1; s <= 5; ++s) c->slots[s].lane_kind = TRANSITION_LANE_TRAIL;
  const int32_t runners = std::min(n, 3);
  GAME_ACTOR* lane[3] = {};
  for (int32_t i = 0; i < runners; ++i) lane[i] = cand[i].actor;
  std::stable_sort(lane, lane + runners,
                   [](const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->physics->position[0] < b->physics->position[0]; });
  if (runners == 1) {
    FBL::SlotOf(lane[0])->lane_kind = TRANSITION_LANE_MIDDLE;
  } else if (runners == 2) {
    FBL::SlotOf(lane[0])->lane_kind = TRANSITION_LANE_LEFT;
    FBL::SlotOf(lane[1])->lane_kind = TRANSITION_LANE_RIGHT;
  } else if (runners == 3) {
    GAME_ACTOR* holder = FBL::Holder();
    // An outside runner with the ball near the centre line takes the middle.
    for (int32_t outside : {0, 2})
      if (lane[outside] == holder && std::fabs(holder->physics->position[0]) <= FBL::kCentreLine) std::swap(lane[outside], lane[1]);
    for (int32_t i = 0; i < 3; ++i) FBL::SlotOf(lane[i])->lane_kind = TRANSITION_LANE_LEFT + i;
  }
  for (int32_t i = 3; i < n; ++i) FBL::SlotOf(cand[i].actor)->lane_kind = TRANSITION_LANE_FIRST_TRAILER + (i - 3);
  for (int32_t s = 1; s <= 5; ++s)
    if (c->slots[s].lane_kind == TRANSITION_LANE_MIDDLE && runners > 0) return s;
  return 0;
}

int32_t Actor_UpdateOptionTimer(TEAM_GAME_RECORD* team, int32_t option, float x) {
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const float now = FBL::Now();
  if (now > c->hold_until) {
    if (!c->option_armed) Actor_CallPostUp(option);
    return 2;
  }
  GAME_ACTOR* user = Actor_GetLocalUserPlayer();
  const float dir = FBL::Dir(team);
  if (c->option_armed) {
    if (c->hold_until - now > FBL::kDeadlineExtension && user && FBL::BasketDistance2(user, dir) <= FBL::kExtensionRadius2)
      c->hold_until = now + FBL::kDeadlineExtension;
    const auto by_chance = [&] { return Util_RandomChance(TeamAI_EvalCurve3(&FBL::kOptionChance, x)) ? 2 : 1; };
    switch (option) {
      case 4:
        if (Actor_CountPlayersNearBasket(team, FBL::kCountRadius2) <= 3 && x < 0.25f) return 2;
        return by_chance();
      case 7:
        return by_chance();
      case 5:
        if (Actor_CountPlayersNearBasket(team, FBL::kCountRadius2) > 3) return by_chance();
        return x < 0.45f ? 2 : 1;
      case 6:
        return x < 0.1f ? 2 : 1;
      default:
        return 1;
    }
  }
  if (user && user->physics && user->physics->position[2] * dir > 0.0f) {
    c->option_armed = 1;
    c->hold_until = now + TeamAI_EvalCurve3(&FBL::kOptionDelay, x);
    Actor_CallPostUp(option);
  }
  return 1;
}

void Actor_ResetOptionTimer() {
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->option_armed = 0;
  c->hold_until = FBL::Now() + FBL::kOptionReset;
}

int32_t Actor_IsOrderHolderOnBall(int32_t order) {
  if (FBL::PlayType4Variant(2)) return 0;
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  for (int32_t s = 1; s <= 5; ++s)
    if (c->slots[s].pass_order == order) {
      GAME_ACTOR* p = Player_FindBySlot(FBL::Offence(), s);
      return p && p == FBL::Holder() ? 1 : 0;
    }
  return 0;
}

GAME_ACTOR* Actor_CallPostUp(int32_t option) {
  if (GameType_GetRuleWord(4) < 3) return nullptr;
  const TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const TEAM_GAME_RECORD* offence = FBL::Offence();
  GAME_ACTOR* user = Actor_GetLocalUserPlayer();
  int32_t reserved = 0;
  bool force = false;
  if (option == 1 || option == 3) {
    const TransitionSlot* us = FBL::SlotOf(user);
    if (us && us->lock == TRANSITION_SLOT_LEAD) reserved = 2;
  } else if (option == 2) {
    if (Actor_IsOrderHolderOnBall(0) || Actor_IsOrderHolderOnBall(1)) reserved = 2;
  } else {
    force = true;
  }
  GAME_ACTOR* holder = FBL::Holder();
  GAME_ACTOR* by_order[5] = {};
  for (int32_t s = 1; s <= 5; ++s)
    if (c->slots[s].pass_order >= 0 && c->slots[s].pass_order < 5)
      by_order[c->slots[s].pass_order] = Player_FindBySlot(offence, s);
  bool holder_reserved = false;
  for (int32_t o = 0; o < reserved; ++o)
    if (by_order[o] && by_order[o] == holder) holder_reserved = true;
  GAME_ACTOR* chosen = nullptr;
  bool immediate = false;
  float sum = 0.0f;
  for (int32_t o = reserved; o <= 4; ++o) {
    GAME_ACTOR* p = by_order[o];
    const TransitionSlot* s = FBL::SlotOf(p);
    if (!p || p == holder || !s || s->lock == TRANSITION_SLOT_MARKED) continue;
    const int32_t r = FBL::Rating(p, 33);
    if (s->lock == TRANSITION_SLOT_LEAD && r >= FBL::kStrongLead) {
      chosen = p;
      immediate = true;
      break;
    }
    if (r <= 0) continue;
    sum += static_cast<float>(r);
    if (Util_RandomChance(static_cast<float>(r) / sum)) chosen = p;
  }
  if (!chosen) return nullptr;
  if (holder_reserved && !force && !immediate &&
      !Util_RandomChance(FBL::EvalPoints(FBL::kCallAcceptance, static_cast<float>(FBL::Rating(chosen, 33)))))
    return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(chosen, &Behavior_PostUp)) {
    BEHAVIOR_POST_UP_PARAMS* pp = Behavior_GetParams<BEHAVIOR_POST_UP_PARAMS>(e);
    if (pp->phase == 0 || pp->phase == 1) {
      pp->phase = 2;
      const int32_t k = pp->kind >= 0 && pp->kind < BEHAVIOR_POST_UP_KINDS ? pp->kind : 0;
      std::copy(Behavior_PostUpSpots[k], Behavior_PostUpSpots[k] + 4, pp->target);
      pp->timer = 0.0f;
    }
  }
  return chosen;
}

int32_t Actor_ShouldPostUp(const GAME_ACTOR* player, int32_t force) {
  if (!player || FBL::BasketDistance2(player, FBL::Dir(player->team)) <= FBL::kPostUpRange2) return 0;
  if (force) return 1;
  const int32_t slot = Actor_GetCourtSlot(player);
  if (slot == 1 || slot == 5) return 0;
  return Util_RandomChance(FBL::EvalPoints(FBL::kPostUpChance, static_cast<float>(FBL::Rating(player, 24))));
}

void Actor_ClearGetBackRuns() {
  for (int32_t& w : FBL::get_back_runs) w = 0;
}
int32_t* Actor_GetGetBackRuns() { return FBL::get_back_runs; }

void Actor_PushDelayedStartBehaviours(TEAM_GAME_RECORD* team, int32_t) {
  if (!team) return;
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) || FBL::PlayType4Variant(2) || FBL::PlayType4Variant(1)) return;
  const float now = FBL::Now();
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (Behavior_FindEntry(p, &Behavior_DelayedStart)) continue;
    Behavior_ClearStack(p);
    BEHAVIOR_DELAYED_START_PARAMS* d =
        Behavior_GetParams<BEHAVIOR_DELAYED_START_PARAMS>(Behavior_PushUnderPinned(p, &Behavior_DelayedStart));
    if (!d) continue;
    // The ball physics' start delays give no player a wait yet.
    d->start_time = now;
    d->next_check = now + FBL::kFirstCheck;
  }
}

int32_t Actor_IsOptionLeadChosen() { return FBL::lead_chosen; }

int32_t Actor_ChooseOptionLead(TEAM_GAME_RECORD* team, GAME_ACTOR* defender) {
  if (!team) return 0;
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  const PLAYERDATA* row = team->first_player ? Actor_GetPlayerRow(team->first_player) : nullptr;
  // Byte 98 of the team's tendency record: its head coach's seventh tendency.
  const TEAMDATA* data = row ? row->team.get() : nullptr;
  const COACHDATA* coach = data ? data->staff[0].get() : nullptr;
  const float setting = coach ? static_cast<float>(coach->tendencies[6]) * 0.01f : 0.0f;
  float g = setting;
  if (Rules_GetCurrentPeriod() >= 4) {
    const ACTOR_LATE_PLAN_ENTRY* plan =
        team->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(team->control->late_game_plan_entry) : nullptr;
    const int32_t kind = plan ? plan->code : 0;
    if (kind == 1 || kind == 2) g = 0.0f;
    else if (kind == 5) g = 1.0f;
  }
  for (int32_t s = 1; s <= 5; ++s) c->slots[s].lock = TRANSITION_SLOT_PLAIN;
  int32_t lead = 1;
  if (!GameType_TestRuleBit(2, 5) && !GameType_TestRuleBit(2, 10) && GameType_GetRuleWord(4) >= 3) {
    const int32_t choice = Actor_GetSideCoachingChoice(team->side_index);
    if (g >= FBL::kLeadThreshold || choice == FBL::kCoachedLead) Actor_RefreshTransitionRoles(team, c->option, 0);
    if (choice == FBL::kCoachedLead || Util_RandomChance(g)) {
      const DEFENCE_SLOT_RECORD* guard = Actor_GetDefenceRecord(defender);
      GAME_ACTOR* marked = guard ? guard->attacker : nullptr;
      TransitionSlot* ms = marked && marked->team == team ? FBL::SlotOf(marked) : nullptr;
      if (ms && ms->lane_kind >= TRANSITION_LANE_LEFT && ms->lane_kind <= TRANSITION_LANE_RIGHT) {
        ms->lock = TRANSITION_SLOT_MARKED;
        if (Actor_GetCourtSlot(marked) == 1) {
          GAME_ACTOR* nearest = nullptr;
          float best = 3.4028235e38f;
          const float dir = FBL::Dir(team);
          for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
            if (const float d2 = FBL::BasketDistance2(p, dir); d2 < best) {
              best = d2;
              nearest = p;
            }
          lead = nearest && nearest == Player_FindBySlot(team, 2) ? 3 : 2;
        }
      }
    }
  }
  c->slots[lead].lock = TRANSITION_SLOT_LEAD;
  FBL::lead_chosen = 1;
  return lead;
}

int32_t Actor_GetPauseIndex() { return FBL::pause_index; }
void Actor_ResetPauseIndex() { FBL::pause_index = 0; }

void Actor_PauseAfterDeadBall(GAME_ACTOR* actor, int32_t give_pause) {
  if (!actor || (actor->flags & 3u) || !Behavior_TopAllowsFlag40(actor)) return;
  Behavior_ClearStack(actor);
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(actor);
  if (!give_pause || (top && top->row == &Behavior_Pause)) return;
  float pause = FBL::kInbounderPause;
  if (actor != Actor_GetInbounder()) {
    const PLAYERDATA* row = Actor_GetPlayerRow(actor);
    const bool styled = row && (row->styles[0] & 0x70u);
    pause = FBL::kPauses[FBL::pause_index] * (styled ? 2.0f : 1.5f);
    FBL::pause_index = (FBL::pause_index + 1) % 13;
  }
  BEHAVIOR_PAUSE_PARAMS* p = Behavior_GetParams<BEHAVIOR_PAUSE_PARAMS>(Behavior_PushUnderPinned(actor, &Behavior_Pause));
  if (p) p->until = FBL::Now() + pause;
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && actor->controller) {
    actor->controller->stick_magnitude = 0.0f;
    actor->controller->stick_angle = 0;
  }
}
