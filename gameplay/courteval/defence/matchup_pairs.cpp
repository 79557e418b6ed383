#include "gameplay/courteval/defence/matchup_pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/defence_word_types.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/stoppage_word.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/player_data.h"

namespace matchup_pairs_local {

COURTEVAL_MATCHUP_SERVICES services = {};
COURTEVAL_MATCHUP_PAIR pairs[5][5] = {};
int32_t hard_show[2] = {};

constexpr float kFitCost[2][3] = {{304.8f, 121.92f, 60.96f}, {121.92f, 91.44f, 60.96f}};
constexpr int32_t kScreenCategory = 0x23;
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kTangleCategory = 0x2d;
constexpr uint32_t kNoScreenUseFlag = 0x40u;
constexpr int32_t kAlignedHeading = 10923;  // 60 degrees
constexpr float kShowChance[5] = {0.0f, 0.1f, 0.15f, 0.2f, 0.25f};
constexpr float kPickLevelBonus[5] = {-0.6f, 0.0f, 0.33f, 0.67f, 1.0f};
const TUNING_CURVE3 kPickCurve = {50.0f, 75.0f, 99.0f, 0.2f, 0.65f, 1.0f};
constexpr float kCostRounding = 0.001f;
constexpr uint32_t kRuleBallForAll = 1u << 10;  // rule word 2: everybody guards the ball

float Now() { return GameTimer_GetRootSeconds(); }
bool ValidSlot(int32_t s) { return s >= 1 && s <= 5; }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool Computer(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot == -1; }
bool Locked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }
bool HoldsBall(const GAME_ACTOR* a) { return Rules_ActorHasBall(a) != 0; }
int32_t PlayersASide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
int32_t Level() { return std::clamp(GameMode_GetScaleLevel(), 0, 4); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }

TEAM_CONTROL_RECORD* Control(const GAME_ACTOR* a) { return a ? CourtEval_GetTeamControl(a->team) : nullptr; }

// The defender of the player's opposing team assigned to him; null none.
GAME_ACTOR* DefenderOf(const GAME_ACTOR* player) { return Player_FindMatchedOpponent(player); }

float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }

void Setter(GAME_ACTOR* defender, GAME_ACTOR* screener) {
  if (COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender))) s->screen_setter = screener;
}
GAME_ACTOR* GetSetter(const GAME_ACTOR* defender) {
  const COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender));
  return s ? s->screen_setter : nullptr;
}

// The special multi-actor screen state (or a category-0x23 state).
bool InScreen(const GAME_ACTOR* a) { return Player_IsScreenState(a) != 0; }

// A pair of the table by the two players' court slots.
const COURTEVAL_MATCHUP_PAIR* Pair(const GAME_ACTOR* d, const GAME_ACTOR* e) {
  return CourtEval_GetMatchupPair(Actor_GetCourtSlot(d), Actor_GetCourtSlot(e));
}
float Cost(const GAME_ACTOR* d, const GAME_ACTOR* e) {
  const COURTEVAL_MATCHUP_PAIR* p = Pair(d, e);
  return p ? p->cost : 0.0f;
}

// The velocity of a along the unit vector from 'from' toward 'to'.
float SpeedToward(const GAME_ACTOR* a, const float from[4], const float to[4]) {
  const float dx = to[0] - from[0], dz = to[2] - from[2];
  const float n = Util_Hypot(dx, dz);
  if (!a || !a->physics || n <= 0.0f) return 0.0f;
  return (a->physics->velocity[0] * dx + a->physics->velocity[2] * dz) / n;
}

bool IsHelpDefender(const GAME_ACTOR* d, const TEAM_CONTROL_RECORD* c) {
  if (!c || (!c->primary_help && !c->secondary_help)) return false;
  if (d == c->primary_help || d == c->secondary_help) return true;
  const int32_t slot = Actor_GetCourtSlot(d);
  return ValidSlot(slot) && (c->help[slot - 1].kind == 1 || c->help[slot - 1].kind == 3);
}

// The topmost guard-man entry closes out and forgets a stuck handler.
void MarkClosing(GAME_ACTOR* d) {
  if (BEHAVIOR_ENTRY* e = d ? Behavior_FindEntry(d, &BEHAVIOR_GUARD_MAN) : nullptr) {
    Behavior_SetWord(e->params, BEHAVIOR_GUARD_MAN_CLOSING, 1);
    Behavior_SetWord(e->params, BEHAVIOR_GUARD_MAN_STUCK, 0);
  }
}

