// The rule layer: raised events with their queue and the star-commentary
// events they imply, the per-frame update with its timers, holds and
// display cues, the layer's lifecycle, its natives' rows and flags, the
// intro topics, the court zones and the chatter conversions. The history
// is a small fake behind the game services; rules are compiled from text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/schedule/schedule.h"
#include "league/game_mode/career/career_state.h"
#include "script/bind/career_hints.h"
#include "script/bind/chatter_natives.h"
#include "script/bind/court_zones.h"
#include "script/bind/intro_topics.h"
#include "script/bind/layer_natives.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/director/career_database.h"
#include "tests/script/rule_fixture.h"
#include "tests/support/game_type_fixture.h"

namespace rule_layer_test {

using rule_fixture::BOUND;
using rule_fixture::OneTable;

// A director-event node of the fake history, oldest first in the list.
struct NODE {
  int32_t id;
  float stamp;
  // Add gives each node possession 4, the same number the fake Replay_GetPossessionIndex answers,
  // so every node of a test lies in the current possession.
  int32_t possession;
  const void* part[2];
};
// The pointers lead into the running fixture's nodes vector, which owns the records. SetUp empties
// the list, since what is left from an earlier test points at nodes that are gone.
std::vector<NODE*> g_history;
float g_now = 0.0f;
int32_t g_in_match = 1;
int32_t g_suspended = 0;
int32_t g_starting = 0;
const void* g_event_player = nullptr;
std::vector<std::string> g_trace;

// Gives -1 for a node that is not in the list. Older then starts at -2 and finds nothing, while
// NewerInPossession wraps -1 + 1 to 0 and scans from the oldest node.
int32_t IndexOf(const void* n) {
  for (size_t i = 0; i < g_history.size(); ++i)
    if (g_history[i] == n) return static_cast<int32_t>(i);
  return -1;
}
// The search starts one below the given node, so the node itself is no match, and the nearest
// older node with the id wins.
const void* Older(const void* n, int32_t id) {
  for (int32_t i = IndexOf(n) - 1; i >= 0; --i)
    if (g_history[i]->id == id) return g_history[i];
  return nullptr;
}
// Event 101 bounds the possession here; the possession field is not read. The 101 check comes
// before the id check, so a search for 101 itself gives null even when a newer one exists.
const void* NewerInPossession(const void* n, int32_t id) {
  for (size_t i = static_cast<size_t>(IndexOf(n)) + 1; i < g_history.size(); ++i) {
    if (g_history[i]->id == 101) return nullptr;
    if (g_history[i]->id == id) return g_history[i];
  }
  return nullptr;
}

// The lambdas capture nothing because they must convert to plain function pointers, so whatever a
// test varies lives in the globals above. Services not set here stay null from the value
// initialisation.
SCRIPT_GAME_SERVICES FakeServices() {
  SCRIPT_GAME_SERVICES s{};
  s.event_clock = [] { return g_now; };
  s.active_match = [] { return g_in_match; };
  s.newest_event = []() -> const void* { return g_history.empty() ? nullptr : g_history.back(); };
  s.Replay_GetEventId = [](const void* n) { return static_cast<const NODE*>(n)->id; };
  s.Replay_GetEventStamp = [](const void* n) { return static_cast<const NODE*>(n)->stamp; };
  s.Replay_GetEventPart = [](const void* n, int32_t p) { return static_cast<const NODE*>(n)->part[p]; };
  s.Replay_GetPossessionOfEvent = [](const void* n) { return static_cast<const NODE*>(n)->possession; };
  s.Replay_GetPossessionIndex = [] { return 4; };
  // Unlike Older, this search includes the newest node. With 101, 33, 117 in the list, 117 is
  // found at the back and 33 through Older.
  s.Replay_FindEvent = [](int32_t id) -> const void* {
    return g_history.empty() ? nullptr : (g_history.back()->id == id ? g_history.back() : Older(g_history.back(), id));
  };
  s.Replay_FindOlderEvent = &Older;
  s.Replay_FindNewerEventInPossession = &NewerInPossession;
  s.Replay_FindNewestEventInPossession = [](int32_t id, int32_t possession) -> const void* {
    // The index is unsigned, so the test and the decrement are one expression: it compares before
    // going down and stops after index 0 instead of wrapping.
    for (size_t i = g_history.size(); i-- > 0;)
      if (g_history[i]->id == id && g_history[i]->possession == possession) return g_history[i];
    return nullptr;
  };
  s.Presentation_GetEventPlayer = [](const void*) { return g_event_player; };
  s.Main_IsMatchSuspended = [] { return g_suspended; };
  s.Main_IsStartingMatch = [] { return g_starting; };
  return s;
}

// A rule on the event whose native (row 2) runs the hook.
std::string On(uint32_t event) {
  return OneTable(event, {"rule priority 1 cooldown 0 repeat 0 unit 0 channels 0x00000000\n    action 2"});
}

// Each test starts with an empty fake history, a match running, and fresh queue, timers and cues.
// Tests move time by setting g_now or by the seconds they pass to ScriptBind_UpdateRules, so
// nothing depends on the real clock.
class RULE_LAYER : public rule_fixture::RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    const SCRIPT_GAME_SERVICES s = FakeServices();
    Script_SetGameServices(&s);
    g_history.clear();
    g_now = 0.0f;
    g_in_match = 1;
    g_suspended = 0;
    g_starting = 0;
    g_event_player = nullptr;
    g_trace.clear();
    // Must stay ahead of ScriptBind_ResetDisplayCues, which decides from the play type whether
    // cues are enabled; a 4 left by an earlier test would turn them off.
    GameMode_SetPlayType(0);
    ScriptBind_InitGameEvents();
    ScriptBind_ResetRuleLayer();
    ScriptBind_ResetScriptTimers();
    ScriptBind_ResetDisplayCues();
    // Payload words are 32 bits wide and cannot carry a pointer. Records that a payload names
    // therefore live in this page, where Word can turn their address into an offset.
    window = static_cast<uint8_t*>(Window_AllocPages(4096, 1));
  }
  // The hook and the queue are global. A hook left set would run in the next test's rules, and a
  // queued event would add to its counts, so both are cleared here.
  void TearDown() override {
    Window_FreePages(window, 4096);
    ScriptBind_ClearDisplayCues();
    ScriptBind_DiscardEventQueue();
    rule_fixture::g_hook = nullptr;
    RuleTest::TearDown();
  }
  // Keeps the address of the new element in g_history, so nodes must not reallocate: call
  // SetUpNodes first and add at most 32. The part pointers are stored as given, so the caller's
  // arrays must outlive the node's use.
  NODE* Add(int32_t id, float stamp, const void* part0 = nullptr, const void* part1 = nullptr) {
    nodes.push_back(NODE{id, stamp, 4, {part0, part1}});
    g_history.push_back(&nodes.back());
    return &nodes.back();
  }
  // A word of a payload naming a record in the address window.
  uint32_t Word(int32_t at) { return Window_ToOffset(window + at); }
  std::vector<NODE> nodes = std::vector<NODE>();
  uint8_t* window = nullptr;

 public:
  void SetUpNodes() { nodes.reserve(32); }
};

