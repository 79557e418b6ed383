#include "league/schedule/schedule.h"

#include <cstring>
#include <memory>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_data.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/scoreboard.h"

namespace schedule_local {

constexpr uint32_t kFileHash = "schedule.cpp"_kzhash;

struct MODULE {
  SCHEDULE* current;
  SCHEDULE_GAME* fallback;
  SCHEDULE* working;
  int32_t prepared;
  int32_t reserved;
};
MODULE state = {};
SCHEDULE_SERVICES services = {};
SCHEDULE_STORE_CALLS store_calls = {};

int32_t CanWrite() { return RosterData_CanWriteStats(); }

// Copies that must land whatever the lock says hold an unlocked entry on
// the write-lock stack for their stores.
struct UNLOCKED {
  UNLOCKED() { RosterData_PushWriteLock(0); }
  ~UNLOCKED() { RosterData_PopWriteLock(); }
  UNLOCKED(const UNLOCKED&) = delete;
  UNLOCKED& operator=(const UNLOCKED&) = delete;
};

uint32_t Round4(uint64_t n) { return static_cast<uint32_t>((n + 3) & ~uint64_t{3}); }

int32_t Count(const SCHEDULE_GAME_LIST* list) {
  if (!list) return 0;
  const int32_t n = list->count;
  return n < 0 ? 0 : n > SCHEDULE_MAX_GAMES ? SCHEDULE_MAX_GAMES : n;
}

SCHEDULE_GAME_LIST* CurrentList() { return state.current ? &state.current->list : nullptr; }

uint32_t DayOf(uint32_t key) { return key & 0xFFFF0000u; }

uint32_t MonthDayOf(uint32_t key) { return key & 0x01FF0000u; }

int32_t IsGameOf(const SCHEDULE_GAME* game, const TEAMDATA* team, const TEAMDATA* second) {
  return RosterData_GameInvolvesTeam(game, team) && (!second || RosterData_GameInvolvesTeam(game, second));
}

int32_t SameTeam(const TEAMDATA* a, const TEAMDATA* b) { return a && b && (a == b || a->team_id == b->team_id); }

void ClearList(SCHEDULE_GAME_LIST* list) {
  for (SCHEDULE_GAME& g : list->games) RosterData_ClearGame(&g);
  list->count = 0;
  list->event1_index = 0;
}

// ---- stores worked by other code: places or clears their bytes when no
// call is registered.

void InitSeasonLines(SEASON_LINE_STORE* store, SEASON_PLAYER_LINE* players, int32_t pc, SEASON_TEAM_LINE* teams,
                     int32_t tc) {
  if (store_calls.init_season_lines) return store_calls.init_season_lines(store, players, pc, teams, tc);
  store->player_lines = players;
  store->player_capacity = pc;
  store->team_lines = teams;
  store->team_capacity = tc;
}

void ClearSeasonLines(SEASON_LINE_STORE* store) {
  if (store_calls.clear_season_lines) return store_calls.clear_season_lines(store);
  if (store->player_lines) std::memset(store->player_lines.get(), 0, size_t(store->player_capacity) * SEASON_LINE_SIZE);
  if (store->team_lines) std::memset(store->team_lines.get(), 0, size_t(store->team_capacity) * SEASON_LINE_SIZE);
  std::memset(store->player_index, 0, sizeof(store->player_index));
  std::memset(store->team_index, 0, sizeof(store->team_index));
  store->player_count = store->team_count = 0;
  store->players_sorted = store->teams_sorted = 1;
}

void InitSplits(SPLIT_STORE* store, PLAYER_SPLITS* players, int32_t pc, TEAM_SPLITS* teams, int32_t tc) {
  if (store_calls.init_splits) return store_calls.init_splits(store, players, pc, teams, tc);
  store->player_blocks = pc > 0 ? players : nullptr;
  store->player_capacity = pc;
  store->team_blocks = tc > 0 ? teams : nullptr;
  store->team_capacity = tc;
}

void ClearSplits(SPLIT_STORE* store) {
  if (store_calls.clear_splits) return store_calls.clear_splits(store);
  if (store->player_blocks)
    std::memset(store->player_blocks.get(), 0, size_t(store->player_capacity) * PLAYER_SPLITS_SIZE);
  if (store->team_blocks) std::memset(store->team_blocks.get(), 0, size_t(store->team_capacity) * TEAM_SPLITS_SIZE);
  store->player_count = store->team_count = 0;
  store->players_sorted = store->teams_sorted = 1;
}

void ClearRankings(SCHEDULE* s) {
  if (store_calls.clear_rankings) return store_calls.clear_rankings(s);
  // 0x3fff is the empty player id of a candidate or list entry.
  for (RANK_ENTRY& e : s->candidates) e = {0x3fff, 0};
  for (auto& list : s->ranked)
    for (RANK_ENTRY& e : list) e = {0x3fff, 0};
  s->candidate_count = 0;
  s->ranked_valid = 0;
}

// ---- saved form

// The five pointer fields of a block, in the order of its variable part.
constexpr size_t kPointerFields[5] = {
    offsetof(SCHEDULE, season) + offsetof(SEASON_LINE_STORE, player_lines),
    offsetof(SCHEDULE, season) + offsetof(SEASON_LINE_STORE, team_lines),
    offsetof(SCHEDULE, lines) + offsetof(BOX_LINE_STORE, lines),
    offsetof(SCHEDULE, splits) + offsetof(SPLIT_STORE, player_blocks),
    offsetof(SCHEDULE, splits) + offsetof(SPLIT_STORE, team_blocks),
};

uint32_t ReadWord(const uint8_t* block, size_t offset) {
  uint32_t v;
  std::memcpy(&v, block + offset, 4);
  return v;
}

// The self-relative form of a field of s: target minus field plus one.
uint32_t RelativeForm(const SCHEDULE* s, size_t field) {
  const uint32_t offset = ReadWord(reinterpret_cast<const uint8_t*>(s), field);
  if (!offset) return 0;
  const uint8_t* target = static_cast<const uint8_t*>(Window_FromOffset(offset));
  return static_cast<uint32_t>(target - (reinterpret_cast<const uint8_t*>(s) + field)) + 1;
}

int32_t InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Checks a saved block against the current schedule s before anything is
// written: same size, capacities and array placement; counts, indices and
// line blocks inside their stores.
int32_t IsLoadable(const SCHEDULE* s, const uint8_t* src, uint32_t size) {
  if (size < s->size || s->size < sizeof(SCHEDULE)) return 0;
  if (ReadWord(src, offsetof(SCHEDULE, size)) != s->size) return 0;
  for (size_t field : kPointerFields)
    if (ReadWord(src, field) != RelativeForm(s, field)) return 0;
  auto word = [src](size_t offset) { return static_cast<int32_t>(ReadWord(src, offset)); };
  constexpr size_t kList = offsetof(SCHEDULE, list), kLines = offsetof(SCHEDULE, lines);
  constexpr size_t kSeason = offsetof(SCHEDULE, season), kSplits = offsetof(SCHEDULE, splits);
  if (word(kLines + offsetof(BOX_LINE_STORE, capacity)) != s->lines.capacity ||
      word(kSeason + offsetof(SEASON_LINE_STORE, player_capacity)) != s->season.player_capacity ||
      word(kSeason + offsetof(SEASON_LINE_STORE, team_capacity)) != s->season.team_capacity ||
      word(kSplits + offsetof(SPLIT_STORE, player_capacity)) != s->splits.player_capacity ||
      word(kSplits + offsetof(SPLIT_STORE, team_capacity)) != s->splits.team_capacity)
    return 0;
  if (!InRange(word(kList + offsetof(SCHEDULE_GAME_LIST, count)), 0, SCHEDULE_MAX_GAMES) ||
      !InRange(word(kList + offsetof(SCHEDULE_GAME_LIST, event1_index)), 0, SCHEDULE_MAX_GAMES - 1) ||
      !InRange(word(offsetof(SCHEDULE, current_index)), -1, SCHEDULE_MAX_GAMES) ||
      !InRange(word(offsetof(SCHEDULE, first_unplayed)), 0, SCHEDULE_MAX_GAMES) ||
      !InRange(word(offsetof(SCHEDULE, scoreboard) + offsetof(SCOREBOARD, count)), 0, SCOREBOARD_MAX_ENTRIES) ||
      !InRange(word(kLines + offsetof(BOX_LINE_STORE, next)), 0, s->lines.capacity) ||
      !InRange(word(kSeason + offsetof(SEASON_LINE_STORE, player_count)), 0, s->season.player_capacity) ||
      !InRange(word(kSeason + offsetof(SEASON_LINE_STORE, team_count)), 0, s->season.team_capacity) ||
      !InRange(word(kSplits + offsetof(SPLIT_STORE, player_count)), 0, s->splits.player_capacity) ||
      !InRange(word(kSplits + offsetof(SPLIT_STORE, team_count)), 0, s->splits.team_capacity) ||
      !InRange(word(offsetof(SCHEDULE, candidate_count)), 0, SCHEDULE_RANK_CANDIDATES))
    return 0;
  for (int32_t i = 0; i < SCHEDULE_MAX_GAMES; ++i) {
    GAME_LINE_BLOCK b;
    std::memcpy(&b, src + kList + size_t(i) * sizeof(SCHEDULE_GAME) + offsetof(SCHEDULE_GAME, lines), sizeof(b));
    if (int32_t(b.first) + b.home_count + b.away_count > s->lines.capacity) return 0;
  }
  auto indices_fit = [src](size_t offset, int32_t entries, int32_t capacity) {
    for (int32_t i = 0; i < entries; ++i) {
      uint16_t v;
      std::memcpy(&v, src + offset + size_t(i) * 2, 2);
      if (v >= capacity && v != 0) return 0;
    }
    return 1;
  };
  return indices_fit(kSeason + offsetof(SEASON_LINE_STORE, player_index), SEASON_PARTS * SEASON_INDEXED_PLAYERS,
                     s->season.player_capacity) &&
         indices_fit(kSeason + offsetof(SEASON_LINE_STORE, team_index), SEASON_PARTS * SEASON_INDEXED_TEAMS,
                     s->season.team_capacity);
}

// ---- match copy helpers

int32_t SharesTeam(const SCHEDULE_GAME* g, const SCHEDULE_GAME* p) {
  for (int32_t a = 0; a < 2; ++a) {
    const int32_t id = RosterData_GetGameTeamId(p, a);
    if (id == static_cast<int32_t>(SCHEDULE_NO_TEAM)) continue;
    if (RosterData_GetGameTeamId(g, 0) == id || RosterData_GetGameTeamId(g, 1) == id) return 1;
  }
  return 0;
}

int32_t IsUserTeam(const SCHEDULE_GAME* g, int32_t side) {
  const TEAMDATA* t = RosterData_GetGameTeam(g, side);
  return t && (t->word752 >> 31) ? 1 : 0;
}

int32_t IsCareerTeam(const SCHEDULE_GAME* g, int32_t side) {
  const PLAYERDATA* career = GameMode_GetCareerPlayer();
  const TEAMDATA* team = career ? career->team.get() : nullptr;
  return team && RosterData_GetGameTeamId(g, side) == static_cast<int32_t>(team->team_id & 0x3ffu) ? 1 : 0;
}

// The later games of p's day go to the league's simulation first, bar the
// user's (franchise) or the career player's (career) games.
void SimulateRestOfDay(SCHEDULE* s, SCHEDULE_GAME* p, int32_t mode) {
  const uint32_t key = p->key;
  for (int32_t offset = 1;; ++offset) {
    SCHEDULE_GAME* e = RosterData_GetGameAtOffsetFromDate(&s->list, key, offset);
    if (!e) return;
    if (MonthDayOf(e->key) != MonthDayOf(key)) {
      const SCHEDULE_GAME* same = RosterData_FindScheduledGame(&s->list, key);
      RosterData_SetCurrentGame(s, same ? same : p);
      return;
    }
    const int32_t keep = mode == 1 ? IsUserTeam(e, 0) || IsUserTeam(e, 1) : IsCareerTeam(e, 0) || IsCareerTeam(e, 1);
    if (!keep) GameMode_SimulateScheduledGameQuietly(e->key);
  }
}

SCHEDULE_GAME* EntryAt(SCHEDULE* s, int32_t index) {
  return s && index >= 0 && index < SCHEDULE_MAX_GAMES ? &s->list.games[index] : nullptr;
}

}  // namespace schedule_local

