// Scorebugs in a match's frames, their bars loaded from the packages
// kzoverlays writes. The street bar in a street play type: the rules' kind
// starts it, every part it fills is found in its scene by name, it is
// drawn in live play and taken out by a dead ball, writes the sides' first
// players' names and stops with the match. The main game's bar: a made
// three's score event follows one second after the basket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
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

namespace scorebug_match_frames_test {

// Both the package load and Overlay_Init in SetUpWith take this context, so a change here reaches
// the two together.
constexpr uint32_t kContext = "scorebug_match_context"_kzhash;
// The last test's bounds of 59 to 61 frames rest on this step: 60 of them make one second.
constexpr float kDt = 1.0f / 60.0f;

// A started match with one scorebug package loaded and its kind in the rules, but no scorebug
// running: a test calls Overlay_StartScorebug itself. Derived fixtures call SetUpWith from their
// own SetUp, add their services after it, and drive the match by calling Frame.
class SCOREBUG_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The package the kind's bar comes from, loaded; the kind in the rules.
  void SetUpWith(const std::vector<uint8_t>& package, const char* file, int32_t kind) {
    GAME_START_TEST::SetUp();
    // The registry is emptied before the new package is made, so nothing registered for an earlier
    // test is found in its place.
    overlay_test::PACKAGE::ResetRegistry();
    package_ = std::make_unique<overlay_test::PACKAGE>();
    ASSERT_EQ(package_->Load(kContext, file, package), 1);
    // Read after the base has set the match up and before a derived fixture changes them; TearDown
    // puts these two values back.
    play_type_ = GameMode_GetPlayType();
    variant_ = GameMode_GetPlayVariant();
    // Has to be in place before a test calls Overlay_StartScorebug, since the start picks the
    // scorebug from this word.
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, static_cast<uint32_t>(kind));
    Overlay_Init(Overlay_GetManager(), kContext, 0);
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    // Rounds the table up to whole granules: one byte over a granule takes two, an exact granule
    // takes one. The rounded size is kept because the pages are freed with it.
    texts_size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    texts_ = static_cast<uint8_t*>(Window_AllocPages(texts_size_, 1));
    std::memcpy(texts_, table.data(), table.size());
    // Binds the table's true length, not the rounded one, so the unused tail of the last granule
    // is no part of it. The pages have to stay until UnbindTable.
    ASSERT_EQ(Util_GetLocalize().BindTable(texts_, static_cast<uint32_t>(table.size())), 1);
    StartLivePossession(5);
  }
  void TearDown() override {
    // The scorebug stops first, while the manager that holds its element and the services it calls
    // are still there.
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_SetStreetScorebugServices(nullptr);
    Overlay_SetScorebugServices(nullptr);
    GameMode_SetPlayType(play_type_);
    GameMode_SetPlayVariant(variant_);
    // Released after the manager's shutdown, because the bar's layout was loaded from this
    // package.
    package_.reset();
    // GoogleTest runs TearDown even when an ASSERT has cut the set-up short, so the table may not
    // have been allocated.
    if (texts_) {
      // Unbound before its pages are freed, so that no text lookup is left pointing into released
      // memory.
      Util_GetLocalize().UnbindTable(texts_);
      Window_FreePages(texts_, texts_size_);
    }
    GAME_START_TEST::TearDown();
  }
  // The match frame's overlay part: the scorebug, then the registry.
  void Frame() {
    process_.frame_seconds = kDt;
    // The scorebug goes first so that what it asks of its element is taken up by the registry in
    // the same frame; the dead ball test expects the bar's flag to follow after a single Frame.
    Overlay_UpdateScorebug(kDt);
    Overlay_Update(Overlay_GetManager(), &process_, kDt, 0);
  }
  // Looked up afresh on each call and null when there is no such element, as may be the case once
  // the scorebug has stopped.
  static OVERLAY_ELEMENT* Bar() { return Overlay_FindElement(Overlay_GetManager(), SCOREBUG_STREET_BAR, nullptr); }
  // An empty string comes back both for a part without text and for one whose text is empty; the
  // tests tell just written from not written.
  static std::u16string Text(uint32_t part) {
    char16_t out[64] = {};
    return Overlay_GetStreetScorebugText(part, out, 64) ? std::u16string(out) : std::u16string();
  }

  std::unique_ptr<overlay_test::PACKAGE> package_;
  MENU_PROCESS process_ = {};
  // The play type and variant found at set-up, for TearDown to restore.
  int32_t play_type_ = 0, variant_ = 0;
  // Owned by the fixture; texts_size_ holds the rounded allocation, not the table's length.
  uint8_t* texts_ = nullptr;
  uint32_t texts_size_ = 0;
};

