#include <gtest/gtest.h>

#include <map>

#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_core.h"
#include "engine/math/random.h"
#include "presentation/arena/audio/crowd_cues.h"

namespace crowd_cues_test {
namespace {

// A crowd cue table: each cue's priority and how many recordings it has.
class CueTable final : public SPEECH_LOOKUP {
 public:
  std::map<uint32_t, std::pair<int32_t, int32_t>> rows;  // key -> (value, recordings)
  int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t, int32_t, SPEECH_LINE_REF* out) override {
    auto it = rows.find(key);
    if (it == rows.end() || index < 0 || index >= it->second.second) return 0;
    if (out) *out = SPEECH_LINE_REF{};
    return 1;
  }
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t key) override {
    auto it = rows.find(key);
    return it == rows.end() ? 0 : it->second.first;
  }
  int32_t GetCount() override { return int32_t(rows.size()); }
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
};

struct WORLD {
  float excitement = 0.0f;
  float momentum = 0.0f;
  RANDOM_GENERATOR random;
};
WORLD world;

class CrowdCues : public ::testing::Test {
 protected:
  void SetUp() override {
    world = WORLD{};
    world.random.Seed(3);
    CROWD_CUE_SERVICES s;
    s.excitement = [] { return world.excitement; };
    s.momentum = [] { return world.momentum; };
    s.random = [] { return uint32_t(world.random.Next()); };
    Arena_SetCrowdCueServices(&s);
    // Cue 0 30, cue 1 20, cue 2 25, cue 3 and 4 60, cue 5 40 (two recordings each).
    const int32_t values[] = {30, 20, 25, 60, 60, 40};
    for (int32_t c = 0; c < 6; ++c) table.rows[Arena_HashCrowdCueName(c)] = {values[c], 2};
    Audio_GetOwnSpeechLookup(15)->AddChild(&table);
    cues = Arena_GetCrowdCues();
    cues->Init();
  }
  void TearDown() override {
    cues->Shutdown();
    Audio_GetOwnSpeechLookup(15)->UnlinkAll();
    Arena_SetCrowdCueServices(nullptr);
  }
  static CROWD_CUE_REQUEST Req(int32_t cue, int32_t stop_other = 0) {
    return CROWD_CUE_REQUEST{cue, 0, 0, 0, 0.2f, 0.6f, stop_other, 0.25f, 0, 0.0f, 0.5f};
  }
  CueTable table;
  CEventResponseCrowd* cues = nullptr;
};

TEST_F(CrowdCues, TheTwoChannelScenarioQueuesAgainstTheLowerChannelAndStartsThereOnceItIsIdle) {
  ASSERT_EQ(cues->started, 1);
  EXPECT_EQ(cues->Cursor(), 1);  // a successful start leaves the cursor on channel 1
  // Channel 0 plays a value-30 cue.
  cues->active_channel = 0;
  cues->Start(Req(0));
  EXPECT_EQ(cues->ChannelValue(0), 30);
  EXPECT_EQ(cues->Cursor(), 1);
  // A value-20 request starts on channel 1; the cursor moves to 0.
  cues->Start(Req(1));
  EXPECT_EQ(cues->ChannelValue(1), 20);
  EXPECT_EQ(cues->Cursor(), 0);
  EXPECT_FLOAT_EQ(cues->channel_volume[1], 0.4f);  // without the excitement: the middle
  EXPECT_FLOAT_EQ(cues->channel_balance[1], 1.0f);  // no surround: all to the front
  // A value-25 request without stopOther: channel 0 (30) at the cursor,
  // channel 1 (20) lower, so the cursor moves to 1; 25 > 20 queues it.
  cues->Start(Req(2));
  EXPECT_EQ(cues->Cursor(), 1);
  EXPECT_EQ(cues->QueuedCue(), 2);
  EXPECT_EQ(cues->ChannelValue(0), 30);
  // Channel 1's stream ends; the next update starts the queued cue there
  // with the default request.
  cues->Abort(1);
  EXPECT_EQ(cues->ChannelValue(1), -1);
  cues->Update(1.0f / 60.0f);
  EXPECT_EQ(cues->ChannelValue(1), 25);
  EXPECT_EQ(cues->channel_cue[1], 2);
  EXPECT_EQ(cues->QueuedCue(), -1);
  EXPECT_FLOAT_EQ(cues->channel_volume[1], 0.0f);  // excitement below 1.0: the default request's minimum
  EXPECT_EQ(cues->Cursor(), 0);
}

