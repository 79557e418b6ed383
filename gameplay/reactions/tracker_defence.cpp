#include "gameplay/reactions/tracker_defence.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/reactions/tracker_common.h"
#include "gameplay/reactions/tracker_table.h"
#include "gameplay/rules/state/last_passer.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "league/game_mode/settings/game_settings.h"

namespace tracker_defence_local {
namespace TC = tracker_common;
constexpr int32_t kTransitionControl = 20;
TRACKER_MATCHUP_STATE m = {};
struct HELP {
  float drift[5];
  int32_t other_half[5];
} help = {};
GAME_ACTOR* stopper = nullptr;

// The defender's guarded player as the matrix gains it: rule bit 11's own
// slot, the drill option's holder, else the actor core's opponent.
GAME_ACTOR* MatrixGuarded(GAME_ACTOR* defender) {
  if (!defender || !defender->team) return nullptr;
  if (GameType_TestRuleBit(2, 11)) return TC::BySlot(defender->team->opponent, TC::Slot(defender));
  if (CourtEval_IsDrillFlag2Set(0x10000)) return TC::Holder();
  return Actor_GetOpponent(defender);
}
void ClearMatrices() {
  m = TRACKER_MATCHUP_STATE{};
}
// The column's maximum and whether no other row shares it.
float ColumnMax(const float matrix[5][5], int32_t column, bool* unique) {
  float best = 0.0f;
  *unique = false;
  for (int32_t r = 0; r < TC::kSlots; ++r) {
    const float v = matrix[r][column];
    if (r == 0 || v > best) {
      best = v;
      *unique = true;
    } else if (v == best) {
      *unique = false;
    }
  }
  return best;
}
// Every defender whose entry equals the column's maximum (above 0), except
// the spared ones, receives the channel with his share as strength.
void Blame(const float matrix[5][5], int32_t column, int32_t channel, GAME_ACTOR* spared_a, GAME_ACTOR* spared_b) {
  bool unique = false;
  const float best = ColumnMax(matrix, column, &unique);
  if (!(best > 0.0f)) return;
  for (int32_t r = 0; r < TC::kSlots; ++r) {
    if (matrix[r][column] != best) continue;
    GAME_ACTOR* d = TC::BySlot(TC::Defence(), r + 1);
    if (!d || d == spared_a || d == spared_b) continue;
    TC::Award(d, channel, unique ? 0x80000000u : 0u, best);
  }
}

void InitMatchups() { ClearMatrices(); }
void BreakMatchups(uint32_t) {
  ClearMatrices();
  m.set_defence_time = 0.0f;
}
void UpdateMatchups(uint32_t flags, float dt) {
  TEAM_GAME_RECORD* defence = TC::Defence();
  if (flags & TRACKER_FLAG_NEW_POSSESSION) {
    for (auto& row : m.current) std::fill(row, row + TC::kSlots, 0.0f);
    for (auto& row : m.previous) std::fill(row, row + TC::kSlots, 0.0f);
    m.set_defence_time = 0.0f;
    for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
      const int32_t r = TC::Slot(d), c = TC::Slot(MatrixGuarded(d));
      if (r && c) m.current[r - 1][c - 1] = 1.0f;
    }
    return;
  }
  std::copy(&m.current[0][0], &m.current[0][0] + 25, &m.previous[0][0]);
  if (defence && CourtEval_GetControlState(defence) == kTransitionControl && m.set_defence_time != 0.0f)
    m.set_defence_time = 0.0f;
  else
    m.set_defence_time += dt;
  for (auto& row : m.current)
    for (float& v : row) v -= dt / 3.0f;
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t r = TC::Slot(d), c = TC::Slot(MatrixGuarded(d));
    if (r && c) m.current[r - 1][c - 1] += dt * 2.0f / 3.0f;
  }
  for (auto& row : m.current) {
    float sum = 0.0f;
    for (float& v : row) sum += (v = std::max(v, 0.0f));
    if (sum != 0.0f)
      for (float& v : row) v /= sum;
  }
}

