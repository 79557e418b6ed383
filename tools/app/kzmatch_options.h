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
  int32_t help = 0;
};

constexpr int32_t KZMATCH_MIN_PERIOD_MINUTES = 1;
constexpr int32_t KZMATCH_MAX_PERIOD_MINUTES = 12;

// 1 with the command filled; 0 with one line saying what is wrong.
int32_t KzMatch_ParseCommand(int argc, const char* const* argv, KZMATCH_COMMAND* command, std::string* error);
// The usage text.
const char* KzMatch_Usage();
