// A game played through the program's own path: the shipped data set of the
// build and user folders of its own (a fresh temporary folder, removed
// after the test). The including source defines KZ_BINARY_DIR.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "presentation/replay/director_events.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"

namespace program_game {

inline std::string DataSet() { return std::string(KZ_BINARY_DIR) + "/bin/"; }

class PROGRAM_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = kzmatch_child::TempFolder();
    ASSERT_FALSE(home_.empty());
    std::string error;
    ASSERT_EQ(KzMatch_OpenProgram(DataSet(), home_.c_str(), nullptr, &error), 1) << error;
  }
  void TearDown() override {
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
};

}  // namespace program_game
