// The overlay registry in the program's own game: the resident lower third
// of the shipped overlay package, shown by name early in the match through
// the show row of the natives table (as a rule's action calls it), loads
// from its context, is drawn by the match's overlay pass every frame it is
// shown and is removed by the update after the hide row's call.
#include <gtest/gtest.h>

#include "league/game_mode/state/exit_request.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/teaser/teaser.h"
#include "script/natives/native_call.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace overlay_game_test {

constexpr int64_t kShowAt = 5, kHideAt = 60, kFrames = 70;
constexpr uint32_t kLowerThird = Util_HashNameConst("OverlayLowerThird");

// A row of the V1 natives table called through its class's function type,
// as the rule runtime calls a decoded action.
template <typename... A>
int32_t Row(uint32_t row, A... args) {
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, nullptr);
  if (!table[row].native) return 0;
  reinterpret_cast<void (*)(A...)>(table[row].native)(args...);
  return 1;
}

struct WATCH {
  int64_t frames = 0, ready = 0, drawn = 0, draws_while_shown = 0, present_after_hide = 0;
  int32_t shown = 0, context_a = 0;
  uint32_t context_hash = 0;
  static WATCH* current;
  // The overlay pass's other share runs after the layers: the element the
  // text handler was last given is the one it drew.
  static void AfterLayers() {
    if (!current || current->frames <= kShowAt || current->frames > kHideAt) return;
    ++current->draws_while_shown;
    if (Overlay_GetTextHandler()->element &&
        Overlay_GetTextHandler()->element->name_hash == kLowerThird)
      ++current->drawn;
  }
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    const int64_t frame = ++w->frames;
    OVERLAY_MANAGER* m = Overlay_GetManager();
    if (frame == kShowAt) {
      w->context_a = m->context_a == OVERLAY_LOADED_CONTEXT;
      // On layer 2, above the match's own panels (the counter is up on
      // layer 1): the pass draws it last.
      // Until hidden, auto-hide off, hide-all kept, at (0, 0), anchor 9, visible.
      Row<const char16_t*, float, int8_t, int8_t, float, float, uint8_t, int8_t, int8_t>(
          1463, u"OverlayLowerThird", -1.0f, 0, -1, 0.0f, 0.0f, 2, 9, 1);
      w->shown = Overlay_FindElement(m, kLowerThird, nullptr) != nullptr;
    }
    const OVERLAY_ELEMENT* e = Overlay_FindElement(m, kLowerThird, nullptr);
    if (frame > kShowAt && frame <= kHideAt && e && e->state == OVERLAY_STATE_READY && e->layout) {
      ++w->ready;
      w->context_hash = e->context_hash;
    }
    if (frame == kHideAt) Row<const char16_t*>(1465, u"OverlayLowerThird");
    if (frame > kHideAt + 1 && e) ++w->present_after_hide;
    if (w->frames == kFrames) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};
WATCH* WATCH::current = nullptr;

class OVERLAY_GAME : public program_game::PROGRAM_GAME {
 protected:
  void TearDown() override {
    WATCH::current = nullptr;
    Overlay_SetRegistryServices(nullptr);
    program_game::PROGRAM_GAME::TearDown();
  }
};

TEST_F(OVERLAY_GAME, ALowerThirdShownByNameLoadsIsDrawnEachFrameAndGoesTheUpdateAfterItsHide) {
  WATCH watch;
  WATCH::current = &watch;
  OVERLAY_REGISTRY_SERVICES services;
  services.Overlay_DrawScorebugOverlays = &WATCH::AfterLayers;
  Overlay_SetRegistryServices(&services);
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.frames, kFrames) << result.reason;
  EXPECT_EQ(watch.context_a, 1);
  EXPECT_EQ(watch.shown, 1);
  EXPECT_EQ(watch.context_hash, OVERLAY_LOADED_CONTEXT) << "found in the resident package's context";
  // Ready from the frame after its show to its hide; each of those frames'
  // overlay pass drew it.
  EXPECT_EQ(watch.ready, kHideAt - kShowAt);
  EXPECT_GE(watch.draws_while_shown, kHideAt - kShowAt - 1);
  EXPECT_EQ(watch.drawn, watch.draws_while_shown - 1) << "every pass but the show's own frame";
  EXPECT_EQ(watch.present_after_hide, 0);
  EXPECT_EQ(Overlay_GetManager()->active, 0) << "shut down with the match";
}

}  // namespace overlay_game_test
