// The street bar (its own hide count, popups and their fade, its texts),
// HORSE's intro, letters and messages, 21's per-count scene and cues, and
// the manager's pick of them, over live elements with recorded events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"
#include "ui/layout/layout.h"
#include "ui/scene/ui_element.h"

namespace street_contest_scorebugs_test {

// Tests the street, HORSE and 21 score bars against a real overlay manager, replacing just the
// services that would need a running match. Each test starts a bar through the manager by writing
// its kind into the current game type's rule word, steps it with explicit frame times, and then
// reads element flags, queued commands, parameters and recorded events. Two channels matter:
// events sent at once land in the fixture's list, while commands queued on an element are counted
// on that element. The bars, services and game mode are process-wide, so set-up and tear-down must
// bracket every test.
class ScorebugKinds : public ::testing::Test {
 public:
  void SetUp() override {
    // The service entries are captureless lambdas, so they reach the fixture through this static
    // pointer. It has to be set before anything can call them.
    world = this;
    GameType_SetCurrent(&type);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    // Starting from the services in force keeps the entries that are not replaced below working. A
    // blank struct would lose them.
    SCOREBUG_SERVICES s = Overlay_GetScorebugServices();
    s.Overlay_SendElementEvent = [](OVERLAY_ELEMENT*, uint32_t event) { world->events.push_back(event); };
    s.Rules_GetShotClock = [] { return world->shot_clock; };
    s.Rules_GetGameClock = [] { return world->game_clock; };
    Overlay_SetScorebugServices(&s);
    SCOREBUG_STREET_SERVICES street = Overlay_GetStreetScorebugServices();
    street.Main_IsMatchUpdating = [] { return world->match_updating; };
    Overlay_SetStreetScorebugServices(&street);
    // Play type 4 with variant 0 is the combination in which the street bar brings its popup
    // overlay. Tests that need another one change it after this.
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(0);
  }
  void TearDown() override {
    // The bar is stopped while the manager and its elements still exist; the manager goes next,
    // and the services and game type are let go last.
    Overlay_StopScorebug();
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_SetScorebugServices(nullptr);
    Overlay_SetStreetScorebugServices(nullptr);
    GameType_SetCurrent(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
  }
  // Starts the kind in live play and makes its element live without a
  // scene (given up).
  OVERLAY_ELEMENT* Start(int32_t kind, uint32_t scene) {
    // Both the live state and the kind must be in place before the start, because the start reads
    // the rule word and the first update depends on the game state.
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, static_cast<uint32_t>(kind));
    Overlay_StartScorebug();
    // A zero-length update lets the bar do its first-frame work without moving its timers, so the
    // time sums in the tests begin at 0.
    Overlay_UpdateScorebug(0.0f);
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr);
    // Null is a valid result here: 21 with six players makes no element, and its test relies on
    // this return.
    if (!e) return nullptr;
    e->state = OVERLAY_STATE_READY;
    e->flags |= OVERLAY_FLAG_HIDDEN;
    // Events from the start-up are dropped, so a test sees just what its own steps caused.
    events.clear();
    return e;
  }
  int32_t Count(uint32_t event) const { return static_cast<int32_t>(std::count(events.begin(), events.end(), event)); }
  static inline ScorebugKinds* world = nullptr;
  GAMETYPE_REPLAY type;
  std::vector<uint32_t> events;
  float shot_clock = 10.0f, game_clock = 300.0f;
  int32_t match_updating = 1;
};

