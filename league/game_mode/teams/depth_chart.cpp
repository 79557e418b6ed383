/*
 * Chooses a team's starters and bench levels and puts its player list in matching order. One
 * shared candidate workspace carries the work: it is set up from the team's list, given values for
 * one lineup mode, then read by FillLineupLevel to fill five positions. ArrangeRoster does this
 * for the starters and rewrites the list around them; BuildDepthChart goes on to the other levels
 * with the workspace ArrangeRoster leaves behind. Because that workspace is global, work on two
 * teams must not be interleaved, and values must be evaluated again for each level.
 */
#include "league/game_mode/teams/depth_chart.h"

#include <cstring>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"

// Row is the lineup position to fill, column the rank of the choice: position 3 looks for players
// of position 3, then 4, 2, 1 and 0.
const int32_t DEPTH_CHART_POSITION_PREFERENCE[DEPTH_CHART_POSITIONS][DEPTH_CHART_POSITIONS] = {
    {0, 1, 2, 3, 4}, {1, 0, 2, 3, 4}, {2, 1, 0, 3, 4}, {3, 4, 2, 1, 0}, {4, 3, 2, 1, 0}};

// Misfit points, subtracted directly from a lineup value. A player's own position is slightly
// below zero, so the test for a misfit above zero in ImproveLineupFit treats him as settled.
const float DEPTH_CHART_POSITION_DISTANCE[DEPTH_CHART_POSITIONS][DEPTH_CHART_POSITIONS] = {
    {-0.1f, 20.0f, 30.0f, 55.0f, 65.0f},
    {20.0f, -0.1f, 10.0f, 50.0f, 60.0f},
    {30.0f, 10.0f, -0.1f, 10.0f, 20.0f},
    {55.0f, 50.0f, 10.0f, -0.1f, 10.0f},
    {65.0f, 60.0f, 20.0f, 10.0f, -0.1f}};

namespace depth_chart_local {

constexpr int32_t NO_SECONDARY = 5;
constexpr int32_t LEAGUE_MODE_FRANCHISE = 1;
constexpr int32_t LEAGUE_MODE_PLAYOFFS = 2;
constexpr int32_t LEAGUE_MODE_CAREER = 3;
// The arrangement's slot for a career player who sits out.
constexpr int32_t CAREER_SLOT_OUT = 8;
// Teams whose arrangement is never forced (outside the league divisions).
constexpr int32_t FREE_DIVISION = 9;
// Selection teams the career player joins without being listed.
constexpr int32_t SELECTION_GROUP_A = 16;
constexpr int32_t SELECTION_GROUP_B = 17;
// Lineup value modes: 1 the starting five, L + 1 depth level L.
constexpr int32_t STARTER_MODE = 1;
constexpr float CAREER_STARTER_VALUE = 150.0f;
// Below zero, so FindBestCandidate does not pick this player for a position; only the last pass of
// FillLineupLevel, which ignores values, can still place him.
constexpr float CAREER_BENCH_VALUE = -100.0f;

// entries holds the players and values, while order points into entries. Clearing or setting up
// again therefore changes what earlier entry pointers refer to.
DEPTH_CHART_CANDIDATES candidates;
GAMEMODE_DEPTH_SERVICES services;

int32_t ListCount(const TEAMDATA* team) {
  // Clamped because local arrays in this code have room for just this many players.
  const int32_t n = team->player_count;
  return n < DEPTH_CHART_MAX_CANDIDATES ? n : DEPTH_CHART_MAX_CANDIDATES;
}

int32_t Primary(const PLAYERDATA* player) {
  const int32_t p = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  // Larger stored values count as 4, which keeps the result a valid index into the position
  // tables.
  return p > 4 ? 4 : p;
}

// -1 for none.
int32_t Secondary(const PLAYERDATA* player) {
  const int32_t s = RosterRecord_ReadField(player, PLAYERDATA_SECONDARY_POSITION);
  return s >= NO_SECONDARY ? -1 : s;
}

KZPTR32<PLAYERDATA>* LevelEntries(TEAMDATA* team, int32_t level) {
  // Level 0 lives in its own array, and the others follow one another five at a time: level 2
  // starts at entry 5 of depth_chart.
  return level == 0 ? team->starters : team->depth_chart + DEPTH_CHART_POSITIONS * (level - 1);
}

void StoreListSlot(TEAMDATA* team, int32_t slot, PLAYERDATA* player) {
  // Records that are not writable are left alone without a report to the caller. A null player is
  // a valid value and empties the slot.
  if (slot < 0 || slot >= DEPTH_CHART_MAX_CANDIDATES || !RosterRecord_IsWritable(team)) return;
  team->players[slot] = player;
  RosterRecord_MarkTeamModified(team);
}

void StoreCount(TEAMDATA* team, int32_t count) {
  if (!RosterRecord_IsWritable(team)) return;
  team->player_count = static_cast<uint8_t>(count);
  RosterRecord_MarkTeamModified(team);
}

void ClearEntries(TEAMDATA* team, KZPTR32<PLAYERDATA>* entries, int32_t count, const PLAYERDATA* player) {
  for (int32_t i = 0; i < count; ++i) {
    if (entries[i].get() != player || !RosterRecord_IsWritable(team)) continue;
    entries[i] = nullptr;
    RosterRecord_MarkTeamModified(team);
  }
}

void ClearLevels(TEAMDATA* team, int32_t first_level) {
  for (int32_t level = first_level; level < DEPTH_CHART_LEVELS; ++level)
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) GameMode_SetLineupEntry(team, level, k, nullptr);
}

