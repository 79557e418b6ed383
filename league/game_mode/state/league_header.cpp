#include "league/game_mode/state/league_header.h"

#include <cstring>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/state/mode_packages.h"
#include "league/game_mode/state/game_mode_lines.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/brackets.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/game_mode/season/post_game.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/records/teams/team_season_record.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"

namespace league_header_local {

constexpr int32_t kCountShift = 1, kCountBits = 7;
constexpr int32_t kSeasonShift = 8, kSeasonBits = 6;
constexpr int32_t kModeShift = 14, kModeBits = 3;
constexpr int32_t kPhaseShift = 17, kPhaseBits = 4;
constexpr int32_t kStageShift = 21, kStageBits = 3;
constexpr size_t kSeedOffset = 481;

LEAGUE_HEADER header = [] {
  LEAGUE_HEADER h{};
  for (uint16_t& s : h.slots) s = LEAGUE_HEADER_EMPTY_SLOT;
  return h;
}();
uint32_t options = 0;
TEAMDATA* browse_cursor = nullptr;
TEAMDATA* selected_cursor = nullptr;
SCHEDULE_CAPACITY capacity{};
LEAGUE_HEADER_SERVICES services{};

LEAGUE_HEADER_STEPS DefaultSteps() {
  LEAGUE_HEADER_STEPS s{};
  s.load_mode_resources = GameMode_LoadModeResources;
  s.unload_mode_resources = GameMode_UnloadModeResources;
  s.mark_league_in_season = GameMode_MarkLeagueInSeason;
  s.record_finished_match = GameMode_RecordFinishedMatch;
  return s;
}
LEAGUE_HEADER_STEPS steps = DefaultSteps();

int32_t Bits(int32_t shift, int32_t width) {
  return static_cast<int32_t>((header.flags >> shift) & ((1u << width) - 1u));
}
void SetBits(int32_t shift, int32_t width, int32_t value) {
  if (RosterData_IsWriteLocked()) return;
  const uint32_t mask = ((1u << width) - 1u) << shift;
  header.flags = (header.flags & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}
void SetOptionBit(int32_t bit, int32_t value) {
  if (RosterData_IsWriteLocked()) return;
  options = (options & ~(1u << bit)) | ((value ? 1u : 0u) << bit);
}
void Call(void (*f)()) {
  if (f) f();
}

int32_t IsOnlineFranchise() { return GameMode_GetOnlineFranchise() != nullptr ? 1 : 0; }
TEAMDATA* OnlineFranchiseTeam() {
  return services.get_online_franchise_team ? RosterData_GetTeam(services.get_online_franchise_team()) : nullptr;
}
// The online-franchise forms replace the plain ones only in mode 1.
int32_t UsesOnlineFranchiseTeam() { return IsOnlineFranchise() && GameMode_GetLeagueMode() == 1; }

uint8_t* SeedByte(TEAMDATA* team) { return reinterpret_cast<uint8_t*>(team) + kSeedOffset; }
int32_t Group(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_GROUP); }
int32_t HasUserFlag(const TEAMDATA* team) { return RosterRecord_ReadField(team, TEAMDATA_USER_CONTROLLED); }

// The team of league position i in every walk over the league's teams.
TEAMDATA* LeagueTeamAt(int32_t i) {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 0 || mode == 4) return RosterData_GetTeam(i);
  if (i < 0 || i >= LEAGUE_HEADER_SLOTS || header.slots[i] == LEAGUE_HEADER_EMPTY_SLOT) return nullptr;
  return RosterData_GetTeam(header.slots[i]);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Block offsets.
constexpr size_t kMode = 0, kPhase = 4, kStage = 8, kCount = 12, kDate = 16, kSeason = 20, kSlots = 22,
                 kOption0 = 188, kOption1 = 192, kRecords = 196;

}  // namespace league_header_local

namespace LHL = league_header_local;

void GameMode_SetLeagueHeaderServices(const LEAGUE_HEADER_SERVICES* services) {
  LHL::services = services ? *services : LEAGUE_HEADER_SERVICES{};
}
const LEAGUE_HEADER_SERVICES& GameMode_GetLeagueHeaderServices() { return LHL::services; }
void GameMode_SetLeagueHeaderSteps(const LEAGUE_HEADER_STEPS* steps) {
  LHL::steps = steps ? *steps : LHL::DefaultSteps();
}
const LEAGUE_HEADER_STEPS& GameMode_GetLeagueHeaderSteps() { return LHL::steps; }

