/*
 * Keeps a second schedule beside the league's own, fills it from a downloaded package and lends
 * one of its games to a match. Loading is a state machine stepped once a frame: wait for the sync,
 * load and import the package, hand the games to the recorder in slices, then wait for the store.
 * For a match the order is prepare, install, restore; the restore puts back the altered records
 * and the displaced current schedule. One global state carries all this between calls, and the
 * outside is reached through a table of callbacks that may be null.
 */
#include "league/game_mode/season/living_season.h"

#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace living_season_local {

// The front end's view, kept for its callers.
GAMEMODE_LIVING_SEASON front;

GAMEMODE_LIVING_SERVICES services;

// A living-season game that replaces the real record for a match, and a
// second game of the same two teams that day, whose box score is cleared
// meanwhile.
struct PENDING {
  // The copy given to the caller, with the teams in the order of the match; saved keeps the record
  // as it was.
  SCHEDULE_GAME play;
  SCHEDULE_GAME saved;
  SCHEDULE_GAME second_saved;
  // Points into the living schedule's own game list, so it must not outlive that schedule.
  SCHEDULE_GAME* address;
  SCHEDULE_GAME* second_address;
  // Set once the record in the list has been overwritten; until then there is nothing to give
  // back.
  int32_t restore;
};

// States: 1 waits for the sync, 2 decides whether a package is needed, 3 waits for it, 4 records
// the games, 5 waits for the store, 6 marks success, 7 holds briefly before the end. in_state
// restarts with each state, total runs through the whole load.
struct MACHINE {
  int32_t state = 1;
  float total = 0.0f;
  float in_state = 0.0f;
  void* package = nullptr;
};

// Assigning a fresh STATE forgets the schedule and package pointers, so whoever resets it must
// release those first.
struct STATE {
  int32_t enabled;
  int32_t allocated;
  int32_t loaded;
  int32_t installed;
  // The schedule was given up by GameMode_ReleaseLivingSchedule, and the restore after the match
  // has to allocate it again.
  int32_t parked;
  int32_t live_feed_busy;
  int32_t result;
  int32_t waiting_text;
  // Copied byte for byte as the head of the save block, so a change of its layout changes the save
  // format.
  GAMEMODE_LIVING_WORDS words;
  SCHEDULE* schedule;
  SCHEDULE* displaced;  // the league's schedule while a living game is installed
  PENDING pending;
  MACHINE machine;
  // The next game to record; it lives here because the import is spread over many frames.
  int32_t import_index;
  float frame_time;
  void* live_feed_package;
};
STATE state;

constexpr int32_t kCancelSlots = 10;
// Guarantees progress: this many games are recorded per call even when the time budget is already
// spent.
constexpr int32_t kMinImportPerSlice = 5;

// Runs the body with the living schedule as the current one, giving the
// previous current schedule back afterwards.
template <typename F>
auto WithLiving(F&& body) {
  SCHEDULE* previous = RosterData_GetSchedule();
  RosterData_ClearSchedule(nullptr);
  RosterData_SetSchedule(state.schedule);
  // The destructor gives the schedule back on every way out of the body, after its return value
  // has been formed.
  struct BACK {
    SCHEDULE* previous;
    ~BACK() {
      RosterData_ClearSchedule(nullptr);
      RosterData_SetSchedule(previous);
    }
  } back{previous};
  return body();
}

// A sync that never started counts as settled, and so does a world without the two callbacks.
int32_t SyncSettled() {
  const auto& s = services;
  const int32_t running = s.is_sync_running ? s.is_sync_running() : 0;
  const int32_t done = s.is_sync_done ? s.is_sync_done() : 0;
  return done || !running;
}

// The version is zeroed first, so a caller that ignores the result reads 0 on failure.
int32_t DownloadVersion(const char* name, uint32_t* version) {
  *version = 0;
  return services.get_download_version && services.get_download_version(name, version) ? 1 : 0;
}

// Nulls the caller's own pointer, which makes a second drop harmless.
void DropPackage(void*& package) {
  if (package && services.unload_package) services.unload_package(package);
  package = nullptr;
}

