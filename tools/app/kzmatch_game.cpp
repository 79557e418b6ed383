#include "tools/app/kzmatch_game.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/boot.h"
#include "engine/core/hooks.h"
#include "engine/file/chroot_device.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"
#include "engine/file/file_thread.h"
#include "engine/input/controller_manager.h"
#include "engine/input/keyboard.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/startup/engine_start.h"
#include "frontend/pages/ladder_records.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/history/team_stats.h"
#include "league/schedule/schedule.h"
#include "platform/audio/audio_device.h"
#include "platform/window.h"
#include "render/command/module_data.h"
#include "render/display/display.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/posed/game_promo.h"
#include "presentation/teaser/teaser.h"
#include "render/playermodel/player_model.h"
#include "shell/folders/user_folders.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/main/run/screen_calls.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "shell/static_objects.h"
#include "tools/app/kzmatch_roster.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"

namespace kzmatch_game_local {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kGameOverState = 12;
// A game over that no presentation ends is ended by the tool after this.
constexpr int32_t kEndWithoutPresentationFrames = 60;
// The loader's items finish within a few frames each; this many is a
// loader that never finishes.
constexpr int32_t kLoaderFrames = 100000;

bool opened = false;
std::u16string data_folder;
KZMATCH_DISPLAY display;
int32_t window_shown = 0;

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
  return out;
}

std::string TeamName(const TEAMDATA* team) {
  if (!team) return "?";
  std::string name = Narrow(team->name.get());
  return name.empty() ? Narrow(team->abbreviation.get()) : name;
}

// Team season kind 2: the points the team scored this season.
int32_t SeasonPoints(const TEAMDATA* team) { return team ? RosterData_GetTeamCurrentStat(team, 2) : 0; }

// The first unplayed game of the schedule between the two, home first.
SCHEDULE_GAME* FindScheduledGame(const TEAMDATA* home, const TEAMDATA* away) {
  const int32_t count = RosterData_GetGameCount();
  for (int32_t i = 0; i < count; ++i) {
    SCHEDULE_GAME* game = RosterData_GetGameAt(i);
    if (game && !RosterData_IsGamePlayed(game) && RosterData_GetGameTeam0(game) == home &&
        RosterData_GetGameTeam1(game) == away)
      return game;
  }
  return nullptr;
}

// The box lines as the league reads them, while the match records live.
void ReadBox(int32_t side, KZMATCH_TEAM* team) {
  team->points = GameMode_MatchGetTeamBoxPoints(side, GAMEMODE_BOX_TOTAL);
  for (int32_t p = 0; p < GAMEMODE_BOX_PERIODS; ++p) team->periods[p] = GameMode_MatchGetTeamBoxPoints(side, p);
  team->team_turnovers = GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_TURNOVERS);
  team->team_rebounds = GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_A) +
                        GameMode_MatchGetTeamBoxValue(side, GAMEMODE_BOX_TOTAL, GAMEMODE_TEAM_REBOUNDS_B);
  team->players.clear();
  team->totals = KZMATCH_LINE{};
  team->totals.name = "Totals";
  const int32_t count = GameMode_MatchGetPlayerCount(side);
  for (int32_t slot = 0; slot < count; ++slot) {
    const PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot);
    if (!p || !GameMode_MatchHasBoxLine(p)) continue;
    const auto c = [p](int32_t counter) { return GameMode_MatchGetBoxCounter(p, GAMEMODE_BOX_TOTAL, counter); };
    KZMATCH_LINE l;
    l.name = Narrow(p->first_name.get());
    if (!l.name.empty()) l.name = l.name.substr(0, 1) + ". ";
    l.name += Narrow(p->last_name.get());
    l.seconds = GameMode_MatchGetBoxSeconds(p, GAMEMODE_BOX_TOTAL);
    l.points = GameMode_MatchGetBoxPoints(p, GAMEMODE_BOX_TOTAL);
    l.offensive_rebounds = c(GAMEMODE_BOX_OFFENSIVE_REBOUNDS);
    l.defensive_rebounds = c(GAMEMODE_BOX_DEFENSIVE_REBOUNDS);
    l.assists = c(GAMEMODE_BOX_ASSISTS);
    l.steals = c(GAMEMODE_BOX_STEALS);
    l.blocks = c(GAMEMODE_BOX_BLOCKS_MADE);
    l.turnovers = c(GAMEMODE_BOX_TURNOVERS);
    l.fouls = c(GAMEMODE_BOX_PERSONAL_FOULS);
    l.twos_made = c(GAMEMODE_BOX_TWOS_MADE);
    l.twos_attempted = c(GAMEMODE_BOX_TWOS_ATTEMPTED);
    l.threes_made = c(GAMEMODE_BOX_THREES_MADE);
    l.threes_attempted = c(GAMEMODE_BOX_THREES_ATTEMPTED);
    l.free_throws_made = c(GAMEMODE_BOX_FREE_THROWS_MADE);
    l.free_throws_attempted = c(GAMEMODE_BOX_FREE_THROWS_ATTEMPTED);
    KZMATCH_LINE& t = team->totals;
    t.seconds += l.seconds;
    t.points += l.points;
    t.offensive_rebounds += l.offensive_rebounds;
    t.defensive_rebounds += l.defensive_rebounds;
    t.assists += l.assists;
    t.steals += l.steals;
    t.blocks += l.blocks;
    t.turnovers += l.turnovers;
    t.fouls += l.fouls;
    t.twos_made += l.twos_made;
    t.twos_attempted += l.twos_attempted;
    t.threes_made += l.threes_made;
    t.threes_attempted += l.threes_attempted;
    t.free_throws_made += l.free_throws_made;
    t.free_throws_attempted += l.free_throws_attempted;
    team->players.push_back(l);
  }
}