// ------------------------------------------------------------ header fields

LEAGUE_HEADER* GameMode_GetLeagueHeader() { return &LHL::header; }
int32_t GameMode_GetLeagueMode() { return LHL::Bits(LHL::kModeShift, LHL::kModeBits); }
int32_t GameMode_IsLeagueActive() { return GameMode_GetLeagueMode() != 0 ? 1 : 0; }

void GameMode_SetLeagueMode(int32_t mode) {
  const LEAGUE_HEADER_STEPS& s = LHL::steps;
  const LEAGUE_HEADER_SERVICES& sv = LHL::services;
  if (mode == 0) {
    LHL::Call(sv.unlink_parameter_handler);
    LHL::Call(sv.unlink_event_handler);
    // The packages of the mode still current go.
    LHL::Call(s.unload_mode_resources);
    GameMode_ResetLeague();
  }
  LHL::SetBits(LHL::kModeShift, LHL::kModeBits, mode);
  switch (mode) {
    case 0:
      LHL::Call(sv.unlink_parameter_handler);
      LHL::Call(sv.unlink_event_handler);
      LHL::Call(s.unload_mode_resources);
      GameMode_ResetLeague();
      break;
    case 1:
    case 4:
      LHL::Call(sv.link_parameter_handler);
      if (s.load_mode_resources) s.load_mode_resources(1);
      break;
    case 2:
      LHL::Call(sv.link_parameter_handler);
      if (s.load_mode_resources) s.load_mode_resources(0);
      GameMode_SetSeasonPhase(LEAGUE_HEADER_PLAYOFF_PHASE);
      break;
    case 3:
      LHL::Call(sv.link_parameter_handler);
      LHL::Call(sv.link_event_handler);
      if (s.load_mode_resources) s.load_mode_resources(0);
      break;
    default:
      break;
  }
}

int32_t GameMode_GetSeasonPhase() { return LHL::Bits(LHL::kPhaseShift, LHL::kPhaseBits); }
void GameMode_SetSeasonPhase(int32_t phase) { LHL::SetBits(LHL::kPhaseShift, LHL::kPhaseBits, phase); }
int32_t GameMode_GetCareerStage() {
  if (LHL::services.is_online_game_in_progress && LHL::services.is_online_game_in_progress()) return 4;
  return LHL::Bits(LHL::kStageShift, LHL::kStageBits);
}
void GameMode_SetCareerStage(int32_t stage) { LHL::SetBits(LHL::kStageShift, LHL::kStageBits, stage); }
int32_t GameMode_GetSeasonIndex() { return LHL::Bits(LHL::kSeasonShift, LHL::kSeasonBits); }
void GameMode_SetSeasonIndex(int32_t index) { LHL::SetBits(LHL::kSeasonShift, LHL::kSeasonBits, index); }
int32_t GameMode_GetLeagueTeamCount() {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 0 || mode == 4) return RosterData_GetTeamCount();
  return LHL::Bits(LHL::kCountShift, LHL::kCountBits);
}
void GameMode_SetLeagueTeamCount(int32_t count) { LHL::SetBits(LHL::kCountShift, LHL::kCountBits, count); }
uint32_t GameMode_GetLeagueDate() { return LHL::header.league_date; }
void GameMode_SetLeagueDate(uint32_t date) {
  if (RosterData_IsWriteLocked()) return;
  LHL::header.league_date = date;
}
uint16_t GameMode_GetTeamSlotEntry(int32_t slot) {
  if (slot < 0 || slot >= LEAGUE_HEADER_SLOTS) return LEAGUE_HEADER_EMPTY_SLOT;
  return LHL::header.slots[slot];
}
void GameMode_SetTeamSlotEntry(int32_t slot, uint16_t value) {
  if (slot < 0 || slot >= LEAGUE_HEADER_SLOTS || RosterData_IsWriteLocked()) return;
  LHL::header.slots[slot] = value;
}
LEAGUE_RECORD_ENTRY* GameMode_GetLeagueRecords() { return LHL::header.records; }

// ------------------------------------------------------------ league options