int32_t ReadVersionItem(void* package, uint32_t* version) {
  uint32_t size = 0;
  const void* item =
      services.find_package_item ? services.find_package_item(package, GAMEMODE_LIVING_ITEM_VERSION, &size) : nullptr;
  if (!item || size < 4) return 0;
  std::memcpy(version, item, 4);
  return 1;
}

const void* DataItem(void* package, uint32_t* size) {
  *size = 0;
  return services.find_package_item ? services.find_package_item(package, GAMEMODE_LIVING_ITEM_DATA, size) : nullptr;
}

// Leaves total alone, since state 7 also tests the length of the whole load.
void SetState(int32_t next) {
  state.machine.state = next;
  state.machine.in_state = 0.0f;
}

// Goes through state 7 instead of ending at once, so a quick failure also keeps the minimum
// display time. The result stays for GameMode_LoadLivingSeason to read.
void Fail(int32_t result) {
  state.result = result;
  SetState(7);
}

// State 3: the package has loaded (or failed).
void FinishPackage() {
  MACHINE& m = state.machine;
  // 0 means still loading, a positive value loaded, a negative one failed; without the callback
  // the load fails.
  const int32_t loaded = services.get_package_state ? services.get_package_state(m.package) : -1;
  if (loaded == 0) return;
  uint32_t size = 0;
  uint32_t version = 0;
  uint32_t data_date = 0;
  const void* data = loaded > 0 ? DataItem(m.package, &size) : nullptr;
  // The version item inside the package is compared with the constant this code can import. It is
  // not the download version that is stored in data_version below.
  int32_t ok = data && ReadVersionItem(m.package, &version) && version == GAMEMODE_LIVING_DATA_VERSION &&
               services.import_living_data;
  if (ok) {
    // The import replaces the schedule: one that fails gives the old data back.
    std::vector<uint8_t> previous(RosterData_GetScheduleByteSize());
    // Saving and loading name no schedule, so this step relies on running inside WithLiving, as
    // GameMode_LoadLivingSeason arranges.
    RosterData_SaveSchedule(previous.data());
    RosterData_ResetSchedule(state.schedule);
    ok = services.import_living_data(state.schedule, data, size, &data_date);
    if (!ok) RosterData_LoadSchedule(previous.data(), static_cast<uint32_t>(previous.size()));
  }
  // Not earlier: the imported data pointer came out of this package.
  DropPackage(m.package);
  if (!ok) {
    Fail(GAMEMODE_LIVING_FAILED);
    return;
  }
  // The download version is remembered so that state 2 and GameMode_IsLivingDataCurrent can tell
  // later whether a newer package is there.
  uint32_t downloaded = 0;
  DownloadVersion(GAMEMODE_LIVING_PACKAGE, &downloaded);
  state.words.data_version = downloaded;
  state.words.data_date = data_date;
  SCHEDULE_GAME_LIST* list = &state.schedule->list;
  const int32_t at = RosterData_FindGameIndexForDate(list, RosterData_GetDatePart(data_date));
  RosterData_SetCurrentGame(state.schedule, RosterData_GetGameAt(list, at));
  SetState(4);
}

// Finds the first unplayed game of the day between the two teams, whichever of them is at home.
// Passing the first hit as skip finds a second game of the same pair.
SCHEDULE_GAME* PlayableGame(SCHEDULE_GAME_LIST* list, uint32_t day, const TEAMDATA* home, const TEAMDATA* away,
                            const SCHEDULE_GAME* skip) {
  const int32_t count = RosterData_CountGamesOfDay(list, day, 0);
  for (int32_t i = 0; i < count; ++i) {
    SCHEDULE_GAME* g = RosterData_GetGameOfDay(list, day, i);
    if (!g || g == skip || RosterData_IsGamePlayed(g)) continue;
    if ((RosterData_IsHomeTeam(g, home) && RosterData_IsAwayTeam(g, away)) ||
        (RosterData_IsHomeTeam(g, away) && RosterData_IsAwayTeam(g, home)))
      return g;
  }
  return nullptr;
}

// Accepts team indices 0 to 29; a null team becomes -1 and is refused.
int32_t IsLeagueTeam(const TEAMDATA* team) {
  const int32_t index = team ? RosterData_GetTeamIndex(team) : -1;
  return index >= 0 && index < 30;
}