TEST_F(RULE_LAYER, TheQueueHoldsTwentyAndDropsWhatDoesNotFitWhole) {
  // Kinds 100 to 120 are raised. The twentieth, 119, lands at index 19, and 120 finds the queue
  // full, so the oldest events stay and the newest is lost.
  for (int32_t i = 0; i < 21; ++i) ScriptBind_RaiseGameEventEx(100 + i);
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 20) << "the 21st is dropped";
  EXPECT_EQ(ScriptBind_GetQueuedEvents()[19].kind, 119u);
  EXPECT_EQ(ScriptBind_GetQueuedEvents()[0].possession, 4u) << "the current possession";
  ScriptBind_DiscardEventQueue();
  for (int32_t i = 0; i < 19; ++i) ScriptBind_RaiseGameEventEx(100);
  const SCRIPT_EVENT two[2] = {ScriptBind_MakeGameEvent(1), ScriptBind_MakeGameEvent(2)};
  // One place is free, yet neither event goes in: the count stays 19 and not 20. Room is checked
  // for the batch as a whole, before anything is copied.
  ScriptBind_DispatchEvents(two, 2, 1);
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 19) << "a batch of two onto nineteen is dropped whole";
  // A flush that may not run returns 0 and leaves the queue as it is, so the same nineteen events
  // are still there for the flush after the match flag is back.
  g_in_match = 0;
  EXPECT_EQ(ScriptBind_FlushEventQueue(), 0);
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 19) << "no match and no career database: the queue waits";
  g_in_match = 1;
  ScriptBind_FlushEventQueue();
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 0);
}

// The hook writes down the star sub-kind for a star event and -1 for the raised event itself, so
// the order in seen shows that the implied events are evaluated before the one that caused them.
TEST_F(RULE_LAYER, ColourCommentaryRaisesItsStarEventsFirst) {
  SetUpNodes();
  BOUND stars(On(DIRECTOR_EVENT_STAR_COMMENTARY), 0x5001);
  BOUND shots(On(117), 0x5002);
  static std::vector<int32_t> seen;
  seen.clear();
  rule_fixture::g_hook = [] {
    const SCRIPT_EVENT* e = Script_GetCurrentTriggerEvent();
    seen.push_back(e && e->kind == DIRECTOR_EVENT_STAR_COMMENTARY ? ScriptBind_GetStarSubKind() : -1);
  };
  // The nodes keep pointers to these arrays, which live until the test ends. The passer's record
  // sits 64 bytes into the window and the event's player at its start, so the two cannot be
  // mistaken for each other.
  const uint32_t steal[2] = {0, 7}, advantage[2] = {3, 2}, passer[1] = {Word(64)};
  g_event_player = window;
  Add(101, 90.0f);
  Add(33, 100.0f, nullptr, steal);
  Add(56, 101.0f, nullptr, advantage);
  Add(6, 104.0f);
  Add(7, 104.5f, passer);
  const NODE* made = Add(117, 108.0f);
  // Node 56 is stamped 101.0. At 108.0 its age is exactly 7.0 and sub-kind 2 is raised; at 108.01
  // it is 7.01 and drops out, while 1 and 0 stay. The limit itself is thus included.
  const struct {
    float now;
    std::vector<int32_t> order;
  } cases[] = {{108.0f, {2, 1, 0, -1}}, {108.01f, {1, 0, -1}}};
  for (const auto& c : cases) {
    seen.clear();
    g_now = c.now;
    // Ends what the previous case started, so both cases raise the shot from the same state.
    Script_StopAllRuleInstances();
    ScriptBind_RaiseEventForNode(117, made);
    EXPECT_EQ(seen, c.order) << "a fast break 7.0 s before counts, 7.01 s does not (now " << c.now << ")";
  }
  EXPECT_EQ(ScriptBind_GetStarObject(), window) << "sub-kind 0 names the event's player";

  seen.clear();
  // No table is bound for 120, so the hook sees the star event alone and no -1 follows. The star
  // object becomes null although g_event_player is still set, so the window from the shot is not
  // carried over.
  const NODE* foul = Add(120, 109.0f);
  ScriptBind_RaiseEventForNode(120, foul);
  EXPECT_EQ(seen, (std::vector<int32_t>{5})) << "no rule answers the foul's own kind here";
  EXPECT_EQ(ScriptBind_GetStarSubKind(), 5);
  EXPECT_EQ(ScriptBind_GetStarObject(), nullptr) << "a foul colour node without part 1 names nobody";
}

