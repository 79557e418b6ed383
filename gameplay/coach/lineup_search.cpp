#include "gameplay/coach/lineup_search.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

#include "engine/math/point_table.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"

namespace lineup_search_local {

// fit[position to fill][player's position 0..5]
constexpr float kFit[5][6] = {
    {1.0f, 0.2f, -0.2f, -0.4f, -0.5f, -1.0f},  {0.2f, 1.0f, 0.6f, -0.3f, -0.4f, -1.0f},
    {-0.2f, 0.6f, 1.0f, 0.5f, -0.3f, -1.0f},   {-0.4f, -0.3f, 0.5f, 1.0f, 0.85f, -1.0f},
    {-0.5f, -0.4f, -0.3f, 0.85f, 1.0f, -1.0f},
};
constexpr float kWeight[6] = {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.0f};
constexpr float kDistanceFactor[5] = {1.0f, 0.85f, 0.65f, 0.25f, 0.25f};
constexpr int32_t kKey[6] = {1, 2, 3, 4, 5, -1};
constexpr TUNING_CURVE3 kMinutes = {5.0f, 24.0f, 48.0f, 0.3f, 0.5f, 1.0f};
constexpr float kEnergyMode1[] = {0.0f, 0.0f, 0.5f, 0.5f, 0.6f, 0.7f, 0.75f, 0.9f, 0.85f, 1.0f, 1.0f, 1.0f, 1.2f, 1.2f};
constexpr float kEnergyOther[] = {0.5f, 0.7f, 0.6f, 0.8f, 0.75f, 0.9f, 0.85f, 1.0f};
constexpr TUNING_CURVE3 kFloor = {0.0f, 0.5f, 1.0f, 0.83f, 0.91f, 0.97f};
constexpr TUNING_CURVE3 kHeavy = {0.0f, 0.5f, 1.0f, 0.66f, 0.7f, 0.78f};
constexpr float kCareerStarterOverall = 0.6f;

int32_t Primary(const PLAYERDATA* p) { return p ? RosterRecord_GetPrimaryPosition(p) : 0; }
int32_t Secondary(const PLAYERDATA* p) {
  const int32_t s = p ? RosterRecord_ReadField(p, PLAYERDATA_SECONDARY_POSITION) : LINEUP_NO_POSITION;
  return s < LINEUP_NO_POSITION ? s : LINEUP_NO_POSITION;
}
int32_t Current(const LineupEntry* e) { return GameType_GetPlayingPosition(e->player); }
int32_t Other(const LineupEntry* e) { return GameType_GetOtherPosition(e->player); }
bool Starter(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = Player_GetGameState(p);
  return s && s->projected_starter != 0;
}
int32_t Position(int32_t p) { return std::clamp(p, 0, 4); }
uint32_t Bit(int32_t p) { return p >= 0 && p < LINEUP_NO_POSITION ? 1u << p : 0u; }
bool HasPosition(const LineupEntry* e, int32_t p) { return Current(e) == p || Other(e) == p; }

void Swap(LineupEntry* lineup[5], int32_t a, int32_t b) {
  std::swap(lineup[a], lineup[b]);
  lineup[a]->position = a;
  lineup[b]->position = b;
}

// Inserts the candidate among the four at the position.
void Insert(LineupEntry* out[5], LineupEntry* const others[4], LineupEntry* candidate, int32_t position) {
  const int32_t at = Position(position);
  for (int32_t i = 0, k = 0; i < 5; ++i) out[i] = i == at ? candidate : others[k++];
}

}  // namespace lineup_search_local

namespace LSL = lineup_search_local;