// Asks by position in the list, so a game of another schedule, or a copy such as pending.play, is
// refused.
int32_t InLiving(const SCHEDULE_GAME* game) {
  return state.schedule && RosterData_GetGameIndex(&state.schedule->list, game) >= 0;
}

}  // namespace living_season_local

namespace LVS = living_season_local;

void GameMode_SetLivingServices(const GAMEMODE_LIVING_SERVICES* services) {
  LVS::services = services ? *services : GAMEMODE_LIVING_SERVICES{};
}
const GAMEMODE_LIVING_SERVICES& GameMode_GetLivingServices() { return LVS::services; }

// ------------------------------------------------------------ state

void GameMode_InitLivingSeason() {
  // Packages and schedule are released before the state is overwritten, because the assignment
  // below drops the last pointers to them.
  LVS::DropPackage(LVS::state.machine.package);
  LVS::DropPackage(LVS::state.live_feed_package);
  if (LVS::state.schedule) {
    RosterData_ClearSchedule(LVS::state.schedule);
    RosterData_FreeSchedule(LVS::state.schedule);
  }
  LVS::state = LVS::STATE{};
}

void GameMode_EnableLivingSeason() {
  // A repeated call must not wipe the date already chosen.
  if (LVS::state.enabled) return;
  LVS::state.words.living_date = 0;
  LVS::state.enabled = 1;
}

// A new schedule holds no imported data, hence loaded goes to 0; an existing one is kept with its
// data.
void GameMode_EnsureLivingSchedule() {
  if (LVS::state.schedule) return;
  LVS::state.schedule = RosterData_AllocSchedule(nullptr, GAMEMODE_LIVING_CAPACITIES);
  LVS::state.allocated = LVS::state.schedule ? 1 : 0;
  LVS::state.loaded = 0;
}

SCHEDULE* GameMode_GetLivingSchedule() { return LVS::state.schedule; }
int32_t GameMode_IsLivingSeasonEnabled() { return LVS::state.enabled; }
int32_t GameMode_IsLivingSeasonLoaded() { return LVS::state.enabled && LVS::state.loaded ? 1 : 0; }
int32_t GameMode_IsLivingSeasonGame() { return LVS::state.installed; }
int32_t GameMode_IsLivingSeasonLoading() { return LVS::state.result == GAMEMODE_LIVING_LOADING ? 1 : 0; }
int32_t GameMode_IsLiveFeedIdle() { return LVS::state.live_feed_busy ? 0 : 1; }
int32_t GameMode_GetLivingLoadResult() { return LVS::state.result; }
int32_t GameMode_IsLivingWaitingText() { return LVS::state.waiting_text; }
uint32_t GameMode_GetLivingDate() { return LVS::state.words.living_date; }
uint32_t GameMode_GetLivingDisplayDate() { return LVS::state.words.display_date; }
const GAMEMODE_LIVING_WORDS& GameMode_GetLivingWords() { return LVS::state.words; }

// A day before the first game is raised to that game's day: with a first game on day D, D-1 is
// stored as D. There is no upper limit, and without a schedule the day is stored as given.
void GameMode_SetLivingDate(uint32_t date) {
  uint32_t day = RosterData_GetDatePart(date);
  if (const SCHEDULE_GAME* first = GameMode_GetLivingFirstGame()) {
    const uint32_t first_day = RosterData_GetDatePart(RosterData_GetGameDate(first));
    if (day < first_day) day = first_day;
  }
  LVS::state.words.living_date = day;
  LVS::state.words.display_date = day;
}

int32_t GameMode_IsLivingDataCurrent() {
  uint32_t version = 0;
  return RosterData_IsValidDate(LVS::state.words.living_date) && LVS::state.result != GAMEMODE_LIVING_LOADING &&
                 LVS::SyncSettled() && LVS::DownloadVersion(GAMEMODE_LIVING_PACKAGE, &version) &&
                 version == LVS::state.words.data_version
             ? 1
             : 0;
}

// A missing setting callback counts as switched on, while missing reachability or download
// callbacks count as no. Data that is already current makes the season available without asking
// the service.
int32_t GameMode_IsLivingSeasonAvailable() {
  const auto& s = LVS::services;
  if (!LVS::state.enabled || (s.is_setting_on && !s.is_setting_on())) return 0;
  if (GameMode_IsLivingDataCurrent()) return 1;
  return s.is_service_reachable && s.is_service_reachable() && s.is_download_complete && s.is_download_complete()
             ? 1
             : 0;
}

