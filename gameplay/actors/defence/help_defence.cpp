#include "gameplay/actors/defence/help_defence.h"

#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/get_back.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const float kHelpFarByGap[HELP_FAR_GAP_POINTS * 2] = {121.92f, 1.0f, 243.84f, 0.5f, 1219.2f, 0.1f};
const float kHelpFarByDistance[HELP_FAR_DISTANCE_POINTS * 2] = {152.4f, 1.0f, 304.8f, 0.9f,
                                                                914.4f, 0.6f, 2743.2f, 0.1f};
const float kHelpNearByGap[HELP_NEAR_GAP_POINTS * 2] = {60.96f, 1.0f, 152.4f, 0.5f, 487.68f, 0.2f, 914.4f, 0.1f};
const float kHelpNearByDistance[HELP_NEAR_DISTANCE_POINTS * 2] = {0.0f,   1.0f, 365.76f, 0.6f,
                                                                  914.4f, 0.3f, 2743.2f, 0.1f};
const float kHelpDropChance[HELP_DROP_POINTS * 2] = {0.0f, 0.5f, 0.8f, 0.1f, 1.0f, 0.02f};
const HELP_SWITCH_PAIR kHelpSwitchPairs[3] = {{0.0f, 0.0f}, {0.1f, 0.4f}, {0.15f, 0.55f}};

namespace help_defence_local {
HelpDefenceState state{};
DEFENCE_SLOT_RECORD slots[6];  // by court slot 1..5
DEFENCE_COVERAGE coverage[2];  // by side

constexpr float kNone = 3.4028235e38f;
constexpr float kFlaggedKey = 2.322576e8f;  // 15240 squared: flagged players rank last
constexpr uint32_t kFullCourtFlags = 0x35;
constexpr int32_t kPostCategory = 0x24;
constexpr int32_t kPostDefenceCategory = 0x25;

// Count-prefixed curves of the pressure query.
const float kNeedsHelpPressureDistance[1 + 2 * 2] = {2, 213.36f, 1.0f, 365.76f, 0.0f};
const float kNeedsHelpPressureAngle[1 + 3 * 2] = {3, 8192.0f, 1.0f, 16384.0f, 0.1f, 27307.0f, 0.0f};
const float kNeedsHelpByDistance[2 * 2] = {762.0f, 0.0f, 1066.8f, 1.0f};

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
bool ValidSlot(int32_t slot) { return slot >= 1 && slot <= 5; }

// Position plus 0.1 of the velocity.
void Predicted(const GAME_ACTOR* a, float out[4]) {
  const float* p = Actor_GetPositionOrOrigin(a);
  const float* v = a && a->physics ? a->physics->velocity : nullptr;
  out[0] = p[0] + (v ? 0.1f * v[0] : 0.0f);
  out[1] = p[1];
  out[2] = p[2] + (v ? 0.1f * v[2] : 0.0f);
  out[3] = 1.0f;
}

int32_t OffenceDirection() { return Actor_GetAttackDirection(Rules_GetState()->offence); }

// The basket the attacker attacks: the offence's, or without an offence
// his team's.
float DistanceToAttackedBasket(const GAME_ACTOR* a) {
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(offence ? offence : (a ? a->team : nullptr)));
  return std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(a), basket));
}

bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1; }

int32_t IsCovered(const GAME_ACTOR* d) {
  const int32_t slot = Actor_GetCourtSlot(d);
  return ValidSlot(slot) && state.covered[slot - 1] ? 1 : 0;
}

float SwitchTime(const GAME_ACTOR* d) {
  const int32_t slot = Actor_GetCourtSlot(d);
  return ValidSlot(slot) ? state.switch_time[slot - 1] : 0.0f;
}

// The defender's entry in its team's table := the attacker; a changed
// entry's timer restarts at 0.
void SetMatchupEntry(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  TEAM_CONTROL_RECORD* control = defender ? CourtEval_GetTeamControl(defender->team) : nullptr;
  if (!control || !ValidSlot(slot)) return;
  if (control->assigned_opponents[slot] != attacker) control->assignment_times[slot] = 0.0f;
  control->assigned_opponents[slot] = attacker;
  Actor_SyncAssignment(defender);
}