// Drops the first entry of the player: a damaged list that names a player
// twice keeps its second entry, so the list keeps its length.
bool Remove(PLAYERDATA** list, int32_t* count, const PLAYERDATA* player) {
  for (int32_t i = 0; i < *count; ++i) {
    if (list[i] != player) continue;
    // Closes the gap and keeps the order of the rest, which becomes the bench order.
    for (int32_t j = i + 1; j < *count; ++j) list[j - 1] = list[j];
    --*count;
    return true;
  }
  return false;
}

int32_t Contains(PLAYERDATA* const* list, int32_t count, const PLAYERDATA* player) {
  for (int32_t i = 0; i < count; ++i)
    if (list[i] == player) return 1;
  return 0;
}

// Blanks the entry without closing the gap, so the list length and the other indexes stay valid
// while a level is being filled.
void Take(DEPTH_CHART_ENTRY** list, int32_t n, const DEPTH_CHART_ENTRY* entry) {
  for (int32_t i = 0; i < n; ++i)
    if (list[i] == entry) list[i] = nullptr;
}

float Fit(const DEPTH_CHART_ENTRY* entry, int32_t position) {
  // Higher is better: a value of 70 with a misfit of 20 counts as 50.
  return entry->value - GameMode_GetLineupMisfit(position, entry->player);
}

}  // namespace depth_chart_local

namespace DCL = depth_chart_local;

void GameMode_SetDepthServices(const GAMEMODE_DEPTH_SERVICES* services) {
  DCL::services = services ? *services : GAMEMODE_DEPTH_SERVICES{};
}
const GAMEMODE_DEPTH_SERVICES& GameMode_GetDepthServices() { return DCL::services; }

// ------------------------------------------------------------ candidates

DEPTH_CHART_CANDIDATES* GameMode_GetDepthChartCandidates() { return &DCL::candidates; }

// A null team leaves an empty workspace, on which BuildDepthChart returns at once.
void GameMode_ClearCandidates(TEAMDATA* team) {
  std::memset(&DCL::candidates, 0, sizeof(DCL::candidates));
  DCL::candidates.team = team;
}

void GameMode_SetUpCandidates(TEAMDATA* team) {
  GameMode_ClearCandidates(team);
  if (!team) return;
  const int32_t n = DCL::ListCount(team);
  for (int32_t i = 0; i < n; ++i) {
    DCL::candidates.entries[i] = {team->players[i].get(), 0.0f};
    // A hole in a damaged list is no candidate.
    DCL::candidates.order[i] = DCL::candidates.entries[i].player ? &DCL::candidates.entries[i] : nullptr;
  }
  // Holes are included in the count, so index i here matches slot i of the player list. Code that
  // walks order has to test for null.
  DCL::candidates.count = n;
}

