#include "league/schedule/box_lines.h"

#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"

namespace box_lines_local {

constexpr uint32_t kInUse = 1u << 15;

struct FIELD {
  int32_t stat;
  int32_t word;
  int32_t shift;
  int32_t width;
  int32_t clamp;
};
// The stored stats, in the order the match fills them.
constexpr FIELD kFields[] = {
    {71, 0, 16, 1, 1},  {174, 0, 17, 6, 63}, {97, 0, 23, 8, 255}, {3, 1, 0, 6, 63},   {4, 1, 6, 7, 127},
    {7, 1, 13, 4, 15},  {8, 1, 17, 5, 31},   {18, 1, 22, 5, 31},  {1, 1, 27, 5, 31},  {2, 2, 0, 6, 63},
    {15, 2, 6, 4, 15},  {16, 2, 10, 5, 31},  {14, 2, 15, 5, 31},  {13, 2, 20, 5, 31}, {17, 2, 25, 3, 7},
    {19, 2, 28, 4, 15},
};
static_assert(sizeof(kFields) / sizeof(kFields[0]) == 16, "sixteen stored box-score stats");

const FIELD* FindField(int32_t stat) {
  for (const FIELD& f : kFields)
    if (f.stat == stat) return &f;
  return nullptr;
}

int32_t ReadField(const BOX_LINE* line, const FIELD& f) {
  const uint32_t raw = (line->words[f.word] >> f.shift) & ((1u << f.width) - 1);
  return f.stat == 97 ? static_cast<int8_t>(raw) : static_cast<int32_t>(raw);
}

int32_t Stored(const BOX_LINE* line, int32_t stat) { return ReadField(line, *FindField(stat)); }

// Clamped to the field, truncated; a value too far below zero for an int
// (or not a number) stores 0's low bits rather than being undefined.
int32_t ToStored(float value, int32_t clamp) {
  if (!(value > -2147483520.0f)) return value < 0 ? INT32_MIN : 0;
  if (value > static_cast<float>(clamp)) value = static_cast<float>(clamp);
  return static_cast<int32_t>(value);
}

int32_t CanWrite() { return RosterData_CanWriteStats(); }

int32_t HasLines(const GAME_LINE_BLOCK* b) { return b && (b->home_count || b->away_count); }

// The game's run must lie inside the store: a block copied from a store of
// another capacity reads as no lines.
int32_t RunFits(const GAME_LINE_BLOCK* b, const BOX_LINE_STORE* store) {
  return store && store->lines && int32_t(b->first) + b->home_count + b->away_count <= store->capacity;
}

BOX_LINE_STORE* CurrentStore() {
  SCHEDULE* s = RosterData_GetSchedule();
  return s ? &s->lines : nullptr;
}

const SCHEDULE_SERVICES& Services() { return RosterData_GetScheduleServices(); }

int32_t IsDerived(int32_t stat) { return Services().is_derived ? Services().is_derived(stat) : 0; }

void SetContext(const void* game, const void* store, const void* line) {
  if (Services().set_box_score_context) Services().set_box_score_context(game, store, line);
}

int32_t WinnerSide(const SCHEDULE_GAME* g) {
  const int32_t home = RosterData_GetGameScore(g, 0), away = RosterData_GetGameScore(g, 1);
  return home > away ? 0 : away > home ? 1 : -1;
}

}  // namespace box_lines_local

namespace BXL = box_lines_local;

// ------------------------------------------------------------ store and blocks

void RosterData_InitBoxLineStore(BOX_LINE_STORE* store, BOX_LINE* lines, int32_t capacity) {
  if (!store) return;
  store->lines = lines;
  store->capacity = lines && capacity > 0 ? capacity : 0;
  store->next = 0;
  if (lines) std::memset(lines, 0, size_t(store->capacity) * sizeof(BOX_LINE));
}

void RosterData_ClearBoxLineStore(BOX_LINE_STORE* store) {
  if (!store || !BXL::CanWrite()) return;
  store->next = 0;
  if (store->lines) std::memset(store->lines.get(), 0, size_t(store->capacity) * sizeof(BOX_LINE));
}

