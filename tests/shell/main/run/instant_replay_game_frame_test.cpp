// The instant replay in the program's own game, drawn through OpenGL in a
// window on an Xvfb server of the test's own (skipped with a message
// without a server or a context), input only as key events in the
// platform's queue: after half a minute of play, once a stored clip of the
// last play rates for the DVD menu's reel, the pause key opens the pause
// screen over the held match, its instant-replay row opens the viewer,
// the rewind key scrubs the recording back while the viewer draws the scene
// through its own camera, a clip is kept and a picture taken, the viewer's exit
// key leaves it with recording going on and the held match drawn as it was,
// and the resume row lets the match play on.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/controller_config.h"
#include "engine/input/keyboard.h"
#include "frontend/menus/game_setup.h"
#include "frontend/menus/pause_menu.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/replay/replay_captures.h"
#include "presentation/replay/replay_menus.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/arena/arena_shared_word.h"
#include "ui/menu/dialogs/dialogs.h"
#include "render/effects/screen_transition.h"
#include "render/playermodel/manager/replay_poses.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/screen_calls.h"
#include "shell/match/match_screen.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/key_codes.h"
#include "tests/support/program_window.h"
#include "ui/menu/menu_process.h"

namespace instant_replay_game_frame_test {

// The frame's channels: how many are lit, and how many differ from another
// frame's by more than 16.
int32_t Lit(const std::vector<uint32_t>& pixels) {
  int32_t lit = 0;
  for (uint32_t p : pixels)
    for (int32_t c = 0; c < 3; ++c) lit += ((p >> (8 * c)) & 255) > 16;
  return lit;
}
int32_t Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int32_t changed = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int32_t c = 0; c < 3; ++c)
      changed += std::abs(static_cast<int32_t>((a[i] >> (8 * c)) & 255) - static_cast<int32_t>((b[i] >> (8 * c)) & 255)) > 16;
  return changed;
}

// Where two frames differ: the box of the changed pixels, for a failure's
// message.
std::string ChangedBox(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  const int32_t w = program_window::kWidth;
  int32_t x0 = w, y0 = 1 << 30, x1 = -1, y1 = -1;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!Changed({a[i]}, {b[i]})) continue;
    const int32_t x = static_cast<int32_t>(i) % w, y = static_cast<int32_t>(i) / w;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  return "x " + std::to_string(x0) + ".." + std::to_string(x1) + ", y " + std::to_string(y0) + ".." + std::to_string(y1);
}

constexpr uint32_t kRewindCode = 13, kExitCode = 3;  // buttons 8 and 17

// The key of the menus' table for a controller button bit.
SDL_Scancode KeyOfButton(uint32_t bit) {
  for (int32_t code = 0; code < 30; ++code)
    if (Controller_CodeBits(code) == bit) return key_codes::KeyOfCode(static_cast<uint32_t>(Controller_KeyCodeOfCode(code)));
  return SDL_SCANCODE_UNKNOWN;
}

// The user at the dialogs: each box's text and buttons heard, the next
// scripted result chosen.
struct DIALOG_USER {
  struct BOX {
    uint32_t text;
    std::vector<std::pair<uint32_t, int32_t>> buttons;
  };
  std::vector<BOX> boxes;
  std::vector<int32_t> results;
  MENU_DIALOG_ANSWERS table{this,
                            [](void* user, const MENU_BOX* box) {
                              BOX seen{box->text, {}};
                              for (int32_t i = 0; box->buttons && i < box->button_count; ++i)
                                seen.buttons.push_back({box->buttons[i].text, box->buttons[i].result});
                              static_cast<DIALOG_USER*>(user)->boxes.push_back(seen);
                            },
                            [](void* user, const MENU_BOX* box) {
                              auto& results = static_cast<DIALOG_USER*>(user)->results;
                              if (results.empty()) return box->buttons ? box->buttons[0].result : 0;
                              const int32_t r = results.front();
                              results.erase(results.begin());
                              return r;
                            },
                            nullptr};
};

bool Shown(uint32_t name) {
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), name, nullptr);
  return e && e->state == OVERLAY_STATE_READY && e->layout && !(e->flags & OVERLAY_FLAG_HIDDEN);
}
// A player on the court runs, so the last moments recorded show him move.
bool SomeoneRuns() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->physics && std::hypot(a->physics->velocity[0], a->physics->velocity[2]) > 150.0f) return true;
  return false;
}

bool TimelineReady() {
  return Shown(INSTANT_REPLAY_TIMELINE_BAR) && Shown(INSTANT_REPLAY_TIMELINE_MARKERS) &&
         Shown(INSTANT_REPLAY_VIEWER_ELEMENT);
}


