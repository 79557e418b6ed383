/*
 * Drives the commentary funnel through its global functions and checks which director events come
 * out. Events enter a ring of 16 entries with a delay, and an update raises them once the speech
 * channel is free or drops them when the delay runs out while it is busy. The service table holds
 * lambdas that read and write the variables below, so a test sets channel_busy or context_object,
 * runs an update and then inspects raised, follow_ups and the funnel's own state. The services are
 * installed before the funnel begins and withdrawn after it ends.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/speech/commentary_funnel.h"
#include "audio/system/audio_services.h"

namespace commentary_funnel_test {

// The service lambdas capture nothing, so what they read and record has to live outside the
// fixture; SetUp resets it for the next test.
int32_t channel_busy = 0;
std::vector<std::pair<int32_t, const void*>> raised;  // event, object (null: a game event)
std::vector<int32_t> follow_ups;
const void* context_object = nullptr;
int newest_event = 0;

class CommentaryFunnel : public ::testing::Test {
 protected:
  void SetUp() override {
    channel_busy = 0;
    raised.clear();
    follow_ups.clear();
    context_object = nullptr;
    AUDIO_SERVICES s = {};
    // Channel 10 alone can report busy, so the busy cases hold just as long as the funnel asks
    // about that channel.
    s.Script_IsChannelBusy = [](int32_t channel) { return channel == 10 ? channel_busy : 0; };
    s.ScriptBind_RaiseObjectEvent = [](int32_t event, const void* object) { raised.push_back({event, object}); };
    s.ScriptBind_RaiseGameEvent = [](int32_t event) { raised.push_back({event, nullptr}); };
    s.Script_SetFollowUpEvent = [](int32_t event) { follow_ups.push_back(event); };
    s.Script_GetRunningContextObject = []() { return context_object; };
    s.Replay_GetNewestEvent = []() -> const void* { return &newest_event; };
    services_ = s;
    // The address of the member is handed over, not that of the local s, which ends with SetUp. A
    // later test also edits the member in place and expects the funnel to notice.
    Audio_SetServices(&services_);
    Audio_BeginCommentaryFunnel();
  }
  void TearDown() override {
    Audio_EndCommentaryFunnel();
    Audio_SetServices(nullptr);
  }
  static int32_t ActiveCount() {
    int32_t n = 0;
    // Summing active gives a count because the flag is 0 or 1.
    for (const COMMENTARY_FUNNEL_EVENT& e : Audio_GetCommentaryFunnel().ring) n += e.active;
    return n;
  }
  AUDIO_SERVICES services_ = {};
};

// Subjects run from 0 to 16 and the ring holds 16, so subject 16 is refused instead of overwriting
// an older entry.
TEST_F(CommentaryFunnel, SeventeenthEventDroppedAndTheRingWaitsForTheChannel) {
  channel_busy = 1;
  int objects[17];
  for (int32_t i = 0; i < 17; ++i) Audio_AddCommentaryFunnelEvent(i, &objects[i], 5.0f);
  EXPECT_EQ(ActiveCount(), 16);
  for (const COMMENTARY_FUNNEL_EVENT& e : Audio_GetCommentaryFunnel().ring) EXPECT_NE(e.subject, 16);
  // One of the five seconds passes on a busy channel, so the entries keep waiting.
  Audio_UpdateCommentaryFunnel(1.0f);
  EXPECT_TRUE(raised.empty());
  // Free: the first entry fires, and so do the others visited in the same
  // update (the channel stays free in this test).
  channel_busy = 0;
  Audio_UpdateCommentaryFunnel(0.1f);
  ASSERT_EQ(raised.size(), 16u);
  // Entries fire in the order they were added: object 0 is raised first and subject 15 is the last
  // one fired.
  EXPECT_EQ(raised[0], std::make_pair(DIRECTOR_EVENT_COMMENTARY_FUNNEL, static_cast<const void*>(&objects[0])));
  EXPECT_EQ(Audio_GetCommentaryFunnel().fired_subject, 15);
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_EQ(Audio_GetCommentaryFunnel().position, 0);
}

// Both cases leave the ring empty after one update; what differs is whether the event was raised
// on the way out.
TEST_F(CommentaryFunnel, DelayZeroFiresOnAFreeChannelAndIsDroppedOnABusyOne) {
  struct CASE {
    int32_t busy;
    size_t raises;
  };
  for (const CASE& c : {CASE{0, 1}, CASE{1, 0}}) {
    raised.clear();
    channel_busy = c.busy;
    Audio_QueueCommentaryFunnelEvent(7, 0.0f);  // no running program: the newest director event
    ASSERT_EQ(ActiveCount(), 1);
    Audio_UpdateCommentaryFunnel(1.0f / 60.0f);
    EXPECT_EQ(raised.size(), c.raises) << "busy " << c.busy;
    if (c.raises) EXPECT_EQ(raised[0].second, static_cast<const void*>(&newest_event));
    EXPECT_EQ(ActiveCount(), 0) << "busy " << c.busy;
  }
  // Without any object the funnel event goes up as a game event.
  services_.Replay_GetNewestEvent = nullptr;
  raised.clear();
  channel_busy = 0;
  Audio_QueueCommentaryFunnelEvent(3, 1.0f);
  // No time passes here and the delay is a full second, yet the event fires: a free channel does
  // not wait for the delay.
  Audio_UpdateCommentaryFunnel(0.0f);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].second, nullptr);
}

TEST_F(CommentaryFunnel, NotedSubjectsRepeatsSeenFlagsAndTheFiredReset) {
  // The first note of 5 counts 0 repeats and the next two count 1 and 2; a different subject
  // starts again at 0.
  for (int32_t want : {0, 1, 2}) {
    Audio_NoteCommentaryFunnelSubject(5);
    EXPECT_EQ(Audio_GetCommentaryFunnel().repeat_count, want);
  }
  Audio_NoteCommentaryFunnelSubject(6);
  EXPECT_EQ(Audio_GetCommentaryFunnel().repeat_count, 0);
  EXPECT_EQ(Audio_GetCommentaryFunnel().last_subject, 6);
  // Four notes so far, three of 5 and one of 6, and each set the follow-up event.
  EXPECT_EQ(follow_ups, std::vector<int32_t>(4, DIRECTOR_EVENT_COMMENTARY_FUNNEL));
  EXPECT_EQ(Audio_IsFunnelSubjectSeen(5), 1);
  EXPECT_EQ(Audio_IsFunnelSubjectSeen(6), 1);
  EXPECT_EQ(Audio_IsFunnelSubjectSeen(7), 0);
  // An index past the 79 flags counts as last subject and repeat only.
  Audio_NoteCommentaryFunnelSubject(200);
  Audio_NoteCommentaryFunnelSubject(200);
  EXPECT_EQ(Audio_GetCommentaryFunnel().last_subject, 200);
  EXPECT_EQ(Audio_GetCommentaryFunnel().repeat_count, 1);
  EXPECT_EQ(Audio_IsFunnelSubjectSeen(200), 0);
  EXPECT_EQ(Audio_GetCommentaryFunnel().started, 1) << "the block after the flags is untouched";
  // A queued event fires: last subject 1, every flag and the count cleared.
  int object = 0;
  Audio_AddCommentaryFunnelEvent(42, &object, 2.0f);
  Audio_UpdateCommentaryFunnel(0.5f);
  EXPECT_EQ(Audio_GetCommentaryFunnel().fired_subject, 42);
  // Firing leaves last_subject at 1, while the explicit reset below leaves it at 0.
  EXPECT_EQ(Audio_GetCommentaryFunnel().last_subject, 1);
  EXPECT_EQ(Audio_GetCommentaryFunnel().repeat_count, 0);
  for (int32_t i = 0; i < COMMENTARY_FUNNEL_SUBJECTS; ++i) EXPECT_EQ(Audio_IsFunnelSubjectSeen(i), 0) << i;
  Audio_ResetCommentaryFunnelSubjects();
  EXPECT_EQ(Audio_GetCommentaryFunnel().fired_subject, 0);
  EXPECT_EQ(Audio_GetCommentaryFunnel().last_subject, 0);
}

TEST_F(CommentaryFunnel, ClearKeepsTheSubjectsAndTheRunningProgramsObjectWins) {
  int object = 0;
  context_object = &object;
  channel_busy = 1;
  Audio_NoteCommentaryFunnelSubject(9);
  Audio_QueueCommentaryFunnelEvent(4, 3.0f);
  // With a running context object set, the queued event takes it instead of the newest director
  // event.
  EXPECT_EQ(Audio_GetCommentaryFunnel().ring[0].object, static_cast<const void*>(&object));
  Audio_ClearCommentaryFunnelEvents();
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_EQ(Audio_IsFunnelSubjectSeen(9), 1);
  // A delay that runs out on a busy channel drops the event unfired.
  Audio_QueueCommentaryFunnelEvent(4, 1.0f);
  // The first 0.6 s leaves 0.4 s of the one-second delay; the second runs past it.
  Audio_UpdateCommentaryFunnel(0.6f);
  EXPECT_EQ(ActiveCount(), 1);
  Audio_UpdateCommentaryFunnel(0.6f);
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_TRUE(raised.empty());
}

}  // namespace commentary_funnel_test
