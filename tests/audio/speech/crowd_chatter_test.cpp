// Crowd chatter over lookup slots 13 and 14 bound to a small index and a
// bank of tones: the interval, the start's refusals, bursts on the three
// streams (staggered, the extra-value rule, none when every stream is
// busy), the placement and its kept values, and, beside match frames, the
// trigger raised in live play and a burst heard off centre on SDL's disk
// output.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/speech/crowd_chatter.h"
#include "audio/speech/speech_index.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "audio/voice/voice_engine.h"
#include "engine/file/file_system.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/async_thread.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "platform/audio/audio_device.h"
#include "tests/audio/speech/speech_fixture.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/disk_audio.h"
#include "tests/support/match_fixture.h"
#include "tests/support/memory_file_device.h"

namespace crowd_chatter_test {
namespace {

constexpr uint32_t kRate = 22050;
// 8820 bytes are 4410 16-bit mono samples, which at 22050 Hz last 0.2 s. The bank below is given
// the same length in seconds, so change the two together.
constexpr uint32_t kItemBytes = 8820;  // 0.2 s
const AUDIO_STREAM_FORMAT kMono = {1, kRate, 0, 1};

// Line 20 about subject 5: three takes with one extra value; line 21:
// three takes with three (keys of two subject digits).
struct CHATTER_CONTENT {
  test_support::MEMORY_FILE_DEVICE device;
  speech_fixture::BANK bank{6, kItemBytes, 0.2f, kRate};
  std::unique_ptr<speech_fixture::BOUND_INDEX> index;
  // Both lookups get linked by address under the engine's own slots 13 and 14, so they have to be
  // unlinked before this struct goes away.
  SPEECH_STREAM_INDEX lookup13, lookup14;

