// A person's whole evening with the program, in its own frames drawn through
// OpenGL in a window on an Xvfb server of the test's own (skipped with a
// message without a server or a context), SDL's disk audio driver taking
// the mix: input only as events in the platform's queue, the shipped data
// set, 1-minute periods (the user's game setting). From the title page to
// the main menu, the set-up and the match, each drawn and reached in that
// order; on the set-up the device moves to the centre column, so the
// computer plays both teams; the match's broadcast runs its segments (pregame, tip-off, a break
// after periods 1 and 3, halftime, the end of the game), the scorebug's bar
// prints the rules' clock and score whenever it is drawn, the mix is heard
// during play, the crowd bus rises after the home baskets, the commentary calls
// the play, and the final buzzer's presentation returns to the set-up
// with the league holding the game's box score (the headless game's line
// score for the same teams and seed, in the keys run), whence a second game plays
// to its end without the process growing. One run with the keys, one with
// a virtual game pad.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "audio/speech/commentary_player.h"
#include "engine/input/keyboard.h"
#include "frontend/menus/front_end_menu.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/main_menu.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/match_link.h"
#include "league/records/player_data.h"
#include "league/roster/history/player_stats.h"
#include "league/roster/history/team_stats.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/text/scorebug_texts.h"
#include "presentation/replay/director_action_replay.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/program_shots.h"
#include "shell/main/run/screen_calls.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_frame.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tests/support/disk_audio.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/text/game_text_parameters.h"

namespace spectator_game_frame_test {

using program_window::kHeight;
using program_window::kWidth;

std::u16string Print(const char16_t* text) {
  char16_t out[256];
  KZSTRINGBUFFER pipe(out, 256);
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  pipe.Format(text, &list);
  return std::u16string(pipe.WideBuffer(), pipe.Length());
}

// The drawn clock's seconds: "M:SS" from a minute up, "S.t" below.
float ClockSeconds(const std::u16string& text) {
  const std::string s(text.begin(), text.end());
  const size_t colon = s.find(':');
  if (s.empty()) return -1.0f;
  if (colon != std::string::npos)
    return std::strtof(s.substr(0, colon).c_str(), nullptr) * 60.0f + std::strtof(s.c_str() + colon + 1, nullptr);
  return std::strtof(s.c_str(), nullptr);
}

int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

// The match box points of the player whose roster row this is; 0 without one.
int32_t BoxPointsOf(const PLAYERDATA* row) {
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 0; slot < GameMode_MatchGetPlayerCount(side); ++slot) {
      const PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot);
      if (p && GameMode_MatchGetRosterRow(p) == row && GameMode_MatchHasBoxLine(p))
        return GameMode_MatchGetBoxPoints(p, GAMEMODE_BOX_TOTAL);
    }
  return 0;
}

// What one game showed.
struct GAME_SEEN {
  // Each root segment of the broadcast: its first state and the period in
  // which it began.
  std::vector<int32_t> segments, segment_periods;
  int32_t depth = 0, skipped = 0;  // states left by the user's skip
  int64_t frame = 0, pregame_end = -1, first_tip = -1, first_live = -1, first_break = -1;
  int32_t bar_readings = 0, bar_clock_faults = 0, bar_score_faults = 0;
  std::string first_fault;
  int32_t ended = 0, last_period = 0;
  int32_t score[2] = {};
  int32_t periods[2][GAMEMODE_BOX_PERIODS] = {};
  // How far the disk driver's file had come at the first live frame and at
  // the final buzzer.
  int64_t mix_at_live = -1, mix_at_end = -1;
  // Where the disk driver's file had come at each basket, and the action
  // replays the director started (those begun while the ball was dead).
  std::vector<int64_t> mix_at_baskets;
  int32_t points = 0, replays = 0, replays_dead = 0, replay_phase = 0;
  // At the final buzzer: each match player's roster row with his box
  // points and his season points before the league recorded the game.
  struct PLAYER_LINE {
    const PLAYERDATA* row;
    int32_t points, season_before;
  };
  std::vector<PLAYER_LINE> lines;
  // The commentary's requests as the program reports them, the first of
  // them, and the frames of play in which its stream spoke.
  int32_t commentary_requests = 0, commentary_frames = 0;
  std::string first_commentary;
  // From the first live frame: what the crowd's loops send to the crowd bus
  // each frame, and the frames (counted from the first live one) in which a
  // home basket counted (the home crowd swells at its own side's baskets and
  // quietens at the visitors').
  std::vector<float> crowd_output;
  std::vector<size_t> home_basket_frames;
  int32_t home_points = 0;
};

