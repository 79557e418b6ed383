// The per-game states read from a damaged synchronisation or save stream.
// Input: the stream of the 40 states (player game slot, rules counters,
// the 84-byte block each). A refused read must leave every state as it
// was; an accepted one must give every state null or a player of the
// match, an injury type of the table and an injury state 0..4, and
// writing the states again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/teams/injury_types.h"
#include "league/records/player_data.h"
#include "tests/fuzz/fuzz_match_rows.h"

namespace {

using fuzz_match_rows::kSide;
using fuzz_match_rows::rows;
using fuzz_match_rows::SideOf;

void SetUpMatch() {
  fuzz_match_rows::InstallTeams();
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < kSide; ++i) rows[s][i].word52 = static_cast<uint32_t>(i * 3) << 17;  // minutes per game
  Actor_ClearActorList();
  Player_AllocateBenchActors(14, Player_AllocatePlayerActors(10, 0));
  Player_BindTeams(5, 7, 5, 7);
  Rules_ResetState();
  Player_ResetGameState();
}

std::vector<unsigned char> Snapshot() {
  std::vector<unsigned char> bytes(sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
  std::memcpy(bytes.data(), static_cast<const void*>(Player_GetGameStates()), bytes.size());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUpMatch(), true);
  (void)ready;
  const size_t full = Player_GetGameStateStreamSize();
  std::vector<uint8_t> original(full);
  TEAMAI_STREAM write{original.data(), original.data() + full, TEAMAI_STREAM_WRITE};
  if (!Player_SerializeGameStates(&write)) abort();
  const std::vector<unsigned char> before = Snapshot();

  std::vector<uint8_t> input(data, data + (size < full + 8 ? size : full + 8));
  TEAMAI_STREAM read{input.data(), input.data() + input.size(), TEAMAI_STREAM_READ};
  const int32_t ok = Player_SerializeGameStates(&read);
  if (!ok) {
    if (Snapshot() != before || read.cursor != input.data()) abort();
    return 0;
  }
  const PLAYER_GAME_STATE* states = Player_GetGameStates();
  for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) {
    const PLAYER_GAME_STATE& s = states[i];
    if (s.player && SideOf(s.player) < 0) abort();
    if (s.injury_type < 0 || s.injury_type >= INJURY_TYPE_COUNT || s.injury_state < 0 || s.injury_state > 4) abort();
  }
  std::vector<uint8_t> again(full);
  TEAMAI_STREAM rewrite{again.data(), again.data() + full, TEAMAI_STREAM_WRITE};
  if (!Player_SerializeGameStates(&rewrite) || std::memcmp(again.data(), input.data(), full) != 0) abort();
  // The next run starts from the same states.
  TEAMAI_STREAM restore{original.data(), original.data() + full, TEAMAI_STREAM_READ};
  if (!Player_SerializeGameStates(&restore) || Snapshot() != before) abort();
  return 0;
}