int32_t GameType_GetPlayingPosition(const PLAYERDATA* player) {
  if (!player) return 0;
  const TEAM_GAME_RECORD* teams[2] = {Player_GetTeamGameRecord(0), Player_GetTeamGameRecord(1)};
  for (int32_t slot = 1; slot <= 5; ++slot)
    for (const TEAM_GAME_RECORD* t : teams)
      for (GAME_ACTOR* a = t ? t->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
        if (Actor_GetCourtSlot(a) == slot && Actor_GetPlayerRow(a) == player) return slot - 1;
  return LSL::Primary(player);
}

int32_t GameType_GetOtherPosition(const PLAYERDATA* player) {
  const int32_t current = GameType_GetPlayingPosition(player);
  const int32_t primary = LSL::Primary(player);
  return current == primary ? LSL::Secondary(player) : primary;
}

float GameType_GetPositionValue(const PLAYERDATA* player, int32_t position) {
  if (!player || position < 0 || position > 4) return 0.0f;
  float overall = RosterRecord_GetPositionOverall(player, position, 0);
  if (GameMode_GetLeagueMode() == 3 && player == GameMode_GetCareerPlayerInGame() &&
      position == LSL::Primary(player) && LSL::Starter(player))
    overall = std::max(overall, LSL::kCareerStarterOverall);
  return LSL::kWeight[position] * overall;
}

int32_t GameType_GetPositionDistance(const LineupEntry* entry, int32_t position) {
  const int32_t current = LSL::Current(entry);
  const int32_t other = LSL::Other(entry);
  if (entry->position == position || current == position || other == position) return 0;
  int32_t d = std::abs(position - current);
  const bool crosses = (position <= 2 && current >= 3) || (position >= 3 && current <= 2);
  const bool same_group = other != LINEUP_NO_POSITION && ((other <= 2) == (current <= 2));
  if (crosses && (other == LINEUP_NO_POSITION || same_group)) ++d;
  return d;
}

float GameType_GetPositionFit(const LineupEntry* entry, int32_t position) {
  const int32_t p = LSL::Position(position);
  const int32_t current = LSL::Current(entry);
  const float c = LSL::kFit[p][current];
  if (c == 1.0f) return 1.0f;
  const int32_t h = LSL::Other(entry);
  if (h == LINEUP_NO_POSITION || h == current) return c;
  const float m = LSL::kFit[p][h];
  if (m == 1.0f) return 0.6f;
  return 0.6f * std::max(c, 0.6f * m) + 0.4f * std::min(c, 0.6f * m);
}

float GameType_FillLineupCell(LineupEntry* entry, int32_t position, int32_t mode) {
  const int32_t p = LSL::Position(position);
  float& cell = entry->position_values[p];
  if (cell != 0.0f) return cell;
  const float v = GameType_GetPositionValue(entry->player, p);
  float f, d;
  if (mode == 1) {
    f = GameType_GetPositionFit(entry, p);
    d = 0.5f;
  } else {
    f = LSL::kDistanceFactor[std::min(GameType_GetPositionDistance(entry, p), 4)];
    d = 0.0f;
  }
  const float minutes = entry->player ? static_cast<float>(RosterRecord_ReadField(entry->player, PLAYERDATA_MINUTES)) : 0.0f;
  const float r = TeamAI_EvalCurve3(&LSL::kMinutes, minutes);
  cell = f > 0.0f ? (r * d + 1.0f - d) * v * f : f;
  return cell;
}

int32_t GameType_CompareEnergy(const LineupEntry* a, const LineupEntry* b) { return a->energy < b->energy; }
int32_t GameType_ComparePlayerSlot(const LineupEntry* a, const LineupEntry* b) {
  return a->player_slot < b->player_slot;
}
int32_t GameType_CompareTargetTime(const LineupEntry* a, const LineupEntry* b) {
  const PLAYER_GAME_STATE* sa = Player_GetGameState(a->player);
  const PLAYER_GAME_STATE* sb = Player_GetGameState(b->player);
  return (sa ? sa->play_time_left : 0.0f) > (sb ? sb->play_time_left : 0.0f);
}
int32_t GameType_CompareCourtSlot(const LineupEntry* a, const LineupEntry* b) { return a->court_slot < b->court_slot; }

namespace lineup_search_local {
int32_t Key(const LineupEntry* e) {
  const int32_t current = Current(e);
  const int32_t other = Other(e);
  return kKey[other] < 0 ? 2 * kKey[current] : kKey[current] + kKey[other];
}
}  // namespace lineup_search_local

int32_t GameType_ComparePositionKey(const LineupEntry* a, const LineupEntry* b) {
  const int32_t ka = LSL::Key(a), kb = LSL::Key(b);
  if (ka != kb) return ka < kb;
  return LSL::Current(a) < LSL::Current(b);
}

void GameType_SortLineupEntries(LineupEntry** entries, int32_t count,
                                int32_t (*before)(const LineupEntry*, const LineupEntry*)) {
  // Adjacent swaps: entries the predicate calls equal keep their order.
  for (int32_t pass = 0; pass < count; ++pass)
    for (int32_t i = count - 1; i > 0; --i)
      if (before(entries[i], entries[i - 1])) std::swap(entries[i], entries[i - 1]);
}

void GameType_AssignLineupPositions(LineupEntry* lineup[5]) {
  for (int32_t i = 0; i < 5; ++i)
    if (!lineup[i]) return;
  GameType_SortLineupEntries(lineup, 5, GameType_ComparePositionKey);
  for (int32_t i = 0; i < 5; ++i) {
    lineup[i]->position = i;
    for (float& v : lineup[i]->position_values) v = 0.0f;
  }
  // Natural positions: a player away from both his positions changes
  // places with one who stands on one of them and can play here.
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t l = LSL::Current(lineup[k]);
    const int32_t b = LSL::Other(lineup[k]);
    if (l == k || b == k) continue;
    for (int32_t m = k + 1; m < 5; ++m)
      if ((m == l || m == b) && LSL::HasPosition(lineup[m], k)) {
        LSL::Swap(lineup, k, m);
        break;
      }
  }
  // Value swaps between two players who can each play the other's place.
  for (int32_t l = 0; l < 5; ++l) {
    const int32_t m = LSL::Current(lineup[l]);
    const int32_t o = LSL::Other(lineup[l]);
    const float c = GameType_GetPositionValue(lineup[l]->player, l);
    for (int32_t g = l + 1; g < 5; ++g) {
      if (g != m && g != o) continue;
      if (l == m && g == LSL::Current(lineup[g])) continue;
      if (!LSL::HasPosition(lineup[g], l)) continue;
      const float swapped = LSL::kWeight[l] * GameType_GetPositionValue(lineup[g]->player, l) +
                            LSL::kWeight[g] * GameType_GetPositionValue(lineup[l]->player, g);
      const float kept = LSL::kWeight[g] * GameType_GetPositionValue(lineup[g]->player, g) + LSL::kWeight[l] * c;
      if (swapped > kept) LSL::Swap(lineup, l, g);
    }
  }
}

