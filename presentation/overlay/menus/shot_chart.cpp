/*
 * Reads the director-event history for the shot chart and the play log, and sets up the featured
 * game. Chart and log share one selection of players: the selector sets it, and both walks over
 * the events, oldest first, test each shooter against it. The chart also applies the period and
 * result filters before it maps a shot to chart coordinates. Log entries are addressed by their
 * position among matching events, so a changed selection changes what a number refers to. The
 * featured game has its own flag, which lets one activation through after each Enter.
 */
#include "presentation/overlay/menus/shot_chart.h"

#include <cmath>
#include <cstring>

#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_defaults.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/run_units.h"
#include "presentation/replay/director_events.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

// Indexed by the period filter, in the same order as kPeriods and kFrom below; the three tables
// have to change together.
const uint32_t SHOT_CHART_PERIOD_TEXTS[SHOT_CHART_PERIOD_FILTERS] = {0xF523AFABu, 0xCFA0F7A7u, 0xCD61FC79u,
                                                                     0xEB4E134Cu, 0x79826B1Bu, 0xBC249A93u,
                                                                     0x07E9374Cu, 0x1A1F540Eu};
const uint32_t SHOT_CHART_RESULT_TEXTS[SHOT_CHART_RESULT_FILTERS] = {0xDB09104Eu, 0x9275D2A9u, 0xC74A9E9Bu};

namespace shot_chart_local {

SHOT_CHART_SERVICES services;
SHOT_CHART_STATE state = {};
int32_t featured_started = 0;

constexpr uint32_t kNextSound = 0x140165D2u;
constexpr uint32_t kPreviousSound = 0x8D0324F9u;

int32_t Period() { return services.current_period ? services.current_period() : Rules_GetCurrentPeriod(); }
int32_t PlayType() { return services.play_type ? services.play_type() : GameMode_GetPlayType(); }
int32_t Practice() { return PlayType() == 4 || PlayType() == 5 ? 1 : 0; }

// The periods of each filter, as a bit per period 1..5.
constexpr uint32_t kPeriods[SHOT_CHART_PERIOD_FILTERS] = {0x3Eu, 1u << 1, 1u << 2, 3u << 1, 1u << 3, 1u << 4, 3u << 3, 1u << 5};
// The period from which each filter may be chosen.
constexpr int32_t kFrom[SHOT_CHART_PERIOD_FILTERS] = {0, 1, 2, 2, 3, 4, 4, 5};

// The payload of a shot outcome: shooter word, position, side sign, bytes.
struct SHOT {
  // The shooter word and four floats fill 20 bytes, so bytes[] starts at payload offset 20. The
  // event's payload is read through this struct, so the layout must not change.
  uint32_t shooter;
  float x, y, z, side;
  uint8_t bytes[12];
};
// The id is tested before the cast, since other events carry other payloads. The result can still
// be null when the event has no payload.
const SHOT* ShotOf(const DIRECTOR_EVENT* e) {
  return e && e->id == DIRECTOR_EVENT_SHOT_OUTCOME ? static_cast<const SHOT*>(e->part[0].get()) : nullptr;
}
// Takes an offset from the start of the payload, valid from 20 to 31: offset 25 reads bytes[5].
// There is no range check.
uint8_t Byte(const SHOT* s, int32_t offset) { return s->bytes[offset - 20]; }

// Player word 0 never matches, so unfilled rows select nobody. A selection of 3 compares with
// players[2], and 0 accepts any row of the team.
int32_t Selected(uint32_t player) {
  if (!player) return 0;
  if (state.selected > 0) return state.players[state.selected - 1] == player ? 1 : 0;
  for (int32_t i = 0; i < state.player_count; ++i)
    if (state.players[i] == player) return 1;
  return 0;
}

// The play log's entries: free throws whose word 1 is set, made shots.
uint32_t EntryPlayer(const DIRECTOR_EVENT* e) {
  const auto* w = static_cast<const uint32_t*>(e->part[0].get());
  if (!w) return 0;
  if (e->id == DIRECTOR_EVENT_SHOT_OUTCOME) return ShotOf(e) && Byte(ShotOf(e), 20) ? w[0] : 0;
  if (e->id >= DIRECTOR_EVENT_FT1 && e->id <= DIRECTOR_EVENT_FT1 + 2) return w[1] ? w[0] : 0;
  return 0;
}
// Counts matching events until the n-th, from 0, is reached. With n = -1 nothing is ever equal, so
// the walk runs to the end and yields the total. The count is not written when an entry is found.
const DIRECTOR_EVENT* NthEntry(int32_t n, int32_t* count) {
  int32_t k = 0;
  for (const DIRECTOR_EVENT* e = Replay_GetOldestEvent(); e; e = Replay_GetNewerEvent(e)) {
    const uint32_t player = EntryPlayer(e);
    if (!player || !Selected(player)) continue;
    if (k++ == n) return e;
  }
  if (count) *count = k;
  return nullptr;
}

}  // namespace shot_chart_local