int32_t RosterData_ReserveBoxLines(BOX_LINE_STORE* store, int32_t count) {
  if (!store || !store->lines || count < 0 || count > store->capacity || !BXL::CanWrite()) return -1;
  int32_t next = store->next < 0 || store->next > store->capacity ? 0 : store->next;
  // The run always starts again at the front, even when it would just fit.
  if (next + count >= store->capacity) next = 0;
  BOX_LINE* lines = store->lines.get();
  for (int32_t i = 0; i < count; ++i)
    if (lines[next + i].words[0] & BXL::kInUse) return -1;
  for (int32_t i = 0; i < count; ++i) lines[next + i] = {{BXL::kInUse, 0, 0}};
  store->next = next + count;
  return next;
}

int32_t RosterData_AllocGameLines(GAME_LINE_BLOCK* block, BOX_LINE_STORE* store, int32_t home, int32_t away) {
  if (!block || BXL::HasLines(block) || home < 0 || away < 0 || home > 255 || away > 255) return 0;
  const int32_t first = RosterData_ReserveBoxLines(store, home + away);
  if (first < 0 || first > 0xFFFF) return 0;
  block->first = static_cast<uint16_t>(first);
  block->home_count = static_cast<uint8_t>(home);
  block->away_count = static_cast<uint8_t>(away);
  return 1;
}
int32_t RosterData_AllocGameLines(GAME_LINE_BLOCK* block, int32_t home, int32_t away) {
  return RosterData_AllocGameLines(block, BXL::CurrentStore(), home, away);
}

void RosterData_ClearLineBlock(GAME_LINE_BLOCK* block) {
  if (block && BXL::CanWrite()) *block = {};
}

int32_t RosterData_GetLineCount(const GAME_LINE_BLOCK* block, int32_t side) {
  if (!block) return 0;
  return side == 0 ? block->home_count : side == 1 ? block->away_count : 0;
}

int32_t RosterData_GameHasTally(const SCHEDULE_GAME* game) { return game && BXL::HasLines(&game->lines) ? 1 : 0; }

BOX_LINE* RosterData_GetGameLine(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, int32_t side, int32_t i) {
  if (!BXL::HasLines(block) || !BXL::RunFits(block, store) || i < 0 || i >= RosterData_GetLineCount(block, side))
    return nullptr;
  return store->lines.get() + block->first + (side == 1 ? block->home_count : 0) + i;
}
BOX_LINE* RosterData_GetGameLine(const GAME_LINE_BLOCK* block, int32_t side, int32_t i) {
  return RosterData_GetGameLine(block, BXL::CurrentStore(), side, i);
}

BOX_LINE* RosterData_GetGameLineAt(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, int32_t i) {
  if (!BXL::HasLines(block) || !BXL::RunFits(block, store) || i < 0 || i >= block->home_count + block->away_count)
    return nullptr;
  return store->lines.get() + block->first + i;
}

BOX_LINE* RosterData_FindPlayerLine(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store,
                                    const PLAYERDATA* player) {
  if (!player || !block) return nullptr;
  for (int32_t i = 0; i < block->home_count + block->away_count; ++i) {
    BOX_LINE* line = RosterData_GetGameLineAt(block, store, i);
    if (!line) return nullptr;
    const PLAYERDATA* p = RosterData_GetBoxLinePlayer(line);
    if (p && p->unique_id == player->unique_id) return line;
  }
  return nullptr;
}
BOX_LINE* RosterData_FindPlayerLine(const GAME_LINE_BLOCK* block, const PLAYERDATA* player) {
  return RosterData_FindPlayerLine(block, BXL::CurrentStore(), player);
}

int32_t RosterData_PlayerHasGameLine(const SCHEDULE_GAME* game, const PLAYERDATA* player) {
  return game && RosterData_FindPlayerLine(&game->lines, BXL::CurrentStore(), player) ? 1 : 0;
}