class INSTANT_REPLAY_GAME : public program_window::PROGRAM_WINDOW {
 protected:
  // From the boot-up's title page through the main menu and the set-up
  // into the match, its broadcast's segments skipped, to live play.
  void ToLivePlay() {
    ToTitle();
    Tap(SDL_SCANCODE_RETURN);
    Frames(60);
    Tap(SDL_SCANCODE_RETURN);
    Frames(120);
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetGameSetupMenu())
        << std::hex << (VelkoMenu_GetCurrentMenu(process) ? VelkoMenu_GetCurrentMenu(process)->name_hash : 0);
    Tap(SDL_SCANCODE_RETURN);
    for (int32_t frame = 0; frame < 3000 && VelkoMenu_GetCurrentMenu(process) != &MATCH_SCREEN; ++frame) Frame();
    ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN) << "within the loader's frames";
    PlayUntil([] { return GameType_GetCurrentStateId() == GAME_STATE_LIVE; }, 60 * 60 * 5);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << "the tip-off is played";
  }
  // Frames of the match until done() (or the limit), the broadcast's
  // skippable segments skipped as a user does.
  template <typename DONE>
  void PlayUntil(DONE done, int32_t limit) {
    bool skip_down = false;
    for (int32_t frame = 0; frame < limit && !done(); ++frame) {
      if (Overlay_IsPresentationFlowRunning() || skip_down) {
        skip_down = !skip_down;
        Key(SDL_SCANCODE_SPACE, skip_down);
      }
      Frame();
    }
    if (skip_down) {
      Key(SDL_SCANCODE_SPACE, false);
      Frame();
    }
  }
};