TEST_F(ScorebugKinds, EachStreetAndContestKindStartsItsObjectAndOnlyItsKindFindsIt) {
  const struct {
    int32_t kind;
    SCOREBUG_BASE* object;
  } rows[] = {{2, Overlay_GetStreetScorebug()}, {3, Overlay_GetStreetScorebug()}, {7, Overlay_GetHorseScorebug()},
              {12, Overlay_GetTwentyOneScorebug()}, {13, nullptr}, {-1, nullptr}, {5, nullptr}};
  // Kinds 2 and 3 share the street object, while 13, -1 and 5 must leave no bar active. Each row
  // stops its bar so that the next start begins with none.
  for (const auto& row : rows) {
    GameType_SetRuleWord(SCOREBUG_RULE_WORD, static_cast<uint32_t>(row.kind));
    Overlay_StartScorebug();
    EXPECT_EQ(Overlay_GetScorebug(), row.object) << row.kind;
    EXPECT_EQ(Overlay_IsScorebugActive(), row.object ? 1 : 0) << row.kind;
    Overlay_StopScorebug();
  }
  GameType_SetRuleWord(SCOREBUG_RULE_WORD, 3);
  Overlay_StartScorebug();
  // A lookup by kind gives null when another kind is running, so callers must be ready for null
  // even though a bar is active.
  EXPECT_EQ(Overlay_GetScorebugOfKind(SCOREBUG_KIND_MAIN_GAME), nullptr);
  EXPECT_EQ(Overlay_GetStreet(), Overlay_GetStreetScorebug()) << "kind 3 is the street bar too";
  EXPECT_EQ(Overlay_GetHorse(), nullptr);
}

// ---- the street bar ----

TEST_F(ScorebugKinds, TheStreetBarUndoesAHideOnItsNextUpdateButAHoldOrABlockedMatchKeepsItOut) {
  OVERLAY_ELEMENT* bar = Start(SCOREBUG_KIND_STREET, SCOREBUG_STREET_BAR);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  ASSERT_EQ(Rules_IsGameOver(), 0);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1) << "it showed itself on its first update";
  // The street bar treats a hide as lasting until its next update. Code that wants it kept out
  // must use the hold instead.
  Overlay_HideScorebug();
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  EXPECT_NE(bar->flags & OVERLAY_FLAG_VISIBLE, 0u);
  Overlay_SetScorebugHold(1);
  EXPECT_EQ(bar->flags & OVERLAY_FLAG_VISIBLE, 0u) << "the hold clears the drawn bit at once";
  // Several updates under the hold show that the bar's own show-itself step does not wear the hold
  // down.
  for (int32_t i = 0; i < 3; ++i) Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  EXPECT_EQ(bar->flags & OVERLAY_FLAG_VISIBLE, 0u);
  Overlay_SetScorebugHold(0);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  // Outside the match's frame the bar takes itself out, and only one Show
  // brings it back: its count never runs away.
  match_updating = 0;
  for (int32_t i = 0; i < 5; ++i) Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 0);
  EXPECT_EQ(bar->flags & OVERLAY_FLAG_VISIBLE, 0u);
  match_updating = 1;
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  for (int32_t state : {1, 2, 3, 4, 12}) {
    GameType_SetState(state);
    // The zero step re-evaluates visibility for each game state without adding to the visible time
    // summed up below.
    Overlay_UpdateScorebug(0.0f);
    EXPECT_EQ(Overlay_IsScorebugVisible(), 0) << "game state " << state;
  }
  GameType_SetState(GAME_STATE_LIVE);
  Overlay_UpdateScorebug(0.0f);
  EXPECT_EQ(Overlay_IsScorebugVisible(), 1);
  // The timer runs on while the bar is hidden: the 0.1 steps above number 1 + 3 + 1 + 5 + 1 = 11,
  // giving 1.1, and the remaining updates add 0. The tolerance absorbs float rounding.
  EXPECT_NEAR(Overlay_GetStreetScorebugTimes().visible, 1.1f, 1e-4f);
}

