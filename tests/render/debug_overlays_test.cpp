#include "render/frame/debug_overlays.h"

#include <gtest/gtest.h>

#include <string>

namespace debug_overlays_test {
namespace {

std::string calls;
void A() { calls += "a"; }
void B() { calls += "b"; }
// Unregisters itself while the list is walked: the others still run.
void Once() {
  calls += "o";
  Gfx_UnregisterDebugOverlay(&Once);
}

TEST(DebugOverlays, KeptCallbacksRunInOrderOnceEachAndMayLeaveWhileRunning) {
  calls.clear();
  EXPECT_EQ(Gfx_RegisterDebugOverlay(&A, 1), 1);
  EXPECT_EQ(Gfx_RegisterDebugOverlay(&Once, 1), 1);
  EXPECT_EQ(Gfx_RegisterDebugOverlay(&B, 1), 1);
  EXPECT_EQ(Gfx_RegisterDebugOverlay(&A, 1), 1);  // kept once
  EXPECT_EQ(Gfx_RegisterDebugOverlay(nullptr, 1), 0);
  Gfx_DrawDebugOverlays();
  Gfx_DrawDebugOverlays();
  EXPECT_EQ(calls, "aobab");
  Gfx_UnregisterDebugOverlay(&A);
  Gfx_UnregisterDebugOverlay(&A);  // not kept: nothing happens
  calls.clear();
  Gfx_DrawDebugOverlays();
  EXPECT_EQ(calls, "b");
  Gfx_UnregisterDebugOverlay(&B);
}

}  // namespace
}  // namespace debug_overlays_test
