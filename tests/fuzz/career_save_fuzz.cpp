// The career save block on hostile bytes, over a tiny installed league,
// with the program's own owners of the block's sections installed
// (profiles, moments, marquee table, accomplishments, scene tables,
// draft-room scene, script values, topics). Input: a whole block (when
// long enough) or (offset, value) word pairs patched into the block of a
// set-up career. A refused block must leave the career and every section
// owner byte for byte; an accepted one must save back to the bytes it was
// loaded from, with the create-player session handle cleared, and its
// career player lookups must stay inside the roster whatever the index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "shell/main/career/career_goal_services.h"
#include "shell/main/career/career_money_services.h"
#include "shell/main/career/career_offer_services.h"
#include "shell/main/career/career_services.h"
#include "tests/fuzz/fuzz_patch.h"
#include "tests/fuzz/fuzz_small_league.h"

namespace {

std::vector<uint8_t> Save() {
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  return block;
}

const std::vector<uint8_t>& Base() {
  static const std::vector<uint8_t> base = [] {
    fuzz_small_league::Install();
    Main_InstallCareerServices();
    Main_InstallCareerGoalServices();
    Main_InstallCareerMoneyServices();
    Main_InstallCareerOfferServices();
    GameMode_ClearLeagueHeader();
    GameMode_SetLeagueMode(3);
    GameMode_ResetCareerState();
    GameMode_SetCareerPlayerIndex(1);
    GameMode_SetCareerPoints(0, 250);
    GameMode_SetRecordedGames(3);
    GameMode_SetTargetStage(2);
    return Save();
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t>& base = Base();
  std::vector<uint8_t> candidate = Fuzz_PatchedBlock(base, data, size);
  candidate.resize(base.size());
  const std::vector<uint8_t> before = Save();
  if (!GameMode_ReadCareerSave(candidate.data())) {
    if (Save() != before) abort();
    return 0;
  }
  std::vector<uint8_t> expected = candidate;
  std::memset(expected.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_DATA] + offsetof(CAREER_DATA, CreateSession), 0,
              4);
  if (Save() != expected) abort();
  if (!fuzz_small_league::Inside(GameMode_GetCareerPlayer())) abort();
  if (!fuzz_small_league::Inside(GameMode_GetCareerPlayerInGame())) abort();
  if (!fuzz_small_league::Inside(GameMode_GetCareerPlayerTeam())) abort();
  if ((GameMode_GetCareerPlayer() == nullptr) != (GameMode_GetCareerPlayerId() == -1)) abort();
  if (!GameMode_ReadCareerSave(base.data())) abort();
  return 0;
}