TEST_F(ScorebugKinds, AStreetPopupFadesInAndOutAndASecondOneOnItsSideRestartsItsTimerAndSequence) {
  const struct {
    float t, alpha;
  } fades[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {1.5f, 1.0f},
               {2.5f, 1.0f},  {2.75f, 0.5f}, {3.0f, 0.0f}};
  // The curve is a half-second ramp at each end of a three-second life, clamped to 0..1: 0.25 /
  // 0.5 = 0.5 on one side and (3.0 - 2.75) / 0.5 = 0.5 on the other.
  for (const auto& f : fades) EXPECT_FLOAT_EQ(Overlay_GetStreetPopupAlpha(f.t), f.alpha) << f.t;
  Start(SCOREBUG_KIND_STREET, SCOREBUG_STREET_BAR);
  OVERLAY_ELEMENT* popups = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_STREET_POPUPS, nullptr);
  ASSERT_NE(popups, nullptr) << "play type 4, variant 0: the popup overlay comes with the reset";
  EXPECT_EQ(popups->flags & (OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL), 0u);
  // Commands left from the popup overlay's start are removed so that the counts below cover score
  // popups alone.
  Overlay_CancelCommands(popups);
  SCOREBUG_STREET* street = Overlay_GetStreet();
  ASSERT_NE(street, nullptr);
  street->ShowScorePopup(1);
  EXPECT_FLOAT_EQ(Overlay_GetStreetScorebugTimes().popup_b, 3.0f);
  EXPECT_FLOAT_EQ(Overlay_GetStreetScorebugTimes().popup_a, 0.0f);
  const int32_t one = Overlay_CountQueuedCommands(popups);
  EXPECT_EQ(one, 5) << "in, second node, third node, the hold, out";
  // Ten steps take a full second off the popup's three, so reading 3.0 after the next call proves
  // a restart and not an untouched timer.
  for (int32_t i = 0; i < 10; ++i) Overlay_UpdateScorebug(0.1f);
  street->ShowScorePopup(1);
  EXPECT_FLOAT_EQ(Overlay_GetStreetScorebugTimes().popup_b, 3.0f) << "restarted";
  // The second popup's five commands are added behind the first five, giving 10. Updating the bar
  // does not drain this element's queue.
  EXPECT_EQ(Overlay_CountQueuedCommands(popups), 2 * one) << "and queued again";
  // Banner mode: the bar's queue cleared, the value and the mode's event;
  // the same mode again changes nothing.
  OVERLAY_ELEMENT* bar = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_STREET_BAR, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(Overlay_CountQueuedCommands(bar), 3) << "the bar's three start-up commands";
  street->SetBannerMode(1);
  // Three queued commands become one: the mode change empties the queue first and then adds its
  // own event.
  EXPECT_EQ(Overlay_CountQueuedCommands(bar), 1);
  EXPECT_EQ(Overlay_FindParameter(bar->parameters, SCOREBUG_STREET_BANNER_VALUE)->words[0],
            Overlay_GetPresentationText(SCOREBUG_STREET_BANNER_TEXT));
  street->SetBannerMode(1);
  EXPECT_EQ(Overlay_CountQueuedCommands(bar), 1);
  street->SetBannerMode(0);
  EXPECT_EQ(Overlay_CountQueuedCommands(bar), 1);
  // Leaving banner mode must also reset the text value to 0, or the layout would go on holding the
  // banner's text id.
  EXPECT_EQ(Overlay_FindParameter(bar->parameters, SCOREBUG_STREET_BANNER_VALUE)->words[0], 0u);
  EXPECT_EQ(bar->first_command->argument1, SCOREBUG_STREET_BANNER_OFF);
  EXPECT_EQ(bar->first_command->argument2, SCOREBUG_STREET_BANNER_NODE);
  // Outside the first variant popups are ignored.
  GameMode_SetPlayVariant(1);
  street->SetScorePopupSubject(nullptr, nullptr, 1, 2);
  // The count is still 10, so the call returned before queuing anything.
  EXPECT_EQ(Overlay_CountQueuedCommands(popups), 2 * one);
}