int32_t GameMode_GetLeagueOption0() { return static_cast<int32_t>(LHL::options & 1u); }
int32_t GameMode_GetLeagueOption1() { return static_cast<int32_t>((LHL::options >> 1) & 1u); }
int32_t GameMode_GetLeagueOption2() { return static_cast<int32_t>((LHL::options >> 2) & 1u); }
uint32_t GameMode_GetLeagueOptions() { return LHL::options; }
void GameMode_SetLeagueOptions01(int32_t value, int32_t flag) {
  LHL::SetOptionBit(0, value);
  LHL::SetOptionBit(1, value && flag);
}
void GameMode_SetLeagueOption(int32_t value) {
  RosterData_PushWriteLock(0);
  LHL::SetOptionBit(2, value);
  RosterData_PopWriteLock();
}
int32_t GameMode_TakeLeagueOption3() {
  int32_t result = 0;
  const LEAGUE_HEADER_SERVICES& sv = LHL::services;
  const auto song_valid = [&](int32_t song) { return sv.is_song_valid && sv.is_song_valid(song); };
  if ((LHL::options >> 3) & 1u && sv.get_local_option_a && sv.get_local_option_a()) {
    const int32_t mode = GameMode_GetLeagueMode();
    if (mode == 1) {
      const int32_t song = sv.get_mode_song ? sv.get_mode_song() : 26;
      result = song != 26 && !song_valid(song) ? 1 : 0;
    } else if (mode == 2) {
      result = song_valid(4) ? 0 : 1;
    }
  }
  LHL::SetOptionBit(3, 0);
  return result;
}

// ------------------------------------------------------------ teams and slots

TEAMDATA* GameMode_GetTeamBySlot(int32_t slot) {
  if (static_cast<uint32_t>(slot) > 32766u) return nullptr;
  return LHL::LeagueTeamAt(slot);
}

int32_t GameMode_GetTeamSlot(const TEAMDATA* team) {
  if (!team) return LEAGUE_HEADER_NO_SLOT;
  if (GameMode_GetLeagueMode() == 0) {
    int32_t index = -1;
    const TEAMDATA* found = RosterData_FindTeamById(team->team_id, &index);
    return found ? RosterData_GetTeamIndex(found) : LEAGUE_HEADER_NO_SLOT;
  }
  return team->league_slot;
}

void GameMode_SetTeamSlot(int32_t slot, TEAMDATA* team) {
  // The table has 82 entries; a slot past them has nowhere to go.
  if (slot < 0 || slot >= LEAGUE_HEADER_SLOTS) return;
  const int32_t count = LHL::Bits(LHL::kCountShift, LHL::kCountBits);
  if (!team) {
    GameMode_SetTeamSlotEntry(slot, LEAGUE_HEADER_EMPTY_SLOT);
    if (slot < count) GameMode_SetLeagueTeamCount(slot);
    return;
  }
  GameMode_SetTeamSlotEntry(slot, static_cast<uint16_t>(RosterData_GetTeamIndex(team)));
  if (count < slot + 1) GameMode_SetLeagueTeamCount(slot + 1);
  const int32_t suppressed = RosterRecord_IsTeamMarkSuppressed();
  RosterRecord_SetTeamMarkSuppressed(1);
  if (RosterRecord_IsWritable(team)) {
    team->league_slot = static_cast<uint16_t>(slot);
    RosterRecord_MarkTeamModified(team);
  }
  RosterRecord_SetTeamMarkSuppressed(suppressed);
}

int32_t GameMode_GetLeagueSize() {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 1 || mode == 3) return GAMEMODE_LEAGUE_SIZE;
  if (mode == 2) return GameMode_GetLeagueTeamCount();
  return RosterData_GetLeagueTeamCount();
}
int32_t GameMode_GetBracketTeamCount() {
  return GameMode_GetLeagueMode() == 2 ? GameMode_GetLeagueTeamCount() : GAMEMODE_LEAGUE_SIZE;
}

TEAMDATA* GameMode_GetNextLeagueTeam(const TEAMDATA* team) {
  if (!team) return nullptr;
  const int32_t slot = GameMode_GetTeamSlot(team);
  return GameMode_GetTeamBySlot(slot == GAMEMODE_LEAGUE_SIZE - 1 ? 0 : slot + 1);
}
TEAMDATA* GameMode_GetPrevLeagueTeam(const TEAMDATA* team) {
  if (!team) return nullptr;
  const int32_t slot = GameMode_GetTeamSlot(team);
  return GameMode_GetTeamBySlot(slot == 0 ? GAMEMODE_LEAGUE_SIZE - 1 : slot - 1);
}