void GameMode_EvaluateCandidates(int32_t mode, const PLAYERDATA* fixed_player, float fixed_value) {
  for (int32_t i = 0; i < DCL::candidates.count; ++i) {
    DEPTH_CHART_ENTRY* entry = DCL::candidates.order[i];
    if (!entry) continue;
    // The fixed value replaces the computed one for a single player, which is how a career player
    // is pushed into or out of the starters.
    entry->value = fixed_player && entry->player == fixed_player
                       ? fixed_value
                       : RosterRecord_GetLineupValue(DCL::candidates.team, entry->player, mode);
  }
}

// Sorts by falling value in place, with null entries moved to the end; a null list means the
// shared order. It is not stable: with values 2, 2, 3 the first 2 changes places with the 3 and
// ends up behind the other 2.
void GameMode_SortCandidates(DEPTH_CHART_ENTRY** list, int32_t count) {
  if (!list) list = DCL::candidates.order;
  if (count > DEPTH_CHART_MAX_CANDIDATES) count = DEPTH_CHART_MAX_CANDIDATES;
  for (int32_t c = 0; c < count; ++c)
    for (int32_t r = c + 1; r < count; ++r) {
      if (!list[r] || (list[c] && list[c]->value >= list[r]->value)) continue;
      DEPTH_CHART_ENTRY* t = list[c];
      list[c] = list[r];
      list[r] = t;
    }
}

void GameMode_OrderByCandidates(PLAYERDATA** players, int32_t count) {
  if (!players || count <= 0) return;
  if (count > DEPTH_CHART_MAX_CANDIDATES) count = DEPTH_CHART_MAX_CANDIDATES;
  PLAYERDATA* ordered[DEPTH_CHART_MAX_CANDIDATES];
  bool used[DEPTH_CHART_MAX_CANDIDATES] = {};
  int32_t n = 0;
  for (int32_t c = 0; c < DCL::candidates.count; ++c) {
    const DEPTH_CHART_ENTRY* entry = DCL::candidates.order[c];
    if (!entry) continue;
    // Each candidate claims at most one unused place, so a player listed twice is not lost or
    // copied too often. With the loop after this one, ordered receives exactly count players, as
    // the copy back requires.
    for (int32_t i = 0; i < count; ++i) {
      if (used[i] || players[i] != entry->player) continue;
      used[i] = true;
      ordered[n++] = players[i];
      break;
    }
  }
  // Players the candidates do not name keep their order behind the others.
  for (int32_t i = 0; i < count; ++i)
    if (!used[i]) ordered[n++] = players[i];
  std::memcpy(players, ordered, sizeof(PLAYERDATA*) * count);
}

// ------------------------------------------------------------ fit

float GameMode_GetLineupMisfit(int32_t slot, const PLAYERDATA* player) {
  if (!player) return 0.0f;
  // Clamped to 0..4 so that it can index the distance table.
  const int32_t s = slot < 0 ? 0 : slot > 4 ? 4 : slot;
  const int32_t primary = DCL::Primary(player);
  const int32_t secondary = DCL::Secondary(player);
  const float d = DEPTH_CHART_POSITION_DISTANCE[s][primary];
  if (s == primary || secondary < 0) return d;
  // A secondary position softens the misfit. Primary 1 with secondary 0 at slot 0 gives 0.6 * 20 +
  // 0.4 * -0.1 = 11.96 instead of 20.
  return 0.6f * d + 0.4f * DEPTH_CHART_POSITION_DISTANCE[s][secondary];
}

// Works in two passes. The first only establishes that someone with a value of at least zero plays
// the position; the second returns the best fit of the whole list, who may play elsewhere. For
// position 1, a player of that position worth 60 fits at 60.1, but one worth 75 with primary 2 and
// no secondary fits at 65 and wins.
DEPTH_CHART_ENTRY* GameMode_FindBestCandidate(int32_t secondary_allowed, int32_t position, DEPTH_CHART_ENTRY** list,
                                              int32_t count) {
  if (!list) return nullptr;
  if (count > DEPTH_CHART_MAX_CANDIDATES) count = DEPTH_CHART_MAX_CANDIDATES;
  DEPTH_CHART_ENTRY* best = nullptr;
  for (int32_t i = 0; i < count && !best; ++i) {
    DEPTH_CHART_ENTRY* e = list[i];
    if (!e || e->value < 0.0f) continue;
    if (DCL::Primary(e->player) == position || (secondary_allowed && DCL::Secondary(e->player) == position)) best = e;
  }
  if (!best) return nullptr;
  // The strict comparison keeps the current choice on a tie.
  for (int32_t i = 0; i < count; ++i)
    if (list[i] && DCL::Fit(list[i], position) > DCL::Fit(best, position)) best = list[i];
  return best;
}

