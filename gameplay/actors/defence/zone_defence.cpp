#include "gameplay/actors/defence/zone_defence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/services/corridor_test.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/players/court/court_zones.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/records/ratings/overall_rating.h"

namespace zone_defence_local {

constexpr int32_t kFormationOfState[18] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 4, 0, 0, 0, 0, 0, 0, 7};
constexpr uint32_t kRulesZoneBits = 0x35;
constexpr float kKeepTime = 0.33f;
constexpr float kReleaseDistance = 274.32f;
constexpr float kSwitchTime = 0.67f;
constexpr float kLook = 0.1f;
constexpr float kCorridor = 1.2f;
constexpr float kHelpCost[] = {45.0f, -91.44f, 120.0f, 0.0f, 180.0f, 91.44f};
constexpr float kScreenRadius2 = 243.84f * 243.84f;
constexpr int32_t kScreenFacing = 9102;
constexpr float kScreenTime = 1.0f;
constexpr float kDegreesPerUnit = 360.0f / 65536.0f;

struct FORMATION {
  int32_t present;
  ACTOR_ZONE_FORMATION table;
};
FORMATION formations[ACTOR_ZONE_FORMATIONS] = {};
ACTOR_ZONE_COVERAGE_CELL cells[ACTOR_ZONE_DEFENDERS][ACTOR_ZONE_DEFENDERS] = {};
ACTOR_COMBINATION_CALLBACK scorer = &Actor_ScoreAssignment;
GAME_ACTOR* pending[2][6] = {};  // the switch request's attacker, by side and court slot
ACTOR_ZONE_SWITCH switches[ACTOR_ZONE_SWITCH_LIST] = {};
int32_t switch_count = 0;
float screen_timers[2][6] = {};
GAME_ACTOR* references[2] = {};
float reference_points[2][4] = {};

float Now() { return GameTimer_GetRootSeconds(); }

int32_t AngleDiff(int32_t a, int32_t b) {
  return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b))));
}
int32_t HeadingTo(const GAME_ACTOR* from, const float to[4]) {
  const float* p = Actor_GetPositionOrOrigin(from);
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - p[0], to[2] - p[2]));
}
bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool Unflagged(const GAME_ACTOR* a) { return (a->flags & 3u) == 0; }
bool ZoneBits() { return (Rules_GetState()->flags & kRulesZoneBits) == kRulesZoneBits; }
int32_t SideOf(const GAME_ACTOR* a) { return a && a->team ? (a->team->side_index & 1) : 0; }
bool ValidSlot(int32_t s) { return s >= 1 && s <= 5; }

// The actor cannot take a zone now: it is gone or in a move that holds it.
bool Busy(const GAME_ACTOR* a) {
  if (!a) return true;
  switch (Anim_GetStateCategory(a)) {
    case 10: case 22: case 23: case 38: case 39: case 48: return true;
    default: return false;
  }
}

GAME_ACTOR* PlayerOfSlot(const TEAM_GAME_RECORD* team, int32_t slot) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (Actor_GetCourtSlot(p) == slot) return p;
  return nullptr;
}

// The defending team whose coverage block this is.
TEAM_GAME_RECORD* TeamOfBlock(const DEFENCE_COVERAGE* block) {
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
    if (t && Actor_GetDefenceCoverage(t) == block) return t;
  }
  return nullptr;
}

}  // namespace zone_defence_local

namespace ZDL = zone_defence_local;

// ------------------------------------------------- formations

int32_t Actor_SetZoneFormation(int32_t index, const ACTOR_ZONE_FORMATION* table) {
  if (index < 0 || index >= ACTOR_ZONE_FORMATIONS) return 0;
  if (!table) {
    ZDL::formations[index] = ZDL::FORMATION{};
    return 1;
  }
  for (int32_t r : table->remap)
    if (r < 0 || r >= ACTOR_ZONE_DEFENDERS) return 0;
  ZDL::formations[index].present = 1;
  ZDL::formations[index].table = *table;
  return 1;
}