int32_t GameMode_GetTeamDivision(const TEAMDATA* team) {
  return team ? RosterRecord_ReadField(team, TEAMDATA_DIVISION) : 0;
}
int32_t GameMode_CountDivisionTeams(int32_t division) {
  int32_t n = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* team = LHL::LeagueTeamAt(i);
    if (team && GameMode_GetTeamDivision(team) == division) ++n;
  }
  return n;
}
TEAMDATA* GameMode_GetDivisionTeam(int32_t division, int32_t n) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count && n >= 0; ++i) {
    TEAMDATA* team = LHL::LeagueTeamAt(i);
    if (team && GameMode_GetTeamDivision(team) == division && n-- == 0) return team;
  }
  return nullptr;
}

int32_t GameMode_GetPlayoffSeed(const TEAMDATA* team) {
  return team ? *LHL::SeedByte(const_cast<TEAMDATA*>(team)) : LEAGUE_HEADER_NO_SEED;
}
void GameMode_SetPlayoffSeed(TEAMDATA* team, int32_t seed) {
  if (!team || !RosterRecord_IsWritable(team)) return;
  *LHL::SeedByte(team) = static_cast<uint8_t>(seed);
  RosterRecord_MarkTeamModified(team);
}
void GameMode_ClearPlayoffSeeds() {
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count; ++i) GameMode_SetPlayoffSeed(LHL::LeagueTeamAt(i), LEAGUE_HEADER_NO_SEED);
}
TEAMDATA* GameMode_FindTeamBySeed(int32_t conference, int32_t seed) {
  const int32_t size = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < size; ++slot) {
    TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (team && RosterRecord_GetTeamConference(team) == conference && GameMode_GetPlayoffSeed(team) == seed)
      return team;
  }
  return nullptr;
}
TEAMDATA* GameMode_GetPlayoffSeedTeam(int32_t index) {
  if (index < 0 || index >= 2 * GAMEMODE_BRACKET_SEEDS) return nullptr;
  return GameMode_FindTeamBySeed(index / GAMEMODE_BRACKET_SEEDS, index % GAMEMODE_BRACKET_SEEDS);
}

int32_t GameMode_IsCareerPlayer(const PLAYERDATA* player) {
  const PLAYERDATA* career = GameMode_GetCareerPlayer();
  return GameMode_GetLeagueMode() == 3 && player && career && player->unique_id == career->unique_id ? 1 : 0;
}

int32_t GameMode_IsGroupPairScheduledGame(const SCHEDULE_GAME* game) {
  if (!game) return 0;
  int32_t index = -1;
  const TEAMDATA* a = RosterData_FindTeamById(static_cast<int32_t>(game->teams & 0x3FFu), &index);
  const TEAMDATA* b = RosterData_FindTeamById(static_cast<int32_t>((game->teams >> 10) & 0x3FFu), &index);
  if (!a || !b) return 0;
  const int32_t ga = LHL::Group(a), gb = LHL::Group(b);
  return (ga == 6 && gb == 7) || (ga == 7 && gb == 6) ? 1 : 0;
}

namespace league_header_local {
// result: 1 win, -1 loss, 0 tie, from the team's side of each played game.
int32_t CountResults(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last, int32_t home_only,
                     int32_t result) {
  if (!team) return 0;
  int32_t n = 0;
  for (const SCHEDULE_GAME* g = first; g; g = g == last ? nullptr : RosterData_GetNextGame(g)) {
    if (!RosterData_IsGamePlayed(g)) continue;
    int32_t side = -1;
    if (RosterData_IsHomeTeam(g, team)) side = 0;
    else if (RosterData_IsAwayTeam(g, team)) side = 1;
    if (side < 0 || (home_only && side != 0)) continue;
    const int32_t own = RosterData_GetGameScore(g, side), other = RosterData_GetGameScore(g, 1 - side);
    n += (own > other ? 1 : own < other ? -1 : 0) == result;
  }
  return n;
}
}  // namespace league_header_local

