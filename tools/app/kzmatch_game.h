// One computer-against-computer game through the program's own path,
// without a window: the program's start-up up to module initialisation
// (the static objects, the service installers, the engine's start-up hooks,
// the data set mounted as "DVD:"), then the match as the program plays it:
// the league's set-up of the scheduled game between the two teams (or an
// exhibition when the schedule has none), the game loader, the match
// screen's entry (session, `Main_StartMatch`), the program's frame at a
// fixed 1/60 s until the game type ends the game, the match exit request
// the end of the game makes, and the screen's exit (`Main_EndMatch` and the
// league's post-game recording).
//
// The end-of-game presentation's states are not in the program yet: the
// harness makes the end request they would make (kind 1), once the game
// type has ended the game by the rules and the presentation flow's
// end-of-game segment has run. A frame in which the flow runs is not a
// stuck one: play waits for each break. The harness's user skips every
// segment as a user at the controller does: while a segment shows it
// presses the skip button on port 0 in every other frame the match plays,
// not counting a frame paused for the commentary (a filter over the
// controller chain, as a pad's press reaches the program), so a state
// leaves once its skip time has passed; a state that cannot be skipped
// runs its own time. A street game is an exhibition between the two teams
// under the street event's game type; it ends at its target score.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct KZMATCH_OPTIONS {
  int32_t home = 0;  // roster team indices
  int32_t away = 1;
  uint32_t seed = 1;
  int32_t period_minutes = 12;
  // A street event's kind (GameType_StartStreetEvent; kzmatch_options.h
  // names those it offers), started as the front end starts one before the
  // match loads; -1 the normal game. Its target score; 0 the default.
  int32_t street_kind = -1;
  int32_t target_score = 0;
  // 0: enough frames for the game's length with four overtimes and their
  // stoppages, several times over.
  int64_t frame_limit = 0;
  // A state that does not change for this long (game time of frames, in
  // seconds) with the game clock stopped ends the game as stuck; a street
  // game, which has no clock, is stuck when neither its state, the offence
  // nor a score changes for as long.
  float stuck_seconds = 120.0f;
  // 0: the user never presses the skip button, and every segment runs its
  // full times.
  int32_t skip_segments = 1;
  // Called about once a second of game time, and at the end.
  void (*progress)(const struct KZMATCH_PROGRESS& progress, void* context) = nullptr;
  // Called after each frame of the match, numbered from 0.
  void (*frame)(int64_t frame, void* context) = nullptr;
  // Asked after each frame: 1 ends the game there, unfinished, with the box
  // score so far (the watcher closed the window).
  int32_t (*stop)(void* context) = nullptr;
  void* context = nullptr;
};

struct KZMATCH_PROGRESS {
  int32_t period;
  float game_clock;
  int32_t game_state;
  int32_t score[2];
  int64_t frame;
};

struct KZMATCH_LINE {
  std::string name;
  float seconds = 0.0f;
  int32_t points = 0;
  int32_t offensive_rebounds = 0, defensive_rebounds = 0;
  int32_t assists = 0, steals = 0, blocks = 0, turnovers = 0, fouls = 0;
  int32_t twos_made = 0, twos_attempted = 0;
  int32_t threes_made = 0, threes_attempted = 0;
  int32_t free_throws_made = 0, free_throws_attempted = 0;
  int32_t FieldGoalsMade() const { return twos_made + threes_made; }
  int32_t FieldGoalsAttempted() const { return twos_attempted + threes_attempted; }
  int32_t Rebounds() const { return offensive_rebounds + defensive_rebounds; }
};

struct KZMATCH_TEAM {
  std::string name;
  int32_t points = 0;       // the team line's points
  int32_t periods[5] = {};  // 1..4 and all overtime
  std::vector<KZMATCH_LINE> players;
  KZMATCH_LINE totals;         // the players' lines added
  int32_t team_turnovers = 0;  // the turnovers that belong to no player
  int32_t team_rebounds = 0;
  int32_t possessions = 0;  // times the team gained the ball
};

struct KZMATCH_RESULT {
  int32_t ended = 0;   // 1: the game ended by the rules and was recorded
  std::string reason;  // why it did not, else empty
  int64_t frames = 0;
  int32_t periods = 0;  // periods played, overtime included
  float period_seconds = 0.0f;
  float game_seconds = 0.0f;  // the lengths of the periods played
  KZMATCH_TEAM teams[2];  // home, away
  // The team (0 home, 1 away) that opens each period: the one that throws
  // in, or the first on offence after a jump ball (the tip-off's winner).
  std::vector<int32_t> period_starts;
  int32_t scheduled = 0;  // the game was the schedule's
  // The league recorded the game: both teams' season points grew by their
  // scores and, for a scheduled game, its entry is played with the score.
  int32_t recorded = 0;
  int32_t season_points[2] = {};  // what the recording added to the teams' season points
  int32_t last_state = 0;
  // A street game: it ends in its game type's game-over state (5), has no
  // periods and the league does not record it.
  int32_t street = 0;
  // The game was stopped before its end (the stop callback); the box score
  // is the one so far.
  int32_t stopped = 0;
  // The end of the game's presentation asked the match's end (the pending
  // action), not the tool.
  int32_t ended_by_presentation = 0;
};

// How the program shows its frames; set before KzMatch_OpenProgram.
struct KZMATCH_DISPLAY {
  int32_t window = 0;  // 0: headless, nothing shown (PlayerModel_SetFramesShown (0))
  int32_t width = 1280, height = 720;
  int32_t fast = 0;  // with a window: frames as fast as they come, not paced to 60 a second
  // Headless: 0 leaves each frame's drawing out (Main_SetFramesShown (0)),
  // as nobody reads a picture of it; 1 (the default) draws every frame all
  // the same, for a caller that reads the drawn frames back. A window's
  // frames are always drawn.
  int32_t headless_drawn = 1;
};
void KzMatch_SetDisplay(const KZMATCH_DISPLAY& display);
// 1 when the program is open and draws into a window through OpenGL.
int32_t KzMatch_IsWindowShown();
// 1 when the watcher asked to stop: the window was closed or Esc pressed.
int32_t KzMatch_IsStopAsked();

// Mounts the data set folder as "DVD:" and runs module initialisation once
// per process; 0 with `error` filled when the data set does not load (or,
// with a window asked for, no display can show one).
// `user_home` replaces the user's folders (HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME) when not null; `roster`, when not null, is a checked
// roster save image installed over the data set's roster.
int32_t KzMatch_OpenProgram(const std::string& data_folder, const char* user_home, const std::string* roster,
                            std::string* error);
// The roster team count once the program is open.
int32_t KzMatch_GetTeamCount();
// Plays one game; 1 when it ended by the rules (result->ended), 0 with the
// reason otherwise. The program must be open.
int32_t KzMatch_PlayGame(const KZMATCH_OPTIONS& options, KZMATCH_RESULT* result);
// The final score, the score by period and both box scores as text.
std::string KzMatch_FormatResult(const KZMATCH_RESULT& result);
// Saves the roster (with the game recorded) to the user's saves folder.
int32_t KzMatch_SaveLeague(std::string* error);