void Actor_ClearZoneFormations() {
  for (ZDL::FORMATION& f : ZDL::formations) f = ZDL::FORMATION{};
}

int32_t Actor_GetZoneFormationIndex(int32_t control_state) {
  return control_state >= 2 && control_state <= 17 ? ZDL::kFormationOfState[control_state] : 0;
}

int32_t Actor_MirrorZoneSpot(int32_t spot) {
  if (spot >= 10 && spot <= 40) return spot + PLAYER_MIRROR_ZONE_OFFSET;
  if (spot >= 41 && spot <= 71) return spot - PLAYER_MIRROR_ZONE_OFFSET;
  return spot;
}

int32_t Actor_BlendZoneSpot(int32_t control_state, COURTEVAL_ZONE_SLOT* record) {
  if (!record || record->order_index < 0 || record->order_index >= ACTOR_ZONE_DEFENDERS) return DEFENDER_SPOT_NONE;
  const ZDL::FORMATION& f = ZDL::formations[Actor_GetZoneFormationIndex(control_state)];
  const int32_t index = record->order_index;
  int32_t last = DEFENDER_SPOT_NONE;
  float sum = 0.0f;
  for (int32_t i = 0; i < ACTOR_ZONE_REGIONS; ++i) {
    // Slots 5..7 are regions 2..4 on the other side of the court.
    const int32_t row = i < ACTOR_ZONE_ROWS ? i : i - 3;
    const bool flip = (record->mirror != 0) != (i >= ACTOR_ZONE_ROWS);
    ACTOR_ZONE_ENTRY e = {ACTOR_ZONE_NO_SPOT, 0};
    if (f.present) e = f.table.rows[row][flip ? f.table.remap[index] : index];
    int32_t spot = e.spot < 0 ? ACTOR_ZONE_NO_SPOT : e.spot;
    if (spot < ACTOR_ZONE_NO_SPOT && flip) spot = Actor_MirrorZoneSpot(spot);
    if (i == record->area.current) {
      record->flags |= e.flags;
      record->spot_id = spot;
    }
    last = spot;
    const float w = record->area.weights[i];
    PLAYER_COURT_ZONE z;
    if (w < ACTOR_ZONE_MIN_WEIGHT || spot >= ACTOR_ZONE_NO_SPOT || !Player_GetCourtZone(&z, spot)) continue;
    if (record->area.reversed) {
      z.centre_x = -z.centre_x;
      z.centre_z = -z.centre_z;
    }
    // An incremental weighted mean: the first counted spot is taken whole.
    sum += w;
    const float k = w / sum;
    record->centre_x += (z.centre_x - record->centre_x) * k;
    record->centre_z += (z.centre_z - record->centre_z) * k;
    record->inner_half_width += (z.half_width - record->inner_half_width) * k;
    record->inner_half_depth += (z.half_depth - record->inner_half_depth) * k;
    record->half_width += (z.outer_half_width - record->half_width) * k;
    record->half_depth += (z.outer_half_depth - record->half_depth) * k;
  }
  return last;
}

// ------------------------------------------------- targets and records

void Actor_SetDefenderTarget(GAME_ACTOR* defender, GAME_ACTOR* attacker) {
  COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(defender);
  if (!r || Actor_GetOpponent(defender) == attacker) return;
  r->change_time = ZDL::Now();
  r->target = attacker;
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(defender->team);
  const int32_t slot = Actor_GetCourtSlot(defender);
  if (c && ZDL::ValidSlot(slot) && c->assigned_opponents[slot] != attacker) {
    c->assigned_opponents[slot] = attacker;
    c->assignment_times[slot] = 0.0f;
    Actor_SyncAssignment(defender);
  }
}

