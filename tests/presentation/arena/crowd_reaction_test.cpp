#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/crowd/crowd_fsm.h"
#include "presentation/arena/crowd/crowd_reaction.h"
#include "tools/crowd/crowd_writer.h"

namespace crowd_reaction_test {
namespace {

// The world the selection reads, set per test.
struct WORLD {
  float progress = 0.0f;
  int32_t play_type = 0;
  int32_t playoffs = 0;
  int32_t venue = -1;
  int32_t home = -1;
  int32_t score = 0;
  int32_t light_setup = 0;
  int32_t era = 12;
};
WORLD world;

CROWD_REACTION_SERVICES WorldServices() {
  CROWD_REACTION_SERVICES s;
  s.Presentation_GetCrowdMoodProgress = [](int32_t) { return world.progress; };
  s.FrontEnd_GetArenaAmbienceFlag = [] { return 1; };
  s.GameMode_GetPlayType = [] { return world.play_type; };
  s.GameMode_GetHistoricEra = [] { return world.era; };
  s.Main_IsPlayoffGame = [] { return world.playoffs; };
  s.venue_id = [] { return world.venue; };
  s.home_team_id = [] { return world.home; };
  s.Rules_GetTeamOneScore = [] { return world.score; };
  s.Arena_GetVenueLightSetup = [] { return world.light_setup; };
  return s;
}

// Slots with the spread's limit of 60, started on a default machine.
struct REACTION_FIXTURE : ::testing::Test {
  void SetUp() override {
    world = WORLD{};
    const CROWD_REACTION_SERVICES s = WorldServices();
    Arena_SetCrowdReactionServices(&s);
    Arena_ResetCrowdReactionState();
    ASSERT_TRUE(StartSlots());
  }
  void TearDown() override {
    Arena_StopCrowdAnimation();
    Arena_SetCrowdFsms(nullptr, nullptr);
    Arena_SetCrowdReactionServices(nullptr);
    Window_FreePages(pages, KZWINDOW_GRANULE);
  }
  bool StartSlots() {
    const std::vector<uint8_t> bytes = CrowdWriter_BuildFsm(CrowdWriter_MakeMachine(0, 0));
    pages = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    std::memcpy(pages, bytes.data(), bytes.size());
    CROWDANIM_FSM* fsm = Arena_FixUpCrowdAnimFsm(pages, bytes.size());
    Arena_SetCrowdFsms(fsm, fsm);
    return fsm && Arena_StartCrowdSlots(0, nullptr, nullptr) == 1;
  }
  uint8_t* pages = nullptr;
  CROWD_ANIM_SLOT Slot(int32_t index, int32_t accepted = -1) {
    CROWD_ANIM_SLOT s{};
    s.index = index;
    s.accepted_kind = accepted;
    s.delay = CROWD_NO_TIMER;
    s.hold = CROWD_NO_TIMER;
    return s;
  }
};

TEST_F(REACTION_FIXTURE, TheSpreadGivesFoamFingersTheMainKindAndTheCalmFallback) {
  struct CASE {
    int32_t mood;
    float progress;
    int32_t index;
    int32_t kind;
  };
  const CASE cases[] = {
      {4, 0.6f, 0, 10},   // fraction 0 < 0.02 with progress over 0.5
      {4, 0.4f, 0, 2},    // no fingers at 0.4: the main share 0.2
      {4, 0.4f, 11, 2},   // fraction 0.183
      {4, 0.4f, 13, 1},   // fraction 0.217: calm
      {4, 1.0f, 40, 1},   // beyond the main share 0.5
      {5, 0.0f, 0, 10},   // kind 3 at progress 0 goes on to kind 2's fingers
      {5, 0.0f, 2, 2},    // and its main share
      {5, 1.0f, 35, 2},   // kind 3 continues into 2 (N = 30, t = 0.675)
      {5, 1.0f, 55, 1},   // (55 mod 30) / 30 = 0.83: beyond both
      {6, 1.0f, 0, 11},   // kind 7's signs
      {0, 1.0f, 30, 1},   // calm answers itself
      {3, 1.0f, 50, 7},   // kind 6 while mood 3 falls to 7
  };
  for (const CASE& c : cases) {
    world.progress = c.progress;
    CROWD_ANIM_SLOT s = Slot(c.index, 1);
    EXPECT_EQ(Arena_ChooseCrowdReaction(1, &s, c.mood), c.kind)
        << "mood " << c.mood << " progress " << c.progress << " slot " << c.index;
  }
  // Kind 7 spreads into 3, then 2 at 1.35 times its share: no foam
  // fingers from the third step on, so none at all from kind 7.
  world.progress = 1.0f;
  int32_t twos = 0;
  for (int32_t j = 0; j < 60; ++j) {
    CROWD_ANIM_SLOT s = Slot(j, 1);
    const int32_t k = Arena_ChooseCrowdReaction(1, &s, 6);
    EXPECT_NE(k, 10) << j;
    twos += k == 2;
  }
  EXPECT_GT(twos, 0);
}

TEST_F(REACTION_FIXTURE, TheCalmWaveReachesSlot59After492SecondsOr1229InPlayoffs) {
  for (int32_t playoffs = 0; playoffs < 2; ++playoffs) {
    world.playoffs = playoffs;
    CROWD_ANIM_SLOT first = Slot(0, 2), last = Slot(59, 2);
    EXPECT_EQ(Arena_ChooseCrowdReaction(1, &first, 0), 1);
    EXPECT_EQ(Arena_ChooseCrowdReaction(1, &last, 0), 2);
    EXPECT_NEAR(last.delay, playoffs ? 12.29f : 4.92f, 0.01f);
    last.delay -= playoffs ? 12.28f : 4.91f;
    EXPECT_EQ(Arena_ChooseCrowdReaction(1, &last, 0), 2);
    last.delay -= 0.02f;
    EXPECT_EQ(Arena_ChooseCrowdReaction(1, &last, 0), 1);
    EXPECT_EQ(last.accepted_kind, 1);
  }
}

TEST_F(REACTION_FIXTURE, SituationsOverrideTheMood) {
  // A forced reaction of priority 3 wins over every mood kind but 7.
  Arena_SetForcedReaction(8);
  world.progress = 1.0f;
  for (int32_t mood = 0; mood < 7; ++mood) {
    CROWD_ANIM_SLOT s = Slot(1, -1);
    s.flags = 1;
    int32_t out = -1;
    const int32_t k = Arena_AdjustCrowdReaction(&s, Arena_GetMoodKind(mood), &out);
    EXPECT_EQ(k, Arena_GetMoodKind(mood) == 7 ? 7 : 8) << mood;
  }
  Arena_SetForcedReaction(0);
  // Venue 19 at home before team one scores: 53 of 60 slots take kind 6.
  world.venue = 19;
  world.home = 19;
  int32_t sixes = 0;
  for (int32_t j = 0; j < 60; ++j) {
    CROWD_ANIM_SLOT s = Slot(j);
    int32_t out = 0;
    sixes += Arena_AdjustCrowdReaction(&s, 1, &out) == 6;
  }
  EXPECT_EQ(sixes, 53);
  world.score = 2;
  CROWD_ANIM_SLOT s = Slot(0);
  int32_t out = 0;
  EXPECT_EQ(Arena_AdjustCrowdReaction(&s, 1, &out), 1);
  // Light set-up 10 gives towels; in a contest arena a towel shows as 7.
  world.light_setup = 10;
  EXPECT_EQ(Arena_AdjustCrowdReaction(&s, 1, &out), 8);
  world.play_type = 4;
  EXPECT_EQ(Arena_GetCrowdMode(), 1);
  CROWD_ANIM_SLOT t = Slot(3, 7);
  EXPECT_EQ(Arena_ChooseCrowdReaction(1, &t, 0), 7);
  world.play_type = 6;
  EXPECT_EQ(Arena_GetCrowdMode(), 2);
  // A forced kind is answered at once.
  Arena_ForceCrowdKind(7);
  EXPECT_EQ(Arena_ChooseCrowdReaction(1, &t, 0), 7);
  Arena_ClearForcedCrowdKind();
}

TEST_F(REACTION_FIXTURE, TablesDominanceAndMendedSpread) {
  EXPECT_EQ(Arena_GetPropMask(8, 0), 32);
  EXPECT_EQ(Arena_GetPropMask(8, 1), 16);
  EXPECT_EQ(Arena_GetPropMask(10, 1), 1);
  EXPECT_EQ(Arena_GetPropMask(11, 0), 64);
  EXPECT_EQ(Arena_GetPropMask(3, 0), 0);
  EXPECT_EQ(Arena_RemapContestReaction(16), 5);
  EXPECT_EQ(Arena_RemapContestReaction(9), 6);
  EXPECT_EQ(Arena_RemapContestReaction(12), 12);
  // The dominant reaction needs 12 slots heading for its class.
  CROWD_ANIM_SLOT s = Slot(0, 2);
  world.progress = 0.0f;
  Arena_ChooseCrowdReaction(1, &s, 4);  // last chosen: kind 2, class 4
  for (int32_t j = 0; j < 60; ++j) Arena_GetCrowdSlot(j)->heading_kind = j < 11 ? 2 : 1;
  EXPECT_EQ(Arena_GetDominantCrowdReaction(), 0);
  Arena_GetCrowdSlot(30)->heading_kind = 2;
  EXPECT_EQ(Arena_GetDominantCrowdReaction(), 4);
  // Kind 9 in a historic matchup: t = 1 keeps every slot on its kept kind.
  world.play_type = 8;
  world.progress = 1.0f;
  CROWD_ANIM_SLOT h = Slot(59, 1);
  EXPECT_EQ(Arena_ChooseCrowdReaction(9, &h, 0), 1);
}

struct TEAMS {
  int32_t play_type = 0;
  float capacity = 18000.0f;
  int32_t scene_only = 0;
  int32_t option_c = 0;
  int32_t division = 0;
  float interest = 0.5f;
};
TEAMS teams;

CROWD_ATTENDANCE_SERVICES AttendanceServices() {
  CROWD_ATTENDANCE_SERVICES s;
  s.GameMode_GetPlayType = [] { return teams.play_type; };
  s.Arena_IsSceneOnlyMode = [] { return teams.scene_only; };
  s.Arena_ComputeCrowdLevel = [](float out[4]) {
    out[0] = 0.5f;
    out[1] = 0.95f;
    out[2] = 0.75f;
    out[3] = 0.25f;
  };
  s.venue_capacity = [] { return teams.capacity; };
  s.GameMode_GetLocalOptionC = [] { return teams.option_c; };
  s.team_byte_124 = [](int32_t side) { return side == 0 ? 60 : 40; };
  s.home_team_float_156 = [] { return teams.interest; };
  s.home_division = [] { return teams.division; };
  s.Util_RandomFloatInRange = [](float a, float) { return a; };
  s.Arena_GetCrowdLevelForPhase = [](const float record[4]) { return record[0] * 0.5f; };
  return s;
}

TEST(CrowdAttendance, TheCasesByPlayTypeSceneOnlyTeamDataAndMinimumFill) {
  const CROWD_ATTENDANCE_SERVICES s = AttendanceServices();
  Arena_SetCrowdAttendanceServices(&s);
  struct CASE {
    const char* what;
    TEAMS t;
    float level;
    int32_t home, away;
  };
  // Team data: a = 0.4, b = 0.6, f = 0.5: d = 0.8 x (-0.1 x 0.5 x 0.4) x
  // 0.5 + 0.1 = 0.092, c = 0.95 x 0.5 = 0.475, raised to the minimum fill.
  const CASE cases[] = {
      {"record", {0}, 0.5f, 6750, 2250},
      {"full", {2}, 1.0f, 15300, 2700},
      {"play type 3 at the minimum fill", {3}, 0.75f, 13500, 0},
      {"play type 3 in division 6", {3, 18000.0f, 0, 0, 6}, 0.25f, 4500, 0},
      {"contest without option C", {4}, 1.0f, 1, 0},
      {"contest with option C", {5, 18000.0f, 0, 1}, 0.75f, 13500, 0},
      {"scene-only contest: team data", {4, 18000.0f, 1}, 0.75f, 12258, 1242},
      {"capacity 0", {2, 0.0f}, 0.75f, 0, 0},
      {"team data in division 7", {9, 18000.0f, 0, 0, 7}, 0.475f, 7763, 786},
  };
  for (const CASE& c : cases) {
    teams = c.t;
    Arena_ResetAttendance();
    Arena_ComputeAttendance();
    EXPECT_NEAR(Arena_GetCrowdLevel(), c.level, 1e-5f) << c.what;
    EXPECT_EQ(Arena_GetHomeFanCount(), c.home) << c.what;
    EXPECT_EQ(Arena_GetAwayFanCount(), c.away) << c.what;
  }
  // Only the record's counts follow the game.
  teams = TEAMS{};
  Arena_ComputeAttendance();
  Arena_UpdateCrowdLevel();
  EXPECT_NEAR(Arena_GetCrowdLevel(), 0.25f, 1e-5f);
  EXPECT_EQ(Arena_GetHomeFanCount(), 3375);
  teams.play_type = 2;
  Arena_ResetAttendance();
  Arena_ComputeAttendance();
  Arena_UpdateCrowdLevel();
  EXPECT_FLOAT_EQ(Arena_GetCrowdLevel(), 1.0f);
  Arena_SetCrowdAttendanceServices(nullptr);
}

}  // namespace
}  // namespace crowd_reaction_test