bool Assign(GAME_ACTOR* d, GAME_ACTOR* x) {
  TEAM_CONTROL_RECORD* c = Control(d);
  const int32_t slot = Actor_GetCourtSlot(d);
  if (!c || !ValidSlot(slot)) return false;
  if (c->assigned_opponents[slot] != x) {
    c->assigned_opponents[slot] = x;
    c->assignment_times[slot] = 0.0f;
    Actor_SyncAssignment(d);
  }
  if (COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(slot)) {
    s->assignment_change_time = Now();
    s->screen_setter = nullptr;
  }
  return true;
}

bool ZoneOrDoubleTeam() {
  return (CourtEval_CurrentFlags() & (CONTROL_STATE_FLAG_ZONE | CONTROL_STATE_FLAG_DOUBLE_TEAM)) != 0;
}

GAME_ACTOR* TanglePartner(const GAME_ACTOR* a) {
  return services.Anim_GetTanglePartner ? services.Anim_GetTanglePartner(a) : nullptr;
}

}  // namespace matchup_pairs_local

namespace MPL = matchup_pairs_local;

void CourtEval_SetMatchupServices(const COURTEVAL_MATCHUP_SERVICES* services) {
  MPL::services = services ? *services : COURTEVAL_MATCHUP_SERVICES{};
}
const COURTEVAL_MATCHUP_SERVICES& CourtEval_GetMatchupServices() { return MPL::services; }

void CourtEval_ResetMatchupPairs() {
  for (auto& row : MPL::pairs)
    for (COURTEVAL_MATCHUP_PAIR& p : row) p = COURTEVAL_MATCHUP_PAIR{};
  MPL::hard_show[0] = MPL::hard_show[1] = 0;
  for (int32_t s = 1; s <= 5; ++s)
    if (COURTEVAL_DEFENDER_SLOT* d = CourtEval_GetDefenderSlot(s)) {
      d->screen_setter = nullptr;
      d->assignment_change_time = 0.0f;
    }
}

COURTEVAL_MATCHUP_PAIR* CourtEval_GetMatchupPair(int32_t defender_slot, int32_t opponent_slot) {
  if (!MPL::ValidSlot(defender_slot) || !MPL::ValidSlot(opponent_slot)) return nullptr;
  return &MPL::pairs[defender_slot - 1][opponent_slot - 1];
}

int32_t CourtEval_GetCoachMatchupWord(const TEAM_GAME_RECORD* defence, const GAME_ACTOR* opponent, int32_t word) {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  const int32_t slot = opponent ? TeamAI_GetGameSlot(Actor_GetPlayerRow(opponent)) : -1;
  if (!defence || !s.Main_GetGamePlayerExtra || slot < 0 || word < 0 || word > 5) return 0;
  const int32_t* extra = s.Main_GetGamePlayerExtra(defence->side_index, slot % 12);
  return extra ? extra[word] : 0;
}

void CourtEval_FillMatchupPair(COURTEVAL_MATCHUP_PAIR* r, GAME_ACTOR* d, GAME_ACTOR* e) {
  if (!r) return;
  *r = COURTEVAL_MATCHUP_PAIR{};
  if (!d || !e) return;
  const TEAM_CONTROL_RECORD* c = MPL::Control(d);
  const int32_t slot = Actor_GetCourtSlot(d);
  GAME_ACTOR* current = Actor_GetOpponent(d);
  const bool human = MPL::Human(d);
  r->position_fit = CourtEval_GetPositionMatchFit(d, e);
  r->guard_gap = CourtEval_GetGuardGap(d, e, 0.0f, 0.0f);
  r->distance = Player_GetDistanceTo(d, e);
  r->opponent_to_basket = Player_GetDistanceToAttackBasket(e);
  r->is_current = current == e ? 1 : 0;
  r->assignment_time = c && MPL::ValidSlot(slot) ? c->assignment_times[slot] : 0.0f;
  r->is_default = CourtEval_GetDefaultOpponent(d) == e ? 1 : 0;
  r->human_default = human && r->is_default ? 1 : 0;
  r->human_gap = human && current ? CourtEval_GetGuardGap(d, current, 0.0f, 0.0f) : 0.0f;
  r->defender_to_basket = Player_GetDistanceToAttackBasket(d);
  r->user_nearest = human && MPL::services.Presentation_IsSlotEntryActive &&
                            MPL::services.Presentation_IsSlotEntryActive(d->controller->user_slot) && !MPL::Locked(d) &&
                            Player_FindNearestOnTeam(d->team, nullptr, MPL::Pos(e)) == d
                        ? 1
                        : 0;
  // A locked pair holds unless it may let go for the opponent.
  GAME_ACTOR* partner = MPL::Locked(d) && d->body ? d->body->linked_actor : nullptr;
  if (partner && MPL::services.Actor_CanReleaseLock && !MPL::services.Actor_CanReleaseLock(d, e)) {
    r->locked_partner = 1;
  }
  r->partner_has_ball = partner && MPL::HoldsBall(partner) ? 1 : 0;
  r->help_defender = MPL::IsHelpDefender(d, c) ? 1 : 0;
  r->screen_setter = MPL::GetSetter(d) ? 1 : 0;
  r->opponent_has_ball = MPL::HoldsBall(e) ? 1 : 0;
  r->cost = CourtEval_GetMatchupCost(r);
}