int32_t Side(const TEAM_GAME_RECORD* team) {
  if (!team) return -1;
  return team == Player_GetTeamGameRecord(0) ? 0 : team == Player_GetTeamGameRecord(1) ? 1 : -1;
}

std::string Where(int64_t frame) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  char text[160];
  // A street game has no clock: where the ball is says more.
  if (GameMode_GetPlayType() == 6) {
    std::snprintf(text, sizeof text, "game state %d, ball state %d at x %.0f z %.0f, frame %lld",
                  static_cast<int>(GameType_GetCurrentStateId()), ball ? static_cast<int>(ball->state) : -1,
                  ball ? static_cast<double>(ball->position[0]) : 0.0, ball ? static_cast<double>(ball->position[2]) : 0.0,
                  static_cast<long long>(frame));
    return text;
  }
  std::snprintf(text, sizeof text, "game state %d, ball state %d, period %d, clock %.1f s, frame %lld",
                static_cast<int>(GameType_GetCurrentStateId()), ball ? static_cast<int>(ball->state) : -1,
                static_cast<int>(Rules_GetCurrentPeriod()), static_cast<double>(Rules_GetGameClock()),
                static_cast<long long>(frame));
  return text;
}

// The user's thumb on the skip button: over the controller chain, while
// `down` is set, port 0 holds the button and has pressed it this frame.
class SKIP_PRESS_FILTER final : public CONTROLLERMANAGER_FILTER {
 public:
  SKIP_PRESS_FILTER() : CONTROLLERMANAGER_FILTER(kSkipFilterId) {}
  void ReadState(int32_t port, CONTROLLER_STATE* state) override {
    inner->ReadState(port, state);
    if (!state || !Pressing(port)) return;
    state->held |= FLOW_SKIP_BUTTON;
    state->pressed |= FLOW_SKIP_BUTTON;
  }
  uint32_t GetButtons(int32_t port) override { return inner->GetButtons(port) | (Pressing(port) ? FLOW_SKIP_BUTTON : 0u); }
  uint32_t GetPressed(int32_t port) override { return inner->GetPressed(port) | (Pressing(port) ? FLOW_SKIP_BUTTON : 0u); }

  static constexpr uint32_t kSkipFilterId = 0x5c1b7e55u;
  int32_t down = 0;

 private:
  int32_t Pressing(int32_t port) const { return down && port == 0; }
};

// Linked for one game; the filter leaves the chain however the game ends.
struct SKIP_PRESSES {
  SKIP_PRESS_FILTER filter;
  explicit SKIP_PRESSES(int32_t wanted) {
    if (wanted) Controller_InsertFilter(Controller_GetManager(), &filter);
  }
  ~SKIP_PRESSES() { filter.Unlink(); }
  // Before a frame: down in every other frame the match plays while a
  // segment shows (a frame paused for the commentary does not count).
  void BeforeFrame() {
    filter.down = filter.IsLinked() && Overlay_IsPresentationFlowRunning() && played % 2 == 0 ? 1 : 0;
  }
  void AfterFrame() { played += Main_WasMatchPausedForSpeech() ? 0 : 1; }
  int64_t played = 0;
};

}  // namespace kzmatch_game_local