int32_t GameMode_CountTeamWins(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last,
                               int32_t home_only) {
  return LHL::CountResults(first, team, last, home_only, 1);
}
int32_t GameMode_CountTeamLosses(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last,
                                 int32_t home_only) {
  return LHL::CountResults(first, team, last, home_only, -1);
}
int32_t GameMode_CountTeamTies(const SCHEDULE_GAME* first, const TEAMDATA* team, const SCHEDULE_GAME* last) {
  return LHL::CountResults(first, team, last, 0, 0);
}
float GameMode_GetTeamWinFraction(const TEAMDATA* team) {
  const SCHEDULE_GAME* first = RosterData_GetFirstScheduledGame();
  const SCHEDULE_GAME* last = RosterData_GetLastScheduledGame();
  const int32_t wins = GameMode_CountTeamWins(first, team, last, 0);
  const int32_t all = wins + GameMode_CountTeamLosses(first, team, last, 0) + GameMode_CountTeamTies(first, team, last);
  return all ? static_cast<float>(wins) / static_cast<float>(all) : 0.0f;
}

int32_t GameMode_IsLeaguePlayoffPhase() {
  const int32_t mode = GameMode_GetLeagueMode();
  return (mode == 1 || mode == 3) && GameMode_GetSeasonPhase() == LEAGUE_HEADER_PLAYOFF_PHASE ? 1 : 0;
}
int32_t GameMode_IsPlayoffs() {
  if (GameMode_IsLivingSeasonGame()) {
    const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
    if (game && (game->flags & 3u) == 3u) return 1;
  }
  return GameMode_IsLeaguePlayoffPhase() || GameMode_GetLeagueMode() == 2 ? 1 : 0;
}

SCHEDULE_CAPACITY* GameMode_GetScheduleCapacity(int32_t mode) {
  SCHEDULE_CAPACITY& c = LHL::capacity;
  if (mode == 1 || mode == 3) {
    int32_t games = RosterData_GetTableCount(12) + 105;
    if (LHL::IsOnlineFranchise())
      games = LHL::services.get_online_franchise_capacity ? LHL::services.get_online_franchise_capacity() : 0;
    c = {{0, 0, games, 1100, 30}};
    return &c;
  }
  if (mode == 2) {
    c = {{0, 0, 240, 0, 0}};
    return &c;
  }
  return nullptr;
}

// ------------------------------------------------------------ user teams

void GameMode_SetUserTeamFlag(TEAMDATA* team, int32_t flag) {
  if (!team || GameMode_GetTeamSlot(team) == LEAGUE_HEADER_NO_SLOT || !RosterRecord_IsWritable(team)) return;
  team->word752 = (team->word752 & 0x7FFFFFFFu) | (flag ? 0x80000000u : 0u);
  RosterRecord_MarkTeamModified(team);
}
int32_t GameMode_IsUserTeam(const TEAMDATA* team) {
  return team && GameMode_GetTeamSlot(team) != LEAGUE_HEADER_NO_SLOT && LHL::HasUserFlag(team) ? 1 : 0;
}
int32_t GameMode_CountUserTeams() {
  int32_t n = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count; ++i) n += GameMode_IsUserTeam(LHL::LeagueTeamAt(i));
  return n;
}
TEAMDATA* GameMode_GetNthUserTeam(int32_t n) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count; ++i) {
    TEAMDATA* team = LHL::LeagueTeamAt(i);
    if (GameMode_IsUserTeam(team) && n-- == 0) return team;
  }
  return nullptr;
}
TEAMDATA* GameMode_GetFirstUserTeam() { return GameMode_GetNthUserTeam(0); }

namespace league_header_local {
// Steps slot by slot from the team's slot, wrapping over the team count,
// until the start comes round again. A null team (slot 0x7fff) would never
// meet its start: it, like any slot outside the league, searches every
// slot once.
TEAMDATA* StepUserTeam(const TEAMDATA* team, int32_t step) {
  const int32_t count = GameMode_GetLeagueTeamCount();
  if (count <= 0) return nullptr;
  const int32_t start = GameMode_GetTeamSlot(team);
  if (start < 0 || start >= count) {
    for (int32_t n = 0; n < count; ++n) {
      TEAMDATA* t = LeagueTeamAt(step > 0 ? n : count - 1 - n);
      if (GameMode_IsUserTeam(t)) return t;
    }
    return nullptr;
  }
  for (int32_t i = start;;) {
    i += step;
    if (i >= count) i = 0;
    if (i < 0) i = count - 1;
    if (i == start) break;
    TEAMDATA* t = LeagueTeamAt(i);
    if (GameMode_IsUserTeam(t)) return t;
  }
  return GameMode_GetFirstUserTeam();
}
}  // namespace league_header_local

