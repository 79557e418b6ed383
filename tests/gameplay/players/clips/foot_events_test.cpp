/*
 * Checks how plant, start and match point events are read from a clip's event list and combined
 * into foot phases. The clips last one second and differ in their events and flags, because
 * mirroring swaps the reported side and looping lets a search run past either end into the
 * neighbouring cycle. Simple lookups come first, then the collected pairs and the phases, then
 * phase matching and the cursor pair that walks a list in both directions. Times from a
 * neighbouring cycle are expected a full duration earlier or later.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/players/clips/foot_events.h"
#include "tests/support/clip_fixture.h"

namespace foot_events_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;

// One second at 30 keys per second with the events given.
CLIP_DESCRIPTION WithEvents(uint32_t flags, std::vector<CLIP_WRITER_EVENT> events, uint32_t cycles = 0) {
  // 31 keys make 30 intervals, so the duration is 1.0 and wrapping a time shifts it by exactly
  // one.
  CLIP_DESCRIPTION d = Plain(31);
  d.flags = flags;
  d.cycles = cycles;
  d.events = std::move(events);
  return d;
}

// Two strides: left plant, start, match point; right plant, start, match point.
std::vector<CLIP_WRITER_EVENT> TwoStrides() {
  return {{23, 0.1f, {}}, {27, 0.2f, {}}, {57, 0.3f, {}}, {24, 0.6f, {}}, {27, 0.7f, {}}, {57, 0.8f, {}}};
}

TEST(FootEvents, MirroredClipReadsTheOtherSideAndFootCode) {
  WINDOW_CLIP plain(WithEvents(0, {{23, 0.1f, {}}, {27, 0.4f, {}}}));
  WINDOW_CLIP mirrored(WithEvents(ANIM_CLIP_MIRRORED, {{23, 0.1f, {}}, {27, 0.4f, {}}}));
  // 7 is the fallback argument and matches no event in the clip, so a result of 23 or 24 must come
  // from the list.
  EXPECT_EQ(Anim_GetSideEventBefore(plain.Clip(), 7, 0.5f), 23);
  EXPECT_EQ(Anim_GetSideEventBefore(mirrored.Clip(), 7, 0.5f), 24);
  EXPECT_EQ(Player_GetFirstSideEvent(mirrored.Clip()), 24);
  EXPECT_EQ(Player_GetSideEventAfter(mirrored.Clip(), 0.0f), 24);
  EXPECT_EQ(Player_GetSideEventAfter(mirrored.Clip(), 0.1f), 0);  // strictly later
  EXPECT_EQ(Player_FootCodeOfEvent(23, 1), 3);
  EXPECT_EQ(Player_FootCodeOfEvent(24, 1), 2);
  EXPECT_EQ(Player_FootCodeOfEvent(25, 1), 4);
  EXPECT_EQ(Player_FootCodeOfEvent(26, 0), 1);

  FootPhase phase{};
  Player_GetFootPhaseAt(&phase, mirrored.Clip(), 0.5f, 0);
  // The stored plant is 23 in both clips. Mirrored it counts as 24 and gives foot code 3;
  // unmirrored it gives 2.
  EXPECT_EQ(phase.entryFoot, 3);
  Player_GetFootPhaseAt(&phase, plain.Clip(), 0.5f, 0);
  EXPECT_EQ(phase.entryFoot, 2);
}

TEST(FootEvents, ClipWithoutSideEventsGivesTheDefaultAndZero) {
  WINDOW_CLIP c(WithEvents(0, {{27, 0.1f, {}}, {57, 0.2f, {}}}));
  // The lookups report a missing plant differently: this one returns the caller's default, the
  // next two return 0.
  EXPECT_EQ(Anim_GetSideEventBefore(c.Clip(), 7, 0.5f), 7);
  EXPECT_EQ(Player_GetFirstSideEvent(c.Clip()), 0);
  EXPECT_EQ(Player_GetSideEventAfter(c.Clip(), 0.0f), 0);
  // Without a plant the entry foot comes from the caller's event.
  FootPhase phase{};
  // Event 24 stands in for the missing plant and supplies foot code 3 for entry and exit, while
  // the entry time falls back to the queried 0.5.
  Player_GetFootPhaseAt(&phase, c.Clip(), 0.5f, 24);
  EXPECT_EQ(phase.entryFoot, 3);
  EXPECT_EQ(phase.exitFoot, 3);
  EXPECT_FLOAT_EQ(phase.entryTime, 0.5f);
}

TEST(FootEvents, SideEventBeforeStopsAfterTheTimeOnceOneIsSeen) {
  WINDOW_CLIP c(WithEvents(0, {{23, 0.1f, {}}, {24, 0.6f, {}}}));
  // At 0.3 the plant at 0.1 has been seen, so the scan stops at the one at 0.6; at 0.7 both have
  // passed and the later one wins.
  EXPECT_EQ(Anim_GetSideEventBefore(c.Clip(), 7, 0.3f), 23);
  EXPECT_EQ(Anim_GetSideEventBefore(c.Clip(), 7, 0.7f), 24);
  // Before any plant the first one found counts.
  EXPECT_EQ(Anim_GetSideEventBefore(c.Clip(), 7, 0.0f), 23);
}

TEST(FootEvents, LoopingClipPairsRunFromThePreviousCycleToTheNext) {
  WINDOW_CLIP loop(WithEvents(ANIM_CLIP_LOOPS, TwoStrides()));
  FOOT_EVENT_PAIRS pairs;
  const int32_t n = Player_CollectFootEvents(&pairs, loop.Clip());
  // The clip's own six events sit in the middle. In front are those from the last plant of the
  // previous cycle on (0.6 - 1 = -0.4), and behind is the first plant of the next (0.1 + 1 = 1.1):
  // 3 + 6 + 1 = 10.
  const FOOT_EVENT_PAIR expected[] = {{24, -0.4f}, {27, -0.3f}, {57, -0.2f}, {23, 0.1f}, {27, 0.2f},
                                      {57, 0.3f},  {24, 0.6f},  {27, 0.7f},  {57, 0.8f}, {23, 1.1f}};
  // This has to be an ASSERT: a larger count would make the loop read past the ten expected
  // entries.
  ASSERT_EQ(n, 10);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_EQ(pairs.pairs[i].id, expected[i].id) << i;
    EXPECT_NEAR(pairs.pairs[i].time, expected[i].time, 1e-6f) << i;
  }
  WINDOW_CLIP once(WithEvents(0, TwoStrides()));
  EXPECT_EQ(Player_CollectFootEvents(&pairs, once.Clip()), 6);
  EXPECT_EQ(pairs.pairs[0].id, 23);
}

TEST(FootEvents, FootPhaseRunsFromTheStartToTheNextPlant) {
  WINDOW_CLIP loop(WithEvents(ANIM_CLIP_LOOPS, TwoStrides()));
  FootPhase phase{};
  // At 0.25 the phase opens at the start event at 0.2, not at the plant at 0.1, though that plant
  // supplies the entry foot. It closes at the right plant at 0.6, and the match point at 0.3 falls
  // inside.
  EXPECT_EQ(Player_GetFootPhaseAt(&phase, loop.Clip(), 0.25f, 0), 1);
  EXPECT_FLOAT_EQ(phase.entryTime, 0.2f);
  EXPECT_EQ(phase.entryFoot, 2);
  EXPECT_FLOAT_EQ(phase.exitTime, 0.6f);
  EXPECT_EQ(phase.exitFoot, 3);
  EXPECT_EQ(phase.hasStart, 1);
  EXPECT_EQ(phase.hasMark, 1);
  EXPECT_FLOAT_EQ(phase.markTime, 0.3f);
}

TEST(FootEvents, MatchPhaseWithoutEitherPlantLeavesTheOutputUntouched) {
  // The first clip has a start and a match point but neither 23 nor 24; its 25 does not count as a
  // plant for matching.
  WINDOW_CLIP first(WithEvents(ANIM_CLIP_LOOPS, {{25, 0.1f, {}}, {27, 0.2f, {}}, {57, 0.3f, {}}}));
  WINDOW_CLIP second(WithEvents(ANIM_CLIP_LOOPS, TwoStrides()));
  FootPhase out;
  // The pattern fill makes a stray write to out visible in the comparison below.
  std::memset(&out, 0x5A, sizeof out);
  FootPhase before = out;
  EXPECT_EQ(Player_MatchPhase(second.Clip(), &out, first.Clip(), 0.5f, 0.3f, 0.3f, 1.0f, 1.0f), 0);
  EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
  // Ratio terms that make no mapping are refused the same way.
  EXPECT_EQ(Player_MatchPhase(second.Clip(), &out, second.Clip(), 0.5f, 0.3f, 0.3f, 0.0f, 1.0f), 0);
  EXPECT_EQ(std::memcmp(&out, &before, sizeof out), 0);
}

TEST(FootEvents, MatchPhaseOfOneCycleWithItselfKeepsItsPlants) {
  WINDOW_CLIP c(WithEvents(ANIM_CLIP_LOOPS, TwoStrides(), 2));
  FootPhase out{};
  // With one clip and one time on both sides, the first and second outputs must agree in pairs.
  ASSERT_EQ(Player_MatchPhase(c.Clip(), &out, c.Clip(), 0.0f, 0.35f, 0.35f, 1.0f, 1.0f), 1);
  // The right plant at 0.6 lies nearest; back from it the start at 0.2 and
  // the left plant, forward the right plant again.
  EXPECT_FLOAT_EQ(out.markTime, 0.6f);
  EXPECT_FLOAT_EQ(out.markTime2, 0.6f);
  EXPECT_FLOAT_EQ(out.entryTime, 0.2f);
  EXPECT_FLOAT_EQ(out.entryTime2, 0.2f);
  // The entry foot is that of the left plant at 0.1, just before the start at 0.2. The plant at
  // 0.6 serves as both the mark and the exit.
  EXPECT_EQ(out.entryFoot, 2);
  EXPECT_FLOAT_EQ(out.exitTime, 0.6f);
  EXPECT_EQ(out.exitFoot, 3);
  EXPECT_EQ(out.hasStart, 1);
  EXPECT_EQ(out.hasMark, 1);
}

TEST(FootEvents, CursorWalksOnALoopingListLackingTheIdEnd) {
  // A looping list wraps forever; every walk gives up after one lap.
  WINDOW_CLIP c(WithEvents(ANIM_CLIP_LOOPS, {{23, 0.1f, {}}, {24, 0.6f, {}}}, 15));
  EventCursorPair pair;
  Player_InitCursor(&pair.first, c.Clip(), 0.0f);
  Player_InitCursor(&pair.second, c.Clip(), 0.0f);
  // The list holds neither 57 nor 27, so without the one-lap limit both walks would go round
  // endlessly.
  EXPECT_EQ(Player_CursorsToEvent(&pair, 57), 0);
  EXPECT_EQ(Player_CursorsToPrevStart(&pair), 0);
  EXPECT_EQ(pair.first.event, nullptr);  // a failed walk leaves the pair where it stood
  // The search still ends, taking the plant.
  FootPhase out{};
  EXPECT_EQ(Player_MatchPhase(c.Clip(), &out, c.Clip(), 0.0f, 0.5f, 0.5f, 1.0f, 1.0f), 1);
  // With no match point in the list, the plant at 0.6, nearest to 0.5, is taken instead.
  EXPECT_FLOAT_EQ(out.markTime, 0.6f);

  // Wrapping adds the duration forwards and takes it off backwards.
  Player_InitCursor(&pair.first, c.Clip(), 0.0f);
  Player_InitCursor(&pair.second, c.Clip(), 0.0f);
  // The first walk stops at 24 in this cycle, at 0.6; the second goes once round to the same event
  // at 0.6 + 1.0 = 1.6.
  ASSERT_EQ(Player_CursorsToEvent(&pair, 24), 1);
  ASSERT_EQ(Player_CursorsToEvent(&pair, 24), 1);
  EXPECT_FLOAT_EQ(Player_CursorTime(&pair.first), 1.6f);
  // The four steps back from 1.6 pass 23 at 1.1, 24 at 0.6 and 23 at 0.1, then wrap to 24 at -0.4.
  for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(Player_CursorsToPrevSide(&pair), 1) << i;
  EXPECT_EQ(pair.second.event->id, 24);
  EXPECT_FLOAT_EQ(Player_CursorTime(&pair.second), 0.6f - 1.0f);

  // A list that does not loop ends at its end.
  WINDOW_CLIP once(WithEvents(0, {{23, 0.1f, {}}}));
  Player_InitCursor(&pair.first, once.Clip(), 0.0f);
  Player_InitCursor(&pair.second, once.Clip(), 0.0f);
  EXPECT_EQ(Player_CursorsToEvent(&pair, 23), 1);
  // A walk looks beyond the event it stands on, so the lone 23 is found once and not again.
  EXPECT_EQ(Player_CursorsToEvent(&pair, 23), 0);
}

TEST(FootEvents, EventSetAndPhaseMarkQueries) {
  WINDOW_CLIP c(WithEvents(0, {{23, 0.1f, {}}, {30, 0.2f, {}}, {29, 0.3f, {}}}));
  const int32_t ids[] = {5, 29};
  EXPECT_EQ(Player_HasAnyEvent(c.Clip(), ids, 2), 1);
  // With a count of 1 just the 5 is looked up, although 29 follows it in the array.
  EXPECT_EQ(Player_HasAnyEvent(c.Clip(), ids, 1), 0);
  EXPECT_EQ(Player_HasAnyEvent(c.Clip(), ids, 0), 0);
  EXPECT_EQ(Player_HasAnyEvent(c.Clip(), nullptr, 2), 0);
  EXPECT_EQ(Player_HasAnyEvent(nullptr, ids, 2), 0);
  const ANIM_EVENT* mark = Player_FindPhaseMarkEvent(c.Clip());
  ASSERT_NE(mark, nullptr);
  // Both 30 at 0.2 and 29 at 0.3 are in the list; the event at 0.2 is the one returned.
  EXPECT_EQ(mark->id, 30);
  EXPECT_EQ(Player_FindPhaseMarkEvent(nullptr), nullptr);
}

}  // namespace foot_events_test