// Repeatedly takes the open position with the worst misfit and looks for a player among the other
// open positions to exchange with. Each swap must lower the two positions' total misfit, so swaps
// cannot go back and forth. A five with a hole is left unchanged.
void GameMode_ImproveLineupFit(PLAYERDATA* five[DEPTH_CHART_POSITIONS]) {
  for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k)
    if (!five[k]) return;
  constexpr uint32_t ALL = (1u << DEPTH_CHART_POSITIONS) - 1;
  uint32_t handled = 0;
  // Without a swap the walk depends on the handled set alone; once a set
  // comes round again since the last swap, no swap can follow and the walk
  // would circle for ever, so that full round ends it.
  uint32_t seen = 1u << handled;
  for (;;) {
    int32_t b = -1;
    float a = 0.0f;
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) {
      if (handled & (1u << k)) continue;
      const float m = GameMode_GetLineupMisfit(k, five[k]);
      if (m > 0.0f && (b < 0 || m > a)) {
        b = k;
        a = m;
      }
    }
    if (b < 0) return;
    handled |= 1u << b;
    // Once all five have had their turn a new round begins, with only the current position marked,
    // so the other four are open as partners again.
    if (handled == ALL) handled = 1u << b;
    int32_t d = -1;
    // Above the largest distance in the table, 65, so the first open position is accepted.
    float e = 500.0f;
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) {
      if (handled & (1u << k)) continue;
      const float m = GameMode_GetLineupMisfit(b, five[k]);
      if (m < e) {
        d = k;
        e = m;
      }
    }
    bool swapped = false;
    if (d >= 0 && a > e) {
      const float g = GameMode_GetLineupMisfit(d, five[d]);
      const float l = GameMode_GetLineupMisfit(d, five[b]);
      // Compares the two positions before and after. If players of 0 and 1 without secondaries
      // stand in each other's place, the gain is 20 + 0.1 + 20 + 0.1 = 40.2 and they swap. Looking
      // at one position alone could make the other worse by more.
      if (a - e + g - l > 0.0f) {
        PLAYERDATA* t = five[b];
        five[b] = five[d];
        five[d] = t;
        swapped = true;
      }
    }
    if (swapped) {
      // seen holds one bit for each possible handled set. A swap changes the misfits, so sets met
      // before it prove nothing about what follows.
      seen = 0;
    } else if (seen & (1u << handled)) {
      return;
    }
    seen |= 1u << handled;
  }
}

// ------------------------------------------------------------ levels

PLAYERDATA* GameMode_GetLineupEntry(const TEAMDATA* team, int32_t level, int32_t position) {
  if (!team || level < 0 || level >= DEPTH_CHART_LEVELS || position < 0 || position >= DEPTH_CHART_POSITIONS)
    return nullptr;
  return DCL::LevelEntries(const_cast<TEAMDATA*>(team), level)[position].get();
}

void GameMode_SetLineupEntry(TEAMDATA* team, int32_t level, int32_t position, PLAYERDATA* player) {
  if (!team || level < 0 || level >= DEPTH_CHART_LEVELS || position < 0 || position >= DEPTH_CHART_POSITIONS) return;
  // Invalid arguments and teams that are not writable are ignored without a result, so callers
  // cannot tell whether the entry was stored.
  if (!RosterRecord_IsWritable(team)) return;
  DCL::LevelEntries(team, level)[position] = player;
  RosterRecord_MarkTeamModified(team);
}