GAME_ACTOR* Actor_GetDefenderOf(GAME_ACTOR* attacker) {
  const TEAM_GAME_RECORD* d = attacker && attacker->team ? attacker->team->opponent : nullptr;
  if (!d) return nullptr;
  if (GameType_TestRuleBit(2, 10)) return d->first_player;
  if (GAME_ACTOR* matched = Player_FindMatchedOpponent(attacker)) return matched;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* p = d->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (!ZDL::Unflagged(p)) continue;
    const float dist = Rules_GetDistanceToAssignment(p);
    if (!best || dist < best_d) {
      best = p;
      best_d = dist;
    }
  }
  if (best) CourtEval_TakeAssignment(attacker, best);
  return best;
}

int32_t Actor_PickTopRated(const TEAM_GAME_RECORD* team, GAME_ACTOR** out, int32_t count) {
  struct PAIR {
    GAME_ACTOR* actor;
    int32_t score;
  } pairs[ACTOR_ZONE_DEFENDERS];
  int32_t n = 0;
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p && n < ACTOR_ZONE_DEFENDERS;
       p = Actor_GetNextTeammate(p)) {
    int32_t score = Player_GetRating(Player_GetActorGameState(p), 65);
    if (RosterRecord_GetPrimaryPosition(Actor_GetPlayerRow(p)) < 3) score += 100;
    pairs[n++] = {p, score};
  }
  // Bubble sort: only a strictly higher score moves up.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j + 1 < n - i; ++j)
      if (pairs[j + 1].score > pairs[j].score) std::swap(pairs[j], pairs[j + 1]);
  const int32_t m = std::clamp(count, 0, n);
  for (int32_t i = 0; out && i < m; ++i) out[i] = pairs[i].actor;
  return out ? m : 0;
}

void Actor_ResetDefenderRecords(DEFENCE_COVERAGE* block, TEAM_CONTROL_RECORD* control) {
  if (!block) return;
  const int32_t flip = ZDL::ZoneBits() ? 1 : 0;
  for (COURTEVAL_ZONE_SLOT& r : block->records) {
    r.spot_id = DEFENDER_SPOT_NONE;
    r.flags = 0;
    r.help_request = 0;
    r.help_target = nullptr;
    r.help_flag = 0;
    r.order_index = -1;
    r.area.reversed = flip;
  }
  block->tail = DEFENCE_COVERAGE_TAIL{};
  TEAM_GAME_RECORD* team = CourtEval_GetControlTeam(control);
  if (!team) return;
  int32_t next = 0;
  if (control->current_scheme == 8) {
    GAME_ACTOR* tops[2] = {};
    const int32_t n = Actor_PickTopRated(team->opponent, tops, 2);
    for (int32_t i = 0; i < n; ++i) {
      GAME_ACTOR* d = Player_FindMatchedOpponent(tops[i]);
      COURTEVAL_ZONE_SLOT* r = d && d->team == team ? Actor_GetDefenderRecord(d) : nullptr;
      block->tail.tracked[i] = tops[i];
      if (!r || r->order_index >= 0) continue;
      r->order_index = i;
      r->spot_id = DEFENDER_SPOT_DOUBLING;
      r->target = tops[i];
      r->double_team = 1;
      next = i + 1;
    }
  }
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (!ZDL::ValidSlot(slot)) continue;
    COURTEVAL_ZONE_SLOT& r = block->records[slot - 1];
    if (r.order_index >= 0) continue;
    r.order_index = next++;
    block->tail.slot_order[slot - 1] = r.order_index;
    control->assignment_times[slot] = 0.0f;
  }
}