void RosterData_CopyGameLines(SCHEDULE_GAME* destination, BOX_LINE_STORE* destination_store,
                              const SCHEDULE_GAME* source, const BOX_LINE_STORE* source_store) {
  if (!destination || !source || BXL::HasLines(&destination->lines) || !BXL::HasLines(&source->lines) ||
      !BXL::RunFits(&source->lines, source_store))
    return;
  const GAME_LINE_BLOCK from = source->lines;
  if (!RosterData_AllocGameLines(&destination->lines, destination_store, from.home_count, from.away_count)) {
    RosterData_ClearLineBlock(&destination->lines);
    return;
  }
  const int32_t n = from.home_count + from.away_count;
  for (int32_t i = 0; i < n; ++i)
    *RosterData_GetGameLineAt(&destination->lines, destination_store, i) =
        *RosterData_GetGameLineAt(&from, source_store, i);
}

void RosterData_FillGameLinesFromMatch(GAME_LINE_BLOCK* block, BOX_LINE_STORE* store, const SCHEDULE_GAME* game) {
  const SCHEDULE_SERVICES& s = BXL::Services();
  const TEAMDATA* copies[2] = {s.get_home_game_team ? s.get_home_game_team() : nullptr,
                               s.get_away_game_team ? s.get_away_game_team() : nullptr};
  // Without the match's team copies there are no players to take lines from.
  if (!block || !copies[0] || !copies[1]) return;
  const TEAMDATA* teams[2];
  if (game) {
    teams[0] = RosterData_GetGameTeam0(game);
    teams[1] = RosterData_GetGameTeam1(game);
  } else {
    teams[0] = teams[1] = GameMode_GetHomeTeam();
  }
  const int32_t counts[2] = {teams[0] ? RosterRecord_GetActiveRosterCount(teams[0]) : 0,
                             teams[1] ? RosterRecord_GetActiveRosterCount(teams[1]) : 0};
  if (!RosterData_AllocGameLines(block, store, counts[0], counts[1])) return;
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t j = 0; j < counts[side]; ++j) {
      BOX_LINE* line = RosterData_GetGameLine(block, store, side, j);
      const PLAYERDATA* player = j < 20 ? copies[side]->players[j].get() : nullptr;
      RosterData_SetBoxLinePlayer(line, player);
      if (!player) continue;
      for (const BXL::FIELD& f : BXL::kFields)
        RosterData_SetBoxLineStat(line, f.stat, s.get_player_value ? s.get_player_value(player, f.stat, 0, 0) : 0.0f);
    }
}

BOX_LINE_STORE* RosterData_GetBoxLineStore() { return BXL::CurrentStore(); }
BOX_LINE* RosterData_GetBoxLineBuffer() {
  BOX_LINE_STORE* store = BXL::CurrentStore();
  return store ? store->lines.get() : nullptr;
}

// ------------------------------------------------------------ lines and values

int32_t RosterData_IsBoxLineStat(int32_t id) {
  return (id >= 0 && id <= 4) || id == 7 || id == 8 || (id >= 13 && id <= 19) || id == 55 || (id >= 69 && id <= 73) ||
                 id == 97 || id == 108 || id == 174
             ? 1
             : 0;
}

float RosterData_GetBoxLineStat(const BOX_LINE* line, int32_t id) {
  if (!line) return 0.0f;
  if (const BXL::FIELD* f = BXL::FindField(id)) return static_cast<float>(BXL::ReadField(line, *f));
  switch (id) {
    case 0:
    case 73:
      return 0.0f;
    case 55: {
      const int32_t threes = BXL::Stored(line, 7);
      return static_cast<float>(BXL::Stored(line, 1) + 2 * (BXL::Stored(line, 3) - threes) + 3 * threes);
    }
    case 69:
      return BXL::Stored(line, 71) > 0 ? 0.0f : RosterData_GetBoxLineStat(line, 55);
    case 70:
      return BXL::Stored(line, 174) > 0 ? 1.0f : 0.0f;
    case 72:
      return static_cast<float>(BXL::Stored(line, 174));
    case 108:
      return static_cast<float>(BXL::Stored(line, 13) + BXL::Stored(line, 14));
    default:
      break;
  }
  const SCHEDULE_SERVICES& s = BXL::Services();
  if (!BXL::IsDerived(id) || !s.get_player_value) return 0.0f;
  BXL::SetContext(nullptr, nullptr, line);
  const float v = s.get_player_value(RosterData_GetBoxLinePlayer(line), id, 15, 0);
  BXL::SetContext(nullptr, nullptr, nullptr);
  return v;
}

