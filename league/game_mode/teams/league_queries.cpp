/*
 * Answers questions about the running league from the roster records, season state and game
 * settings, and keeps a little menu state beside them. Team lookups walk the league slots upward
 * from 0, so slot order decides which team is the nth. Work of higher layers goes through the
 * function table set by GameMode_SetLeagueQueryServices, whose entries are tested for null before
 * a call. Player setters share one guarded store helper, and the league-record setters stop while
 * the roster is locked. The user-slot transfer needs two calls in order, phase 0 and then phase 1.
 */
#include "league/game_mode/teams/league_queries.h"

#include <cstring>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/game_mode_lines.h"
#include "league/game_mode/state/game_mode_player.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/season/league_events.h"
#include "league/roster/history/team_stats.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace league_queries_local {

LEAGUE_QUERY_SERVICES services = {};

// The user-slot transfer and the user-team cursor: plain words, not saved.
int32_t transfer_pending = 0;
// Holds a value worth reading only while transfer_pending is 1.
int32_t transfer_word = 0;
int32_t cursor = 0;
int32_t cursor_count = 0;
LEAGUE_DATE calendar_view_date = 0;
int32_t online_menu_word = 0;

// The columns are byte offset in the record, first bit, width in bits and whether the value is
// signed. kMinutes, for example, is the 7 bits from bit 17 of the word at +52, which also holds
// the injury type in bits 0 to 7.
constexpr RECORD_FIELD kDayStamp = {280, 0, 9, 0};
constexpr RECORD_FIELD kFlag32Bit11 = {32, 11, 1, 0};
constexpr RECORD_FIELD kWord28 = {28, 0, 16, 0};
constexpr RECORD_FIELD kMinutes = {52, 17, 7, 0};
constexpr RECORD_FIELD kInjuryTypeSigned = {52, 0, 8, 1};

int32_t Division(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_DIVISION); }
int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }
int32_t IsSpecial(const TEAMDATA* team) {
  const int32_t d = Division(team);
  return d == 6 || d == 7;
}

// The slot of a team among the first `count` slots, -1 when it holds none.
int32_t SlotOf(const TEAMDATA* team, int32_t count) {
  if (!team) return -1;
  for (int32_t s = 0; s < count; ++s)
    if (GameMode_GetTeamBySlot(s) == team) return s;
  return -1;
}

// Walks the slots as a ring from the team's own slot, forward for step 1 and backward for step -1.
// The last round of the loop comes back to the start, so a lone special team finds itself. A null
// team, or one without a league slot, gets the first special team instead.
TEAMDATA* ScanSpecial(const TEAMDATA* team, int32_t step) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  // Also keeps the remainder below from dividing by zero.
  if (count <= 0) return nullptr;
  const int32_t start = SlotOf(team, count);
  if (start >= 0) {
    for (int32_t i = 1; i <= count; ++i) {
      // Adding count before the second remainder is needed because C++ remainders keep the sign.
      // With 30 teams, start 0 and step -1, the first round gives -1 % 30 = -1, then 29, the last
      // slot.
      const int32_t s = ((start + step * i) % count + count) % count;
      TEAMDATA* t = GameMode_GetTeamBySlot(s);
      if (t && IsSpecial(t)) return t;
    }
  }
  return GameMode_GetNthSpecialTeam(0);
}

// The two groups must differ, in either order: 16 against 17 counts, 16 against 16 does not.
int32_t IsGroupPair(const TEAMDATA* a, const TEAMDATA* b) {
  if (!a || !b) return 0;
  const int32_t ga = Group(a);
  const int32_t gb = Group(b);
  return (ga == 16 && gb == 17) || (ga == 17 && gb == 16) ? 1 : 0;
}

LEAGUE_RECORD_ENTRY* Entry(int32_t k) {
  if (k < 0 || k >= LEAGUE_HEADER_RECORDS) k = 0;
  return &GameMode_GetLeagueRecords()[k];
}

// The modified mark is set only after a store the guard allowed, so a refused write leaves the
// record and its mark as they were.
void StorePlayerField(PLAYERDATA* player, RECORD_FIELD field, int32_t value) {
  if (!player || !RosterRecord_IsWritable(player)) return;
  RosterRecord_StoreField(player, field, value);
  RosterRecord_MarkPlayerModified(player);
}

int32_t IsFranchiseOrCareer() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3;
}