// Team season kind 2 and player season kind 17: the points of the season.
int32_t TeamSeasonPoints(const TEAMDATA* team) { return team ? RosterData_GetTeamCurrentStat(team, 2) : 0; }
int32_t PlayerSeasonPoints(const PLAYERDATA* row) { return RosterData_GetPlayerSeasonStat(row, 17); }
GAME_SEEN* seen = nullptr;

void NoteFlow(const FLOW_STATE* state, int32_t entered, int32_t code) {
  if (!seen) return;
  seen->skipped += !entered && code == FLOW_EXIT_SKIP;
  if (entered) {
    if (seen->depth == 1 && !seen->segments.empty() && seen->segments.back() < 0) seen->segments.back() = state->id;
    if (seen->depth == 0) {
      seen->segments.push_back(-1);
      seen->segment_periods.push_back(Rules_GetState()->period);
      if (seen->segments.size() == 2) seen->first_break = seen->frame;
    }
    ++seen->depth;
  } else if (--seen->depth == 0 && seen->pregame_end < 0) {
    seen->pregame_end = seen->frame;
  }
}

// The program's report of each commentary request, heard on its way.
void (*program_commentary_report)(const char*) = nullptr;
void NoteCommentary(const char* text) {
  if (program_commentary_report) program_commentary_report(text);
  if (!seen) return;
  if (!seen->commentary_requests++) seen->first_commentary = text;
}

// After the overlay pass drew its layers: what the scorebug's bar prints
// beside the rules' clock and score.
void (*shell_draw_overlays)() = nullptr;
void ReadBar() {
  if (shell_draw_overlays) shell_draw_overlays();
  if (!seen) return;
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
  const SCOREBUG_MAIN_GAME* s = Overlay_GetMainGame();
  if (!s || s->state != 2 || !e || e->state != OVERLAY_STATE_READY || !e->layout ||
      !(e->flags & OVERLAY_FLAG_VISIBLE) || (e->flags & OVERLAY_FLAG_HIDDEN))
    return;
  ++seen->bar_readings;
  const float clock = Rules_GetGameClock();
  const std::u16string text = Print(OVERLAY_SCOREBUG_CLOCK_TEXT);
  const float drawn = ClockSeconds(text);
  // Whole seconds truncated once the clock rounds up to a minute or more,
  // else tenths taken upward.
  constexpr float kEps = 0.001f;
  const bool minutes = text.find(u':') != std::u16string::npos;
  const bool right = minutes ? drawn <= clock + kEps && clock < drawn + 1.0f + kEps
                             : clock <= drawn + kEps && clock > drawn - 0.1f - kEps;
  if (!right && !seen->bar_clock_faults++)
    seen->first_fault = "clock " + std::to_string(clock) + " drawn " + std::string(text.begin(), text.end());
  // The bar's scores change as their cue ends; between cues they are the
  // box score's.
  for (int32_t side = 0; side < 2; ++side) {
    if (Overlay_GetScoreChangeTimer(side) > 0.0f) continue;
    const std::u16string text = Print(side ? OVERLAY_SCOREBUG_AWAY_SCORE_TEXT : OVERLAY_SCOREBUG_HOME_SCORE_TEXT);
    const std::string want = std::to_string(GameMode_MatchGetTeamBoxPoints(side, GAMEMODE_BOX_TOTAL));
    if (std::string(text.begin(), text.end()) != want && !seen->bar_score_faults++)
      seen->first_fault =
          "side " + std::to_string(side) + " score " + want + " drawn " + std::string(text.begin(), text.end());
  }
}