// Orders the team's players (up to five) by squared distance to the basket
// point, flagged players last; an exchange sort that swaps only on a
// strictly larger key keeps equal keys in team order.
int32_t RankByBasket(const TEAM_GAME_RECORD* team, const float basket[4], GAME_ACTOR* out[5]) {
  float keys[5];
  int32_t n = 0;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p && n < 5; p = Actor_GetNextTeammate(p)) {
    out[n] = p;
    keys[n] = (p->flags & 3u) ? kFlaggedKey : Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(p), basket);
    ++n;
  }
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j + 1 < n - i; ++j)
      if (keys[j] > keys[j + 1]) {
        const float k = keys[j];
        keys[j] = keys[j + 1];
        keys[j + 1] = k;
        GAME_ACTOR* a = out[j];
        out[j] = out[j + 1];
        out[j + 1] = a;
      }
  for (int32_t i = n; i < 5; ++i) out[i] = nullptr;
  return n;
}

bool BallInBackcourt(int32_t direction) {
  return Ball_GetCurrentBall()->position[2] * static_cast<float>(direction) < 0.0f;
}

int32_t TransitionOption(const TEAM_GAME_RECORD* offence) {
  if (offence && offence->control && offence->control->phase == 2) return Actor_GetTransitionCoordinator()->option;
  return Actor_ClassifyFastBreak();
}

}  // namespace help_defence_local

namespace HDL = help_defence_local;

HelpDefenceState* Actor_GetHelpDefenceState() { return &HDL::state; }

void Actor_ClearHelpDefence() {
  HDL::state = HelpDefenceState{};
  for (DEFENCE_SLOT_RECORD& r : HDL::slots) r = DEFENCE_SLOT_RECORD{};
}

void Actor_ResetDefenceCoverage() {
  for (DEFENCE_COVERAGE& c : HDL::coverage) c = DEFENCE_COVERAGE{};
}

DEFENCE_SLOT_RECORD* Actor_GetDefenceRecord(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  return slot >= 1 && slot <= 5 ? &HDL::slots[slot] : nullptr;
}

DEFENCE_COVERAGE* Actor_GetDefenceCoverage(const TEAM_GAME_RECORD* team) {
  return team ? &HDL::coverage[team->side_index & 1] : nullptr;
}

COURTEVAL_ZONE_SLOT* Actor_GetDefenderRecord(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  DEFENCE_COVERAGE* block = actor ? Actor_GetDefenceCoverage(actor->team) : nullptr;
  return block && slot >= 1 && slot <= 5 ? &block->records[slot - 1] : nullptr;
}

float Actor_ScoreMatchup(const GAME_ACTOR* attacker, const GAME_ACTOR* defender) {
  if (!attacker || !defender) return 0.0f;
  const float gap = CourtEval_GetGuardGap(defender, attacker, 0.0f, 0.0f);
  const float dist = Player_GetDistanceTo(attacker, defender);
  const float far = Util_EvalPointTable(kHelpFarByGap, HELP_FAR_GAP_POINTS, gap) *
                    Util_EvalPointTable(kHelpFarByDistance, HELP_FAR_DISTANCE_POINTS, dist);
  const float near = Util_EvalPointTable(kHelpNearByGap, HELP_NEAR_GAP_POINTS, gap) *
                     Util_EvalPointTable(kHelpNearByDistance, HELP_NEAR_DISTANCE_POINTS, dist);
  const float r = HDL::DistanceToAttackedBasket(attacker);
  const float blended = near + (r - 365.76f) * (far - near) * 0.0018226887f;
  return HDL::Clamp(blended, std::fmin(far, near), std::fmax(far, near));
}

void Actor_ReassignDefenderOf(GAME_ACTOR* attacker, GAME_ACTOR* const* defenders, int32_t count) {
  if (!attacker) return;
  GAME_ACTOR* current = Player_FindMatchedOpponent(attacker);
  GAME_ACTOR* best = current;
  float best_score = current ? Actor_ScoreMatchup(attacker, current) + 0.15f : -HDL::kNone;
  for (int32_t i = 0; defenders && i < count; ++i) {
    GAME_ACTOR* d = defenders[i];
    if (!d || d == current || HDL::IsCovered(d)) continue;
    const float s = Actor_ScoreMatchup(attacker, d);
    if (s > best_score) {
      best = d;
      best_score = s;
    }
  }
  if (best && !HDL::IsCovered(best)) CourtEval_TakeAssignment(attacker, best);
}

