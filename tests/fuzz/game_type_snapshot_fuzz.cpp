// The game-type snapshot read back from a league save. Input: the 512-byte
// block (shorter inputs are padded with zeros, longer ones cut). A refused
// import must leave the buffer and the game type as they were; an accepted
// one must restore the saved entries and rules into the normal game and
// write back the same first 56 bytes, or, for a block of zeros, restore
// nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/game_type_save.h"
#include "gameplay/gametype/normal/normal_game.h"
#include "league/game_mode/settings/general_options.h"

namespace {

std::vector<uint8_t> Exported() {
  std::vector<uint8_t> b(GAMETYPE_SNAPSHOT_SIZE);
  GameType_ExportSnapshot(b.data());
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameMode_SetLocalOptionB(1);
  GameType_InstallNormalGame(nullptr);
  GameType_SaveSnapshot();
  const std::vector<uint8_t> before = Exported();
  std::vector<uint8_t> input(GAMETYPE_SNAPSHOT_SIZE, 0);
  std::memcpy(input.data(), data, size < input.size() ? size : input.size());

  if (!GameType_ImportSnapshot(input.data())) {
    if (Exported() != before || GameType_GetCurrentStateId() != 1 || GameType_GetRuleWord(4) != 5) abort();
    return 0;
  }
  // A block of zeros (a league saved before any match ended) is taken and
  // restores nothing.
  if (input == std::vector<uint8_t>(GAMETYPE_SNAPSHOT_SIZE, 0)) {
    if (GameType_RestoreSnapshot() || Exported() != input || GameType_GetCurrentStateId() != 1 ||
        GameType_GetRuleWord(4) != 5)
      abort();
    GameType_DestroyCurrent();
    return 0;
  }
  if (!GameType_RestoreSnapshot()) abort();
  const uint32_t per_side = GameType_GetRuleWord(4);
  const float seconds = GameType_GetStateTime();
  if (per_side < 1 || per_side > 5 || GameType_GetRuleWord(5) > 12) abort();
  if (GameType_GetCurrentStateId() < 0 || GameType_GetCurrentStateId() > 20 || !std::isfinite(seconds) ||
      seconds < 0.0f)
    abort();
  GameType_SaveSnapshot();
  if (std::memcmp(Exported().data(), input.data(), 56) != 0) abort();
  GameType_DestroyCurrent();
  return 0;
}
