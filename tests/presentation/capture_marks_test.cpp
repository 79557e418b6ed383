// The timed capture marks: the table's expiry and stoppage close, and the
// replay side's offer, withdrawal and queries, on the director events'
// elapsed-time clock, with a recorder of the appended events.
#include <gtest/gtest.h>

#include "tests/support/replay_recording.h"

#include "gameplay/rules/state/rules_state.h"

#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/coach/capture_marks.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"

namespace capture_marks_test {
namespace {

int32_t& Blocked() {
  static int32_t blocked = 0;
  return blocked;
}

class CAPTURE_MARKS : public ::testing::Test {
 protected:
  void SetUp() override {
    // A running game clock: at 0 an offer takes the expired clock's priority.
    Rules_GetState()->game_clock.value = 720.0f;
    Replay_ResetHistory();
    Replay_ClearCaptureMarks();
    CAPTURE_MARK_SERVICES s{};
    s.Replay_GetElapsedTime = &Replay_GetElapsedTime;
    s.Replay_AppendZeroEvent = &Replay_AppendZeroEvent;
    s.Overlay_IsPresentationBlocked = [] { return Blocked(); };
    GameType_SetCaptureMarkServices(&s);
    Blocked() = 0;
    std::memset(&player_, 0, sizeof(player_));
    actor_.kind = ACTOR_KIND_PLAYER;
    actor_.anim_player = &player_;
    other_.kind = ACTOR_KIND_BENCH;
  }
  void TearDown() override {
    Rules_GetState()->game_clock.value = kept_clock_;
    replay_recording::SetRecording(0);
    Replay_ClearCaptureMarks();
    GameType_SetCaptureMarkServices(nullptr);
    Replay_ClearHistory();
  }
  const float kept_clock_ = Rules_GetState()->game_clock.value;  // before SetUp
  static void Now(float t) { Replay_AdvanceHistoryClocks(0, t - Replay_GetElapsedTime()); }
  // A mark written straight into record i.
  CaptureMark& Put(int32_t i, int32_t kind, int32_t cls, float start, float end, GAME_ACTOR* actor = nullptr) {
    CaptureMark& m = GameType_GetCaptureMarks()[i];
    m = CaptureMark{};
    m.flags = static_cast<uint32_t>(kind) | (static_cast<uint32_t>(cls) << CAPTURE_MARK_CLASS_SHIFT) |
              CAPTURE_MARK_START_REACHED | CAPTURE_MARK_END_REACHED | CAPTURE_MARK_IN_USE;
    m.start_time = start;
    m.end_time = end;
    m.actor = actor;
    return m;
  }
  static bool InUse(int32_t i) { return CaptureMark_InUse(GameType_GetCaptureMarks()[i]) != 0; }
  static int32_t Events(int32_t id) {
    int32_t n = 0;
    for (DIRECTOR_EVENT* e = Replay_FindEvent(id); e; e = Replay_FindOlderEvent(e, id)) ++n;
    return n;
  }
  ANIM_PLAYER player_;
  PLAYER_ACTOR actor_{};
  BENCH_ACTOR other_{};
};

// Expiry frees marks that started at or before now - window - 1, open or
// closed; a blocked presentation ages them over 8 s whatever is passed.
TEST_F(CAPTURE_MARKS, ExpiryFreesMarksOlderThanTheWindow) {
  Now(30.0f);
  Put(0, 1, 2, 19.0f, CAPTURE_MARK_OPEN);
  Put(1, 1, 2, 19.0f, 25.0f);
  Put(2, 1, 2, 19.5f, CAPTURE_MARK_OPEN);
  Put(3, 1, 2, 21.0f, 22.0f);
  GameType_ExpireCaptureMarks(10.0f);
  EXPECT_FALSE(InUse(0));
  EXPECT_FALSE(InUse(1));
  EXPECT_TRUE(InUse(2));
  EXPECT_TRUE(InUse(3));
  Blocked() = 1;
  GameType_ExpireCaptureMarks(10.0f);
  EXPECT_FALSE(InUse(2));
  EXPECT_FALSE(InUse(3));
  EXPECT_EQ(Events(CAPTURE_MARK_CLOSE_EVENT), 0);
}

// The stoppage close at 20 s, one table of cases.
TEST_F(CAPTURE_MARKS, StoppageCloseSettlesEveryOpenMark) {
  struct CASE {
    const char* what;
    int32_t kind, cls;
    float start, end;
    int32_t drop_only;
    bool kept;
    float end_after;
    int32_t events;
  } cases[] = {
      {"kind 1 class 2 open 2 s", 1, 2, 18.0f, CAPTURE_MARK_OPEN, 0, true, 20.0f, 1},
      {"kind 1 open 1.5 s", 1, 2, 18.5f, CAPTURE_MARK_OPEN, 0, false, 0.0f, 0},
      {"kind 2 open", 2, 2, 5.0f, CAPTURE_MARK_OPEN, 0, false, 0.0f, 0},
      {"class 9 open", 1, 9, 5.0f, CAPTURE_MARK_OPEN, 0, false, 0.0f, 0},
      {"class 10 open", 1, 10, 5.0f, CAPTURE_MARK_OPEN, 0, false, 0.0f, 0},
      {"closed before now", 1, 2, 15.0f, 20.0f, 0, true, 20.0f, 0},
      {"scheduled after now", 1, 2, 19.0f, 21.0f, 0, false, 0.0f, 0},
      {"drop only, kind 1 open", 1, 2, 10.0f, CAPTURE_MARK_OPEN, 1, false, 0.0f, 0},
      {"drop only, closed", 1, 2, 10.0f, 12.0f, 1, true, 12.0f, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Now(20.0f);
    Put(5, c.kind, c.cls, c.start, c.end);
    GameType_CloseOpenCaptureMarks(c.drop_only);
    ASSERT_EQ(InUse(5), c.kept);
    if (c.kept) EXPECT_EQ(GameType_GetCaptureMarks()[5].end_time, c.end_after);
    EXPECT_EQ(Events(CAPTURE_MARK_CLOSE_EVENT), c.events);
  }
}

TEST_F(CAPTURE_MARKS, AnEmptyTableStaysEmptyAndPostsNothing) {
  Now(20.0f);
  GameType_CloseOpenCaptureMarks(0);
  GameType_ExpireCaptureMarks(10.0f);
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) EXPECT_FALSE(InUse(i));
  EXPECT_EQ(Replay_GetNewestEvent(), nullptr);
}

// The actor's animation-player bit 4 at the close decides hint bit 0.
TEST_F(CAPTURE_MARKS, TheCloseKeepsTheActorFlagOnlyWhileTheActorHasIt) {
  Now(20.0f);
  Put(0, 1, 2, 10.0f, CAPTURE_MARK_OPEN, &actor_).hints = CaptureMark_PackHints(1, -3, 5, -7);
  Put(1, 1, 2, 10.0f, CAPTURE_MARK_OPEN, &other_).hints = CaptureMark_PackHints(1, 0, 0, 0);
  other_.anim_player = &player_;
  player_.clip_word = 0;
  GameType_CloseOpenCaptureMarks(0);
  EXPECT_EQ(GameType_GetCaptureMarks()[0].hints & 1u, 0u);
  EXPECT_EQ(CaptureMark_HintA(GameType_GetCaptureMarks()[0].hints), -3);
  EXPECT_EQ(CaptureMark_HintB(GameType_GetCaptureMarks()[0].hints), 5);
  EXPECT_EQ(CaptureMark_HintC(GameType_GetCaptureMarks()[0].hints), -7);
  Put(2, 1, 2, 10.0f, CAPTURE_MARK_OPEN, &actor_).hints = 1u;
  player_.clip_word = 0x10u;
  GameType_CloseOpenCaptureMarks(0);
  EXPECT_EQ(GameType_GetCaptureMarks()[2].hints & 1u, 1u);
}

// The offer takes a record only while capturing, replaces the actor's mark
// of the same animation, stops at 16, and opens with event 111.
TEST_F(CAPTURE_MARKS, OffersOpenMarksWhileCapturing) {
  Now(5.0f);
  EXPECT_EQ(Replay_OfferAnimationCapture(&actor_, 2, 50), nullptr);
  replay_recording::SetRecording(1);
  CaptureMark* m = Replay_OfferAnimationCapture(&actor_, 2, 50);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(CaptureMark_Kind(*m), 1);
  EXPECT_EQ(CaptureMark_Class(*m), 2);
  EXPECT_EQ(m->end_time, CAPTURE_MARK_OPEN);
  EXPECT_EQ(m->start_time, 5.0f);
  EXPECT_EQ(Replay_GetCaptureMarkPriority(&actor_), 50);
  EXPECT_EQ(Events(111), 1);
  // The same animation again: the older mark is freed first.
  Replay_OfferAnimationCapture(&actor_, 2, 60);
  int32_t used = 0;
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) used += InUse(i);
  EXPECT_EQ(used, 1);
  EXPECT_EQ(Replay_GetCaptureMarkPriority(&actor_), 60);
  STAFF_ACTOR referee{};
  referee.kind = ACTOR_KIND_REFEREE;
  EXPECT_EQ(Replay_OfferAnimationCapture(&referee, 2, 50), nullptr);
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i) Put(i, 3, 1, 5.0f, CAPTURE_MARK_OPEN);
  EXPECT_EQ(Replay_OfferAnimationCapture(&other_, 2, 50), nullptr);
}