void Actor_InitDefenderRecords(TEAM_CONTROL_RECORD* control, int32_t zone_kind) {
  TEAM_GAME_RECORD* team = CourtEval_GetControlTeam(control);
  DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(team);
  for (auto& row : ZDL::cells)
    for (ACTOR_ZONE_COVERAGE_CELL& c : row) c = {0.0f, ACTOR_NO_COVERAGE};
  for (auto& side : ZDL::pending)
    for (GAME_ACTOR*& a : side) a = nullptr;
  if (!block) return;
  for (COURTEVAL_ZONE_SLOT& r : block->records) r = COURTEVAL_ZONE_SLOT{};
  block->tail = DEFENCE_COVERAGE_TAIL{};
  if (GameType_GetRuleWord(4) != 5) return;
  for (COURTEVAL_ZONE_SLOT& r : block->records) r.zone_kind = zone_kind;
  Actor_ResetDefenderRecords(block, control);
  const int32_t reversed = Actor_GetAttackDirection(team->opponent) < 0 ? 1 : 0;
  const bool zone_bits = ZDL::ZoneBits();
  for (COURTEVAL_ZONE_SLOT& r : block->records) {
    r.area.reversed = reversed;
    for (float& w : r.area.weights) w = 0.0f;
    r.area.current = 2;
    if (zone_bits) {
      r.area.weights[3] = 0.5f;
      r.area.weights[1] = 0.5f;
    } else {
      r.area.weights[1] = 1.0f;
    }
  }
}

// ------------------------------------------------- coverage

void Actor_ComputeZoneCoverage(TEAM_GAME_RECORD* offence, DEFENCE_COVERAGE* block, int32_t zone_switch) {
  if (!offence || !block) return;
  const TEAM_GAME_RECORD* defence = offence->opponent;
  int32_t a = 0;
  for (GAME_ACTOR* att = offence->first_player; att && a < ACTOR_ZONE_DEFENDERS; att = Actor_GetNextTeammate(att), ++a) {
    const float* p = Actor_GetPositionOrOrigin(att);
    const float* v = att->physics ? att->physics->velocity : p;
    const float x = p[0] + (att->physics ? ZDL::kLook * v[0] : 0.0f);
    const float z = p[2] + (att->physics ? ZDL::kLook * v[2] : 0.0f);
    int32_t best = -1;
    float best_w = ACTOR_NO_COVERAGE;
    for (int32_t r = 0; r < ACTOR_ZONE_DEFENDERS; ++r) {
      const COURTEVAL_ZONE_SLOT& R = block->records[r];
      const GAME_ACTOR* d = ZDL::PlayerOfSlot(defence, r + 1);
      const bool counts = block->tail.all_zones ||
                          ((!zone_switch || att != R.target) && !(R.flags & DEFENDER_FLAG_GUARD) &&
                           R.spot_id != DEFENDER_SPOT_DOUBLING && !ZDL::Busy(d));
      ACTOR_ZONE_COVERAGE_CELL& cell = ZDL::cells[a][r];
      cell = {0.0f, ACTOR_NO_COVERAGE};
      // A record without a spot ellipse covers nothing.
      if (!counts || !(R.half_width > 0.0f) || !(R.half_depth > 0.0f)) continue;
      const float dz = (R.centre_z - z) / R.half_depth, dx = (R.centre_x - x) / R.half_width;
      const float w = std::sqrt(dz * dz + dx * dx);
      cell = {w <= 1.0f ? 1.0f - w : 0.0f, w};
      if (w < best_w) {
        best = r;
        best_w = w;
      }
    }
    block->tail.nearest_record[a] = best;
  }
}

const ACTOR_ZONE_COVERAGE_CELL* Actor_GetZoneCoverageCell(int32_t attacker, int32_t record) {
  if (attacker < 0 || attacker >= ACTOR_ZONE_DEFENDERS || record < 0 || record >= ACTOR_ZONE_DEFENDERS) return nullptr;
  return &ZDL::cells[attacker][record];
}

void Actor_SetZoneAssignmentScorer(ACTOR_COMBINATION_CALLBACK scorer) {
  ZDL::scorer = scorer ? scorer : &Actor_ScoreAssignment;
}