// ------------------------------------------------------------ help position

constexpr float kSpotReach = 304.8f, kManReach = 121.92f, kArcReach = 152.4f, kDriftLimit = 5.0f;
// The three-knot curve over min(d1, d2): 304.8 -> 1, 609.6 -> 2, 1524 -> 5.
float DriftRate(float d) {
  if (d <= 304.8f) return 1.0f;
  if (d <= 609.6f) return 1.0f + (d - 304.8f) / 304.8f;
  if (d <= 1524.0f) return 2.0f + 3.0f * (d - 609.6f) / 914.4f;
  return 5.0f;
}
bool InsideZone(GAME_ACTOR* d) {
  float c[2], h[2];
  if (!GameType_GetHelpZone(d, c, h, 1) && !GameType_GetHelpZone(d, c, h, 0)) return false;
  if (h[0] == 0.0f || h[1] == 0.0f) return true;
  const float u = (TC::X(d) - c[0]) / h[0], v = (TC::Z(d) - c[1]) / h[1];
  return u * u + v * v <= 1.0f;
}
void ClearHelp(int32_t i) {
  help.drift[i] = 0.0f;
  help.other_half[i] = 0;
}
void InitHelp() { help = HELP{}; }
void UpdateHelp(uint32_t flags, float dt) {
  if (flags & (TRACKER_FLAG_NEW_POSSESSION | TRACKER_FLAG_SHOT_RELEASED)) return InitHelp();
  if (!TC::Live() || !TC::Holder() || !TC::EveryoneInFrontCourt(TC::Offence())) return;
  const int32_t fb = TC::FastBreakState();
  const float w = fb == 1 ? 0.25f : fb == 2 ? 0.5f : 1.0f;
  TEAM_GAME_RECORD* defence = TC::Defence();
  for (GAME_ACTOR* d = defence ? defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const int32_t s = TC::Slot(d);
    if (!s) continue;
    const int32_t i = s - 1;
    GAME_ACTOR* man = InsideZone(d) ? nullptr : TC::Guarded(d);
    if (!man) {
      ClearHelp(i);
      continue;
    }
    // His spot target while it holds; past it his own position clamped to
    // the court (on the court he then stands on his spot).
    float spot[4] = {};
    Actor_GetSpotTarget(d, spot, GameTimer_GetRootSeconds());
    const float d1 = Util_Hypot(TC::X(d) - spot[0], TC::Z(d) - spot[2]);
    const float d2 = TC::Distance(d, man);
    const float at[4] = {TC::X(man), 0.0f, TC::Z(man), 1.0f};
    const float a = Rules_GetDistanceBeyondArc(at);
    const int32_t k = TC::Category(d);
    if (d1 <= kSpotReach || d2 <= kManReach || k == 49 || k == 50) {
      ClearHelp(i);
      continue;
    }
    if (a >= kArcReach) continue;
    help.drift[i] += DriftRate(std::min(d1, d2)) * w * dt;
    help.other_half[i] = (TC::Z(d) < 0.0f) != (TC::Z(man) < 0.0f) ? 1 : 0;
    if (help.drift[i] > kDriftLimit) {
      TC::Award(d, 43, static_cast<uint32_t>(help.other_half[i]));
      ClearHelp(i);
    }
  }
}
void BreakHelp(uint32_t flags) { UpdateHelp(flags, 0.0f); }

// ------------------------------------------------------------ stop credit

void ForgetStopper() { stopper = nullptr; }
void UpdateStopper(uint32_t, float) {
  if (TC::ContestMode() || !stopper) return;
  GAME_ACTOR* h = TC::Holder();
  if (h && h->team != stopper->team) stopper = nullptr;
}
void BreakStopper(uint32_t) { ForgetStopper(); }
}  // namespace tracker_defence_local