  // A failed ASSERT in here returns from Bind alone, leaving the later steps undone. Both fixtures
  // call it last in SetUp, and gtest then skips the test body but still runs TearDown.
  void Bind() {
    device.bytes.resize(size_t(6) * kItemBytes);
    // One 300 Hz sine runs through all six items. An item spans 0.2 s, or 60 whole periods, so
    // each one starts at phase zero and sounds the same whichever take is drawn.
    for (uint32_t i = 0; i < device.bytes.size() / 2; ++i) {
      const int16_t v = int16_t(std::lround(12000.0 * std::sin(2.0 * 3.14159265358979 * 300.0 * i / kRate)));
      std::memcpy(device.bytes.data() + 2 * i, &v, 2);
    }
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    SPEECH_INDEX_DESCRIPTION d;
    d.entry_count = 6;
    d.digits = 2;
    SPEECH_INDEX_RECORD b;
    b.keys = {2005, 2105};
    b.mask = 1;
    b.bases = {0, 3};
    b.counts = {3, 3};
    b.extras = {{7, 7, 7}, {1, 2, 3}};
    d.b = {b};
    index = std::make_unique<speech_fixture::BOUND_INDEX>(d);
    ASSERT_TRUE(index->ok) << Audio_GetSpeechIndexError();
    // Both slots see the same index and bank, so a line resolves to the same takes through either.
    lookup13.Bind(index->data, &bank.bank);
    lookup14.Bind(index->data, &bank.bank);
    Audio_GetOwnSpeechLookup(13)->AddChild(&lookup13);
    Audio_GetOwnSpeechLookup(14)->AddChild(&lookup14);
  }
  // Undoes Bind from the outside in: the slots let go of the lookups first, then the lookups of
  // their data, and the device holding the samples goes last.
  void Unbind() {
    Audio_GetOwnSpeechLookup(13)->UnlinkAll();
    Audio_GetOwnSpeechLookup(14)->UnlinkAll();
    lookup13.Unbind();
    lookup14.Unbind();
    File_GetFileSystem().UnregisterDevice(&device);
  }
};

// The service lambdas capture nothing, so they read their answers from these globals. A test can
// change an answer between two frames without setting the services again.
int32_t g_allowed = 1, g_speech_state = 0, g_trigger = 1;
std::vector<int32_t> g_events;

AUDIO_SERVICES ChatterServices() {
  AUDIO_SERVICES s{};
  s.Main_GetActiveMatch = [] { return 1; };
  s.Arena_IsChatterAllowed = [] { return g_allowed; };
  s.Arena_GetSpeechState = [] { return g_speech_state; };
  s.Arena_CanChatterTrigger = [] { return g_trigger; };
  s.Director_RaiseEvent = [](int32_t event, int32_t) { g_events.push_back(event); };
  return s;
}

int32_t PlayingStreams() {
  int32_t n = 0;
  // A slot may be null, so the pointer is tested before the stream is asked; each busy stream adds
  // 1.
  for (SEQUENCE_STREAM* s : Audio_GetCrowdChatter().streams) n += s && SEQUENCE_STREAM::IsBusy(s);
  return n;
}

class CrowdChatter : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    g_allowed = 1, g_speech_state = 0, g_trigger = 1;
    g_events.clear();
    services = ChatterServices();
    Audio_SetServices(&services);
    // Fixed seeds for all three generators make the drawn intervals, takes and placements repeat
    // from run to run.
    Util_GetGameRandomGenerator().Seed(3);
    Audio_GetMatchSoundRandom().Seed(3);
    Util_SeedRandom(9);
    content.Bind();
  }
  // Chatter stops while the lookups and the device it plays from are still bound. The services are
  // cleared because the engine was handed the address of a member of this fixture.
  void TearDown() override {
    Audio_StopCrowdChatter();
    content.Unbind();
    Audio_SetServices(nullptr);
    Audio_ResetFades();
    VoiceTest::TearDown();
  }
  // Runs one frame by hand: the chatter timer first, then the sequences, the streams, the file
  // thread and the voices. Rendering dt's worth of samples keeps the audio in step with the timers
  // without a real clock.
  void Frame(float dt = 1.0f / 60.0f) {
    Audio_UpdateCrowdChatter(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  AUDIO_SERVICES services{};
  CHATTER_CONTENT content;
};

TEST_F(CrowdChatter, IntervalsFallInTwoToFiveSeconds) {
  float low = 10.0f, high = 0.0f;
  // If the draws spread evenly over the 3 s range, about 33 in 1000 fall in each outer 0.1 s, so
  // the checks on both ends have ample margin.
  for (int i = 0; i < 1000; ++i) {
    const float t = Audio_DrawChatterInterval();
    low = std::min(low, t);
    high = std::max(high, t);
  }
  EXPECT_GE(low, 2.0f);
  EXPECT_LT(high, 5.0f);
  EXPECT_LT(low, 2.1f) << "the whole range is drawn";
  EXPECT_GT(high, 4.9f);
}

TEST_F(CrowdChatter, StartIsRefusedWhereChatterIsNotPermitted) {
  struct CASE {
    const AUDIO_STREAM_FORMAT* context;
    int32_t allowed, speech_state, enabled;
  };
  // The first three cases each spoil one condition: no format, chatter not allowed, speech state
  // 2. The last spoils none and must start, which shows that the refusals come from those values
  // and not from the setup.
  for (const CASE& c : {CASE{nullptr, 1, 0, 0}, CASE{&kMono, 0, 0, 0}, CASE{&kMono, 1, 2, 0}, CASE{&kMono, 1, 0, 1}}) {
    g_allowed = c.allowed;
    g_speech_state = c.speech_state;
    Audio_StartCrowdChatter(c.context);
    EXPECT_EQ(Audio_GetCrowdChatter().enabled, c.enabled) << c.allowed << " " << c.speech_state;
    Audio_StopCrowdChatter();
  }
}

TEST_F(CrowdChatter, TheTimerRaisesTheTriggerOnlyWhenItMay) {
  Audio_StartCrowdChatter(&kMono);
  g_trigger = 0;
  // 302 frames of 1/60 s make 5.03 s, longer than the longest interval, so the timer has to run
  // out at least once in each loop.
  for (int f = 0; f < 5 * 60 + 2; ++f) Frame();
  EXPECT_TRUE(g_events.empty());
  g_trigger = 1;
  for (int f = 0; f < 5 * 60 + 2; ++f) Frame();
  ASSERT_FALSE(g_events.empty());
  // Intervals can be as short as 2 s, so the loop may collect more than one event; the first is
  // enough.
  EXPECT_EQ(g_events[0], DIRECTOR_EVENT_CHATTER_GENERIC_TRIGGER);
}

// Lists the busy streams in slot order, which need not be the order they were started in.
std::vector<SEQUENCE_STREAM*> Busy() {
  std::vector<SEQUENCE_STREAM*> out;
  for (SEQUENCE_STREAM* s : Audio_GetCrowdChatter().streams)
    if (s && SEQUENCE_STREAM::IsBusy(s)) out.push_back(s);
  return out;
}

TEST_F(CrowdChatter, BurstsSpeakDistinctExtrasOnFreeStreams) {
  Audio_StartCrowdChatter(&kMono);
  Audio_PlayChatterLines(20, 5, 0.4f, 3);
  EXPECT_EQ(PlayingStreams(), 1) << "three takes with one extra value: only the first";
  Audio_StopCrowdChatter();
  Audio_StartCrowdChatter(&kMono);
  // Distinct extras: lines of other takes join, each on a stream of its
  // own, each starting within its stagger (0.25 x spacing x i, plus up to
  // half the spacing).
  for (int burst = 0; burst < 20 && PlayingStreams() < 3; ++burst) Audio_PlayChatterLines(21, 5, 0.4f, 3);
  // One burst need not fill all three streams, so the loop above repeats it, up to 20 times.
  ASSERT_EQ(PlayingStreams(), 3);
  for (SEQUENCE_STREAM* s : Busy()) {
    EXPECT_EQ(s->sequence.count, 2);
    // The bound is the one for the last line, i = 2: 0.2 s of stagger plus up to 0.2 s, so 0.4 s.
    // It serves for every stream because slot order does not tell which line a stream holds.
    EXPECT_LT(s->sequence.segments[0].gap_seconds, 0.25f * 0.4f * 2 + 0.5f * 0.4f);
  }
  // Every stream busy: a further burst plays nothing.
  Audio_UpdateSequenceStreams(0.0f);
  // Copied into a string so that the comparison is with the text as it stood before the burst.
  const std::string before = Audio_GetLastTrace();
  Audio_PlayChatterLines(21, 5, 0.4f, 2);
  EXPECT_EQ(PlayingStreams(), 3);
  EXPECT_EQ(before, Audio_GetLastTrace()) << "not even a line was looked up";
  // The lines end and give their streams back.
  for (int f = 0; f < 90; ++f) Frame();
  EXPECT_EQ(PlayingStreams(), 0);
  for (SEQUENCE_STREAM* s : Audio_GetCrowdChatter().streams) EXPECT_EQ(s->owner, nullptr);
  // A missing subject plays nothing and traces its name.
  Audio_PlayChatterLines(20, 6, 0.4f, 1);
  EXPECT_EQ(PlayingStreams(), 0);
  EXPECT_STREQ(Audio_GetLastTrace(), "missing chatter line/subject '00020-_0006'");
}

TEST_F(CrowdChatter, PlacedBurstsKeepTheRandomPlacementForNegativeValues) {
  Audio_StartCrowdChatter(&kMono);
  Audio_PlayPlacedChatterLines(21, 5, 0.4f, 1, 0.9f, 0.5f);
  ASSERT_EQ(Busy().size(), 1u);
  SEQUENCE_STREAM* placed = Busy()[0];
  // The placement 0.9 comes out as pan 0.8, which fits 2 x 0.9 - 1: 0 is far left, 0.5 the centre
  // and 1 far right.
  EXPECT_FLOAT_EQ(placed->pan, 0.8f);
  EXPECT_FLOAT_EQ(placed->volume, 0.5f);
  Audio_PlayPlacedChatterLines(21, 5, 0.4f, 1, -2.0f, -2.0f);
  ASSERT_EQ(Busy().size(), 2u);
  // No frame has run since the first burst, so it is still busy, and the new stream is whichever
  // of the two is not it.
  SEQUENCE_STREAM* random = Busy()[0] == placed ? Busy()[1] : Busy()[0];
  EXPECT_GE(random->pan, -1.0f);
  EXPECT_LE(random->pan, 1.0f);
  EXPECT_NE(random->pan, 0.8f);
  EXPECT_FLOAT_EQ(random->volume, 1.0f) << "the raised volume is 1.0";
  EXPECT_EQ(random->chain, Audio_GetCrowdBus());
}

// Beside match frames in live play: the trigger comes within 5 s, the rule
// answers with a burst, and its first line is heard off centre.
class CROWD_CHATTER_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    ASSERT_TRUE(disk.Open()) << "the disk driver opens";
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    g_events.clear();
    g_allowed = 1, g_speech_state = 0;
    services = ChatterServices();
    // Replaces the answer taken from g_trigger with the real game state, so the trigger depends on
    // the match being in live play, state 10.
    services.Arena_CanChatterTrigger = [] { return int32_t(GameType_GetCurrentStateId() == 10); };
    // The rule's answer: a burst of line 21 about subject 5.
    services.Director_RaiseEvent = [](int32_t event, int32_t) {
      g_events.push_back(event);
      // Placement 0.05 lies near the left edge, pan -0.9 by the same mapping, while the negative
      // volume keeps the chatter's own.
      if (event == DIRECTOR_EVENT_CHATTER_GENERIC_TRIGGER) Audio_PlayPlacedChatterLines(21, 5, 0.3f, 2, 0.05f, -1.0f);
    };
    Audio_SetServices(&services);
    content.Bind();
  }
  void TearDown() override {
    Audio_StopCrowdChatter();
    content.Unbind();
    Audio_SetServices(nullptr);
    // The test closes the disk itself to read the mix; this covers a test that ended before that
    // point.
    if (!closed) disk.Close();
    Audio_ResetFades();
    Audio_ShutdownVoiceSystem();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
    GAME_START_TEST::TearDown();
  }
  test_support::DISK_AUDIO disk;
  bool closed = false;
  AUDIO_SERVICES services{};
  CHATTER_CONTENT content;
};

