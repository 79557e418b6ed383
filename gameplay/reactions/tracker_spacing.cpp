#include "gameplay/reactions/tracker_spacing.h"

#include <algorithm>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/reactions/tracker_common.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"

namespace tracker_spacing_local {
namespace TC = tracker_common;
constexpr uint32_t kResetBits = TRACKER_FLAG_NEW_POSSESSION | TRACKER_FLAG_SHOT_RELEASED | TRACKER_FLAG_FOUL;

struct {
  float time[TC::kSlots];
  int32_t mark[TC::kSlots];
  int32_t clear_next;
} crowd = {};
struct {
  float time[TC::kSlots];
  int32_t mark[TC::kSlots];
  float possession;
} role = {};
struct {
  float time;
  int32_t done;
  GAME_ACTOR* stopper;
} stopper = {};
GAME_ACTOR* last_defender = nullptr;
struct {
  float out[TC::kSlots];
  float time;
  GAME_ACTOR* remembered[TC::kSlots];
} back = {};
struct {
  float time[TC::kSlots];
  float transition;
  int32_t active;
  int32_t armed;
} spacing = {};

// The offence's play phase (its coach record's phase word).
int32_t PlayPhase() {
  const TEAM_GAME_RECORD* o = TC::Offence();
  return o && o->control ? o->control->phase : 0;
}
// The defender nearest the basket the offence attacks.
GAME_ACTOR* NearestBack() {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* d = TC::Defence() ? TC::Defence()->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    if (!TC::Slot(d)) continue;
    const float dist = Player_GetDistanceToAttackBasket(d);
    if (!best || dist < best_d) best = d, best_d = dist;
  }
  return best;
}

// ------------------------------------------------------------ crowding
void InitCrowd() { crowd = {}; }
void UpdateCrowd(uint32_t flags, float dt) {
  if (crowd.clear_next) {
    std::fill(crowd.mark, crowd.mark + TC::kSlots, 0);
    crowd.clear_next = 0;
  }
  if (flags & kResetBits) {
    if (!(flags & TRACKER_FLAG_FIRST_POSSESSION)) crowd.clear_next = 1;
    std::fill(crowd.time, crowd.time + TC::kSlots, 0.0f);
    return;
  }
  if (!TC::Live()) return;
  const int32_t phase = PlayPhase();
  if (phase != 0 && phase != 6) return;
  bool counted[TC::kSlots] = {};
  GAME_ACTOR* p[TC::kSlots] = {};
  for (int32_t i = 0; i < TC::kSlots; ++i) p[i] = TC::BySlot(TC::Offence(), i + 1);
  for (int32_t i = 0; i < TC::kSlots; ++i)
    for (int32_t j = i + 1; j < TC::kSlots; ++j) {
      if (!p[i] || !p[j] || TC::Distance(p[i], p[j]) > 91.44f) continue;
      for (int32_t k : {i, j}) {
        if (counted[k]) continue;
        counted[k] = true;
        crowd.time[k] += dt;
        if (crowd.time[k] > 3.0f) {
          crowd.mark[k] = 1;
          TC::Award(p[k], 11);
          crowd.time[k] = 0.0f;
        }
      }
    }
  for (int32_t k = 0; k < TC::kSlots; ++k)
    if (!counted[k]) crowd.time[k] = std::max(0.0f, crowd.time[k] - 0.5f * dt);
}
void BreakCrowd(uint32_t flags) { UpdateCrowd(flags, 0.0f); }