// The team-list screens' grid of team ids.
constexpr int32_t kGrid[2][8] = {{25, 15, 17, 24, 19, 28, 11, 8}, {3, 10, 5, 16, 9, 14, 0, 20}};

// Positions 0..4 and the position value 5, per row of the move checks.
constexpr uint8_t kPositionRows[9][6] = {
    {1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0},
    {1, 1, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0},
};
// Both rows add up to five: 0 + 2 + 2 + 1 for kind 0 and 5 + 0 + 0 + 0 for kind 1.
constexpr int32_t kLineupGroupCounts[2][4] = {{0, 2, 2, 1}, {5, 0, 0, 0}};

}  // namespace league_queries_local

namespace LQL = league_queries_local;

// The table is copied, so the caller's struct may go away afterwards, but the functions it points
// to must stay valid.
void GameMode_SetLeagueQueryServices(const LEAGUE_QUERY_SERVICES* services) {
  LQL::services = services ? *services : LEAGUE_QUERY_SERVICES{};
}
const LEAGUE_QUERY_SERVICES& GameMode_GetLeagueQueryServices() { return LQL::services; }

LEAGUE_DATE GameMode_GetInjuryReturnDate(LEAGUE_DATE date, int32_t days, const TEAMDATA* team) {
  // The service decides the date alone when it is set. Otherwise the team plays no part and 10
  // days simply means the date 10 days later.
  if (LQL::services.get_injury_return_date) return LQL::services.get_injury_return_date(date, days, team);
  return RosterData_AddDays(date, days);
}

// ------------------------------------------------- league teams

TEAMDATA* GameMode_GetNthTeamOfConference(int32_t conference, int32_t n) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t s = 0; s < count; ++s) {
    TEAMDATA* t = GameMode_GetTeamBySlot(s);
    // The count runs down only on a team of the conference, because && stops before n-- for the
    // others. With n = 2 the first two matches lower n to 0 and the third is returned. A negative
    // n finds nothing.
    if (t && RosterRecord_GetTeamConference(t) == conference && n-- == 0) return t;
  }
  return nullptr;
}

TEAMDATA* GameMode_GetNthSpecialTeam(int32_t n) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t s = 0; s < count; ++s) {
    TEAMDATA* t = GameMode_GetTeamBySlot(s);
    if (t && LQL::IsSpecial(t) && n-- == 0) return t;
  }
  return nullptr;
}

TEAMDATA* GameMode_GetNextSpecialTeam(const TEAMDATA* team) { return LQL::ScanSpecial(team, 1); }
TEAMDATA* GameMode_GetPreviousSpecialTeam(const TEAMDATA* team) { return LQL::ScanSpecial(team, -1); }

int32_t GameMode_IsSpecialPairing(const uint16_t* pairing) {
  // The pairing must reach at least through its fourth 16-bit word, since words 2 and 3 are read
  // as slots.
  if (!pairing) return 0;
  return LQL::IsGroupPair(GameMode_GetTeamBySlot(pairing[2]), GameMode_GetTeamBySlot(pairing[3]));
}

int32_t GameMode_IsSpecialPairingGame(const SCHEDULE_GAME* game) {
  if (!game) return 0;
  return LQL::IsGroupPair(RosterData_GetGameTeam0(game), RosterData_GetGameTeam1(game));
}

// Null is caught here, so -1 can stand for no team without asking the playoff code.
int32_t GameMode_GetTeamSeedOrNone(const TEAMDATA* team) { return team ? GameMode_GetPlayoffSeed(team) : -1; }

int32_t GameMode_IsLeagueGroupTeam(const TEAMDATA* team) { return team && LQL::IsSpecial(team) ? 1 : 0; }

float GameMode_GetTeamWinPercentage(const TEAMDATA* team) {
  if (!team) return 0.0f;
  const int32_t wins = RosterData_GetTeamCurrentStat(team, 0);
  // Stat 0 counts the wins and stat 1 the other games played, so 30 and 10 give 30 / 40 = 0.75.
  // The test on games keeps a team without a game from dividing by zero.
  const int32_t games = wins + RosterData_GetTeamCurrentStat(team, 1);
  return games > 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f;
}

// ------------------------------------------------- season and mode

int32_t GameMode_GetSeasonLength() {
  static constexpr int32_t kGames[4] = {14, 29, 58, 82};
  const int32_t setting = GameMode_GetSeasonLengthSetting();
  // Settings outside 0..3 are pulled to the nearest end, so -1 gives 14 games and 7 gives 82, and
  // the table is never read out of bounds.
  return kGames[setting < 0 ? 0 : setting > 3 ? 3 : setting];
}

