// The player references of a damaged game snapshot. Input: the player
// pool's block then the bench pool's (4 bytes a record), then the team AI
// records' block (2 x 25 words). A refused pool block must bind nothing; an
// accepted one must give every record null or one of the match's players,
// and writing the pools again must give the same bytes. The team AI block
// gives every reference none or a player (an actor) of the match, whatever
// its words; read whole, it writes back the same bytes. The matchup tables'
// section after it is read whole or not at all: refused, no table changes;
// accepted, every reference is none or a match player and writing gives the
// same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/matchup_save.h"
#include "gameplay/behavior/modules/module_routines.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/records/player_data.h"
#include "tests/fuzz/fuzz_match_rows.h"

namespace {

constexpr int32_t kRecords = ACTOR_PLAYER_POOL + ACTOR_BENCH_POOL;
using fuzz_match_rows::rows;
using fuzz_match_rows::SideOf;

void SetUpMatch() {
  fuzz_match_rows::InstallTeams();
  Actor_ClearActorList();
  Player_AllocateBenchActors(14, Player_AllocatePlayerActors(8, 0));
  Player_BindTeams(4, 7, 4, 7);
}

PLAYERDATA* RecordPlayer(int32_t n) {
  return n < ACTOR_PLAYER_POOL ? Actor_GetPlayerPoolRecord(n)->player
                               : Actor_GetBenchPoolRecord(n - ACTOR_PLAYER_POOL)->player;
}

int32_t Serialize(uint8_t* buffer, size_t size, int32_t mode) {
  TEAMAI_STREAM s{buffer, buffer + size, mode};
  const int32_t a = Actor_SerializePlayerRefs(&s);
  const int32_t b = Actor_SerializeBenchPlayerRefs(&s);
  return a && b ? 1 : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpMatch(), true);
  (void)ready;
  uint8_t original[4 * kRecords];
  if (!Serialize(original, sizeof original, TEAMAI_STREAM_WRITE)) abort();
  PLAYERDATA* before[kRecords];
  for (int32_t n = 0; n < kRecords; ++n) before[n] = RecordPlayer(n);

  uint8_t input[4 * kRecords + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES + BALL_MATCHUP_STREAM_BYTES + 8];
  const size_t used = size < sizeof input ? size : sizeof input;
  if (used) std::memcpy(input, data, used);
  TEAMAI_STREAM players{input, input + used, TEAMAI_STREAM_READ};
  const int32_t players_ok = Actor_SerializePlayerRefs(&players);
  if (!players_ok)
    for (int32_t n = 0; n < ACTOR_PLAYER_POOL; ++n)
      if (RecordPlayer(n) != before[n]) abort();
  TEAMAI_STREAM bench{players.cursor, input + used, TEAMAI_STREAM_READ};
  const int32_t bench_ok = Actor_SerializeBenchPlayerRefs(&bench);
  if (!bench_ok)
    for (int32_t n = ACTOR_PLAYER_POOL; n < kRecords; ++n)
      if (RecordPlayer(n) != before[n]) abort();
  for (int32_t n = 0; n < kRecords; ++n)
    if (RecordPlayer(n) && SideOf(RecordPlayer(n)) < 0) abort();
  if (players_ok && bench_ok) {
    uint8_t again[4 * kRecords];
    if (!Serialize(again, sizeof again, TEAMAI_STREAM_WRITE) || std::memcmp(again, input, sizeof again) != 0) abort();
  }
  // The team AI block after the pools, when the input reaches it.
  TeamAI_ResetRecords();
  uint8_t* block = bench.cursor;
  TEAMAI_STREAM ai{block, input + used, TEAMAI_STREAM_READ};
  const int32_t ai_ok = Behavior_SerializeTeamAiRecords(&ai);
  if (input + used - block < BEHAVIOR_TEAMAI_SNAPSHOT_BYTES) {
    if (ai_ok || ai.cursor != block) abort();
  } else {
    if (ai.cursor != block + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES) abort();
    for (int32_t side = 0; side < 2; ++side) {
      const TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
      for (int32_t i = 0; i < 5; ++i) {
        if (r->requested[i] && SideOf(r->requested[i]) < 0) abort();
        if (r->pairs[i].entering && SideOf(r->pairs[i].entering) < 0) abort();
        bool found = !r->pairs[i].leaving;
        for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !found; a = Actor_GetNextOfKind(a)) found = a == r->pairs[i].leaving;
        if (!found) abort();
      }
    }
    if (ai_ok) {
      uint8_t again[BEHAVIOR_TEAMAI_SNAPSHOT_BYTES];
      TEAMAI_STREAM out{again, again + sizeof again, TEAMAI_STREAM_WRITE};
      if (!Behavior_SerializeTeamAiRecords(&out) || std::memcmp(again, block, sizeof again) != 0) abort();
    }
  }
  TeamAI_ResetRecords();
  // The matchup section, read from where the team AI block would end.
  if (input + used - block >= BEHAVIOR_TEAMAI_SNAPSHOT_BYTES) {
    MultiAnim_ResetMatchupTables();
    static MATCHUP_TABLE before[2];
    before[0] = *MultiAnim_GetMatchupTable(0), before[1] = *MultiAnim_GetMatchupTable(1);
    uint8_t* section = block + BEHAVIOR_TEAMAI_SNAPSHOT_BYTES;
    TEAMAI_STREAM m{section, input + used, TEAMAI_STREAM_READ};
    const int32_t m_ok = Ball_SaveMatchupTables(&m);
    for (int32_t side = 0; side < 2; ++side) {
      const MATCHUP_TABLE* t = MultiAnim_GetMatchupTable(side);
      if (!m_ok && (std::memcmp(t->own, before[side].own, sizeof t->own) != 0 ||
                    std::memcmp(t->players, before[side].players, sizeof t->players) != 0 ||
                    t->count != before[side].count))
        abort();
      for (PLAYERDATA* p : t->players)
        if (p && SideOf(p) < 0) abort();
      for (const auto& row : t->assisters)
        for (PLAYERDATA* p : row)
          if (p && SideOf(p) < 0) abort();
    }
    if (m_ok != (m.cursor == section + BALL_MATCHUP_STREAM_BYTES) || (!m_ok && m.cursor != section)) abort();
    if (m_ok) {
      static uint8_t again[BALL_MATCHUP_STREAM_BYTES];
      TEAMAI_STREAM out{again, again + sizeof again, TEAMAI_STREAM_WRITE};
      if (!Ball_SaveMatchupTables(&out) || std::memcmp(again, section, sizeof again) != 0) abort();
    }
    MultiAnim_ResetMatchupTables();
  }
  // The next run starts from the same pools.
  TEAMAI_STREAM restore{original, original + sizeof original, TEAMAI_STREAM_READ};
  if (!Actor_SerializePlayerRefs(&restore) || !Actor_SerializeBenchPlayerRefs(&restore)) abort();
  return 0;
}