TEST_F(CrowdCues, EqualValuesBelowFiftyFiveQueueAndFromFiftyFiveOnAreIgnored) {
  cues->active_channel = 0;
  cues->Start(Req(0));  // 30 on channel 0
  cues->Start(Req(3));  // 60 on channel 1
  ASSERT_EQ(cues->ChannelValue(1), 60);
  // Cursor on 0 (30), channel 1 higher: stays; a 30 request queues.
  cues->Start(Req(0));
  EXPECT_EQ(cues->QueuedCue(), 0);
  cues->pending_response = -1;
  // Channel 0 ends; a 40 takes it, so both channels hold 40 and 60.
  cues->Abort(0);
  cues->active_channel = 0;
  cues->Start(Req(5));
  ASSERT_EQ(cues->ChannelValue(0), 40);
  // At the cursor channel 1 holds 60 and channel 0 (40) is lower: the
  // cursor moves to 0, where an equal 40 queues.
  cues->active_channel = 1;
  cues->Start(Req(5));
  EXPECT_EQ(cues->QueuedCue(), 5);
  cues->pending_response = -1;
  // An equal 60 against channel 1 alone is ignored.
  cues->Abort(0);
  cues->current_response[0] = 70;
  cues->active_channel = 1;
  cues->Start(Req(4));
  EXPECT_EQ(cues->QueuedCue(), -1);
  EXPECT_STREQ(Audio_GetLastTrace(), "CEventResponseCrowd::Start request ignored due to conflict");
  // Forced requests queue whatever the values.
  CROWD_CUE_REQUEST forced = Req(1);
  forced.force = 1;
  cues->Start(forced);
  EXPECT_EQ(cues->QueuedCue(), 1);
}

TEST_F(CrowdCues, ADelayedRequestStartsAfterItsDelayAndASecondReplacesIt) {
  CROWD_CUE_REQUEST r = Req(0);
  r.delay = 0.5f;
  cues->Request(r);
  r.cue = 5;
  cues->Request(r);  // replaces the first
  for (int32_t f = 0; f < 29; ++f) cues->Update(1.0f / 60.0f);
  EXPECT_EQ(cues->ChannelValue(0), -1);
  EXPECT_EQ(cues->ChannelValue(1), -1);
  cues->Update(1.0f / 60.0f);
  cues->Update(1.0f / 60.0f);
  EXPECT_EQ(cues->ChannelValue(1), 40);  // cue 5, on the cursor's channel
  EXPECT_EQ(cues->ChannelValue(0), -1);
  // A cue of 49 or more is ignored.
  r.cue = 49;
  r.delay = 0.0f;
  cues->Request(r);
  EXPECT_EQ(cues->ChannelValue(0), -1);
}

TEST_F(CrowdCues, VolumesFollowTheExcitementsWholePartAndMomentumShiftsStayInTheirRows) {
  EXPECT_FLOAT_EQ(Arena_GetCueVolume(1, 0, 0.0f, 1.0f), 0.0f);
  world.excitement = 0.99f;
  EXPECT_FLOAT_EQ(Arena_GetCueVolume(1, 0, 0.0f, 1.0f), 0.0f);
  world.excitement = 1.0f;
  EXPECT_FLOAT_EQ(Arena_GetCueVolume(1, 0, 0.2f, 0.8f), 0.8f);
  EXPECT_FLOAT_EQ(Arena_GetCueVolume(1, 1, 0.2f, 0.8f), 1.8f);
  EXPECT_FLOAT_EQ(Arena_GetCueVolume(0, 0, 0.2f, 0.8f), 0.5f);
  struct CASE {
    float m;
    int32_t cue, shifted;
  } cases[] = {{41.0f, 14, 16}, {41.0f, 16, 18}, {41.0f, 15, 17}, {16.0f, 18, 18}, {-41.0f, 15, 14},
               {15.0f, 8, 8},   {41.0f, 9, 10},  {-16.0f, 8, 8},  {50.0f, 0, 0}};
  for (const CASE& c : cases) {
    world.momentum = c.m;
    EXPECT_EQ(c.cue + Arena_GetCueMomentumShift(c.cue), c.shifted) << c.m << " " << c.cue;
  }
  EXPECT_EQ(Arena_HashCrowdCueName(50), 0u);
  EXPECT_STREQ(Arena_GetCrowdCueName(41), "E_CAC_TimeoutHomeTeam");
}

}  // namespace
}  // namespace crowd_cues_test
