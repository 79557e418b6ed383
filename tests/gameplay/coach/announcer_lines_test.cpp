// The announcer's subject lines: team lines and their fallbacks, number
// lines, subjects without lines, and a player announced in a started
// match with the lip-sync of his line.
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "gameplay/coach/announcer_lines.h"
#include "league/records/teams/team_data.h"
#include "tests/support/match_fixture.h"

namespace announcer_lines_test {

struct SEEN {
  std::set<std::tuple<int32_t, int32_t, int32_t>> lines;  // bank, id, variant
  TEAMDATA home{}, away{};
  int32_t subject_kind = 2;
  const void* subject = nullptr;
  std::vector<std::vector<int32_t>> queued;
  int32_t begun = 0, played = 0, lip_bank = -1, lip_line = -1;
  int32_t (*hook)(void*, void*) = nullptr;
  int32_t next_kind = 1;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}
int32_t sequence_token = 0;

class ANNOUNCER_LINES_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Seen() = SEEN{};
    GAMETYPE_ANNOUNCER_SERVICES& a = GameType_GetAnnouncerServices();
    a.has_line = [](int32_t bank, int32_t id, int32_t variant) {
      return Seen().lines.count({bank, id, variant}) ? 1 : 0;
    };
    a.subject_kind = [](int32_t) { return Seen().subject_kind; };
    a.subject_value = [](int32_t) -> void* { return const_cast<void*>(Seen().subject); };
    a.subject_object = a.subject_value;
    a.home_game_team = [] { return &Seen().home; };
    a.away_game_team = [] { return &Seen().away; };
    a.team_announcer_line = [](const TEAMDATA* t) { return t == &Seen().home ? 321 : 654; };
  }
  void TearDown() override {
    GameType_ResetAnnouncerServices();
    GameType_ResetAnnouncerHook();
    MATCH_TEST::TearDown();
  }
  static std::pair<int32_t, int32_t> Line(int32_t subject, int32_t variant = 0, int32_t* result = nullptr) {
    int32_t line = 0, v = 0;
    const int32_t r = GameType_FindSubjectLine(subject, variant, &line, &v);
    if (result) *result = r;
    return {line, v};
  }
};

// A team's own line, else 997 (home) or 998 (away) with variant 4 kept,
// else none; a team word in 0x10000000..0x13FFFFFF always takes the side's
// line.
TEST_F(ANNOUNCER_LINES_TEST, TeamSubjectsFallBackToTheSidesLine) {
  struct CASE {
    const char* what;
    bool home;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> lines;
    int32_t variant;
    uint32_t word496;
    std::pair<int32_t, int32_t> expect;
  } cases[] = {
      {"home team's own line", true, {{5, 321, 0}, {5, 997, 0}}, 0, 0, {321, 0}},
      {"home without its line", true, {{5, 997, 0}}, 0, 0, {997, 0}},
      {"away without its line", false, {{5, 998, 0}}, 0, 0, {998, 0}},
      {"variant 4 kept", false, {{5, 998, 4}}, 4, 0, {998, 4}},
      {"neither line", true, {}, 0, 0, {-1, -1}},
      {"a team word in the group range", true, {{5, 321, 0}, {5, 997, 0}}, 0, 0x12000000u, {997, 0}},
  };
  for (const CASE& c : cases) {
    Seen().lines = {c.lines.begin(), c.lines.end()};
    TEAMDATA& team = c.home ? Seen().home : Seen().away;
    team.word496 = c.word496;
    Seen().subject = &team;
    int32_t result = 0;
    EXPECT_EQ(Line(1110, c.variant, &result), c.expect) << c.what;
    EXPECT_EQ(result, 1) << c.what;
    team.word496 = 0;
  }
  // A team of id 800 or more that is neither side's has no line.
  TEAMDATA other{};
  other.team_id = 800;
  Seen().subject = &other;
  int32_t result = 1;
  Line(1110, 0, &result);
  EXPECT_EQ(result, 0);
}

