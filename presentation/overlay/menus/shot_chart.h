// The in-game stats screens that read the game's director-event history:
// the shot chart (a marker per shot of the chosen player or team on a
// half court, filtered by period and result), the play log (the game's
// made shots and free throws with period, clock and result, each played
// back from the replay store) and the featured-game launcher. The menus,
// the marker scenes' draw, the view and the replay store come through
// SHOT_CHART_SERVICES. Main thread only.
#pragma once
#include <cstdint>

struct DIRECTOR_EVENT;
struct MENU_PROCESS;

constexpr int32_t SHOT_CHART_PERIOD_FILTERS = 8;
constexpr int32_t SHOT_CHART_RESULT_FILTERS = 3;
constexpr int32_t SHOT_CHART_MAX_PLAYERS = 20;
extern const uint32_t SHOT_CHART_PERIOD_TEXTS[SHOT_CHART_PERIOD_FILTERS];
extern const uint32_t SHOT_CHART_RESULT_TEXTS[SHOT_CHART_RESULT_FILTERS];
constexpr uint32_t SHOT_CHART_PRACTICE_PERIOD_TEXT = 0x4F1D33BFu;
constexpr uint32_t PLAY_LOG_NO_POSSESSION_TEXT = 0xEAB2A8CCu;
constexpr uint32_t PLAY_LOG_PRACTICE_TEXT = 0x52E80AB1u;
constexpr uint32_t FEATURED_GAME_MENU = 0x31B6CE44u;
constexpr int32_t FEATURED_GAME_HOME_ID = 513;
constexpr int32_t FEATURED_GAME_AWAY_ID = 514;
constexpr int32_t FEATURED_GAME_PLAY_OPTION = 6;

struct SHOT_CHART_STATE {
  uint32_t players[SHOT_CHART_MAX_PLAYERS];  // the chosen team's in-match rows (window words)
  int32_t player_count;
  int32_t selected;  // 0 the team, n the (n - 1)-th player
  int32_t period_filter;
  int32_t result_filter;
};

struct SHOT_CHART_MARK {
  float x, z;  // chart position
  int32_t made;
};

struct SHOT_CHART_SERVICES {
  int32_t (*current_period)() = nullptr;  // null: the match clock's
  int32_t (*overtime_flag)() = nullptr;   // the rules state's flag that keeps filter 7 back in period 5
  int32_t (*play_type)() = nullptr;       // null: the game settings'
  void (*play_sound)(uint32_t sound) = nullptr;
  void (*save_view)() = nullptr;
  void (*use_chart_view)() = nullptr;
  void (*restore_view)() = nullptr;
  void (*draw_marker)(int32_t made, float x, float z) = nullptr;  // the made or missed marker scene
  // The play log's replay: the clip of an event, the store, the seek.
  int32_t (*find_clip)(const DIRECTOR_EVENT* event) = nullptr;  // -1 none
  int32_t (*open_store)() = nullptr;
  int32_t (*load_clip_possession)(int32_t clip) = nullptr;
  void (*seek_clip)(int32_t clip, const DIRECTOR_EVENT* event) = nullptr;
  void (*VelkoMenu_MessageBox)(uint32_t text) = nullptr;
  // The featured game: the switch to the match menu once it is set up, and
  // the way out without its teams.
  void (*start_match)(MENU_PROCESS* process) = nullptr;
  void (*leave_menu)() = nullptr;
};
SHOT_CHART_SERVICES& Overlay_GetShotChartServices();
SHOT_CHART_STATE& Overlay_GetShotChartState();

// The selector over a team's in-match rows (index 0 the whole team).
void Overlay_StatsSelectorSetup(const uint32_t* players, int32_t count);
void Overlay_StatsSelectorNext();
void Overlay_StatsSelectorPrevious();

int32_t Overlay_IsShotChartPeriodFilterAvailable(int32_t filter);
void Overlay_ShotChartNextPeriodFilter();
void Overlay_ShotChartNextResultFilter();
uint32_t Overlay_GetShotChartPeriodText();

// A side-corrected shot position (x', z') on the chart, clamped.
void Overlay_MapShotChartPoint(float x, float z, float* out_x, float* out_z);
// The shots the chart shows, oldest first; the count written.
int32_t Overlay_CollectShotChartMarks(SHOT_CHART_MARK* out, int32_t capacity);
void Overlay_DrawShotChart();

// The play log: made shots and free throws of the selection, oldest first.
int32_t Overlay_CountPlayLogEntries();
const DIRECTOR_EVENT* Overlay_GetPlayLogEntry(int32_t n);
struct PLAY_LOG_TEXT {
  uint32_t text;
  int32_t values[2];
};
PLAY_LOG_TEXT Overlay_GetPlayLogPeriodText(const DIRECTOR_EVENT* event);
PLAY_LOG_TEXT Overlay_GetPlayLogClockText(const DIRECTOR_EVENT* event);
// The result class (4..11) of an entry; 0 for none.
int32_t Overlay_GetPlayLogResultClass(const DIRECTOR_EVENT* event, int32_t two_counts_one);
// 1 when the replay view was set on the entry.
int32_t Overlay_PlayLogPlay(int32_t entry);

// The featured-game launcher's events 1, 2 and 4. The activation, once
// an entry: teams 513 and 514 at home and away (without either it leaves
// the menu, 0), the settings reset, no league, play type 3 with option 6
// and rules option word 1, the normal game made current, the home team's
// venue (else the first) and the pressing user at home; 1 when set up.
void Overlay_FeaturedGameEnter();
void Overlay_FeaturedGameExit();
int32_t Overlay_FeaturedGameActivate(int32_t user);
// The launcher on the menu framework (name 0x31B6CE44): its activation
// then switches to the match menu through the start_match service.
struct MENU_DEFINITION;
const MENU_DEFINITION* Overlay_GetFeaturedGameMenu();