TEST_F(ScorebugKinds, TheStreetClockShowsOnlyAShotClockBelowTheGameClockAndANonNegativeTime) {
  Start(SCOREBUG_KIND_STREET, SCOREBUG_STREET_BAR);
  char16_t text[64];
  GameType_SetRuleWord(0, 1u);  // the shot clock runs
  const struct {
    float shot, game;
    int32_t shown;
  } rows[] = {{7.2f, 30.0f, 1}, {30.0f, 30.0f, 0}, {31.0f, 30.0f, 0}, {-0.5f, 30.0f, 0}};
  for (const auto& r : rows) {
    shot_clock = r.shot;
    game_clock = r.game;
    EXPECT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_CLOCK, text, 64), r.shown) << r.shot << " " << r.game;
  }
  GameType_SetRuleWord(0, 0u);
  // The game clock is still 30 from the last row, so 5 would be shown if the rule word were on.
  // That leaves the rule as the one reason for the 0.
  shot_clock = 5.0f;
  EXPECT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_CLOCK, text, 64), 0) << "no shot-clock rule";
  GameMode_SetPlayType(1);
  GameType_SetRuleWord(0, 1u);
  EXPECT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_CLOCK, text, 64), 0) << "not a street play type";
  // The third and fourth names are variant 1's only.
  EXPECT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_NAME[2], text, 64), 0);
  // An element id the bar does not know yields 0 instead of some default text.
  EXPECT_EQ(Overlay_GetStreetScorebugText(0x12345678u, text, 64), 0);
  // The bar's layout takes these texts through its binding set.
  const VELKO_LAYOUT_BINDINGS* b = Overlay_FindLayoutSetup(SCOREBUG_STREET_BAR);
  ASSERT_EQ(b, Overlay_GetStreetScorebugBindings());
  EXPECT_EQ(b->text_count, 9) << "four names, four scores and the clock";
}

TEST_F(ScorebugKinds, AStreetNameLongerThanItsSlotIsCutAtThirtyOneCharactersAndNothingPastIt) {
  // The name styles: a row for each number of 1596..1798, none outside.
  EXPECT_EQ(Overlay_GetStreetNameStyle(1595), -1);
  EXPECT_EQ(Overlay_GetStreetNameStyle(1799), -1);
  for (int32_t n = 1596; n <= 1798; ++n) {
    EXPECT_GE(Overlay_GetStreetNameStyle(n), 0) << n;
    EXPECT_LE(Overlay_GetStreetNameStyle(n), 9) << n;
  }
  ASSERT_EQ(Overlay_GetStreetNameStyle(1598), 4) << "a number whose style is the family name alone";
  auto* text = static_cast<char16_t*>(Window_AllocPages(256, 1));
  ASSERT_NE(text, nullptr);
  const std::u16string family = u"Abcdefghijklmnopqrstuvwxyzabcdefghijklmn";  // 40 characters
  std::copy(family.begin(), family.end(), text);
  text[family.size()] = 0;
  // Static storage lets the captureless service lambda below name the player. Since it outlives
  // the test, it is reset before use.
  static PLAYERDATA player;
  player = PLAYERDATA{};
  player.last_name = text;
  player.first_name_text_id = 7;  // the special-name mark
  player.unique_id = 1598;
  SCOREBUG_STREET_SERVICES s = Overlay_GetStreetScorebugServices();
  // Side 0 alone has a player; the other side returns null, which the bar has to accept while it
  // starts.
  s.GameType_GetFirstPlayer = [](int32_t side) -> const PLAYERDATA* { return side == 0 ? &player : nullptr; };
  Overlay_SetStreetScorebugServices(&s);
  GameMode_SetPlayVariant(2);
  Start(SCOREBUG_KIND_STREET, SCOREBUG_STREET_BAR);
  char16_t out[80];
  // The filler makes any write visible: 31 characters take indexes 0 to 30, the terminator takes
  // 31, and index 32 must still hold the mark.
  std::fill(std::begin(out), std::end(out), u'#');
  ASSERT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_NAME[0], out, 80), 1);
  EXPECT_EQ(std::u16string(out), family.substr(0, 31));
  EXPECT_EQ(out[32], u'#') << "nothing written past the slot's text";
  // A caller's smaller buffer cuts it again.
  ASSERT_EQ(Overlay_GetStreetScorebugText(SCOREBUG_STREET_NAME[0], out, 6), 1);
  EXPECT_EQ(std::u16string(out), family.substr(0, 5));
  Window_FreePages(text, 256);
}