int64_t FileSize(const std::string& path) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

// The frame reduced 4 x 4 to a thumbnail, as RGB bytes.
constexpr int32_t kThumb = 4, kThumbWidth = kWidth / kThumb, kThumbHeight = kHeight / kThumb;
std::vector<uint8_t> Thumbnail(const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out(static_cast<size_t>(kThumbWidth) * kThumbHeight * 3);
  for (int32_t y = 0; y < kThumbHeight; ++y)
    for (int32_t x = 0; x < kThumbWidth; ++x)
      for (int32_t c = 0; c < 3; ++c) {
        int32_t sum = 0;
        for (int32_t dy = 0; dy < kThumb; ++dy)
          for (int32_t dx = 0; dx < kThumb; ++dx)
            sum += (pixels[static_cast<size_t>(y * kThumb + dy) * kWidth + x * kThumb + dx] >> (16 - 8 * c)) & 255;
        out[(static_cast<size_t>(y) * kThumbWidth + x) * 3 + c] = static_cast<uint8_t>(sum / (kThumb * kThumb));
      }
  return out;
}

std::string Reference(const char* name) { return std::string(KZ_SOURCE_DIR) + "/tests/ui/data/" + name; }

// The frame's thumbnail against its reference (KZ_WRITE_REFERENCE in the
// environment writes it first): within 3 a channel, the rasteriser's
// rounding, and some pixels lit.
void ExpectPicture(const std::vector<uint32_t>& pixels, const char* name) {
  const std::vector<uint8_t> got = Thumbnail(pixels);
  const std::string path = Reference(name);
  if (std::getenv("KZ_WRITE_REFERENCE")) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fprintf(f, "P6\n%d %d\n255\n", kThumbWidth, kThumbHeight);
      std::fwrite(got.data(), 1, got.size(), f);
      std::fclose(f);
    }
  }
  std::vector<uint8_t> want(got.size());
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  const size_t read = std::fread(want.data(), 1, want.size(), f);
  std::fclose(f);
  ASSERT_TRUE(header == 3 && w == kThumbWidth && h == kThumbHeight && read == want.size()) << path;
  int32_t off = 0, lit = 0, first = -1;
  for (size_t i = 0; i < got.size(); ++i) {
    if (std::abs(got[i] - want[i]) > 3 && off++ == 0) first = static_cast<int32_t>(i / 3);
    lit += got[i] > 16;
  }
  EXPECT_EQ(off, 0) << name << ": first differing thumbnail pixel " << first % kThumbWidth << ", "
                    << first / kThumbWidth;
  EXPECT_GT(lit, 50) << name << " is drawn";
}

// A match frame: lit, and most unlike the set-up's picture.
void ExpectMatchDrawn(const std::vector<uint32_t>& pixels) {
  const std::vector<uint8_t> got = Thumbnail(pixels);
  std::vector<uint8_t> setup(got.size());
  FILE* f = std::fopen(Reference("spectator_setup.ppm").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  const size_t read = std::fread(setup.data(), 1, setup.size(), f);
  std::fclose(f);
  ASSERT_TRUE(header == 3 && read == setup.size());
  int32_t lit = 0, changed = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    lit += got[i] > 16;
    changed += std::abs(got[i] - setup[i]) > 16;
  }
  EXPECT_GT(lit, 300) << "the players are drawn";
  EXPECT_GT(changed, 2000) << "the set-up's panels are gone";
}

