// The street bar in a match of a street play type: the rules' kind starts
// it, its bar loads from the package kzoverlays writes (every part the bar
// fills is found in the bar's scene by its name), it is drawn in live play
// and taken out by a dead ball, writes the sides' first players' names and
// stops with the match.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "render/scene/scene_text.h"
#include "tests/support/match_fixture.h"
#include "tests/support/overlay_layout_package.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "tools/overlay/overlay_writer.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/menu_process.h"

namespace street_bar_match_test {

constexpr uint32_t kContext = "street_bar_context"_kzhash;
constexpr float kDt = 1.0f / 60.0f;

// The fixture adds to a started match what the bar needs: its package, a street play type, the
// services and a text table. The tests then step the overlay by hand through Frame.
class STREET_BAR_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    overlay_test::PACKAGE::ResetRegistry();
    package_ = std::make_unique<overlay_test::PACKAGE>();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildStreetScorebugPackage(&bytes), 1);
    // The package is loaded under the same context that Overlay_Init receives further down.
    ASSERT_EQ(package_->Load(kContext, "street_scorebug_bottombar.iff", bytes), 1);
    // The old play type and variant are read before they are overwritten, as TearDown restores
    // them from here.
    play_type_ = GameMode_GetPlayType();
    variant_ = GameMode_GetPlayVariant();
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(2);  // the bar names the sides' first players
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, SCOREBUG_KIND_STREET);
    // Starting from a copy of the current services keeps every hook that is not replaced below.
    SCOREBUG_STREET_SERVICES s = Overlay_GetStreetScorebugServices();
    s.Main_IsMatchUpdating = [] { return 1; };  // inside the match frame's update
    s.GameType_GetFirstPlayer = [](int32_t side) -> const PLAYERDATA* {
      return side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    };
    Overlay_SetStreetScorebugServices(&s);
    Overlay_Init(Overlay_GetManager(), kContext, 0);
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    // The size is rounded up to whole granules, so a table one byte longer than a granule takes
    // two. TearDown frees the pages with this rounded size, while BindTable gets the true one.
    texts_size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts_ = static_cast<uint8_t*>(Window_AllocPages(texts_size_, 1));
    std::memcpy(texts_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(texts_, static_cast<uint32_t>(table.size())), 1);
    // Play goes live last, once the package, the services and the texts are all in place.
    StartLivePossession(5);
  }
  // The order matters: the scorebug and the registry stop before the package they draw from is
  // released, and the text table is unbound before its pages are freed.
  void TearDown() override {
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_SetStreetScorebugServices(nullptr);
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayVariant(variant_);
    package_.reset();
    // An ASSERT that fails early in SetUp leaves this null, and TearDown still runs.
    if (texts_) {
      Util_GetLocalize().UnbindTable(texts_);
      Window_FreePages(texts_, texts_size_);
    }
    GAME_START_TEST::TearDown();
  }
  // The match frame's overlay part: the scorebug, then the registry.
  void Frame() {
    // The process carries the same step as the two updates below, so all of them agree on the
    // frame's length.
    process_.frame_seconds = kDt;
    Overlay_UpdateScorebug(kDt);
    Overlay_Update(Overlay_GetManager(), &process_, kDt, 0);
  }
  static OVERLAY_ELEMENT* Bar() { return Overlay_FindElement(Overlay_GetManager(), SCOREBUG_STREET_BAR, nullptr); }
  // A part whose text can't be read gives an empty string, so callers can't tell that from a part
  // that is truly blank.
  static std::u16string Text(uint32_t part) {
    char16_t out[64] = {};
    return Overlay_GetStreetScorebugText(part, out, 64) ? std::u16string(out) : std::u16string();
  }

  std::unique_ptr<overlay_test::PACKAGE> package_;
  MENU_PROCESS process_ = {};
  int32_t play_type_ = 0, variant_ = 0;
  uint8_t* texts_ = nullptr;
  uint32_t texts_size_ = 0;
};

TEST_F(STREET_BAR_MATCH, TheBarLoadsWithEveryPartItFillsShowsInLivePlayAndLeavesForADeadBall) {
  Overlay_StartScorebug();
  ASSERT_NE(Overlay_GetStreet(), nullptr);
  // The bar is given three frames to load and reach the ready state before anything is checked.
  for (int32_t i = 0; i < 3; ++i) Frame();
  OVERLAY_ELEMENT* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->state, OVERLAY_STATE_READY);
  ASSERT_NE(bar->layout, nullptr);
  // The item is looked up by the hash of its wide name, and its scene is what must contain the
  // text parts checked next.
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(bar->layout, Util_HashWideString(u"BAR", KZHASH_NO_LIMIT));
  ASSERT_TRUE(item && item->scene.get());
  for (uint32_t part : SCOREBUG_STREET_NAME) EXPECT_NE(Gfx_FindSceneText(item->scene.get(), part), nullptr) << std::hex << part;
  for (uint32_t part : SCOREBUG_STREET_SCORE) EXPECT_NE(Gfx_FindSceneText(item->scene.get(), part), nullptr) << std::hex << part;
  EXPECT_NE(Gfx_FindSceneText(item->scene.get(), SCOREBUG_STREET_CLOCK), nullptr);

  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  EXPECT_TRUE(bar->flags & OVERLAY_FLAG_VISIBLE) << "drawn in live play";
  ASSERT_NE(Player_GetHomeFirstPlayer(), nullptr);
  const std::u16string home = Text(SCOREBUG_STREET_NAME[0]), away = Text(SCOREBUG_STREET_NAME[1]);
  EXPECT_FALSE(home.empty()) << "the home side's first player";
  EXPECT_FALSE(away.empty());
  EXPECT_TRUE(Text(SCOREBUG_STREET_NAME[2]).empty()) << "no third entrant outside a contest";

  GameType_SetState(1);  // a dead ball
  Frame();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  // The element is still registered during the dead ball and only loses its visible flag, which is
  // why one frame in state 10 can bring it back.
  EXPECT_FALSE(Bar()->flags & OVERLAY_FLAG_VISIBLE);
  GameType_SetState(10);
  Frame();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  EXPECT_TRUE(Bar()->flags & OVERLAY_FLAG_VISIBLE);

  Overlay_StopScorebug();
  EXPECT_EQ(Overlay_GetStreet(), nullptr);
  // After the stop the element may be gone or merely not visible; either one passes.
  EXPECT_FALSE(Bar() && (Bar()->flags & OVERLAY_FLAG_VISIBLE)) << "the match's end takes the bar away";
}

}  // namespace street_bar_match_test