// ------------------------------------------------------------ role spot
// Knots 182.88, 365.76, 548.64 with values 1, 0.4, 0.
float RoleCurve(float d) {
  if (d <= 182.88f) return 1.0f;
  if (d <= 365.76f) return 1.0f - 0.6f * (d - 182.88f) / 182.88f;
  if (d <= 548.64f) return 0.4f - 0.4f * (d - 365.76f) / 182.88f;
  return 0.0f;
}
void SpacingReward(uint32_t flags) {
  if ((flags & TRACKER_FLAG_FIRST_POSSESSION) || role.possession < 14.0f) return;
  const TEAM_GAME_RECORD* side = (flags & TRACKER_FLAG_NEW_POSSESSION) ? TC::Defence() : TC::Offence();
  const int32_t n = std::min(static_cast<int32_t>(GameType_GetRuleWord(4)), TC::kSlots);
  for (int32_t s = 1; s <= n; ++s) {
    GAME_ACTOR* p = TC::BySlot(side, s);
    if (p && !role.mark[s - 1] && !crowd.mark[s - 1]) TC::Award(p, 34);
  }
}
void InitRole() { role = {}; }
void UpdateRole(uint32_t flags, float dt) {
  if (flags & kResetBits) {
    if (flags & (TRACKER_FLAG_SHOT_RELEASED | TRACKER_FLAG_FOUL)) SpacingReward(flags);
    role = {};
    return;
  }
  if (!TC::Live() || !TC::Holder() || !TC::EveryoneInFrontCourt(TC::Offence())) return;
  const int32_t phase = PlayPhase();
  if (phase != 0 && phase != 2 && phase != 6) return;
  role.possession += dt;
  const int32_t fb = TC::FastBreakState();
  const float w = fb == 1 ? 0.25f : fb == 2 ? 0.5f : 1.0f;
  for (int32_t s = 1; s <= TC::kSlots; ++s) {
    GAME_ACTOR* p = TC::BySlot(TC::Offence(), s);
    if (!p) continue;
    const float v = GameType_GetRoleSpotValue(p);
    if (!(v > 0.0f)) {
      role.time[s - 1] = 0.0f;
      continue;
    }
    role.time[s - 1] += w * dt * v;
    if (role.time[s - 1] > 3.0f) {
      TC::Award(p, 9);
      role.time[s - 1] = 0.0f;
      role.mark[s - 1] = 1;
    }
  }
}
void BreakRole(uint32_t flags) { UpdateRole(flags, 0.0f); }

// ------------------------------------------------------------ transition stopper
void InitStopper() { stopper = {}; }
void UpdateStopper(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) stopper = {};
  if (stopper.done || !TC::Live() || !TC::TransitionDefence()) return;
  stopper.time += dt;
  GAME_ACTOR* h = TC::Holder();
  const int32_t phase = TC::FastBreakPhase();
  if (!h || !TC::InFrontCourt(h) || phase < 1 || phase > 6) return;
  GAME_ACTOR* d = NearestBack();
  if (!d || GameType_IsTransitionBackDefender(d) || !(stopper.time > 2.0f)) return;
  TC::Award(d, 39);
  stopper.done = 1;
  stopper.stopper = d;
}
void BreakStopper(uint32_t) { stopper = {}; }

// ------------------------------------------------------------ outnumbered stop
void ForgetLast() { last_defender = nullptr; }
void UpdateOutnumbered(uint32_t, float) {
  if (last_defender && last_defender->team != TC::Defence()) {
    TC::Award(last_defender, 71);
    last_defender = nullptr;
  }
  if (!TC::Live()) return;
  const int32_t fb = TC::FastBreakState();
  const int32_t ball = TC::BallState();
  if (fb == 0 && last_defender) {
    if (ball == 1 || ball == 5) {
      bool finishing = false;
      for (GAME_ACTOR* a = TC::Offence() ? TC::Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
        const int32_t k = TC::Category(a);
        if (TC::Slot(a) && (k == 10 || k == 22 || k == 23 || k == 38 || k == 39 || k == 48)) finishing = true;
      }
      if (!finishing) TC::Award(last_defender, 71);
    }
    last_defender = nullptr;
  } else if ((fb == 1 || fb == 2) && !last_defender) {
    const int32_t phase = TC::FastBreakPhase();
    const auto numbers = TC::Sv().TeamAI_GetBreakNumbers;
    const int32_t n = numbers ? numbers(TC::Offence()) : 0;
    if ((phase == 1 || phase == 2) && (n == 1 || n == 2) && ball != 3 && ball != 4) last_defender = NearestBack();
  }
}
void BreakOutnumbered(uint32_t) { ForgetLast(); }

