// The audio natives in the rule runtime's tables: every row lands where
// its class has the native's kinds, in both registries, and a one-shot
// asked through its row's class type reaches the arena's crowd one-shot
// with the percentages and milliseconds converted.
#include <gtest/gtest.h>

#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/music/event_response_music.h"
#include "audio/system/audio_natives.h"
#include "audio/system/audio_services.h"
#include "gameplay/actors/team/game_intensity.h"
#include "presentation/arena/audio/crowd_cues.h"
#include "presentation/arena/audio/crowd_natives.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "script/natives/native_call.h"
#include "shell/main/run/audio_services.h"
#include "shell/main/run/crowd_services.h"

namespace audio_natives_test {
namespace {

struct SHOT {
  int32_t index, momentum;
  float low, high, time_a, time_b, delay;
};
std::vector<SHOT> g_shots;

TEST(AudioNatives, EveryRowIsInstalledUnderItsClassAndAOneShotArrives) {
  Script_ResetNativeRows();
  int32_t audio = 0, crowd = 0;
  const AUDIO_SCRIPT_NATIVE* lists[2] = {Audio_GetScriptNatives(&audio), Arena_GetCrowdScriptNatives(&crowd)};
  ASSERT_EQ(Main_InstallAudioNatives(), audio + crowd) << "no row's class disagrees with its native";
  uint32_t v1_rows = 0, v2_rows = 0;
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, &v1_rows);
  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, &v2_rows);
  for (int32_t list = 0; list < 2; ++list) {
    const AUDIO_SCRIPT_NATIVE* rows = lists[list];
    for (int32_t i = 0; i < (list == 0 ? audio : crowd); ++i) {
      ASSERT_LT(rows[i].row, v1_rows);
      EXPECT_STREQ(Script_GetSignatureKinds(1, v1[rows[i].row].signature_class), rows[i].kinds) << rows[i].row;
      EXPECT_EQ(v1[rows[i].row].native, rows[i].native) << rows[i].row;
      EXPECT_EQ(v1[rows[i].row].resume, rows[i].resume) << rows[i].row;
      const int32_t r2 = Script_GetV2NativeRow(rows[i].row);
      ASSERT_GE(r2, 0);
      EXPECT_EQ(v2[r2].native, rows[i].native) << rows[i].row;
    }
  }

  AUDIO_SERVICES s{};
  s.Arena_PlayCrowdOneShot = [](int32_t index, int32_t momentum, int32_t, float low, float high, int32_t, float a,
                                int32_t, float b, float delay) {
    g_shots.push_back({index, momentum, low, high, a, b, delay});
  };
  Audio_SetServices(&s);
  g_shots.clear();
  using ONE_SHOT = void (*)(uint32_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint32_t, uint8_t, uint32_t,
                            uint32_t);
  reinterpret_cast<ONE_SHOT>(v1[1589].native)(4, 1, 0, 20, 80, 0, 1500, 0, 250, 0);
  Audio_SetServices(nullptr);
  Script_ResetNativeRows();
  ASSERT_EQ(g_shots.size(), 1u) << "no delay: played at once";
  EXPECT_EQ(g_shots[0].index, 4);
  EXPECT_EQ(g_shots[0].momentum, 1);
  EXPECT_FLOAT_EQ(g_shots[0].low, 0.2f);
  EXPECT_FLOAT_EQ(g_shots[0].high, 0.8f);
  EXPECT_FLOAT_EQ(g_shots[0].time_a, 1.5f);
  EXPECT_FLOAT_EQ(g_shots[0].time_b, 0.25f);
}

