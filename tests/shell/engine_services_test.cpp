#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/system/audio_system.h"
#include "engine/startup/engine_start.h"
#include "engine/memory/heaps.h"

namespace engine_services_test {

namespace engine_services_test_local {

std::vector<std::string> steps;
void Record(const char* name) { steps.push_back(name); }

// The step that was running when the display start was called.
std::vector<std::string> display_started_during;
void StartDisplay() { display_started_during.push_back(steps.empty() ? "" : steps.back()); }

}  // namespace engine_services_test_local

// The audio area's own table and a test's table for the display (no window):
// the engine start calls each in its own step.
TEST(EngineServices, TheEngineStartCallsTheServicesHandedDownInTheirSteps) {
  namespace L = engine_services_test_local;
  const KZENGINE_RENDER_SERVICES render = {&L::StartDisplay};
  Util_SetEngineRenderServices(&render);
  Audio_InstallEngineServices();
  Audio_SetStreamHeap(nullptr);
  Util_SetEngineStartTrace(&L::Record);
  ASSERT_EQ(Util_StartEngine(), 1);
  Util_SetEngineStartTrace(nullptr);
  Util_SetEngineRenderServices(nullptr);
  Util_SetEngineAudioServices(nullptr);
  EXPECT_EQ(L::display_started_during, std::vector<std::string>{"Gfx_StartDisplayThreads"});
  EXPECT_EQ(Audio_GetStreamHeap(), Main_GetMainHeap());
}

}  // namespace engine_services_test
