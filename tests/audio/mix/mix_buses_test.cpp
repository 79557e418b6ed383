#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/system/audio_modules.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "audio/voice/voice_engine.h"
#include "engine/core/system.h"

namespace mix_buses_test {

struct WORLD {
  float volume[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t ambience = 1;
  int32_t match = 0, flags = 0, fade_active = 0, mode6 = 0;
  float progress = 0, hold = 0, length = 0;
  int32_t teaser = 0;
};
WORLD* w = nullptr;

// Only the entries the mix reads; the rest stay empty.
AUDIO_SERVICES MakeServices() {
  AUDIO_SERVICES s = {};
  s.Main_GetActiveMatch = [] { return w->match; };
  s.Main_IsScreenFadeActive = [] { return w->fade_active; };
  s.Main_GetScreenFadeProgress = [] { return w->progress; };
  s.Main_GetScreenFadeHold = [] { return w->hold; };
  s.Main_GetScreenFadeLength = [] { return w->length; };
  s.Overlay_HasPresentationFlags = [] { return w->flags; };
  s.Overlay_IsPresentationMode6 = [] { return w->mode6; };
  s.Presentation_IsTeaserActive = [] { return w->teaser; };
  s.GameType_GetAmbienceMode = [] { return w->ambience; };
  s.GameMode_GetAudioVolume = [](int32_t i) { return w->volume[i]; };
  return s;
}
const AUDIO_SERVICES kServices = MakeServices();

class MixBuses : public ::testing::Test {
 protected:
  void SetUp() override {
    w = &world;
    Audio_SetServices(&kServices);
    Util_GetSystem()->platform_words[1] = 2;
    Audio_InitMixBuses();
  }
  void TearDown() override {
    Audio_SetServices(nullptr);
    w = nullptr;
    Util_GetSystem()->platform_words[1] = 2;
  }
  static float Chain(int32_t id) { return Audio_GetBusLevel(Audio_GetMixBus(id), 1.0f); }
  WORLD world;
};

TEST_F(MixBuses, SoundtrackSettingSwapsSoundtrackAndArenaMusic) {
  world.volume[5] = 0.0f;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_EQ(Audio_GetMixBus(MIX_SOUNDTRACK)->level, 0.0f);
  EXPECT_EQ(Audio_GetMixBus(MIX_ARENA_MUSIC)->level, 1.0f);
  world.volume[5] = 0.25f;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_EQ(Audio_GetMixBus(MIX_SOUNDTRACK)->level, 0.25f);
  EXPECT_EQ(Audio_GetMixBus(MIX_ARENA_MUSIC)->level, 0.0f);
  // The teaser mutes the soundtrack.
  world.teaser = 1;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_EQ(Audio_GetMixBus(MIX_SOUNDTRACK)->level, 0.0f);
}

TEST_F(MixBuses, ArenaMusicAChainIsLimitedToOne) {
  world.volume[5] = 0.0f;
  world.volume[1] = 1.0f;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_NEAR(Chain(MIX_ARENA_MUSIC_A), 1.0f, 1e-6f);
  EXPECT_LT(Audio_GetMixBus(MIX_ARENA_MUSIC_A)->level, 3.064f);
  // Under a quiet arena the chain stays below 1 and the tuning holds.
  world.volume[1] = 0.5f;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_NEAR(Chain(MIX_ARENA_MUSIC_A), 3.064f * 0.505f * 0.5f, 1e-5f);
  // LoadingVoice 2.0 under Voice 1.0 is limited too.
  EXPECT_NEAR(Chain(MIX_LOADING_VOICE), 1.0f, 1e-6f);
}

TEST_F(MixBuses, StereoAndSurroundColumns) {
  Audio_GetMixBus(MIX_EFFECTS5)->level = 0.77f;
  Util_GetSystem()->platform_words[1] = 1;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_FLOAT_EQ(Audio_GetMixBus(MIX_EFFECTS4)->level, 0.903f);
  EXPECT_FLOAT_EQ(Audio_GetMixBus(MIX_EFFECTS5)->level, 0.77f);  // stereo keeps it
  Util_GetSystem()->platform_words[1] = 2;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_FLOAT_EQ(Audio_GetMixBus(MIX_EFFECTS4)->level, 0.53f);
  EXPECT_FLOAT_EQ(Audio_GetMixBus(MIX_EFFECTS5)->level, 0.53f);
}

TEST_F(MixBuses, HeldBusKeepsItsLevelAndFadesBack) {
  world.volume[6] = 0.8f;
  Audio_UpdateMixBuses(1.0f / 60);
  const int32_t slot = Audio_GetBusFadeIndex(Audio_GetCrowdBus());
  ASSERT_EQ(slot, 9);
  EXPECT_EQ(Audio_GetFadeBus(slot), Audio_GetCrowdBus());
  EXPECT_EQ(Audio_GetBusFadeIndex(Audio_GetArenaBus()), 0);  // no slot
  EXPECT_EQ(Audio_GetFadeBus(15), nullptr);
  const float held = Audio_GetCrowdBus()->level;
  Audio_HoldBus(slot);
  EXPECT_NEAR(Audio_GetBusFade(slot)->held_level, held, 1e-6f);
  world.volume[6] = 0.2f;
  for (int i = 0; i < 10; ++i) Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_EQ(Audio_GetCrowdBus()->level, held);  // the settings go to the held level
  // The settings wrote into the held level; a fade scales that.
  const float latest = 0.2f * 0.508f;
  EXPECT_NEAR(Audio_GetBusFade(slot)->held_level, latest, 1e-6f);
  Audio_FadeBus(slot, 0.5f, 0.5f);
  for (int i = 0; i < 40; ++i) Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_NEAR(Audio_GetCrowdBus()->level, latest * 0.5f, 1e-5f);
  Audio_ReleaseBus(slot, 0.5f);
  const float target = Audio_GetBusFade(slot)->target;
  for (int i = 0; i < 40; ++i) Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_FALSE(Audio_GetBusFade(slot)->fading);
  EXPECT_FALSE(Audio_GetBusFade(slot)->held);
  EXPECT_NEAR(target, latest, 1e-6f);
  EXPECT_NEAR(Audio_GetCrowdBus()->level, latest, 1e-5f);
}

TEST_F(MixBuses, DuckingNeedsAboutFortyFiveFrames) {
  world.ambience = 2;  // silent: goal 0
  int frames = 0;
  while (Audio_GetDuckingLevel() > 0.1f && frames < 1000) {
    Audio_UpdateMixBuses(1.0f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames, 45, 1);
  EXPECT_NEAR(Audio_GetMixBus(MIX_CROWD1)->level, 0.565f * Audio_GetDuckingLevel(), 1e-6f);
}

TEST_F(MixBuses, CrowdFader) {
  Audio_SetCrowdFader(-1.0f, 0.0f, 1.0f);
  const MIX_CROWD_FADER& c = Audio_GetCrowdFader();
  EXPECT_EQ(c.start, 1.0f);
  Audio_UpdateMixBuses(0.5f);
  EXPECT_FLOAT_EQ(c.level, 1.0f);  // r taken before the step
  Audio_UpdateMixBuses(0.25f);
  EXPECT_FLOAT_EQ(c.level, 0.5f);
  Audio_UpdateMixBuses(0.25f);
  EXPECT_EQ(c.level, 0.0f);
  EXPECT_EQ(Audio_GetMixBus(MIX_CROWD)->level, 0.0f);
  Audio_SetCrowdFader(0.3f, 0.0f, 2.0f);  // already at the target: ignored
  EXPECT_EQ(c.level, 0.0f);
}

// A fade of 1 s with 0.5 s hold: the master falls over the first 0.25 s,
// is 0 for 0.5 s and rises over the last 0.25 s.
TEST_F(MixBuses, ScreenFadeFollower) {
  world.match = 1;
  world.flags = 1;
  world.length = 1.0f;
  world.hold = 0.5f;
  Audio_FollowScreenFade();
  Audio_UpdateMixBuses(0.0f);  // no fade yet: unchanged, not started
  EXPECT_TRUE(Audio_GetScreenFadeFollower().enabled);
  EXPECT_FALSE(Audio_GetScreenFadeFollower().started);
  world.fade_active = 1;
  const struct {
    float p, level;
  } points[] = {{0.0f, 1.0f}, {0.125f, 0.5f}, {0.25f, 0.0f}, {0.5f, 0.0f}, {0.75f, 0.0f}, {0.875f, 0.5f}, {1.0f, 1.0f}};
  for (const auto& pt : points) {
    world.progress = pt.p;
    Audio_UpdateMixBuses(1.0f / 60);
    EXPECT_NEAR(Audio_GetMixBus(MIX_MASTER)->level, pt.level, 1e-5f) << pt.p;
  }
  world.progress = 0.5f;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_EQ(Audio_GetCrowdFader().level, 0.0f);  // silent with the master
  world.fade_active = 0;
  Audio_UpdateMixBuses(1.0f / 60);
  EXPECT_FALSE(Audio_GetScreenFadeFollower().enabled);
  EXPECT_EQ(Audio_GetMixBus(MIX_MASTER)->level, 1.0f);
  EXPECT_EQ(Audio_GetCrowdFader().level, 1.0f);
}

TEST_F(MixBuses, LevelsThroughReferencesAndKinds) {
  MIX_BUS own, ref, other;
  float value = 0.5f;
  Audio_InitBus(&own, Audio_GetCrowdBus(), 0.5f);
  Audio_InitBusRef(&ref, &value, &own);
  other = {7, {0.1f}, &ref};
  Audio_SetBusLevel(&ref, 0.9f);  // kind 1: unchanged
  EXPECT_EQ(ref.level_ref, &value);
  const float crowd = Chain(MIX_CROWD);
  EXPECT_FLOAT_EQ(Audio_GetBusLevel(&other, 2.0f), 2.0f * 0.5f * 0.5f * crowd);
  EXPECT_EQ(Audio_GetBusLevel(nullptr, 0.7f), 0.7f);
  value = 9.0f;
  EXPECT_EQ(Audio_GetBusLevelClamped(&ref, 1.0f), 1.0f);
}

// The per-frame step and the sound system's start, each against the order
// it was recorded in.
std::vector<std::string> trace;
TEST(AudioUpdate, RunsItsNineStepsInOrder) {
  AUDIO_UPDATE_STEP* steps = Audio_GetUpdateSteps();
  std::vector<void (*)(float)> saved;
  for (int i = 0; i < AUDIO_UPDATE_STEP_COUNT; ++i) saved.push_back(steps[i].run);
  static float seen = 0;
  static const char* names[AUDIO_UPDATE_STEP_COUNT];
  for (int i = 0; i < AUDIO_UPDATE_STEP_COUNT; ++i) names[i] = steps[i].name;
#define STEP(i) [](float s) { trace.push_back(names[i]); seen = s; }
  void (*recorders[AUDIO_UPDATE_STEP_COUNT])(float) = {STEP(0), STEP(1), STEP(2), STEP(3), STEP(4),
                                                       STEP(5), STEP(6), STEP(7), STEP(8)};
#undef STEP
  for (int i = 0; i < AUDIO_UPDATE_STEP_COUNT; ++i) steps[i].run = recorders[i];
  trace.clear();
  Audio_Update(0.25f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Audio_UpdateSounds", "Audio_UpdatePresentation", "Audio_UpdateMixBuses",
                                             "Audio_UpdateFades", "Audio_UpdateMacros", "Audio_UpdateSoundRequests",
                                             "Audio_UpdateSequenceStreams", "Audio_UpdatePositionedSounds",
                                             "Audio_UpdateDraftSpeech"}));
  EXPECT_EQ(seen, 0.25f);
  for (int i = 0; i < AUDIO_UPDATE_STEP_COUNT; ++i) steps[i].run = saved[i];
  EXPECT_EQ(steps[2].run, &Audio_UpdateMixBuses);
  EXPECT_EQ(Audio_SetUpdateStep("Audio_NoSuchStep", nullptr), 0);
}

TEST(AudioInitSoundSystem, RunsItsElevenStepsInOrder) {
  AUDIO_INIT_STEP* steps = Audio_GetInitSoundSteps();
  std::vector<void (*)()> saved;
  for (int i = 0; i < AUDIO_INIT_SOUND_STEP_COUNT; ++i) saved.push_back(steps[i].run);
  static const char* names[AUDIO_INIT_SOUND_STEP_COUNT];
  for (int i = 0; i < AUDIO_INIT_SOUND_STEP_COUNT; ++i) names[i] = steps[i].name;
#define STEP(i) [] { trace.push_back(names[i]); }
  void (*recorders[AUDIO_INIT_SOUND_STEP_COUNT])() = {STEP(0), STEP(1), STEP(2), STEP(3), STEP(4), STEP(5),
                                                      STEP(6), STEP(7), STEP(8), STEP(9), STEP(10)};
#undef STEP
  for (int i = 0; i < AUDIO_INIT_SOUND_STEP_COUNT; ++i) steps[i].run = recorders[i];
  trace.clear();
  Audio_InitSoundSystem();
  EXPECT_EQ(trace, (std::vector<std::string>{"Audio_ClearSoundClock", "Audio_ResetSlotLists", "Audio_FillFreeLists",
                                             "Audio_ResetStaticSounds", "Audio_ResetSoundRequests",
                                             "Audio_InitListenerAndBankGroups", "Audio_InitMixBuses",
                                             "Audio_ResetFades", "Audio_SetMasterVolume(1.0)",
                                             "Replay_LinkClip(Aa, Ae, As)", "Audio_ResetTrackedSounds"}));
  for (int i = 0; i < AUDIO_INIT_SOUND_STEP_COUNT; ++i) steps[i].run = saved[i];
  // The steps that exist do their work.
  Audio_SetMasterVolume(0.3f);
  Audio_GetMixBus(MIX_SPARE)->level = 0.0f;
  Audio_InitSoundSystem();
  EXPECT_EQ(Audio_GetMasterVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Audio_GetMixBus(MIX_SPARE)->level, 1.4f);
}

}  // namespace mix_buses_test
