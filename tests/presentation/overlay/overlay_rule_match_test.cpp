// An overlay shown by a rule in a started match: the rule that the match
// start's event fires calls the show row of the natives table with the
// resident lower third's name; the element is ready the frame after, the
// overlay pass draws it every frame it is shown, and the frame after a
// second rule's hide removes it. The natives the overlays bind carry the
// argument kinds of their rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_script.h"
#include "presentation/overlay/overlay_text.h"
#include "script/bind/script_bind.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_eval.h"
#include "tests/script/rule_fixture.h"
#include "tests/support/match_fixture.h"
#include "tests/support/overlay_layout_package.h"
#include "tools/overlay/overlay_writer.h"
#include "ui/menu/menu_process.h"

namespace overlay_rule_match_test {

constexpr uint32_t kShowEvent = 152, kHideEvent = 153;
constexpr uint32_t kLowerThird = Util_HashNameConst("OverlayLowerThird");
constexpr float kDt = 1.0f / 60.0f;

// The element the text handler was given when the other share's draw ran
// after the layers: the one the pass drew last.
int32_t g_drawn = 0, g_passes = 0;
void AfterLayers() {
  ++g_passes;
  const OVERLAY_ELEMENT* e = Overlay_GetTextHandler()->element;
  if (e && e->name_hash == kLowerThird) ++g_drawn;
}

// A database: on the event, one rule whose action is the row with the
// element's name as string 0 and the values given.
std::string Rule(uint32_t event, const std::string& action) {
  std::string text = rule_fixture::OneTable(
      event, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x00000000\n    action " + action});
  const std::string head = "expression push 1\n";
  text.insert(text.find(head) + head.size(), "string \"OverlayLowerThird\"\n");
  return text;
}

class OVERLAY_RULE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    overlay_test::PACKAGE::ResetRegistry();
    package_ = std::make_unique<overlay_test::PACKAGE>();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&bytes), 1);
    ASSERT_EQ(package_->Load(OVERLAY_LOADED_CONTEXT, "overlay_loaded.iff", bytes), 1);
    SCRIPT_GAME_SERVICES s{};
    s.active_match = [] { return 1; };
    Script_SetGameServices(&s);
    Script_ResetNativeRows();
    Script_InitModule();
    ScriptBind_InitGameEvents();
    Overlay_ScriptNatives();
    OVERLAY_REGISTRY_SERVICES r = Overlay_GetRegistryServices();
    r.Overlay_DrawScorebugOverlays = &AfterLayers;
    Overlay_SetRegistryServices(&r);
    g_drawn = g_passes = 0;
    StartLivePossession(5);
    Overlay_Init(Overlay_GetManager(), OVERLAY_LOADED_CONTEXT, OVERLAY_VELKO_CONTEXT);
  }
  void TearDown() override {
    Overlay_Shutdown(Overlay_GetManager());
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_SetRegistryServices(nullptr);
    Script_StopAllRuleInstances();
    Script_ResetRuleInstances();
    Script_ResetNativeRows();
    Script_SetGameServices(nullptr);
    package_.reset();
    GAME_START_TEST::TearDown();
  }
  // The match frame's overlay part: the registry's update, then its pass.
  void Frame() {
    process_.frame_seconds = kDt;
    Overlay_Update(Overlay_GetManager(), &process_, kDt, 0);
    Overlay_Draw(Overlay_GetManager(), &process_, 0);
  }
  static OVERLAY_ELEMENT* Element() { return Overlay_FindElement(Overlay_GetManager(), kLowerThird, nullptr); }

  std::unique_ptr<overlay_test::PACKAGE> package_;
  MENU_PROCESS process_ = {};
};

TEST_F(OVERLAY_RULE_MATCH, AnElementARuleShowsIsDrawnEveryFrameAndGoesTheFrameAfterItsHide) {
  // Show: until hidden (-1 s), auto-hide off, hide-all kept, at (0, 0) on
  // layer 2, anchor 9, visible.
  const auto row = [](uint32_t v1_row) { return std::to_string(Script_GetV2NativeRow(v1_row)); };
  rule_fixture::BOUND show(Rule(kShowEvent, row(1463) + " @0 -1.0 0 -1 0.0 0.0 2 9 1"), 0x7101);
  rule_fixture::BOUND hide(Rule(kHideEvent, row(1465) + " @0"), 0x7102);
  ASSERT_EQ(ScriptBind_RaiseGameEvent(static_cast<int32_t>(kShowEvent)), 1);
  OVERLAY_ELEMENT* e = Element();
  ASSERT_NE(e, nullptr) << "the rule's show";
  int32_t layer = -1;
  Overlay_FindElement(Overlay_GetManager(), kLowerThird, &layer);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(e->anchor, 9);
  EXPECT_EQ(e->display_time_left, OVERLAY_FOREVER);
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_AUTO_HIDE);
  EXPECT_NE(e->state, OVERLAY_STATE_READY) << "ready at the earliest the frame after its show";

  constexpr int32_t kFrames = 30;
  for (int32_t f = 0; f < kFrames; ++f) {
    Frame();
    ASSERT_EQ(Element(), e) << f;
    ASSERT_EQ(e->state, OVERLAY_STATE_READY) << f;
    EXPECT_EQ(e->context_hash, OVERLAY_LOADED_CONTEXT);
  }
  EXPECT_EQ(g_passes, kFrames);
  EXPECT_EQ(g_drawn, kFrames) << "drawn by every frame's pass";

  ASSERT_EQ(ScriptBind_RaiseGameEvent(static_cast<int32_t>(kHideEvent)), 1);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_HIDDEN) << "the rule's hide";
  EXPECT_EQ(Element(), e) << "kept until the next update";
  Frame();
  EXPECT_EQ(Element(), nullptr) << "removed by the frame after its hide";
  EXPECT_EQ(g_drawn, kFrames) << "a hidden element is not drawn";
}

// Every row the overlays bind takes its function's arguments: the rows of
// both tables hold a native after the binding, none before.
TEST_F(OVERLAY_RULE_MATCH, EveryOverlayRowIsBoundInBothTables) {
  const uint32_t rows[] = {1395, 1396, 1397, 1398, 1401, 1406, 1463, 1464, 1465, 1467,
                           1468, 1469, 1470, 1471, 1472, 1473, 1474, 1475, 1476, 1477};
  const SCRIPT_NATIVE_ROW* v1 = Script_GetNativesTable(1, nullptr);
  const SCRIPT_NATIVE_ROW* v2 = Script_GetNativesTable(0, nullptr);
  std::vector<SCRIPT_NATIVE_FN> bound;
  for (uint32_t row : rows) bound.push_back(v1[row].native);
  Script_ResetNativeRows();
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_NE(v1[rows[i]].native, bound[i]) << rows[i];
  Overlay_ScriptNatives();
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(v1[rows[i]].native, bound[i]) << rows[i];
    const int32_t v2_row = Script_GetV2NativeRow(rows[i]);
    ASSERT_GE(v2_row, 0);
    EXPECT_EQ(v2[v2_row].native, bound[i]) << rows[i];
  }
}

}  // namespace overlay_rule_match_test
