// The environment ambience: events to lines and buses, the one waiting
// request, interrupts that fade the piece out, the arena's event 50, the
// 65-second event and the piece heard in the mix.
#include "audio/music/ambience.h"

#include <gtest/gtest.h>

#include "audio/mix/mix_buses.h"
#include "audio/streams/sequence_stream.h"
#include "tests/audio/crowd/stream_world.h"

namespace ambience_test {
using stream_world::lookups;

// Plays ambience events through the shared stream world and reads the outcome from the ambience
// state, the stream and the lines and events its lookups recorded. A request starts a piece at
// once when nothing plays; otherwise it goes to the single waiting slot, which the per-frame
// update empties once the current piece has ended. The tests therefore advance the streams and the
// ambience together, one sixtieth of a second at a time, mostly through Run.
class Ambience : public stream_world::StreamWorld {
 protected:
  void SetUp() override {
    // The order matters: the streams' world first, then the mix buses, then the ambience, whose
    // stream is chained to one of those buses.
    StreamWorld::SetUp();
    Audio_InitMixBuses();
    Audio_InitAmbience(&stream_world::kBank.stream_format);
    ASSERT_EQ(Audio_GetAmbienceState().initialised, 1);
  }
  void TearDown() override {
    // The ambience goes first, while the streams' world it plays in is still up.
    Audio_ShutdownAmbience();
    StreamWorld::TearDown();
  }
  // Frames of the streams, each followed by the ambience update.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      Audio_UpdateAmbience(1.0f / 60);
    }
  }
};

TEST(AmbienceTable, EventsNameTheirLinesAndBuses) {
  // Event 0 has line -1, meaning no piece; a later test relies on this when it plays event 0 and
  // expects silence.
  const struct {
    int32_t event, line, bus;
  } rows[] = {{0, -1, AUDIO_AMBIENCE_CROWD_LOOPS}, {2, 10100, AUDIO_AMBIENCE_EFFECTS1},
              {8, 15000, AUDIO_AMBIENCE_SPEECH2},  {19, 13001, AUDIO_AMBIENCE_SPEECH2},
              {48, 13030, AUDIO_AMBIENCE_SPEECH2}, {49, 12000, AUDIO_AMBIENCE_CROWD_LOOPS},
              {51, 13032, AUDIO_AMBIENCE_EFFECTS5}, {55, 13036, AUDIO_AMBIENCE_EFFECTS5},
              {59, 14003, AUDIO_AMBIENCE_SPEECH2}};
  for (const auto& r : rows) {
    EXPECT_EQ(Audio_AmbienceEvents[r.event].line, r.line) << r.event;
    EXPECT_EQ(Audio_AmbienceEvents[r.event].bus, r.bus) << r.event;
  }
}

TEST_F(Ambience, ArenaEightPlaysLine13035OnEffects5) {
  lookups.arena = 8;
  Audio_PlayAmbience(AUDIO_AMBIENCE_ARENA_EVENT, 0, 0.7f);
  ASSERT_EQ(lookups.lines.size(), 1u);
  EXPECT_EQ(lookups.lines[0], 13035);
  // The state holds the resolved event, not the arena event that was asked for: arena 8 becomes
  // event 54.
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 54);
  EXPECT_EQ(Audio_GetAmbienceStream()->chain, Audio_GetEffects5Bus());
  // Restarting clears the playing piece, without which the next request would merely wait behind
  // event 54. The recorded lines survive, so a count still at one proves that nothing new was
  // fetched.
  Audio_ShutdownAmbience();
  Audio_InitAmbience(&stream_world::kBank.stream_format);
  lookups.arena = 3;
  Audio_PlayAmbience(AUDIO_AMBIENCE_ARENA_EVENT, 0, 0.7f);
  EXPECT_EQ(lookups.lines.size(), 1u) << "arena 3 has no piece";
  Audio_PlayAmbience(0, 0, 0.7f);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 0) << "event 0 plays nothing";
}

TEST_F(Ambience, ASecondRequestWithoutInterruptIsDropped) {
  Audio_PlayAmbience(1, 0, 0.5f);
  Audio_PlayAmbience(2, 0, 0.6f);
  Audio_PlayAmbience(3, 0, 0.7f);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 1);
  // Event 2 took the only waiting slot, so event 3 found it full.
  EXPECT_EQ(Audio_GetAmbienceState().pending_event, 2);
  // The one-second piece ends as its stream plays it out (its reads come
  // later under load: at most 10 s of frames); the waiting one follows.
  for (int i = 0; i < 600 && Audio_GetAmbienceState().current_event == 1; ++i) Run(1);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 2);
  ASSERT_EQ(lookups.lines.size(), 2u);
  EXPECT_EQ(lookups.lines[1], 10100);
  // The waiting request keeps its own volume: 0.6, not the 0.5 of the first piece or the 0.7 of
  // the dropped one.
  EXPECT_FLOAT_EQ(Audio_GetAmbienceState().volume, 0.6f);
  for (int i = 0; i < 600 && Audio_GetAmbienceState().current_event == 2; ++i) Run(1);
  // Half a second more gives a wrongly kept third request time to show itself.
  Run(30);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 0);
  EXPECT_EQ(lookups.lines.size(), 2u) << "the third never plays";
}

