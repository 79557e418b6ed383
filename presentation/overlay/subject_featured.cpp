#include "presentation/overlay/subject_featured.h"

#include "league/game_mode/career/career_state.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_strength.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/presentation_random.h"

namespace subject_featured_local {

OVERLAY_FEATURED_SERVICES services;

int32_t TeamKind(const TEAMDATA* team) { return static_cast<int32_t>(team->word496 >> 26); }

const OVERLAY_TEAM_STRENGTH* RowOf(const OVERLAY_TEAM_STRENGTH* table, int32_t rows, const TEAMDATA* team) {
  if (!team) return nullptr;
  for (int32_t i = 0; i < rows; ++i)
    if (table[i].team_id != OVERLAY_NO_TEAM_ID && table[i].team_id == team->team_id) return &table[i];
  return nullptr;
}

// The day of a key or date (time and tag dropped).
uint32_t Day(uint32_t key) { return key & 0xFFFF0000u; }

}  // namespace subject_featured_local

namespace SFEL = subject_featured_local;

void Overlay_SetFeaturedServices(const OVERLAY_FEATURED_SERVICES* services) {
  SFEL::services = services ? *services : OVERLAY_FEATURED_SERVICES{};
}

const OVERLAY_FEATURED_SERVICES& Overlay_GetFeaturedServices() { return SFEL::services; }

int32_t Overlay_FillTeamStrengthTable(OVERLAY_TEAM_STRENGTH* table, int32_t rows) {
  if (!table || rows <= 0) return 0;
  for (int32_t i = 0; i < rows; ++i) table[i] = {nullptr, OVERLAY_NO_TEAM_ID, 0.0f, nullptr, 0};
  int32_t filled = 0;
  const int32_t teams = RosterData_GetTeamCount();
  for (int32_t t = 0; t < teams && filled < rows; ++t) {
    TEAMDATA* team = RosterData_GetTeam(t);
    if (!team || SFEL::TeamKind(team) != 0) continue;
    OVERLAY_TEAM_STRENGTH& row = table[filled++];
    row.team = team;
    row.team_id = team->team_id;
    row.strength = RosterRecord_GetTeamOverall(team);
    row.featured_player = SFEL::services.Overlay_GetTeamFeaturedPlayer
                              ? SFEL::services.Overlay_GetTeamFeaturedPlayer(team)
                              : nullptr;
    row.featured_flag = row.featured_player && SFEL::services.Script_IsFeaturedPlayerShown &&
                                SFEL::services.Script_IsFeaturedPlayerShown(row.featured_player)
                            ? 1
                            : 0;
  }
  return filled;
}

void Overlay_PickFeaturedGames(int32_t count, const SCHEDULE_GAME** out) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!current || !out) return;
  OVERLAY_TEAM_STRENGTH table[OVERLAY_STRENGTH_ROWS];
  Overlay_FillTeamStrengthTable(table, OVERLAY_STRENGTH_ROWS);
  const int32_t stage = RosterData_IsGameKind3(current) ? Overlay_GetPlayoffRound(current) : 0;
  const LEAGUE_DATE today = current->key;
  for (int32_t i = 0; i < count; ++i) {
    const SCHEDULE_GAME* kept = nullptr;
    float kept_score = 0.0f;
    const SCHEDULE_GAME* g = RosterData_GetNextGame(current);
    for (int32_t examined = 0; g && examined < OVERLAY_FEATURE_SCAN; ++examined, g = RosterData_GetNextGame(g)) {
      if (RosterData_DaysBetween(today, g->key) >= 7) break;
      const TEAMDATA* a = RosterData_GetGameTeam0(g);
      const TEAMDATA* b = RosterData_GetGameTeam1(g);
      const OVERLAY_TEAM_STRENGTH* ra = SFEL::RowOf(table, OVERLAY_STRENGTH_ROWS, a);
      const OVERLAY_TEAM_STRENGTH* rb = SFEL::RowOf(table, OVERLAY_STRENGTH_ROWS, b);
      if (!ra || !rb) continue;
      float score = (ra->strength + rb->strength) * 100.0f;
      if (Overlay_IsSpecialDate(g->key)) score += 100.0f;
      if (RosterData_IsGameKind3(g)) {
        const int32_t round = Overlay_GetPlayoffRound(g);
        if (round > 1 && round != stage) continue;
        if (SFEL::services.Overlay_IsSeriesGameFeatured && !SFEL::services.Overlay_IsSeriesGameFeatured(g)) continue;
        score += 100.0f;
      }
      if (ra->featured_player && ra->featured_flag) score += 100.0f;
      if (rb->featured_player && rb->featured_flag) score += 100.0f;
      score += Overlay_RandomPresentationFloat(-20.0f, 20.0f);
      if (SFEL::Day(g->key) == SFEL::Day(today) || RosterData_IsGameEvent3(g)) continue;
      bool same_date = false;
      for (int32_t j = 0; j < i && !same_date; ++j) same_date = out[j] && SFEL::Day(out[j]->key) == SFEL::Day(g->key);
      if (same_date) continue;
      if (score > static_cast<float>(static_cast<int32_t>(kept_score))) {
        kept = g;
        kept_score = score;
      }
    }
    out[i] = kept;
  }
}

int32_t Overlay_PickPreviousDayGames(int32_t count, const SCHEDULE_GAME** out) {
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!current || !out) return 0;
  const LEAGUE_DATE day = RosterData_PreviousDay(SFEL::Day(current->key));
  const int32_t n = RosterData_CountGamesOfDay(day);
  if (n <= 0) return 0;
  RANDOM_GENERATOR& random = Overlay_GetPresentationRandom();
  for (int32_t i = 0; i < count; ++i) {
    const SCHEDULE_GAME* chosen = nullptr;
    uint64_t eligible = 0;
    for (int32_t k = 0; k < n; ++k) {
      const SCHEDULE_GAME* g = RosterData_GetGameOfDay(day, k);
      if (!g || RosterData_IsGameEvent3(g)) continue;
      bool taken = false;
      for (int32_t j = 0; j < i && !taken; ++j) taken = out[j] == g;
      if (taken) continue;
      ++eligible;
      if (random.Next() % eligible == 0) chosen = g;
    }
    out[i] = chosen;
  }
  return n;
}

const PLAYERDATA* Overlay_GetScheduleTeamFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side) {
  const TEAMDATA* first = RosterData_GetGameTeam0(game);
  const TEAMDATA* second = RosterData_GetGameTeam1(game);
  const auto& s = SFEL::services;
  if (!first || !second || side < 0 || side > 1 || !s.Overlay_GetTeamFeaturedPlayer) return nullptr;
  return s.Overlay_GetTeamFeaturedPlayer(side == 0 ? first : second);
}

const PLAYERDATA* Overlay_GetCareerOrFeaturedPlayer(const SCHEDULE_GAME* game, int32_t side) {
  if (side == 2) return nullptr;
  const TEAMDATA* career_team = GameMode_GetCareerPlayerTeam();
  const TEAMDATA* side_team = side == 0   ? RosterData_GetGameTeam0(game)
                              : side == 1 ? RosterData_GetGameTeam1(game)
                                          : nullptr;
  if (career_team && side_team && career_team->team_id == side_team->team_id)
    if (const PLAYERDATA* career = GameMode_GetCareerPlayerInGame()) return career;
  return Overlay_GetScheduleTeamFeaturedPlayer(game, side);
}