TEST_F(CROWD_CHATTER_MATCH, LivePlayRaisesTheTriggerAndABurstIsHeardOffCentre) {
  StartLivePossession(3);
  ASSERT_EQ(GameType_GetCurrentStateId(), 10);
  Audio_StartCrowdChatter(&kMono);
  ASSERT_TRUE(Audio_GetCrowdChatter().enabled);
  const float dt = 1.0f / 60.0f;
  int32_t frames = 0;
  // Stops at the first event. The burst is started inside the event callback, so its streams can
  // be checked straight after the loop.
  for (; frames < 5 * 60 + 2 && g_events.empty(); ++frames) {
    Player_StepGameFrame(dt);
    Audio_UpdateCrowdChatter(dt);
  }
  ASSERT_EQ(g_events, std::vector<int32_t>{DIRECTOR_EVENT_CHATTER_GENERIC_TRIGGER}) << "within 5 s";
  ASSERT_GE(PlayingStreams(), 1);
  for (int f = 0; f < 60; ++f) {
    Player_StepGameFrame(dt);
    Audio_UpdateCrowdChatter(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) Audio_ServiceVoice(&Audio_GetVoices()[i], dt);
    for (int i = 0; i < Audio_GetSubmixBusCount(); ++i) Audio_ServiceSubmixBus(i);
    // 60 waits of 17 ms give the device just over 1 s. With spacing 0.3 the second line starts
    // within 0.225 s and lasts 0.2 s, so both fit.
    usleep(17000);  // the device mixes in real time
  }
  Audio_StopCrowdChatter();
  const std::vector<float> mix = disk.Close();
  // Set before the assertions, since a failing ASSERT leaves the test at once and TearDown would
  // close the disk again.
  closed = true;
  double left = 0, right = 0;
  // The samples alternate left and right, so each step of two adds one pair's squares to the two
  // energies. Four times the energy means twice the amplitude.
  for (size_t i = 0; i + 1 < mix.size(); i += 2) {
    left += double(mix[i]) * mix[i];
    right += double(mix[i + 1]) * mix[i + 1];
  }
  ASSERT_GT(left + right, 1.0) << "the line reached the file";
  EXPECT_GT(left, 4.0 * right) << "panned to the left";
}

}  // namespace
}  // namespace crowd_chatter_test