class SPECTATOR_GAME : public program_window::PROGRAM_WINDOW {
 protected:
  void SetUp() override {
    PROGRAM_WINDOW::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OVERLAY_REGISTRY_SERVICES services = Overlay_GetRegistryServices();
    if (services.Overlay_DrawScorebugOverlays != &ReadBar) shell_draw_overlays = services.Overlay_DrawScorebugOverlays;
    services.Overlay_DrawScorebugOverlays = &ReadBar;
    Overlay_SetRegistryServices(&services);
    Flow_SetTraceHook(&NoteFlow);
    if (Audio_GetCommentaryReport() != &NoteCommentary) program_commentary_report = Audio_GetCommentaryReport();
    Audio_SetCommentaryReport(&NoteCommentary);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    seen = nullptr;
    PROGRAM_WINDOW::TearDown();
  }
  // The confirm and skip of the run's device: Enter and Space, or A.
  void Press(bool down) {
    if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
    else Key(SDL_SCANCODE_RETURN, down);
  }
  void Confirm() {
    for (bool down : {true, false}) {
      Press(down);
      Frames(3);
    }
  }
  void Skip(bool down) {
    if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, down ? 1 : 0);
    else Key(SDL_SCANCODE_SPACE, down);
  }
  void OpenPad() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.vendor_id = 0x1234;
    d.product_id = 0x0002;
    d.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
  }
  // The title page, the main menu and the set-up, each drawn and reached
  // in that order (the keys and the pad draw the same pictures).
  // With `stay`, each screen stands long enough for the program's own
  // pictures (--shots) to be taken.
  void ToSetUp(bool stay = false) {
    const int32_t standing = stay ? MAIN_SHOTS_SETTLE_FRAMES : 0;
    ToTitle();
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetFrontEndMenu());
    ExpectPicture(ReadFrame(), "spectator_title.ppm");
    Frames(standing);
    Confirm();
    Frames(60);
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetMainMenu());
    EXPECT_EQ(VelkoMenu_GetCascadeRow(process), FRONTEND_MAIN_MENU_PLAY);
    ExpectPicture(ReadFrame(), "spectator_menu.ppm");
    Frames(standing);
    Confirm();
    // The set-up's logos are read on demand: a few frames until both are in.
    Frames(120);
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu());
    ExpectPicture(ReadFrame(), "spectator_setup.ppm");
    // The device that opened the set-up stands at home; left takes it to
    // the centre, where it watches: both teams play for the computer.
    const int32_t controller = FrontEnd_GetTitleController();
    ASSERT_EQ(FrontEnd_GetSetupColumn(controller), FRONTEND_COLUMN_HOME);
    for (bool down : {true, false}) {
      if (pad) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, down ? 1 : 0);
      else Key(SDL_SCANCODE_LEFT, down);
      Frames(3);
    }
    ASSERT_EQ(FrontEnd_GetSetupColumn(controller), FRONTEND_COLUMN_CENTRE);
    EXPECT_EQ(FrontEnd_CountSideControllers(0) + FrontEnd_CountSideControllers(1), 0);
  }
  // From the set-up's confirm to the set-up again: the match loads, its
  // broadcast's skippable segments are skipped as a user does, and the end
  // of the game's presentation leaves it. With `drawn`, the first frame of
  // live play is read back: the players on court in place of the set-up
  // (the match's own frames are paced by the clock, so no one picture of
  // it comes back the same each run).
  void PlayFromSetUp(GAME_SEEN* game, const std::string* mix_file, bool drawn) {
    seen = game;
    Confirm();
    for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "within the loader's frames";
    for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user) EXPECT_EQ(GameMode_GetUserSide(user), 0) << user;
    // The skip is down in every other frame the match plays while a
    // segment shows, as the headless game holds its own (a frame paused
    // for the commentary does not count): a segment ends in the same frame
    // of play in both, so the same seed plays the same game.
    bool skip_down = false;
    int64_t played = 0;
    for (; game->frame < 60 * 60 * 30 && VelkoMenu_GetCurrentMenu(process) != FrontEnd_GetGameSetupMenu();
         ++game->frame) {
      const bool down = Overlay_IsPresentationFlowRunning() && played % 2 == 0;
      if (down != skip_down) {
        skip_down = down;
        Skip(skip_down);
      }
      if (drawn && game->first_live >= 0 && game->first_live == game->frame - 1) ExpectMatchDrawn(ReadFrame());
      else Frame();
      played += Main_WasMatchPausedForSpeech() ? 0 : 1;
      if (!Main_GetActiveMatch()) continue;
      const int32_t state = GameType_GetCurrentStateId();
      if (state == 7 && game->first_tip < 0) game->first_tip = game->frame;
      if (state == GAME_STATE_LIVE && game->first_live < 0) {
        game->first_live = game->frame;
        if (mix_file) game->mix_at_live = FileSize(*mix_file);
      }
      const int32_t points = GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL) +
                             GameMode_MatchGetTeamBoxPoints(1, GAMEMODE_BOX_TOTAL);
      if (game->first_live >= 0) game->crowd_output.push_back(Arena_GetCrowdLoopOutput());
      const int32_t home_points = GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL);
      if (points > game->points && game->first_live >= 0) {
        if (mix_file) game->mix_at_baskets.push_back(FileSize(*mix_file));
        if (home_points > game->home_points) game->home_basket_frames.push_back(game->crowd_output.size() - 1);
      }
      game->points = points;
      game->home_points = home_points;
      const ACTION_REPLAY* reel = Replay_GetCurrentActionReplay();
      const int32_t phase = reel && reel->clip_count > 0 && reel->stream ? reel->phase : 0;
      if (phase == 6 && game->replay_phase != 6) {
        ++game->replays;
        game->replays_dead += Rules_GetState()->dead_ball || state == GAME_STATE_DEAD_BALL || state == GAME_STATE_INBOUND;
      }
      game->replay_phase = phase;
      game->commentary_frames += state == GAME_STATE_LIVE && Audio_GetCommentaryElapsed() > 0.0f &&
                                 Audio_IsCommentaryBusy();
      // A shot in the air at the buzzer still counts after the game is
      // over: the score is read on to the match's last frame.
      if (Rules_IsGameOver()) {
        game->score[0] = GameMode_MatchGetTeamBoxPoints(0, GAMEMODE_BOX_TOTAL);
        game->score[1] = GameMode_MatchGetTeamBoxPoints(1, GAMEMODE_BOX_TOTAL);
        for (int32_t side = 0; side < 2; ++side)
          for (int32_t p = 0; p < GAMEMODE_BOX_PERIODS; ++p) game->periods[side][p] = GameMode_MatchGetTeamBoxPoints(side, p);
        for (GAME_SEEN::PLAYER_LINE& l : game->lines) l.points = BoxPointsOf(l.row);
      }
      if (Rules_IsGameOver() && !game->ended) {
        game->ended = 1;
        game->last_period = Rules_GetState()->period;
        if (mix_file) game->mix_at_end = FileSize(*mix_file);
        for (int32_t side = 0; side < 2; ++side)
          for (int32_t slot = 0; slot < GameMode_MatchGetPlayerCount(side); ++slot) {
            const PLAYERDATA* p = GameMode_MatchGetGamePlayer(side, slot);
            const PLAYERDATA* row = p ? GameMode_MatchGetRosterRow(p) : nullptr;
            if (row && GameMode_MatchHasBoxLine(p))
              game->lines.push_back(
                  {row, GameMode_MatchGetBoxPoints(p, GAMEMODE_BOX_TOTAL), PlayerSeasonPoints(row)});
          }
      }
    }
    if (skip_down) Skip(false);
    seen = nullptr;
  }
  // The broadcast's segments in order, tip-off between the pregame and the
  // first break, the bar as the rules have it, and the set-up again.
  void ExpectWholeGame(const GAME_SEEN& game) {
    EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu()) << "after " << game.frame << " frames";
    EXPECT_EQ(game.ended, 1) << "the final buzzer";
    // Pregame, a quarter break after periods 1 and 3, halftime after 2, a
    // break before each overtime, the end of the game after the last period.
    ASSERT_GE(game.last_period, 4);
    std::vector<int32_t> segments = {33, 14, 8, 14}, periods = {1, 2, 3, 4};
    for (int32_t p = 5; p <= game.last_period; ++p) {
      segments.push_back(14);
      periods.push_back(p);
    }
    segments.push_back(24);
    periods.push_back(game.last_period + 1);
    EXPECT_EQ(game.segments, segments);
    EXPECT_EQ(game.segment_periods, periods);
    EXPECT_GE(game.first_tip, game.pregame_end);
    EXPECT_GT(game.first_live, game.first_tip);
    EXPECT_LT(game.first_live, game.first_break);
    EXPECT_GT(game.skipped, 0) << "the run's skip ends segments";
    EXPECT_GT(game.bar_readings, 60 * 60) << "the bar is drawn through the periods";
    EXPECT_EQ(game.bar_clock_faults + game.bar_score_faults, 0) << game.first_fault;
    EXPECT_GT(game.score[0] + game.score[1], 0);
  }
  // The league holds the game: both teams' season points grew by their
  // scores, and each player's by his box points.
  void ExpectRecorded(const GAME_SEEN& game, const int32_t (&season_before)[2]) {
    for (int32_t side = 0; side < 2; ++side)
      EXPECT_EQ(TeamSeasonPoints(FrontEnd_GetSetupTeam(side)) - season_before[side], game.score[side]) << "side " << side;
    ASSERT_GE(game.lines.size(), 10u);
    for (const GAME_SEEN::PLAYER_LINE& l : game.lines)
      EXPECT_EQ(PlayerSeasonPoints(l.row) - l.season_before, l.points);
  }
  SDL_Joystick* pad = nullptr;
};

