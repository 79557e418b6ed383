// Crowd reactions over two stream channels: the response flow with one
// waiting response, stops and aborts, the dip and recovery of a channel,
// and the reaction heard in the mix.
#include "audio/crowd/crowd_reactions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/audio/crowd/stream_world.h"

namespace crowd_reactions_test {
using stream_world::lookups;

// The arena's part as the tests stand in for it: a free active channel
// plays the reaction, a busy one is stopped and the reaction waits.
class REACTIONS final : public CEventResponseCrowdBase {
 public:
  // A channel counts as free while its current_response is -1. On a free channel the response
  // plays at once. On a busy one, only pending_response is kept, and current_response goes on
  // naming what is still sounding.
  void Respond(int32_t response, int32_t) override {
    const int32_t c = active_channel;
    if (current_response[c] == -1) {
      PlayOnChannel(GetLookup(), response, &OnEnd, nullptr, c);
      current_response[c] = response;
      return;
    }
    // The quarter-second fade frees the channel later, not here. When it ends, the channel is
    // aborted and current_response returns to -1, and the next Update can start the response that
    // waits.
    Stop(0.25f, c);
    pending_response = response;
  }
  // Being static, the callback reaches the object through Audio_GetCrowdReactions and does nothing
  // when that is null. A flag other than 0 leaves the channel's response as it is.
  static int32_t OnEnd(int32_t flag, uint32_t channel) {
    if (flag == 0 && Audio_GetCrowdReactions()) Audio_GetCrowdReactions()->Abort(int32_t(channel));
    return 1;
  }
};

class CrowdReactions : public stream_world::StreamWorld {
 protected:
  void SetUp() override {
    StreamWorld::SetUp();
    reactions.Start();
  }
  // The channels close first, while the bank device is still registered and the services still
  // set. The base class takes both away.
  void TearDown() override {
    reactions.ShutdownChannels();
    StreamWorld::TearDown();
  }
  REACTIONS reactions;
};

TEST_F(CrowdReactions, StartOpensBothChannelsOnTheLookupsBank) {
  EXPECT_EQ(reactions.started, 1);
  EXPECT_EQ(reactions.active_channel, 1) << "Reset answered 1: the active channel moved on";
  for (int32_t c = 0; c < 2; ++c) {
    EXPECT_EQ(reactions.streams[c].open, 1) << c;
    EXPECT_EQ(reactions.stream_channels[c].stream, &reactions.streams[c]);
    EXPECT_EQ(reactions.fades[c].state, EVENT_RESPONSE_IDLE);
  }
  EXPECT_EQ(reactions.GetEventCount(), 49);
  EXPECT_EQ(reactions.GetPrimaryStream(), &reactions.streams[0]);
}

TEST_F(CrowdReactions, AWaitingResponseStartsOnlyOnceTheActiveChannelIsFree) {
  reactions.Respond(7, 0);
  ASSERT_EQ(lookups.fills.size(), 1u);
  EXPECT_EQ(lookups.fills[0], std::make_pair(EVENT_RESPONSE_CROWD_LOOKUP, 7));
  EXPECT_EQ(reactions.current_response[1], 7);
  EXPECT_EQ(SEQUENCE_STREAM::IsBusy(&reactions.streams[1]), 1);
  reactions.Respond(9, 0);
  EXPECT_EQ(reactions.pending_response, 9);
  EXPECT_EQ(reactions.stopping[1], 1);
  reactions.Respond(11, 0);
  EXPECT_EQ(reactions.pending_response, 11) << "one slot: the newer replaces it";
  // An Update alone does not free the channel. The stop fade advances in Frame, so the waiting
  // response is still not looked up here.
  reactions.Update(0.1f);
  EXPECT_EQ(lookups.fills.size(), 1u) << "the channel is still busy";
  // Thirty frames of 1/60 s are half a second, twice the 0.25 s fade, so the loop ends by the
  // abort and not by its count.
  for (int i = 0; i < 30 && reactions.current_response[1] != -1; ++i) Frame();
  EXPECT_EQ(reactions.current_response[1], -1) << "the stop fade's end aborted it";
  reactions.Update(0.016f);
  ASSERT_EQ(lookups.fills.size(), 2u);
  EXPECT_EQ(lookups.fills[1].second, 11);
  EXPECT_EQ(reactions.current_response[1], 11);
  EXPECT_EQ(reactions.pending_response, -1);
}

TEST_F(CrowdReactions, StopFadesTheChannelsAsked) {
  // Respond uses whichever channel is active, so the test sets active_channel by hand to have a
  // response sounding on both before it stops one.
  reactions.active_channel = 0;
  reactions.Respond(1, 0);
  reactions.active_channel = 1;
  reactions.Respond(2, 0);
  reactions.Stop(1.0f, 1);
  EXPECT_EQ(Audio_IsStreamFading(&reactions.streams[1]), 1);
  EXPECT_EQ(Audio_IsStreamFading(&reactions.streams[0]), 0);
  EXPECT_EQ(reactions.stopping[0], 0);
  // Channel -1 asks for both channels. Channel 0, untouched by the call before, now fades too.
  reactions.Stop(1.0f, -1);
  EXPECT_EQ(Audio_IsStreamFading(&reactions.streams[0]), 1);
  EXPECT_EQ(reactions.stopping[0], 1);
  EXPECT_EQ(reactions.stopping[1], 1);
}

TEST_F(CrowdReactions, AbortWithoutAResponseChangesOnlyTheFlags) {
  reactions.queue_open = 1;
  reactions.stopping[0] = 1;
  STREAM_CHANNEL::SetVolume(&reactions.stream_channels[0], 0.4f);
  reactions.Abort(0);
  EXPECT_EQ(reactions.queue_open, 0);
  EXPECT_EQ(reactions.stopping[0], 0);
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.4f) << "the volume is left";
  // Start left channel 1 active, so this response lands there. Abort(1) then has something to
  // clear: it stops the stream and puts the volume back to 1, which Abort(0) above did not.
  reactions.Respond(3, 0);
  STREAM_CHANNEL::SetVolume(&reactions.stream_channels[1], 0.4f);
  reactions.Abort(1);
  EXPECT_EQ(reactions.current_response[1], -1);
  EXPECT_EQ(SEQUENCE_STREAM::IsBusy(&reactions.streams[1]), 0);
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(1), 1.0f);
}

