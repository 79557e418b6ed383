// The living-season imports on hostile downloaded packages: the load of
// "kavtoday.iff" and of the live feed, whose data and version items come
// from the input, handed to the program's own importers (the franchise
// engine's import and the online client's live feed). Input: a flag byte
// (bit 0 the package failed to load, bit 1 no version item, bit 2 a
// second download version for the live feed), a version-item length byte,
// then the version item and the data item. Whatever the package holds, a
// load that does not succeed must leave the living schedule and its saved
// words as they were, the league's own schedule current, and the living
// season still loaded; the live feed must change nothing but the version
// it has seen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "league/game_mode/season/living_season.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "modes/franchise/living_import.h"
#include "online/sync/living_downloads.h"

namespace {

constexpr SCHEDULE_CAPACITIES kLeague = {4, 2, 2, 1, 1};

struct PACKAGE {
  int32_t state = 1;
  bool has_version = true;
  std::vector<uint8_t> version, data;
};
PACKAGE package;
uint32_t download_version = 3;
uint32_t feed_version = 5;

GAMEMODE_LIVING_SERVICES Services() {
  GAMEMODE_LIVING_SERVICES s = {};
  s.get_download_version = [](const char* name, uint32_t* version) {
    *version = std::strcmp(name, GAMEMODE_LIVING_PACKAGE) == 0 ? download_version : feed_version;
    return 1;
  };
  s.is_service_reachable = [] { return 1; };
  s.is_download_complete = [] { return 1; };
  s.load_package = [](const char*, GAMEMODE_SHARED_CACHE*) -> void* { return &package; };
  s.get_package_state = [](void* p) { return static_cast<PACKAGE*>(p)->state; };
  s.find_package_item = [](void* p, int32_t item, uint32_t* size) -> const void* {
    const PACKAGE* k = static_cast<PACKAGE*>(p);
    if (item == GAMEMODE_LIVING_ITEM_VERSION && !k->has_version) return nullptr;
    const std::vector<uint8_t>& bytes = item == GAMEMODE_LIVING_ITEM_VERSION ? k->version : k->data;
    *size = static_cast<uint32_t>(bytes.size());
    return bytes.data();
  };
  s.import_living_data = Franchise_ImportLivingSeason;
  s.apply_live_feed = Online_ApplyLiveFeed;
  return s;
}

struct SETUP {
  std::vector<uint8_t> living;
  SCHEDULE* league = nullptr;
  SETUP() {
    RosterData_InitScheduleModule();
    league = RosterData_AllocSchedule(nullptr, kLeague);
    if (!league) abort();
    RosterData_SetSchedule(league);
    RosterData_InsertGame(league, RosterData_MakeDate(2011, 10, 2, 19, 30));
    const GAMEMODE_LIVING_SERVICES s = Services();
    GameMode_SetLivingServices(&s);
    GameMode_EnableLivingSeason();
    GameMode_EnsureLivingSchedule();
    SCHEDULE* schedule = GameMode_GetLivingSchedule();
    if (!schedule) abort();
    for (int32_t i = 0; i < 6; ++i) {
      SCHEDULE_GAME* g = RosterData_InsertGame(schedule, RosterData_MakeDate(2010, 10, 3 + i / 2, 19, 30));
      RosterData_SetGamePeriodScore(g, i & 1, 0, 20 + i);
    }
    GameMode_SetLivingDate(RosterData_MakeDate(2010, 10, 4, 0, 0));
    living = Saved();
  }
  static std::vector<uint8_t> Saved() {
    std::vector<uint8_t> out(GameMode_GetLivingSaveSize());
    GameMode_WriteLivingSave(out.data());
    return out;
  }
};

SETUP& Setup() {
  static SETUP* setup = new SETUP();
  return *setup;
}

std::vector<uint8_t> LeagueSchedule() {
  std::vector<uint8_t> out(RosterData_GetScheduleByteSize());
  RosterData_SaveSchedule(out.data());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  SETUP& setup = Setup();
  if (!GameMode_ReadLivingSave(setup.living.data(), static_cast<uint32_t>(setup.living.size()))) abort();
  const uint8_t flags = data[0];
  const size_t version_bytes = data[1] < size - 2 ? data[1] : size - 2;
  package.state = flags & 1 ? -1 : 1;
  package.has_version = !(flags & 2);
  package.version.assign(data + 2, data + 2 + version_bytes);
  package.data.assign(data + 2 + version_bytes, data + size);
  // The saved words name download 3 and live feed 0: a load takes the package.
  download_version = 3;
  feed_version = flags & 4 ? 7 : 5;
  const std::vector<uint8_t> league = LeagueSchedule();

  const int32_t loaded = GameMode_LoadLivingSeason(nullptr, 1);
  if (RosterData_GetSchedule() != setup.league || LeagueSchedule() != league) abort();
  if (!loaded) {
    if (GameMode_GetLivingLoadResult() != GAMEMODE_LIVING_FAILED || SETUP::Saved() != setup.living) abort();
    if (!GameMode_IsLivingSeasonLoaded()) abort();
  }

  const std::vector<uint8_t> before = SETUP::Saved();
  GameMode_LoadLiveFeed(nullptr);
  GameMode_UpdateLivingSeason();
  if (!GameMode_IsLiveFeedIdle() || GameMode_GetLivingWords().live_feed_version != feed_version) abort();
  std::vector<uint8_t> after = SETUP::Saved();
  std::memcpy(after.data() + offsetof(GAMEMODE_LIVING_WORDS, live_feed_version),
              before.data() + offsetof(GAMEMODE_LIVING_WORDS, live_feed_version), 4);
  if (after != before) abort();
  if (RosterData_GetSchedule() != setup.league || LeagueSchedule() != league) abort();
  return 0;
}