// A game's line score as rows "1 2 3 4 OT T", home first.
std::vector<std::vector<int32_t>> LineScore(const GAME_SEEN& game) {
  std::vector<std::vector<int32_t>> rows(2);
  for (int32_t side = 0; side < 2; ++side) {
    rows[side].assign(game.periods[side], game.periods[side] + GAMEMODE_BOX_PERIODS);
    rows[side].push_back(game.score[side]);
  }
  return rows;
}

// The headless game's printed line score: the two rows under the periods'
// header, each ending in its six numbers.
std::vector<std::vector<int32_t>> HeadlessLineScore(const std::string& box) {
  std::vector<std::vector<int32_t>> rows;
  const size_t header = box.find("   OT     T\n");
  if (header == std::string::npos) return rows;
  size_t at = box.find('\n', header) + 1;
  for (int32_t side = 0; side < 2 && at < box.size(); ++side) {
    const size_t end = box.find('\n', at);
    const std::string line = box.substr(at, end - at);
    std::vector<int32_t> numbers;
    size_t cut = line.size();
    for (int32_t i = 0; i < GAMEMODE_BOX_PERIODS + 1; ++i) {
      const size_t space = line.find_last_of(' ', cut - 1);
      numbers.insert(numbers.begin(), std::atoi(line.c_str() + space + 1));
      cut = line.find_last_not_of(' ', space);
      if (cut == std::string::npos) break;
      ++cut;
    }
    rows.push_back(numbers);
    at = end + 1;
  }
  return rows;
}

