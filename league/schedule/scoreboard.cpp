#include "league/schedule/scoreboard.h"

#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/season/living_season.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_operations.h"
#include "league/records/player_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/box_lines.h"
#include "league/schedule/schedule.h"

namespace scoreboard_local {

int32_t CanWrite() { return RosterData_CanWriteStats(); }

uint32_t Bits(uint32_t word, int32_t shift, int32_t width) { return (word >> shift) & ((1u << width) - 1); }

void StoreBits(SCOREBOARD_ENTRY* e, int32_t shift, int32_t width, int32_t value) {
  if (!e || !CanWrite()) return;
  const uint32_t mask = ((1u << width) - 1) << shift;
  e->state = (e->state & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}

uint32_t Minutes(uint32_t key) { return (key >> 5) & 0x7FFu; }

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

int32_t IsLivingSeason(const SCHEDULE* s) {
  const SCHEDULE* living = GameMode_GetLivingSchedule();
  return GameMode_IsLivingSeasonGame() || (s && living && s == living);
}

// Top scorer of a side: the best box-score line by points, else the team's
// best player with points drawn from the game's generator (scaled by the
// share of the game played).
void SetTopScorer(SCOREBOARD_ENTRY* e, SCHEDULE* s, const SCHEDULE_GAME* g, int32_t side, float share) {
  PLAYERDATA* player = nullptr;
  float points = 0.0f;
  if (RosterData_GetBestLineOfSide(g, &s->lines, side, 55, &player, &points)) {
    RosterData_SetScoreboardScorer(e, side, player, static_cast<int32_t>(points));
    return;
  }
  const PLAYERDATA* best = RosterRecord_GetTeamBestPlayer(RosterData_GetGameTeam(g, side));
  const uint32_t base = 18 + Draw() % 15;
  RosterData_SetScoreboardScorer(e, side, best,
                                 share < 1.0f ? static_cast<int32_t>(static_cast<float>(base) * share)
                                              : static_cast<int32_t>(base));
}

void ShowFinal(SCOREBOARD_ENTRY* e, SCHEDULE* s, const SCHEDULE_GAME* g) {
  RosterData_SetScoreboardClock(e, 2, 4 + g->overtimes, 0, 0);
  for (int32_t side = 0; side < 2; ++side) {
    RosterData_SetScoreboardValueA(e, side, 0);
    RosterData_SetScoreboardValueB(e, side, 0);
    const int32_t shown = g->overtimes ? 5 : 4;
    for (int32_t p = 0; p < 8; ++p)
      RosterData_SetScoreboardPoints(e, side, p, p < shown ? RosterData_GetGamePeriodScore(g, side, p) : 0);
  }
  for (int32_t side = 0; side < 2; ++side) SetTopScorer(e, s, g, side, 1.0f);
}

void ShowInProgress(SCOREBOARD_ENTRY* e, SCHEDULE* s, const SCHEDULE_GAME* g, float o) {
  // Each period spans 45 scoreboard minutes.
  const int32_t period = o < 45.0f ? 1 : o < 90.0f ? 2 : o < 135.0f ? 3 : 4;
  const float into = o - 45.0f * static_cast<float>(period - 1);
  const int32_t minutes = static_cast<int32_t>((1.0f - into / 45.0f) * 12.0f);
  const int32_t seconds = static_cast<int32_t>(Util_RandomBitsToFloat(Draw()) * 60.0f);
  RosterData_SetScoreboardClock(e, 1, period, minutes, seconds);
  const float period_share = 1.0f - static_cast<float>(minutes) / 12.0f;
  const float game_share = (static_cast<float>(period - 1) + period_share) / 4.0f;
  for (int32_t side = 0; side < 2; ++side) {
    RosterData_SetScoreboardValueA(e, side, 5);
    RosterData_SetScoreboardValueB(e, side, 1);
    for (int32_t p = 0; p < 8; ++p) {
      int32_t points = 0;
      if (p < period - 1) points = RosterData_GetGamePeriodScore(g, side, p);
      else if (p == period - 1)
        points = static_cast<int32_t>(static_cast<float>(RosterData_GetGamePeriodScore(g, side, p)) * period_share);
      RosterData_SetScoreboardPoints(e, side, p, points);
    }
  }
  for (int32_t side = 0; side < 2; ++side) SetTopScorer(e, s, g, side, game_share);
}

}  // namespace scoreboard_local

namespace SBL = scoreboard_local;

void RosterData_ClearScoreboard(SCOREBOARD* board) {
  if (board && SBL::CanWrite()) std::memset(board, 0, sizeof(*board));
}

SCOREBOARD_ENTRY* RosterData_AddScoreboardEntry(SCOREBOARD* board, uint32_t key) {
  if (!board || !SBL::CanWrite()) return nullptr;
  if (board->count < 0 || board->count >= SCOREBOARD_MAX_ENTRIES) return nullptr;
  SCOREBOARD_ENTRY* e = &board->entries[board->count++];
  RosterData_ClearScoreboardEntry(e);
  e->key = key;
  return e;
}

void RosterData_ClearScoreboardEntry(SCOREBOARD_ENTRY* entry) {
  if (entry && SBL::CanWrite()) std::memset(entry, 0, sizeof(*entry));
}

void RosterData_BuildScoreboard(SCOREBOARD* board, SCHEDULE* s, const SCHEDULE_GAME* game) {
  if (!board || !s) return;
  const uint32_t day = s->current_key;
  const int32_t n = RosterData_CountGamesOfDay(&s->list, day, 0);
  for (int32_t i = 0; i < n; ++i) {
    const SCHEDULE_GAME* g = RosterData_GetGameOfDay(&s->list, day, i);
    if (!g || RosterData_GetGameEvent(g) != 0 || (game && g->key == game->key)) continue;
    if (!RosterData_AddScoreboardEntry(board, g->key)) break;
  }
}

void RosterData_CopyScoreboard(SCOREBOARD* destination, SCHEDULE* source, const SCHEDULE_GAME* game) {
  if (!destination) return;
  RosterData_ClearScoreboard(destination);
  if (!source || !SBL::CanWrite()) return;
  if (source->scoreboard.count > 0) std::memcpy(destination, &source->scoreboard, sizeof(*destination));
  else RosterData_BuildScoreboard(destination, source, game);
}

float RosterData_GetMatchScoreboardMinutes(int32_t period, float period_length, float regulation_left) {
  if (period < 1 || !(period_length > 0.0f)) return 0.0f;
  const int32_t later = period < 4 ? 4 - period : 0;
  const float clock = regulation_left - static_cast<float>(later) * period_length;
  const float played = 1.0f - clock / period_length;
  if (period <= 4) return 45.0f * static_cast<float>(period - 1) + 45.0f * played;
  return 180.0f + 15.0f * static_cast<float>(period - 5) + 15.0f * played;
}

void RosterData_UpdateScoreboard(SCOREBOARD* board, SCHEDULE* s, [[maybe_unused]] int32_t live_feed_argument) {
  if (!board || !s) return;
  if (SBL::IsLivingSeason(s)) {
    GameMode_LoadLiveFeed(nullptr);
    return;
  }
  const int32_t index = s->current_index;
  if (index < 0 || index >= RosterData_GetGameCount(&s->list) || index >= SCHEDULE_MAX_GAMES) return;
  const SCHEDULE_GAME* c = &s->list.games[index];
  float now = static_cast<float>(SBL::Minutes(c->key));
  const SCHEDULE_SERVICES& sv = RosterData_GetScheduleServices();
  if (sv.get_active_match && sv.get_active_match())
    now += RosterData_GetMatchScoreboardMinutes(sv.get_current_period ? sv.get_current_period() : 0,
                                                sv.get_period_length ? sv.get_period_length() : 0.0f,
                                                sv.get_regulation_time_left ? sv.get_regulation_time_left() : 0.0f);
  const int32_t count = board->count < 0 ? 0 : board->count > SCOREBOARD_MAX_ENTRIES ? SCOREBOARD_MAX_ENTRIES : board->count;
  for (int32_t i = 0; i < count; ++i) {
    SCOREBOARD_ENTRY* e = &board->entries[i];
    // By key over the whole list: the season's first game is found too.
    const SCHEDULE_GAME* g = RosterData_FindScheduledGame(&s->list, e->key);
    if (!g || (g->key & 0xFFFF0000u) != (c->key & 0xFFFF0000u)) continue;
    const int32_t g0 = RosterData_GetGamePeriodScore(g, 0, 0);
    const float m = now - static_cast<float>(SBL::Minutes(g->key));
    const float o = m > 0.0f ? m : 0.0f;
    if (o >= 180.0f && g0 > 0) {
      SBL::ShowFinal(e, s, g);
    } else if (o <= 0.0f || g0 <= 0) {
      const uint32_t key = e->key;
      RosterData_ClearScoreboardEntry(e);
      if (SBL::CanWrite()) e->key = key;
    } else {
      SBL::ShowInProgress(e, s, g, o);
    }
  }
}
void RosterData_UpdateScoreboard(int32_t live_feed_argument) {
  SCHEDULE* s = RosterData_GetSchedule();
  if (s) RosterData_UpdateScoreboard(&s->scoreboard, s, live_feed_argument);
}

int32_t RosterData_IsScoreboardReady() {
  return SBL::IsLivingSeason(RosterData_GetSchedule()) ? GameMode_IsLiveFeedIdle() : 1;
}

SCOREBOARD_ENTRY* RosterData_GetLiveGameRecord(const SCHEDULE_GAME* game) {
  SCHEDULE* s = RosterData_GetSchedule();
  if (!s || !game) return nullptr;
  for (int32_t i = 0; i < s->scoreboard.count && i < SCOREBOARD_MAX_ENTRIES; ++i)
    if (s->scoreboard.entries[i].key == game->key) return &s->scoreboard.entries[i];
  return nullptr;
}

// ------------------------------------------------------------ entry fields

int32_t RosterData_GetScoreboardState(const SCOREBOARD_ENTRY* e) { return e ? SBL::Bits(e->state, 0, 2) : 0; }
int32_t RosterData_GetScoreboardPeriod(const SCOREBOARD_ENTRY* e) { return e ? SBL::Bits(e->state, 2, 4) : 0; }
int32_t RosterData_GetScoreboardMinutes(const SCOREBOARD_ENTRY* e) { return e ? SBL::Bits(e->state, 6, 4) : 0; }
int32_t RosterData_GetScoreboardSeconds(const SCOREBOARD_ENTRY* e) { return e ? SBL::Bits(e->state, 10, 6) : 0; }
void RosterData_SetScoreboardState(SCOREBOARD_ENTRY* e, int32_t v) { SBL::StoreBits(e, 0, 2, v); }
void RosterData_SetScoreboardPeriod(SCOREBOARD_ENTRY* e, int32_t v) { SBL::StoreBits(e, 2, 4, v); }
void RosterData_SetScoreboardMinutes(SCOREBOARD_ENTRY* e, int32_t v) { SBL::StoreBits(e, 6, 4, v); }
void RosterData_SetScoreboardSeconds(SCOREBOARD_ENTRY* e, int32_t v) { SBL::StoreBits(e, 10, 6, v); }
void RosterData_SetScoreboardClock(SCOREBOARD_ENTRY* e, int32_t state, int32_t period, int32_t minutes,
                                   int32_t seconds) {
  RosterData_SetScoreboardState(e, state);
  RosterData_SetScoreboardPeriod(e, period);
  RosterData_SetScoreboardMinutes(e, minutes);
  RosterData_SetScoreboardSeconds(e, seconds);
}

int32_t RosterData_GetScoreboardValueA(const SCOREBOARD_ENTRY* e, int32_t side) {
  return e && (side == 0 || side == 1) ? SBL::Bits(e->state, 16 + 4 * side, 4) : 0;
}
int32_t RosterData_GetScoreboardValueB(const SCOREBOARD_ENTRY* e, int32_t side) {
  return e && (side == 0 || side == 1) ? SBL::Bits(e->state, 24 + 4 * side, 4) : 0;
}
void RosterData_SetScoreboardValueA(SCOREBOARD_ENTRY* e, int32_t side, int32_t v) {
  if (side == 0 || side == 1) SBL::StoreBits(e, 16 + 4 * side, 4, v);
}
void RosterData_SetScoreboardValueB(SCOREBOARD_ENTRY* e, int32_t side, int32_t v) {
  if (side == 0 || side == 1) SBL::StoreBits(e, 24 + 4 * side, 4, v);
}

int32_t RosterData_GetScoreboardPoints(const SCOREBOARD_ENTRY* e, int32_t side, int32_t period) {
  return e && (side == 0 || side == 1) && period >= 0 && period < 8 ? e->points[side][period] : 0;
}
void RosterData_SetScoreboardPoints(SCOREBOARD_ENTRY* e, int32_t side, int32_t period, int32_t points) {
  if (!e || side < 0 || side > 1 || period < 0 || period >= 8 || !SBL::CanWrite()) return;
  e->points[side][period] = static_cast<uint8_t>(points < 0 ? 0 : points > 255 ? 255 : points);
}
int32_t RosterData_GetScoreboardTotal(const SCOREBOARD_ENTRY* e, int32_t side) {
  int32_t sum = 0;
  for (int32_t p = 0; p < 8; ++p) sum += RosterData_GetScoreboardPoints(e, side, p);
  return sum;
}

void RosterData_SetScoreboardScorer(SCOREBOARD_ENTRY* e, int32_t side, const PLAYERDATA* player, int32_t points) {
  if (!e || !player || side < 0 || side > 1 || !SBL::CanWrite()) return;
  e->scorer_id[side] = player->unique_id;
  e->scorer_points[side] = static_cast<uint16_t>(points < 0 ? 0 : points > 0xFFFF ? 0xFFFF : points);
}
PLAYERDATA* RosterData_GetScoreboardScorer(const SCOREBOARD_ENTRY* e, int32_t side) {
  if (!e || side < 0 || side > 1 || !e->scorer_id[side]) return nullptr;
  return RosterData_FindPlayerById(e->scorer_id[side]);
}
int32_t RosterData_GetScoreboardScorerPoints(const SCOREBOARD_ENTRY* e, int32_t side) {
  return e && (side == 0 || side == 1) ? e->scorer_points[side] : 0;
}
int32_t RosterData_HasScoreboardKey(const SCOREBOARD_ENTRY* e) { return e && e->key ? 1 : 0; }