namespace SCL = schedule_local;

// ------------------------------------------------------------ services

void RosterData_SetScheduleServices(const SCHEDULE_SERVICES* services) {
  SCL::services = services ? *services : SCHEDULE_SERVICES{};
}
const SCHEDULE_SERVICES& RosterData_GetScheduleServices() { return SCL::services; }
void RosterData_SetScheduleStoreCalls(const SCHEDULE_STORE_CALLS* calls) {
  SCL::store_calls = calls ? *calls : SCHEDULE_STORE_CALLS{};
}
const SCHEDULE_STORE_CALLS& RosterData_GetScheduleStoreCalls() { return SCL::store_calls; }

// ------------------------------------------------------------ schedule life

void RosterData_InitScheduleModule() {
  SCL::state = {};
  SCL::state.working = RosterData_AllocSchedule(nullptr, SCHEDULE_DEFAULT_CAPACITIES);
}

uint32_t RosterData_GetScheduleSize(const SCHEDULE_CAPACITIES& c) {
  // Line indices are 16-bit: more box-score lines than that cannot be addressed.
  if (c.player_lines < 0 || c.team_lines < 0 || c.box_games < 0 || c.player_splits < 0 || c.team_splits < 0 ||
      int64_t{c.box_games} * BOX_LINES_PER_GAME > 0xFFFF)
    return 0;
  const uint64_t size = uint64_t{SCHEDULE_FIXED_SIZE} + SCL::Round4(uint64_t(c.player_lines) * SEASON_LINE_SIZE) +
                        SCL::Round4(uint64_t(c.team_lines) * SEASON_LINE_SIZE) +
                        SCL::Round4(uint64_t(c.box_games) * BOX_LINES_PER_GAME * sizeof(BOX_LINE)) +
                        SCL::Round4(uint64_t(c.player_splits) * PLAYER_SPLITS_SIZE) +
                        SCL::Round4(uint64_t(c.team_splits) * TEAM_SPLITS_SIZE);
  return size > 0x7FFFFFFFu ? 0 : static_cast<uint32_t>(size);
}

