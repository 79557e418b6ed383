// The in-match teams of the fuzz targets that read game slots: two sides
// of twelve player rows (side bits 10-11 of the flag word set), each row's
// slot its index within its side. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"

namespace fuzz_match_rows {

constexpr int32_t kSide = 12;
inline PLAYERDATA rows[2][kSide];

inline int32_t SideOf(const PLAYERDATA* p) {
  for (int32_t s = 0; s < 2; ++s)
    if (p >= rows[s] && p < rows[s] + kSide) return s;
  return -1;
}

inline PLAYERDATA* Next(const PLAYERDATA* p, int32_t side) {
  if (SideOf(p) != side) return nullptr;
  const int32_t i = static_cast<int32_t>(p - rows[side]) + 1;
  return i < kSide ? &rows[side][i] : nullptr;
}

// Marks every row with its side and makes the two sides the match's teams.
inline void InstallTeams() {
  for (int32_t s = 0; s < 2; ++s)
    for (PLAYERDATA& r : rows[s]) r.word116 = static_cast<uint32_t>(s) << 10;
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return &rows[0][0]; };
  t.home_next = [](const PLAYERDATA* p) { return Next(p, 0); };
  t.away_first = [] { return &rows[1][0]; };
  t.away_next = [](const PLAYERDATA* p) { return Next(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) {
    const int32_t s = SideOf(p);
    return s < 0 ? -1 : static_cast<int32_t>(p - rows[s]);
  };
  Player_SetMatchTeams(&t);
}

// The match of the snapshot seeds: these teams, five a side and seven on
// each bench, then the staff kinds in the game start's order, so that
// actor ids match; the rules, game states and ball at their start.
inline void StartSeedMatch() {
  InstallTeams();
  Actor_ClearActorList();
  int32_t id = Player_AllocatePlayerActors(10, 0);
  id = Player_AllocateBenchActors(14, id);
  id = Actor_AllocateCoaches(2, id);
  id = Actor_AllocateSecondCoaches(2, id);
  Actor_AllocateReferees(3, id);
  Player_BindTeams(5, 7, 5, 7);
  Rules_ResetState();
  Player_ResetGameState();
  Ball_ResetCurrentBall();
}

}  // namespace fuzz_match_rows
