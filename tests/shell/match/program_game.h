// A game played through the program's own path: the shipped data set of the
// build and user folders of its own (a fresh temporary folder, removed
// after the test). The including source defines KZ_BINARY_DIR.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "presentation/replay/director_events.h"
#include "shell/main/run/frame.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"

namespace program_game {

inline std::string DataSet() { return std::string(KZ_BINARY_DIR) + "/bin/"; }

class PROGRAM_GAME : public ::testing::Test {
 protected:
  // 0: the headless frames skip their drawing, as kzmatch's do
  // (UNDRAWN_PROGRAM_GAME).
  explicit PROGRAM_GAME(int32_t drawn = 1) : drawn_(drawn) {}
  void SetUp() override {
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(DataSet(), home_.c_str(), nullptr, &error), 1) << error;
    shown_ = Main_GetFramesShown();
    if (!drawn_ && !KzMatch_IsWindowShown()) Main_SetFramesShown(0);
  }
  void TearDown() override {
    Main_SetFramesShown(shown_);
    // The program stays open for the rest of the process, and its last
    // game's director-event listeners stay listed until the next game's
    // start: a test's watcher on its stack would be called by whatever
    // posts an event next. The history's clear drops them, as a game's
    // start does, and leaves the history closed.
    Replay_ClearHistory();
    Replay_ResetHistory();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  std::string home_;
  int32_t drawn_ = 1, shown_ = 1;
};

// For a test whose checks read no drawn frame and nothing that drawing
// leaves (only its games' play, sounds and records): skipping the drawing
// leaves play as it is and saves half of a frame's time under the
// sanitizers.
class UNDRAWN_PROGRAM_GAME : public PROGRAM_GAME {
 protected:
  UNDRAWN_PROGRAM_GAME() : PROGRAM_GAME(0) {}
};

}  // namespace program_game