SCHEDULE* RosterData_AllocSchedule(void* buffer, const SCHEDULE_CAPACITIES& c) {
  const uint32_t size = RosterData_GetScheduleSize(c);
  if (!size) return nullptr;
  if (buffer && (!Window_Contains(buffer, size) || reinterpret_cast<uintptr_t>(buffer) % 4)) return nullptr;
  uint8_t* block = static_cast<uint8_t*>(buffer ? buffer : Util_AllocMemory(size, 4, SCL::kFileHash, __LINE__));
  if (!block) return nullptr;
  std::memset(block, 0, size);
  uint8_t* at = block + SCHEDULE_FIXED_SIZE;
  auto place = [&at](uint64_t bytes) {
    uint8_t* p = at;
    at += SCL::Round4(bytes);
    return p;
  };
  auto* players = reinterpret_cast<SEASON_PLAYER_LINE*>(place(uint64_t(c.player_lines) * SEASON_LINE_SIZE));
  auto* teams = reinterpret_cast<SEASON_TEAM_LINE*>(place(uint64_t(c.team_lines) * SEASON_LINE_SIZE));
  auto* lines = reinterpret_cast<BOX_LINE*>(place(uint64_t(c.box_games) * BOX_LINES_PER_GAME * sizeof(BOX_LINE)));
  auto* psplits = reinterpret_cast<PLAYER_SPLITS*>(place(uint64_t(c.player_splits) * PLAYER_SPLITS_SIZE));
  auto* tsplits = reinterpret_cast<TEAM_SPLITS*>(place(uint64_t(c.team_splits) * TEAM_SPLITS_SIZE));
  SCHEDULE* s = reinterpret_cast<SCHEDULE*>(block);
  RosterData_InitSchedule(s, players, c.player_lines, teams, c.team_lines, lines, c.box_games, psplits,
                          c.player_splits, tsplits, c.team_splits, size);
  return s;
}

void RosterData_InitSchedule(SCHEDULE* s, SEASON_PLAYER_LINE* player_lines, int32_t player_capacity,
                             SEASON_TEAM_LINE* team_lines, int32_t team_capacity, BOX_LINE* box_lines,
                             int32_t box_games, PLAYER_SPLITS* player_splits, int32_t player_split_capacity,
                             TEAM_SPLITS* team_splits, int32_t team_split_capacity, uint32_t size) {
  if (!s) return;
  // A block being made is not yet league data: it is set up whatever the lock.
  SCL::UNLOCKED unlocked;
  SCL::ClearList(&s->list);
  RosterData_InitBoxLineStore(&s->lines, box_lines, box_games * BOX_LINES_PER_GAME);
  SCL::InitSeasonLines(&s->season, player_lines, player_capacity, team_lines, team_capacity);
  SCL::InitSplits(&s->splits, player_splits, player_split_capacity, team_splits, team_split_capacity);
  s->size = size;
  RosterData_ResetSchedule(s);
}

void RosterData_ResetSchedule(SCHEDULE* s) {
  if (!s || !SCL::CanWrite()) return;
  s->current_key = 0;
  s->current_kind = 0;
  s->current_index = 0;
  s->first_unplayed = 0;
  SCL::ClearList(&s->list);
  RosterData_ClearScoreboard(&s->scoreboard);
  RosterData_ClearBoxLineStore(&s->lines);
  SCL::ClearSeasonLines(&s->season);
  SCL::ClearSplits(&s->splits);
  std::memset(s->playoff_seeds, 0, sizeof(s->playoff_seeds));
  s->key_date1 = 0;
  s->key_date2 = 0;
  SCL::ClearRankings(s);
}

SCHEDULE* RosterData_ReserveWorkingSchedule(const SCHEDULE_CAPACITIES& c) {
  SCHEDULE* w = SCL::state.working;
  const uint32_t need = RosterData_GetScheduleSize(c);
  if (!w || SCL::state.reserved || !need || w->size < need) return nullptr;
  SCL::state.reserved = 1;
  SCL::state.prepared = 0;
  RosterData_AllocSchedule(w, c);
  return w;
}

void RosterData_FreeSchedule(SCHEDULE* s) {
  if (!s) s = SCL::state.current;
  if (!s) return;
  if (s == SCL::state.current) SCL::state.current = nullptr;
  if (s == SCL::state.working) {
    SCL::state.reserved = 0;
    SCL::state.prepared = 0;
    RosterData_AllocSchedule(s, SCHEDULE_DEFAULT_CAPACITIES);
    return;
  }
  Main_GetMainHeap()->Free(s, SCL::kFileHash, __LINE__);
}

int32_t RosterData_HasSchedule() { return SCL::state.current ? 1 : 0; }
SCHEDULE* RosterData_SetSchedule(SCHEDULE* s) {
  SCHEDULE* previous = SCL::state.current;
  if (!previous) SCL::state.current = s;
  return previous;
}
void RosterData_ClearSchedule(SCHEDULE* s) {
  if (!s || s == SCL::state.current) SCL::state.current = nullptr;
}
SCHEDULE* RosterData_GetSchedule() { return SCL::state.current; }
SCHEDULE* RosterData_GetWorkingSchedule() { return SCL::state.working; }
uint32_t RosterData_GetScheduleByteSize() { return SCL::state.current ? SCL::state.current->size : 0; }