float CourtEval_GetMatchupCost(const COURTEVAL_MATCHUP_PAIR* r) {
  if (!r) return 0.0f;
  float c = 1.2f * r->guard_gap;
  if (r->human_default)
    c += std::clamp(1.25f * c - 152.4f, -152.4f, 0.0f) + std::clamp(106.68f - 0.58333f * r->human_gap, 0.0f, 106.68f);
  c += 0.3f * r->distance + std::clamp(91.44f - 91.44f * r->assignment_time, 0.0f, 91.44f);
  const int32_t fit = r->is_default ? 2 : std::clamp(r->position_fit, 0, 2);
  c += MPL::kFitCost[r->human_default ? 1 : 0][fit];
  if (r->user_nearest && (r->is_default || r->opponent_has_ball)) c -= 76.2f;
  if (r->is_current) {
    const float lo = r->human_default ? -182.88f : -106.68f;
    const float hi = r->human_default ? -106.68f : -76.2f;
    c += std::clamp(hi + (lo - hi) * (r->defender_to_basket - 304.8f) * 0.00234346f, lo, hi);
  } else if (r->screen_setter) {
    c += 457.2f;
  }
  if (r->locked_partner)
    c += 121.92f;
  else if (r->partner_has_ball)
    c -= 121.92f;
  if (r->is_default) c -= 30.48f;
  if (r->help_defender) c += r->is_current ? -152.4f : 152.4f;
  return c;
}

// ------------------------------------------------- changes

void CourtEval_ChangeAssignment(GAME_ACTOR* d, GAME_ACTOR* x, GAME_ACTOR* d2, GAME_ACTOR* y, int32_t forced) {
  if (!forced && MPL::ZoneOrDoubleTeam()) return;
  if (d) MPL::Assign(d, x);
  if (d2) MPL::Assign(d2, y);
  if (MPL::services.Presentation_PostChangeDefensiveAssignmentEvent)
    MPL::services.Presentation_PostChangeDefensiveAssignmentEvent(d, x, d2, y);
}

void CourtEval_SwitchAssignment(GAME_ACTOR* d, GAME_ACTOR* x, int32_t forced) {
  if (!d || !x) return;
  GAME_ACTOR* d2 = MPL::DefenderOf(x);
  if (d2 == d || (x->flags & 3u)) return;
  GAME_ACTOR* y = Actor_GetOpponent(d);
  MPL::MarkClosing(d);
  MPL::MarkClosing(d2);
  CourtEval_ChangeAssignment(d, x, d2, y, forced);
}

// ------------------------------------------------- screens

int32_t CourtEval_IsScreenAligned(GAME_ACTOR* o, GAME_ACTOR* s, GAME_ACTOR* g, int32_t wide) {
  if (!o || !s || !g || !o->physics || !s->physics || !g->physics) return 0;
  const float a = wide ? -152.4f : -91.44f;
  const float* po = MPL::Pos(o);
  const float* ps = MPL::Pos(s);
  const float* pg = MPL::Pos(g);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(po[0] - ps[0], po[2] - ps[2]));
  if (std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(heading)))) > MPL::kAlignedHeading)
    return 0;
  if (MPL::SpeedToward(s, ps, po) < a || MPL::SpeedToward(g, pg, po) < a) return 0;
  if (!MPL::HoldsBall(s)) {
    float basket[4];
    Player_GetTeamAttackBasket(basket, s);
    if ((o->ai_record ? o->ai_record->reach_radius : 0.0f) - MPL::Planar(po, ps) < 152.4f) return 0;
    if (MPL::SpeedToward(g, ps, basket) < 152.4f) return 0;
  }
  // G's spot half a second ahead.
  const float ahead[4] = {pg[0] + 0.5f * g->physics->velocity[0], 0.0f, pg[2] + 0.5f * g->physics->velocity[2], 1.0f};
  return MPL::Planar(po, ahead) < (wide ? 304.8f : 243.84f) ? 1 : 0;
}

