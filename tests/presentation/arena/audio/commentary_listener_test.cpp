/*
 * Drives the commentary listener with scripted services and checks which game events it raises and
 * which lines it queues. The services read and write one global record, so a test sets inputs
 * there, makes a call, then reads back what was logged. The fixture renews that record, reseeds
 * the generator and installs the services before each test, then uninstalls them afterwards. Tests
 * that involve chance repeat the call and compare the set of results with the expected choices.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/math/random.h"
#include "presentation/arena/audio/commentary_listener.h"
#include "presentation/replay/director_events.h"

namespace commentary_listener_test {
namespace {

struct WORLD {
  std::vector<int32_t> raised;
  std::set<std::tuple<int32_t, int32_t, int32_t>> lines;  // (line, number, variant)
  std::vector<std::tuple<int32_t, int32_t, int32_t>> queued;  // (line, number, variant)
  float clock = 30.0f;
  // Handed out only for lookups of id 11; other ids get null, whatever is set here.
  const DIRECTOR_EVENT* foul = nullptr;
  int32_t open = 0, opened = 0, closed = 0;
  uint32_t player_flags = 0;
  std::vector<uint16_t> callouts;
  int32_t changed[2] = {};
  RANDOM_GENERATOR random;
};
WORLD world;
const int32_t kPlayer = 1;

COMMENTARY_LISTENER_SERVICES Services() {
  COMMENTARY_LISTENER_SERVICES s;
  s.raise_game_event = [](int32_t code, const DIRECTOR_EVENT*) { world.raised.push_back(code); };
  s.game_clock = [] { return world.clock; };
  s.find_older_in_possession = [](const DIRECTOR_EVENT*, int32_t id) { return id == 11 ? world.foul : nullptr; };
  s.made_shot_player = [](const DIRECTOR_EVENT*) -> const void* { return &kPlayer; };
  s.player_flags = [](const void*) { return world.player_flags; };
  s.player_id = [](const void*) { return 0x12345u; };
  s.play_player_callout = [](uint16_t id) { world.callouts.push_back(id); };
  s.side_coach_settings_changed = [](int32_t side) { return world.changed[side]; };
  s.has_line = [](int32_t line, int32_t number, int32_t variant) {
    // A number of -1 asks whether any number exists for this line and variant, so {500, 2, 9}
    // satisfies (500, -1, 9).
    if (number == -1) {
      for (const auto& l : world.lines)
        if (std::get<0>(l) == line && std::get<2>(l) == variant) return 1;
      return 0;
    }
    return world.lines.count({line, number, variant}) ? 1 : 0;
  };
  s.queue_line = [](int32_t line, int32_t number, int32_t, int32_t variant, int32_t) {
    world.queued.emplace_back(line, number, variant);
  };
  // Opening a sequence only bumps a counter and leaves this flag alone, so each call finds the
  // sequence closed until a test sets the flag itself.
  s.is_sequence_open = [] { return world.open; };
  s.open_sequence = [] { ++world.opened; };
  s.close_sequence = [] { ++world.closed; };
  s.random = [] { return uint32_t(world.random.Next()); };
  return s;
}

class CommentaryListener : public ::testing::Test {
 protected:
  void SetUp() override {
    world = WORLD{};
    world.random.Seed(11);
    const COMMENTARY_LISTENER_SERVICES s = Services();
    Arena_SetCommentaryListenerServices(&s);
  }
  void TearDown() override { Arena_SetCommentaryListenerServices(nullptr); }
  // Clears only the raised codes before sending the event; callouts and queued lines pile up
  // across calls within a test.
  static std::vector<int32_t> Raised(int32_t id) {
    world.raised.clear();
    DIRECTOR_EVENT e{};
    e.id = id;
    Arena_OnDirectorEventForCommentary(0, &e);
    return world.raised;
  }
};

TEST_F(CommentaryListener, EachDirectorEventRaisesItsGameEventsInOrder) {
  EXPECT_EQ(Raised(4), (std::vector<int32_t>{118}));  // time on the clock, no foul: only the miss
  world.clock = 0.0f;
  EXPECT_EQ(Raised(4), (std::vector<int32_t>{136, 118}));
  world.clock = 5.0f;
  DIRECTOR_EVENT foul{};
  // With 5 seconds left on the clock, the id 11 record is what brings 136 back ahead of 118.
  world.foul = &foul;
  EXPECT_EQ(Raised(4), (std::vector<int32_t>{136, 118}));
  EXPECT_EQ(Raised(9), (std::vector<int32_t>{136, 138}));
  EXPECT_EQ(Raised(10), (std::vector<int32_t>{136, 137}));
  EXPECT_EQ(Raised(26), std::vector<int32_t>{});  // no miss in the possession
  EXPECT_EQ(Raised(104), std::vector<int32_t>{});
  // Only side 0 reports a change, and that is enough for a single 191.
  world.changed[0] = 1;
  EXPECT_EQ(Raised(104), (std::vector<int32_t>{191}));
  EXPECT_EQ(Raised(7), std::vector<int32_t>{});
  Arena_OnDirectorEventForCommentary(0, nullptr);
  // A made shot raises 135 and calls the scorer by the low 16 bits of its id
  // unless its record carries 0x400 or 0x800.
  EXPECT_EQ(Raised(3), (std::vector<int32_t>{135}));
  world.player_flags = 0x800;
  Raised(3);
  // One entry covers both shots: the first, without flags, logs 0x12345 cut to 0x2345, and the
  // second, with 0x800, adds nothing.
  EXPECT_EQ(world.callouts, (std::vector<uint16_t>{0x2345}));
}

TEST_F(CommentaryListener, ATwoPartLinePicksItsNumberAmongThoseHeldInARow) {
  // The gap at 4 ends the row at three, so 5 is held but must never be picked.
  for (int32_t n : {1, 2, 3, 5}) world.lines.insert({500, n, 8});
  world.lines.insert({500, 2, 9});
  std::set<int32_t> numbers;
  for (int32_t i = 0; i < 60; ++i) {
    world.queued.clear();
    Arena_PlayTwoPartCommentary(500, -1, 0);
    ASSERT_FALSE(world.queued.empty());
    EXPECT_EQ(std::get<2>(world.queued[0]), 8);
    const int32_t n = std::get<1>(world.queued[0]);
    numbers.insert(n);
    EXPECT_EQ(world.queued.size(), n == 2 ? 2u : 1u);  // the second part only where it exists
  }
  EXPECT_EQ(numbers, (std::set<int32_t>{1, 2, 3}));
  EXPECT_EQ(world.opened, 60);
  EXPECT_EQ(world.closed, 60);
  // Inside an open sequence the parts join it and nothing is closed.
  world.open = 1;
  // Number 1 has variant 8 but no variant 9.
  Arena_PlayTwoPartCommentary(500, 1, 0);
  EXPECT_EQ(world.opened, 60);
  EXPECT_EQ(world.closed, 60);
  // Neither first part: nothing.
  world.queued.clear();
  Arena_PlayTwoPartCommentary(501, -1, 0);
  EXPECT_TRUE(world.queued.empty());
}

TEST_F(CommentaryListener, TheCountOfNumbersInARowStopsAtNineHundredNinetyNine) {
  // A lookup that answers every number stands for a damaged one.
  COMMENTARY_LISTENER_SERVICES s = Services();
  static int32_t asked = 0;
  // Variants 8 and 9 are refused, so the single queued line shows that variant 7 can serve as the
  // first part alone.
  s.has_line = [](int32_t, int32_t, int32_t variant) {
    ++asked;
    return variant == 7 ? 1 : 0;
  };
  Arena_SetCommentaryListenerServices(&s);
  Arena_PlayTwoPartCommentary(600, -1, 0);
  ASSERT_EQ(world.queued.size(), 1u);
  EXPECT_GE(std::get<1>(world.queued[0]), 1);
  EXPECT_LE(std::get<1>(world.queued[0]), 999);
  // Leaves room for 999 counting lookups plus a few others; an unbounded count would never return.
  EXPECT_LT(asked, 1010);
}

TEST_F(CommentaryListener, AVariantPairAlternatesOnlyWhenBothVariantsExist) {
  // No lines are held yet, and the call still queues one, with the variant 2 it was given.
  Arena_PlayCommentaryVariantPair(700, 1, 0, 2, 0);
  EXPECT_EQ(std::get<2>(world.queued.back()), 2);
  world.lines = {{700, 1, 4}, {700, 1, 3}};
  std::set<int32_t> variants;
  for (int32_t i = 0; i < 40; ++i) {
    Arena_PlayCommentaryVariantPair(700, 1, 0, 2, 0);
    variants.insert(std::get<2>(world.queued.back()));
  }
  EXPECT_EQ(variants, (std::set<int32_t>{3, 4}));
}

}  // namespace
}  // namespace commentary_listener_test