int32_t Actor_UpdateZoneCoverage(DEFENCE_COVERAGE* block) {
  GAME_ACTOR* holder = Actor_GetBallHandler();
  TEAM_GAME_RECORD* team = ZDL::TeamOfBlock(block);
  if (!holder || !team || holder->team == team) return 0;
  const TEAM_GAME_RECORD* offence = team->opponent;
  GAME_ACTOR* attackers[ACTOR_ZONE_DEFENDERS] = {};
  int32_t na = 0;
  for (GAME_ACTOR* p = offence ? offence->first_player : nullptr; p && na < ACTOR_ZONE_DEFENDERS;
       p = Actor_GetNextTeammate(p))
    attackers[na++] = p;
  bool used_att[ACTOR_ZONE_DEFENDERS] = {};
  bool used_def[6] = {};
  // 1. The handler's guard keeps him while fresh or far with the release on.
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
    if (!r || !(r->flags & DEFENDER_FLAG_GUARD) || r->target != holder) continue;
    const bool fresh = Actor_GetOpponent(p) && ZDL::Now() - r->change_time < ZDL::kKeepTime;
    const bool far = block->tail.release && Player_GetDistanceTo(p, holder) >= ZDL::kReleaseDistance;
    if (!fresh && !far) {
      Actor_SetDefenderTarget(p, nullptr);
      continue;
    }
    used_def[Actor_GetCourtSlot(p)] = true;
    for (int32_t i = 0; i < na; ++i)
      if (attackers[i] == holder) used_att[i] = true;
  }
  // 2. Free defenders against free attackers.
  GAME_ACTOR* free_def[ACTOR_ZONE_DEFENDERS] = {};
  int32_t free_def_record[ACTOR_ZONE_DEFENDERS] = {};
  GAME_ACTOR* free_att[ACTOR_ZONE_DEFENDERS] = {};
  int32_t free_att_index[ACTOR_ZONE_DEFENDERS] = {};
  int32_t nd = 0, nf = 0;
  for (GAME_ACTOR* p = team->first_player; p && nd < ACTOR_ZONE_DEFENDERS; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (!ZDL::ValidSlot(slot) || used_def[slot]) continue;
    free_def_record[nd] = slot - 1;
    free_def[nd++] = p;
  }
  for (int32_t i = 0; i < na; ++i)
    if (!used_att[i]) {
      free_att_index[nf] = i;
      free_att[nf++] = attackers[i];
    }
  if (nd == 0 || nf == 0) return 0;
  // The smaller side picks from the larger one.
  const bool by_defender = nd <= nf;
  const int32_t rows = by_defender ? nd : nf, columns = by_defender ? nf : nd;
  ACTOR_ASSIGNMENT_RECORD rec{};
  rec.best = ACTOR_NO_COVERAGE;
  for (int32_t i = 0; i < rows; ++i) {
    rec.current[i] = -1;
    for (int32_t j = 0; j < columns; ++j) {
      const int32_t d = by_defender ? i : j, a = by_defender ? j : i;
      rec.matrix[i][j] = ZDL::cells[free_att_index[a]][free_def_record[d]].w;
      if (Actor_GetOpponent(free_def[d]) == free_att[a]) rec.current[i] = j;
    }
  }
  int32_t values[ACTOR_ZONE_DEFENDERS] = {};
  Actor_ForEachCombination(values, rows, 0, 0, columns - 1, &rec, ZDL::scorer);
  if (!(rec.best < ACTOR_NO_COVERAGE)) return 0;
  // 3. Switch requests for the new pairs.
  int32_t handled = 0;
  GAME_ACTOR* user = GameType_TestRuleBit(2, 10) ? Actor_GetLocalUserPlayer() : nullptr;
  for (int32_t i = 0; i < rows; ++i) {
    GAME_ACTOR* p = by_defender ? free_def[i] : free_def[rec.best_pairing[i]];
    GAME_ACTOR* a = by_defender ? free_att[rec.best_pairing[i]] : free_att[i];
    COURTEVAL_ZONE_SLOT* r = Actor_GetDefenderRecord(p);
    ++handled;
    const GAME_ACTOR* current = GameType_TestRuleBit(2, 10) ? user : Actor_GetOpponent(p);
    if (!r || a == current || ZDL::Now() - r->change_time <= ZDL::kSwitchTime) continue;
    GAME_ACTOR*& pend = ZDL::pending[ZDL::SideOf(p)][Actor_GetCourtSlot(p)];
    if (pend == a) continue;
    MultiAnim_CancelRequest(p, ACTOR_REACTION_SWITCH);
    pend = nullptr;
    if (!Actor_HasReactionRoom() || ZDL::switch_count >= ACTOR_ZONE_SWITCH_LIST) continue;
    Actor_FileReactionRequest(p, a, 0, 1, ACTOR_REACTION_SWITCH);
    pend = a;
    ZDL::switches[ZDL::switch_count++] = {p, a};
  }
  return handled;
}

