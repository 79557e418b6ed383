#include "league/game_mode/season/game_day.h"

#include <cstring>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "league/game_mode/teams/depth_chart.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/season/league_events.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/schedule/schedule.h"

namespace game_day_local {

GAMEMODE_GAME_DAY_SERVICES services = {};

// The lineup dialog's options and what each answers.
constexpr int32_t kLineupFix = 1;
constexpr GAMEMODE_DIALOG_OPTION kLineupOptions[] = {
    {0x88fe7e76u, 1}, {0x287f8194u, 2}, {0xef4c4a96u, 4}, {0, 0}};
// The day dialog: the texts are the localisation's, the codes are fixed.
constexpr uint32_t kDayText = "game_day_prompt"_kzhash;
constexpr uint32_t kDayPlayAllText = "game_day_prompt_play_all"_kzhash;
constexpr GAMEMODE_DIALOG_OPTION kDayOptions[] = {{"game_day_play"_kzhash, GAMEMODE_DAY_PLAY},
                                                  {"game_day_simulate"_kzhash, GAMEMODE_DAY_SIMULATE},
                                                  {"game_day_watch"_kzhash, GAMEMODE_DAY_WATCH},
                                                  {"game_day_simulate_all"_kzhash, GAMEMODE_DAY_SIMULATE_ALL},
                                                  {"game_day_stop"_kzhash, 0},
                                                  {0, 0}};

// The special exhibition teams of the franchise league.
constexpr int32_t kExhibitionSlotA = 30, kExhibitionSlotB = 31;
constexpr int32_t kPlayoffPhase = 14;

GAMEMODE_SPECIAL_VENUE_ROW venue_rows[GAMEMODE_SPECIAL_VENUE_ROWS] = {};
int32_t venue_count = 0;
const char* venue_error = nullptr;

int32_t Mode() { return GameMode_GetLeagueMode(); }
int32_t FranchiseOrCareer() { return Mode() == 1 || Mode() == 3; }
int32_t Online() { return GameMode_GetOnlineFranchise() != nullptr; }
TEAMDATA* Home(const SCHEDULE_GAME* game) { return RosterData_GetGameTeam0(game); }
TEAMDATA* Away(const SCHEDULE_GAME* game) { return RosterData_GetGameTeam1(game); }
int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }
int32_t IsSpecialGroup(const TEAMDATA* team) {
  const int32_t g = Group(team);
  return g == 6 || g == 7 || g == 16 || g == 17;
}
int32_t IsSpecialKind(const SCHEDULE_GAME* game) {
  const int32_t kind = RosterData_GetGameKind(game);
  return kind == 1 || kind == 2;
}
int32_t IsExhibitionSlot(const TEAMDATA* team) {
  const int32_t slot = GameMode_GetTeamSlot(team);
  return slot == kExhibitionSlotA || slot == kExhibitionSlotB;
}
int32_t SeasonFlag(int32_t bit) { return GameMode_GetLeagueFlag(GameMode_GetSeasonFlagWord(), bit); }

void StepCursor() { RosterData_AdvanceFirstUnplayed(RosterData_GetSchedule()); }

int32_t Simulate(SCHEDULE_GAME* game, void* context, int32_t watching, int32_t* wants_screen) {
  return services.simulate_game ? services.simulate_game(game, context, watching, wants_screen) : 0;
}

// The side a franchise day dialog is about: a user team, the exhibition
// teams not counting as user teams.
TEAMDATA* FranchiseUserSide(const SCHEDULE_GAME* game) {
  TEAMDATA* sides[2] = {Home(game), Away(game)};
  for (TEAMDATA* team : sides)
    if (team && GameMode_IsUserTeam(team) && !IsExhibitionSlot(team)) return team;
  return nullptr;
}

int32_t AskDay(SCHEDULE_GAME* game, void* context, uint32_t text) {
  if (!services.open_dialog) return GameMode_TakeDayDialogChoice(0);
  const int32_t code = services.open_dialog(context, GAMEMODE_DAY_DIALOG, text, kDayOptions, Home(game), Away(game));
  return GameMode_TakeDayDialogChoice(code);
}

// A starter is valid when he is a player of the team itself.
int32_t HasValidStarters(const TEAMDATA* team) {
  for (int32_t position = 0; position < DEPTH_CHART_POSITIONS; ++position) {
    const PLAYERDATA* p = GameMode_GetLineupEntry(team, 0, position);
    if (!p || p->team.get() != team) return 0;
  }
  return 1;
}

uint32_t ReadWord(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

int32_t Refuse(const char* reason) {
  venue_error = reason;
  return 0;
}

}  // namespace game_day_local

namespace GDL = game_day_local;