void RosterData_SetBoxLineStat(BOX_LINE* line, int32_t id, float value) {
  const BXL::FIELD* f = BXL::FindField(id);
  if (!line || !f || !BXL::CanWrite()) return;
  const uint32_t mask = ((1u << f->width) - 1) << f->shift;
  const uint32_t bits = static_cast<uint32_t>(BXL::ToStored(value, f->clamp)) << f->shift;
  line->words[f->word] = (line->words[f->word] & ~mask) | (bits & mask);
}

PLAYERDATA* RosterData_GetBoxLinePlayer(const BOX_LINE* line) {
  const int32_t id = line ? static_cast<int32_t>(line->words[0] & 0x7FFFu) : 0;
  return id ? RosterData_FindPlayerById(id) : nullptr;
}

void RosterData_SetBoxLinePlayer(BOX_LINE* line, const PLAYERDATA* player) {
  if (!line || !BXL::CanWrite()) return;
  line->words[0] = (line->words[0] & ~0x7FFFu) | (player ? player->unique_id & 0x7FFFu : 0);
}

int32_t RosterData_IsBoxLineInUse(const BOX_LINE* line) { return line && (line->words[0] & BXL::kInUse) ? 1 : 0; }

float RosterData_GetPlayerGameStat(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store,
                                   const PLAYERDATA* player, int32_t id) {
  const BOX_LINE* line = RosterData_FindPlayerLine(block, store, player);
  return line ? RosterData_GetBoxLineStat(line, id) : 0.0f;
}

float RosterData_GetPlayerGameValue(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, const PLAYERDATA* player,
                                    int32_t id) {
  if (!game) return 0.0f;
  if (id == 74 || id == 75) {
    const TEAMDATA* team = id == 74 ? RosterData_GetGameWinner(game) : RosterData_GetGameLoser(game);
    return team && player && RosterData_IsPlayerOnTeam(team, player) ? 1.0f : 0.0f;
  }
  return RosterData_GetPlayerGameStat(&game->lines, store, player, id);
}
float RosterData_GetPlayerGameValue(const SCHEDULE_GAME* game, const PLAYERDATA* player, int32_t id) {
  return RosterData_GetPlayerGameValue(game, BXL::CurrentStore(), player, id);
}

float RosterData_GetGameSideStat(const GAME_LINE_BLOCK* block, const BOX_LINE_STORE* store, const SCHEDULE_GAME* game,
                                 int32_t side, int32_t id) {
  if (!game || !BXL::HasLines(block) || side < 0 || side > 1) return 0.0f;
  switch (id) {
    case 55:
      return static_cast<float>(RosterData_GetGameScore(game, side));
    case 76:
      return static_cast<float>(RosterData_GetGameScore(game, 1 - side));
    case 70:
      return 1.0f;
    case 74:
      return BXL::WinnerSide(game) == side ? 1.0f : 0.0f;
    case 75:
      return BXL::WinnerSide(game) == 1 - side ? 1.0f : 0.0f;
    default:
      break;
  }
  const SCHEDULE_SERVICES& s = BXL::Services();
  if (BXL::IsDerived(id)) {
    if (!s.get_team_value) return 0.0f;
    BXL::SetContext(game, store, nullptr);
    const float v = s.get_team_value(RosterData_GetGameTeam(game, side), id, 15, 0);
    BXL::SetContext(nullptr, nullptr, nullptr);
    return v;
  }
  float sum = 0.0f;
  for (int32_t i = 0; i < RosterData_GetLineCount(block, side); ++i)
    sum += RosterData_GetBoxLineStat(RosterData_GetGameLine(block, store, side, i), id);
  return sum;
}
float RosterData_GetGameSideStat(const SCHEDULE_GAME* game, int32_t side, int32_t id) {
  return game ? RosterData_GetGameSideStat(&game->lines, BXL::CurrentStore(), game, side, id) : 0.0f;
}