TEAMDATA* GameMode_GetNextUserTeam(const TEAMDATA* team) { return LHL::StepUserTeam(team, 1); }
TEAMDATA* GameMode_GetPrevUserTeam(const TEAMDATA* team) { return LHL::StepUserTeam(team, -1); }

int32_t GameMode_IsUserTeamEx(const TEAMDATA* team) {
  if (LHL::UsesOnlineFranchiseTeam()) return team && team == LHL::OnlineFranchiseTeam() ? 1 : 0;
  return GameMode_IsUserTeam(team);
}
int32_t GameMode_CountUserTeamsEx() { return LHL::UsesOnlineFranchiseTeam() ? 1 : GameMode_CountUserTeams(); }
TEAMDATA* GameMode_GetUserTeam() {
  return LHL::UsesOnlineFranchiseTeam() ? LHL::OnlineFranchiseTeam() : GameMode_GetFirstUserTeam();
}
TEAMDATA* GameMode_GetNthUserTeamEx(int32_t n) {
  return LHL::UsesOnlineFranchiseTeam() ? LHL::OnlineFranchiseTeam() : GameMode_GetNthUserTeam(n);
}
TEAMDATA* GameMode_GetNextUserTeamEx(const TEAMDATA* team) {
  return LHL::UsesOnlineFranchiseTeam() ? LHL::OnlineFranchiseTeam() : GameMode_GetNextUserTeam(team);
}
TEAMDATA* GameMode_GetPrevUserTeamEx(const TEAMDATA* team) {
  return LHL::UsesOnlineFranchiseTeam() ? LHL::OnlineFranchiseTeam() : GameMode_GetPrevUserTeam(team);
}

// ------------------------------------------------------------ cursors

int32_t GameMode_GetBrowsableTeamCount() {
  const int32_t mode = GameMode_GetLeagueMode();
  if (mode == 0) return RosterData_GetLeagueTeamCount();
  if (!GameMode_IsPlayoffs() || mode == 2) {
    const int32_t count = GameMode_GetLeagueTeamCount();
    return count < GAMEMODE_LEAGUE_SIZE ? count : GAMEMODE_LEAGUE_SIZE;
  }
  if (GameMode_IsLeaguePlayoffPhase()) return GameMode_GetLeagueSize();
  // A living-season playoff game: the teams still in the bracket.
  int32_t n = 0;
  const int32_t count = GameMode_GetLeagueTeamCount();
  for (int32_t i = 0; i < count; ++i) {
    const TEAMDATA* team = LHL::LeagueTeamAt(i);
    if (!team) continue;
    if (GameMode_IsTeamSeeded(team)) ++n;
  }
  return n;
}

int32_t GameMode_GetBrowseIndex() {
  if (GameMode_GetLeagueMode() == 0) return RosterData_GetTeamLeagueIndex(LHL::browse_cursor);
  for (int32_t slot = 0; slot < LEAGUE_HEADER_SLOTS; ++slot)
    if (LHL::browse_cursor && GameMode_GetTeamByBrowseIndex(slot) == LHL::browse_cursor) return slot;
  return -1;
}
TEAMDATA* GameMode_GetTeamByBrowseIndex(int32_t index) {
  if (GameMode_GetLeagueMode() == 0) return RosterData_GetTeamByLeagueIndex(index);
  const uint16_t entry = GameMode_GetTeamSlotEntry(index);
  return entry == LEAGUE_HEADER_EMPTY_SLOT ? nullptr : RosterData_GetTeam(entry);
}
TEAMDATA* GameMode_BrowseNextTeam() {
  int32_t i = LHL::browse_cursor ? GameMode_GetBrowseIndex() + 1 : 0;
  if (i >= GameMode_GetBrowsableTeamCount()) i = 0;
  LHL::browse_cursor = GameMode_GetTeamByBrowseIndex(i);
  return LHL::browse_cursor;
}
TEAMDATA* GameMode_BrowsePrevTeam() {
  const int32_t count = GameMode_GetBrowsableTeamCount();
  int32_t i = (LHL::browse_cursor ? GameMode_GetBrowseIndex() : count) - 1;
  if (i < 0) i = count - 1;
  LHL::browse_cursor = GameMode_GetTeamByBrowseIndex(i);
  return LHL::browse_cursor;
}
TEAMDATA* GameMode_GetBrowseTeam() {
  if (!LHL::browse_cursor) LHL::browse_cursor = GameMode_GetTeamByBrowseIndex(0);
  return LHL::browse_cursor;
}
TEAMDATA* GameMode_PeekBrowseTeam() { return LHL::browse_cursor; }
void GameMode_SetBrowseTeam(TEAMDATA* team) { LHL::browse_cursor = team; }