// The raised node is deliberately not the newest one. If the context ignored the response's
// record, both raises would give the newest node and the first check inside the hook's result
// would fail.
TEST_F(RULE_LAYER, TheContextEventIsTheResponsesRecordElseTheNewestNode) {
  SetUpNodes();
  BOUND on(On(130), 0x5003);
  // Static because the hook is a lambda without captures and can reach no ordinary local.
  static const void* during = nullptr;
  rule_fixture::g_hook = [] { during = ScriptBind_GetContextEvent(); };
  const NODE* older = Add(2, 5.0f);
  const NODE* newest = Add(3, 6.0f);
  EXPECT_EQ(ScriptBind_GetContextEvent(), newest);
  ScriptBind_RaiseEventForNode(130, older);
  EXPECT_EQ(during, older) << "the response's record's node";
  Script_StopAllRuleInstances();
  ScriptBind_RaiseGameEvent(130);
  EXPECT_EQ(during, newest) << "a record without node reads the newest node";
  EXPECT_EQ(ScriptBind_RaiseHistoryEvent(nullptr, 1), 0);
}

TEST_F(RULE_LAYER, TheGameplayHoldTimesOutAfterTwentySecondsOfUnsuspendedTime) {
  // A ladder battle holds for 60 seconds, any other game for 20.
  const GameTypeRules rules = game_type_fixture::TestRules();
  const GAMETYPE_LADDER_RECORD record{};
  const struct {
    bool ladder;
    float limit;
  } games[] = {{false, 20.0f}, {true, 60.0f}};
  for (const auto& g : games) {
    // The old game type is destroyed first because the ladder battle is built by placement new in
    // the shared object storage, and two objects cannot live there at once.
    GameType_DestroyCurrent();
    if (g.ladder)
      GameType_SetCurrent(new (GameType_GetObjectStorage(sizeof(GAMETYPE_LADDER_BATTLE)))
                              GAMETYPE_LADDER_BATTLE(rules, record, 0));
    else
      game_type_fixture::Install();
    ScriptBind_ResetScriptTimers();
    ScriptBind_BeginGameplayHold();
    // Ten seconds count towards the hold and the next thirty, suspended, do not. Script timer 0
    // takes both: it starts from 100000 after the reset and reads 100040.
    ScriptBind_UpdateRules(10.0f);
    g_suspended = 1;
    ScriptBind_UpdateRules(30.0f);
    EXPECT_EQ(ScriptBind_IsGameplayFree(), 0) << "suspended time does not count";
    EXPECT_FLOAT_EQ(ScriptBind_GetScriptTimer(0), 100040.0f) << "the script timers run on";
    g_suspended = 0;
    // Brings the hold to its limit exactly, 10 + 10 = 20 or 10 + 50 = 60. It still holds there, so
    // the comparison is strict and the extra 0.01 is what ends it.
    ScriptBind_UpdateRules(g.limit - 10.0f);
    EXPECT_EQ(ScriptBind_IsGameplayFree(), 0) << "exactly " << g.limit << " keeps it";
    ScriptBind_UpdateRules(0.01f);
    EXPECT_EQ(ScriptBind_IsGameplayFree(), 1) << "past " << g.limit;
  }
  game_type_fixture::Remove();
  // Ending the hold by hand frees play at once, with no time passed.
  ScriptBind_BeginGameplayHold();
  ScriptBind_EndGameplayHold();
  EXPECT_EQ(ScriptBind_IsGameplayFree(), 1);
}