// ------------------------------------------------------------ loading

int32_t GameMode_StepLivingSeasonLoad(float dt) {
  // Returns 1 on the step that ends the load, for success, failure and cancel alike; the outcome
  // is in state.result.
  LVS::MACHINE& m = LVS::state.machine;
  const auto& s = LVS::services;
  m.total += dt;
  m.in_state += dt;
  LVS::state.frame_time = dt;
  switch (m.state) {
    case 1: {
      uint32_t version = 0;
      if (LVS::SyncSettled()) {
        if (LVS::DownloadVersion(GAMEMODE_LIVING_PACKAGE, &version)) LVS::SetState(2);
        else LVS::Fail(GAMEMODE_LIVING_FAILED);
        break;
      }
      // The waiting text appears after 3 seconds, and cancel presses are read only from then on.
      // After 120 seconds the wait counts as failed.
      if (m.in_state > 3.0f) LVS::state.waiting_text = 1;
      if (m.in_state > 120.0f) {
        LVS::Fail(GAMEMODE_LIVING_FAILED);
        break;
      }
      if (LVS::state.waiting_text) {
        int32_t cancel = 0;
        // The loop does not stop at the first press, so the presses of all slots are taken in the
        // same frame.
        for (int32_t slot = 0; slot < LVS::kCancelSlots && s.take_cancel_press; ++slot)
          cancel |= s.take_cancel_press(slot);
        if (cancel) {
          LVS::DropPackage(m.package);
          LVS::Fail(GAMEMODE_LIVING_CANCELLED);
        }
      }
      break;
    }
    case 2: {
      uint32_t version = 0;
      LVS::DownloadVersion(GAMEMODE_LIVING_PACKAGE, &version);
      // The same version is already imported, so the package is skipped, but the games are still
      // recorded again in state 4. A forced load has cleared loaded and cannot take this way.
      if (LVS::state.loaded && version == LVS::state.words.data_version) {
        LVS::SetState(4);
        break;
      }
      m.package = s.load_package ? s.load_package(GAMEMODE_LIVING_PACKAGE, nullptr) : nullptr;
      if (m.package) LVS::SetState(3);
      else LVS::Fail(GAMEMODE_LIVING_FAILED);
      break;
    }
    case 3:
      LVS::FinishPackage();
      break;
    case 4:
      // Stays in this state, one slice per frame, until the import reports that no game is left.
      if (GameMode_ImportLivingResults()) {
        if (s.close_store) s.close_store(LVS::state.schedule);
        LVS::SetState(5);
      }
      break;
    case 5:
      if (!s.is_store_done || s.is_store_done(LVS::state.schedule)) LVS::SetState(6);
      break;
    case 6:
      LVS::state.result = GAMEMODE_LIVING_OK;
      LVS::SetState(7);
      break;
    default:
      // Holds state 7 for half a second and the whole load for one second. A failure at 0.2 s ends
      // at 1.0 s, a success at 3.0 s ends at 3.5 s.
      if (m.in_state >= 0.5f && m.total >= 1.0f) {
        LVS::state.waiting_text = 0;
        // Ready for the next run in state 1; the result lies outside the machine and survives.
        m = LVS::MACHINE{};
        return 1;
      }
      break;
  }
  return 0;
}

int32_t GameMode_GetLivingLoadState() { return LVS::state.machine.state; }

int32_t GameMode_ImportLivingResults() {
  SCHEDULE* schedule = LVS::state.schedule;
  if (!schedule) return 1;
  const auto& s = LVS::services;
  const int32_t count = RosterData_GetGameCount(&schedule->list);
  const double start = s.now_seconds ? s.now_seconds() : 0.0;
  // Leaves a tenth of the frame for other work: at 1/60 s the slice gets 15 ms.
  const double budget = 0.9 * LVS::state.frame_time;
  for (int32_t done = 0; LVS::state.import_index < count; ++done) {
    // The clock is consulted only after the minimum number of games. Without a clock each call
    // records exactly that many: 12 games take calls of 5, 5 and 2, and the third returns 1.
    if (done >= LVS::kMinImportPerSlice && (!s.now_seconds || s.now_seconds() - start >= budget)) break;
    SCHEDULE_GAME* game = RosterData_GetGameAt(&schedule->list, LVS::state.import_index++);
    if (s.record_game) s.record_game(schedule, game);
  }
  if (LVS::state.import_index < count) return 0;
  // The next run has to begin at the first game again.
  LVS::state.import_index = 0;
  LVS::state.frame_time = 0.0f;
  return 1;
}