void Actor_PickDefenderFor(GAME_ACTOR* attacker, GAME_ACTOR* const* defenders, int32_t count,
                           int32_t attacker_is_holder) {
  if (!attacker) return;
  GAME_ACTOR* matched = Player_FindMatchedOpponent(attacker);
  if (matched && HDL::IsCovered(matched)) return;
  // Far from the basket the class pair leans toward its high end.
  const float e = attacker_is_holder
                      ? 0.0f
                      : HDL::Clamp((HDL::DistanceToAttackedBasket(attacker) - 1219.2f) * 0.0009373828f, 0.0f, 1.0f);
  const float now = GameTimer_GetRootSeconds();
  GAME_ACTOR* winner = nullptr;
  float winner_value = -HDL::kNone;
  for (int32_t i = 0; defenders && i < count; ++i) {
    GAME_ACTOR* d = defenders[i];
    if (!d || HDL::IsCovered(d)) continue;
    const float s = Actor_ScoreMatchup(attacker, d);
    const float m = std::fmin(now - HDL::SwitchTime(d), 0.5f);
    float b = 0.0f;
    float w = (0.5f - m) * -0.2f;
    if (d == matched) {
      b = 0.2f;
      w = (0.5f - m) * 0.25f;
    }
    int32_t c = CourtEval_GetPositionMatchFit(d, attacker);
    if (c < 0 || c > 2) c = 0;
    const HELP_SWITCH_PAIR& pair = kHelpSwitchPairs[c];
    const float k = HDL::Clamp(pair.lo + (pair.hi - pair.lo) * e, pair.lo, pair.hi);
    const float big_e = k + s + w;
    const float f = HDL::Clamp(big_e, 0.1f, 1.0f);
    const float g = big_e + f * b;
    if (g > winner_value) {
      winner = d;
      winner_value = g;
    }
  }
  if (winner) CourtEval_TakeAssignment(attacker, winner);
}