GAME_ACTOR* CourtEval_FindScreenUser(GAME_ACTOR* o, GAME_ACTOR* d, GAME_ACTOR* b) {
  if (!o || !MPL::InScreen(o)) return nullptr;
  if (d && Behavior_IsTopRow(d, &BEHAVIOR_HELP_BEHIND)) return nullptr;
  if (d && CourtEval_GetCoachMatchupWord(d->team, o, 4) == 1) return nullptr;
  if (!b) return nullptr;
  GAME_ACTOR* g = MPL::DefenderOf(b);
  if (g && !(Anim_GetStateRowFlags(b) & MPL::kNoScreenUseFlag) && CourtEval_IsScreenAligned(o, b, g, 0)) return b;
  if (o->anim_state && o->anim_state->stick_active_time > 0.0f) return nullptr;
  GAME_ACTOR* n = Player_FindNearestOnTeam(o->team, o, MPL::Pos(o));
  GAME_ACTOR* nd = n && n != b ? MPL::DefenderOf(n) : nullptr;
  return nd && CourtEval_IsScreenAligned(o, n, nd, 0) ? n : nullptr;
}

int32_t CourtEval_GetHardShowWord(const TEAM_GAME_RECORD* team) { return team ? MPL::hard_show[team->side_index & 1] : 0; }

int32_t CourtEval_IsHardShow(GAME_ACTOR* b, GAME_ACTOR* d) {
  if (!b || !d || !d->team || !MPL::HoldsBall(b) || Util_IsPlayType4Or5()) return 0;
  const int32_t w = CourtEval_GetCoachMatchupWord(d->team, b, 4);
  if (w == 4) return 1;
  if (w != 0) return 0;
  for (GAME_ACTOR* p = d->team->first_player; p; p = Actor_GetNextTeammate(p))
    if (MPL::Human(p)) return 0;
  if (Player_GetRating(Player_GetActorGameState(b), 8) < 60) return 0;
  return Util_RandomChance(MPL::kShowChance[MPL::Level()]);
}

void CourtEval_ShowOnBallScreen(GAME_ACTOR* b, GAME_ACTOR* o, GAME_ACTOR* d) {
  if (!b || !o || !d || !d->team || d->team != Rules_GetState()->defence || !MPL::DefenderOf(b)) return;
  TEAM_CONTROL_RECORD* c = MPL::Control(d);
  if (!c) return;
  const int32_t side = d->team->side_index & 1;
  if (CourtEval_IsHardShow(b, d)) {
    Actor_RequestScreenShow(d, b, o);
    MPL::hard_show[side] = 1;
  } else if (CourtEval_GetCoachMatchupWord(d->team, b, 0) != 1) {
    Actor_RequestScreenShow(d, b, o);
    MPL::hard_show[side] = 0;
  } else {
    return;
  }
  GAME_ACTOR* previous =
      c->secondary_help && Behavior_IsTopRow(c->secondary_help, &BEHAVIOR_HELP_BEHIND) ? c->secondary_help : nullptr;
  c->secondary_help = d;
  c->secondary_help_time = MPL::Now();
  if (!previous) return;
  // The help behind ends only when its release word is set.
  Behavior_PopMarkBySlotTiming(previous);
  GAME_ACTOR* covered = MPL::DefenderOf(previous);
  for (GAME_ACTOR* p = d->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    BEHAVIOR_ENTRY* top = Behavior_GetTop(p);
    if (!top || top->row != &BEHAVIOR_HELP_ROTATE) continue;
    if (Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(top->params, BEHAVIOR_HELP_ROTATE_TARGET))) == covered)
      Behavior_SetWord(top->params, BEHAVIOR_HELP_ROTATE_TARGET, static_cast<int32_t>(Behavior_ActorWord(o)));
  }
}