// The street bar on a street play type, with two of its services replaced so that it runs from the
// test's own frame loop and names the match's real first players.
class STREET_BAR_MATCH : public SCOREBUG_MATCH {
 protected:
  void SetUp() override {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildStreetScorebugPackage(&bytes), 1);
    SetUpWith(bytes, "street_scorebug_bottombar.iff", SCOREBUG_KIND_STREET);
    // Set after SetUpWith, which has by then saved the earlier play type and variant; setting them
    // sooner would lose the values to restore.
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(2);  // the bar names the sides' first players
    // Starts from the services in force, so those not replaced below keep working.
    SCOREBUG_STREET_SERVICES s = Overlay_GetStreetScorebugServices();
    s.Main_IsMatchUpdating = [] { return 1; };  // inside the match frame's update
    s.GameType_GetFirstPlayer = [](int32_t side) -> const PLAYERDATA* {
      return side == 0 ? Player_GetHomeFirstPlayer() : Player_GetAwayFirstPlayer();
    };
    Overlay_SetStreetScorebugServices(&s);
  }
};

// Follows one bar through its life: loaded, filled, hidden by a dead ball, shown again, gone with
// the stop. Overlay_ShowScorebug is not called here, so the bar has to become visible through live
// play alone.
TEST_F(STREET_BAR_MATCH, TheBarLoadsWithEveryPartItFillsShowsInLivePlayAndLeavesForADeadBall) {
  Overlay_StartScorebug();
  ASSERT_NE(Overlay_GetStreet(), nullptr);
  // Gives the registry a few frames to bring the element to its ready state, which the assertions
  // below depend on.
  for (int32_t i = 0; i < 3; ++i) Frame();
  OVERLAY_ELEMENT* bar = Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->state, OVERLAY_STATE_READY);
  ASSERT_NE(bar->layout, nullptr);
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(bar->layout, Util_HashWideString(u"BAR", KZHASH_NO_LIMIT));
  ASSERT_TRUE(item && item->scene.get());
  // Parts are matched by name hash, so a part the writer names differently from the scorebug fails
  // here with its hash printed.
  for (uint32_t part : SCOREBUG_STREET_NAME) EXPECT_NE(Gfx_FindSceneText(item->scene.get(), part), nullptr) << std::hex << part;
  for (uint32_t part : SCOREBUG_STREET_SCORE) EXPECT_NE(Gfx_FindSceneText(item->scene.get(), part), nullptr) << std::hex << part;
  EXPECT_NE(Gfx_FindSceneText(item->scene.get(), SCOREBUG_STREET_CLOCK), nullptr);

  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  EXPECT_TRUE(bar->flags & OVERLAY_FLAG_VISIBLE) << "drawn in live play";
  ASSERT_NE(Player_GetHomeFirstPlayer(), nullptr);
  // Entry 0 of the name parts is the home side and entry 1 the away side.
  const std::u16string home = Text(SCOREBUG_STREET_NAME[0]), away = Text(SCOREBUG_STREET_NAME[1]);
  EXPECT_FALSE(home.empty()) << "the home side's first player";
  EXPECT_FALSE(away.empty());
  EXPECT_TRUE(Text(SCOREBUG_STREET_NAME[2]).empty()) << "no third entrant outside a contest";

  GameType_SetState(1);  // a dead ball
  Frame();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  EXPECT_FALSE(Bar()->flags & OVERLAY_FLAG_VISIBLE);
  GameType_SetState(10);
  Frame();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  EXPECT_TRUE(Bar()->flags & OVERLAY_FLAG_VISIBLE);

  Overlay_StopScorebug();
  EXPECT_EQ(Overlay_GetStreet(), nullptr);
  // Passes whether the stop removes the element or just hides it.
  EXPECT_FALSE(Bar() && (Bar()->flags & OVERLAY_FLAG_VISIBLE)) << "the match's end takes the bar away";
}