// Fills the open positions of one level in passes that grow less choosy. Candidates must have been
// set up and evaluated for this level first. Without rebuild, the players already in the level
// keep their positions and only holes are filled.
int32_t GameMode_FillLineupLevel(TEAMDATA* team, int32_t level, int32_t rebuild) {
  if (!team || level < 0 || level >= DEPTH_CHART_LEVELS) return 0;
  int32_t n = DCL::candidates.count;
  // Taken from the front of the order before any sorting, so list position decides who is
  // considered here, not value.
  if (!rebuild && n > DEPTH_CHART_ACTIVE_CANDIDATES) n = DEPTH_CHART_ACTIVE_CANDIDATES;
  PLAYERDATA* slot[DEPTH_CHART_POSITIONS] = {};
  if (!rebuild) {
    int32_t filled = 0;
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) {
      // A damaged chart may name one player twice: the second reads as
      // empty, so the list never takes a player in twice.
      PLAYERDATA* p = GameMode_GetLineupEntry(team, level, k);
      if (p && !DCL::Contains(slot, k, p)) slot[k] = p;
      filled += slot[k] ? 1 : 0;
    }
    if (filled == DEPTH_CHART_POSITIONS) return 1;
  }
  DEPTH_CHART_ENTRY* list[DEPTH_CHART_MAX_CANDIDATES] = {};
  for (int32_t i = 0; i < n; ++i) {
    DEPTH_CHART_ENTRY* e = DCL::candidates.order[i];
    // Leaves out players who already stand in this level. Other levels are not looked at, so one
    // player may appear in several. The list is a copy, and sorting it leaves the shared order
    // intact for the next level.
    list[i] = e && !DCL::Contains(slot, DEPTH_CHART_POSITIONS, e->player) ? e : nullptr;
  }
  GameMode_SortCandidates(list, n);

  // Each player at his primary position first, while the top entries fit.
  const int32_t looks = n < 6 ? n : 6;
  int32_t collisions = 0;
  // Stops at the second clash. With primaries 0, 1, 1, 3, 3, 2 the first, second and fourth
  // players are placed, the fifth is the second clash, and the sixth waits for the passes below.
  for (int32_t i = 0; i < looks && collisions < 2; ++i) {
    if (!list[i]) continue;
    const int32_t p = DCL::Primary(list[i]->player);
    if (slot[p]) {
      ++collisions;
      continue;
    }
    slot[p] = list[i]->player;
    list[i] = nullptr;
  }
  // The rank of the choice is the outer loop, so each open position gets its first choice tried
  // before any falls back on its second.
  for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k)
    for (int32_t l = 0; l < DEPTH_CHART_POSITIONS; ++l) {
      if (slot[l]) continue;
      DEPTH_CHART_ENTRY* c = GameMode_FindBestCandidate(1, DEPTH_CHART_POSITION_PREFERENCE[l][k], list, n);
      if (!c) continue;
      slot[l] = c->player;
      DCL::Take(list, n, c);
    }
  for (int32_t l = 0; l < DEPTH_CHART_POSITIONS; ++l)
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS && !slot[l]; ++k) {
      DEPTH_CHART_ENTRY* c = GameMode_FindBestCandidate(1, DEPTH_CHART_POSITION_PREFERENCE[l][k], list, n);
      if (!c) continue;
      slot[l] = c->player;
      DCL::Take(list, n, c);
    }
  // Last resort: the remaining players in order of value, whatever their position and even with a
  // negative value, so a hole stays only when the list runs out.
  for (int32_t l = 0; l < DEPTH_CHART_POSITIONS; ++l)
    for (int32_t i = 0; i < n && !slot[l]; ++i) {
      if (!list[i]) continue;
      slot[l] = list[i]->player;
      list[i] = nullptr;
    }
  // Only a rebuilt level may be reshuffled; otherwise players kept from the existing chart could
  // change position.
  if (rebuild) GameMode_ImproveLineupFit(slot);
  for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) GameMode_SetLineupEntry(team, level, k, slot[k]);
  return 1;
}

int32_t GameMode_AlignRosterToStarters(TEAMDATA* team) {
  if (!team) return 0;
  const int32_t n = DCL::ListCount(team);
  int32_t moved = 0;
  for (int32_t i = 0; i < DEPTH_CHART_POSITIONS && i < n; ++i) {
    PLAYERDATA* starter = team->starters[i].get();
    if (!starter || team->players[i].get() == starter) continue;
    // Searches only behind i, so starters already lined up stay put. Swapping, not overwriting,
    // keeps all players on the list; a starter who is not listed is passed over.
    for (int32_t j = i + 1; j < n; ++j) {
      if (team->players[j].get() != starter) continue;
      PLAYERDATA* other = team->players[i].get();
      DCL::StoreListSlot(team, i, starter);
      DCL::StoreListSlot(team, j, other);
      moved = 1;
      break;
    }
  }
  return moved;
}