namespace SCHL = shot_chart_local;

SHOT_CHART_SERVICES& Overlay_GetShotChartServices() { return SCHL::services; }
SHOT_CHART_STATE& Overlay_GetShotChartState() { return SCHL::state; }

void Overlay_StatsSelectorSetup(const uint32_t* players, int32_t count) {
  SHOT_CHART_STATE& s = SCHL::state;
  // The whole state is cleared, so the selection returns to the team and both filters return to 0.
  s = SHOT_CHART_STATE{};
  s.player_count = count < 0 ? 0 : count > SHOT_CHART_MAX_PLAYERS ? SHOT_CHART_MAX_PLAYERS : count;
  for (int32_t i = 0; players && i < s.player_count; ++i) s.players[i] = players[i];
}

void Overlay_StatsSelectorNext() {
  SHOT_CHART_STATE& s = SCHL::state;
  // The cycle has player_count + 1 stops because 0 stands for the team. With 5 players, 5 is
  // followed by 0, and stepping back from 0 gives 5.
  s.selected = s.selected >= s.player_count ? 0 : s.selected + 1;
  if (SCHL::services.play_sound) SCHL::services.play_sound(SCHL::kNextSound);
}

void Overlay_StatsSelectorPrevious() {
  SHOT_CHART_STATE& s = SCHL::state;
  s.selected = s.selected <= 0 ? s.player_count : s.selected - 1;
  if (SCHL::services.play_sound) SCHL::services.play_sound(SCHL::kPreviousSound);
}

// Practice offers only filter 0. Elsewhere a filter opens once the game reaches its kFrom period:
// in period 2, filters 0 to 3 are available.
int32_t Overlay_IsShotChartPeriodFilterAvailable(int32_t filter) {
  if (filter < 0 || filter >= SHOT_CHART_PERIOD_FILTERS) return 0;
  if (SCHL::Practice()) return filter == 0 ? 1 : 0;
  const int32_t period = SCHL::Period();
  if (period < SCHL::kFrom[filter]) return 0;
  if (filter == 7 && period == 5 && SCHL::services.overtime_flag && SCHL::services.overtime_flag()) return 0;
  return 1;
}

void Overlay_ShotChartNextPeriodFilter() {
  SHOT_CHART_STATE& s = SCHL::state;
  s.period_filter = s.period_filter + 1 >= SHOT_CHART_PERIOD_FILTERS ? 0 : s.period_filter + 1;
  // The values in kFrom never fall, so once one filter is too early the later ones are too, and
  // going straight to 0 skips nothing that could be chosen.
  if (!Overlay_IsShotChartPeriodFilterAvailable(s.period_filter)) s.period_filter = 0;
}

void Overlay_ShotChartNextResultFilter() {
  SCHL::state.result_filter = (SCHL::state.result_filter + 1) % SHOT_CHART_RESULT_FILTERS;
}

uint32_t Overlay_GetShotChartPeriodText() {
  return SCHL::Practice() ? SHOT_CHART_PRACTICE_PERIOD_TEXT : SHOT_CHART_PERIOD_TEXTS[SCHL::state.period_filter];
}

void Overlay_MapShotChartPoint(float x, float z, float* out_x, float* out_z) {
  // The last factor is 1 / 1432, so x from -716 to 716 spreads over -500 to 700, and x = 0 lands
  // at 100.
  float cx = (x + 716.0f) * 1200.0f * 0.000698324f - 500.0f;
  cx = cx < -500.0f ? -500.0f : cx > 700.0f ? 700.0f : cx;
  float cz;
  // Depth uses two scales that meet at 500: z from 0 to 585 covers 250 to 500, and z from 585 to
  // 1400 covers 500 to 1250. A z of 292.5 maps to 375. Change one half and the other must still
  // meet it at 585.
  if (z < 585.0f) {
    cz = 250.0f + z * 250.0f * 0.0017094017f;
    cz = cz < 250.0f ? 250.0f : cz > 500.0f ? 500.0f : cz;
  } else {
    cz = 500.0f + (z - 585.0f) * 750.0f * 0.0012269939f;
    cz = cz < 500.0f ? 500.0f : cz > 1250.0f ? 1250.0f : cz;
  }
  if (out_x) *out_x = cx;
  if (out_z) *out_z = cz;
}