int32_t GameType_GetSlotDistance(int32_t current, int32_t other, int32_t position) {
  const int32_t p = LSL::Position(position);
  const int32_t d1 = std::abs(current - p);
  const float f1 = LSL::kFit[p][LSL::Position(current)];
  if (other >= LINEUP_NO_POSITION) return d1 + (f1 < 0.0f ? 1 : 0);
  const int32_t d2 = std::abs(other - p);
  const float f = std::min(f1, LSL::kFit[p][LSL::Position(other)]);
  return f < 0.0f ? std::max(d1, d2) : std::min(d1, d2);
}

int32_t GameType_HasBallHandler(LineupEntry* const others[4], const LineupEntry* candidate, int32_t required) {
  if (!required || (candidate && LSL::HasPosition(candidate, 0))) return 1;
  for (int32_t i = 0; i < 4; ++i)
    if (others[i] && LSL::HasPosition(others[i], 0)) return 1;
  return 0;
}

float GameType_GetLineupEnergyFactor(int32_t mode, float energy) {
  return mode == 1 ? Util_EvalPointTable(LSL::kEnergyMode1, 7, energy) : Util_EvalPointTable(LSL::kEnergyOther, 4, energy);
}

void GameType_EvaluateLineup(LineupEntry* const others[4], LineupChoice* result, LineupEntry* candidate,
                             int32_t first, int32_t last, int32_t position, int32_t mode) {
  *result = LineupChoice{};
  result->candidate_position = LINEUP_NO_POSITION;
  LineupEntry* source[5];
  LSL::Insert(source, others, candidate, position);
  LineupEntry copies[5];
  LineupEntry* lineup[5];
  for (int32_t i = 0; i < 5; ++i) {
    copies[i] = *source[i];
    copies[i].position = i;
    copies[i].status = 0;
    lineup[i] = &copies[i];
  }
  GameType_AssignLineupPositions(lineup);
  for (int32_t f = std::max(first, 0); f <= std::min(last, 4); ++f) {
    LineupEntry* e = lineup[f];
    const float cell = GameType_FillLineupCell(e, f, mode);
    float factor = 1.0f;
    if (e->player == candidate->player) {
      factor = GameType_GetLineupEnergyFactor(mode, candidate->energy);
      result->candidate_position = f;
    }
    result->distance = static_cast<float>(GameType_GetSlotDistance(LSL::Current(e), LSL::Other(e), f));
    result->value += cell >= 0.0f ? cell * factor : cell;
  }
}

int32_t GameType_FindBestSlot(LineupChoice* choice, LineupEntry* const others[4], LineupEntry* candidate,
                              uint32_t position_mask, int32_t mode, int32_t ball_handler_required) {
  LineupChoice best{};
  best.distance = FLT_MAX;
  best.value = -FLT_MAX;
  best.position = LINEUP_NO_POSITION;
  bool won = false;
  const int32_t handler = GameType_HasBallHandler(others, candidate, ball_handler_required);
  for (int32_t i = 0; i < 5; ++i) {
    if (!(position_mask & (1u << i))) continue;
    LineupChoice r;
    GameType_EvaluateLineup(others, &r, candidate, 0, 4, i, mode);
    if ((r.distance < best.distance || (r.distance == best.distance && r.value > best.value)) && handler) {
      best = r;
      best.position = i;
      won = true;
    }
  }
  if (!won) return 0;
  *choice = best;
  return 1;
}

float GameType_GetReplacementEnergyFloor(float setting) {
  const RULES_STATE* rules = Rules_GetState();
  if (rules->period_length <= 360.0f && rules->period == 3) return 0.97f;
  return TeamAI_EvalCurve3(&LSL::kFloor, setting);
}