namespace living_season_local {

void SetHook(int32_t attached) {
  if (services.set_front_end_hook) services.set_front_end_hook(attached);
}

// Steps the machine when no dialog drives it: one frame of 1/60 s each.
void DriveWithoutDialog() {
  // Time is counted here, not measured: the waiting text is due after about 180 steps, however
  // fast they run.
  while (!GameMode_StepLivingSeasonLoad(1.0f / 60.0f)) {
  }
}

}  // namespace living_season_local

int32_t GameMode_LoadLivingSeason(void*, int32_t force) {
  LVS::STATE& st = LVS::state;
  const auto& s = LVS::services;
  // The allocated test also protects the use of st.schedule after the load.
  if (!st.enabled || !st.allocated || !GameMode_IsLivingSeasonAvailable()) return 0;
  LVS::SetHook(0);
  if (!LVS::SyncSettled() && s.start_sync) s.start_sync();
  if (!(st.loaded && GameMode_IsLivingDataCurrent() && !force)) {
    // A failed load leaves or restores the old schedule contents, so the flag that vouches for
    // them is given back too.
    const int32_t was_loaded = st.loaded;
    if (force) st.loaded = 0;  // a forced load takes the package again
    st.result = GAMEMODE_LIVING_LOADING;
    st.machine = LVS::MACHINE{};
    st.import_index = 0;
    LVS::WithLiving([] {
      const auto& s = LVS::services;
      if (s.run_loading_dialog) s.run_loading_dialog(GAMEMODE_LIVING_DIALOG_HASH, GameMode_StepLivingSeasonLoad);
      else LVS::DriveWithoutDialog();
      return 0;
    });
    if (st.result != GAMEMODE_LIVING_OK) {
      st.loaded = was_loaded;
      LVS::SetHook(1);
      return 0;
    }
    st.loaded = 1;
    if (s.write_save_file) s.write_save_file();
    LVS::SetHook(1);
  }
  // Also runs when the load was skipped, so a date chosen earlier is replaced by the schedule's
  // current one.
  GameMode_SetLivingDate(st.schedule->current_key);
  SCHEDULE_GAME* game = GameMode_FindLivingGameByDate(st.words.living_date);
  if (game && RosterData_IsGamePlayed(game))
    LVS::WithLiving([] {
      RosterData_AdvanceFirstUnplayed(LVS::state.schedule);
      return 0;
    });
  return 1;
}

int32_t GameMode_LoadLivingSeasonSample() {
  struct ROW {
    int32_t day, month, year;
  };
  static constexpr ROW kRows[8] = {{4, 9, 2010},  {26, 9, 2010}, {25, 11, 2010}, {1, 0, 2011},
                                   {17, 0, 2011}, {20, 1, 2011}, {13, 3, 2011},  {0, -1, 0}};
  // The unsigned cast and the mask give an index from 0 to 7 even for a negative random number.
  // The draw comes before the load, so the generator advances even when the load fails.
  const ROW& row = kRows[static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 7u];
  const int32_t ok = GameMode_LoadLivingSeason(nullptr, 0);
  // Must follow the load, which sets a date of its own.
  if (ok) GameMode_SetLivingDate(RosterData_MakeDate(row.year, row.month, row.day, 0, 0));
  return ok;
}

// ------------------------------------------------------------ a living-season game