// ------------------------------------------------------------ transition back
void InitBack() { back = {}; }
void UpdateBack(uint32_t flags, float dt) {
  if (flags & TRACKER_FLAG_NEW_POSSESSION) back = {};
  if (!TC::Live() || !TC::TransitionDefence() || TC::BallState() == 3) return;
  back.time += dt;
  for (GAME_ACTOR* d = TC::Defence() ? TC::Defence()->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t s = TC::Slot(d);
    if (!s || MultiAnim_IsOutOfPlay(d)) continue;
    GAME_ACTOR* man = TC::Guarded(d);
    const float dir = static_cast<float>(Actor_GetAttackDirection(TC::Offence()));
    const bool passed = !man || TC::Z(man) * dir >= TC::Z(d) * dir;
    if (passed && TC::BeyondArc(d, TC::Offence()) > 0.0f) back.out[s - 1] += dt;
  }
}
void BreakBack(uint32_t) { back = {}; }

// ------------------------------------------------------------ transition spacing
void InitSpacing() { spacing = {}; }
void UpdateSpacing(uint32_t flags, float dt) {
  if (flags & (TRACKER_FLAG_NEW_POSSESSION | TRACKER_FLAG_SHOT_RELEASED)) spacing = {};
  if (!TC::Live()) return;
  if (TC::TransitionDefence()) {
    spacing.transition += dt;
    spacing.active = 1;
    const int32_t phase = TC::FastBreakPhase();
    if (phase <= 3) {
      if (!spacing.armed) {
        spacing.armed = 1;
        std::fill(spacing.time, spacing.time + TC::kSlots, 0.0f);
        spacing.transition = 0.0f;
      }
      return;
    }
    if (!spacing.armed) return;
    GAME_ACTOR* h = TC::Holder();
    const float dir = static_cast<float>(Actor_GetAttackDirection(TC::Offence()));
    const GAME_BALL* ball = TC::Ball();
    float line = 0.0f;
    if (h)
      line = TC::Z(h) * dir;
    else if (ball && ball->kinematic)
      line = ball->kinematic->position[2] * dir;
    const auto lane = TC::Sv().CourtEval_GetFastBreakRole;
    for (GAME_ACTOR* a = TC::Offence() ? TC::Offence()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      const int32_t s = TC::Slot(a);
      if (!s || a == h || MultiAnim_IsOutOfPlay(a) || TC::Z(a) * dir > line) continue;
      if ((lane ? lane(a) : 0) < 4 && (TC::BeyondArc(a) > 0.0f)) spacing.time[s - 1] += dt;
    }
    return;
  }
  if (!spacing.active) return;
  if (spacing.armed && spacing.transition >= 2.0f)
    for (int32_t s = 1; s <= TC::kSlots; ++s)
      if (spacing.time[s - 1] / spacing.transition >= 0.5f) TC::Award(TC::BySlot(TC::Offence(), s), 15);
  spacing = {};
}
void BreakSpacing(uint32_t) { spacing = {}; }
}  // namespace tracker_spacing_local

namespace TSL = tracker_spacing_local;

const SITUATION_TRACKER_DESC TRACKER_CROWDING = {&TSL::InitCrowd, &TSL::InitCrowd, &TSL::UpdateCrowd, &TSL::BreakCrowd};
const SITUATION_TRACKER_DESC TRACKER_ROLE_SPOT = {&TSL::InitRole, &TSL::InitRole, &TSL::UpdateRole, &TSL::BreakRole};
const SITUATION_TRACKER_DESC TRACKER_TRANSITION_STOPPER = {&TSL::InitStopper, &TSL::InitStopper,
                                                           &TSL::UpdateStopper, &TSL::BreakStopper};