uint32_t RosterData_SaveSchedule(void* destination) {
  const SCHEDULE* s = SCL::state.current;
  if (!s || !destination) return 0;
  uint8_t* out = static_cast<uint8_t*>(destination);
  std::memcpy(out, s, s->size);
  for (size_t field : SCL::kPointerFields) {
    const uint32_t rel = SCL::RelativeForm(s, field);
    std::memcpy(out + field, &rel, 4);
  }
  return s->size;
}

int32_t RosterData_LoadSchedule(const void* source, uint32_t source_size) {
  SCHEDULE* s = SCL::state.current;
  if (!s || !source || !SCL::CanWrite()) return 0;
  const uint8_t* src = static_cast<const uint8_t*>(source);
  if (!SCL::IsLoadable(s, src, source_size)) return 0;
  // The saved fields name the arrays this block already has: keep ours.
  uint32_t pointers[5];
  for (int32_t i = 0; i < 5; ++i) pointers[i] = SCL::ReadWord(reinterpret_cast<uint8_t*>(s), SCL::kPointerFields[i]);
  std::memcpy(s, src, s->size);
  for (int32_t i = 0; i < 5; ++i) std::memcpy(reinterpret_cast<uint8_t*>(s) + SCL::kPointerFields[i], &pointers[i], 4);
  return 1;
}

int32_t RosterData_CheckSchedule(const void* source, uint32_t source_size) {
  const SCHEDULE* s = SCL::state.current;
  return s && source && SCL::IsLoadable(s, static_cast<const uint8_t*>(source), source_size) ? 1 : 0;
}

// ------------------------------------------------------------ working copy

int32_t RosterData_PrepareWorkingSchedule(SCHEDULE_GAME* game) {
  SCHEDULE* s = SCL::state.current;
  SCHEDULE* w = SCL::state.working;
  if (!s || !w || SCL::state.reserved || s == w) return 0;
  const int32_t mode = GameMode_GetLeagueMode();
  if (!GameMode_GetOnlineFranchise() && game && (mode == 1 || mode == 3)) SCL::SimulateRestOfDay(s, game, mode);
  RosterData_CopyScheduleForMatch(w, s, game, 62);
  SCL::state.prepared = 1;
  return 1;
}

void RosterData_InstallWorkingSchedule() {
  if (SCL::state.prepared && !SCL::state.current) SCL::state.current = SCL::state.working;
}

SCHEDULE* RosterData_ReleaseWorkingSchedule() {
  if (!SCL::state.prepared) return nullptr;
  if (SCL::state.current == SCL::state.working) SCL::state.current = nullptr;
  SCL::state.prepared = 0;
  return SCL::state.working;
}

void RosterData_CommitWorkingGame() {
  SCHEDULE* s = SCL::state.current;
  SCHEDULE* w = SCL::state.working;
  if (SCL::state.reserved || !s || !w || s == w) return;
  SCHEDULE_GAME* g = w->current_index < w->list.count ? SCL::EntryAt(w, w->current_index) : nullptr;
  SCHEDULE_GAME* d = g ? RosterData_FindScheduledGame(&s->list, g->key) : nullptr;
  if (!g || !d) return;
  if (SCL::CanWrite()) {
    s->open_first = w->open_first;
    s->open_end = w->open_end;
  }
  RosterData_SetGameStatus(d, RosterData_GetGameStatus(g));
  RosterData_SetGameOvertimes(d, g->overtimes);
  RosterData_CopyGameScores(d, g);
  RosterData_CopyGameLines(d, &s->lines, g, &w->lines);
  RosterData_MergeScheduleGames(s, w, 0);
  if (SCL::CanWrite()) {
    s->current_index = w->current_index;
    s->first_unplayed = w->first_unplayed;
  }
}

void RosterData_SyncWorkingScheduleGames() {
  SCHEDULE* s = SCL::state.current;
  SCHEDULE* w = SCL::state.working;
  if (SCL::state.reserved || !s || !w || s == w) return;
  RosterData_CopyScheduleGames(w, s);
}

void RosterData_FillEmptySchedule() {
  SCHEDULE* s = SCL::state.current;
  SCHEDULE* w = SCL::state.working;
  if (SCL::state.reserved || !s || !w || s == w || SCL::Count(&s->list) != 0 || !SCL::CanWrite()) return;
  const int32_t n = SCL::Count(&w->list);
  for (int32_t i = 0; i < n; ++i) {
    s->list.games[i] = w->list.games[i];
    RosterData_ClearLineBlock(&s->list.games[i].lines);
  }
  s->list.count = n;
}

SCHEDULE_GAME* RosterData_GetWorkingCurrentGame() {
  return SCL::state.prepared ? SCL::EntryAt(SCL::state.working, SCL::state.working->current_index) : nullptr;
}
int32_t RosterData_IsWorkingSchedulePrepared() { return SCL::state.prepared; }
int32_t RosterData_IsWorkingScheduleReserved() { return SCL::state.reserved; }

void RosterData_BuildSchedule(SCHEDULE* s, const SCHEDULE_SOURCE_GAME* sources, int32_t count) {
  if (!s || !SCL::CanWrite()) return;
  RosterData_ResetSchedule(s);
  for (int32_t i = 0; sources && i < count; ++i) {
    if (s->list.count >= SCHEDULE_MAX_GAMES) {
      SCL::ClearList(&s->list);
      break;
    }
    if (!RosterData_IsValidDate(sources[i].date)) break;
    RosterData_ConstructGame(&s->list.games[s->list.count], &sources[i]);
    ++s->list.count;
  }
  if (count > 0) RosterData_SetCurrentGame(s, SCL::EntryAt(s, s->current_index));
}
void RosterData_BuildSchedule(const SCHEDULE_SOURCE_GAME* sources, int32_t count) {
  RosterData_BuildSchedule(SCL::state.current, sources, count);
}

void RosterData_CopyScheduleGames(SCHEDULE* destination, const SCHEDULE* source) {
  if (!destination || !source || destination == source) return;
  SCL::UNLOCKED unlocked;
  destination->list = source->list;
  destination->open_first = source->open_first;
  destination->open_end = source->open_end;
}