int32_t Overlay_CollectShotChartMarks(SHOT_CHART_MARK* out, int32_t capacity) {
  const SHOT_CHART_STATE& s = SCHL::state;
  const float limit = static_cast<float>(GameMode_GetQuarterMinutes()) * 1200.0f;
  int32_t n = 0;
  for (const DIRECTOR_EVENT* e = Replay_GetOldestEvent(); e && n < capacity; e = Replay_GetNewerEvent(e)) {
    const SCHL::SHOT* shot = SCHL::ShotOf(e);
    if (!shot) continue;
    float t = e->elapsed_time;
    // A time of exactly zero is moved to 1 before the range test and the period lookup.
    if (t == 0.0f) t = 1.0f;
    if (t < 0.0f || t > limit) continue;
    if (!SCHL::Selected(shot->shooter)) continue;
    const int32_t period = Overlay_QuantizeRunLength(t);
    // The filter's mask has one bit per period. Filter 3 is 3 << 1 = 6, so periods 1 and 2 pass
    // and period 3 does not.
    if (!((SCHL::kPeriods[s.period_filter] >> period) & 1u)) continue;
    // Multiplying by the side sign turns shots at both ends onto one half court. Position (-100,
    // 300) with side 1 and (100, -300) with side -1 both become (100, 300). A shot still negative
    // in z after this is dropped.
    const float x = -shot->side * shot->x, z = shot->side * shot->z;
    if (z < 0.0f) continue;
    const int32_t made = SCHL::Byte(shot, 20) ? 1 : 0;
    // Result filter 0 keeps both kinds, 1 keeps made shots and 2 keeps misses.
    if (made ? s.result_filter == 2 : s.result_filter == 1) continue;
    if (!made && SCHL::Byte(shot, 25)) continue;
    SHOT_CHART_MARK& m = out[n++];
    Overlay_MapShotChartPoint(x, z, &m.x, &m.z);
    m.made = made;
  }
  return n;
}

void Overlay_DrawShotChart() {
  const SHOT_CHART_SERVICES& sv = SCHL::services;
  if (sv.save_view) sv.save_view();
  if (sv.use_chart_view) sv.use_chart_view();
  SHOT_CHART_MARK marks[64];
  // Marks are collected oldest first, so with more than 64 matches the earliest 64 are drawn. The
  // view is saved before the chart view replaces it and restored after the last marker.
  const int32_t n = Overlay_CollectShotChartMarks(marks, 64);
  for (int32_t i = 0; i < n && sv.draw_marker; ++i) sv.draw_marker(marks[i].made, marks[i].x, marks[i].z);
  if (sv.restore_view) sv.restore_view();
}

int32_t Overlay_CountPlayLogEntries() {
  int32_t count = 0;
  SCHL::NthEntry(-1, &count);
  return count;
}

const DIRECTOR_EVENT* Overlay_GetPlayLogEntry(int32_t n) { return n < 0 ? nullptr : SCHL::NthEntry(n, nullptr); }

PLAY_LOG_TEXT Overlay_GetPlayLogPeriodText(const DIRECTOR_EVENT* e) {
  if (!e) return {0, {0, 0}};
  if (SCHL::PlayType() == 4) return {PLAY_LOG_PRACTICE_TEXT, {0, 0}};
  const float t = e->elapsed_time;
  const int32_t p = Overlay_QuantizeRunLength(t);
  if (p <= 4) return {0xF9F35D95u, {p, 0}};
  const float length = Rules_GetPeriodLength();
  const float overtime = length > 0.0f ? length : 1.0f;  // the overtime's length: the period's
  // Counts overtimes from 1, starting after four periods. With a length of 720, a time of 3700 is
  // 820 past the fourth period, and 820 / 720 cuts to 1, giving overtime 2.
  return {0x6027C693u, {static_cast<int32_t>((t - 4.0f * length) / overtime) + 1, 0}};
}

PLAY_LOG_TEXT Overlay_GetPlayLogClockText(const DIRECTOR_EVENT* e) {
  if (!e) return {0, {0, 0}};
  if (SCHL::PlayType() == 4) return {PLAY_LOG_PRACTICE_TEXT, {0, 0}};
  const float t = e->game_time;
  if (t >= 60.0f) {
    const int32_t whole = static_cast<int32_t>(t);
    return {0x1ECBA567u, {whole / 60, whole % 60}};
  }
  // Below a minute the clock shows tenths, rounded up, so it reads zero only when no time is left.
  // A time of 12.34 becomes 124 tenths, shown as 12 and 4.
  const int32_t b = static_cast<int32_t>(std::ceil(t * 10.0f));
  const int32_t seconds = static_cast<int32_t>(static_cast<float>(b) * 0.1f);
  return {0x83D7561Fu, {seconds, b - 10 * seconds}};
}