namespace KGL = kzmatch_game_local;

int32_t KzMatch_OpenProgram(const std::string& data_folder, const char* user_home, const std::string* roster,
                            std::string* error) {
  if (KGL::opened) return 1;
  if (user_home) {
    const std::string home = user_home;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  }
  // Nobody listens: the sound library's dummy driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (KGL::display.window) {
    // A window needs a display the window library can reach.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool refused = asked && (std::strcmp(asked, "dummy") == 0 || std::strcmp(asked, "offscreen") == 0);
    const char* driver = !refused && PlatformWindow_InitVideo() ? PlatformWindow_GetVideoDriver() : nullptr;
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
      if (error)
        *error = std::string("no display to open a window on") +
                 (refused ? " (SDL_VIDEODRIVER is " + std::string(asked) + ")" : ": " + std::string(PlatformWindow_GetError()));
      return 0;
    }
    GFX_DISPLAY_MODE& mode = Gfx_GetModuleData()->display_settings;
    mode.width = mode.window_width = KGL::display.width;
    mode.height = mode.window_height = KGL::display.height;
    mode.windowed = 1;
  } else {
    // Headless: the window library's dummy driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  // The program's entry, up to its run: no window, sound device or
  // settings file; the data set's folder as "DVD:".
  Main_RegisterStaticObjects();
  Main_InstallProgramServices();
  KGL::data_folder.assign(data_folder.begin(), data_folder.end());
  KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, FileGame_GetDiskDevice(0), KGL::data_folder.c_str()};
  if (!FileGame_GetDevice(0)->Mount(&record)) {
    if (error) *error = "cannot use the data folder " + data_folder;
    return 0;
  }
  // Headless, nothing shows a frame: the lock-step graphics module replays
  // each frame on the main thread as it ends, where the default module's
  // GPU thread would take it and the main thread wait for it (on one core
  // every frame's hand-off gives the processor away twice). The frames'
  // work is the same either way.
  // A window's frames go to the GPU thread, which owns the OpenGL context.
  // Nobody sees a headless frame: the player models draw nothing and run
  // no rig programs (their poses are the GPU's alone), which leaves play,
  // taken from the gameplay poses, as it is in a window.
  if (!KGL::display.window) {
    Gfx_SetGraphicsModuleIndex(1);
    PlayerModel_SetFramesShown(0);
  }
  Main_SetFramesShown(KGL::display.window || KGL::display.headless_drawn ? 1 : 0);
  // Nobody listens: the voice layer runs without a device.
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_NONE, 0);
  // Of the run's steps before module initialisation: the engine start
  // (display threads on the headless video driver) and the file command
  // poll that completes the save files' commands.
  Util_StartEngine();
  FileGame_MakeDvdDefault(&File_GetFileSystem());
  File_AddFileCommandPoll();
  Main_InitModule();
  if (!Main_GetMainProcess() || RosterData_GetTeamCount() < 2) {
    if (error) *error = "the data set in " + data_folder + " has no league";
    return 0;
  }
  if (roster && !KzMatch_InstallRosterImage(*roster, error)) return 0;
  if (RosterData_GetTeamCount() < 2) {
    if (error) *error = "the roster has fewer than two teams";
    return 0;
  }
  // Headless: every frame steps the fixed 1/60 s; without the frame
  // pacing's end-of-frame wait and with vertical sync off a frame lasts as
  // long as it takes to compute, not a display refresh.
  // A watched game keeps the pacing to 60 frames a second unless asked to
  // go fast.
  Gfx_BeginFixedFrameRate(1.0f / KGL::kFrame);
  if (!KGL::display.window || KGL::display.fast) {
    Gfx_RemoveFrameEndHook(&Gfx_WaitFramePacing);
    Gfx_SetOption(GFX_OPTION_VSYNC, 0);
  }
  // Module initialisation lets a quit end the process at once; here closing
  // the window asks the harness to stop, which ends the game with its box
  // score so far.
  Gfx_SetTerminateOnQuit(0);
  if (KGL::display.window) {
    KGL::window_shown = Gfx_IsDisplayStarted() && PlatformWindow_GetHandle() ? 1 : 0;
    if (!KGL::window_shown) {
      if (error) *error = std::string("the window could not open: ") + PlatformWindow_GetError();
      return 0;
    }
  }
  KGL::opened = true;
  return 1;
}