SCHEDULE_GAME* GameMode_PrepareLivingSeasonGame() {
  LVS::STATE& st = LVS::state;
  if (!GameMode_IsLivingSeasonAvailable() || !GameMode_IsLivingDataCurrent() || !st.schedule) return nullptr;
  TEAMDATA* home = GameMode_GetHomeTeam();
  TEAMDATA* away = GameMode_GetAwayTeam();
  if (!LVS::IsLeagueTeam(home) || !LVS::IsLeagueTeam(away)) return nullptr;
  SCHEDULE_GAME_LIST* list = &st.schedule->list;
  SCHEDULE_GAME* game = LVS::PlayableGame(list, st.words.living_date, home, away, nullptr);
  if (!game) return nullptr;
  // Looked up now, while the first game is still unplayed and unchanged.
  SCHEDULE_GAME* second = LVS::PlayableGame(list, st.words.living_date, home, away, game);
  st.pending = LVS::PENDING{};
  st.pending.saved = *game;
  st.pending.play = *game;
  st.pending.address = game;
  RosterData_PushWriteLock(0);
  // The schedule may list the pair the other way round, so the copy takes home and away from the
  // match.
  RosterData_SetGameTeam0(&st.pending.play, home);
  RosterData_SetGameTeam1(&st.pending.play, away);
  RosterData_PopWriteLock();
  if (second) {
    st.pending.second_saved = *second;
    st.pending.second_address = second;
  }
  // Points into the shared state: the next prepare, a restore or a release overwrites it. The
  // record in the list is still untouched here.
  return &st.pending.play;
}

void GameMode_InstallLivingSeasonGame(SCHEDULE_GAME* game) {
  LVS::STATE& st = LVS::state;
  if (!st.enabled || !st.allocated || !st.loaded || !game) return;
  // The prepared copy is recognised by its address; another game is installed as it stands and
  // needs no record restored.
  if (game == &st.pending.play && st.pending.address) {
    *st.pending.address = st.pending.play;
    if (SCHEDULE_GAME* second = st.pending.second_address) {
      RosterData_PushWriteLock(0);
      RosterData_ClearGameScores(second);
      RosterData_ResetGameResult(second);
      RosterData_PopWriteLock();
    }
    st.pending.restore = 1;
    // Continue with the record in the list, since the copy is no member of it and would fail the
    // next test.
    game = st.pending.address;
  }
  if (!LVS::InLiving(game)) return;
  if (GameMode_FindSpecialVenueGame(game, nullptr) && LVS::services.set_venue)
    LVS::services.set_venue(GAMEMODE_LIVING_SPECIAL_VENUE);
  st.installed = 1;
  SCHEDULE* current = RosterData_GetSchedule();
  // Only a foreign schedule is remembered. Installing twice would otherwise store the living
  // schedule as the displaced one and lose the league's.
  if (current != st.schedule) {
    st.displaced = current;
    RosterData_ClearSchedule(nullptr);
    RosterData_SetSchedule(st.schedule);
  }
  RosterData_SetCurrentGame(st.schedule, game);
}

// True only when a prepared record was written into the list; GameMode_IsLivingSeasonGame covers a
// directly installed game as well.
int32_t GameMode_IsLivingSeasonGameInstalled() { return LVS::state.pending.restore ? 1 : 0; }

void GameMode_RestoreAfterLivingSeasonGame() {
  LVS::STATE& st = LVS::state;
  // The new schedule is empty and its loaded flag is 0, so the data has to be loaded again before
  // the next living game.
  if (st.parked) {
    RosterData_PushWriteLock(0);
    GameMode_EnsureLivingSchedule();
    RosterData_PopWriteLock();
    st.parked = 0;
  }
  // Both addresses are checked against the present list before anything is written through them.
  if (st.pending.restore && st.pending.address && LVS::InLiving(st.pending.address)) {
    *st.pending.address = st.pending.saved;
    if (st.pending.second_address && LVS::InLiving(st.pending.second_address))
      *st.pending.second_address = st.pending.second_saved;
  }
  st.pending = LVS::PENDING{};
  // The league's schedule returns only if the living one is still current; a schedule set by
  // someone else meanwhile is left in place.
  if (st.installed && RosterData_GetSchedule() == st.schedule) {
    RosterData_ClearSchedule(nullptr);
    RosterData_SetSchedule(st.displaced);
  }
  st.displaced = nullptr;
  st.installed = 0;
}

