// The audio device's export capture state steps back after a video export:
// 5 to 3, 6 to 4, 7 to 0; any other state stays.
#include "audio/system/export_state.h"

#include <gtest/gtest.h>

#include "audio/sound/voice.h"
#include "tests/audio/voice/voice_fixture.h"

namespace export_state_test {

class ExportState : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
  }
  void TearDown() override {
    Audio_SetExportState(0);
    VoiceTest::TearDown();
  }
};

TEST_F(ExportState, EachCaptureStateStepsBackOnce) {
  const struct {
    int32_t from, to;
  } kCases[] = {{5, 3}, {6, 4}, {7, 0}, {0, 0}, {3, 3}, {4, 4}, {1, 1}, {8, 8}};
  for (const auto& c : kCases) {
    Audio_SetExportState(c.from);
    Audio_StepExportState();
    EXPECT_EQ(Audio_GetExportState(), c.to) << "from " << c.from;
  }
  Audio_SetExportState(5);
  Audio_StepExportState();
  Audio_StepExportState();
  EXPECT_EQ(Audio_GetExportState(), 3) << "a stepped-back state steps no further";
}

}  // namespace export_state_test