TEST_F(CrowdReactions, TheCodedCompletionAbortsUnlessInterrupted) {
  reactions.Respond(4, 0);
  ASSERT_EQ(reactions.current_response[1], 4);
  // The channel number travels in the pointer's own value, not in memory it points to, so it must
  // never be dereferenced.
  void* channel = reinterpret_cast<void*>(intptr_t(1));
  EXPECT_EQ(CEventResponseCrowdBase::OnStopFadeEnd(channel, 1), 1);
  EXPECT_EQ(reactions.current_response[1], 4) << "interrupted: kept";
  EXPECT_EQ(CEventResponseCrowdBase::OnStopFadeEnd(channel, 0), 1);
  EXPECT_EQ(reactions.current_response[1], -1);
}

TEST_F(CrowdReactions, DipAndRecovery) {
  STREAM_CHANNEL::SetVolume(&reactions.stream_channels[0], 0.8f);
  reactions.FadeDownAndStop(0, 0.2f, 1.0f);
  EXPECT_FLOAT_EQ(reactions.master_level, 0.8f);
  lookups.match_updating = 1;
  reactions.Update(0.5f);
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.8f) << "nothing while the match frame update runs";
  lookups.match_updating = 0;
  // The dip goes from 0.8 to 0.2 in one second. Half of it gives 0.8 - 0.6 x 0.5 = 0.5, so the 0.5
  // s passed during the match update was not counted.
  reactions.Update(0.5f);
  EXPECT_NEAR(reactions.ChannelVolume(0), 0.5f, 1e-5f);
  // The dip has now run 1.1 s of its 1 s and holds at 0.2 instead of overshooting.
  reactions.Update(0.6f);
  EXPECT_EQ(reactions.fades[0].state, EVENT_RESPONSE_DIP_DONE);
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.2f);
  // The way up ends at the level master_level kept when the dip began, 0.8, so half a second gives
  // 0.2 + 0.3 = 0.5.
  reactions.FadeUp(0, 1.0f);
  reactions.Update(0.5f);
  EXPECT_NEAR(reactions.ChannelVolume(0), 0.5f, 1e-5f);
  reactions.Update(0.6f);
  EXPECT_EQ(reactions.fades[0].state, EVENT_RESPONSE_IDLE);
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.8f);

  reactions.FadeDownAndStop(1, 0.0f, 1.0f);
  reactions.FadeUp(1, 0.05f);
  EXPECT_EQ(reactions.fades[1].state, EVENT_RESPONSE_IDLE) << "under 0.1 s: at once";
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(1), 1.0f);
}

TEST_F(CrowdReactions, PauseAndResumeKeepTheLastChannelsVolume) {
  STREAM_CHANNEL::SetVolume(&reactions.stream_channels[0], 0.3f);
  STREAM_CHANNEL::SetVolume(&reactions.stream_channels[1], 0.6f);
  reactions.Pause();
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.0f);
  // One master_level serves both channels. Channel 1's 0.6 is the value that remains, and Resume
  // gives it to channel 0, whose own 0.3 is lost.
  EXPECT_FLOAT_EQ(reactions.master_level, 0.6f);
  reactions.Resume();
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.6f);
  reactions.Shutdown();
  reactions.Pause();
  EXPECT_FLOAT_EQ(reactions.ChannelVolume(0), 0.6f) << "nothing once shut down";
}

TEST_F(CrowdReactions, AReactionIsHeardInTheMix) {
  reactions.Respond(2, 0);
  double energy = 0;
  OnFrame = [&energy](const std::vector<float>& frame) {
    for (float v : frame) energy += double(v) * v;
  };
  // The bank is read on the loading thread, so the wait is for energy in the output and not for a
  // fixed number of frames.
  FramesUntil([&energy] { return energy > 1.0; }, 30);
  OnFrame = [](const std::vector<float>&) {};
  EXPECT_GT(energy, 1.0) << "the reaction's tone reached the output";
  reactions.Abort(1);
  // Five frames pass unmeasured after the abort, then ten are summed against one hundredth of the
  // energy heard before.
  for (int i = 0; i < 5; ++i) Frame();
  double after = 0;
  for (int i = 0; i < 10; ++i)
    for (float v : Frame()) after += double(v) * v;
  EXPECT_LT(after, energy * 0.01) << "aborted: silent";
}

}  // namespace crowd_reactions_test