void GameMode_ReleaseLivingSchedule() {
  LVS::STATE& st = LVS::state;
  if (!st.schedule) return;
  // Taken out of use before it is freed, so the current schedule does not point at released
  // memory.
  RosterData_ClearSchedule(st.schedule);
  RosterData_FreeSchedule(st.schedule);
  st.schedule = nullptr;
  st.allocated = 0;
  st.loaded = 0;
  // Its addresses pointed into the freed list.
  st.pending = LVS::PENDING{};
  st.parked = 1;
}

uint32_t GameMode_GetLivingGameVenueHash() {
  if (!LVS::state.installed || !LVS::state.schedule) return 0;
  SCHEDULE_GAME* game = RosterData_GetGameAt(&LVS::state.schedule->list, LVS::state.schedule->current_index);
  return GameMode_GetScheduledGameVenue(game);
}

// Without a schedule this and the following queries answer null, -1 for an index or 0 for a count.
SCHEDULE_GAME* GameMode_GetLivingFirstGame() {
  return LVS::state.schedule ? RosterData_GetGameAt(&LVS::state.schedule->list, 0) : nullptr;
}
SCHEDULE_GAME* GameMode_GetLivingPreviousGame(const SCHEDULE_GAME* game) {
  return LVS::state.schedule ? RosterData_GetPreviousGame(&LVS::state.schedule->list, game) : nullptr;
}
int32_t GameMode_GetLivingGameIndex(const SCHEDULE_GAME* game) {
  return LVS::state.schedule ? RosterData_GetGameIndex(&LVS::state.schedule->list, game) : -1;
}
SCHEDULE_GAME* GameMode_FindLivingGameByDate(uint32_t date) {
  if (!LVS::state.schedule) return nullptr;
  SCHEDULE_GAME_LIST* list = &LVS::state.schedule->list;
  return RosterData_GetGameAt(list, RosterData_FindGameIndexForDate(list, date));
}
SCHEDULE_GAME* GameMode_GetLivingGameOfDay(uint32_t date, int32_t i) {
  return LVS::state.schedule ? RosterData_GetGameOfDay(&LVS::state.schedule->list, date, i) : nullptr;
}
int32_t GameMode_CountLivingGamesOfDay(uint32_t date) {
  return LVS::state.schedule ? RosterData_CountGamesOfDay(&LVS::state.schedule->list, date, 0) : 0;
}

// ------------------------------------------------------------ save block

uint32_t GameMode_GetLivingSaveSize() {
  // Without a schedule the size comes from the same capacities that GameMode_EnsureLivingSchedule
  // allocates with.
  return GAMEMODE_LIVING_SAVE_HEAD + (LVS::state.schedule ? LVS::state.schedule->size
                                                          : RosterData_GetScheduleSize(GAMEMODE_LIVING_CAPACITIES));
}

// The buffer must hold GameMode_GetLivingSaveSize bytes: first the words, then the schedule, which
// is zero-filled when there is none.
uint32_t GameMode_WriteLivingSave(void* buffer) {
  if (!buffer) return 0;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  std::memcpy(out, &LVS::state.words, GAMEMODE_LIVING_SAVE_HEAD);
  const uint32_t size = GameMode_GetLivingSaveSize();
  if (!LVS::state.schedule) {
    std::memset(out + GAMEMODE_LIVING_SAVE_HEAD, 0, size - GAMEMODE_LIVING_SAVE_HEAD);
    return size;
  }
  LVS::WithLiving([out] { return RosterData_SaveSchedule(out + GAMEMODE_LIVING_SAVE_HEAD); });
  return size;
}

int32_t GameMode_ReadLivingSave(const void* buffer, uint32_t size) {
  // A size below the head would make the unsigned subtraction further down wrap to a huge length.
  if (!buffer || size < GAMEMODE_LIVING_SAVE_HEAD) return 0;
  GameMode_EnsureLivingSchedule();
  if (!LVS::state.schedule) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  const int32_t ok = LVS::WithLiving(
      [in, size] { return RosterData_LoadSchedule(in + GAMEMODE_LIVING_SAVE_HEAD, size - GAMEMODE_LIVING_SAVE_HEAD); });
  if (!ok) return 0;
  // The words are taken over only after the schedule has loaded, so a refused block leaves the old
  // words and the loaded flag as they were.
  std::memcpy(&LVS::state.words, in, GAMEMODE_LIVING_SAVE_HEAD);
  LVS::state.loaded = 1;
  return 1;
}