namespace TDL = tracker_defence_local;

const SITUATION_TRACKER_DESC TRACKER_MATCHUPS = {&TDL::InitMatchups, &TDL::InitMatchups, &TDL::UpdateMatchups,
                                                 &TDL::BreakMatchups};
const SITUATION_TRACKER_DESC TRACKER_HELP_POSITION = {&TDL::InitHelp, &TDL::InitHelp, &TDL::UpdateHelp,
                                                      &TDL::BreakHelp};
const SITUATION_TRACKER_DESC TRACKER_STOP_CREDIT = {&TDL::ForgetStopper, &TDL::ForgetStopper, &TDL::UpdateStopper,
                                                    &TDL::BreakStopper};

const TRACKER_MATCHUP_STATE* GameType_GetMatchupState() { return &TDL::m; }

void GameType_SnapMatchupsAtShot() { std::copy(&TDL::m.previous[0][0], &TDL::m.previous[0][0] + 25, &TDL::m.shot[0][0]); }

void GameType_OnMatchupCatch(GAME_ACTOR* receiver, GAME_BALL* ball) {
  namespace TC = tracker_common;
  if (!receiver || !ball || !TC::IsPlayer(receiver)) return;
  if (!Rules_IsActorInLane(receiver, -30.48f)) return;
  GAME_ACTOR* passer = Rules_GetLastPasser();
  if (!passer || passer == receiver || passer->team != receiver->team || TC::Distance(passer, receiver) < 137.16f)
    return;
  TEAM_GAME_RECORD* defence = TC::Defence();
  if (!defence || CourtEval_GetControlState(defence) == TDL::kTransitionControl) return;
  if (Player_GetDistanceToAttackBasket(receiver) >= 213.36f && TC::Category(receiver) == 75) return;
  TDL::Blame(TDL::m.current, TC::Slot(receiver) - 1, 0, nullptr, nullptr);
}

void GameType_OnMatchupScore(GAME_ACTOR* scorer) {
  namespace TC = tracker_common;
  if (!scorer) return;
  const TRACKER_SERVICES& sv = TC::Sv();
  if (sv.Replay_PossessionHasFoul && sv.Replay_PossessionHasFoul(11, nullptr)) return;
  int32_t found = 0;
  GAME_ACTOR* loser = sv.Replay_FindConvertedTurnover ? sv.Replay_FindConvertedTurnover(&found) : nullptr;
  if (found) {
    if (Rules_IsShotFromLivePossession() && TC::IsPlayer(loser) && loser->team != scorer->team) TC::Award(loser, 3);
    return;
  }
  const int32_t s = TC::Slot(scorer);
  if (!s || Rules_IsShotFromLivePossession() || TDL::m.set_defence_time < 2.0f) return;
  GAME_ACTOR* strong = nullptr;
  GAME_ACTOR* partial = nullptr;
  Rules_GetContestDefenders(&strong, &partial);
  TDL::Blame(TDL::m.shot, s - 1, 2, strong, partial);
}

int32_t GameType_GetMatchupRanking(GAME_ACTOR* defender, GAME_ACTOR** players, float* shares, float* trends,
                                   int32_t count) {
  namespace TC = tracker_common;
  const int32_t r = TC::Slot(defender);
  if (!r || !defender->team || defender->team != TC::Defence()) return 0;
  GAME_ACTOR* who[5];
  float share[5], trend[5];
  for (int32_t c = 0; c < TC::kSlots; ++c) {
    who[c] = TC::BySlot(defender->team->opponent, c + 1);
    share[c] = TDL::m.current[r - 1][c];
    trend[c] = share[c] - TDL::m.previous[r - 1][c];
  }
  // Shell sort, largest share first.
  for (int32_t gap = TC::kSlots / 2; gap > 0; gap /= 2)
    for (int32_t i = gap; i < TC::kSlots; ++i)
      for (int32_t j = i; j >= gap && share[j - gap] < share[j]; j -= gap) {
        std::swap(share[j], share[j - gap]);
        std::swap(trend[j], trend[j - gap]);
        std::swap(who[j], who[j - gap]);
      }
  for (int32_t i = 0; i < count; ++i) {
    const bool in = i < TC::kSlots;
    if (players) players[i] = in ? who[i] : nullptr;
    if (shares) shares[i] = in ? share[i] : 0.0f;
    if (trends) trends[i] = in ? trend[i] : 0.0f;
  }
  return 1;
}