int32_t GameMode_FillLineup(TEAMDATA* team, int32_t lineup) {
  if (!team || lineup < 1 || lineup > DEPTH_CHART_LEVELS || team->player_count < 5) return 0;
  // lineup counts from 1 and levels from 0, so lineup 1 is the starting five. The workspace is
  // emptied afterwards, so nothing may rely on its candidates after this call.
  GameMode_RebuildLineupLevel(team, lineup - 1, 0, nullptr, 0.0f);
  GameMode_ClearCandidates(nullptr);
  return 1;
}

// Returns 1 only when the starters were rebuilt and the player list had to be reordered; 0 is also
// the normal result for other levels. The fixed player and value matter for level 0 alone. The
// workspace stays filled for the caller.
int32_t GameMode_RebuildLineupLevel(TEAMDATA* team, int32_t level, int32_t clear, PLAYERDATA* fixed_player,
                                    float fixed_value) {
  if (!team || level < 0 || level >= DEPTH_CHART_LEVELS || team->player_count < 5) return 0;
  GameMode_SetUpCandidates(team);
  if (clear)
    for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) GameMode_SetLineupEntry(team, level, k, nullptr);
  if (level == 0) {
    GameMode_EvaluateCandidates(DCL::STARTER_MODE, fixed_player, fixed_value);
    // For the starters, clear also means rebuild: all candidates compete and the result is
    // improved by swaps. Other levels are refilled from the active candidates without that step.
    GameMode_FillLineupLevel(team, 0, clear);
    return GameMode_AlignRosterToStarters(team);
  }
  GameMode_EvaluateCandidates(level + 1, nullptr, 0.0f);
  GameMode_FillLineupLevel(team, level, 0);
  return 0;
}

// ------------------------------------------------------------ the list