void RosterData_CopyScheduleForMatch(SCHEDULE* d, const SCHEDULE* source, const SCHEDULE_GAME* p,
                                     int32_t day_limit) {
  if (!d || d == source) return;
  SCL::UNLOCKED unlocked;
  RosterData_ResetSchedule(d);
  if (!source || !p) return;
  // p may point into the source: work from a copy of it.
  const SCHEDULE_GAME game = *p;
  d->current_key = game.key;
  d->current_kind = RosterData_GetGameKind(&game);
  d->current_index = source->current_index;
  d->first_unplayed = source->first_unplayed;
  d->open_first = source->open_first;
  d->open_end = source->open_end;
  RosterData_CopyScheduleGames(d, source);
  RosterData_CopyScoreboard(&d->scoreboard, const_cast<SCHEDULE*>(source), &game);
  const int32_t kind = RosterData_GetGameKind(&game);
  const int32_t copy_lines = RosterData_GetGameEvent(&game) != 3;
  const int32_t n = SCL::Count(&d->list);
  for (int32_t i = 0; i < n; ++i) {
    SCHEDULE_GAME* g = &d->list.games[i];
    RosterData_ClearLineBlock(&g->lines);
    if (!copy_lines || RosterData_GetGameKind(g) != kind) continue;
    const int32_t recent =
        g->key >= game.key || RosterData_DaysBetween(SCL::DayOf(g->key), SCL::DayOf(game.key)) < day_limit;
    if (SCL::SharesTeam(g, &game) || recent)
      RosterData_CopyGameLines(g, &d->lines, &source->list.games[i], &source->lines);
  }
  SCHEDULE_GAME* current = RosterData_FindScheduledGame(&d->list, game.key);
  if (current) RosterData_SetCurrentGame(d, current);
  else d->current_index = 0;
  if (SCL::store_calls.build_season_lines_for_match) SCL::store_calls.build_season_lines_for_match(&d->season, source);
  if (SCL::store_calls.copy_splits_for_match) SCL::store_calls.copy_splits_for_match(&d->splits, source, &game);
  // Seeds, award slots, candidates, key dates and ranked lists lie together.
  constexpr size_t kTail = offsetof(SCHEDULE, playoff_seeds);
  std::memcpy(reinterpret_cast<uint8_t*>(d) + kTail, reinterpret_cast<const uint8_t*>(source) + kTail,
              offsetof(SCHEDULE, size) - kTail);
}

void RosterData_MergeScheduleGames(SCHEDULE* d, const SCHEDULE* source, int32_t whole) {
  if (!d || !source || d == source) return;
  SCL::UNLOCKED unlocked;
  // Line blocks are looked up by key in the list as it was before the merge.
  auto before = std::make_unique<SCHEDULE_GAME_LIST>(d->list);
  const int32_t n = SCL::Count(&source->list);
  for (int32_t i = 0; i < n; ++i) {
    const SCHEDULE_GAME& from = source->list.games[i];
    GAME_LINE_BLOCK block = from.lines;
    if (whole) {
      block = {};
    } else if (before->games[i].key == from.key) {
      block = before->games[i].lines;
    } else if (const SCHEDULE_GAME* same = RosterData_FindScheduledGame(before.get(), from.key)) {
      block = same->lines;
    }
    d->list.games[i] = from;
    d->list.games[i].lines = block;
  }
  for (int32_t i = n; i < SCHEDULE_MAX_GAMES; ++i) RosterData_ClearGame(&d->list.games[i]);
  d->list.count = n;
  d->open_first = source->open_first;
  d->open_end = source->open_end;
}

// ------------------------------------------------------------ current game, open period

void RosterData_SetCurrentGame(SCHEDULE* s, const SCHEDULE_GAME* game) {
  if (!s || !SCL::CanWrite()) return;
  if (!game) {
    s->current_index = 0;
    return;
  }
  s->current_index = RosterData_GetGameIndex(&s->list, game);
  s->current_key = game->key;
  s->current_kind = RosterData_GetGameKind(game);
}
void RosterData_SetCurrentGame(SCHEDULE_GAME* game) {
  if (SCL::state.current) RosterData_SetCurrentGame(SCL::state.current, game);
  else SCL::state.fallback = game;
}

SCHEDULE_GAME* RosterData_GetCurrentScheduledGame() {
  SCHEDULE* s = SCL::state.current;
  return s ? SCL::EntryAt(s, s->current_index) : SCL::state.fallback;
}
int32_t RosterData_IsSpecialScheduledGame() { return RosterData_IsGameEvent3(RosterData_GetCurrentScheduledGame()); }
int32_t RosterData_GetCurrentGameIndex(const SCHEDULE* s) { return s ? s->current_index : -1; }
uint32_t RosterData_GetCurrentGameDate() { return SCL::state.current ? SCL::state.current->current_key : 0; }
SCHEDULE_GAME_LIST* RosterData_GetGameList(SCHEDULE* s) { return s ? &s->list : nullptr; }
SCHEDULE_GAME_LIST* RosterData_GetGameList() { return SCL::CurrentList(); }
SCHEDULE_GAME* RosterData_GetNextUnplayedGame() {
  SCHEDULE* s = SCL::state.current;
  return s ? SCL::EntryAt(s, s->first_unplayed) : nullptr;
}

void RosterData_AdvanceFirstUnplayed(SCHEDULE* s) {
  if (!s || !SCL::CanWrite()) return;
  int32_t i = s->first_unplayed < 0 ? 0 : s->first_unplayed;
  while (i < SCL::Count(&s->list) && RosterData_IsGamePlayed(&s->list.games[i])) ++i;
  s->first_unplayed = i;
}

void RosterData_SetOpenPeriod(SCHEDULE* s, uint32_t date) {
  if (!s || !SCL::CanWrite()) return;
  static constexpr int32_t kDays[4] = {171, 30, 21, 14};
  const uint32_t first = date & ~0xFFE0u;
  uint32_t end = first;
  for (int32_t d = 0; d < kDays[GameMode_GetSeasonLengthSetting() & 3]; ++d) end = RosterData_NextDay(end);
  s->open_first = first;
  s->open_end = end;
}
int32_t RosterData_IsInOpenPeriod(const SCHEDULE* s, uint32_t date) {
  return s && s->open_first <= date && date < s->open_end ? 1 : 0;
}
int32_t RosterData_CountTeamGamesInOpenPeriod(SCHEDULE* s, const TEAMDATA* team) {
  return s ? RosterData_CountGamesInRange(&s->list, s->open_first, s->open_end, 0, team) : 0;
}
SCHEDULE_GAME* RosterData_GetGameInOpenPeriod(SCHEDULE* s, const TEAMDATA* team, int32_t n) {
  if (!s) return nullptr;
  return team ? RosterData_GetTeamGameAfterKey(&s->list, s->open_first, n, team)
              : RosterData_GetGameAtOffsetFromDate(&s->list, s->open_first, n);
}

uint32_t RosterData_GetFirstEvent1GameDate(SCHEDULE_GAME_LIST* list) {
  if (!list) return 0;
  const uint32_t cached = static_cast<uint32_t>(list->event1_index);
  if (cached != 0 && cached < uint32_t(SCHEDULE_MAX_GAMES) && RosterData_GetGameEvent(&list->games[cached]) == 1)
    return list->games[cached].key;
  const int32_t write = SCL::CanWrite();
  if (write) list->event1_index = 0;
  for (int32_t i = 0; i < SCL::Count(list); ++i)
    if (RosterData_GetGameEvent(&list->games[i]) == 1) {
      if (write) list->event1_index = i;
      return list->games[i].key;
    }
  return 0;
}