void KzMatch_SetDisplay(const KZMATCH_DISPLAY& display) {
  if (!KGL::opened) KGL::display = display;
}

int32_t KzMatch_IsWindowShown() { return KGL::opened ? KGL::window_shown : 0; }

int32_t KzMatch_IsStopAsked() {
  if (!KGL::window_shown) return 0;
  if (Util_GetBootModuleData()->quit_flag.load()) return 1;
  int32_t escape = 0;
  const KEYBOARD_STATE* keyboard = Controller_GetKeyboard();
  return keyboard && Controller_ScancodeToKey(0x01, &escape) && keyboard->keys[escape] ? 1 : 0;
}

int32_t KzMatch_GetTeamCount() { return KGL::opened ? RosterData_GetTeamCount() : 0; }

int32_t KzMatch_PlayGame(const KZMATCH_OPTIONS& o, KZMATCH_RESULT* result) {
  *result = KZMATCH_RESULT{};
  const auto fail = [result](const std::string& reason) {
    result->reason = reason;
    return 0;
  };
  if (!KGL::opened) return fail("the program is not open");
  const int32_t teams = RosterData_GetTeamCount();
  if (o.home < 0 || o.home >= teams || o.away < 0 || o.away >= teams || o.home == o.away)
    return fail("no such pair of teams");
  TEAMDATA* home = RosterData_GetTeam(o.home);
  TEAMDATA* away = RosterData_GetTeam(o.away);
  MENU_PROCESS* process = Main_GetMainProcess();

  // The league's set-up of the day's game, or an exhibition between them.
  GameMode_SetQuarterMinutes(o.period_minutes);
  const bool street = o.street_kind >= 0;
  result->street = street ? 1 : 0;
  SCHEDULE_GAME* game = street ? nullptr : KGL::FindScheduledGame(home, away);
  if (game) {
    if (!GameMode_SetUpScheduledMatch(game, process)) return fail("the scheduled game could not be set up");
    result->scheduled = 1;
  } else {
    RosterData_SetCurrentGame(static_cast<SCHEDULE_GAME*>(nullptr));
    GameMode_SetHomeTeam(home);
    GameMode_SetAwayTeam(away);
    GameMode_SetVenue(home->arena.get());
    GameMode_SetPlayType(1);
  }
  if (street) {
    // The street event's start, with the front end's options.
    GameType_SetStreetOptions(nullptr);
    GAMETYPE_STREET_OPTIONS options = *GameType_GetStreetOptions();
    if (o.target_score > 0) options.target_score = o.target_score;
    // HORSE and 21 with two a side (the front end's smallest field of four).
    options.participants = 2;
    // A ladder battle (kinds 0 and 1: two or three a side): the front end's
    // record of the home team's players against rungs of the away team's.
    GAMETYPE_LADDER_RECORD ladder{};
    if (o.street_kind == 0 || o.street_kind == 1) {
      FrontEndPage_BuildLadderGame(&ladder, home, away, o.street_kind + 2);
      options.ladder_record = &ladder;
    }
    GameType_SetStreetOptions(&options);
    const int32_t started = GameType_StartStreetEvent(o.street_kind);
    GameType_SetStreetOptions(nullptr);
    if (!started) return fail("the street game of kind " + std::to_string(o.street_kind) + " could not start");
  }
  const uint32_t game_key = game ? game->key : 0;
  const int32_t points_before[2] = {KGL::SeasonPoints(home), KGL::SeasonPoints(away)};
  result->teams[0].name = KGL::TeamName(home);
  result->teams[1].name = KGL::TeamName(away);

  // The game loader, then the match screen.
  // The program's frames update the loader until every item is in.
  Main_BeginMatchLoad();
  const LOADER* loader = GameLoader_Get();
  for (int32_t frame = 0; loader->next_to_check < loader->count || !Loading_GetService().IsIdle(); ++frame) {
    if (frame > KGL::kLoaderFrames) return fail("the game loader never finished");
    Main_UpdateFrame(process);
  }
  Main_SeedMatchGenerators(o.seed);
  VelkoMenu_PushMenu(process, &MATCH_SCREEN);
  if (VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN || !Main_GetActiveMatch())
    return fail("the match did not start");
  // A game that returns before its end (stopped, at its frame limit or
  // stuck) is left as a user quitting to the menu leaves it, so the next
  // game of the process starts from a closed match.
  struct LEAVE_OPEN_MATCH {
    MENU_PROCESS* process;
    ~LEAVE_OPEN_MATCH() {
      if (!Main_GetActiveMatch()) return;
      // Stopped under the pregame teaser: its screen is skipped first, as a
      // skip press does, or the match under it would stay open.
      if (VelkoMenu_GetCurrentMenu(process) == &TEASER_SCREEN) Presentation_SkipTeaser(process);
      // Stopped under a break's promo: it ends and its menu goes.
      if (VelkoMenu_GetCurrentMenu(process) == Main_GetGamePromoMenu()) {
        Overlay_StopGamePromo();
        VelkoMenu_PopMenu(process);
      }
      if (VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN) return;
      GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
      for (int32_t frame = 0; frame < KGL::kLoaderFrames && Main_GetActiveMatch() &&
                              VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN;
           ++frame)
        Main_UpdateFrame(process);
      Loading_GetService().WaitForAll();
    }
  } leave_open_match{process};

  const float period_seconds = 60.0f * static_cast<float>(o.period_minutes);
  result->period_seconds = period_seconds;
  const float play_seconds = street ? 3600.0f : period_seconds * 8.0f + 3600.0f;
  const int64_t limit = o.frame_limit > 0 ? o.frame_limit : static_cast<int64_t>(play_seconds * 60.0f);
  const RULES_STATE* r = Rules_GetState();
  const TEAM_GAME_RECORD* offence = nullptr;
  int32_t period_seen = 0;
  float last_clock = -1.0f;
  int32_t last_state = -1;
  int64_t still_since = 0;
  int64_t frame = 0;
  int32_t exit_requested = 0;  // by the tool
  int32_t game_over = 0;
  int32_t frames_over_without_flow = 0;
  float next_progress = 0.0f;
  std::vector<float> lengths;
  int64_t street_key = -1;
  KGL::SKIP_PRESSES skips(o.skip_segments);
  // The pregame teaser's screen covers the match screen while it plays, a
  // break's promo menu while the promo shows.
  for (; Main_GetActiveMatch() && (VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN ||
                                   VelkoMenu_GetCurrentMenu(process) == &TEASER_SCREEN ||
                                   VelkoMenu_GetCurrentMenu(process) == Main_GetGamePromoMenu());
       ++frame) {
    result->frames = frame;
    if (frame >= limit) return fail("frame limit " + std::to_string(limit) + " reached: " + KGL::Where(frame));
    skips.BeforeFrame();
    Main_UpdateFrame(process);
    skips.AfterFrame();
    if (!Main_GetActiveMatch()) break;
    if (o.frame) o.frame(frame, o.context);
    if (o.stop && !exit_requested && o.stop(o.context)) {
      result->stopped = 1;
      result->periods = street ? 0 : r->period;
      KGL::ReadBox(0, &result->teams[0]);
      KGL::ReadBox(1, &result->teams[1]);
      Loading_GetService().WaitForAll();
      return fail("stopped before the end");
    }
    const int32_t state = GameType_GetCurrentStateId();
    result->last_state = state;
    // Possessions: each time a team gains the ball; the first of a period
    // is that period's start.
    if (r->offence && r->offence != offence) {
      offence = r->offence;
      const int32_t side = KGL::Side(offence);
      if (side >= 0) ++result->teams[side].possessions;
    }
    if (r->period > static_cast<int32_t>(lengths.size()) && r->period <= 64)
      lengths.push_back(r->period > 4 ? Rules_GetOvertimeLength() : Rules_GetPeriodLength());
    // A period's start: the team that throws in to open it, or the first
    // team on offence after a jump ball (a violation on the opening
    // throw-in gives the other team the period's first live possession).
    if (r->period != period_seen && state == GAME_STATE_DEAD_BALL && r->inbound_team) {
      period_seen = r->period;
      result->period_starts.push_back(KGL::Side(r->inbound_team));
    } else if (r->period != period_seen && r->offence && state == GAME_STATE_LIVE) {
      period_seen = r->period;
      result->period_starts.push_back(KGL::Side(r->offence));
    }
    const float clock = Rules_GetGameClock();
    const int32_t score[2] = {GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL),
                              GameMode_MatchGetTeamBoxPoints(1, GAMEMODE_BOX_TOTAL)};
    if (street) {
      const int64_t key = (static_cast<int64_t>(state) << 40) ^ (static_cast<int64_t>(KGL::Side(r->offence) + 1) << 36) ^
                          (static_cast<int64_t>(score[0]) << 18) ^ score[1];
      if (key != street_key || Overlay_IsPresentationFlowRunning()) {
        street_key = key;
        still_since = frame;
      } else if (static_cast<float>(frame - still_since) * KGL::kFrame > o.stuck_seconds) {
        return fail("stuck with no change of state, offence or score since frame " + std::to_string(still_since) + ": " +
                    KGL::Where(frame));
      }
    } else if (clock != last_clock || state != last_state || state == kzmatch_game_local::kGameOverState ||
               Overlay_IsPresentationFlowRunning()) {
      // The presentation's segments run with the clock stopped.
      // A timeout that follows another goes through the dead ball between
      // them: stoppages that change state are play, however long.
      last_clock = clock;
      last_state = state;
      still_since = frame;
    } else if (static_cast<float>(frame - still_since) * KGL::kFrame > o.stuck_seconds) {
      return fail("stuck with the clock stopped since frame " + std::to_string(still_since) + ": " + KGL::Where(frame));
    }
    const float elapsed = static_cast<float>(frame) * KGL::kFrame;
    if (o.progress && elapsed >= next_progress) {
      next_progress = elapsed + 1.0f;
      KZMATCH_PROGRESS p{street ? 0 : r->period, street ? 0.0f : clock, state, {score[0], score[1]}, frame};
      o.progress(p, o.context);
    }
    // The game type ended the game: the box score is final. The end of the
    // game's presentation then ends the match through the game mode's
    // pending action; a street game, and a game over with no presentation
    // running after it (the override switch), is ended by the tool.
    const bool over = street ? state == GAME_STATE_GAME_OVER : Rules_IsGameOver() && state == KGL::kGameOverState;
    if (!game_over && over) {
      game_over = 1;
      result->periods = street ? 0 : r->period - 1;
      for (int32_t p = 0; p < result->periods && p < static_cast<int32_t>(lengths.size()); ++p)
        result->game_seconds += lengths[p];
      KGL::ReadBox(0, &result->teams[0]);
      KGL::ReadBox(1, &result->teams[1]);
    }
    if (game_over && !exit_requested && (street || !Overlay_IsPresentationFlowRunning()) &&
        !GameMode_IsMatchExitRequested()) {
      if (street || ++frames_over_without_flow > KGL::kEndWithoutPresentationFrames) {
        exit_requested = 1;
        GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
      }
    }
  }
  result->ended_by_presentation = game_over && !exit_requested ? 1 : 0;
  if (game_over) exit_requested = 1;
  result->frames = frame;
  // The match's clean-up starts the front end's loads; with no front end to
  // take them in, the tool waits for them, so none is still running (or
  // unseen by this thread) when the game returns or the program ends.
  Loading_GetService().WaitForAll();
  if (!exit_requested) return fail("the match ended before the game did: " + KGL::Where(frame));
  if (VelkoMenu_GetCurrentMenu(process) == &MATCH_SCREEN) return fail("the match screen stayed after the end");

  if (street) {
    result->ended = 1;
    if (o.progress) {
      KZMATCH_PROGRESS p{0, 0.0f, GAME_STATE_GAME_OVER, {result->teams[0].points, result->teams[1].points}, frame};
      o.progress(p, o.context);
    }
    return 1;
  }
  // What the league recorded.
  result->season_points[0] = KGL::SeasonPoints(home) - points_before[0];
  result->season_points[1] = KGL::SeasonPoints(away) - points_before[1];
  bool recorded =
      result->season_points[0] == result->teams[0].points && result->season_points[1] == result->teams[1].points;
  if (game) {
    const SCHEDULE_GAME* entry = RosterData_FindScheduledGame(game_key);
    recorded = recorded && entry && RosterData_IsGamePlayed(entry);
    for (int32_t side = 0; recorded && side < 2; ++side) {
      int32_t sum = 0;
      for (int32_t p = 0; p < 5; ++p) sum += RosterData_GetGamePeriodScore(entry, side, p);
      recorded = sum == result->teams[side].points;
    }
  }
  result->recorded = recorded ? 1 : 0;
  if (!recorded)
    return fail("the league did not record the game (season points +" + std::to_string(result->season_points[0]) + " +" +
                std::to_string(result->season_points[1]) + " for the box's " + std::to_string(result->teams[0].points) +
                "-" + std::to_string(result->teams[1].points) + ", scheduled " + std::to_string(result->scheduled) + ")");
  result->ended = 1;
  if (o.progress) {
    KZMATCH_PROGRESS p{result->periods, 0.0f, KGL::kGameOverState, {result->teams[0].points, result->teams[1].points}, frame};
    o.progress(p, o.context);
  }
  return 1;
}