int32_t GameMode_ArrangeRoster(TEAMDATA* team, int32_t rebuild, PLAYERDATA* career_player, int32_t career_slot) {
  if (!team || team->player_count < 5) return 0;
  const int32_t count = DCL::ListCount(team);
  // Kept unclamped, because the team's count is lowered for a while below and must come back
  // exactly.
  const int32_t stored_count = team->player_count;
  const int32_t mode = GameMode_GetLeagueMode();
  int32_t r = rebuild;
  PLAYERDATA* c = career_player;
  int32_t a = career_slot;
  if (mode == DCL::LEAGUE_MODE_CAREER && c) r = 1;
  // In these two modes teams not run by a user are rebuilt whatever the caller asked, except those
  // of the free division.
  if ((mode == DCL::LEAGUE_MODE_FRANCHISE || mode == DCL::LEAGUE_MODE_PLAYOFFS) && !GameMode_IsUserTeam(team) &&
      RosterRecord_ReadField(team, TEAMDATA_DIVISION) != DCL::FREE_DIVISION)
    r = 1;
  if (c && !GameMode_IsPlayerAvailable(c)) a = DCL::CAREER_SLOT_OUT;

  PLAYERDATA* list_a[DEPTH_CHART_MAX_CANDIDATES];
  PLAYERDATA* list_b[DEPTH_CHART_MAX_CANDIDATES];
  int32_t na = 0, nb = 0;
  bool c_listed = false;
  for (int32_t i = 0; i < count; ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (p && p == c) c_listed = true;
    const int32_t available = GameMode_IsPlayerAvailable(p);
    // list_a holds those who may play, list_b the rest. Without a rebuild, list_a is also limited
    // to the active number, so available players can land in list_b.
    if ((r || na < DEPTH_CHART_ACTIVE_CANDIDATES) && available && !(p == c && a == DCL::CAREER_SLOT_OUT)) {
      list_a[na++] = p;
    } else {
      list_b[nb++] = p;
      // The first unavailable player turns the arrangement into a rebuild: the limit no longer
      // applies to those after him, and the starters are chosen afresh.
      if (!r && !available) r = 1;
    }
  }

  int32_t target = -1;
  float fixed_value = 0.0f;
  if (c && a != 0) {
    fixed_value = DCL::CAREER_BENCH_VALUE;
    // Bench slot 1 is list index 5. Slot 7 is index 11 on a list of 13, but on a list of 10 it is
    // held to the last index, 9, where a player who sits out also goes.
    target = a != DCL::CAREER_SLOT_OUT && a + 4 < count - 1 ? a + 4 : count - 1;
  } else if (c) {
    fixed_value = DCL::CAREER_STARTER_VALUE;
    r = 1;
    // Index 0 reserves nothing: a place is held only for targets above 4, and as a starter he is
    // placed with the five.
    target = 0;
  }
  // A career player off this list is never written into it.
  if (!c_listed) target = -1;

  for (int32_t i = 0; i < na; ++i) DCL::StoreListSlot(team, i, list_a[i]);
  const bool b_out = na >= 5;
  if (b_out) {
    // Hides list_b from the candidate set-up inside RebuildLineupLevel by shortening the list for
    // the duration of the call. With fewer than five in list_a they must stay visible, or the five
    // could not be filled.
    DCL::StoreCount(team, na);
    for (int32_t i = 0; i < nb; ++i) DCL::StoreListSlot(team, na + i, nullptr);
  } else {
    for (int32_t i = 0; i < nb; ++i) DCL::StoreListSlot(team, na + i, list_b[i]);
  }
  GameMode_RebuildLineupLevel(team, 0, r, c, fixed_value);
  if (b_out) {
    // Must run before the early returns below, or the hidden players would be lost from the team.
    for (int32_t i = 0; i < nb; ++i) DCL::StoreListSlot(team, na + i, list_b[i]);
    DCL::StoreCount(team, stored_count);
  }

  // The starters lead the list. A five with a hole (a list with fewer than
  // five players in it) keeps the list as it stands: the placement below
  // only holds a permutation of the list when all five are listed.
  PLAYERDATA* five[DEPTH_CHART_POSITIONS];
  for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) {
    five[k] = team->starters[k].get();
    if (!five[k] || !(DCL::Contains(list_a, na, five[k]) || DCL::Contains(list_b, nb, five[k]))) return 1;
    for (int32_t j = 0; j < k; ++j)
      if (five[j] == five[k]) return 1;
  }
  for (int32_t k = 0; k < DEPTH_CHART_POSITIONS; ++k) {
    // Starters take slots 0 to 4 in position order and leave their lists, so the loop that writes
    // the bench does not store them twice.
    DCL::StoreListSlot(team, k, five[k]);
    if (five[k] == c) target = -1;
    if (!DCL::Remove(list_a, &na, five[k])) DCL::Remove(list_b, &nb, five[k]);
  }
  // A career player meant to start who did not make the five stays listed.
  if (target > 4) {
    // Taken out here because the bench loop leaves his slot free and he is stored there last.
    if (!DCL::Remove(list_a, &na, c)) DCL::Remove(list_b, &nb, c);
  }
  if (r) GameMode_OrderByCandidates(list_a, na);
  int32_t slot = DEPTH_CHART_POSITIONS;
  for (int32_t i = 0; i < na + nb; ++i) {
    // Steps over the reserved slot. On a list of 13 with target 7, the seven others go to 5, 6 and
    // 8 to 12.
    if (slot == target) ++slot;
    DCL::StoreListSlot(team, slot++, i < na ? list_a[i] : list_b[i - na]);
  }
  if (target > 4) DCL::StoreListSlot(team, target, c);
  return 1;
}

// ------------------------------------------------------------ the build