int32_t Actor_GetZoneSwitchCount() { return ZDL::switch_count; }

const ACTOR_ZONE_SWITCH* Actor_GetZoneSwitch(int32_t n) {
  return n >= 0 && n < ZDL::switch_count ? &ZDL::switches[n] : nullptr;
}

void Actor_ResetZoneDefence() {
  for (auto& row : ZDL::cells)
    for (ACTOR_ZONE_COVERAGE_CELL& c : row) c = {0.0f, ACTOR_NO_COVERAGE};
  for (auto& side : ZDL::pending)
    for (GAME_ACTOR*& a : side) a = nullptr;
  for (auto& side : ZDL::screen_timers)
    for (float& t : side) t = 0.0f;
  ZDL::switch_count = 0;
  Actor_ClearInboundReferences();
}

// ------------------------------------------------- inbound references

void Actor_SetupInboundReferences(TEAM_GAME_RECORD* team, GAME_ACTOR* preset) {
  GAME_ACTOR* key = preset ? preset : (team ? team->first_player : nullptr);
  ZDL::references[0] = key;
  ZDL::references[1] = key ? Actor_GetDefenderOf(key) : nullptr;
  const float d = static_cast<float>(Actor_GetAttackDirection(team));
  const bool long_court = GameMode_GetPlayType() == 6;
  const float far = long_court ? 731.52f : 609.6f, near = long_court ? 487.68f : 426.72f;
  const float points[2][4] = {{0.0f, 0.0f, d * far, 1.0f}, {0.0f, 0.0f, d * near, 1.0f}};
  for (int32_t n = 0; n < 2; ++n)
    for (int32_t i = 0; i < 4; ++i) ZDL::reference_points[n][i] = points[n][i];
}

GAME_ACTOR* Actor_GetInboundReference(int32_t n) { return n == 0 || n == 1 ? ZDL::references[n] : nullptr; }

void Actor_GetInboundReferencePoint(int32_t n, float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = n == 0 || n == 1 ? ZDL::reference_points[n][i] : 0.0f;
}

void Actor_ClearInboundReferences() {
  ZDL::references[0] = ZDL::references[1] = nullptr;
  for (auto& p : ZDL::reference_points)
    for (float& v : p) v = 0.0f;
}

// ------------------------------------------------- help and switches

GAME_ACTOR* Actor_FindNearestFreeTeammate(const GAME_ACTOR* actor) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* m = actor && actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor || ZDL::IsHuman(m) || !ZDL::Unflagged(m)) continue;
    if (m == ZDL::references[0] && GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) continue;
    const float d = Rules_GetDistanceToAssignment(m);
    if (!best || d < best_d) {
      best = m;
      best_d = d;
    }
  }
  return best;
}