// ------------------------------------------------------------ game list

int32_t RosterData_GetGameCount(const SCHEDULE_GAME_LIST* list) { return list ? list->count : 0; }
int32_t RosterData_GetGameCount() { return RosterData_GetGameCount(SCL::CurrentList()); }
SCHEDULE_GAME* RosterData_GetGameAt(SCHEDULE_GAME_LIST* list, int32_t index) {
  return list && index >= 0 && index < SCHEDULE_MAX_GAMES ? &list->games[index] : nullptr;
}
SCHEDULE_GAME* RosterData_GetGameAt(int32_t index) { return RosterData_GetGameAt(SCL::CurrentList(), index); }
SCHEDULE_GAME* RosterData_GetFirstScheduledGame() {
  SCHEDULE_GAME_LIST* list = SCL::CurrentList();
  return SCL::Count(list) > 0 ? &list->games[0] : nullptr;
}
SCHEDULE_GAME* RosterData_GetLastScheduledGame() {
  SCHEDULE_GAME_LIST* list = SCL::CurrentList();
  const int32_t n = SCL::Count(list);
  return n > 0 ? &list->games[n - 1] : nullptr;
}
SCHEDULE_GAME* RosterData_GetNextGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game) {
  const int32_t i = RosterData_GetGameIndex(list, game);
  return i >= 0 && i + 1 < SCL::Count(list) ? &list->games[i + 1] : nullptr;
}
SCHEDULE_GAME* RosterData_GetNextGame(const SCHEDULE_GAME* game) {
  return RosterData_GetNextGame(SCL::CurrentList(), game);
}
SCHEDULE_GAME* RosterData_GetPreviousGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game) {
  const int32_t i = RosterData_GetGameIndex(list, game);
  return i > 0 ? &list->games[i - 1] : nullptr;
}
SCHEDULE_GAME* RosterData_GetPreviousGame(const SCHEDULE_GAME* game) {
  return RosterData_GetPreviousGame(SCL::CurrentList(), game);
}

int32_t RosterData_GetGameIndex(const SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game) {
  if (!list || !game) return -1;
  const uintptr_t base = reinterpret_cast<uintptr_t>(list->games), at = reinterpret_cast<uintptr_t>(game);
  if (at < base || (at - base) % sizeof(SCHEDULE_GAME)) return -1;
  const uintptr_t i = (at - base) / sizeof(SCHEDULE_GAME);
  return i < uintptr_t(SCL::Count(list)) ? static_cast<int32_t>(i) : -1;
}
int32_t RosterData_GetGameIndex(const SCHEDULE_GAME* game) { return RosterData_GetGameIndex(SCL::CurrentList(), game); }
uint32_t RosterData_GetScheduledGameKey(const SCHEDULE_GAME* game) {
  const int32_t index = RosterData_GetGameIndex(game);
  return index < 0 ? 0x1FFFu : static_cast<uint32_t>(index) & 0x1FFFu;
}

int32_t RosterData_FindGameIndexForDate(const SCHEDULE_GAME_LIST* list, uint32_t key) {
  // Keys are unique, so the lower bound is the entry with the key. The
  // halving step is a select, not a branch: the probes of a season walk
  // follow no pattern a predictor keeps.
  int32_t n = SCL::Count(list);
  if (n == 0) return 0;
  int32_t base = 0;
  while (n > 1) {
    const int32_t half = n / 2;
    base = list->games[base + half - 1].key < key ? base + half : base;
    n -= half;
  }
  return base + (list->games[base].key < key ? 1 : 0);
}
int32_t RosterData_FindGameIndexForDate(uint32_t key) {
  SCHEDULE_GAME_LIST* list = SCL::CurrentList();
  return list ? RosterData_FindGameIndexForDate(list, key) : -1;
}

SCHEDULE_GAME* RosterData_FindScheduledGame(SCHEDULE_GAME_LIST* list, uint32_t key) {
  if (!list) return nullptr;
  const int32_t i = RosterData_FindGameIndexForDate(list, key);
  return i < SCL::Count(list) && list->games[i].key == key ? &list->games[i] : nullptr;
}
SCHEDULE_GAME* RosterData_FindScheduledGame(uint32_t key) {
  return RosterData_FindScheduledGame(SCL::CurrentList(), key);
}

SCHEDULE_GAME* RosterData_GetGameAtOffsetFromDate(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t offset) {
  if (!list) return nullptr;
  const int64_t i = int64_t{RosterData_FindGameIndexForDate(list, key)} + offset;
  return i >= 0 && i < SCL::Count(list) ? &list->games[i] : nullptr;
}
SCHEDULE_GAME* RosterData_GetGameAtOffsetFromDate(uint32_t key, int32_t offset) {
  return RosterData_GetGameAtOffsetFromDate(SCL::CurrentList(), key, offset);
}

SCHEDULE_GAME* RosterData_GetGameOfDay(SCHEDULE_GAME_LIST* list, uint32_t date, int32_t n) {
  SCHEDULE_GAME* g = RosterData_GetGameAtOffsetFromDate(list, SCL::DayOf(date), n);
  return g && SCL::DayOf(g->key) == SCL::DayOf(date) ? g : nullptr;
}
SCHEDULE_GAME* RosterData_GetGameOfDay(uint32_t date, int32_t n) {
  return RosterData_GetGameOfDay(SCL::CurrentList(), date, n);
}

int32_t RosterData_CountGamesInRange(const SCHEDULE_GAME_LIST* list, uint32_t from, uint32_t to, int32_t kind,
                                     const TEAMDATA* team) {
  if (!list || !from || !to) return 0;
  int32_t n = 0;
  for (int32_t i = RosterData_FindGameIndexForDate(list, from); i < SCL::Count(list); ++i) {
    const SCHEDULE_GAME* g = &list->games[i];
    if (g->key >= to || (kind && RosterData_GetGameKind(g) != kind)) break;
    if (!team || RosterData_GameInvolvesTeam(g, team)) ++n;
  }
  return n;
}
int32_t RosterData_CountGamesInRange(uint32_t from, uint32_t to, int32_t kind, const TEAMDATA* team) {
  return RosterData_CountGamesInRange(SCL::CurrentList(), from, to, kind, team);
}