void CourtEval_UpdateScreenSwitches(TEAM_GAME_RECORD* t) {
  GAME_ACTOR* b = Actor_GetBallHandler();
  for (GAME_ACTOR* d = t ? t->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    GAME_ACTOR* o = Actor_GetOpponent(d);
    if (!o || o == b) continue;
    GAME_ACTOR* s = CourtEval_FindScreenUser(o, d, b);
    if (!s) {
      GAME_ACTOR* setter = MPL::GetSetter(d);
      if (setter && !MPL::InScreen(setter)) MPL::Setter(d, nullptr);
      continue;
    }
    if (s == b) {
      CourtEval_ShowOnBallScreen(b, o, d);
      continue;
    }
    GAME_ACTOR* g = MPL::DefenderOf(s);
    if (!MPL::Computer(d) || !MPL::Computer(g)) continue;
    GAME_ACTOR* next = nullptr;
    if (Anim_GetStateCategory(d) == MPL::kTangleCategory) {
      GAME_ACTOR* partner = MPL::TanglePartner(d);
      if (partner && partner != o) next = partner;
    } else if (!MPL::GetSetter(d) && !MPL::GetSetter(g) && Anim_IsPlanted(o)) {
      next = s;
    }
    if (!next) continue;
    CourtEval_SwitchAssignment(d, next, 1);
    MPL::Setter(d, o);
    MPL::Setter(g, o);
  }
}

void CourtEval_SwitchAfterPick(GAME_ACTOR* s, GAME_ACTOR* d, int32_t flag) {
  if (!s || !d || !d->team || d->team != Rules_GetState()->defence) return;
  if (!flag) {
    if (MPL::services.GameType_DrillSwitchTest &&
        MPL::services.GameType_DrillSwitchTest(s, Actor_GetBallHandler(), Actor_GetOpponent(d)))
      CourtEval_SwitchAssignment(d, s, 1);
    return;
  }
  GAME_ACTOR* g = MPL::DefenderOf(s);
  uint32_t mask = 1u << Actor_GetCourtSlot(d);
  if (g) mask |= 1u << Actor_GetCourtSlot(g);
  GAME_ACTOR* r = MPL::services.CourtEval_FindLineBlocker ? MPL::services.CourtEval_FindLineBlocker(s, mask) : nullptr;
  if (!r) return;
  const float chance = std::clamp(
      TeamAI_EvalCurve3(&MPL::kPickCurve, static_cast<float>(Player_GetRating(Player_GetActorGameState(r), 25))) +
          MPL::kPickLevelBonus[MPL::Level()],
      0.0f, 1.0f);
  if (Util_RandomChance(chance)) CourtEval_SwitchAssignment(r, s, 0);
}

// ------------------------------------------------- matchup switching

