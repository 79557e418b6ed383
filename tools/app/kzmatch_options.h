// kzmatch's command line: what it asks for, read without the program, so a
// bad line is refused before anything loads.
#pragma once
#include <cstdint>
#include <string>

struct KZMATCH_COMMAND {
  // A team is named by its roster index or its abbreviation; empty: the
  // default (home 0, away 1).
  std::string home, away;
  uint32_t seed = 1;
  int32_t period_minutes = 12;
  std::string roster;  // a roster package in place of the data set's
  std::string data;    // the data set's folder; empty: beside the program
  int32_t save = 0;
  int32_t quiet = 0;  // no progress line, even on a terminal
  int32_t flow = 0;   // a line for each presentation state entered and left
  int32_t plays = 0;  // a line for each possession's start and each shot's release
  int32_t help = 0;
  int32_t street_kind = -1;  // a street event's kind (see below); -1 the normal game
  int32_t target_score = 0;  // the street game's target; 0 the front end's default
  // Watching: the game drawn in a window of this size, paced to 60 frames
  // a second unless fast; pictures of the drawn frame into a folder.
  int32_t window = 0;
  int32_t width = 1280, height = 720;
  int32_t fast = 0;
  std::string shots;
};

constexpr int32_t KZMATCH_MIN_PERIOD_MINUTES = 1;
constexpr int32_t KZMATCH_MAX_PERIOD_MINUTES = 12;
// The street events a game can start: 0 and 1 the ladder battle two and
// three a side (the front end's record of the home team's players against
// rungs of the away team's), 2 HORSE, 3 21, 4..6 the half-court legends
// game one to three a side, 7 and 8 the full-court legends game four and
// five a side.
constexpr int32_t KZMATCH_MIN_STREET_KIND = 0;
constexpr int32_t KZMATCH_MAX_STREET_KIND = 8;
constexpr int32_t KZMATCH_MAX_TARGET_SCORE = 99;
constexpr int32_t KZMATCH_MIN_WIDTH = 320, KZMATCH_MIN_HEIGHT = 200;
constexpr int32_t KZMATCH_MAX_WIDTH = 7680, KZMATCH_MAX_HEIGHT = 4320;

// 1 with the command filled; 0 with one line saying what is wrong.
int32_t KzMatch_ParseCommand(int argc, const char* const* argv, KZMATCH_COMMAND* command, std::string* error);
// The usage text.
const char* KzMatch_Usage();