// ------------------------------------------------------------ live feed and token

void GameMode_LoadLiveFeed(GAMEMODE_SHARED_CACHE* cache) {
  LVS::STATE& st = LVS::state;
  uint32_t version = 0;
  // One feed at a time, and none whose version has already been handled.
  if (st.live_feed_busy || !LVS::DownloadVersion(GAMEMODE_LIVE_FEED_PACKAGE, &version) ||
      version == st.words.live_feed_version || !LVS::services.load_package)
    return;
  st.live_feed_package = LVS::services.load_package(GAMEMODE_LIVE_FEED_PACKAGE, cache);
  // A package that could not be started leaves the feed idle, so a later call tries again.
  st.live_feed_busy = st.live_feed_package ? 1 : 0;
}

void GameMode_UpdateLivingSeason() {
  LVS::STATE& st = LVS::state;
  const auto& s = LVS::services;
  if (!st.live_feed_busy) return;
  const int32_t loaded = s.get_package_state ? s.get_package_state(st.live_feed_package) : -1;
  if (loaded == 0) return;
  uint32_t size = 0;
  uint32_t item_version = 0;
  const void* data = loaded > 0 ? LVS::DataItem(st.live_feed_package, &size) : nullptr;
  // A feed changes an existing schedule, so it is applied only when living data is loaded or a
  // living game is installed.
  if (data && LVS::ReadVersionItem(st.live_feed_package, &item_version) &&
      item_version == GAMEMODE_LIVING_DATA_VERSION && (st.installed || st.loaded) && s.apply_live_feed)
    s.apply_live_feed(st.schedule, data, size);
  LVS::DropPackage(st.live_feed_package);
  uint32_t version = 0;
  // Noted whether or not the feed was applied, so the same version is not fetched again on the
  // next call.
  if (LVS::DownloadVersion(GAMEMODE_LIVE_FEED_PACKAGE, &version)) st.words.live_feed_version = version;
  st.live_feed_busy = 0;
}

uint32_t GameMode_GetLivingTokenText() {
  // Waiting comes before the result, which during a load is neither failed nor loaded. Loading
  // without the waiting text, and a cancelled load, give 0.
  if (LVS::state.waiting_text) return GAMEMODE_LIVING_TEXT_WAITING;
  if (LVS::state.result == GAMEMODE_LIVING_FAILED) return GAMEMODE_LIVING_TEXT_FAILED;
  if (LVS::state.result == GAMEMODE_LIVING_OK) return GAMEMODE_LIVING_TEXT_LOADED;
  return 0;
}

intptr_t LIVING_SEASON_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                 const char16_t** cursor) {
  // 0 tells the caller that the token is not this handler's; a recognised token returns 1 even
  // when there is no text to write.
  if (!cursor || !*cursor || Util_ReadTokenNameHash(cursor) != GAMEMODE_LIVING_TOKEN_HASH) return 0;
  const uint32_t text = GameMode_GetLivingTokenText();
  if (text == GAMEMODE_LIVING_TEXT_WAITING && LVS::services.write_waiting_text)
    LVS::services.write_waiting_text(pipe, text);
  else if (text)
    Util_GetLocalize().FormatString(pipe, text, nullptr);
  return 1;
}

// ------------------------------------------------------------ front end

void GameMode_ClearCurrentModeRefs() {
  LVS::front.current_mode_refs[0] = nullptr;
  LVS::front.current_mode_refs[1] = nullptr;
}

void GameMode_ResumeLivingSeason() {
  LVS::front.active = 1;
  ++LVS::front.resumes;
}

void GameMode_RestartLivingSeason() {
  LVS::front.active = 1;
  ++LVS::front.restarts;
}

// Parks only the front end's view; the parked flag for a released schedule is separate and not
// touched here.
void GameMode_ParkLivingSeason(int32_t menu_word) {
  LVS::front.active = 0;
  LVS::front.parked_menu_word = menu_word;
  ++LVS::front.parks;
}

int32_t GameMode_GetPortraitMode() { return 0; }

GAMEMODE_LIVING_SEASON& GameMode_GetLivingSeason() { return LVS::front; }