void CourtEval_UpdateMatchups(TEAM_GAME_RECORD* t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c || !t->opponent || MPL::ZoneOrDoubleTeam()) return;
  if ((GameType_GetRuleWord(2) & MPL::kRuleBallForAll) || GameType_GetCurrentStateId() != GAME_STATE_LIVE ||
      Rules_StoppageWord())
    return;
  GAME_ACTOR* g = Rules_GetBallHolder();
  if (!g) g = Actor_GetBallHandler();
  const float dt = GameTimer_GetLastStep();
  for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    if (!MPL::ValidSlot(slot)) continue;
    c->assignment_times[slot] += dt;
    for (GAME_ACTOR* e = t->opponent->first_player; e; e = Actor_GetNextTeammate(e))
      CourtEval_FillMatchupPair(CourtEval_GetMatchupPair(slot, Actor_GetCourtSlot(e)), d, e);
  }
  // The pick-up of the ball holder.
  if (g && g->team == t->opponent) {
    GAME_ACTOR* w = MPL::DefenderOf(g);
    GAME_ACTOR* p3 = nullptr;
    if (Anim_GetStateCategory(g) == MPL::kPostCategory) {
      p3 = g->anim_state ? Anim_PostWords(g->anim_state)->post_opponent : nullptr;
    } else {
      float best = 0.0f;
      for (GAME_ACTOR* d = t->first_player; d; d = Actor_GetNextTeammate(d)) {
        if (!MPL::Pair(d, g)) continue;
        const float cost = MPL::Cost(d, g);
        if (!p3 || cost < best) p3 = d, best = cost;
      }
    }
    if (p3 && p3 != w) {
      const float gap = w ? std::fabs(MPL::Cost(w, g) - MPL::Cost(p3, g)) : MPL::kFitCost[0][0];
      const COURTEVAL_MATCHUP_PAIR* pg = MPL::Pair(p3, g);
      const bool nearest = pg && pg->user_nearest;
      float m = MATCHUP_PICKUP_MARGIN;
      bool allowed = true;
      if (CourtEval_GetDefaultOpponent(p3) == g) {
        m = 0.0f;
      } else if (MPL::Human(p3)) {
        if (!nearest)
          allowed = false;
        else if (MPL::Computer(w) || !w)
          m = 0.0f;
        else
          allowed = gap > MATCHUP_PICKUP_GAP;
      }
      if (allowed) {
        bool take = gap >= MATCHUP_PICKUP_GAP && MPL::PlayersASide() <= 3;
        if (!take) {
          GAME_ACTOR* q = Actor_GetOpponent(p3);
          take = !q || !w || MPL::Locked(w) || nearest ||
                 MPL::Cost(w, q) + MPL::Cost(p3, g) - (MPL::Cost(p3, q) + MPL::Cost(w, g)) - m <= 0.0f;
        }
        if (take) CourtEval_SwitchAssignment(p3, g, 0);
      }
    }
  }
  // The trades: the cheapest swap of two defenders' men.
  GAME_ACTOR* best_m = nullptr;
  GAME_ACTOR* best_v = nullptr;
  float best_gain = 0.0f;
  for (GAME_ACTOR* m = t->first_player; m; m = Actor_GetNextTeammate(m)) {
    GAME_ACTOR* u = Actor_GetOpponent(m);
    if (!u || u == g || u->team != t->opponent) continue;
    for (GAME_ACTOR* v = Actor_GetNextTeammate(m); v; v = Actor_GetNextTeammate(v)) {
      GAME_ACTOR* w = Actor_GetOpponent(v);
      if (!w || w == g || !MPL::Pair(m, w) || !MPL::Pair(v, u)) continue;
      const float gain = MPL::Cost(v, u) + MPL::Cost(m, w) - (MPL::Cost(m, u) + MPL::Cost(v, w));
      if (!best_m || gain < best_gain) best_m = m, best_v = v, best_gain = gain;
    }
  }
  // A saving equal to the margin (to the float rounding of four costs) is
  // not enough.
  if (!best_m || best_gain >= MATCHUP_TRADE_MARGIN - MPL::kCostRounding) return;
  GAME_ACTOR* u = Actor_GetOpponent(best_m);
  GAME_ACTOR* w = Actor_GetOpponent(best_v);
  CourtEval_SwitchAssignment(best_m, w, 0);
  Behavior_PushTimedBallCheck(best_v, w, best_m, 0.0f);
  Behavior_PushTimedBallCheck(best_m, u, best_v, 0.0f);
}

// ------------------------------------------------- pressure

GAME_ACTOR* CourtEval_FindPressureDefender(GAME_ACTOR* h) {
  if (!h || !h->team || !h->team->opponent) return nullptr;
  const uint32_t rule = GameType_GetRuleWord(1);
  const int32_t n = rule >= 1 && rule <= 6 ? static_cast<int32_t>(rule) : 5;
  GAME_ACTOR* nearest = nullptr;
  GAME_ACTOR* free = nullptr;
  float nearest_d = 0.0f, free_d = 0.0f;
  for (GAME_ACTOR* p = h->team->opponent->first_player; p; p = Actor_GetNextTeammate(p)) {
    const float dist = Player_GetDistanceSqTo(p, h);
    PLAYER_GAME_STATE* s = Player_GetActorGameState(p);
    const PLAYERDATA* row = Actor_GetPlayerRow(p);
    const bool guarded = s && s->fouls >= n && Player_GetRating(s, 67) >= 85 && row && Player_GetGamePlayerSlot(row) < 5;
    if (!nearest || dist < nearest_d) nearest = p, nearest_d = dist;
    if (!guarded && (!free || dist < free_d)) free = p, free_d = dist;
  }
  return free ? free : nearest;
}

void CourtEval_FollowPressureCall(TEAM_GAME_RECORD* t) {
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(t);
  if (!c || !c->pressure_call_active || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  GAME_ACTOR* d = c->pressure_target;
  if (!d) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* h = !GameMode_IsLocalVariant2() && ball ? ball->holder : nullptr;
    d = h && h->kind == ACTOR_KIND_PLAYER ? CourtEval_FindPressureDefender(h) : nullptr;
  }
  if (d) Actor_RequestPressure(d);
}