int32_t GameMode_IsOffseasonPhase() {
  const int32_t phase = GameMode_GetSeasonPhase();
  // Phases 1 to 11 count as offseason; phase 0 and phases from 12 up do not.
  return phase >= 1 && phase <= 11 ? 1 : 0;
}

int32_t GameMode_IsRegularSeasonGameDay() {
  const int32_t play_type = GameMode_GetPlayType();
  // Play types 1 and 2 qualify by themselves; any other play type needs a living-season game.
  if (play_type != 1 && play_type != 2 && !GameMode_IsLivingSeasonGame()) return 0;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  // The null test comes first, so the pair test runs only when there is a current scheduled game.
  return game && GameMode_IsGroupPairScheduledGame(game) && GameMode_GetSeasonPhase() == 13 ? 1 : 0;
}

int32_t GameMode_IsFranchiseSimulationMode() {
  if (GameMode_GetLeagueMode() != 1) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  // The mode test above comes first, so play types 3 and 5 count only in league mode 1.
  return GameMode_GetLocalOptionC() || play_type == 5 || play_type == 3 ? 1 : 0;
}

int32_t GameMode_HasModeSong() {
  // Without the validity service no song counts as valid, so the whole query answers 0 in any
  // mode.
  const auto valid = [](int32_t song) { return LQL::services.is_song_valid && LQL::services.is_song_valid(song); };
  switch (GameMode_GetLeagueMode()) {
    case 1:
      // Mode 1 takes its song index from a service, while modes 2 and 3 use fixed indices: 4 for
      // mode 2, and 6 or 5 for mode 3 depending on the career flag.
      return LQL::services.get_mode_song && valid(LQL::services.get_mode_song()) ? 1 : 0;
    case 2:
      return valid(4) ? 1 : 0;
    case 3:
      return valid(GameMode_IsCareerFlagSet() ? 6 : 5) ? 1 : 0;
    default:
      return 0;
  }
}

void GameMode_MarkLeagueInSeason() {
  if (!GameMode_GetLocalOptionA()) return;
  const int32_t mode = GameMode_GetLeagueMode();
  const int32_t phase = GameMode_GetSeasonPhase();
  // Modes 1 and 3 set the option only in phases 13 and 14, mode 2 in any phase. Nothing here
  // clears the option again.
  if (((mode == 1 || mode == 3) && (phase == 13 || phase == 14)) || mode == 2) GameMode_SetLeagueOption(1);
}

// ------------------------------------------------- player records

int32_t GameMode_GetInjuryType(const PLAYERDATA* player) {
  if (!player) return 0;
  // The byte is read as signed, so a stored 200 arrives as -56 and is caught by the lower bound
  // below.
  const int32_t type = RosterRecord_ReadField(player, LQL::kInjuryTypeSigned);
  // A type outside the injury table reads as none, so every table indexed
  // by it stays in bounds.
  if (type < 0 || type >= GAMEMODE_INJURY_TYPE_COUNT) return 0;
  // In modes 1 and 3 the days decide whether an injury still counts, even if the type byte is
  // still set. In other modes the type stands by itself and the days are not looked at.
  if (LQL::IsFranchiseOrCareer() && player->injury_days == 0) return 0;
  return type;
}

// Reads the stored days as they are, without looking at the type or the league mode.
int32_t GameMode_GetInjuryDays(const PLAYERDATA* player) { return player ? player->injury_days : 0; }

int32_t GameMode_GetPlayerDayStamp(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, LQL::kDayStamp) : 0;
}
void GameMode_SetPlayerDayStamp(PLAYERDATA* player, int32_t value) { LQL::StorePlayerField(player, LQL::kDayStamp, value); }
void GameMode_SetPlayerWord28(PLAYERDATA* player, int32_t value) { LQL::StorePlayerField(player, LQL::kWord28, value); }
void GameMode_SetPlayerFlag32Bit11(PLAYERDATA* player, int32_t value) {
  // Only the lowest bit is kept, so 2 stores 0 and 3 stores 1.
  LQL::StorePlayerField(player, LQL::kFlag32Bit11, value & 1);
}
int32_t GameMode_GetMinutesAllotment(const PLAYERDATA* player) {
  return player ? RosterRecord_ReadField(player, LQL::kMinutes) : 0;
}

// ------------------------------------------------- league records

int32_t GameMode_GetLeagueRecordValue(int32_t k) { return LQL::Entry(k)->value; }