void Actor_UpdateHelpMatchups(TEAM_GAME_RECORD* defence) {
  TEAM_GAME_RECORD* offence = defence ? defence->opponent : nullptr;
  if (!offence) return;
  HelpDefenceState& st = HDL::state;
  const float now = GameTimer_GetRootSeconds();
  const int32_t dir = Actor_GetAttackDirection(offence);
  float attacked[4];
  float protected_basket[4];
  Actor_GetBasketPoint(attacked, dir);
  Actor_GetBasketPoint(protected_basket, -Actor_GetAttackDirection(defence));

  // 1. Both teams ranked by distance to the basket in play.
  GAME_ACTOR* attackers[5];
  const int32_t na = HDL::RankByBasket(offence, attacked, attackers);
  const int32_t nd = HDL::RankByBasket(defence, protected_basket, st.defenders_by_distance);
  GAME_ACTOR* const* defenders = st.defenders_by_distance;
  st.nearest_attacker = attackers[0];
  st.fallback = 0;

  // 2. The break the offence runs.
  const int32_t option = HDL::TransitionOption(offence);

  // 3. Whether a safety stays back; not changed twice within a second.
  GAME_ACTOR* d1 = defenders[0];
  if (!(now - st.help_stamp < 1.0f)) {
    int32_t active = 0;
    if (d1 && Actor_GetPositionOrOrigin(d1)[2] * static_cast<float>(dir) > -487.68f) {
      switch (option) {
        case 6:
          active = HDL::BallInBackcourt(dir) ? 1 : 0;
          break;
        case 5:
          active = HDL::BallInBackcourt(dir) ||
                           std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(d1), protected_basket)) > 457.2f
                       ? 1
                       : 0;
          break;
        default:
          active = option >= 0 && option <= 7 ? 1 : 0;
          break;
      }
    }
    if (active != st.help_active) {
      st.help_active = active;
      st.help_stamp = now;
    }
  }

  // 4. A fresh update: no slot covered yet.
  for (int32_t& c : st.covered) c = 0;
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (handler && handler->team == defence) handler = nullptr;

  // 5. The safety and its target.
  GAME_ACTOR* target = nullptr;
  if (!st.help_active) {
    st.safety = nullptr;
  } else {
    if (!st.safety) st.safety = d1;
    const int32_t u = handler && handler == attackers[0] ? 0 : (handler && na > 1 && handler == attackers[1] ? 1 : 4);
    const float radius = option == 1 || option == 2 ? 365.76f : 701.04f;
    if (u < 4 && HDL::DistanceToAttackedBasket(handler) < radius) {
      GAME_ACTOR* dh = Player_FindMatchedOpponent(handler);
      bool taken = false;
      if (dh != st.safety) {
        float keep = -HDL::kNone;
        if (dh) {
          const float s = Actor_ScoreMatchup(handler, dh);
          keep = s + 0.2f * HDL::Clamp(s, 0.5f, 1.0f);
        }
        if (st.safety && Actor_ScoreMatchup(handler, st.safety) > keep) {
          // The safety takes the handler; his defender stays back instead.
          CourtEval_TakeAssignment(handler, st.safety);
          st.safety = dh;
          taken = true;
        }
      }
      if (!taken && st.safety) {
        GAME_ACTOR* x = u == 0 ? attackers[1] : attackers[0];
        if (x) {
          GAME_ACTOR* dx = Player_FindMatchedOpponent(x);
          const float kept = dx ? Actor_ScoreMatchup(x, dx) + 0.2f : -HDL::kNone;
          if (!(kept >= Actor_ScoreMatchup(x, st.safety))) target = x;
        }
      }
    } else if (handler && na > 2 && handler == attackers[2]) {
      target = na > 3 ? attackers[3] : nullptr;
    } else {
      target = na > 0 ? attackers[na - 1] : nullptr;
      st.fallback = 1;
    }
    if (st.reroll) {
      st.reroll = 0;
      // The curve runs over 0..1: the rating is read as a hundredth.
      const float rating = static_cast<float>(Player_GetRating(Player_GetActorGameState(st.safety), 25));
      const float chance = Util_EvalPointTable(kHelpDropChance, HELP_DROP_POINTS, rating * 0.01f);
      if (Util_RandomChance(chance)) {
        st.safety = nullptr;
        st.help_active = 0;
        st.help_stamp = now - 0.5f;
        target = nullptr;
      }
    }
    if (st.safety && target && !HDL::IsCovered(st.safety)) CourtEval_TakeAssignment(target, st.safety);
  }

  // 6. The handler keeps a defender good enough, or gets the best free one.
  if (handler && handler != target && Actor_GetPositionOrOrigin(handler)[2] * static_cast<float>(dir) > -152.4f) {
    GAME_ACTOR* dh = Player_FindMatchedOpponent(handler);
    if (!dh || (Actor_ScoreMatchup(handler, dh) < 0.6f && !HDL::IsCovered(dh)))
      Actor_ReassignDefenderOf(handler, defenders, nd);
    else
      CourtEval_TakeAssignment(handler, dh);
  }

  // 7. Everybody else, nearest the basket first.
  for (int32_t i = 0; i < na; ++i)
    if (attackers[i] != target) Actor_PickDefenderFor(attackers[i], defenders, nd, attackers[i] == handler ? 1 : 0);
}

int32_t Actor_UpdateHelpState(TEAM_GAME_RECORD* defence, int32_t argument) {
  if (!Actor_UpdateGetBackState(defence, argument)) {
    Actor_UpdateHelpMatchups(defence);
    return 0;
  }
  HelpDefenceState& st = HDL::state;
  GAME_ACTOR* holder = GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder();
  if (st.safety && st.fallback && holder) {
    const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(st.safety->team);
    const int32_t slot = Actor_GetCourtSlot(st.safety);
    GAME_ACTOR* man = control && HDL::ValidSlot(slot) ? control->assigned_opponents[slot] : nullptr;
    if (man) Behavior_ShadeBetween(st.safety, holder, man, 0.5f);
  }
  return 0;
}

// ------------------------------------------------- coverage

void Actor_EnterManCoverage(TEAM_GAME_RECORD* defence) {
  Actor_InitDefenderRecords(CourtEval_GetTeamControl(defence), 0);
  if (DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(defence)) block->variant = 0;
}

void Actor_EnterZoneCoverage(TEAM_GAME_RECORD* defence) {
  Actor_InitDefenderRecords(CourtEval_GetTeamControl(defence), 1);
  if (DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(defence)) block->variant = 1;
}