TEAMDATA* GameMode_GetDefaultTeam() {
  const LEAGUE_HEADER_SERVICES& sv = LHL::services;
  switch (GameMode_GetLeagueMode()) {
    case 0: {
      TEAMDATA* team = sv.get_user_record_team ? sv.get_user_record_team() : nullptr;
      return team ? team : RosterData_GetTeam(0);
    }
    case 1:
      if (LHL::IsOnlineFranchise()) return LHL::OnlineFranchiseTeam();
      return sv.get_franchise_user_team ? sv.get_franchise_user_team() : nullptr;
    case 2: {
      TEAMDATA* team = GameMode_GetUserTeam();
      return team ? team : GameMode_GetTeamBySlot(0);
    }
    case 3:
      return GameMode_GetTeamBySlot(0);
    default:
      return RosterData_GetTeam(0);
  }
}
void GameMode_ResetBrowseTeam() { LHL::browse_cursor = GameMode_GetDefaultTeam(); }

TEAMDATA* GameMode_GetSelectedTeam(int32_t advance) {
  if (LHL::UsesOnlineFranchiseTeam()) return LHL::OnlineFranchiseTeam();
  TEAMDATA*& cursor = LHL::selected_cursor;
  if (!cursor) cursor = GameMode_GetLeagueMode() != 0 ? GameMode_GetUserTeam() : RosterData_GetTeam(0);
  if (!advance || GameMode_IsUserTeamEx(cursor)) return cursor;
  cursor = GameMode_GetNextUserTeamEx(cursor);
  return cursor;
}
void GameMode_SetSelectedTeam(TEAMDATA* team) { LHL::selected_cursor = team; }

// ------------------------------------------------------------ whole header

void GameMode_ClearLeagueHeader() {
  using namespace league_header_local;
  SetBits(0, 1, 0);
  SetBits(kCountShift, kCountBits, 0);
  SetBits(kSeasonShift, kSeasonBits, 0);
  SetBits(kModeShift, kModeBits, 0);
  SetBits(kPhaseShift, kPhaseBits, 0);
  SetBits(kStageShift, kStageBits, 0);
  GameMode_SetLeagueDate(0);
  for (int32_t slot = 0; slot < LEAGUE_HEADER_SLOTS; ++slot) GameMode_SetTeamSlotEntry(slot, LEAGUE_HEADER_EMPTY_SLOT);
  if (!RosterData_IsWriteLocked()) std::memset(header.records, 0, sizeof header.records);
  SetBits(kModeShift, kModeBits, 0);
  GameMode_SetLeagueDate(0);
  SetOptionBit(2, 0);
  SetOptionBit(0, 0);
  SetOptionBit(1, 0);
  SetOptionBit(3, 0);
  SetOptionBit(2, 0);
  SetOptionBit(3, 1);
  GameMode_ClearPlayoffSeeds();
}

void GameMode_ResetLeague() {
  GameMode_SetSeasonIndex(0);
  GameMode_SetSeasonPhase(0);
  int32_t size = RosterData_GetLeagueTeamCount();
  // A list longer than the table would write past the slots.
  if (size > LEAGUE_HEADER_SLOTS) size = LEAGUE_HEADER_SLOTS;
  for (int32_t i = 0; i < size; ++i) GameMode_SetTeamSlot(i, RosterData_GetTeam(i));
  RosterData_PushWriteLock(0);
  GameMode_SetLeagueOption(0);
  RosterData_PopWriteLock();
  RosterData_PushWriteLock(0);
  GameMode_SetLeagueOptions01(0, 0);
  RosterData_PopWriteLock();
  GameMode_SetCareerStage(0);
}

int32_t GameMode_GetLeagueHeaderSaveSize() { return LEAGUE_HEADER_SAVE_SIZE; }