float GameType_GetHeavyFatigueThreshold(float setting) { return TeamAI_EvalCurve3(&LSL::kHeavy, setting); }

int32_t GameType_FindReplacement(LineupChoice* result, LineupEntry* const others[4], const LineupEntry* outgoing,
                                 LineupEntry* bench, int32_t bench_count, float setting, int32_t mode) {
  if (!outgoing || !bench) return 0;
  static constexpr int32_t kBaseTier[7] = {2, 0, 1, 1, 1, 0, -1};
  const int32_t s = outgoing->status;
  if (s < 0 || s > 6) return 0;
  const int32_t base = kBaseTier[s];
  const bool handler_status = s == 1 || s == 3 || s == 4 || s == 5 || s == 6;
  const int32_t required = handler_status && LSL::HasPosition(outgoing, 0) ? 1 : 0;
  const float floor = GameType_GetReplacementEnergyFloor(setting);
  LineupChoice best{};
  best.cost = FLT_MAX;
  best.value = -FLT_MAX;
  bool found_any = false;
  const LineupEntry* remembered[5] = {};
  for (int32_t i = 0; i <= 2; ++i) {
    const float minimum = s == 4 && i == 2 ? outgoing->energy + 0.05f : -FLT_MAX;
    for (int32_t n = 0; n < bench_count; ++n) {
      LineupEntry* b = &bench[n];
      if (b->status != i || b->energy < minimum) continue;
      const bool starter = LSL::Starter(b->player);
      if (s == 5 && (!starter || b->energy < floor)) continue;
      const uint32_t mask = LSL::Bit(LSL::Current(b)) | LSL::Bit(LSL::Other(b)) | LSL::Bit(b->position);
      LineupChoice choice;
      if (!GameType_FindBestSlot(&choice, others, b, mask, mode, required)) continue;
      if (!starter) {
        const int32_t at = choice.position;
        if (remembered[at]) {
          if (remembered[at]->energy - 0.02f > b->energy) continue;
        } else if (at == b->position) {
          remembered[at] = b;
        }
      }
      const float cost = choice.distance + static_cast<float>(i > base ? i - base : 0);
      if (cost < best.cost || (cost == best.cost && choice.value > best.value)) {
        best = choice;
        best.cost = cost;
        best.entry = b;
        found_any = true;
      }
    }
    if ((found_any && best.cost <= 0.0f) || s == 1) break;
  }
  if (!found_any) return 0;
  best.entry->status = LINEUP_CHOSEN;
  *result = best;
  return 1;
}

int32_t GameType_ReplaceInLineup(LineupEntry* lineup[5], LineupEntry* const others[4], const LineupEntry* outgoing,
                                 LineupEntry* bench, int32_t bench_count, float setting, int32_t mode) {
  LineupChoice choice;
  if (!GameType_FindReplacement(&choice, others, outgoing, bench, bench_count, setting, mode)) return 0;
  LSL::Insert(lineup, others, choice.entry, choice.position);
  return 1;
}

void GameType_PlanSubstitutions(LineupEntry* lineup[5], LineupEntry* court, int32_t court_count, LineupEntry* bench,
                                int32_t bench_count, int32_t limit, float setting, int32_t period_start, int32_t mode) {
  if (!lineup || !court) return;
  for (int32_t i = 0; i < 5; ++i)
    if (!lineup[i]) return;
  const int32_t heavy_cap = Rules_GetState()->period >= 4 ? 5 : 3;
  const float t = GameType_GetHeavyFatigueThreshold(setting);
  int32_t starters_tired = 0, heavy = 0, fatigue = 0;
  for (int32_t status = 0; status <= 5; ++status) {
    for (int32_t n = 0; n < court_count && n < 5; ++n) {
      LineupEntry* e = &court[n];
      if (e->status != status) continue;
      const bool starter = LSL::Starter(e->player);
      if (starter && status == 4) {
        if (starters_tired >= limit) continue;
        ++starters_tired;
      }
      if (!period_start && status == 4) {
        if (e->energy < t) {
          if (heavy >= (starter ? 3 : heavy_cap)) continue;
          ++heavy;
          ++fatigue;
        } else {
          if (fatigue >= 2) continue;
          ++fatigue;
        }
      }
      LineupEntry* others[4];
      int32_t k = 0;
      bool present = false;
      for (int32_t i = 0; i < 5; ++i) {
        if (lineup[i] == e) {
          present = true;
        } else if (k < 4) {
          others[k++] = lineup[i];
        }
      }
      if (!present || k != 4) continue;
      GameType_ReplaceInLineup(lineup, others, e, bench, bench_count, setting, mode);
    }
  }
}