std::string KzMatch_FormatResult(const KZMATCH_RESULT& result) {
  std::string out;
  char line[256];
  const KZMATCH_TEAM& h = result.teams[0];
  const KZMATCH_TEAM& a = result.teams[1];
  std::snprintf(line, sizeof line, "Final: %s %d, %s %d%s\n\n", h.name.c_str(), h.points, a.name.c_str(), a.points,
                result.periods > 4 ? " (OT)" : "");
  out += line;
  // A street game has no periods.
  if (!result.street) {
    std::snprintf(line, sizeof line, "%-24s %4s %4s %4s %4s %4s %5s\n", "", "1", "2", "3", "4", "OT", "T");
    out += line;
    for (const KZMATCH_TEAM* t : {&h, &a}) {
      std::snprintf(line, sizeof line, "%-24s %4d %4d %4d %4d %4d %5d\n", t->name.c_str(), t->periods[0], t->periods[1],
                    t->periods[2], t->periods[3], t->periods[4], t->points);
      out += line;
    }
  }
  for (const KZMATCH_TEAM* t : {&h, &a}) {
    std::snprintf(line, sizeof line, "\n%s\n%-24s %5s %4s %4s %4s %7s %7s %7s %4s\n", t->name.c_str(), "Player", "MIN",
                  "PTS", "REB", "AST", "FG", "3P", "FT", "PF");
    out += line;
    const auto row = [&out, &line](const KZMATCH_LINE& l) {
      char fg[16], three[16], ft[16];
      std::snprintf(fg, sizeof fg, "%d-%d", l.FieldGoalsMade(), l.FieldGoalsAttempted());
      std::snprintf(three, sizeof three, "%d-%d", l.threes_made, l.threes_attempted);
      std::snprintf(ft, sizeof ft, "%d-%d", l.free_throws_made, l.free_throws_attempted);
      std::snprintf(line, sizeof line, "%-24s %5.1f %4d %4d %4d %7s %7s %7s %4d\n", l.name.substr(0, 24).c_str(),
                    static_cast<double>(l.seconds / 60.0f), l.points, l.Rebounds(), l.assists, fg, three, ft, l.fouls);
      out += line;
    };
    for (const KZMATCH_LINE& l : t->players) row(l);
    row(t->totals);
    std::snprintf(line, sizeof line, "%d possessions, %d turnovers, %d steals, %d blocks, %d offensive rebounds\n",
                  t->possessions, t->totals.turnovers + t->team_turnovers, t->totals.steals, t->totals.blocks,
                  t->totals.offensive_rebounds);
    out += line;
  }
  return out;
}