int32_t RosterData_CountGamesOfDay(const SCHEDULE_GAME_LIST* list, uint32_t date, int32_t kind) {
  const uint32_t day = SCL::DayOf(date);
  return RosterData_CountGamesInRange(list, day, RosterData_NextDay(day), kind, nullptr);
}
int32_t RosterData_CountGamesOfDay(uint32_t date) { return RosterData_CountGamesOfDay(SCL::CurrentList(), date, 0); }
int32_t RosterData_CountPlayoffGamesOfDay(uint32_t date) {
  return RosterData_CountGamesOfDay(SCL::CurrentList(), date, 3);
}

SCHEDULE_GAME* RosterData_FindTeamGameOfDay(SCHEDULE_GAME_LIST* list, uint32_t date, const TEAMDATA* team) {
  if (!list || !team) return nullptr;
  for (int32_t n = 0;; ++n) {
    SCHEDULE_GAME* g = RosterData_GetGameOfDay(list, date, n);
    if (!g) return nullptr;
    if (RosterData_GameInvolvesTeam(g, team)) return g;
  }
}
SCHEDULE_GAME* RosterData_FindTeamGameOfDay(uint32_t date, const TEAMDATA* team) {
  return RosterData_FindTeamGameOfDay(SCL::CurrentList(), date, team);
}

SCHEDULE_GAME* RosterData_InsertGameAtDate(SCHEDULE_GAME_LIST* list, uint32_t date) {
  if (!list || !RosterData_IsValidDate(date) || SCL::Count(list) >= SCHEDULE_MAX_GAMES || !SCL::CanWrite())
    return nullptr;
  const int32_t n = SCL::Count(list);
  uint32_t v = date & ~31u;
  int32_t i = RosterData_FindGameIndexForDate(list, v);
  if (i > n) i = n;
  if (i == n) {
    RosterData_ResetGame(&list->games[n], v + 1);
    list->count = n + 1;
    return &list->games[n];
  }
  uint32_t c = 0;
  while (i < n && (list->games[i].key & ~31u) == v) {
    c = list->games[i].key & 31u;
    ++i;
    // A full minute: the game goes to the next one.
    if (c == 31) {
      v += 32;
      c = 0;
    }
  }
  std::memmove(&list->games[i + 1], &list->games[i], size_t(n - i) * sizeof(SCHEDULE_GAME));
  RosterData_ResetGame(&list->games[i], v + c + 1);
  list->count = n + 1;
  return &list->games[i];
}

int32_t RosterData_RemoveGameEntry(SCHEDULE_GAME_LIST* list, int32_t index) {
  const int32_t n = SCL::Count(list);
  if (!list || index < 0 || index >= n || !SCL::CanWrite()) return 0;
  std::memmove(&list->games[index], &list->games[index + 1], size_t(n - 1 - index) * sizeof(SCHEDULE_GAME));
  list->count = n - 1;
  RosterData_ClearGame(&list->games[n - 1]);
  return 1;
}

SCHEDULE_GAME* RosterData_InsertGame(SCHEDULE* s, uint32_t date) {
  if (!s) return nullptr;
  SCHEDULE_GAME* g = RosterData_InsertGameAtDate(&s->list, date);
  if (!g) return nullptr;
  const int32_t k = static_cast<int32_t>(g - s->list.games);
  if (k < s->current_index) ++s->current_index;
  if (k < s->first_unplayed) ++s->first_unplayed;
  if (s->current_key == 0) RosterData_SetCurrentGame(s, SCL::EntryAt(s, s->current_index));
  return g;
}
SCHEDULE_GAME* RosterData_InsertGame(uint32_t date) { return RosterData_InsertGame(SCL::state.current, date); }

SCHEDULE_GAME* RosterData_InsertGameFromSource(SCHEDULE* s, const SCHEDULE_SOURCE_GAME* source) {
  if (!s || !source) return nullptr;
  SCHEDULE_GAME* g = RosterData_InsertGame(s, source->date);
  if (!g) return nullptr;
  const uint32_t key = g->key;
  RosterData_ConstructGame(g, source);
  g->key = key;
  return g;
}
SCHEDULE_GAME* RosterData_InsertGameFromSource(const SCHEDULE_SOURCE_GAME* source) {
  return RosterData_InsertGameFromSource(SCL::state.current, source);
}

SCHEDULE_GAME* RosterData_InsertGameCopy(SCHEDULE* s, const SCHEDULE_GAME* game) {
  if (!s || !game) return nullptr;
  // The insert moves entries: the original may be one of them.
  const SCHEDULE_GAME copy = *game;
  SCHEDULE_GAME* g = RosterData_InsertGame(s, copy.key);
  if (!g) return nullptr;
  const uint32_t key = g->key;
  *g = copy;
  g->key = key;
  RosterData_ClearLineBlock(&g->lines);
  return g;
}
SCHEDULE_GAME* RosterData_InsertGameCopy(const SCHEDULE_GAME* game) {
  return RosterData_InsertGameCopy(SCL::state.current, game);
}

int32_t RosterData_RemoveGameAt(SCHEDULE* s, int32_t index) {
  if (!s || !RosterData_RemoveGameEntry(&s->list, index)) return 0;
  if (index < s->current_index) --s->current_index;
  if (index < s->first_unplayed) --s->first_unplayed;
  return 1;
}
int32_t RosterData_RemoveGameAt(int32_t index) { return RosterData_RemoveGameAt(SCL::state.current, index); }

int32_t RosterData_RemoveGame(SCHEDULE* s, const SCHEDULE_GAME* game) {
  const int32_t i = s ? RosterData_GetGameIndex(&s->list, game) : -1;
  return i > 0 ? RosterData_RemoveGameAt(s, i) : 0;
}
int32_t RosterData_RemoveGame(const SCHEDULE_GAME* game) { return RosterData_RemoveGame(SCL::state.current, game); }
int32_t RosterData_RemoveGameByDate(SCHEDULE* s, uint32_t key) {
  return s ? RosterData_RemoveGame(s, RosterData_FindScheduledGame(&s->list, key)) : 0;
}
int32_t RosterData_RemoveGameByDate(uint32_t key) { return RosterData_RemoveGameByDate(SCL::state.current, key); }

// ------------------------------------------------------------ team walks and records

SCHEDULE_GAME* RosterData_FindTeamGameFromDate(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t direction,
                                               const TEAMDATA* team, const TEAMDATA* second) {
  if (!list || !team || SCL::SameTeam(team, second)) return nullptr;
  const int32_t n = SCL::Count(list);
  int32_t i = RosterData_FindGameIndexForDate(list, key);
  if (direction > 0) {
    for (; i < n; ++i)
      if (list->games[i].key > key && SCL::IsGameOf(&list->games[i], team, second)) return &list->games[i];
    return nullptr;
  }
  for (i = i < n ? i : n - 1; i >= 0; --i)
    if (list->games[i].key < key && SCL::IsGameOf(&list->games[i], team, second)) return &list->games[i];
  return nullptr;
}