TEST_F(RULE_LAYER, DisplayCuesFireLowerChannelFirstAndStopWhileSuspended) {
  BOUND led(On(DIRECTOR_EVENT_STADIUM_LED), 0x5004);
  static std::vector<int32_t> fired;
  fired.clear();
  rule_fixture::g_hook = [] { fired.push_back(ScriptBind_GetLastDisplayCue()); };
  ASSERT_EQ(ScriptBind_AreDisplayCuesEnabled(), 1);
  // Channel 3 is armed before channel 1 with the same countdown, so the firing order 1, 3 can come
  // from the channel number and not from the order of arming.
  ScriptBind_ArmDisplayCue(3, 1.0f, 0.0f);
  ScriptBind_ArmDisplayCue(1, 1.0f, 0.0f);
  g_suspended = 1;
  // Two seconds would be enough to fire both cues, yet the countdown stays at 1.0: suspended time
  // is dropped, not saved up for later.
  ScriptBind_UpdateRules(2.0f);
  EXPECT_TRUE(fired.empty()) << "the pause stops the cues";
  EXPECT_FLOAT_EQ(ScriptBind_GetDisplayCueCountdown(1), 1.0f);
  g_suspended = 0;
  // The step equals the countdown, so a cue fires on reaching zero and need not pass it. It is
  // disarmed by firing and so fires once per arming.
  ScriptBind_UpdateRules(1.0f);
  Script_StopAllRuleInstances();
  EXPECT_EQ(fired, (std::vector<int32_t>{1, 3})) << "both in one frame, each seeing its own channel";
  EXPECT_EQ(ScriptBind_GetDisplayCueCountdown(1), SCRIPTBIND_CUE_DISARMED);
  // Channel 0 was not armed, yet its elapsed time runs. It reads 1.0 and not 3.0, because the two
  // suspended seconds are left out here too.
  EXPECT_FLOAT_EQ(ScriptBind_GetDisplayCueElapsed(0), 1.0f);
  GameMode_SetPlayType(4);
  // The reset reads the play type, so it has to follow the change to 4. Arming stores a countdown
  // even while cues are off.
  ScriptBind_ResetDisplayCues();
  EXPECT_EQ(ScriptBind_AreDisplayCuesEnabled(), 0) << "play types 3 to 5 keep them off";
  ScriptBind_SetDisplayContent(0, 5);
  ScriptBind_ArmDisplayCue(0, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(ScriptBind_GetDisplayCueCountdown(0), 2.0f) << "arming does not ask";
}

TEST_F(RULE_LAYER, OneUpdateInItsOrderAndTheTimerRows) {
  BOUND queued(On(140), 0x5005);
  // The hook samples the timer and the rules clock from inside the flush, which is how the test
  // sees what has already moved at that point of the update.
  rule_fixture::g_hook = [] {
    g_trace.push_back("flush: timer 0 " + std::to_string(static_cast<int32_t>(ScriptBind_GetScriptTimer(0))) +
                      ", clock " + std::to_string(Script_GetRulesClock()));
  };
  ScriptBind_ResetScriptTimer(0);
  // Queued and not evaluated here; the hook first runs when the update flushes the queue.
  ScriptBind_RaiseGameEventEx(140);
  ScriptBind_BeginGameplayHold();
  const float clock = Script_GetRulesClock();
  // For a step of 2.0 the flush sees timer 0 at 2 but the rules clock unmoved: timers advance
  // before the flush, the clock after it. The clock gains 0.5 where the timer and the hold take
  // the full 2.0.
  EXPECT_EQ(ScriptBind_UpdateRules(2.0f), 0) << "no game type: no fade hold";
  g_trace.push_back("clock +" + std::to_string(Script_GetRulesClock() - clock));
  g_trace.push_back("hold " + std::to_string(ScriptBind_GetGameplayHoldTime()));
  for (const std::string& line : g_trace) std::printf("[ update ] %s\n", line.c_str());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"flush: timer 0 2, clock " + std::to_string(clock),
                                               "clock +0.500000", "hold 2.000000"}));
  EXPECT_EQ(ScriptBind_IsFadeHeld(), 0);

  int32_t count = 0;
  const SCRIPT_FIELD_ROW* rows = ScriptBind_GetTimerRows(&count);
  ASSERT_EQ(count, 21);
  ScriptBind_ResetScriptTimers();
  // Row numbers are not timer numbers towards the end of the table. With timer 18 alone at zero,
  // row 20 reads 0 and row 18, bound to timer 19, still shows the reset value.
  ScriptBind_ResetScriptTimer(18);
  EXPECT_EQ(rows[20].accessor.real(), 0.0f) << "row 20 reads timer 18";
  EXPECT_EQ(rows[18].accessor.real(), SCRIPTBIND_TIMER_RESET) << "row 18 reads timer 19";
  // The timers are 0 to 20, so 21 is the first index outside them and must be ignored.
  ScriptBind_ResetScriptTimer(21);  // past the timers: nothing
}

TEST_F(RULE_LAYER, MatchStartAndEndResetTheLayer) {
  // Dirties each piece of state first, since a field already at its default would pass the checks
  // below without any reset.
  ScriptBind_RaiseGameEventEx(150);
  ScriptBind_BeginGameplayHold();
  ScriptBind_SetPresentationReadyA();
  ScriptBind_AddPickValue(4);
  ScriptBind_SetBehaviourChoiceA(3);
  g_starting = 1;
  // 99 lies outside 0 to 18, so the range check on the topic below can pass only if the start has
  // written a new value.
  Script_SetGlobalNumber(26, 99);
  ScriptBind_StartMatchRules();
  const int32_t topic = Script_GetGlobalInt(26), tone = Script_GetGlobalInt(27);
  std::printf("[ start ] queue %d, hold free %d, ready A %d, picks %d, choice A %d, globals 26 %d 27 %d, cues %d\n",
              ScriptBind_GetQueuedEventCount(), ScriptBind_IsGameplayFree(), ScriptBind_IsPresentationReadyA(),
              ScriptBind_GetPickCount(), ScriptBind_GetBehaviourChoiceA(), topic, tone,
              ScriptBind_AreDisplayCuesEnabled());
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 0);
  EXPECT_EQ(ScriptBind_IsGameplayFree(), 1);
  EXPECT_EQ(ScriptBind_IsPresentationReadyA(), 0);
  EXPECT_EQ(ScriptBind_GetPickCount(), 0);
  EXPECT_EQ(ScriptBind_GetBehaviourChoiceA(), 3) << "behaviour choices are not the match's";
  EXPECT_GE(topic, 0);
  EXPECT_LE(topic, 18);
  EXPECT_GE(tone, 0);
  EXPECT_LE(tone, 3);
  EXPECT_EQ(ScriptBind_GetScriptTimer(20), SCRIPTBIND_TIMER_RESET);
  EXPECT_EQ(ScriptBind_GetChosenOverlay(), -1);

  ScriptBind_RaiseGameEventEx(150);
  ScriptBind_ArmDisplayCue(0, 5.0f, 0.0f);
  // Rules are switched off first to show that the end of a match turns them on again, whatever a
  // rule or a test left behind.
  Script_SetRulesEnabled(0);
  ScriptBind_EndMatchRules();
  std::printf("[ end ] queue %d, cues %d, rules enabled %d\n", ScriptBind_GetQueuedEventCount(),
              ScriptBind_AreDisplayCuesEnabled(), Script_AreRulesEnabled());
  EXPECT_EQ(ScriptBind_GetQueuedEventCount(), 0);
  EXPECT_EQ(ScriptBind_AreDisplayCuesEnabled(), 0);
  EXPECT_EQ(ScriptBind_GetDisplayCueCountdown(0), SCRIPTBIND_CUE_DISARMED);
  EXPECT_EQ(Script_AreRulesEnabled(), 1);
}