// Every word goes through the header's write lock: a league record is
// league state, never written while the roster is locked.
void GameMode_SetLeagueRecord(int32_t k, uint32_t holder, uint32_t date, int32_t value) {
  if (RosterData_IsWriteLocked()) return;
  LEAGUE_RECORD_ENTRY* entry = LQL::Entry(k);
  entry->holder = holder;
  // The date argument lands in the entry's detail word.
  entry->detail = date;
  entry->value = value;
}

LEAGUE_RECORD_ENTRY* GameMode_GetLeagueRecord(int32_t k) { return LQL::Entry(k); }

void GameMode_CopyLeagueRecordsOut(void* buffer) {
  // The buffer must have room for the whole block of 168 bytes.
  if (buffer) std::memcpy(buffer, GameMode_GetLeagueRecords(), GAMEMODE_LEAGUE_RECORD_BLOCK_SIZE);
}
void GameMode_CopyLeagueRecordsIn(const void* buffer) {
  if (!buffer || RosterData_IsWriteLocked()) return;
  std::memcpy(GameMode_GetLeagueRecords(), buffer, GAMEMODE_LEAGUE_RECORD_BLOCK_SIZE);
}
// Both copies above move the block as raw bytes, so a change to the entry's size or count must
// stop the build here before they copy too much or too little.
static_assert(LEAGUE_HEADER_RECORDS * sizeof(LEAGUE_RECORD_ENTRY) == GAMEMODE_LEAGUE_RECORD_BLOCK_SIZE);

// ------------------------------------------------- franchise cycle and marks

int32_t GameMode_GetFranchiseCycleLength() { return 80; }

void GameMode_SetFranchiseCycleState(int32_t on) {
  // The state is kept as a number: 80 means on and 79 means off. GameMode_IsFranchiseCycleOn
  // compares with 80 alone, so any other value also reads as off.
  GAMEMODE_CYCLE_STATE::Set(&GameMode_GetLeagueState()->franchise_cycle.word0, on ? 80 : 79);
}
int32_t GameMode_IsFranchiseCycleOn() {
  return GAMEMODE_CYCLE_STATE::Get(GameMode_GetLeagueState()->franchise_cycle.word0) == 80 ? 1 : 0;
}
int32_t GameMode_RunFranchiseCycleStep() {
  if (LQL::services.run_franchise_cycle_step) LQL::services.run_franchise_cycle_step(0);
  // The answer is 1 whether or not a service ran the step.
  return 1;
}

int32_t GameMode_AdvanceCalendarAndMark(LEAGUE_DATE target, void* context, int32_t reset, int32_t interruptible) {
  const int32_t result = GameMode_AdvanceCalendar(target, context, 0, reset, interruptible);
  // The marks are set after the advance, whatever its result, and the result is then handed back
  // unchanged.
  GameMode_SetAllTeamAdvanceMarks();
  return result;
}

void GameMode_SetAllTeamAdvanceMarks() {
  if (!LQL::IsFranchiseOrCareer() || !LQL::services.set_team_advance_marks) return;
  // The loop covers the bracket teams' slots, a count asked separately from the league team count
  // used by the lookups above.
  const int32_t count = GameMode_GetBracketTeamCount();
  for (int32_t s = 0; s < count; ++s) LQL::services.set_team_advance_marks(s);
}

// ------------------------------------------------- user slots

void GameMode_TransferUserSlotSetup(int32_t from, int32_t to, int32_t phase) {
  // Slots are checked before anything is read or remembered, so a bad pair leaves a pending
  // transfer as it was.
  if (from < 0 || from >= GAMEMODE_USER_SETUPS || to < 0 || to >= GAMEMODE_USER_SETUPS || from == to) return;
  if (phase != 0 && phase != 1) return;
  // The transfer works in league mode 3, or when the play type and its option are both 3. Both
  // phases make this test, so phase 1 writes nothing if the mode has changed in between.
  const int32_t acts =
      GameMode_GetLeagueMode() == 3 || (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3);
  if (!acts) return;
  if (phase == 0) {
    // A second phase 0 keeps the word remembered first, even if it names another slot.
    if (LQL::transfer_pending) return;
    LQL::transfer_word = GameMode_GetUserSetup(from)->side;
    LQL::transfer_pending = 1;
    return;
  }
  if (!LQL::transfer_pending) return;
  // Writes the side remembered in phase 0, so changes made to the old slot's setup since then do
  // not matter.
  GameMode_GetUserSetup(to)->side = LQL::transfer_word;
  LQL::transfer_pending = 0;
  GAMEMODE_CONTROLLER_ASSIGNMENTS* list =
      LQL::services.get_controller_assignments ? LQL::services.get_controller_assignments() : nullptr;
  // The side has already moved by now; a missing or inactive list only skips the renumbering.
  if (!list || !list->active || !list->slots) return;
  // Each entry naming the old slot is renamed, including repeats. Moving 2 to 5 turns 2, 0, 2 into
  // 5, 0, 5.
  for (int32_t i = 0; i < list->count; ++i)
    if (list->slots[i] == from) list->slots[i] = to;
}