int32_t Actor_UpdateCoverage(TEAM_GAME_RECORD* defence) {
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(defence);
  if (!block) return 0;
  const RULES_STATE* rules = Rules_GetState();
  const int32_t game_state = GameType_GetCurrentStateId();
  const int32_t dir = HDL::OffenceDirection();
  const int32_t full_court = (rules->flags & HDL::kFullCourtFlags) == HDL::kFullCourtFlags ? 1 : 0;
  const bool man = block->variant == 0;
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(defence);
  const int32_t control_state = control ? control->current_scheme : 0;
  GAME_ACTOR* last_guard = nullptr;
  GAME_ACTOR* last_attacker = nullptr;

  for (GAME_ACTOR* p = defence->first_player; p; p = Actor_GetNextTeammate(p)) {
    COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
    DEFENCE_SLOT_RECORD* slot = Actor_GetDefenceRecord(p);
    if (!r || !slot) continue;
    // 1. The slot's attacker and the point guarded.
    GAME_ACTOR* a = slot->attacker;
    slot->help = 0;
    slot->zone_inside = 0;
    if (r->dead_ball && game_state == GAME_STATE_LIVE) r->dead_ball = 0;
    float guarded[4];
    if (a) {
      HDL::Predicted(a, guarded);
    } else {
      const float* b = Ball_GetCurrentBall()->position;
      for (int32_t k = 0; k < 4; ++k) guarded[k] = b[k];
    }

    // 2. Re-tracked from the middle, or classified by the court areas.
    bool retracked = false;
    if ((a && (a == block->tail.tracked[0] || a == block->tail.tracked[1])) || r->dead_ball) {
      retracked = true;
      r->flags = 0;
      r->area.current = 2;
      for (float& w : r->area.weights) w = 0.0f;
      if (full_court) {
        r->area.weights[2] = 0.5f;
        r->area.weights[4] = 0.5f;
      } else {
        r->area.weights[2] = 1.0f;
      }
      r->area.reversed = dir < 0 ? 1 : 0;
    } else {
      Player_ClassifyCourtArea(&r->area, guarded, static_cast<float>(dir), full_court);
    }

    // 3. The zone spot, or a fixed assignment.
    if (r->spot_id != DEFENDER_SPOT_DOUBLING) {
      Actor_BlendZoneSpot(control_state, r);
      if (!man) {
        r->flags &= DEFENDER_FLAG_GUARD;
      } else {
        HDL::SetMatchupEntry(p, nullptr);
        r->target = nullptr;
      }
    } else {
      r->flags = 0;
    }

    // 4. Whether the defender guards his man.
    if (a) {
      if (retracked && !(r->flags & DEFENDER_FLAG_KEEP)) r->flags &= ~DEFENDER_FLAG_GUARD;
      if (game_state == GAME_STATE_DEAD_BALL && a == Actor_GetInbounder()) r->flags &= ~DEFENDER_FLAG_GUARD;
      if (Anim_GetStateCategory(a) == HDL::kPostCategory) {
        if (Anim_GetStateCategory(p) == HDL::kPostDefenceCategory)
          r->flags |= DEFENDER_FLAG_GUARD;
        else
          r->flags &= ~DEFENDER_FLAG_GUARD;
      }
      if (r->flags & DEFENDER_FLAG_GUARD) {
        r->target = a;
        if (r->flags & DEFENDER_FLAG_DROP_ON_TARGET) {
          float at[4];
          HDL::Predicted(a, at);
          float n = HDL::kNone;
          if (r->half_width != 0.0f && r->half_depth != 0.0f) {
            const float ex = (at[0] - r->centre_x) / r->half_width;
            const float ez = (at[2] - r->centre_z) / r->half_depth;
            n = std::sqrt(ex * ex + ez * ez);
          }
          const float inside = n > 1.0f ? 0.0f : 1.0f - n;
          if (inside < 0.05f) {
            r->flags &= ~DEFENDER_FLAG_GUARD;
            r->target = nullptr;
          }
        }
      }
      if ((r->flags & DEFENDER_FLAG_GUARD) || (r->spot_id == DEFENDER_SPOT_DOUBLING && r->target == a)) {
        last_guard = p;
        last_attacker = r->target;
        if (man) HDL::SetMatchupEntry(p, r->target);
        if (r->flags & DEFENDER_FLAG_HELP_SIDE) slot->zone_inside = 1;
      }
    }

    // 5. Help side, contact, or the press let go.
    if (!r->dead_ball && a && (r->flags & DEFENDER_FLAG_HELP_SIDE)) {
      HDL::SetMatchupEntry(p, a);
      slot->help = r->help_request == 0 ? 2 : 1;
      slot->zone_inside = 1;
    } else if (!r->dead_ball && a && (r->flags & DEFENDER_FLAG_CONTACT)) {
      HDL::SetMatchupEntry(p, a);
      if (!Behavior_IsPressingOpponent(p, 1)) Actor_FileReactionRequest(p, a, 0, 1, ACTOR_REACTION_CONTACT);
    } else {
      Behavior_StopPressOpponent(p);
    }
  }

  // 6. Help for the last guard pair, then the zone's coverage and switches.
  if (man) Actor_UpdateHelpAssignment(last_attacker, block, defence, last_guard);
  const int32_t guard_close =
      last_guard && last_attacker && CourtEval_GetGuardGap(last_guard, last_attacker, 0.0f, 0.0f) < 91.44f ? 1 : 0;
  Actor_ComputeZoneCoverage(defence->opponent, block, guard_close);
  if (!man) Actor_UpdateZoneCoverage(block);

  // 7. The ball inside the coverage circle, with hysteresis.
  float basket[4];
  Actor_GetBasketPoint(basket, dir);
  const float d2 = Util_PlanarDistanceSq(Ball_GetCurrentBall()->position, basket);
  const float limit = block->inside ? 1138062.4f : 836127.4f;
  block->inside = d2 < limit ? 1 : 0;
  return block->inside;
}