TEST_F(RULE_LAYER, LegendsPlayRunsTheLegendsDatabaseAloneAndPutsTheOthersBack) {
  BOUND a(On(160), 0x6001);
  BOUND legends(On(160), SCRIPTBIND_LEGENDS_KEY);
  BOUND b(On(160), 0x6002);
  const int32_t sa = Script_GetDatabaseSlotIndex(a.db), sl = Script_GetDatabaseSlotIndex(legends.db),
                sb = Script_GetDatabaseSlotIndex(b.db);
  // With one slot off before the entry, the test tells a restore of the saved states from a plain
  // enabling of all slots: a must come back on and b must stay off.
  Script_DisableDatabaseSlot(sb);
  ScriptBind_EnterLegendsRules();
  EXPECT_EQ(Script_IsDatabaseSlotEnabled(sa), 0);
  EXPECT_EQ(Script_IsDatabaseSlotEnabled(sl), 1);
  // A second save at this point would record a as disabled, and leaving would then keep it off.
  // The saved states must survive repeated entry until the leave.
  ScriptBind_EnterLegendsRules();  // already saved: nothing
  ScriptBind_LeaveLegendsRules();
  EXPECT_EQ(Script_IsDatabaseSlotEnabled(sa), 1);
  EXPECT_EQ(Script_IsDatabaseSlotEnabled(sl), 0) << "the legends database starts disabled and ends so";
  EXPECT_EQ(Script_IsDatabaseSlotEnabled(sb), 0) << "a slot off before stays off";
}

// Kinds of the natives' parameters as the rows' classes give them.
TEST_F(RULE_LAYER, TheNativesSitInRowsWhoseClassesTakeTheirParameters) {
  const struct {
    // Selects both the natives table and the signature classes, 1 for the one printed as A and 0
    // for B. The same row number can hold different natives in the two, so the flag goes with
    // every lookup.
    int32_t v1;
    uint32_t row;
    const char* kinds;
    bool status;
  } rows[] = {
      {1, 4, "", true},         {0, 4, "", true},          {1, 12, "", false},       {1, 21, "f", false},
      {1, 22, "", true},        {1, 24, "", false},        {0, 25, "", false},       {0, 26, "", false},
      {1, 31, "H", false},      {0, 32, "H", false},       {1, 34, "", true},        {1, 35, "B", false},
      {0, 36, "B", false},      {1, 40, "B", false},       {1, 45, "B", false},      {1, 49, "H", false},
      {1, 50, "H", false},      {1, 75, "HH", false},      {0, 76, "HH", false},     {1, 1435, "", true},
      {1, 1436, "", false},     {1, 1448, "B", false},     {1, 1449, "ff", false},   {0, 1453, "B", false},
      {0, 1454, "ff", false},   {1, 1491, "H", false},     {1, 1503, "fffB", false}, {1, 1504, "fff", false},
      {1, 1505, "fff", false},  {0, 1510, "fff", false},   {1, 1407, "wwwfBB", false}, {1, 1408, "wwwwfBB", false},
      {1, 1410, "wwww", false}, {1, 1411, "wwwww", false}, {0, 1413, "wwwww", false},
  };
  for (const auto& r : rows) {
    uint32_t count = 0;
    const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(r.v1, &count);
    // An assertion that stops the test, because the next line indexes the table with this row.
    ASSERT_LT(r.row, count);
    const uint32_t cls = table[r.row].signature_class;
    EXPECT_STREQ(Script_GetSignatureKinds(r.v1, cls), r.kinds) << (r.v1 ? "A" : "B") << " row " << r.row;
    EXPECT_EQ(Script_SignatureHasStatus(r.v1, cls) != 0, r.status) << (r.v1 ? "A" : "B") << " row " << r.row;
  }
}