// In the match's key table Escape is the pause (start) button; over the
// match the menus' table is active, whose keys for the viewer's rewind and
// exit buttons are looked up; Return is the menus' confirm.
TEST_F(INSTANT_REPLAY_GAME, ThePauseScreensRowOpensTheViewerWhichScrubsBackAndDrawsAndTheMatchResumes) {
  // A seeded game, so that every run pauses on the same play: unseeded,
  // some runs paused where the viewer's camera saw little of the players.
  struct SEEDED {
    SEEDED() { Main_SetMatchSeed(230); }
    ~SEEDED() { Main_ClearMatchSeed(); }
  } seeded;
  GameMode_SetQuarterMinutes(1);
  ToLivePlay();
  // The game is recorded from the second period on: twenty seconds of its
  // live play.
  PlayUntil([] { return Replay_IsCapturing() && GameType_GetCurrentStateId() == GAME_STATE_LIVE; }, 60 * 60 * 10);
  ASSERT_EQ(Replay_IsCapturing(), 1) << "the game is recorded";
  int32_t live = 0;
  PlayUntil([&live] { return (live += GameType_GetCurrentStateId() == GAME_STATE_LIVE) > 60 * 20; }, 60 * 60 * 5);
  // The viewer opens only while the DVD menu's reel may play: its highlight
  // moment, the game's last play, rated from the clips the match stored.
  PlayUntil(
      [] {
        return GameType_GetCurrentStateId() == GAME_STATE_LIVE && !Overlay_IsPresentationFlowRunning() &&
               Replay_CanPlayDvdReel() && SomeoneRuns();
      },
      60 * 60 * 10);
  ASSERT_EQ(Replay_IsCapturing(), 1);
  ASSERT_EQ(Replay_CanPlayDvdReel(), 1) << "a stored clip of the last play";

  // The pause key: the pause screen over the held match.
  Tap(SDL_SCANCODE_ESCAPE);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetPauseMenu());
  EXPECT_EQ(Main_IsMatchHeld(), 1);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_RESUME);
  const float clock = Rules_GetGameClock();
  const std::vector<uint32_t> paused = ReadFrame();
  EXPECT_GT(Lit(paused), 900) << "the held match is drawn beneath the pause screen";
  Frames(30);
  EXPECT_FLOAT_EQ(Rules_GetGameClock(), clock) << "the match is held";

  // Down to the instant replay, confirm: the viewer is on top, recording
  // stopped.
  Tap(SDL_SCANCODE_DOWN);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_INSTANT_REPLAY);
  EXPECT_EQ(FrontEndPage_IsPauseRowDisabled(process, FRONTEND_PAUSE_ROW_INSTANT_REPLAY), 0);
  const int32_t dof_before = Arena_IsDofEnabled();
  Tap(SDL_SCANCODE_RETURN);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &INSTANT_REPLAY_SCREEN);
  ASSERT_EQ(Replay_IsInstantReplayActive(), 1);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  REPLAY_STREAM* stream = Replay_GetInstantReplayStream();
  ASSERT_NE(stream, nullptr);
  Replay_Seek(stream, Replay_GetWindowLength(stream));
  Frames(2);
  // The timeline's resident layout lets the viewer build it: its bar and
  // markers come from their package and stay laid out while it is up.
  EXPECT_EQ(Replay_IsInstantReplayTimelineBuilt(), 1);
  for (int32_t i = 0; i < 600 && !TimelineReady(); ++i) Frame();
  EXPECT_TRUE(TimelineReady()) << "the bar and the markers are laid out";
  EXPECT_TRUE(Shown(INSTANT_REPLAY_VIEWER_ELEMENT)) << "the viewer's element";
  const std::vector<uint32_t> opened = ReadFrame();
  EXPECT_GT(Lit(opened), 900) << "the viewer draws the scene";
  EXPECT_GT(Changed(paused, opened), 20000) << "through its own camera, not the match's";
  // The players shown are posed from the recording: each on-court player's
  // model has a replayed pose, its root where the position puts him.
  std::vector<std::pair<const KZMATRIX*, std::vector<float>>> roots;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (const KZMATRIX* m = PlayerModel_GetReplayPose(Actor_GetPlayerRow(a)))
      roots.push_back({m, {m[0].m[3][0], m[0].m[3][1], m[0].m[3][2]}});
  EXPECT_GE(roots.size(), 10u) << "the viewer's draw poses the replayed players";

  // The rewind key held: the position goes back at the digital strength's
  // speed, 2.25 x 0.6^3 + 0.25 = 0.736 of the frames' time.
  const float before = Replay_GetPlayPosition(stream);
  const SDL_Scancode rewind = key_codes::KeyOfCode(kRewindCode);
  ASSERT_NE(rewind, SDL_SCANCODE_UNKNOWN) << "a key for the rewind button";
  Key(rewind, true);
  Frame();
  const float start = Replay_GetPlayPosition(stream);
  float seconds = 0.0f;
  for (int32_t i = 0; i < 60; ++i) {
    Frame();
    seconds += process->frame_seconds;
  }
  const float end = Replay_GetPlayPosition(stream);
  Key(rewind, false);
  Frames(2);
  EXPECT_LT(start, before + 1e-3f);
  EXPECT_NEAR(start - end, 0.736f * seconds, 0.736f * 2.0f / 60.0f) << seconds << " s of frames";
  const std::vector<uint32_t> scrubbed = ReadFrame();
  EXPECT_GT(Lit(scrubbed), 900);
  // Scrubbed back, the players stand where they stood then: the models
  // moved, and so did the drawn frame under the viewer's still camera.
  float moved = 0.0f;
  for (const auto& [m, then] : roots)
    for (int32_t k = 0; k < 3; ++k) moved += std::fabs(m[0].m[3][k] - then[k]);
  EXPECT_GT(moved, 10.0f) << "the replayed models moved";
  EXPECT_GT(Changed(opened, scrubbed), 200) << "the scrubbed frame shows the players moved";

  // The options key opens the options dialog over the viewer: a match's
  // items in order. Choosing a clip seeks to its start.
  DIALOG_USER user;
  user.results = {3};
  VelkoMenu_SetDialogAnswers(&user.table);
  const SDL_Scancode options = KeyOfButton(INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD].options);
  ASSERT_NE(options, SDL_SCANCODE_UNKNOWN);
  Tap(options);
  Frames(2);
  ASSERT_EQ(user.boxes.size(), 1u) << "the options dialog";
  EXPECT_EQ(user.boxes[0].text, 0xf8a8e5b0u);
  const std::vector<std::pair<uint32_t, int32_t>> items = {
      {0xda0f6693u, 0}, {0x5b328cb4u, 2}, {0xa8bd047eu, 3}, {Replay_GetMenuText(18), 8}};
  EXPECT_EQ(user.boxes[0].buttons, items);
  EXPECT_EQ(Replay_GetInstantReplayMode(), static_cast<uint32_t>(INSTANT_REPLAY_MODE_CHOOSE_CLIP));
  EXPECT_EQ(Replay_GetInstantReplayMarking(), 1u);
  EXPECT_LT(Replay_GetPlayPosition(stream), 0.05f);
  // The confirm key marks the start, 4 s on it marks the end, the finish
  // key keeps the clip: the stream holds only the span from then on.
  const float window = Replay_GetWindowLength(stream);
  ASSERT_GT(window, 6.0f);
  const SDL_Scancode confirm = KeyOfButton(INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD].confirm);
  const SDL_Scancode finish = KeyOfButton(INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD].finish);
  ASSERT_NE(confirm, SDL_SCANCODE_UNKNOWN);
  ASSERT_NE(finish, SDL_SCANCODE_UNKNOWN);
  Replay_Seek(stream, 1.0f);
  Tap(confirm);
  EXPECT_EQ(Replay_GetInstantReplayMarking(), 2u);
  Replay_Seek(stream, 5.0f);
  Tap(confirm);
  EXPECT_EQ(Replay_GetInstantReplayMarking(), 3u);
  Tap(finish);
  Frames(2);
  EXPECT_EQ(Replay_GetInstantReplayMode(), 0u) << "kept";
  EXPECT_NEAR(Replay_GetWindowLength(stream), 4.0f, 0.1f) << "of a window of " << window << " s";

  // A picture: the picture option grabs the next frame and saves it as a
  // JPEG picture on the user's desktop, and the box says so.
  // The scripted broadcast's segments leave the screen transitions off;
  // the grab is one. The game's window is in front.
  {
    file_test::TEMP_FOLDER home;
    // The user's folders point at the temporary home until the block ends,
    // a failed assertion too.
    struct KEPT_ENV {
      const char* name;
      bool had;
      std::string value;
      explicit KEPT_ENV(const char* n) : name(n), had(getenv(n) != nullptr), value(had ? getenv(n) : "") {}
      ~KEPT_ENV() {
        if (had) setenv(name, value.c_str(), 1);
        else unsetenv(name);
      }
    } kept_home("HOME"), kept_config("XDG_CONFIG_HOME");
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::filesystem::create_directories(home / "Desktop");
    SDL_Event focus = {};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    Frame();
    user.boxes.clear();
    const int32_t transitions = Gfx_AreScreenTransitionsEnabled();
    Gfx_SetScreenTransitionsEnabled(1);
    Replay_ApplyInstantReplayOption(5);
    for (int32_t i = 0; i < 30 && Replay_GetInstantReplayMode() != 0; ++i) Frame();
    // Over the held match nothing steps the grab's transition: it is let
    // go by the next one. The viewer plays on a while.
    Frames(120);
    Gfx_SetScreenTransitionsEnabled(transitions);
    EXPECT_EQ(Replay_GetInstantReplayMode(), 0u);
    ASSERT_FALSE(user.boxes.empty()) << "a box after the picture";
    EXPECT_EQ(user.boxes.back().text, REPLAY_TEXT_PICTURE_SAVED);
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Desktop")) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u) << "one picture file";
    EXPECT_EQ(pictures[0].extension(), ".jpg");
    std::ifstream picture(pictures[0], std::ios::binary);
    const int first = picture.get(), second = picture.get();
    EXPECT_EQ(first, 0xFF);
    EXPECT_EQ(second, 0xD8) << "a JPEG stream";
    EXPECT_GT(std::filesystem::file_size(pictures[0]), 2000u) << "of the grabbed frame";
  }

  VelkoMenu_SetDialogAnswers(nullptr);

  // The exit key leaves the viewer: the pause screen again, recording on.
  Tap(key_codes::KeyOfCode(kExitCode));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEndPage_GetPauseMenu());
  EXPECT_EQ(Replay_IsInstantReplayActive(), 0);
  EXPECT_EQ(Replay_IsCapturing(), 1);
  EXPECT_EQ(Arena_IsDofEnabled(), dof_before) << "the arena's shared word as before the viewer";
  EXPECT_FALSE(Shown(INSTANT_REPLAY_TIMELINE_BAR)) << "the strip goes with the viewer";
  EXPECT_FALSE(Shown(INSTANT_REPLAY_VIEWER_ELEMENT));

  // Up to resume: the pause screen as it first showed, over the held match
  // as it looked before the viewer posed its players.
  Tap(SDL_SCANCODE_UP);
  EXPECT_EQ(FrontEndPage_GetPauseRow(), FRONTEND_PAUSE_ROW_RESUME);
  Frames(2);
  const std::vector<uint32_t> left = ReadFrame();
  EXPECT_LT(Changed(paused, left), 200) << "the held match as it was, changed within " << ChangedBox(paused, left);
  // Confirm: the match plays on.
  Tap(SDL_SCANCODE_RETURN);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &MATCH_SCREEN);
  EXPECT_EQ(Main_IsMatchHeld(), 0);
  Frames(120);
  EXPECT_LT(Rules_GetGameClock(), clock) << "the game clock runs again";
}

}  // namespace instant_replay_game_frame_test
