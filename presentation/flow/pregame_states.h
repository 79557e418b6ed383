// The pregame segment's states: the intro that waits for the pregame
// teaser, the hype package, the starting lineups in one of four views and
// the break of the huddle before the tip-off; the lineup view chosen at
// match start; the era's overlay elements of a historic game; the lineup
// telemetry record the views fill.
//
// The 3D lineup overlay, the speech cues and the telemetry record belong
// to subsystems not built yet: they are reached through PREGAME_SERVICES
// (the shell fills it). An empty entry does nothing and answers 0. The
// intro waits for the teaser's own end test (presentation/teaser/).
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/flow/flow_state.h"

struct PLAYERDATA;
struct TEAMDATA;

// The chosen lineup view: 0 (none) or the id of a view state.
constexpr int32_t PREGAME_VIEW_NONE = 0;
constexpr int32_t PREGAME_VIEW_3D_TEAM = 38;
constexpr int32_t PREGAME_VIEW_3D_PLAYER = 39;
constexpr int32_t PREGAME_VIEW_2D_ONE_TEAM = 40;
constexpr int32_t PREGAME_VIEW_2D_TWO_TEAM = 41;

// The overlay elements of the pregame (layer 1).
constexpr int32_t PREGAME_OVERLAY_LAYER = 1;
constexpr uint32_t PREGAME_LINEUP_SIDE1_ELEMENT = 0x5c0026a8u;
constexpr uint32_t PREGAME_LINEUP_SIDE0_ELEMENT = 0x8b8988a9u;
// The two commands a one-side element is given right after it shows.
constexpr uint32_t PREGAME_SIDE_COMMAND_A = 0x923c763fu;
constexpr uint32_t PREGAME_SIDE_COMMAND_B = 0x04ab6415u;
// A hype element whose flag word has this bit has played to its end.
constexpr uint32_t PREGAME_HYPE_FINISHED_FLAG = 0x8u;

// The elements that depend on the game: a normal game, a historic game of
// an era below 6 and one of era 6 or later.
enum PREGAME_ELEMENT_USE : int32_t { PREGAME_HYPE_PACKAGE = 0, PREGAME_TWO_TEAM_LINEUP = 1 };
struct PREGAME_ERA_ELEMENTS {
  uint32_t normal;
  uint32_t early;  // historic, era below 6
  uint32_t late;   // historic, era 6 or more
};
extern const PREGAME_ERA_ELEMENTS PREGAME_ERA_ELEMENT_TABLE[2];
// The element of that use for the current game (play type 8 reads its era).
uint32_t Presentation_GetPregameElement(int32_t use);

// The lineup telemetry record: each view's time (seconds, truncated to 8
// bits) in bytes 0..3 (3D team, 3D player, 2D one team, 2D two teams), the
// flag bits in the word at byte 4.
struct PREGAME_LINEUP_TELEMETRY {
  uint8_t times[4];
  uint32_t flags;
};
static_assert(sizeof(PREGAME_LINEUP_TELEMETRY) == 8, "lineup telemetry record");
constexpr uint32_t LINEUP_TELEMETRY_3D_TEAM = 1u << 0;
constexpr uint32_t LINEUP_TELEMETRY_3D_TEAM_SHORT = 1u << 1;  // under 30 s
constexpr uint32_t LINEUP_TELEMETRY_3D_PLAYER = 1u << 2;
constexpr uint32_t LINEUP_TELEMETRY_3D_PLAYER_SKIPPED = 1u << 3;
constexpr uint32_t LINEUP_TELEMETRY_2D_ONE_TEAM = 1u << 4;
constexpr uint32_t LINEUP_TELEMETRY_2D_ONE_TEAM_SKIPPED = 1u << 5;
constexpr uint32_t LINEUP_TELEMETRY_2D_TWO_TEAM = 1u << 6;
constexpr uint32_t LINEUP_TELEMETRY_2D_TWO_TEAM_SKIPPED = 1u << 7;