TEST_F(RULE_LAYER, TheLayersFlagsAndPickList) {
  ScriptBind_PickValue();
  EXPECT_EQ(ScriptBind_GetPickedValue(), 0) << "an empty list changes nothing";
  // Eleven values go in and ten are kept. The eleventh is dropped, which is why the picked value
  // must lie between 1 and 10. Picking then empties the list.
  for (uint16_t v = 1; v <= 11; ++v) ScriptBind_AddPickValue(v);
  EXPECT_EQ(ScriptBind_GetPickCount(), 10);
  ScriptBind_PickValue();
  EXPECT_GE(ScriptBind_GetPickedValue(), 1);
  EXPECT_LE(ScriptBind_GetPickedValue(), 10);
  EXPECT_EQ(ScriptBind_GetPickCount(), 0);
  // 37 is just below the accepted range and leaves the mode at 0; 39, inside it, is stored.
  ScriptBind_SetPresentationMode(37);
  EXPECT_EQ(ScriptBind_GetPresentationMode(), 0) << "only 38 to 41";
  ScriptBind_SetPresentationMode(39);
  EXPECT_EQ(ScriptBind_GetPresentationMode(), 39);
  ScriptBind_SetSideLookupMode(5, 2);  // no subject is a team
  EXPECT_EQ(ScriptBind_GetSideLookupMode(0), 0);
  EXPECT_EQ(ScriptBind_GetSideLookupMode(1), 0);
  // A is counted once and B twice, so the 2 read back at second index 1 can only be B's count.
  ScriptBind_CountPossessionEventA();
  ScriptBind_CountPossessionEventB();
  ScriptBind_CountPossessionEventB();
  EXPECT_EQ(ScriptBind_GetPossessionCounter(0, 1), 2);
  ScriptBind_ResetPossessionCounters();
  EXPECT_EQ(ScriptBind_GetPossessionCounter(1, 0), 0);
  // Without a current ball the ball natives do nothing.
  ScriptBind_PlaceBall(1.0f, 2.0f, 3.0f, 1);
  ScriptBind_SetBallVelocity(1.0f, 2.0f, 3.0f);
  ScriptBind_PlaceSpinningBall(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(ScriptBind_StartConfirmWait(), SCRIPT_NATIVE_RUNNING);
}

TEST_F(RULE_LAYER, IntroTopicsByModeGameAndArena) {
  ScriptBind_ResetIntroTopics();
  int32_t count = 0;
  const SCRIPT_FIELD_ROW* fields = ScriptBind_GetMatchupConditionRows(&count);
  ASSERT_EQ(count, 41);
  std::vector<int32_t> named;
  // The accessor's return value says that it could answer, the number in out says whether the
  // condition holds. All 41 rows must answer, also those that hold 0. Given null pointers, it
  // returns 0 instead.
  for (int32_t k = 0; k < count; ++k) {
    SCRIPT_VALUE self{}, out{};
    EXPECT_EQ(fields[k].accessor.object(&self, &out), 1);
    if (Script_GetValueNumber(&out) == 1.0f) named.push_back(k);
  }
  EXPECT_EQ(named, (std::vector<int32_t>{1, 12, 30})) << "after the reset topic 0 is selected";
  EXPECT_EQ(fields[0].accessor.object(nullptr, nullptr), 0);

  ScriptBind_SetPresentationMode(39);
  ScriptBind_PickIntroTopic();
  EXPECT_EQ(ScriptBind_GetChosenTopic(), 0) << "mode 39";
  // Clears the presentation mode, which would otherwise keep forcing topic 0. The pick is random
  // from here on, so it is repeated twenty times against the upper bound.
  ScriptBind_ResetLayerFlags();
  for (int32_t i = 0; i < 20; ++i) {
    ScriptBind_PickIntroTopic();
    EXPECT_LE(ScriptBind_GetChosenTopic(), 6) << "no scheduled game: 0..6";
  }
  EXPECT_EQ(ScriptBind_GetTopicClass(120), 5);
  EXPECT_EQ(ScriptBind_GetTopicClass(94), 5);
  EXPECT_EQ(ScriptBind_GetTopicClass(95), 0);
  EXPECT_EQ(ScriptBind_GetTopicClass(82), 0) << "a segment 7 wins over 35";
  EXPECT_EQ(ScriptBind_GetTopicClass(92), 1);
  EXPECT_EQ(ScriptBind_IsTopicAvailable(100), 0);
  // The condition query follows the chosen topic: for 94 condition 1 is present and 12 is not, and
  // for 100, which is not available, condition 1 is absent as well.
  ScriptBind_SetChosenTopic(94);
  EXPECT_EQ(ScriptBind_SelectedRowHasCondition(1), 1);
  EXPECT_EQ(ScriptBind_SelectedRowHasCondition(12), 0);
  ScriptBind_SetChosenTopic(100);
  EXPECT_EQ(ScriptBind_SelectedRowHasCondition(1), 0);

  int32_t story_count = 0;
  const SCRIPT_FIELD_ROW* story = ScriptBind_GetMatchupStoryRows(&story_count);
  ScriptBind_SetChosenTopic(25);
  EXPECT_EQ(story[3].accessor.integer(), 28) << "the sixth segment when all six are set";
  // Each call starts one segment of topic 25. After six, row 1 has none left to name and gives -1,
  // while row 2 goes by finished segments and still names the first, 6.
  for (int32_t i = 0; i < 6; ++i) ScriptBind_PlayTopicSegment();
  EXPECT_EQ(story[1].accessor.integer(), -1) << "six segments started";
  EXPECT_EQ(story[2].accessor.integer(), 6) << "none finished: the first segment";
}

// Globals, because the two service lambdas below cannot capture the case being run.
int32_t g_game_kind = 0;
int32_t g_arena = -1;

// A scheduled game of kind 1 with the matchup story (condition 27) told
// picks the arena's topic at the first candidate of the smallest class.
TEST_F(RULE_LAYER, AStoryInAKindOneGamePicksItsArenasTopic) {
  // Copies the services already installed and replaces two of them, so the fake history and clock
  // stay in place.
  SCRIPT_GAME_SERVICES s = Script_GetGameServices();
  // Says yes to a single kind at a time, so each case is a game of exactly one kind.
  s.game_test = [](const SCHEDULE_GAME*, int32_t test) { return test == g_game_kind ? 1 : 0; };
  s.venue_arena_id = [] { return g_arena; };
  Script_SetGameServices(&s);
  SCHEDULE_GAME game{};
  RosterData_SetCurrentGame(&game);
  // In kind 1 arena 800 leads to topic 80, while 801 and no arena at all (-1) both fall to 77. In
  // kind 3 the same arena 800 gives 71, so the arena counts only together with the kind.
  const struct {
    int32_t kind, arena, topic;
  } cases[] = {{1, 800, 80}, {1, 801, 77}, {1, -1, 77}, {3, 800, 71}};
  for (const auto& c : cases) {
    g_game_kind = c.kind;
    g_arena = c.arena;
    ScriptBind_ResetLayerFlags();
    ScriptBind_ResetIntroTopics();
    // Set after both resets and again in each pass, so that neither reset can undo it.
    ScriptBind_SetConditionResult(27, 1);
    ScriptBind_PickIntroTopic();
    EXPECT_EQ(ScriptBind_GetChosenTopic(), c.topic) << "kind " << c.kind << ", arena " << c.arena;
  }
  // The schedule holds a pointer to the local game, so it must be cleared before the test returns.
  RosterData_SetCurrentGame(nullptr);
}

TEST_F(RULE_LAYER, CourtZonesAsATable) {
  ScriptBind_InitCourtZones();
  const struct {
    float x, z;
    int32_t zone;
    int32_t paint;
  } points[] = {{0.0f, 1432.56f, 0, 1}, {-700.0f, -100.0f, 11, 0}, {300.0f, -1500.0f, 13, 0},
                {200.0f, 1300.0f, 1, 1},  {-500.0f, 1000.0f, 9, 0}};
  for (const auto& p : points) {
    const float v[4] = {p.x, 55.0f, p.z, 1.0f};
    EXPECT_EQ(ScriptBind_ClassifyCourtPoint(v), p.zone) << p.x << ", " << p.z;
    // The paint check gets the point with x made positive: -700 is tested as 700, while the zone
    // check above it uses the sign as given. The height differs too, 55 there and 0 here.
    const float mirrored[4] = {p.x < 0 ? -p.x : p.x, 0.0f, p.z, 1.0f};
    EXPECT_EQ(ScriptBind_IsPointInPaint(mirrored), p.paint) << p.x << ", " << p.z;
  }
  const float corner[4] = {0.0f, 0.0f, 1432.56f, 1.0f};
  // Zone 2 starts at x 152.4, so the corner at x 0 is not in it.
  for (int32_t zone : {0, 8, 10, 12, 13}) EXPECT_EQ(ScriptBind_IsPointInZone(zone, corner), 1) << zone;
  EXPECT_EQ(ScriptBind_IsPointInZone(2, corner), 0);
  EXPECT_EQ(ScriptBind_IsPointInZone(14, corner), 0);
  EXPECT_EQ(ScriptBind_GetCourtZone(11)->red, 255);
  EXPECT_EQ(ScriptBind_ClassifyShotAnimation(nullptr), 0);
}

TEST_F(RULE_LAYER, ChatterConversions) {
  const struct {
    // The upper bound is cut to 100, so 30..120 draws 30 to 100 and 150..200 gives 100 each time.
    // Reversed bounds, 80 and 20, give the lower argument, 80.
    int32_t lo, hi, least, most;
  } ranges[] = {{30, 120, 30, 100}, {50, 50, 50, 50}, {80, 20, 80, 80}, {150, 200, 100, 100}};
  for (const auto& r : ranges) {
    // Both start outside any percentage, so the first draw replaces them. The checks are
    // equalities, which means the 400 draws must touch both ends of the range.
    int32_t least = 1000, most = -1;
    for (int32_t i = 0; i < 400; ++i) {
      // The level is a fraction of 1. The added half rounds to the nearest percent; without it a
      // level a hair under 0.57 would be cut to 56.
      const int32_t percent = static_cast<int32_t>(ScriptBind_DrawChatterLevel(r.lo, r.hi) * 100.0f + 0.5f);
      least = std::min(least, percent);
      most = std::max(most, percent);
    }
    EXPECT_EQ(least, r.least) << r.lo << ".." << r.hi;
    EXPECT_EQ(most, r.most) << r.lo << ".." << r.hi;
  }
  EXPECT_FLOAT_EQ(ScriptBind_ChatterDelaySeconds(1500), 1.5f);
  // Maps -1..1 onto 0..1 in a straight line, so a centred balance of 0 gives 0.5.
  EXPECT_EQ(ScriptBind_ChatterBalanceLevel(-1.0f), 0.0f);
  EXPECT_EQ(ScriptBind_ChatterBalanceLevel(0.0f), 0.5f);
  EXPECT_EQ(ScriptBind_ChatterBalanceLevel(1.0f), 1.0f);
}

}  // namespace rule_layer_test

