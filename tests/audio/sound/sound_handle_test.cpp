#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "tests/audio/voice/voice_fixture.h"

namespace sound_handle_test {
using namespace voice_fixture;

std::vector<std::string> log;
void Done(void* data, SOUND_HANDLE*) { log.push_back(static_cast<const char*>(data)); }

class SoundHandles : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_NONE);
    Audio_ResetFades();
    log.clear();
  }
  void TearDown() override {
    Audio_ResetFades();
    VoiceTest::TearDown();
  }
  SOUND_HANDLE Handle(float volume) {
    SOUND_HANDLE h{};
    h.voice = Audio_CreateVoiceList(&sample->set, 0, -1, 0);
    h.volume = volume;
    h.playing = 1;
    return h;
  }
  std::unique_ptr<SAMPLE> sample{SAMPLE::Sine(22050, 440.0f, 2205)};
};

TEST_F(SoundHandles, OperationsReachTheVoice) {
  SOUND_HANDLE h = Handle(1.0f);
  MIX_BUS bus{};
  Audio_InitBus(&bus, nullptr, 0.5f);
  h.volume_chain = &bus;
  Audio_SetHandleVolume(&h, 0.5f);
  EXPECT_EQ(h.volume, 0.5f);
  EXPECT_NEAR(h.voice->volume, std::sqrt(0.25f) * 0.5011872f, 1e-6f);
  Audio_SetHandleSend(&h, 1, 0.0f, 0);
  EXPECT_EQ(h.voice->send_level[1], AUDIO_MIN_SEND_LEVEL);
  Audio_SetHandleSend(&h, 2, 1.0f, 1);
  EXPECT_NEAR(h.voice->send_level[2], 0.5011872f, 1e-6f);
  EXPECT_EQ(h.voice->send_scaled[2], 1);
  Audio_SetHandlePitch(&h, -600.0f);
  EXPECT_NEAR(h.voice->pitch, -0.5f, 1e-6f);
  Audio_SetHandleFilter(&h, 1800.0f);
  EXPECT_EQ(h.voice->filter_cutoff, 1800.0f);
  EXPECT_EQ(h.voice->filter_resonance, -20.0f);
  Audio_StopHandle(&h);
  EXPECT_EQ(Audio_IsHandlePlaying(&h), 0);
  EXPECT_EQ(Audio_IsHandlePlaying(nullptr), 0);
  SOUND_HANDLE none{};
  none.playing = 1;
  Audio_SetHandleVolume(&none, 0.3f);  // nothing without a voice
  EXPECT_EQ(none.volume, 0.0f);
  EXPECT_EQ(Audio_IsHandlePlaying(&none), 1);
}

TEST_F(SoundHandles, FadesAreLinearAndEndAtTheTarget) {
  SOUND_HANDLE h = Handle(1.0f);
  EXPECT_EQ(Audio_FadeHandle(&h, &Done, 0.0f, 1.0f, const_cast<char*>("out")), nullptr);
  for (int i = 1; i <= 3; ++i) {
    Audio_UpdateFades(0.25f);
    EXPECT_NEAR(h.volume, 1.0f - 0.25f * float(i), 1e-5f);
  }
  EXPECT_TRUE(log.empty());
  Audio_UpdateFades(0.3f);
  EXPECT_EQ(h.volume, 0.0f);
  EXPECT_EQ(log, std::vector<std::string>{"out"});
  EXPECT_FALSE(Audio_IsHandleFading(&h));
}

TEST_F(SoundHandles, FadeEdgeCases) {
  // To its present volume, and over no time: done in the next update.
  SOUND_HANDLE same = Handle(0.4f);
  SOUND_HANDLE instant = Handle(0.4f);
  Audio_FadeHandle(&same, &Done, 0.4f, 2.0f, const_cast<char*>("same"));
  Audio_FadeHandle(&instant, &Done, 0.9f, 0.0f, const_cast<char*>("instant"));
  // A handle that stops playing while it fades.
  SOUND_HANDLE stopped = Handle(1.0f);
  Audio_FadeHandle(&stopped, &Done, 0.0f, 5.0f, const_cast<char*>("stopped"));
  stopped.playing = 0;
  Audio_UpdateFades(0.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"stopped", "instant", "same"}));
  EXPECT_EQ(instant.volume, 0.9f);
  EXPECT_EQ(stopped.volume, 1.0f);

  // Asked again: keeps its place, takes the new target, time and callback.
  log.clear();
  SOUND_HANDLE a = Handle(1.0f), b = Handle(1.0f);
  Audio_FadeHandle(&a, &Done, 0.0f, 10.0f, const_cast<char*>("a1"));
  Audio_FadeHandle(&b, &Done, 0.0f, 10.0f, const_cast<char*>("b"));
  EXPECT_EQ(Audio_FadeHandle(&a, &Done, 0.5f, 0.5f, const_cast<char*>("a2")), &a);
  Audio_UpdateFades(1.0f);
  EXPECT_EQ(a.volume, 0.5f);
  EXPECT_NEAR(b.volume, 0.9f, 1e-6f);
  EXPECT_EQ(log, std::vector<std::string>{"a2"});
}

// A done callback that starts another fade: the new one steps in the same
// update, and no handle steps twice.
SOUND_HANDLE* chained = nullptr;
void StartNext(void*, SOUND_HANDLE*) { Audio_FadeHandle(chained, &Done, 0.0f, 1.0f, const_cast<char*>("next")); }

TEST_F(SoundHandles, ADoneCallbackMayListAnotherFade) {
  SOUND_HANDLE first = Handle(0.2f), next = Handle(1.0f), other = Handle(1.0f);
  chained = &next;
  Audio_FadeHandle(&other, &Done, 0.0f, 4.0f, const_cast<char*>("other"));
  Audio_FadeHandle(&first, &StartNext, 0.2f, 1.0f, nullptr);
  Audio_UpdateFades(0.5f);
  EXPECT_NEAR(next.volume, 0.5f, 1e-6f);
  EXPECT_NEAR(other.volume, 0.875f, 1e-6f);
  EXPECT_TRUE(Audio_IsHandleFading(&next));
  EXPECT_FALSE(Audio_IsHandleFading(&first));
}

}  // namespace sound_handle_test