int32_t KzMatch_SaveLeague(std::string* error) {
  if (!KGL::opened) {
    if (error) *error = "the program is not open";
    return 0;
  }
  // The save screen's user: names the save and takes each box's first
  // button (an existing save of that name is replaced).
  static const MENU_DIALOG_ANSWERS kUser = {
      nullptr, nullptr, [](void*, const MENU_BOX* box) { return box->buttons[0].result; },
      [](void*, char16_t* buffer, int32_t capacity) {
        const char16_t name[] = u"kzmatch";
        for (int32_t i = 0; i < 8 && i < capacity; ++i) buffer[i] = name[i];
        return 1;
      }};
  const MENU_DIALOG_ANSWERS* before = VelkoMenu_GetDialogAnswers();
  VelkoMenu_SetDialogAnswers(&kUser);
  const int32_t ran = Main_SaveByType(Main_GetMainProcess(), 0, nullptr, SAVE_TYPE_ROSTER);
  VelkoMenu_SetDialogAnswers(before);
  const char* folder = Main_GetSavesFolder();
  std::error_code ec;
  if (!ran || !folder || !std::filesystem::exists(std::string(folder) + "kzmatch.ROS", ec)) {
    if (error) *error = "the league could not be saved";
    return 0;
  }
  return 1;
}