// ---- HORSE ----

class HorseScorebug : public ScorebugKinds {
 public:
  void SetUp() override {
    // The base set-up installs a plain game type; the HORSE one built from the rules then replaces
    // it, so the rule word written by the start lands in the HORSE game.
    ScorebugKinds::SetUp();
    GameTypeRules rules;
    GameTypeRules_SetHorse(&rules, 2);
    GameType_SetCurrent(GameType_BuildHorse(rules));
  }
  void TearDown() override {
    // The base goes first so that the bar and its overlays are gone before the game type they read
    // is destroyed.
    ScorebugKinds::TearDown();
    GameType_DestroyCurrent();
  }
};

TEST_F(HorseScorebug, TheIntroOpensTheBarAndALetterWaitsInItsRingOfTwoUntilTheSceneIsIdle) {
  OVERLAY_ELEMENT* e = Start(SCOREBUG_KIND_HORSE, SCOREBUG_HORSE_SCENE);
  ASSERT_NE(e, nullptr);
  HORSE_SCOREBUG* horse = Overlay_GetHorse();
  ASSERT_NE(horse, nullptr);
  EXPECT_EQ(horse->player_count, 2);
  EXPECT_EQ(horse->variant, 3) << "the three-letter word without a word option";
  EXPECT_EQ(horse->GetPlayerColour(2), 0xff000000u);
  EXPECT_EQ(horse->players[1].subject, 249);
  Overlay_UpdateScorebug(0.1f);
  EXPECT_TRUE(events.empty()) << "not wanted before a show";
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  // The intro event is indexed by player count times 5 plus the word variant: 2 * 5 + 3 = 13.
  EXPECT_EQ(events, std::vector<uint32_t>{Overlay_GetHorseIntroEvent(2 * 5 + 3)});
  EXPECT_EQ(horse->state, 2);
  // The scene animates: the letters wait; a third is refused.
  UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE db;
  UI_VALUE rate = UI_VALUE::Float(1.0f), end = UI_VALUE::Float(2.0f), time = UI_VALUE::Float(0.5f);
  // These three values make the scene busy: at time 0.5 of an end of 2.0 it is still playing.
  // Moving the time to 2.0 further down makes it idle.
  db.SetValue(OVERLAY_SCENE_RATE, &rate);
  db.SetValue(OVERLAY_SCENE_END, &end);
  db.SetValue(OVERLAY_SCENE_TIME, &time);
  UI_SCENE_NODE node{OVERLAY_CLOCK_NODE_KIND, &db, nullptr, nullptr};
  e->ui_scene = 1;
  e->scene = &node;
  // Arguments are the player, the new letter total and whether that puts the player out. The total
  // is stored when the entry leaves the ring, not here.
  EXPECT_EQ(horse->QueueLetterEvent(1, 1, 0), 1);
  EXPECT_EQ(horse->QueueLetterEvent(0, 3, 1), 1);
  EXPECT_EQ(horse->QueueLetterEvent(0, 2, 0), 0) << "a ring of two";
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(horse->players[1].letters, 0);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_LETTER_POPUP, nullptr), nullptr);
  // Idle: one letter an update, each with its popup; the popup's close
  // cues the bar (and an out shooter's own event).
  UI_VALUE done = UI_VALUE::Float(2.0f);
  db.SetValue(OVERLAY_SCENE_TIME, &done);
  events.clear();
  Overlay_UpdateScorebug(0.1f);
  // Entries leave in the order they were queued: player 1's letter is applied on this update and
  // player 0's waits for the next.
  EXPECT_EQ(horse->players[1].letters, 1);
  EXPECT_EQ(horse->players[0].letters, 0);
  OVERLAY_ELEMENT* popup = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_LETTER_POPUP, nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Overlay_CountQueuedCommands(popup), 2) << "the letter's event and the hide";
  Overlay_HideElement(popup);
  // The letters event is indexed by player times 5 plus letters, here 1 * 5 + 1 = 6. It is sent
  // when the popup closes, so the bar changes after the popup has been seen.
  EXPECT_EQ(events, std::vector<uint32_t>{Overlay_GetHorsePlayerLettersEvent(1 * 5 + 1)});
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(horse->players[0].letters, 3);
  events.clear();
  Overlay_HideElement(Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_LETTER_POPUP, nullptr));
  // Player 0 with three letters gives 0 * 5 + 3 = 3, and the out event must follow the letters
  // event, not precede it.
  EXPECT_EQ(events, (std::vector<uint32_t>{Overlay_GetHorsePlayerLettersEvent(3), Overlay_GetHorsePlayerOutEvent(0)}));
  EXPECT_NE(Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_OUT_CARD, nullptr), nullptr);
  // The node and its database are locals of this test, so the element has to drop them before
  // tear-down can touch it.
  e->scene = nullptr;
  e->ui_scene = 0;
}