void GameMode_SetGameDayServices(const GAMEMODE_GAME_DAY_SERVICES* services) {
  GDL::services = services ? *services : GAMEMODE_GAME_DAY_SERVICES{};
}
const GAMEMODE_GAME_DAY_SERVICES& GameMode_GetGameDayServices() { return GDL::services; }

// ------------------------------------------------------------ the day's game

int32_t GameMode_SimulateGame(SCHEDULE_GAME* game, void* context) {
  if (!game) return 0;
  RosterData_SetCurrentGame(game);
  const GAMEMODE_GAME_DAY_SERVICES& sv = GDL::services;
  if (GDL::Mode() == 3 && sv.career_game_hook) sv.career_game_hook(game, context);
  const int32_t special = GDL::FranchiseOrCareer() && GDL::IsSpecialKind(game);
  if (special && !(sv.set_up_special_game && sv.set_up_special_game(game, context))) return 0;
  const int32_t simulated = GDL::Simulate(game, context, 0, nullptr);
  if (special && GDL::Mode() != 3 && sv.run_special_game_aftermath) sv.run_special_game_aftermath(game, context);
  return simulated ? 1 : 0;
}

namespace game_day_local {
int32_t SimulateOnDate(LEAGUE_DATE date, void* context, int32_t move_date) {
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
  if (!game) return 0;
  if (RosterData_IsGamePlayed(game)) {
    StepCursor();
    return 1;
  }
  TEAMDATA* home = Home(game);
  if (!home || !Away(game)) return 0;
  if (!GameMode_SimulateGame(game, context)) {
    if (IsExhibitionSlot(home) && services.run_special_game_fallback) services.run_special_game_fallback(game, context);
    return 0;
  }
  if (move_date && !Online()) GameMode_AdvanceLeagueDate(date);
  StepCursor();
  return 1;
}
}  // namespace game_day_local

int32_t GameMode_SimulateScheduledGame(LEAGUE_DATE date, void* context) {
  return GDL::SimulateOnDate(date, context, 1);
}
int32_t GameMode_SimulateScheduledGameQuietly(LEAGUE_DATE date) { return GDL::SimulateOnDate(date, nullptr, 0); }

int32_t GameMode_PlayScheduledGame(LEAGUE_DATE date, void* context, int32_t choice) {
  SCHEDULE_GAME* game = RosterData_FindScheduledGame(date);
  if (!game) return 0;
  if (RosterData_IsGamePlayed(game)) {
    GDL::StepCursor();
    return 1;
  }
  if (!GameMode_AreGameTeamsReady(game, context)) return 0;
  if (!choice) choice = GameMode_ChooseGameAction(game, context);
  int32_t result = 0;
  switch (choice) {
    case GAMEMODE_CHOICE_PLAY:
      result = GameMode_StartScheduledMatch(game, context);
      break;
    case GAMEMODE_CHOICE_SIMULATE:
      result = GameMode_SimulateGame(game, context);
      break;
    case GAMEMODE_CHOICE_WATCH: {
      RosterData_SetCurrentGame(game);
      int32_t wants_screen = 0;
      result = GDL::Simulate(game, context, 1, &wants_screen);
      if (wants_screen) {
        if (GDL::services.open_simulation_screen) GDL::services.open_simulation_screen(context);
        GameMode_RequestCalendarStop(1);
      }
      break;
    }
    default:
      return 0;
  }
  if (result) GameMode_AdvanceLeagueDate(date);
  return result ? 1 : 0;
}

int32_t GameMode_TakeDayDialogChoice(int32_t code) {
  switch (code) {
    case GAMEMODE_DAY_PLAY:
      return GAMEMODE_CHOICE_PLAY;
    case GAMEMODE_DAY_SIMULATE:
      return GAMEMODE_CHOICE_SIMULATE;
    case GAMEMODE_DAY_WATCH:
      return GAMEMODE_CHOICE_WATCH;
    case GAMEMODE_DAY_SIMULATE_ALL:
      GameMode_SetSimulateAll(1);
      return GAMEMODE_CHOICE_SIMULATE;
    default:
      return GAMEMODE_CHOICE_STOP;
  }
}

int32_t GameMode_ChooseGameAction(SCHEDULE_GAME* game, void* context) {
  const int32_t simulate_all = GameMode_IsSimulateAll();
  const int32_t play_all = GameMode_IsPlayAll();
  switch (GDL::Mode()) {
    case 3:
      return GAMEMODE_CHOICE_SIMULATE;
    case 2: {
      const int32_t user_game = GameMode_IsUserTeam(GDL::Home(game)) || GameMode_IsUserTeam(GDL::Away(game));
      if (simulate_all || (!play_all && !user_game)) return GAMEMODE_CHOICE_SIMULATE;
      return GDL::AskDay(game, context, play_all ? GDL::kDayPlayAllText : GDL::kDayText);
    }
    case 1: {
      TEAMDATA* user = GDL::FranchiseUserSide(game);
      if (simulate_all || (!play_all && !user)) return GAMEMODE_CHOICE_SIMULATE;
      if (user && GDL::services.set_user_team) GDL::services.set_user_team(user);
      return GDL::AskDay(game, context, play_all ? GDL::kDayPlayAllText : GDL::kDayText);
    }
    default:
      return GAMEMODE_CHOICE_STOP;
  }
}