int32_t GameMode_BuildDepthChart(int32_t rebuild) {
  // The team comes from the workspace, so callers put it there with GameMode_ClearCandidates(team)
  // first.
  TEAMDATA* team = DCL::candidates.team;
  if (!team) return 1;
  PLAYERDATA* career = nullptr;
  const int32_t n = DCL::ListCount(team);
  for (int32_t i = 0; i < n; ++i) {
    PLAYERDATA* p = team->players[i].get();
    if (!p) continue;
    if (GameMode_IsCareerPlayer(p)) career = p;
    // Done before any level is filled, since filling without rebuild keeps whoever already stands
    // in an entry.
    if (!GameMode_IsPlayerAvailable(p)) GameMode_RemoveFromDepthChart(team, p, 1);
  }
  // Slot 7 is provisional for a career player; the role service below can supply another slot for
  // a second arrangement.
  GameMode_ArrangeRoster(team, rebuild, career, 7);
  // The workspace still holds the candidates ArrangeRoster set up, which leaves out list_b when at
  // least five others were found. That keeps unavailable players off these levels too. Only the
  // values change, with mode level + 1 for each level.
  for (int32_t level = 1; level < DEPTH_CHART_LEVELS; ++level) {
    GameMode_EvaluateCandidates(level + 1, nullptr, 0.0f);
    GameMode_FillLineupLevel(team, level, 0);
  }

  PLAYERDATA* placed = nullptr;
  int32_t slot = 0;
  if (career) {
    if (DCL::services.get_career_role) {
      placed = career;
      slot = DCL::services.get_career_role(career, team);
    }
  } else if (GameMode_GetLeagueMode() == DCL::LEAGUE_MODE_CAREER && GameMode_GetCareerPlayer()) {
    const int32_t group = RosterRecord_ReadField(team, TEAMDATA_GROUP);
    // He is not on this team's list, so ArrangeRoster does not write him into it. Career mode with
    // a player given does force a rebuild of the starters, though.
    if (group == DCL::SELECTION_GROUP_A || group == DCL::SELECTION_GROUP_B) placed = GameMode_GetCareerPlayer();
  }
  if (placed) {
    GameMode_ArrangeRoster(team, rebuild, placed, slot);
    // Mode 2 belongs to level 1, which is filled again after the second arrangement has set up the
    // candidates anew. With rebuild 0 its existing entries stay.
    GameMode_EvaluateCandidates(2, nullptr, 0.0f);
    GameMode_FillLineupLevel(team, 1, rebuild);
  }

  // Roles and minutes come after the last change to the list and the levels, so they work from the
  // finished chart.
  if (DCL::services.assign_player_roles) DCL::services.assign_player_roles(team);
  GameMode_DistributeMinutes(team, 1, 1);
  return 1;
}

int32_t GameMode_FillDepthChart(TEAMDATA* team, int32_t rebuild, int32_t clear) {
  if (!team) return 0;
  int32_t minimum = 5;
  if (GameMode_GetLeagueMode() == DCL::LEAGUE_MODE_CAREER) {
    const int32_t n = DCL::ListCount(team);
    // A team with the career player on it needs six players instead of five.
    for (int32_t i = 0; i < n; ++i)
      if (team->players[i].get() && GameMode_IsCareerPlayer(team->players[i].get())) minimum = 6;
  }
  if (team->player_count < minimum) return 0;
  GameMode_ClearCandidates(team);
  // Starting at level 0 empties the starters as well, unlike the clear in EnsureDepthChart, which
  // starts at level 1 and spares them.
  if (rebuild || clear) DCL::ClearLevels(team, 0);
  GameMode_BuildDepthChart(rebuild);
  if (rebuild) {
    if (!GameMode_IsUserTeam(team) && DCL::services.assign_player_roles) DCL::services.assign_player_roles(team);
    GameMode_DistributeMinutes(team, 1, 1);
  }
  return 1;
}

int32_t GameMode_EnsureDepthChart(TEAMDATA* team, int32_t clear) {
  if (!team || team->player_count < 8) return 0;
  if (clear) {
    DCL::ClearLevels(team, 1);
  } else {
    int32_t filled = 0;
    for (const auto& entry : team->depth_chart) filled += entry.get() ? 1 : 0;
    // The starters are not counted. A chart with all its bench entries set is accepted as it
    // stands, without checking who is in it.
    if (filled == 5 * (DEPTH_CHART_LEVELS - 1)) return 1;
  }
  GameMode_ClearCandidates(team);
  // Without rebuild, entries still set are kept and only the holes are filled, apart from players
  // who are no longer available.
  return GameMode_BuildDepthChart(0);
}

void GameMode_RemoveFromDepthChart(TEAMDATA* team, const PLAYERDATA* player, int32_t also_starters) {
  if (!team || !player) return;
  // The 30 entries are six levels of five positions. Removal leaves holes and does not move anyone
  // up; a later fill has to close them.
  DCL::ClearEntries(team, team->depth_chart, 30, player);
  if (also_starters) DCL::ClearEntries(team, team->starters, 5, player);
}