// Subjects outside 1..1315 and kinds 4 and 5 have no line.
TEST_F(ANNOUNCER_LINES_TEST, SubjectsWithoutLines) {
  Seen().lines = {{4, 7, 0}};
  for (int32_t subject : {0, 1316, -3}) {
    int32_t result = 1;
    EXPECT_EQ(Line(subject, 0, &result), std::make_pair(-1, -1)) << subject;
    EXPECT_EQ(result, 0) << subject;
  }
  for (int32_t kind : {4, 5}) {
    Seen().subject_kind = kind;
    int32_t result = 1;
    EXPECT_EQ(Line(1210, 0, &result), std::make_pair(-1, -1)) << kind;
    EXPECT_EQ(result, 0) << kind;
  }
  EXPECT_FLOAT_EQ(GameType_GetAnnouncerRepeatDelay(), 8.0f);
}

// Jersey 7 without a name line is line 9007; 107 names the line that was
// checked (9007), never 9107; a missing number line is none.
TEST_F(ANNOUNCER_LINES_TEST, NumberLines) {
  Seen().lines = {{4, 9007, 0}};
  struct CASE {
    int32_t number, line, variant;
  } cases[] = {{7, 9007, 0}, {107, 9007, 0}, {8, -1, -1}, {-1, -1, -1}};
  for (const CASE& c : cases) {
    int32_t line = 0, variant = 0;
    GameType_FindNumberLine(c.number, &line, &variant);
    EXPECT_EQ(line, c.line) << c.number;
    EXPECT_EQ(variant, c.variant) << c.number;
  }
  int32_t line = 0, variant = 0;
  GameType_FindPlayerNameLine(Actor_GetPlayerRow(Actor_GetFirstPlayer()), &line, &variant);
  EXPECT_EQ(line, -1) << "no name line is handed down";
}

// A match's player announced by a script: a sequence begun, the entry
// (argument, player id, -1, 0, -1) queued and played; the completion hook
// starts the lip-sync of a line entry.
TEST_F(ANNOUNCER_LINES_TEST, AnnouncingAPlayerQueuesHimAndTheHookLipSyncs) {
  Start();
  GAME_ACTOR* player = Actor_GetFirstPlayer();
  Seen().subject_kind = 0;
  Seen().subject = Actor_GetPlayerRow(player);
  GAMETYPE_ANNOUNCER_SERVICES& a = GameType_GetAnnouncerServices();
  a.player_id = [](const void*) { return 0x12345; };
  a.open_sequence = []() -> void* { return Seen().begun ? &sequence_token : nullptr; };
  a.begin_sequence = []() -> void* {
    ++Seen().begun;
    return &sequence_token;
  };
  a.set_sequence_hook = [](void*, int32_t (*hook)(void*, void*), void*) { Seen().hook = hook; };
  a.queue_entry = [](void*, int32_t arg, int32_t id, int32_t x, int32_t y, int32_t z) {
    Seen().queued.push_back({arg, id, x, y, z});
  };
  a.play_sequence = [](void*) { ++Seen().played; };
  a.next_entry = [](const void*, int32_t* kind, int32_t* bank, int32_t* line) {
    *kind = Seen().next_kind;
    *bank = 4;
    *line = 9023;
    return 1;
  };
  a.start_lip_sync = [](void*, int32_t bank, int32_t line) {
    Seen().lip_bank = bank;
    Seen().lip_line = line;
  };
  GameType_AnnouncePlayer(6, 1);
  EXPECT_TRUE(Seen().queued.empty()) << "the announcer is off";
  a.announcer_on = [] { return 1; };
  GameType_AnnouncePlayer(6, 1);
  GameType_AnnouncePlayer(2, 1);
  ASSERT_EQ(Seen().queued.size(), 2u);
  EXPECT_EQ(Seen().queued[0], (std::vector<int32_t>{6, 0x2345, -1, 0, -1}));
  EXPECT_EQ(Seen().begun, 1);
  EXPECT_EQ(Seen().played, 1) << "only the sequence begun here plays at once";
  ASSERT_EQ(Seen().hook, &GameType_OnAnnouncerEntry);
  EXPECT_EQ(Seen().hook(&sequence_token, player), 1);
  EXPECT_EQ(Seen().lip_bank, 4);
  EXPECT_EQ(Seen().lip_line, 9023);
  Seen().next_kind = 2;
  Seen().lip_line = -1;
  EXPECT_EQ(GameType_OnAnnouncerEntry(&sequence_token, player), 1);
  EXPECT_EQ(Seen().lip_line, -1) << "only line entries lip-sync";
}

}  // namespace announcer_lines_test