TEST_F(Ambience, AnInterruptReplacesTheWaitingRequestAndFadesThePieceOut) {
  Audio_PlayAmbience(1, 0, 0.5f);
  Audio_PlayAmbience(2, 0, 0.5f);
  // The second argument of 1 is the interrupt: event 6 takes the slot from event 2, and event 1
  // fades instead of being cut off.
  Audio_PlayAmbience(6, 1, 0.9f);
  EXPECT_EQ(Audio_GetAmbienceState().pending_event, 6);
  EXPECT_EQ(Audio_IsStreamFading(Audio_GetAmbienceStream()), 1);
  // 29 frames are 0.483 s, just short of the fade's end; three more make 0.533 s, which also
  // leaves room for the update that starts event 6.
  Run(29);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 1) << "the fade runs 0.5 s";
  Run(3);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 6) << "started on the update after the fade ended";
  EXPECT_EQ(lookups.lines.back(), 11000);
}

TEST_F(Ambience, TheFadeOutNativeLeavesThePlayingEventAlone) {
  // The script volume is in percent, so 80 is stored as 0.8.
  Audio_ScriptPlayAmbience(12, 0, 80, 9, 9);
  EXPECT_FLOAT_EQ(Audio_GetAmbienceState().volume, 0.8f);
  // The event passed is the one to spare: naming 12 while 12 plays does nothing, but naming 13
  // fades it.
  Audio_ScriptFadeOutAmbience(12, 1.0f);
  EXPECT_EQ(Audio_IsStreamFading(Audio_GetAmbienceStream()), 0);
  Audio_ScriptFadeOutAmbience(13, 0.2f);
  EXPECT_EQ(Audio_IsStreamFading(Audio_GetAmbienceStream()), 1);
  // 20 frames are 0.333 s, past the 0.2 s fade.
  Run(20);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 0);
}

TEST_F(Ambience, MissingTakesAndLines) {
  lookups.missing_take = 10001;
  Audio_PlayAmbience(3, 0, 0.5f);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 0);
  lookups.missing_line = 10002;
  Audio_PlayAmbience(1, 0, 0.5f);
  Audio_PlayAmbience(4, 0, 0.5f);  // waits
  // FramesUntil steps the frames itself, so the ambience update has to be hooked to each frame
  // here instead of coming from Run.
  OnFrame = [](const std::vector<float>&) { Audio_UpdateAmbience(1.0f / 60); };
  FramesUntil([] { return Audio_GetAmbienceState().pending_event == 0; }, 90);
  EXPECT_EQ(Audio_GetAmbienceState().current_event, 0);
  EXPECT_EQ(Audio_GetAmbienceState().pending_event, 0) << "a line that cannot be fetched drops the request";
}

TEST_F(Ambience, GameEvent266EverySixtyFiveSecondsOutsideTheMatchUpdate) {
  // 64 s stays under the limit. The 5 s step would pass it, but the match update holds the event
  // back.
  for (int i = 0; i < 64; ++i) Audio_UpdateAmbience(1.0f);
  EXPECT_TRUE(lookups.events.empty());
  lookups.match_updating = 1;
  Audio_UpdateAmbience(5.0f);
  EXPECT_TRUE(lookups.events.empty());
  lookups.match_updating = 0;
  // Even if the 5 s did not count, 64 + 1.5 = 65.5 is past the limit. The timer then restarts from
  // zero and does not carry the remainder over.
  Audio_UpdateAmbience(1.5f);
  ASSERT_EQ(lookups.events.size(), 1u);
  EXPECT_EQ(lookups.events[0], AUDIO_AMBIENCE_GAME_EVENT);
  EXPECT_FLOAT_EQ(Audio_GetAmbienceState().timer, 0.0f);
}

TEST_F(Ambience, APieceIsHeard) {
  Audio_PlayAmbience(1, 0, 1.0f);
  double energy = 0;
  for (int i = 0; i < 40; ++i) {
    // Reads finish on their own time, so the stream is given time before each frame; otherwise the
    // mix could still be silent when the loop ends.
    GiveReadTime(Audio_GetAmbienceStream()->audio);
    // Squares are summed so that positive and negative samples cannot cancel out.
    for (float v : Frame()) energy += double(v) * v;
    Audio_UpdateAmbience(1.0f / 60);
  }
  EXPECT_GT(energy, 1.0);
}

}  // namespace ambience_test