const SITUATION_TRACKER_DESC TRACKER_OUTNUMBERED_STOP = {&TSL::ForgetLast, &TSL::ForgetLast, &TSL::UpdateOutnumbered,
                                                         &TSL::BreakOutnumbered};
const SITUATION_TRACKER_DESC TRACKER_TRANSITION_BACK = {&TSL::InitBack, &TSL::InitBack, &TSL::UpdateBack,
                                                        &TSL::BreakBack};
const SITUATION_TRACKER_DESC TRACKER_TRANSITION_SPACING = {&TSL::InitSpacing, &TSL::InitSpacing, &TSL::UpdateSpacing,
                                                           &TSL::BreakSpacing};

namespace TC = tracker_common;

float GameType_GetRoleSpotValue(const GAME_ACTOR* p) {
  const int32_t slot = TC::Slot(p);
  const PLAYERDATA* row = Actor_GetPlayerRow(p);
  if (!slot || !row) return 0.0f;
  const int32_t pos = RosterRecord_GetPrimaryPosition(row);
  const int32_t r1 = TC::Rating(p, 1), r3 = TC::Rating(p, 3), r15 = TC::Rating(p, 15);
  const float curve = TSL::RoleCurve(Player_GetDistanceToAttackBasket(p));
  float v = 0.0f;
  bool halve = false;
  if (slot == 4 || slot == 5) {
    if ((TC::BeyondArc(p) > 0.0f) && r3 <= 60) {
      const auto post = TC::Sv().Rules_IsInPostState;
      v = (post && post(p)) || TC::Category(p) == 45 ? 0.5f : 1.0f;
    }
    halve = pos == 0 || pos == 1 || pos == 2;
  } else {
    const int32_t top1 = slot == 3 || slot > 5 ? 70 : 75;
    const int32_t top15 = slot == 1 ? 60 : 65;
    if (r1 <= top1 && r15 <= top15) v = curve;
    halve = pos == 3 || pos == 4;
  }
  return halve ? v * 0.5f : v;
}

void GameType_OnFoulSpacing() {
  TSL::UpdateCrowd(TRACKER_FLAG_FOUL, 0.0f);
  TSL::UpdateRole(TRACKER_FLAG_FOUL, 0.0f);
}

void GameType_OnRolePair(GAME_ACTOR* first, GAME_ACTOR* second, GAME_ACTOR* third) {
  if (!first || !second || !third) return;
  GAME_ACTOR* a = Actor_GetOpponent(first);
  GAME_ACTOR* b = Actor_GetOpponent(second);
  GAME_ACTOR* candidate = third == a ? b : third == b ? a : nullptr;
  const int32_t s = TC::Slot(candidate);
  if (!s || TC::Distance(candidate, third) > 182.88f) return;
  TC::Award(candidate, 9);
  TSL::role.mark[s - 1] = 1;
}

int32_t GameType_IsTransitionBackDefender(const GAME_ACTOR* d) {
  if (!d) return 0;
  for (GAME_ACTOR* r : TSL::back.remembered)
    if (r == d) return 1;
  return 0;
}
GAME_ACTOR* GameType_GetTransitionStopper() { return TSL::stopper.done ? TSL::stopper.stopper : nullptr; }

void GameType_OnTransitionScore() {
  if (Rules_IsShotFromLivePossession() && TSL::back.time >= 2.0f) {
    for (GAME_ACTOR* d = TC::Defence() ? TC::Defence()->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
      const int32_t s = TC::Slot(d);
      if (!s || TSL::back.out[s - 1] / TSL::back.time < 0.6f || d == GameType_GetTransitionStopper()) continue;
      TC::Award(d, 14);
      TSL::back.remembered[s - 1] = d;
    }
  }
  std::fill(TSL::back.out, TSL::back.out + TC::kSlots, 0.0f);
  TSL::back.time = 0.0f;
}

void GameType_OnOutnumberedShot() { TSL::ForgetLast(); }
void GameType_OnOutnumberedFoul() { TSL::ForgetLast(); }