// ------------------------------------------------- positions and team grids

int32_t GameMode_IsPositionInGroup(int32_t position, int32_t group) {
  switch (group) {
    case 0:
      // Group 0 takes any position value, even one outside 0..4.
      return 1;
    case 1:
      return position == 0 || position == 1 ? 1 : 0;
    case 2:
      return position == 2 || position == 3 ? 1 : 0;
    case 3:
      return position == 4 ? 1 : 0;
    default:
      return 0;
  }
}

int32_t GameMode_IsPositionInRow(int32_t row, int32_t position) {
  // The bounds match the table's 9 rows and 6 columns. Inside them row 4, for example, answers 1
  // for positions 3 and 4 only.
  if (row < 0 || row >= 9 || position < 0 || position >= 6) return 0;
  return LQL::kPositionRows[row][position];
}

int32_t GameMode_GetLineupGroupCount(int32_t kind, int32_t group) {
  if (kind < 0 || kind > 1 || group < 0 || group > 3) return 0;
  return LQL::kLineupGroupCounts[kind][group];
}

TEAMDATA* GameMode_GetTeamGridTeam(int32_t row, int32_t column) {
  if (row < 0 || row > 1 || column < 0 || column > 7) return nullptr;
  // The grid holds team ids, not league slots, so the team is looked up in the roster and not with
  // GameMode_GetTeamBySlot.
  return RosterData_FindTeamById(LQL::kGrid[row][column], nullptr);
}

int32_t GameMode_IsTeamInBrackets(const TEAMDATA* team) {
  return LQL::services.is_team_seeded ? LQL::services.is_team_seeded(team) : 0;
}

// ------------------------------------------------- user-team cursor

void GameMode_NextUserTeamCursor() {
  // Wraps to 0 at the end: with a count of 3 the cursor goes 0, 1, 2, 0. A count of 0 keeps it at
  // 0.
  if (++LQL::cursor >= LQL::cursor_count) LQL::cursor = 0;
}
void GameMode_PreviousUserTeamCursor() {
  // Wraps to the last entry: with a count of 3 it goes from 0 to 2. With a count of 0 it becomes
  // -1, which GameMode_GetCursorUserTeam answers with null.
  if (--LQL::cursor < 0) LQL::cursor = LQL::cursor_count - 1;
}
TEAMDATA* GameMode_GetCursorUserTeam() {
  // Works on a copy, because the search counts n down and the cursor itself must stay where it is.
  int32_t n = LQL::cursor;
  if (n < 0) return nullptr;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t s = 0; s < count; ++s) {
    TEAMDATA* t = GameMode_GetTeamBySlot(s);
    if (t && GameMode_IsUserTeam(t) && n-- == 0) return t;
  }
  return nullptr;
}
int32_t GameMode_GetUserTeamCursorCount() { return LQL::cursor_count; }
// Sets only the limit for the two steps above; the cursor is not moved, and the count is not
// compared with the number of user teams.
void GameMode_SetUserTeamCursorCount(int32_t count) { LQL::cursor_count = count; }
int32_t GameMode_GetUserTeamCursor() { return LQL::cursor; }

// ------------------------------------------------- training drills

float GameMode_GetTrainingGain(int32_t rating) {
  // The gain falls in a straight line from 3.5 at rating 50 to 0 at 99, and is then held between 1
  // and 3.5. Rating 64 gives 14 × -3.5 / 49 + 3.5 = 2.5, rating 99 is raised to 1, and ratings
  // below 50 stay at 3.5.
  float g = static_cast<float>(rating - 50) * -3.5f / 49.0f + 3.5f;
  if (g < 0.0f) g = 0.0f;
  if (g > 3.5f) g = 3.5f;
  if (g < 1.0f) g = 1.0f;
  return g;
}