// Global because the service is a plain function pointer and cannot capture the fixture.
std::vector<uint32_t> events;
void Record(OVERLAY_ELEMENT* element, uint32_t event) {
  // Passed on to the real element as well, so the scene still plays the event that is being
  // recorded.
  Overlay_SendElementEvent(element, event);
  events.push_back(event);
}

// The main game's bar with its score cues joined to the real rules: a basket goes through the
// scoring services to a team's timer, and the timer's event ends up in the recorded list.
class MAIN_GAME_MATCH : public SCOREBUG_MATCH {
 protected:
  void SetUp() override {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(overlay_writer::OverlayWriter_BuildScorebugPackage(&bytes), 1);
    SetUpWith(bytes, "newscorebug.iff", SCOREBUG_KIND_MAIN_GAME);
    // The list outlives a fixture, so events of an earlier test are dropped.
    events.clear();
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_SendElementEvent = &Record;
    s.Overlay_IsScorebugPackageLoaded = [] { return 1; };
    Overlay_SetScorebugServices(&s);
    // As the program wires them: a made basket starts its team's timer,
    // the timers read the rules' scores.
    scoring_ = *Rules_GetScoringServices();
    RULES_SCORING_SERVICES scoring = scoring_;
    // The rules pass a home flag and the timer takes a team index: home 1 becomes team 0, home 0
    // becomes team 1. Stat_GetTeamScore below uses the same numbering.
    scoring.Overlay_OnScoreChanged = [](int32_t points, int32_t home) { Overlay_StartScoreChangeTimer(points, home ? 0 : 1); };
    Rules_SetScoringServices(&scoring);
    panels_ = Overlay_GetPanelServices();
    // Written in place through the reference, hence the copy taken just before for TearDown.
    Overlay_GetPanelServices().Stat_GetTeamScore = [](int32_t side) {
      return static_cast<float>(side == 0 ? Rules_GetTeamOneScore() : Rules_GetTeamTwoScore());
    };
    Overlay_ResetScoreChangeState();
  }
  void TearDown() override {
    // Rules and panel services go back before the base tears the match down.
    Rules_SetScoringServices(&scoring_);
    Overlay_GetPanelServices() = panels_;
    SCOREBUG_MATCH::TearDown();
  }
  RULES_SCORING_SERVICES scoring_;
  OVERLAY_PANEL_SERVICES panels_;
};

TEST_F(MAIN_GAME_MATCH, AMadeThreesScoreEventFollowsOneSecondAfterTheBasket) {
  Overlay_StartScorebug();
  SCOREBUG_MAIN_GAME* bug = Overlay_GetMainGame();
  ASSERT_NE(bug, nullptr);
  Overlay_ShowScorebug();
  // State 2 means the bar is in. The limit of 30 frames, half a second, keeps a bar that does not
  // come from looping for ever.
  for (int32_t i = 0; i < 30 && bug->state != 2; ++i) Frame();
  ASSERT_EQ(bug->state, 2) << "the bar is in with live play";
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_MAIN_SCENE, nullptr);
  ASSERT_TRUE(e && e->state == OVERLAY_STATE_READY && e->layout);
  // Coming in has sent events of its own; from here the list holds just what follows the basket.
  events.clear();
  const int32_t before = Rules_GetTeamOneScore();
  Rules_ScoreThreePointer(Slot(Home(), 1), Ball_GetCurrentBall());  // the holder
  ASSERT_EQ(Rules_GetTeamOneScore(), before + 3);
  int32_t cued_at = 0;
  // Counting starts at 1 so that 0 can mean no cue. Ninety frames are a second and a half, and a
  // cue that never comes fails the lower bound below.
  for (int32_t frame = 1; frame <= 90 && !cued_at; ++frame) {
    Frame();
    if (std::count(events.begin(), events.end(), SCOREBUG_EVENT_FIRST_TEAM_THREE)) cued_at = frame;
  }
  // Sixty additions of a rounded 1/60 can end just short of or just past one second, so a frame
  // either way is accepted.
  EXPECT_GE(cued_at, 59);
  EXPECT_LE(cued_at, 61) << "a second at 60 frames a second";
  // Neither the two-point event nor the other team's event may come in the frames up to the cue.
  EXPECT_EQ(std::count(events.begin(), events.end(), SCOREBUG_EVENT_FIRST_TEAM_TWO), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), SCOREBUG_EVENT_SECOND_TEAM_THREE), 0);
}

}  // namespace scorebug_match_frames_test