int32_t Overlay_GetPlayLogResultClass(const DIRECTOR_EVENT* e, int32_t two_counts_one) {
  if (!e) return 0;
  if (e->id >= DIRECTOR_EVENT_FT1 && e->id <= DIRECTOR_EVENT_FT1 + 2) return 4;
  const SCHL::SHOT* shot = SCHL::ShotOf(e);
  if (!shot) return 0;
  constexpr int32_t kClass[8] = {11, 11, 11, 7, 8, 9, 11, 4};
  const int32_t kind = SCHL::Byte(shot, 22);
  if (kind < 0 || kind > 7) return 0;
  // Kind 5 depends on the value in byte 24, raised by one when two_counts_one is set. A 2 with the
  // flag or a 3 without it gives class 10; other sums give 9.
  if (kind == 5) return SCHL::Byte(shot, 24) + (two_counts_one ? 1 : 0) == 3 ? 10 : 9;
  return kClass[kind];
}

// The steps run in order: entry, clip, store, possession, seek. Only a possession that does not
// load shows a message; the earlier failures return 0 silently. A null open_store is skipped, but
// a null load_clip_possession counts as a failure.
int32_t Overlay_PlayLogPlay(int32_t entry) {
  const SHOT_CHART_SERVICES& sv = SCHL::services;
  const DIRECTOR_EVENT* e = Overlay_GetPlayLogEntry(entry);
  if (!e || !sv.find_clip) return 0;
  const int32_t clip = sv.find_clip(e);
  if (clip < 0) return 0;
  if (sv.open_store && !sv.open_store()) return 0;
  if (!sv.load_clip_possession || !sv.load_clip_possession(clip)) {
    if (sv.VelkoMenu_MessageBox) sv.VelkoMenu_MessageBox(PLAY_LOG_NO_POSSESSION_TEXT);
    return 0;
  }
  if (sv.seek_clip) sv.seek_clip(clip, e);
  return 1;
}

void Overlay_FeaturedGameEnter() { SCHL::featured_started = 0; }
// Leaving sets the flag as well, so an activation that arrives after the exit does nothing until
// the next Enter.
void Overlay_FeaturedGameExit() { SCHL::featured_started = 1; }

int32_t Overlay_FeaturedGameActivate(int32_t user) {
  if (SCHL::featured_started) return 0;
  // Set before the teams are looked up, so a failed attempt is not repeated while the menu stays
  // open. The lookup comes before the reset, which leaves the settings untouched when a team is
  // missing.
  SCHL::featured_started = 1;
  TEAMDATA* home = RosterData_FindTeamById(FEATURED_GAME_HOME_ID, nullptr);
  TEAMDATA* away = RosterData_FindTeamById(FEATURED_GAME_AWAY_ID, nullptr);
  if (!home || !away) {
    if (SCHL::services.leave_menu) SCHL::services.leave_menu();
    return 0;
  }
  // The reset has to come first, or it would undo the choices made below.
  GameMode_ResetGameSettings();
  GameMode_SetLeagueMode(0);
  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(FEATURED_GAME_PLAY_OPTION);
  GameMode_SetRulesOptionWord(1);
  GameMode_SetHomeTeam(home);
  GameMode_SetAwayTeam(away);
  // The game set-up's practice launch builds the normal game of play type 3
  // with the rules of its option.
  GameType_StartGameSetup(1);
  STADIUMDATA* venue = home->arena.get();
  GameMode_SetVenue(venue ? venue : RosterData_GetStadium(0));
  // A controller index out of range gets no side, but the game is still set up and 1 is returned.
  if (user >= 0 && user < GAMEMODE_USER_SETUPS) GameMode_SetUserSide(user, 1);
  return 1;
}

namespace shot_chart_local {
// The match starts only when the set-up returned 1, so a repeated activation or a missing team
// does not start one.
void OnFeaturedActivate(MENU_PROCESS* process) {
  if (Overlay_FeaturedGameActivate(VelkoMenu_GetEventController(process)) && services.start_match)
    services.start_match(process);
}
constexpr MENU_EVENT kFeaturedEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&Overlay_FeaturedGameEnter>},
                                          {MENU_EVENT_EXIT, MENU_CALLS<&Overlay_FeaturedGameExit>},
                                          {MENU_EVENT_ACTIVATED, MENU_CALLS<&OnFeaturedActivate>},
                                          {0, nullptr}};
constexpr MENU_DEFINITION kFeaturedMenu = {
    .name_hash = FEATURED_GAME_MENU, .events = kFeaturedEvents, .hook = &VelkoMenu_StandardScreenHook};
}  // namespace shot_chart_local

const MENU_DEFINITION* Overlay_GetFeaturedGameMenu() { return &SCHL::kFeaturedMenu; }