GAME_ACTOR* Actor_FindHelpDefender(const GAME_ACTOR* actor) {
  const GAME_ACTOR* holder = Actor_GetBallHandler();
  if (!holder) return Actor_FindNearestFreeTeammate(actor);
  float basket[4];
  Player_GetTeamAttackBasket(basket, holder);
  const float* h = Actor_GetPositionOrOrigin(holder);
  const float holder_distance = std::sqrt(Util_PlanarDistanceSq(h, basket));
  const int32_t to_basket = ZDL::HeadingTo(holder, basket);
  GAME_ACTOR* best = nullptr;
  float best_cost = 0.0f;
  for (GAME_ACTOR* m = actor && actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m)) {
    if (m == actor || ZDL::IsHuman(m) || !ZDL::Unflagged(m)) continue;
    float along = 0.0f;
    if (!Util_IsInCorridor(h, basket, Actor_GetPositionOrOrigin(m), ZDL::kCorridor, &along)) continue;
    float cost = along > holder_distance ? std::sqrt(Util_PlanarDistanceSq(Actor_GetPositionOrOrigin(m), basket)) : along * ZDL::kCorridor;
    const float degrees =
        static_cast<float>(ZDL::AngleDiff(to_basket, ZDL::HeadingTo(holder, Actor_GetPositionOrOrigin(m)))) * ZDL::kDegreesPerUnit;
    cost += Util_EvalPointTable(ZDL::kHelpCost, 3, degrees);
    if (!best || cost < best_cost) {
      best = m;
      best_cost = cost;
    }
  }
  return best;
}

void Actor_UpdateScreenSwitchTimers(TEAM_GAME_RECORD* team, float frame_time) {
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control) return;
  for (GAME_ACTOR* q = team->first_player; q; q = Actor_GetNextTeammate(q)) {
    const int32_t slot = Actor_GetCourtSlot(q);
    if (!ZDL::ValidSlot(slot)) continue;
    float& timer = ZDL::screen_timers[team->side_index & 1][slot];
    GAME_ACTOR* s = ZDL::IsHuman(q) ? Rules_GetMatchupOpponent(q) : nullptr;
    const auto in_post = [](const GAME_ACTOR* a) {
      const int32_t c = Anim_GetStateCategory(a);
      return c == 36 || c == 37;
    };
    const bool eligible = s && s != Actor_GetOpponent(q) && !in_post(q) && !in_post(s) && control->current_scheme != 3 &&
                          control->called_scheme == 0;
    if (!eligible || Rules_GetFacingDifference(q, s) >= ZDL::kScreenFacing ||
        Player_GetDistanceSqTo(q, s) >= ZDL::kScreenRadius2) {
      timer = 0.0f;
      continue;
    }
    timer += frame_time;
    if (timer > ZDL::kScreenTime) CourtEval_TakeAssignment(s, q);
  }
}

float Actor_GetScreenSwitchTimer(const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  return ZDL::ValidSlot(slot) ? ZDL::screen_timers[ZDL::SideOf(actor)][slot] : 0.0f;
}

int32_t Actor_IsInHelpPosition(const GAME_ACTOR* candidate, const GAME_ACTOR* actor) {
  if (!candidate || !actor) return 0;
  if (GameMode_GetScaleLevel() >= 2) return 1;
  const bool helps = Actor_GetMatchupValue(candidate) > 0.0f;
  const int32_t angle_limit = helps ? 8192 : 7282;
  const float distance_limit = helps ? 304.8f : 213.36f;
  const bool position = !ZDL::IsHuman(candidate) ||
                        ZDL::AngleDiff(Anim_GetActorFacing(actor), ZDL::HeadingTo(actor, Actor_GetPositionOrOrigin(candidate))) <=
                            angle_limit;
  const bool distance = Player_GetDistanceSqTo(candidate, actor) <= distance_limit * distance_limit;
  const int32_t facing_limit = ZDL::IsHuman(actor) ? 12743 : 24576;
  const bool facing =
      ZDL::AngleDiff(Anim_GetActorFacing(candidate), ZDL::HeadingTo(candidate, Actor_GetPositionOrOrigin(actor))) <= facing_limit;
  return position && distance && facing ? 1 : 0;
}

float Actor_GetHelpWeight(const GAME_ACTOR* actor, const GAME_ACTOR* candidate) {
  if (!actor) return 0.0f;
  if (candidate && Actor_GetOpponent(actor) == candidate) return Actor_GetMatchupValue(actor);
  return Actor_IsInHelpPosition(candidate, actor) ? 0.25f : 0.0f;
}