void GameMode_SaveLeagueHeader(void* buffer) {
  using namespace league_header_local;
  uint8_t* out = static_cast<uint8_t*>(buffer);
  std::memset(out, 0, LEAGUE_HEADER_SAVE_SIZE);
  PutU32(out + kMode, static_cast<uint32_t>(GameMode_GetLeagueMode()));
  PutU32(out + kPhase, static_cast<uint32_t>(GameMode_GetSeasonPhase()));
  // The stored stage: the online game's substitute 4 is not the league's.
  PutU32(out + kStage, static_cast<uint32_t>(Bits(kStageShift, kStageBits)));
  PutU16(out + kCount, static_cast<uint16_t>(Bits(kCountShift, kCountBits)));
  PutU32(out + kDate, header.league_date);
  out[kSeason] = static_cast<uint8_t>(GameMode_GetSeasonIndex());
  for (int32_t s = 0; s < LEAGUE_HEADER_SLOTS; ++s) PutU16(out + kSlots + 2 * s, header.slots[s]);
  PutU32(out + kOption0, static_cast<uint32_t>(GameMode_GetLeagueOption0()));
  PutU32(out + kOption1, static_cast<uint32_t>(GameMode_GetLeagueOption1()));
  std::memcpy(out + kRecords, header.records, sizeof header.records);
}

int32_t GameMode_ValidateLeagueHeader(const void* buffer) {
  using namespace league_header_local;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  return in && GetU32(in + kMode) <= 4 && GetU16(in + kCount) <= static_cast<uint32_t>(LEAGUE_HEADER_SLOTS) ? 1 : 0;
}

int32_t GameMode_LoadLeagueHeader(const void* buffer) {
  using namespace league_header_local;
  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  if (!GameMode_ValidateLeagueHeader(in)) return 0;
  const uint32_t mode = GetU32(in + kMode);
  const uint32_t count = GetU16(in + kCount);

  GameMode_SetLeagueTeamCount(static_cast<int32_t>(count));
  for (int32_t s = 0; s < LEAGUE_HEADER_SLOTS; ++s) GameMode_SetTeamSlotEntry(s, GetU16(in + kSlots + 2 * s));
  GameMode_SetLeagueMode(static_cast<int32_t>(mode));
  GameMode_SetCareerStage(static_cast<int32_t>(GetU32(in + kStage)));
  GameMode_SetSeasonPhase(static_cast<int32_t>(GetU32(in + kPhase)));
  GameMode_SetLeagueDate(GetU32(in + kDate));
  GameMode_SetSeasonIndex(in[kSeason]);
  if (!RosterData_IsWriteLocked()) std::memcpy(header.records, in + kRecords, sizeof header.records);
  SetOptionBit(0, GetU32(in + kOption0) != 0);
  SetOptionBit(1, GetU32(in + kOption1) != 0);
  GameMode_SetLeagueOption(0);

  if (services.set_activity_kind) {
    switch (mode) {
      case 1:
        services.set_activity_kind(GameMode_GetFranchiseOption0() ? 2 : 0);
        break;
      case 2:
        services.set_activity_kind(5);
        break;
      case 3:
        services.set_activity_kind(GameMode_IsCareerFlagSet() ? 4 : 3);
        break;
      default:
        break;
    }
  }
  return 1;
}

void GameMode_SetFranchiseUserTeam(TEAMDATA* team) {
  if (LHL::services.set_franchise_user_team) LHL::services.set_franchise_user_team(team);
}

void GameMode_OnMatchEnded() {
  const int32_t state = LHL::services.get_match_state ? LHL::services.get_match_state() : 2;
  if (state == 0 || state == 1) {
    if (GameMode_GetLeagueMode() == 3) LHL::Call(LHL::steps.career_match_ended);
  } else if (state >= 3 && state <= 5) {
    if (LHL::services.get_local_option_a && LHL::services.get_local_option_a())
      LHL::Call(LHL::steps.mark_league_in_season);
    LHL::Call(LHL::steps.record_finished_match);
  }
}

void GameMode_RecordTeamResult(TEAMDATA* winner, TEAMDATA* loser, int32_t winner_was_home) {
  const int32_t home = winner_was_home ? 1 : 0;
  RosterRecord_RecordTeamWin(winner, home);
  RosterRecord_RecordTeamLastTen(winner, home, 1);
  RosterRecord_RecordTeamLoss(loser, 1 - home);
  RosterRecord_RecordTeamLastTen(loser, 1 - home, 0);
}
