// The mentor over the scene package: its sets found by their hashes, a
// tip heard from set A and one from set B's rows, the duck ramps the menu
// music's bus follows, and without set A nothing at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include "audio/mix/mix_buses.h"
#include "audio/speech/scenes/mentor_speech.h"
#include "audio/speech/scenes/scene_speech.h"
#include "audio/streams/sequence_stream.h"
#include "tests/audio/speech/scenes/scene_fixture.h"
#include "tests/support/disk_audio.h"

namespace mentor_speech_test {
namespace {

using scene_fixture::SceneTest;

int g_ended = 0;
void Ended(void* argument) { ++*static_cast<int*>(argument); }

class MentorSpeech : public SceneTest {
 protected:
  void TearDown() override {
    Audio_StopMentorSpeech();
    SceneTest::TearDown();
  }
};

TEST(MentorDuckRamp, FollowsItsRampAndStartsANewOneFromTheLevelReached) {
  SCENE_DUCK_RAMP r{};
  EXPECT_FLOAT_EQ(Audio_GetSceneDuckLevel(r), 1.0f);
  Audio_StartSceneDuckRamp(&r, MENTOR_DUCKED_LEVEL);
  r.time = 0.25f;
  EXPECT_NEAR(Audio_GetSceneDuckLevel(r), 0.65f, 1e-6);
  // Half way down a ramp back up starts from 0.65, not from 0.3 or 1.0.
  Audio_StartSceneDuckRamp(&r, 1.0f);
  EXPECT_NEAR(Audio_GetSceneDuckLevel(r), 0.65f, 1e-6);
  r.time = 0.25f;
  EXPECT_NEAR(Audio_GetSceneDuckLevel(r), 0.825f, 1e-6);
  r.time = 3.0f;  // held at the target
  EXPECT_FLOAT_EQ(Audio_GetSceneDuckLevel(r), 1.0f);
}

TEST_F(MentorSpeech, WithoutSetAItStaysDisabledAndEveryQueryIsZero) {
  Load([](int32_t set) { return set != SCENE_SET_MENTOR_A; });
  Audio_StartMentorSpeech();
  EXPECT_FALSE(Audio_IsMentorEnabled());
  EXPECT_EQ(Audio_PlayMentorLine(101, &g_ended, &Ended), 0);
  Audio_UpdateMentorSpeech(0.1f);
  EXPECT_EQ(Audio_GetMentorState(), 0);
  EXPECT_EQ(Audio_GetMentorRemaining(), 0.0f);
  EXPECT_EQ(Audio_GetMentorLineDuration(), 0.0f);
  EXPECT_EQ(Audio_GetMentorDuckLevel(), 1.0f);
}

TEST_F(MentorSpeech, ATipPlaysDucksTheMenuMusicAndEndsWithItsCallback) {
  Load(nullptr, 0.8f);
  Audio_StartMentorSpeech();
  ASSERT_TRUE(Audio_IsMentorEnabled());
  EXPECT_EQ(Audio_PlayMentorLine(77, nullptr, nullptr), 0) << "no such line";
  int ended = 0;
  ASSERT_EQ(Audio_PlayMentorLine(4, &ended, &Ended), 1);
  EXPECT_NEAR(Audio_GetMentorLineDuration(), 0.8f, 1e-3);
  EXPECT_GT(Audio_GetMentorRemaining(), 0.75f);
  // The mix's services read the duck level, as the shell installs it.
  static AUDIO_SERVICES s{};
  s.Audio_GetMentorDuckLevel = Audio_GetMentorDuckLevel;
  Audio_SetServices(&s);
  std::vector<float> music;
  std::vector<int32_t> states;
  double energy = 0;
  for (int f = 0; f < 150; ++f) {
    Audio_UpdateMentorSpeech(1.0f / 60.0f);
    Audio_UpdateMixBuses(1.0f / 60.0f);
    music.push_back(Audio_GetBusLevel(Audio_GetMenuMusicBus(), 1.0f));
    states.push_back(Audio_GetMentorState());
    for (float v : Frame()) energy += double(v) * v;
  }
  EXPECT_EQ(ended, 1) << "the end callback once";
  EXPECT_GT(energy, 1.0);
  // Down to 0.3 within half a second, and back once the line is over.
  EXPECT_NEAR(*std::min_element(music.begin(), music.end()), MENTOR_DUCKED_LEVEL, 0.02);
  EXPECT_NEAR(music.back(), 1.0f, 1e-6);
  EXPECT_NE(std::find(states.begin(), states.end(), 1), states.end());
  EXPECT_EQ(states.back(), 0);
}

TEST_F(MentorSpeech, ASetBLineIsFoundByItsRowAndAProgressCallbackRunsOnce) {
  Load();
  Audio_StartMentorSpeech();
  int progressed = 0;
  Audio_SetMentorProgressCallback(&progressed, &Ended);
  ASSERT_EQ(Audio_PlayMentorLine(102, nullptr, nullptr), 1);
  for (int f = 0; f < 60; ++f) {
    Audio_UpdateMentorSpeech(1.0f / 60.0f);
    Frame();
  }
  EXPECT_EQ(progressed, 1);
}

// Through SDL's disk driver: the tip's tone is in the file.
TEST_F(MentorSpeech, TheDiskDriverHoldsTheTip) {
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open());
  Audio_InitSequenceStreams();
  Load();
  Audio_StartMentorSpeech();
  ASSERT_EQ(Audio_PlayMentorLine(3, nullptr, nullptr), 1);
  const int32_t take = Audio_GetMentorStream()->sequence.segments[0].take;
  size_t recording = 0;
  while (recording < lines.size() &&
         !(lines[recording].set == SCENE_SET_MENTOR_A && lines[recording].line == 3 && lines[recording].take == take))
    ++recording;
  for (int f = 0; f < 50; ++f) {
    Audio_UpdateMentorSpeech(1.0f / 60.0f);
    Frame(1.0f / 60.0f, false);
    usleep(17000);
  }
  Audio_StopMentorSpeech();
  const std::vector<float> mix = disk.Close();
  std::vector<float> mono;
  for (size_t i = 0; i + 1 < mix.size(); i += 2) mono.push_back(mix[i]);
  size_t first = 0;
  while (first < mono.size() && std::fabs(mono[first]) < 1e-4f) ++first;
  ASSERT_LT(first + 4800, mono.size()) << "the tip reached the file";
  const double own = scene_fixture::ToneLevel(mono, first + 480, 4800, scene_fixture::ToneOf(recording), 48000);
  const double other = scene_fixture::ToneLevel(mono, first + 480, 4800, scene_fixture::ToneOf(recording + 3), 48000);
  EXPECT_GT(own, 10 * other);
}

}  // namespace
}  // namespace mentor_speech_test