struct PREGAME_SERVICES {
  // The 3D lineup overlay: its package by kind, a lineup of five players
  // (records) of that kind, its end, its abort and its running time.
  void (*Overlay_LoadLineupPackage)(int32_t kind) = nullptr;
  void (*Overlay_UnloadLineupPackage)() = nullptr;
  void (*Overlay_StartLineup)(int32_t kind, const void* const five[5]) = nullptr;
  int32_t (*Overlay_IsLineupDone)() = nullptr;
  int32_t (*Overlay_IsLineupAborted)() = nullptr;
  float (*Overlay_GetLineupTime)() = nullptr;
  int32_t (*Overlay_IsTelemetryRecording)() = nullptr;
  // The lineup record of the telemetry being recorded; null when none.
  PREGAME_LINEUP_TELEMETRY* (*Overlay_GetLineupTelemetryRecord)() = nullptr;
  float (*Audio_GetSequenceTimeLeft)() = nullptr;
  void (*Audio_ReleaseSpeechCue)(int32_t key) = nullptr;
  void (*Audio_ReleaseAllSpeechCues)() = nullptr;
  // The in-match team copies, and a side's featured player (1 away, 0
  // home) as its in-match record.
  TEAMDATA* (*Main_GetHomeGameTeam)() = nullptr;
  TEAMDATA* (*Main_GetAwayGameTeam)() = nullptr;
  const PLAYERDATA* (*Main_GetFeaturedPlayer)(int32_t side) = nullptr;
  void (*Ball_PrepareTipOff)() = nullptr;
  void (*Behavior_SetUpJumpBall)() = nullptr;
};
void Presentation_SetPregameServices(const PREGAME_SERVICES* services);  // null: none
const PREGAME_SERVICES& Presentation_GetPregameServices();

// The lineup view.
void Presentation_ChooseLineupView();
void Presentation_ClearLineupView();
int32_t Presentation_GetLineupView();
// Only 38..41 are taken.
void Presentation_SetLineupView(int32_t view);
int32_t Presentation_WantsTeamLineup3D();
int32_t Presentation_WantsOneTeamLineup2D();

class PREGAME_INTRO_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
  // The skip is refused: only the teaser's end, a request or the timeout.
  int32_t LeaveOnSkip() override;
};

class PREGAME_HYPE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  // Its steps read the speech sequence.
  int32_t WaitsForSpeech() override { return 1; }
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t shown = 0;
};

class PREGAME_STARTING_LINEUPS_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// The four views: each is available only as the chosen view.
class PREGAME_LINEUP_VIEW_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  int32_t IsAvailable() override;
};

class PREGAME_STARTING_LINEUPS_3DTEAM_STATE : public PREGAME_LINEUP_VIEW_STATE {
 public:
  using PREGAME_LINEUP_VIEW_STATE::PREGAME_LINEUP_VIEW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t firstTeam = 0;
};

class PREGAME_STARTING_LINEUPS_3DPLAYER_STATE : public PREGAME_LINEUP_VIEW_STATE {
 public:
  using PREGAME_LINEUP_VIEW_STATE::PREGAME_LINEUP_VIEW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t firstSide = 0;
  float sideTimer = 0.0f;
  int32_t hasFeatured = 0;
};

class PREGAME_STARTING_LINEUPS_2DONETEAM_STATE : public PREGAME_LINEUP_VIEW_STATE {
 public:
  using PREGAME_LINEUP_VIEW_STATE::PREGAME_LINEUP_VIEW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;

  int32_t firstSide = 0;
  float sideTimer = 0.0f;
};

class PREGAME_STARTING_LINEUPS_2DTWOTEAM_STATE : public PREGAME_LINEUP_VIEW_STATE {
 public:
  using PREGAME_LINEUP_VIEW_STATE::PREGAME_LINEUP_VIEW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

class PREGAME_BREAK_HUDDLE_STATE : public FLOW_STATE {
 public:
  using FLOW_STATE::FLOW_STATE;
  void Enter() override;
  void Update(float dt) override;
  void Exit(int32_t code) override;
};

// Side 1 the away team and its featured player, side 0 the home ones: with
// a featured player the 3D lineup of kind 3 of that side's starting five
// (roster order, the featured player moved to the front by adjacent
// swaps); without one, the side's 2D element and its two commands.
void Presentation_StartPlayerLineup(PREGAME_STARTING_LINEUPS_3DPLAYER_STATE* state, int32_t side);
// The starting five of an in-match team in roster order with the featured
// player moved to the front; the count found (at most 5).
int32_t Presentation_GetLineupFive(const TEAMDATA* team, const PLAYERDATA* featured, const PLAYERDATA* out[5]);