namespace career_database_test {

int32_t g_loads = 0;
uint32_t g_pressed = 0;
float g_axis = 0.0f;

class CAREER_DATABASE : public rule_fixture::RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    SCRIPT_GAME_SERVICES s{};
    // Input answers on one slot alone, presses on 3 and the axis on 9, so the career code has to
    // look through the slots to notice it.
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 3 ? g_pressed : 0u; };
    s.Online_GetInputAxis = [](int32_t slot, int32_t axis) { return slot == 9 && axis == 1 ? g_axis : 0.0f; };
    Script_SetGameServices(&s);
    // Static because its address is handed to the script module, which uses it after SetUp has
    // returned; TearDown takes it out again.
    static const CAREER_DATABASE_LOADER loader = {
        [](KZRESOURCECONTEXT*, uint32_t hash, const char16_t* path, KZRESOURCEHANDLER* handlers,
           int (*)(int, uintptr_t), uintptr_t) {
          EXPECT_EQ(hash, CAREER_DATABASE_CONTEXT_HASH);
          EXPECT_EQ(std::u16string(path), u"DirectorCareerMode.iff");
          EXPECT_EQ(handlers->next, Script_GetCareerHandler()) << "the private list holds the career handler";
          ++g_loads;
          return 1;
        }};
    Script_SetCareerDatabaseLoader(&loader);
    Script_ResetCareerDatabase();
    g_loads = 0;
    g_pressed = 0;
    g_axis = 0.0f;
    // League mode 3 is career mode for this code. The test later switches to 1 to show what stops
    // outside it.
    GameMode_SetLeagueMode(3);
  }
  void TearDown() override {
    GameMode_SetLeagueMode(0);
    Script_ResetCareerDatabase();
    Script_SetCareerDatabaseLoader(nullptr);
    RuleTest::TearDown();
  }
  // ok receives the accessor's own result, so a row that fails can be told from one that gives the
  // number 0.
  static float Row(int32_t row, int32_t* ok) {
    int32_t count = 0;
    const SCRIPT_FIELD_ROW* rows = Script_GetCareerTypeRows(&count);
    SCRIPT_VALUE self{}, out{};
    *ok = rows[row].accessor.object(&self, &out);
    return Script_GetValueNumber(&out);
  }
};