TEST_F(HorseScorebug, AMessageRunsTwoSecondsAndTheBarGoesOutWhileAFullScreenElementIsUp) {
  OVERLAY_ELEMENT* e = Start(SCOREBUG_KIND_HORSE, SCOREBUG_HORSE_SCENE);
  ASSERT_NE(e, nullptr);
  HORSE_SCOREBUG* horse = Overlay_GetHorse();
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  events.clear();
  horse->ShowMessage(2);
  const OVERLAY_PARAMETER* value = Overlay_FindParameter(e->parameters, SCOREBUG_HORSE_MESSAGE_VALUE);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->words[0], Overlay_GetPresentationText(136));
  // Nineteen steps make 1.9 seconds, just short of the end. The 0.15 step afterwards reaches 2.05,
  // so the crossing does not hang on how twenty floats of 0.1 add up.
  for (int32_t i = 0; i < 19; ++i) Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(events, std::vector<uint32_t>{SCOREBUG_EVENT_HORSE_MESSAGE});
  Overlay_UpdateScorebug(0.15f);
  EXPECT_EQ(Count(SCOREBUG_EVENT_HORSE_MESSAGE_END), 1) << "once, when the timer crosses 0";
  horse->ShowMessage(9);
  // A message number without a text clears the value to 0, so the previous message's text does not
  // stay.
  EXPECT_EQ(Overlay_FindParameter(e->parameters, SCOREBUG_HORSE_MESSAGE_VALUE)->words[0], 0u);
  events.clear();
  Overlay_Show(Overlay_GetManager(), SCOREBUG_HORSE_BLOCKER, 2);
  Overlay_UpdateScorebug(0.01f);
  EXPECT_EQ(Count(SCOREBUG_EVENT_OUT), 1);
  // State 1 means out with the intro already behind it; the bar had been in state 2 since its
  // intro.
  EXPECT_EQ(horse->state, 1);
  Overlay_RemoveElement(Overlay_GetManager(),
                        Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_BLOCKER, nullptr));
  Overlay_UpdateScorebug(0.01f);
  EXPECT_EQ(Count(SCOREBUG_EVENT_IN), 1) << "state 1 comes back in without the intro";
  Overlay_StopScorebug();
  EXPECT_EQ(horse->state, 1);
  // Stopping clears the player count but leaves the state at 1.
  EXPECT_EQ(horse->player_count, 0);
}