SCHEDULE_GAME* RosterData_StepTeamGame(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game, int32_t direction,
                                       const TEAMDATA* team, const TEAMDATA* second) {
  if (!list || !game || !team || SCL::SameTeam(team, second)) return nullptr;
  const int32_t n = SCL::Count(list);
  const int32_t step = direction > 0 ? 1 : -1;
  for (int32_t i = RosterData_GetGameIndex(list, game) + step; i >= 0 && i < n; i += step)
    if (SCL::IsGameOf(&list->games[i], team, second)) return &list->games[i];
  return nullptr;
}

namespace schedule_local {
SCHEDULE_GAME* NthTeamGameFrom(SCHEDULE_GAME_LIST* list, int32_t start, int32_t n, const TEAMDATA* team) {
  if (!list || n < 0) return nullptr;
  for (int32_t i = start < 0 ? 0 : start; i < Count(list); ++i)
    if ((!team || RosterData_GameInvolvesTeam(&list->games[i], team)) && n-- == 0) return &list->games[i];
  return nullptr;
}
}  // namespace schedule_local

SCHEDULE_GAME* RosterData_GetTeamGameAfter(SCHEDULE_GAME_LIST* list, const SCHEDULE_GAME* game, int32_t n,
                                           const TEAMDATA* team) {
  return SCL::NthTeamGameFrom(list, RosterData_GetGameIndex(list, game) + 1, n, team);
}

SCHEDULE_GAME* RosterData_GetTeamGameAfterKey(SCHEDULE_GAME_LIST* list, uint32_t key, int32_t n,
                                              const TEAMDATA* team) {
  if (!list) return nullptr;
  int32_t i = RosterData_FindGameIndexForDate(list, key);
  if (i < SCL::Count(list) && list->games[i].key == key) ++i;
  return SCL::NthTeamGameFrom(list, i, n, team);
}

SCHEDULE_GAME* RosterData_GetFirstGameOfTeam(const TEAMDATA* team) {
  return RosterData_FindTeamGameFromDate(SCL::CurrentList(), 0, 1, team, nullptr);
}
SCHEDULE_GAME* RosterData_GetLastGameOfTeamBefore(const TEAMDATA* team, uint32_t key) {
  return RosterData_FindTeamGameFromDate(SCL::CurrentList(), key, -1, team, nullptr);
}
SCHEDULE_GAME* RosterData_GetNextGameOfTeamAfterDate(const TEAMDATA* team, uint32_t key) {
  return RosterData_FindTeamGameFromDate(SCL::CurrentList(), key, 1, team, nullptr);
}
SCHEDULE_GAME* RosterData_GetPreviousMeetingBefore(const TEAMDATA* team, const TEAMDATA* second, uint32_t key) {
  return RosterData_FindTeamGameFromDate(SCL::CurrentList(), key, -1, team, second);
}
SCHEDULE_GAME* RosterData_GetPreviousGameOfTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return RosterData_StepTeamGame(SCL::CurrentList(), game, -1, team, nullptr);
}
SCHEDULE_GAME* RosterData_GetNextGameOfTeam(const SCHEDULE_GAME* game, const TEAMDATA* team) {
  return RosterData_StepTeamGame(SCL::CurrentList(), game, 1, team, nullptr);
}
SCHEDULE_GAME* RosterData_GetPreviousMeeting(const SCHEDULE_GAME* game, const TEAMDATA* team, const TEAMDATA* second) {
  return RosterData_StepTeamGame(SCL::CurrentList(), game, -1, team, second);
}
SCHEDULE_GAME* RosterData_GetTeamGameAfterDate(uint32_t key, int32_t n, const TEAMDATA* team) {
  return RosterData_GetTeamGameAfterKey(SCL::CurrentList(), key, n, team);
}

namespace schedule_local {
// 1 when the team won the game (its side has more points).
int32_t Won(const SCHEDULE_GAME* g, const TEAMDATA* team) {
  const int32_t home = RosterData_GetGameScore(g, 0), away = RosterData_GetGameScore(g, 1);
  return (home > away && RosterData_IsHomeTeam(g, team)) || (away > home && RosterData_IsAwayTeam(g, team));
}
}  // namespace schedule_local

void RosterData_GetTeamRecordInRange(SCHEDULE_GAME_LIST* list, const TEAMDATA* team, uint32_t from, uint32_t to,
                                     int32_t* wins, int32_t* losses, int32_t* overtime_losses) {
  int32_t w = 0, l = 0, otl = 0;
  for (SCHEDULE_GAME* g = RosterData_FindTeamGameFromDate(list, from, 1, team, nullptr);
       g && RosterData_IsGamePlayed(g) && g->key <= to; g = RosterData_StepTeamGame(list, g, 1, team, nullptr)) {
    if (SCL::Won(g, team)) ++w;
    else if (overtime_losses && g->overtimes) ++otl;
    else ++l;
  }
  if (wins) *wins = w;
  if (losses) *losses = l;
  if (overtime_losses) *overtime_losses = otl;
}
void RosterData_GetTeamRecordInRange(const TEAMDATA* team, uint32_t from, uint32_t to, int32_t* wins,
                                     int32_t* losses, int32_t* overtime_losses) {
  RosterData_GetTeamRecordInRange(SCL::CurrentList(), team, from, to, wins, losses, overtime_losses);
}

int32_t RosterData_GetHeadToHead(SCHEDULE_GAME_LIST* list, const TEAMDATA* a, const TEAMDATA* b, int32_t* a_wins,
                                 int32_t* b_wins) {
  for (SCHEDULE_GAME* g = RosterData_FindTeamGameFromDate(list, 0, 1, a, nullptr); g;
       g = RosterData_StepTeamGame(list, g, 1, a, nullptr)) {
    if (RosterData_IsGameKind1(g)) continue;
    if (!RosterData_IsGamePlayed(g)) return 1;
    if (!RosterData_GameInvolvesTeam(g, b)) continue;
    if (SCL::Won(g, a) && a_wins) ++*a_wins;
    else if (SCL::Won(g, b) && b_wins) ++*b_wins;
  }
  return 0;
}
int32_t RosterData_GetHeadToHead(const TEAMDATA* a, const TEAMDATA* b, int32_t* a_wins, int32_t* b_wins) {
  return RosterData_GetHeadToHead(SCL::CurrentList(), a, b, a_wins, b_wins);
}

int32_t RosterData_CountMeetings(const TEAMDATA* a, const TEAMDATA* b) {
  SCHEDULE_GAME_LIST* list = SCL::CurrentList();
  if (!a || !b) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < SCL::Count(list); ++i)
    if (SCL::IsGameOf(&list->games[i], a, b)) ++n;
  return n;
}