// The withdrawal frees a mark younger than 0.5 s and closes older ones
// with event 112; a hold for any reason but 1, 2 and 5 drops open marks.
TEST_F(CAPTURE_MARKS, WithdrawalAndHoldSettleTheActorsMarks) {
  replay_recording::SetRecording(1);
  Now(10.0f);
  Replay_OfferAnimationCapture(&actor_, 2, 50);
  Now(10.3f);
  Replay_CloseActionRecords(1, 2, &actor_, nullptr);
  EXPECT_EQ(Replay_GetCaptureMarkPriority(&actor_), 0);
  EXPECT_EQ(Events(CAPTURE_MARK_CLOSE_EVENT), 0);
  Replay_OfferAnimationCapture(&actor_, 2, 50);
  Now(11.0f);
  Replay_CloseActionRecords(1, 2, &actor_, &other_);
  EXPECT_EQ(Events(CAPTURE_MARK_CLOSE_EVENT), 1);
  const CaptureMark* marks = GameType_GetCaptureMarks();
  int32_t closed = -1;
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i)
    if (CaptureMark_InUse(marks[i])) closed = i;
  ASSERT_GE(closed, 0);
  EXPECT_EQ(marks[closed].end_time, 11.0f);
  Replay_OfferAnimationCapture(&other_, 2, 50);
  Replay_HoldCapture(2);
  EXPECT_NE(Replay_GetCaptureMarkPriority(&other_), 0);
  Replay_HoldCapture(7);
  EXPECT_EQ(Replay_GetCaptureMarkPriority(&other_), 0);
  EXPECT_TRUE(InUse(closed));
  Replay_ReleaseCapture(2);
  Replay_ReleaseCapture(7);
}