// The music rows: the level through its class type, and the status row
// answering through its call as a rule runs it (no music: done at once).
TEST(AudioNatives, TheMusicRowsSetTheLevelAndReportThePlayingStatus) {
  Script_ResetNativeRows();
  Main_InstallAudioNatives();
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, nullptr);
  reinterpret_cast<void (*)(float, float)>(v1[1603].native)(0.4f, 0.0f);
  EXPECT_FLOAT_EQ(Audio_GetScriptMusicLevel(), 0.4f);
  EXPECT_EQ(reinterpret_cast<uint32_t (*)()>(v1[1602].native)(), SCRIPT_NATIVE_DONE);
  EXPECT_EQ(v1[1602].resume, v1[1602].native);
  Script_ResetNativeRows();
}

// The crowd's rows through their class types: a reaction's percent reaches
// the crowd (its trace and timer), the pulse row adds to the game's
// intensity, the cue row queues a crowd cue.
TEST(AudioNatives, TheCrowdRowsReachTheCrowdAndTheGamesIntensity) {
  Script_ResetNativeRows();
  Main_InstallAudioNatives();
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, nullptr);
  using REACTION = void (*)(int16_t);
  const struct {
    uint32_t row;
    const char* trace;
  } reactions[] = {{1495, "cheer (40 -> 0.40)"},
                   {1496, "awww (40 -> 0.40)"},
                   {1497, "boo (40 -> 0.40)"},
                   {1498, "bad call (40 -> 0.40)"},
                   {1499, "long cheer (40 -> 0.40)"}};
  Actor_ResetIntensity();  // no excitement: the strength is the percent
  for (const auto& r : reactions) {
    reinterpret_cast<REACTION>(v1[r.row].native)(40);
    EXPECT_STREQ(Arena_GetCrowdSoundTrace(), r.trace) << r.row;
    EXPECT_FLOAT_EQ(Arena_GetCrowdSoundState().last_strength, 0.4f) << r.row;
  }
  Actor_ResetIntensity();
  using PULSE = void (*)(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, uint8_t);
  reinterpret_cast<PULSE>(v1[1500].native)(5, 30, 10, 30, 15, 0, 20, 0);
  const ACTOR_INTENSITY_PULSE& p = Actor_GetIntensityBlock()->pulses[0];
  EXPECT_EQ(p.active, 1);
  EXPECT_FLOAT_EQ(p.points[1][1], 0.3f);
  EXPECT_FLOAT_EQ(p.points[4][0], 2.0f);
  Actor_StepIntensityPulses(0.5f);
  EXPECT_GT(Actor_GetCurrentIntensity(), 1.0f) << "the pulse raises the intensity";
  Actor_ResetIntensity();
  Arena_GetCrowdCues()->Init();
  using CUE = void (*)(int32_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint32_t, uint8_t, uint32_t,
                       float);
  reinterpret_cast<CUE>(v1[1492].native)(3, 0, 0, 0, 50, 50, 0, 0, 1, 2000, 0.0f);
  EXPECT_EQ(Arena_GetCrowdCues()->pending.cue, 3) << "queued for its delay";
  EXPECT_FLOAT_EQ(Arena_GetCrowdCues()->pending.delay, 2.0f);
  Arena_GetCrowdCues()->Shutdown();
  // The rules' audio fade moves the crowd fader: a negative start keeps
  // the level it has.
  Main_InstallCrowdSoundServices();
  Audio_SetCrowdFader(0.8f, 0.8f, 0.0f);
  Audio_UpdateMixBuses(0.0f);
  using FADE = void (*)(float, float, float);
  reinterpret_cast<FADE>(v1[1501].native)(-1.0f, 0.25f, 2.0f);
  EXPECT_FLOAT_EQ(Audio_GetCrowdFader().start, 0.8f);
  EXPECT_FLOAT_EQ(Audio_GetCrowdFader().target, 0.25f);
  EXPECT_FLOAT_EQ(Audio_GetCrowdFader().remaining, 2.0f);
  Audio_SetCrowdFader(1.0f, 1.0f, 0.0f);
  Audio_UpdateMixBuses(0.0f);
  Script_ResetNativeRows();
}

}  // namespace
}  // namespace audio_natives_test
