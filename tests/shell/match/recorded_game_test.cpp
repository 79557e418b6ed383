// A seeded game plays the same frames in every build. The Release build
// (gcc, optimised) recorded the gameplay fingerprint of each of the first
// frames of a default game in recorded_game.txt beside this file; the test
// build (clang, unoptimised, under the sanitizers) must play them bit for
// bit. When match play changes on purpose, record them again with
//     bash scripts/record_game.sh
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/players/order/game_fingerprint.h"
#include "tests/shell/match/kzmatch_child.h"
#include "tools/app/kzmatch_game.h"

namespace recorded_game_test {

const std::string kDataSet = std::string(KZ_BINARY_DIR) + "/bin/";
const std::string kRecording = std::string(KZ_SOURCE_DIR) + "/tests/shell/match/recorded_game.txt";

struct RECORDING {
  std::vector<std::string> arguments;  // kzmatch's, from the "# kzmatch" line
  uint32_t seed = 0;
  int32_t period_minutes = 0;
  std::vector<uint64_t> frames;
};

// "# kzmatch <arguments>" names the game; each other line is "frame hash".
bool ReadRecording(const std::string& path, RECORDING* r, std::string* error) {
  const auto fail = [error](const std::string& why) {
    *error = why;
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot read " + path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# kzmatch ", 0) == 0) {
      std::istringstream words(line.substr(10));
      for (std::string w; words >> w;) r->arguments.push_back(w);
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    long long frame = -1;
    unsigned long long hash = 0;
    if (std::sscanf(line.c_str(), "%lld %llx", &frame, &hash) != 2 || frame != static_cast<long long>(r->frames.size()))
      return fail("bad line: " + line);
    r->frames.push_back(hash);
  }
  for (size_t i = 0; i + 1 < r->arguments.size(); ++i) {
    if (r->arguments[i] == "--seed") r->seed = static_cast<uint32_t>(std::strtoul(r->arguments[i + 1].c_str(), nullptr, 10));
    if (r->arguments[i] == "--period-minutes") r->period_minutes = std::atoi(r->arguments[i + 1].c_str());
  }
  if (r->frames.empty() || !r->seed || !r->period_minutes) return fail("no game in " + path);
  return true;
}

void TakeFingerprint(int64_t, void* context) {
  static_cast<std::vector<uint64_t>*>(context)->push_back(Player_GetGameFingerprint());
}

TEST(RECORDED_GAME, TheTestBuildPlaysTheFramesTheReleaseBuildRecorded) {
  RECORDING recording;
  std::string error;
  ASSERT_TRUE(ReadRecording(kRecording, &recording, &error)) << error;
  const std::string home = kzmatch_child::TempFolder();
  ASSERT_FALSE(home.empty());
  ASSERT_EQ(KzMatch_OpenProgram(kDataSet, home.c_str(), nullptr, &error), 1) << error;

  KZMATCH_OPTIONS options;
  options.seed = recording.seed;
  options.period_minutes = recording.period_minutes;
  options.frame_limit = static_cast<int64_t>(recording.frames.size());
  std::vector<uint64_t> played;
  options.frame = &TakeFingerprint;
  options.context = &played;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  std::error_code ec;
  std::filesystem::remove_all(home, ec);

  size_t first = 0;
  while (first < played.size() && first < recording.frames.size() && played[first] == recording.frames[first]) ++first;
  std::string args;
  for (const std::string& a : recording.arguments) args += " " + a;
  EXPECT_EQ(first, recording.frames.size())
      << "the game parts from the Release build's at frame " << first << " (" << played.size() << " frames played). "
      << "Each build's words of that frame: KZMATCH_FINGERPRINT=<file> KZMATCH_FINGERPRINT_WORDS=" << first
      << " build/<build>/tools/kzmatch" << args << "; or, after a change of play on purpose, "
      << "bash scripts/record_game.sh";
}

}  // namespace recorded_game_test