TEST_F(HorseScorebug, TheAimOverlayComesInGoesOutWithAHideAndTakesItsTwoCues) {
  EXPECT_EQ(Overlay_IsHorseAimOverlayUp(), 0);
  // The event list compared further down holds two entries, which also proves that this early cue
  // sent nothing.
  Overlay_CueHorseAimA();  // nothing without it
  Overlay_ShowHorseAimOverlay();
  OVERLAY_ELEMENT* aim = Overlay_FindElement(Overlay_GetManager(), SCOREBUG_HORSE_AIM_OVERLAY, nullptr);
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(Overlay_IsHorseAimOverlayUp(), 1);
  EXPECT_EQ(aim->draw_priority, 9);
  EXPECT_EQ(aim->flags & OVERLAY_FLAG_AUTO_HIDE, 0u);
  EXPECT_EQ(Overlay_CountQueuedCommands(aim), 1);
  Overlay_CueHorseAimA();
  Overlay_CueHorseAimB();
  EXPECT_EQ(events, (std::vector<uint32_t>{SCOREBUG_EVENT_HORSE_AIM_A, SCOREBUG_EVENT_HORSE_AIM_B}));
  Overlay_HideHorseAimOverlay();
  // Hiding queues two commands behind the first, 1 + 2 = 3, instead of removing the element at
  // once, so the pointer is still good here.
  EXPECT_EQ(Overlay_CountQueuedCommands(aim), 3) << "out and a hide after the in";
}

// ---- 21 ----

TEST_F(ScorebugKinds, TwentyOneShowsNothingForSixPlayersAndCuesOnlyItsShownPlayers) {
  // Rule word 4 carries the number of players, which picks the 21 scene's layout and its in and
  // out events.
  GameType_SetRuleWord(4, 6);
  EXPECT_EQ(Start(SCOREBUG_KIND_TWENTY_ONE, SCOREBUG_TWENTY_ONE_SCENE), nullptr) << "six players: no element";
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), SCOREBUG_TWENTY_ONE_SCENE, nullptr), nullptr);
  // The empty bar must be stopped before the count changes, so that the next start reads the new
  // count.
  Overlay_StopScorebug();

  GameType_SetRuleWord(4, 3);
  OVERLAY_ELEMENT* e = Start(SCOREBUG_KIND_TWENTY_ONE, SCOREBUG_TWENTY_ONE_SCENE);
  ASSERT_NE(e, nullptr);
  SCOREBUG_TWENTY_ONE* t = Overlay_GetTwentyOne();
  ASSERT_NE(t, nullptr);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_NE(Overlay_FindParameter(e->parameters, Overlay_GetTwentyOneNameElement(i)), nullptr) << i;
  t->CuePlayer(0);
  EXPECT_TRUE(events.empty()) << "not shown yet";
  Overlay_ShowScorebug();
  Overlay_UpdateScorebug(0.1f);
  t->CuePlayer(2);
  // Valid indexes for three players are 0 to 2, so index 3 sends nothing.
  t->CuePlayer(3);  // beyond the count
  Overlay_HideScorebug();
  // Unlike the street bar, 21 stays hidden after a hide, and this update sends its out event.
  Overlay_UpdateScorebug(0.1f);
  EXPECT_EQ(events, (std::vector<uint32_t>{Overlay_GetTwentyOneInEvent(3), Overlay_GetTwentyOneCueEvent(2),
                                           Overlay_GetTwentyOneOutEvent(3)}));
  // The router's refresh of a player: previous takes current.
  static PLAYERDATA someone;
  t->entries[1].current = &someone;
  // The last argument is the player index. The refresh moves the current player to previous and
  // then looks the current one up again from the game type.
  Overlay_PassScorebugUiEvent(SCOREBUG_KIND_TWENTY_ONE, 0xd36c17c0u, SCOREBUG_UI_TWENTY_ONE_REFRESH, 1);
  EXPECT_EQ(t->GetPreviousPlayer(1), &someone);
  EXPECT_EQ(t->GetPlayer(1), nullptr) << "no 21 game type: no player";
  // An index outside the entries gives null, as does an entry without a player.
  EXPECT_EQ(t->GetPlayer(5), nullptr);
}

}  // namespace street_contest_scorebugs_test