// ------------------------------------------------------------ lineups and set-up

int32_t GameMode_EnsureTeamLineup(TEAMDATA* team, void* context) {
  if (!team) return 0;
  if (GDL::HasValidStarters(team)) return 1;
  if (GameMode_IsUserTeam(team) && !GameMode_GetFranchiseOption0() && !GDL::IsSpecialGroup(team)) {
    const GAMEMODE_GAME_DAY_SERVICES& sv = GDL::services;
    const int32_t answer =
        sv.open_dialog ? sv.open_dialog(context, GAMEMODE_LINEUP_DIALOG, 0, GDL::kLineupOptions, team, nullptr) : 0;
    if (answer != GDL::kLineupFix) return 1;
    if (GDL::services.open_lineup_screen) GDL::services.open_lineup_screen(context, team);
    GameMode_RequestCalendarStop(1);
    return 0;
  }
  GameMode_FillDepthChart(team, 1, 0);
  return 1;
}

int32_t GameMode_AreGameTeamsReady(SCHEDULE_GAME* game, void* context) {
  TEAMDATA* home = GDL::Home(game);
  TEAMDATA* away = GDL::Away(game);
  if (!home || !away) return 0;
  if (GDL::FranchiseOrCareer() && GDL::IsSpecialKind(game)) return 1;
  return GameMode_EnsureTeamLineup(home, context) && GameMode_EnsureTeamLineup(away, context) ? 1 : 0;
}

int32_t GameMode_SetUpScheduledMatch(SCHEDULE_GAME* game, void* context) {
  if (!game) return 0;
  const GAMEMODE_GAME_DAY_SERVICES& sv = GDL::services;
  if (!GDL::Online()) {
    RosterData_SetCurrentGame(game);
    // The copy for the match writes the working schedule and may simulate
    // the rest of the day: it must not be refused by a lock held outside.
    RosterData_PushWriteLock(0);
    RosterData_PrepareWorkingSchedule(game);
    RosterData_PopWriteLock();
  }
  GameMode_MatchSetState(0);
  TEAMDATA* home = GDL::Home(game);
  TEAMDATA* away = GDL::Away(game);
  if (!home || !away || !GameMode_EnsureTeamLineup(home, context) || !GameMode_EnsureTeamLineup(away, context))
    return 0;
  // The team setters choose each side's default uniform.
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  GameMode_SetVenue(home->arena.get());
  const int32_t mode = GDL::Mode();
  if (mode == 1) {
    if (GDL::IsSpecialGroup(home)) GameMode_FillDepthChart(home, 1, 0);
    if (GDL::IsSpecialGroup(away)) GameMode_FillDepthChart(away, 1, 0);
  }
  const int32_t playoffs = ((mode == 1 || mode == 3) && GameMode_GetSeasonPhase() == GDL::kPlayoffPhase) || mode == 2;
  GameMode_SetPlayType(playoffs ? 2 : 1);
  if (sv.assign_user_slots) sv.assign_user_slots(context, home, away);
  GameMode_RequestCalendarStop(1);
  return 1;
}

int32_t GameMode_StartScheduledMatch(SCHEDULE_GAME* game, void* context) {
  if (!GameMode_SetUpScheduledMatch(game, context)) return 0;
  const GAMEMODE_GAME_DAY_SERVICES& sv = GDL::services;
  const int32_t mode = GDL::Mode();
  if (sv.remember_return_screen) {
    if (mode == 1)
      sv.remember_return_screen(GDL::Online() ? GAMEMODE_RETURN_ONLINE_FRANCHISE : GAMEMODE_RETURN_FRANCHISE);
    else if (mode == 2)
      sv.remember_return_screen(GAMEMODE_RETURN_BRACKET);
  }
  if (sv.open_match_preparation)
    sv.open_match_preparation(context, mode, mode == 1 && GameMode_GetFranchiseOption0() ? 1 : 0);
  return 0;
}

// ------------------------------------------------------------ simulate-all

void GameMode_SetSimulateAll(int32_t on) {
  if (GDL::Online()) return;
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_SIMULATE_ALL, on ? 1 : 0);
}
void GameMode_ClearSimulateAll() {
  GameMode_SetLeagueFlag(GameMode_GetSeasonFlagWord(), GAMEMODE_SEASON_FLAG_SIMULATE_ALL, 0);
}
int32_t GameMode_IsSimulateAll() { return GDL::SeasonFlag(GAMEMODE_SEASON_FLAG_SIMULATE_ALL); }
int32_t GameMode_IsPlayAll() { return GDL::SeasonFlag(GAMEMODE_SEASON_FLAG_PLAY_ALL); }