float RosterData_GetTeamGameStat(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, const TEAMDATA* team,
                                 int32_t id) {
  if (!game || !store || !team) return 0.0f;
  const int32_t side = RosterData_IsHomeTeam(game, team) ? 0 : RosterData_IsAwayTeam(game, team) ? 1 : -1;
  return side < 0 ? 0.0f : RosterData_GetGameSideStat(&game->lines, store, game, side, id);
}
float RosterData_GetTeamGameStat(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t id) {
  return RosterData_GetTeamGameStat(game, BXL::CurrentStore(), team, id);
}

namespace box_lines_local {
// The first of the highest lines among lines first .. first + n - 1 of the game.
const BOX_LINE* Best(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, int32_t first, int32_t n, int32_t id,
                     PLAYERDATA** out_player, float* out_value) {
  const BOX_LINE* best = nullptr;
  float best_value = 0.0f;
  for (int32_t i = 0; game && i < n; ++i) {
    const BOX_LINE* line = RosterData_GetGameLineAt(&game->lines, store, first + i);
    if (!line) break;
    const float v = RosterData_GetBoxLineStat(line, id);
    if (!best || v > best_value) {
      best = line;
      best_value = v;
    }
  }
  if (out_player) *out_player = best ? RosterData_GetBoxLinePlayer(best) : nullptr;
  if (out_value) *out_value = best_value;
  return best;
}
}  // namespace box_lines_local

const BOX_LINE* RosterData_GetBestLineOfSide(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, int32_t side,
                                             int32_t id, PLAYERDATA** out_player, float* out_value) {
  const int32_t first = game && side == 1 ? game->lines.home_count : 0;
  const int32_t n = game ? RosterData_GetLineCount(&game->lines, side) : 0;
  return BXL::Best(game, store, first, n, id, out_player, out_value);
}
const BOX_LINE* RosterData_GetBestLineOfSide(const SCHEDULE_GAME* game, int32_t side, int32_t id,
                                             PLAYERDATA** out_player, float* out_value) {
  return RosterData_GetBestLineOfSide(game, BXL::CurrentStore(), side, id, out_player, out_value);
}
const BOX_LINE* RosterData_GetBestLine(const SCHEDULE_GAME* game, const BOX_LINE_STORE* store, int32_t id,
                                       PLAYERDATA** out_player, float* out_value) {
  const int32_t n = game ? game->lines.home_count + game->lines.away_count : 0;
  return BXL::Best(game, store, 0, n, id, out_player, out_value);
}
const BOX_LINE* RosterData_GetBestLine(const SCHEDULE_GAME* game, int32_t id, PLAYERDATA** out_player,
                                       float* out_value) {
  return RosterData_GetBestLine(game, BXL::CurrentStore(), id, out_player, out_value);
}

float RosterData_GetPlayerSeasonHigh(SCHEDULE* schedule, const PLAYERDATA* player, int32_t id) {
  if (!schedule || !player) return 0.0f;
  float high = 0.0f;
  const int32_t n = RosterData_GetGameCount(&schedule->list);
  for (int32_t i = 0; i < n && i < SCHEDULE_MAX_GAMES; ++i) {
    const SCHEDULE_GAME* g = &schedule->list.games[i];
    if (!RosterData_FindPlayerLine(&g->lines, &schedule->lines, player)) continue;
    const float v = RosterData_GetPlayerGameValue(g, &schedule->lines, player, id);
    if (v > high) high = v;
  }
  return high;
}
float RosterData_GetPlayerSeasonHigh(const PLAYERDATA* player, int32_t id) {
  return RosterData_GetPlayerSeasonHigh(RosterData_GetSchedule(), player, id);
}

float RosterData_GetTeamSeasonHigh(SCHEDULE* schedule, const TEAMDATA* team, int32_t id) {
  if (!schedule || !team) return 0.0f;
  float high = 0.0f;
  const int32_t n = RosterData_GetGameCount(&schedule->list);
  for (int32_t i = 0; i < n && i < SCHEDULE_MAX_GAMES; ++i) {
    const SCHEDULE_GAME* g = &schedule->list.games[i];
    if (!RosterData_GameInvolvesTeam(g, team)) continue;
    const float v = RosterData_GetTeamGameStat(g, &schedule->lines, team, id);
    if (v > high) high = v;
  }
  return high;
}
