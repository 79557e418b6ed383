// Take selectors: probing the commentary lookup for the takes that speak a
// value, the public-address alternates, the spoken clock and the tenths
// base, and the table's rows answering from a made-up game state.
#include "audio/speech/speech_lookup.h"
#include "audio/speech/take_selectors.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "audio/speech/speech_index.h"
#include "audio/system/audio_services.h"
#include "engine/math/random.h"
#include "tests/audio/speech/speech_fixture.h"

namespace take_selectors_test {
namespace {

using speech_fixture::BANK;
using speech_fixture::BOUND_INDEX;

int g_home = 0, g_away = 0;

class TakeSelectors : public ::testing::Test {
 protected:
  void SetUp() override {
    // Line 9630: takes 251, 252; 9080: 451, 452; 44001: 23 and 10023.
    SPEECH_INDEX_DESCRIPTION d;
    d.entry_count = 6;
    SPEECH_INDEX_RECORD c;
    c.keys = {9080, 9630, 44001};
    c.mask = 1;
    c.bases = {0, 2, 4};
    c.lists = {{451, 452}, {251, 252}, {23, 10023}};
    d.c = {c};
    index = std::make_unique<BOUND_INDEX>(d);
    ASSERT_TRUE(index->ok) << Audio_GetSpeechIndexError();
    lookup.Bind(index->data, &bank.bank);
    Audio_GetOwnSpeechLookup(0)->AddChild(&lookup);
    Util_GetGameRandomGenerator().Seed(9);
    Audio_GetMatchSoundRandom().Seed(9);
    AUDIO_SERVICES s{};
    s.Rules_GetScore = [](int32_t side) { return side == 0 ? 88 : 80; };
    s.Rules_GetGameClock = []() { return 183.5f; };
    s.Rules_GetShotClock = []() { return 14.5f; };
    s.Rules_GetPeriod = []() { return 6; };
    s.Match_GetHomeTeam = []() -> const void* { return &g_home; };
    s.Match_GetAwayTeam = []() -> const void* { return &g_away; };
    s.Arena_GetTeamSpeechNumber = [](const void* t) { return t == &g_home ? 12 : 34; };
    services = s;
    Audio_SetServices(&services);
  }
  void TearDown() override {
    Audio_GetOwnSpeechLookup(0)->UnlinkAll();
    lookup.Unbind();
    Audio_SetServices(nullptr);
  }
  BANK bank{6};
  std::unique_ptr<BOUND_INDEX> index;
  SPEECH_STREAM_INDEX lookup;
  AUDIO_SERVICES services{};
};

TEST_F(TakeSelectors, ProbesSpeakTheValueOrTheBase) {
  std::set<int32_t> takes;
  for (int i = 0; i < 40; ++i) takes.insert(Audio_ProbeTakes(9630, 250, 0));
  EXPECT_EQ(takes, (std::set<int32_t>{251, 252})) << "25.0 points";
  EXPECT_EQ(Audio_ProbeTakes(9631, 250, 0), 250) << "no recordings: the base";
  EXPECT_EQ(Audio_TenthsBase(4.45f), 450);
  EXPECT_EQ(Audio_TenthsBase(4.2f), 410);
  EXPECT_EQ(Audio_TenthsBase(4.8f), 490);
  EXPECT_EQ(Audio_RoundedBase(4.75f), 500);
  takes.clear();
  for (int i = 0; i < 40; ++i) takes.insert(Audio_ProbeTakes(9080, Audio_TenthsBase(4.45f), 0));
  EXPECT_EQ(takes, (std::set<int32_t>{451, 452}));
  takes.clear();
  for (int i = 0; i < 40; ++i) takes.insert(Audio_ProbeTakes(9630, 251, 1));
  EXPECT_EQ(takes, (std::set<int32_t>{251, 252})) << "from zero: B itself is probed";
  struct CLOCK {
    float seconds;
    int32_t take;
  } clocks[] = {{183, 255}, {205, 320}, {180, 255}, {190, 305}, {230, 340}, {236, 355}};
  for (const CLOCK& c : clocks) EXPECT_EQ(Audio_SpokenClockTake(c.seconds), c.take) << c.seconds;
  takes.clear();
  for (int i = 0; i < 60; ++i) takes.insert(Audio_PickAlternateTake(&lookup, 44001, 23));
  EXPECT_EQ(takes, (std::set<int32_t>{23, 10023})) << "never 20023";
}

TEST_F(TakeSelectors, RowsAnswerFromTheGameState) {
  struct ROW {
    int32_t line, take;
  } rows[] = {
      {6501, 88},  {6505, 88},  {6503, 80},  {2370, 8},   {6419, 8},   {6651, 255}, {6656, 183},
      {6666, 5},   {6664, 14},  {18814, 7},  {54817, 7},  {46400, 1},  {46402, 1},  {46049, -1},
      {8033, 12},  {31001, 12}, {8032, 34},  {55539, 34}, {6020, 12},  {8080, 80},  {9962, 80},
      {8003, INT_MAX},          {1483, 1},   {5753, 1},   {6202, 1},   {57043, 1},  {23437, 0},
      {9630, 9999},  // no presentation player: the absent answer
  };
  for (const ROW& r : rows) {
    COMMENTARY_TAKE_SELECTOR f = Audio_FindTakeSelector(r.line);
    ASSERT_NE(f, nullptr) << r.line;
    EXPECT_EQ(f(r.line), r.take) << r.line;
  }
  EXPECT_EQ(Audio_FindTakeSelector(7001), nullptr);
  EXPECT_EQ(Audio_FindTakeSelector(6502), nullptr);
  EXPECT_EQ(Audio_FindTakeSelector(23535), Audio_FindTakeSelector(9630)) << "one selector, many rows";
  EXPECT_NE(Audio_FindTakeSelector(8088), Audio_FindTakeSelector(9630)) << "the from-zero form";
  // The game clock at the shot clock's end: (183.5 - 14.5) x 10, no takes.
  EXPECT_EQ(Audio_FindTakeSelector(6669)(6669), 1690);
  EXPECT_EQ(Audio_FindTakeSelector(6652)(6652), 140);
  EXPECT_EQ(PA_TAKE_SELECTOR_ROWS, 141);
  ASSERT_NE(Audio_FindPATakeSelector(44170), nullptr);
  EXPECT_EQ(Audio_FindPATakeSelector(44170)(&lookup, 44170), 5) << "quarter clamped to 5";
  EXPECT_EQ(Audio_FindPATakeSelector(37004)(&lookup, 37004), 999) << "no public-address number";
  EXPECT_EQ(Audio_FindPATakeSelector(12345), nullptr);
}

}  // namespace
}  // namespace take_selectors_test