// A scheduled mark is added only while capturing and once per kind, actor,
// animation, class and times, with neither reached bit and no event; the
// tick stamps its start and its end as the clock passes them.
TEST_F(CAPTURE_MARKS, AScheduledMarkIsStampedByTheTick) {
  Now(5.0f);
  Replay_AddActionRecord(1, 6, &actor_, 6.0f, 8.0f, 30, 1, 2, 3);
  EXPECT_EQ(Replay_GetCaptureMarkPriority(&actor_), 0) << "not capturing";
  replay_recording::SetRecording(1);
  Replay_AddActionRecord(1, 6, &actor_, 6.0f, 8.0f, 30, 1, 2, 3);
  Replay_AddActionRecord(1, 6, &actor_, 6.0f, 8.0f, 30, 1, 2, 3);
  int32_t used = 0, at = -1;
  for (int32_t i = 0; i < CAPTURE_MARK_COUNT; ++i)
    if (InUse(i)) ++used, at = i;
  ASSERT_EQ(used, 1);
  const CaptureMark& m = GameType_GetCaptureMarks()[at];
  EXPECT_EQ(m.flags & (CAPTURE_MARK_START_REACHED | CAPTURE_MARK_END_REACHED), 0u);
  EXPECT_EQ(Replay_GetCaptureMarkHintB(&actor_), 2);
  EXPECT_EQ(Replay_GetNewestEvent(), nullptr);
  const struct {
    float now;
    uint32_t reached;
    float start, end;
  } steps[] = {{5.5f, 0u, 6.0f, 8.0f},
               {6.25f, CAPTURE_MARK_START_REACHED, 6.25f, 8.0f},
               {8.5f, CAPTURE_MARK_START_REACHED | CAPTURE_MARK_END_REACHED, 6.25f, 8.5f}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.now);
    Now(step.now);
    Replay_TickCaptureMarks();
    ASSERT_TRUE(InUse(at));
    EXPECT_EQ(m.flags & (CAPTURE_MARK_START_REACHED | CAPTURE_MARK_END_REACHED), step.reached);
    EXPECT_EQ(m.start_time, step.start);
    EXPECT_EQ(m.end_time, step.end);
  }
}

}  // namespace
}  // namespace capture_marks_test