int32_t GameType_RankGuardTargets(GAME_ACTOR* defender, GAME_ACTOR** players, float* shares, float* gaps,
                                  int32_t count) {
  float own[5] = {};
  float* s = shares ? shares : own;
  const int32_t n = shares ? count : std::min(count, 5);
  if (!GameType_GetMatchupRanking(defender, players, s, nullptr, n)) return 0;
  for (int32_t i = 0; gaps && i < count; ++i) gaps[i] = i + 1 < n ? s[i] - s[i + 1] : 0.0f;
  return 1;
}

int32_t GameType_GetMainDefender(GAME_ACTOR* player, GAME_ACTOR** defender) {
  namespace TC = tracker_common;
  const int32_t c = TC::Slot(player);
  if (!c || !player->team) return 0;
  bool unique = false;
  const float best = TDL::ColumnMax(TDL::m.current, c - 1, &unique);
  if (!unique || !(best > 0.0f)) return 0;
  for (GAME_ACTOR* d = player->team->opponent ? player->team->opponent->first_player : nullptr; d;
       d = Actor_GetNextTeammate(d)) {
    const int32_t r = TC::Slot(d);
    if (r && TDL::m.current[r - 1][c - 1] == best) {
      if (defender) *defender = d;
      return 1;
    }
  }
  return 0;
}

int32_t GameType_GetBaseZoneType(int32_t type) {
  switch (type) {
    case 3: return 0;
    case 5: return 1;
    case 11: return 10;
    case 16: case 17: return 13;
    case 18: case 19: case 20: return 14;
    case 42: return 41;
    case 47: case 48: return 44;
    case 49: case 50: case 51: return 45;
    default: return type;
  }
}

int32_t GameType_GetHelpZone(GAME_ACTOR* defender, float centre[2], float half_axes[2], int32_t base) {
  namespace TC = tracker_common;
  constexpr int32_t kNoZone = 72;
  const TRACKER_SERVICES& sv = TC::Sv();
  if (!TC::IsPlayer(defender) || defender->team != TC::Defence() || !sv.CourtEval_GetAssignmentZoneType ||
      !sv.CourtEval_GetZoneRect)
    return 0;
  int32_t mirrored = 0;
  int32_t type = sv.CourtEval_GetAssignmentZoneType(defender, &mirrored);
  if (base) type = GameType_GetBaseZoneType(type);
  float rect[6] = {};
  if (type < 0 || type >= kNoZone || !sv.CourtEval_GetZoneRect(type, rect)) return 0;
  // A mirrored assignment (the reversed court end) turns the zone half a
  // turn about the centre spot.
  const float sign = mirrored ? -1.0f : 1.0f;
  if (centre) {
    centre[0] = sign * rect[0];
    centre[1] = sign * rect[1];
  }
  if (half_axes) {
    half_axes[0] = rect[4] * 1.25f;
    half_axes[1] = rect[5] * 1.25f;
  }
  return 1;
}

void GameType_RememberStopper(GAME_ACTOR* player) { TDL::stopper = player; }
void GameType_OnStopConverted() {
  if (TDL::stopper && Rules_IsShotFromLivePossession()) tracker_common::Award(TDL::stopper, 40, 0x80u);
  TDL::stopper = nullptr;
}
GAME_ACTOR* GameType_GetRememberedStopper() { return TDL::stopper; }