int32_t Actor_NeedsHelp(const GAME_ACTOR* defender, const GAME_ACTOR* attacker, const DEFENCE_COVERAGE* block) {
  if (!defender || !attacker) return 0;
  const float v = CourtEval_GetContestValue(defender, attacker, HDL::kNeedsHelpPressureDistance,
                                            HDL::kNeedsHelpPressureAngle, 0.1f);
  float at[4];
  HDL::Predicted(attacker, at);
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float d = std::sqrt(Util_PlanarDistanceSq(at, basket));
  const float t = Util_EvalPointTable(HDL::kNeedsHelpByDistance, 2, d) + v;
  return t < (block && block->help ? 0.5f : 0.4f) ? 1 : 0;
}

void Actor_UpdateHelpAssignment(GAME_ACTOR* attacker, DEFENCE_COVERAGE* block, TEAM_GAME_RECORD* defence,
                                GAME_ACTOR* defender) {
  if (!attacker || !defender || !block || !defence) return;
  block->help = Actor_NeedsHelp(defender, attacker, block);
  GAME_ACTOR* safety = nullptr;
  if (block->help) {
    float best = 0.0f;
    for (GAME_ACTOR* p = defence->first_player; p; p = Actor_GetNextTeammate(p)) {
      const COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
      if (p == defender || !r || !(r->flags & DEFENDER_FLAG_HELPER)) continue;
      const float d2 = Player_GetDistanceSqTo(p, attacker);
      if (!safety || d2 < best) {
        safety = p;
        best = d2;
      }
    }
  }
  for (GAME_ACTOR* p = defence->first_player; p; p = Actor_GetNextTeammate(p)) {
    COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
    if (!r || !r->help_request) continue;
    r->flags |= DEFENDER_FLAG_GUARD;
    r->target = r->help_target;
    HDL::SetMatchupEntry(p, r->help_target);
  }
}

void Actor_SwitchOnPostUp() {
  if (GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* holder = Rules_GetBallHolder();
  if (!holder || Anim_GetStateCategory(holder) != HDL::kPostCategory) return;
  GAME_ACTOR* partner = MultiAnim_GetPartnerActor(holder);
  if (!partner) return;
  GAME_ACTOR* current = Player_FindMatchedOpponent(holder);
  if (current == partner || !Behavior_IsTopPostSwitch(partner)) return;
  if (current) Behavior_PushPressOpponent(current, holder, 0);
  Actor_TakeMatchup(partner, holder, 1);
}

int32_t Actor_IsDenyDistance(float distance_to_basket) {
  return distance_to_basket >= 0.0f && distance_to_basket <= PLAYER_COURT_HALF_LENGTH ? 1 : 0;
}