// ------------------------------------------------------------ venues

int32_t GameMode_LoadSpecialVenueTable(const void* bytes, uint32_t size) {
  const uint8_t* b = static_cast<const uint8_t*>(bytes);
  if (!b || size < static_cast<uint32_t>(GAMEMODE_SPECIAL_VENUE_HEAD)) return GDL::Refuse("special venues: short file");
  if (GDL::ReadWord(b) != GAMEMODE_SPECIAL_VENUE_MAGIC) return GDL::Refuse("special venues: not a venue table");
  const uint32_t count = GDL::ReadWord(b + 4);
  if (count > static_cast<uint32_t>(GAMEMODE_SPECIAL_VENUE_ROWS)) return GDL::Refuse("special venues: too many rows");
  if (size != GAMEMODE_SPECIAL_VENUE_HEAD + count * sizeof(GAMEMODE_SPECIAL_VENUE_ROW))
    return GDL::Refuse("special venues: size does not match the row count");
  GAMEMODE_SPECIAL_VENUE_ROW rows[GAMEMODE_SPECIAL_VENUE_ROWS] = {};
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* r = b + GAMEMODE_SPECIAL_VENUE_HEAD + i * sizeof(GAMEMODE_SPECIAL_VENUE_ROW);
    rows[i] = {GDL::ReadWord(r), GDL::ReadWord(r + 4), GDL::ReadWord(r + 8), GDL::ReadWord(r + 12),
               GDL::ReadWord(r + 16)};
    if (rows[i].day < 1 || rows[i].day > 31 || rows[i].month > 11) return GDL::Refuse("special venues: bad date");
  }
  std::memcpy(GDL::venue_rows, rows, sizeof(rows));
  GDL::venue_count = static_cast<int32_t>(count);
  GDL::venue_error = nullptr;
  return 1;
}

int32_t GameMode_LoadSpecialVenueFile(const char16_t* path) {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info = {};
  if (!path || !files.GetFileInfo(&info, path)) return GDL::Refuse("special venues: no table file");
  // Anything larger than a full table is damaged; it is not read at all.
  constexpr uint32_t kMaxSize = GAMEMODE_SPECIAL_VENUE_HEAD + sizeof(GDL::venue_rows);
  if (info.size > kMaxSize) return GDL::Refuse("special venues: file too large");
  uint8_t buffer[kMaxSize];
  const uint32_t size = static_cast<uint32_t>(info.size);
  if (size && !files.LoadFile(path, buffer, 0, size)) return GDL::Refuse("special venues: read failed");
  return GameMode_LoadSpecialVenueTable(buffer, size);
}

const char* GameMode_GetSpecialVenueError() { return GDL::venue_error; }
void GameMode_ClearSpecialVenueTable() {
  std::memset(GDL::venue_rows, 0, sizeof(GDL::venue_rows));
  GDL::venue_count = 0;
}
int32_t GameMode_GetSpecialVenueCount() { return GDL::venue_count; }

const GAMEMODE_SPECIAL_VENUE_ROW* GameMode_FindSpecialVenueGame(const SCHEDULE_GAME* game, int32_t* index) {
  if (!game) return nullptr;
  const uint32_t home = static_cast<uint32_t>(RosterData_GetGameTeamId(game, 0));
  const uint32_t away = static_cast<uint32_t>(RosterData_GetGameTeamId(game, 1));
  const LEAGUE_DATE date = RosterData_GetGameDate(game);
  const uint32_t day = static_cast<uint32_t>(RosterData_GetDateDay(date));
  const uint32_t month = static_cast<uint32_t>(RosterData_GetDateMonth(date));
  for (int32_t i = 0; i < GDL::venue_count; ++i) {
    const GAMEMODE_SPECIAL_VENUE_ROW& row = GDL::venue_rows[i];
    if (row.away_team_id == away && row.home_team_id == home && row.day == day && row.month == month) {
      if (index) *index = i;
      return &row;
    }
  }
  return nullptr;
}

uint32_t GameMode_GetScheduledGameVenue(const SCHEDULE_GAME* game) {
  if (!game) return 0;
  if (const GAMEMODE_SPECIAL_VENUE_ROW* row = GameMode_FindSpecialVenueGame(game, nullptr)) return row->venue_hash;
  const TEAMDATA* home = GDL::Home(game);
  const STADIUMDATA* venue = home ? home->arena.get() : nullptr;
  return venue ? static_cast<uint32_t>(venue->value0) : 0;
}
