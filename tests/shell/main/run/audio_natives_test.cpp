// The audio natives in the rule runtime's tables: every row lands where
// its class has the native's kinds, in both registries, and a one-shot
// asked through its row's class type reaches the arena's crowd one-shot
// with the percentages and milliseconds converted.
#include <gtest/gtest.h>

#include <vector>

#include "audio/music/event_response_music.h"
#include "audio/system/audio_natives.h"
#include "audio/system/audio_services.h"
#include "script/natives/native_call.h"
#include "shell/main/run/audio_services.h"

namespace audio_natives_test {
namespace {

struct SHOT {
  int32_t index, momentum;
  float low, high, time_a, time_b, delay;
};
std::vector<SHOT> g_shots;

TEST(AudioNatives, EveryRowIsInstalledUnderItsClassAndAOneShotArrives) {
  Script_ResetNativeRows();
  int32_t count = 0;
  const AUDIO_SCRIPT_NATIVE* rows = Audio_GetScriptNatives(&count);
  ASSERT_EQ(Main_InstallAudioNatives(), count) << "no row's class disagrees with its native";
  uint32_t v1_rows = 0, v2_rows = 0;
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, &v1_rows);
  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, &v2_rows);
  for (int32_t i = 0; i < count; ++i) {
    ASSERT_LT(rows[i].row, v1_rows);
    EXPECT_STREQ(Script_GetSignatureKinds(1, v1[rows[i].row].signature_class), rows[i].kinds) << rows[i].row;
    EXPECT_EQ(v1[rows[i].row].native, rows[i].native) << rows[i].row;
    EXPECT_EQ(v1[rows[i].row].resume, rows[i].resume) << rows[i].row;
    const int32_t r2 = Script_GetV2NativeRow(rows[i].row);
    ASSERT_GE(r2, 0);
    EXPECT_EQ(v2[r2].native, rows[i].native) << rows[i].row;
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

}  // namespace
}  // namespace audio_natives_test