void GameMode_ApplyTrainingDrill(int32_t drill, PLAYERDATA* player) {
  GAMEMODE_DRILL_ROW row = {};
  // A drill without a row ends here, before any rating is touched.
  if (!player || !LQL::services.get_drill_row || !LQL::services.get_drill_row(drill, &row)) return;
  const auto train = [player](int32_t rating) {
    // Only trainable rating fields; a bad row index changes nothing.
    if (rating < 0 || rating > 148) return;
    // The cast drops the fraction, so the points added are 3 up to rating 57, 2 from 58 to 71 and
    // 1 from 72 on. The gain depends on the base field as it stands at this moment, so a drill
    // that names a rating twice uses the raised value the second time.
    const int32_t gain = static_cast<int32_t>(GameMode_GetTrainingGain(RosterRecord_GetBaseFieldByIndex(player, rating)));
    RosterRecord_AddToFieldByIndex(player, rating, gain, 99);
  };
  train(row.first_rating);
  if (row.has_second) train(row.second_rating);
  if (row.has_third) train(row.third_rating);
  // The cached overall depends on the ratings, so it is refreshed once, after the last of them has
  // changed.
  RosterRecord_UpdateCachedOverall(player);
}

// ------------------------------------------------- menu and match services

LEAGUE_DATE GameMode_GetCalendarViewDate() { return LQL::calendar_view_date; }
void GameMode_SetCalendarViewDate(LEAGUE_DATE date) { LQL::calendar_view_date = date; }
int32_t GameMode_GetOnlineMenuWord() { return LQL::online_menu_word; }
void GameMode_SetOnlineMenuWord(int32_t value) { LQL::online_menu_word = value; }

int32_t GameMode_PrepareGameLoader() {
  // A loader that is already prepared is not prepared again.
  if (LQL::services.is_game_loader_prepared && LQL::services.is_game_loader_prepared()) return 1;
  return LQL::services.prepare_game_loader ? LQL::services.prepare_game_loader() : 0;
}

int32_t GameMode_SettleCareerAfterMatch() {
  const int32_t mode = GameMode_GetLeagueMode();
  // Outside mode 3 nothing is settled and the mode number itself is the answer, so a franchise
  // league returns 1. In mode 3 the answer is the settlement's own result, or 0 without the
  // service.
  if (mode != 3) return mode;
  return LQL::services.settle_goal_costs ? LQL::services.settle_goal_costs() : 0;
}

void GameMode_SelectScheduledGameByDate(LEAGUE_DATE date) {
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
  // A date without a scheduled game leaves the current game as it was.
  if (!game) return;
  // The schedule store has no per-game step yet: making the game current
  // is all there is to do.
  RosterData_SetCurrentGame(game);
}

void GameMode_PostPendingMenuEvent(void* process) {
  if (LQL::services.set_pending_menu_event) LQL::services.set_pending_menu_event(process, 0x6125a3d4u, 0);
}

// ------------------------------------------------- injury notice

void GameMode_NoticeInjuredPlayer(PLAYERDATA* player, TEAMDATA* given_team, TEAMDATA* team, void* process) {
  // A caller that passes a given team gets no notice, and neither does any call in an online
  // franchise.
  if (!player || GameMode_GetOnlineFranchise() || given_team) return;
  if (!team || !GameMode_IsUserTeam(team)) return;
  // A user team under the user's own control is skipped; without the service no team counts as
  // controlled and the notice goes on.
  if (LQL::services.is_team_user_controlled && LQL::services.is_team_user_controlled(GameMode_GetTeamSlot(team)))
    return;
  // The league-group test asks about the injured player's own team, not
  // the team the notice was raised for.
  if (!GameMode_IsLeagueGroupTeam(player->team.get())) return;
  // Must happen before the message box opens. The word is written only when it is set and both
  // services exist.
  if (LQL::services.get_arena_shared_word && LQL::services.get_arena_shared_word() && LQL::services.set_arena_shared_word)
    LQL::services.set_arena_shared_word(0);
  const int32_t type = GameMode_GetInjuryType(player);
  // Without the table service the injury counts as not playable, so the box shows the text for a
  // player who is out.
  const int32_t playable = LQL::services.is_injury_type_playable && LQL::services.is_injury_type_playable(type);
  if (LQL::services.message_box)
    LQL::services.message_box(process, playable ? GAMEMODE_INJURY_NOTICE_PLAYABLE : GAMEMODE_INJURY_NOTICE_OUT, player);
}
