// The kzmatch tool's input: its command line, the roster file it may be
// given, and what the tool says and leaves behind when the input is bad.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "league/roster/roster_data.h"
#include "shell/save/save_types.h"
#include "tests/league/roster_fixture.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_options.h"
#include "tools/app/kzmatch_roster.h"

namespace kzmatch_test {

using kzmatch_child::CHILD;

KZMATCH_COMMAND Parse(std::vector<const char*> args, std::string* error, int32_t* ok) {
  args.insert(args.begin(), "kzmatch");
  KZMATCH_COMMAND command;
  *ok = KzMatch_ParseCommand(static_cast<int>(args.size()), args.data(), &command, error);
  return command;
}

TEST(KZMATCH_COMMAND, ReadsItsOptionsAndRefusesEachBadOneWithOneLine) {
  std::string error;
  int32_t ok = 0;
  KZMATCH_COMMAND c = Parse({}, &error, &ok);
  ASSERT_EQ(ok, 1);
  EXPECT_TRUE(c.home.empty() && c.away.empty() && c.roster.empty() && c.data.empty());
  EXPECT_EQ(c.seed, 1u);
  EXPECT_EQ(c.period_minutes, 12);
  EXPECT_EQ(c.save, 0);
  EXPECT_EQ(c.quiet, 0);
  EXPECT_EQ(c.flow, 0);
  EXPECT_EQ(c.plays, 0);
  c = Parse({"--home", "3", "--away", "bos", "--seed", "4294967295", "--period-minutes", "1", "--save", "--quiet",
             "--roster", "r.ROS", "--data", "d/", "--flow", "--plays"},
            &error, &ok);
  ASSERT_EQ(ok, 1) << error;
  EXPECT_EQ(c.home, "3");
  EXPECT_EQ(c.away, "bos");
  EXPECT_EQ(c.seed, 4294967295u);
  EXPECT_EQ(c.period_minutes, 1);
  EXPECT_EQ(c.save, 1);
  EXPECT_EQ(c.quiet, 1);
  EXPECT_EQ(c.flow, 1);
  EXPECT_EQ(c.plays, 1);
  EXPECT_EQ(c.roster, "r.ROS");
  EXPECT_EQ(c.data, "d/");
  EXPECT_EQ(c.street_kind, -1);
  c = Parse({"--street", "6", "--target", "11"}, &error, &ok);
  ASSERT_EQ(ok, 1) << error;
  EXPECT_EQ(c.street_kind, 6);
  EXPECT_EQ(c.target_score, 11);
  c = Parse({"--window", "--size", "320x200", "--fast", "--shots", "pictures"}, &error, &ok);
  ASSERT_EQ(ok, 1) << error;
  EXPECT_EQ(c.window, 1);
  EXPECT_EQ(c.width, 320);
  EXPECT_EQ(c.height, 200);
  EXPECT_EQ(c.fast, 1);
  EXPECT_EQ(c.shots, "pictures");
  c = Parse({"--window", "--size", "7680x4320"}, &error, &ok);
  ASSERT_EQ(ok, 1) << error;
  EXPECT_EQ(c.width * 10000 + c.height, 76804320);
  EXPECT_EQ(Parse({"--window"}, &error, &ok).width, 1280);

  const struct {
    std::vector<const char*> args;
    const char* says;
  } bad[] = {
      {{"--homes", "1"}, "unknown option"},       {{"-x"}, "unknown option"},
      {{"--seed"}, "needs a value"},              {{"--seed", "-1"}, "bad seed"},
      {{"--seed", "4294967296"}, "bad seed"},     {{"--seed", "12ab"}, "bad seed"},
      {{"--seed", ""}, "bad seed"},               {{"--seed", "99999999999999999999"}, "bad seed"},
      {{"--period-minutes", "0"}, "bad period"},  {{"--period-minutes", "13"}, "bad period"},
      {{"--period-minutes", "2.5"}, "bad period"}, {{"--home", ""}, "bad team"},
      {{"--roster", ""}, "needs a path"},         {{"--seed", "1", "--seed", "2"}, "given twice"},
      {{"--street", "-1"}, "bad street game"},     {{"--street", "9"}, "bad street game"},
      {{"--street", "6", "--target", "0"}, "bad target"}, {{"--street", "6", "--target", "100"}, "bad target"},
      {{"--target", "11"}, "needs --street"},
      {{"--window", "--size", "319x200"}, "bad size"}, {{"--window", "--size", "7681x4320"}, "bad size"},
      {{"--window", "--size", "640x199"}, "bad size"}, {{"--window", "--size", "640x4321"}, "bad size"},
      {{"--window", "--size", "640"}, "bad size"},     {{"--window", "--size", "x480"}, "bad size"},
      {{"--size", "640x480"}, "needs --window"},       {{"--fast"}, "needs --window"},
      {{"--shots", ""}, "needs a path"},
  };
  for (const auto& b : bad) {
    error.clear();
    Parse(b.args, &error, &ok);
    EXPECT_EQ(ok, 0) << b.says;
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

class KZMATCH_ROSTER : public roster_fixture::ROSTER_TEST {
 protected:
  // The installed roster as the program's roster save writes it.
  static std::string SaveImage() {
    std::string image(SAVE_HEADER_SIZE + RosterData_GetSaveSize(), '\0');
    RosterData_SaveTo(image.data() + SAVE_HEADER_SIZE);
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }
};

TEST_F(KZMATCH_ROSTER, ARosterSaveIsCheckedWholeBeforeItIsInstalled) {
  LoadDefault();
  const std::string image = SaveImage();
  std::string error;
  EXPECT_EQ(KzMatch_CheckRosterImage(image.data(), static_cast<uint32_t>(image.size()), &error), 1) << error;

  std::string flipped = image;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  // A payload the header vouches for that is no roster: its count is cut.
  std::string restamped(image.begin(), image.begin() + SAVE_HEADER_SIZE + 64);
  const uint32_t count = 60;
  std::memcpy(restamped.data() + SAVE_HEADER_SIZE, &count, sizeof count);
  Main_StampSaveHeader(restamped.data(), static_cast<uint32_t>(restamped.size()));
  for (const std::string& damaged :
       {flipped, image.substr(0, image.size() - 1), image.substr(0, SAVE_HEADER_SIZE), std::string(), restamped}) {
    error.clear();
    EXPECT_EQ(KzMatch_CheckRosterImage(damaged.data(), static_cast<uint32_t>(damaged.size()), &error), 0)
        << damaged.size();
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  }
  // What installs is what was saved.
  EXPECT_EQ(KzMatch_InstallRosterImage(image, &error), 1) << error;
  EXPECT_EQ(SaveImage(), image);
}

// The tool refuses with exit 2 and one line on stderr, and leaves its user
// folders empty.
TEST(KZMATCH_TOOL, BadInputIsRefusedWithOneLineAndExitTwo) {
  const std::string folder = kzmatch_child::TempFolder();
  const std::string junk = folder + "/junk.ROS";
  {
    std::ofstream out(junk, std::ios::binary);
    out << std::string(4096, 'x');
  }
  const struct {
    std::vector<std::string> args;
    const char* says;
  } bad[] = {
      {{"--away"}, "needs a value"},
      {{"--seed", "x"}, "bad seed"},
      {{"--home", "999"}, "unknown team '999'"},
      {{"--away", "nobody"}, "unknown team 'nobody'"},
      {{"--home", "1"}, "cannot play itself"},
      {{"--roster", junk}, "damaged"},
      {{"--roster", junk + ".missing"}, "cannot read"},
      // The tests run with the dummy video driver: no display for a window.
      {{"--window"}, "no display"},
      {{"--window", "--size", "100x100"}, "bad size"},
      {{"--shots", "/proc/kzmatch_pictures"}, "cannot write pictures"},
  };
  for (const auto& b : bad) {
    CHILD child;
    child.Start(b.args, {{"SDL_VIDEODRIVER", "dummy"}});
    EXPECT_EQ(child.Wait(), 2) << b.says;
    const std::string said = child.Errors();
    EXPECT_NE(said.find(b.says), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_EQ(child.Output(), "");
    EXPECT_TRUE(kzmatch_child::IsEmptyFolder(child.home)) << b.says;
    child.Remove();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// The play log of a short game: one possession line each time a team
// gains the ball, as many as the box score counts, and a shot line for
// each release, at least one per field-goal attempt, each with its period's
// clock running down and a shot clock within its length while it runs.
TEST(KZMATCH_TOOL, PlaysLogsEachPossessionAndShot) {
  CHILD child;
  child.Start({"--period-minutes", "1", "--seed", "3", "--quiet", "--plays"}, {{"SDL_VIDEODRIVER", "dummy"}});
  ASSERT_EQ(child.Wait(), 0) << child.Output() << child.Errors();
  std::istringstream out(child.Output());
  std::string line;
  int32_t possessions = 0, shots = 0, counted = 0, attempts = 0, last_period = 0;
  float last_clock = 1e9f;
  while (std::getline(out, line)) {
    char what[16] = {};
    int32_t side = -1, period = 0, state = 0;
    float clock = 0.0f, shot_clock = 0.0f;
    if (std::sscanf(line.c_str(), "play: %15s %d, period %d, clock %f, shot clock %f, game state %d", what, &side,
                    &period, &clock, &shot_clock, &state) == 6) {
      EXPECT_TRUE(side == 0 || side == 1) << line;
      if (period != last_period) last_clock = 1e9f;
      EXPECT_LE(clock, last_clock) << line;
      EXPECT_GE(shot_clock, 0.0f) << line;
      // Above its length it is off: the game clock runs out first.
      if (shot_clock > 24.0f) EXPECT_LT(clock, 24.0f) << line;
      last_period = period;
      last_clock = clock;
      possessions += std::strcmp(what, "possession,") == 0 || std::strcmp(what, "possession") == 0;
      shots += std::strcmp(what, "shot") == 0;
      continue;
    }
    int32_t n = 0;
    if (line.find(" possessions, ") != std::string::npos && std::sscanf(line.c_str(), "%d possessions,", &n) == 1)
      counted += n;
    int32_t made = 0, tried = 0;
    if (line.rfind("Totals", 0) == 0) {
      float minutes = 0.0f;
      int32_t points = 0, rebounds = 0, assists = 0;
      if (std::sscanf(line.c_str(), "Totals %f %d %d %d %d-%d", &minutes, &points, &rebounds, &assists, &made, &tried) == 6)
        attempts += tried;
    }
  }
  EXPECT_GT(possessions, 4);
  EXPECT_EQ(possessions, counted) << "the box score's possessions";
  EXPECT_GE(shots, attempts) << "a release for every field-goal attempt";
  EXPECT_GT(attempts, 0);
}

}  // namespace kzmatch_test