// The mix's root mean square between two points of the disk driver's file.
double Rms(const std::vector<float>& mix, int64_t from_byte, int64_t to_byte) {
  const size_t from = static_cast<size_t>(std::max<int64_t>(from_byte, 0)) / sizeof(float);
  const size_t to = std::min(mix.size(), static_cast<size_t>(std::max<int64_t>(to_byte, 0)) / sizeof(float));
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(mix[i]) * mix[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The mix between two points of the disk driver's file: the share of its
// 100 ms windows that are heard.
float HeardShare(const std::vector<float>& mix, int64_t from_byte, int64_t to_byte) {
  const size_t from = static_cast<size_t>(std::max<int64_t>(from_byte, 0)) / sizeof(float);
  const size_t to = std::min(mix.size(), static_cast<size_t>(std::max<int64_t>(to_byte, 0)) / sizeof(float));
  constexpr size_t kWindow = 48000 / 10 * 2;
  int32_t windows = 0, heard = 0;
  for (size_t at = from; at + kWindow <= to; at += kWindow) {
    double sum = 0.0;
    for (size_t i = at; i < at + kWindow; ++i) sum += static_cast<double>(mix[i]) * mix[i];
    ++windows;
    heard += std::sqrt(sum / kWindow) > 1e-3;
  }
  return windows ? static_cast<float>(heard) / static_cast<float>(windows) : 0.0f;
}

// A PNG file's width and height from its header; 0, 0 when it is none.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h + 1, "PNG", 3) != 0) return {0, 0};
  const auto word = [&h](int at) {
    return static_cast<uint32_t>(h[at]) << 24 | static_cast<uint32_t>(h[at + 1]) << 16 |
           static_cast<uint32_t>(h[at + 2]) << 8 | h[at + 3];
  };
  return {word(16), word(20)};
}

// The keys run also has the program take its own pictures (--shots) of
// each screen and of the match; KZ_SHOTS_DIR names a folder to keep them
// in (README's pictures), else they go to the run's home and are checked.
TEST_F(SPECTATOR_GAME, TheKeysPlayTwoGamesFromTheTitleToTheFinalBuzzerAndBackToTheSetUp) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  const char* keep = std::getenv("KZ_SHOTS_DIR");
  const std::string shots = keep && *keep ? std::string(keep) : home + "/shots";
  ASSERT_EQ(Main_StartProgramShots(shots), 1);
  GameMode_SetQuarterMinutes(1);
  ToSetUp(true);
  // The headless game of the same teams and seed beside it (kzgame --seed).
  constexpr uint32_t kSeed = 230;
  Main_SetMatchSeed(kSeed);
  kzmatch_child::CHILD headless;
  headless.Start({"--home", std::to_string(FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_HOME)), "--away",
                  std::to_string(FrontEnd_GetSetupTeamIndex(FRONTEND_SETUP_AWAY)), "--seed", std::to_string(kSeed),
                  "--period-minutes", "1", "--quiet"});
  const int32_t season_before[2] = {TeamSeasonPoints(FrontEnd_GetSetupTeam(0)), TeamSeasonPoints(FrontEnd_GetSetupTeam(1))};
  GAME_SEEN first;
  PlayFromSetUp(&first, &disk.File(), true);
  Main_StopProgramShots();
  ExpectWholeGame(first);
  ExpectRecorded(first, season_before);
  EXPECT_EQ(headless.Wait(), 0) << headless.Errors();
  // Its printed line score, period by period, is the program's game's.
  EXPECT_EQ(HeadlessLineScore(headless.Output()), LineScore(first)) << headless.Output();
  headless.Remove();
  EXPECT_EQ(Main_GetProgramShots(), (std::vector<std::string>{"title.png", "menu.png", "setup.png", "match.png"}));
  for (const std::string& name : Main_GetProgramShots())
    EXPECT_EQ(PngSize(shots + "/" + name), std::make_pair(static_cast<uint32_t>(kWidth), static_cast<uint32_t>(kHeight)))
        << name;
  const std::vector<float> mix = disk.Close();
  ASSERT_GT(first.mix_at_end, first.mix_at_live);
  // The match's sounds and the arena's crowd beds reach the driver all
  // through play.
  const float heard = HeardShare(mix, first.mix_at_live, first.mix_at_end);
  std::printf("[ game ] %.3f of play's 100 ms windows heard\n", heard);
  // The mix in the second after each basket against the second before it:
  // a figure only, while nothing raises the crowd's excitement in the
  // program's game. The director's rules replay a captured play while the
  // ball is dead.
  double before = 0.0, after = 0.0;
  for (int64_t at : first.mix_at_baskets) {
    constexpr int64_t kSecond = 48000 * 2 * sizeof(float);
    before += Rms(mix, at - kSecond, at);
    after += Rms(mix, at, at + kSecond);
  }
  // What the crowd's loops send to the crowd bus over the second after each
  // home basket against the second before it: the swell a made home shot
  // starts.
  double crowd_before = 0.0, crowd_after = 0.0;
  for (size_t at : first.home_basket_frames) {
    if (at < 60 || at + 60 > first.crowd_output.size()) continue;
    for (size_t k = 0; k < 60; ++k) {
      crowd_before += first.crowd_output[at - 60 + k];
      crowd_after += first.crowd_output[at + k];
    }
  }
  std::printf("[ game ] %zu baskets, the mix after them %.3f of before, the crowd bus after the %zu home ones %.3f "
              "of before; %d action replays, %d while the ball was dead\n",
              first.mix_at_baskets.size(), before > 0.0 ? after / before : 0.0, first.home_basket_frames.size(),
              crowd_before > 0.0 ? crowd_after / crowd_before : 0.0, first.replays, first.replays_dead);
  EXPECT_GT(heard, 0.9f) << "the mix is heard during play";
  EXPECT_GT(crowd_after, crowd_before * 1.02) << "the crowd bus rises after the home baskets";
  // The commentary rules call the play: the program reports each line they
  // ask for by its id, and the commentary's stream speaks during play.
  std::printf("[ game ] %d commentary requests, the first \"%s\"; the commentary spoke in %d frames of play\n",
              first.commentary_requests, first.first_commentary.c_str(), first.commentary_frames);
  EXPECT_GE(first.commentary_requests, 3);
  EXPECT_EQ(first.first_commentary.rfind("commentary request 070", 0), 0u) << first.first_commentary;
  EXPECT_GT(first.commentary_frames, 60) << "a second or more of play with the commentary speaking";
  EXPECT_GE(first.replays_dead, 1) << "an action replay during a dead ball";
  const int64_t after_first = ResidentBytes();

  // The same teams and seed again from the set-up: the second game plays to
  // its end too, and the process has not grown by it.
  const int32_t season_after_first[2] = {TeamSeasonPoints(FrontEnd_GetSetupTeam(0)),
                                         TeamSeasonPoints(FrontEnd_GetSetupTeam(1))};
  GAME_SEEN second;
  PlayFromSetUp(&second, nullptr, false);
  ExpectWholeGame(second);
  ExpectRecorded(second, season_after_first);
  Main_ClearMatchSeed();
  // The same teams and seed play the same game again.
  EXPECT_EQ(second.score[0], first.score[0]);
  EXPECT_EQ(second.score[1], first.score[1]);
  const int64_t after_second = ResidentBytes();
  EXPECT_LT(std::llabs(after_second - after_first), after_first / 20)
      << after_first << " bytes after the first game, " << after_second << " after the second";
}

TEST_F(SPECTATOR_GAME, APadPlaysAGameFromTheTitleToTheFinalBuzzerAndBackToTheSetUp) {
  OpenPad();
  GameMode_SetQuarterMinutes(1);
  ToSetUp();
  const int32_t season_before[2] = {TeamSeasonPoints(FrontEnd_GetSetupTeam(0)), TeamSeasonPoints(FrontEnd_GetSetupTeam(1))};
  GAME_SEEN game;
  PlayFromSetUp(&game, nullptr, true);
  ExpectWholeGame(game);
  ExpectRecorded(game, season_before);
}

}  // namespace spectator_game_frame_test