TEST_F(CAREER_DATABASE, RequestedOnceIdleTimeAndInput) {
  // The loader is called at the first request, but readiness comes later, when
  // Arena_RunCareerRulesRequest gets a context. The load count stays 1 throughout.
  Script_EnsureCareerDatabaseRequested();
  Script_EnsureCareerDatabaseRequested();
  EXPECT_EQ(g_loads, 1) << "a second request does nothing";
  EXPECT_EQ(Script_IsCareerDatabaseReady(), 0);
  Arena_RunCareerRulesRequest(nullptr);
  EXPECT_EQ(Script_IsCareerDatabaseReady(), 0) << "no context, no request";
  // Any address that is not null will do as the context, since the fake loader ignores it.
  int32_t context = 0;
  Arena_RunCareerRulesRequest(&context);
  EXPECT_EQ(Script_IsCareerDatabaseReady(), 1);
  Script_RequestCareerDatabase();
  EXPECT_EQ(g_loads, 1) << "nothing is queued once loaded";

  ScriptBind_ClearHintChannels();
  ScriptBind_RequestHintChannel(4);
  // Ten updates of one second make ten idle seconds but nine countdown steps, because the first
  // one is spent on the skip flag of the new request.
  for (int32_t i = 0; i < 10; ++i) Script_UpdateCareerDatabase(1.0f);
  int32_t ok = 0;
  EXPECT_FLOAT_EQ(Row(0, &ok), 10.0f);
  EXPECT_EQ(ScriptBind_GetHintState().channels[4].countdown, GameMode_GetHintChannelStartValue(4) - 9)
      << "each career update is a hint tick; the first eats the request's skip flag";
  g_pressed = 0x10;
  Script_UpdateCareerDatabase(1.0f);
  EXPECT_FLOAT_EQ(Row(0, &ok), 0.0f) << "a press resets the idle time";
  g_pressed = 0;
  // The stick counts as input when its size is above 0.5 in either direction; 0.5 itself does not.
  const struct {
    float axis;
    int32_t input;
  } sticks[] = {{0.5f, 0}, {0.51f, 1}, {-0.51f, 1}};
  for (const auto& s : sticks) {
    g_axis = s.axis;
    EXPECT_EQ(Script_CareerAnyUserInput(), s.input) << s.axis;
  }
  GameMode_SetLeagueMode(1);
  // With the stick centred, nothing but the league mode can keep the idle time at 0 during the
  // next update; in career mode it would read 5.
  g_axis = 0.0f;
  Script_UpdateCareerDatabase(5.0f);
  EXPECT_FLOAT_EQ(Script_GetCareerIdleSeconds(), 0.0f) << "outside career mode the update returns at once";
  EXPECT_EQ(ScriptBind_GetHintState().channels[4].countdown, GameMode_GetHintChannelStartValue(4) - 10)
      << "the press's update ticked once more; outside career mode none";
  ScriptBind_ClearHintChannels();
  // Row 5 refuses to answer in league mode 1 while row 4 still does, so the mode check belongs to
  // the row and not to the table.
  Row(5, &ok);
  EXPECT_EQ(ok, 0) << "row 5 fails outside career mode";
  Row(4, &ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(Script_GetCareerFixedPersonRecord(8), nullptr);
}

}  // namespace career_database_test
