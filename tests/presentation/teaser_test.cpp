// The pregame teaser: the script items as the writer makes them and the
// handler keeps them (byte for byte; a damaged one refused while the others
// stay), the slot filling (the 0.2 / 1.2 fit, time scales, passes, equal
// fitness, a slot without length), the mode and the single mode's keys, the
// featured stars, and the screen driven through a menu process frame by
// frame on a counter of its own: cuts, the last moment's wipe, the layout
// effect carried through a cut, a button press and the hand-over's order.
#include "presentation/teaser/teaser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "league/records/ratings/overall_rating.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"
#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/flow_state.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/teaser/beat_tracker.h"
#include "presentation/teaser/popup_gate.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_instances.h"
#include "presentation/teaser/teaser_transitions.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/teaser/teaser_writer.h"
#include "ui/menu/menu_process.h"

namespace teaser_test {

namespace tw = teaser_writer;

// A moment of the test's own: off unless a test switches it on; it fits the
// slot kinds its table names, with its own durations, subject and load
// state, and writes what happens to it into the trace.
std::vector<std::string>* trace = nullptr;
void Note(const std::string& s) {
  if (trace) trace->push_back(s);
}

class TEST_MOMENT final : public TEASER_MOMENT {
 public:
  TEST_MOMENT(const char* label, int32_t draw_key) : TEASER_MOMENT(0x7E570000u + draw_key, TEASER_KIND_HYPE_ANIMATION, 0, draw_key), label(label) {}
  float GetMinDuration() override { return min; }
  float GetMaxDuration() override { return max; }
  int32_t IsAvailable() override { return on; }
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override {
    return slot && slot->kind >= 0 && slot->kind < 16 ? fitness[slot->kind] : 0;
  }
  int32_t CanRepeat() override { return repeat; }
  int32_t GetLoadState() override { return load; }
  void Start(float d) override { Note(std::string("start ") + label + " " + std::to_string(d)); }
  void Stop() override { Note(std::string("stop ") + label); }
  void Update(MENU_PROCESS*, float) override {}
  void Draw(MENU_PROCESS*) override {}
  void Release() override { Note(std::string("release ") + label); }
  PLAYERDATA* GetSubject() override { return subject; }

  void Reset() {
    on = 0;
    min = 0.0f;
    max = 10.0f;
    repeat = 0;
    load = 1;
    subject = nullptr;
    for (int32_t& f : fitness) f = 0;
  }
  const char* label;
  int32_t on = 0;
  float min = 0.0f, max = 10.0f;
  int32_t repeat = 0, load = 1;
  int32_t fitness[16] = {};
  PLAYERDATA* subject = nullptr;
};

TEST_MOMENT a("a", 3), b("b", 4), c("c", 5);
TEST_MOMENT keyed[8] = {{"k0", 0}, {"k1", 1}, {"k2", 2}, {"k3", 3}, {"k4", 4}, {"k5", 5}, {"k6", 6}, {"k7", 7}};

void ResetMoments() {
  for (TEST_MOMENT* m : {&a, &b, &c}) m->Reset();
  for (TEST_MOMENT& m : keyed) m.Reset();
}

tw::SCRIPT Script(std::vector<tw::SLOT> slots, int32_t weight = 1, std::u16string music = u"teasermusic_t.iff") {
  tw::SCRIPT s;
  s.weight = weight;
  s.music = std::move(music);
  s.slots = std::move(slots);
  return s;
}
std::vector<uint8_t> Bytes(const tw::SCRIPT& s) { return tw::TeaserWriter_BuildScript(s); }
const TEASER_SCRIPT* As(const std::vector<uint8_t>& b) { return reinterpret_cast<const TEASER_SCRIPT*>(b.data()); }

class TEASER : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMoments();
    Presentation_SetTeaserServices(nullptr);
    Presentation_PrepareTeaser();
    Util_GetRandomGenerator().Seed(5);
  }
  void TearDown() override {
    ResetMoments();
    Presentation_SetTeaserServices(nullptr);
    Presentation_PrepareTeaser();
    trace = nullptr;
  }
};

// ---- the script items ----

class TEASER_PACKAGE : public TEASER {
 protected:
  void SetUp() override {
    TEASER::SetUp();
    test_support::ResetResourceRegistry();
    Presentation_RegisterTeaserEditHandler();
  }
  void TearDown() override {
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
    TEASER::TearDown();
  }
  // The scripts' items as the loaded context keeps them, in package order.
  std::vector<const TEASER_SCRIPT*> Load(const std::vector<tw::SCRIPT>& scripts, const char* file = "teaser.iff") {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(tw::TeaserWriter_BuildTeaserPackage(scripts, &bytes), 1);
    files_.Add(file, bytes);
    package_test::LoadPackage(&context_, TEASER_PACKAGE_CONTEXT, file, &heap_, &work_);
    loaded_ = true;
    std::vector<const TEASER_SCRIPT*> out;
    KZPACKAGE_HEADER* h = context_.header;
    for (uint32_t i = 0; h && i < h->item_count; ++i) {
      RESOURCE_ITEM* item = h->Item(i);
      if (!item || item->type_hash != TEASEREDIT_RESOURCE_TYPE || !Util_IsResourceItemBound(&context_, item)) continue;
      const void* data = nullptr;
      Presentation_GetResourceItemBytes(item, h, KZRESOURCE_DATA_KIND, &data);
      out.push_back(static_cast<const TEASER_SCRIPT*>(data));
    }
    return out;
  }
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 17);
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

TEST_F(TEASER_PACKAGE, TheDefaultScriptsRoundTripByteForByteThroughTheWriterAndTheHandler) {
  const std::vector<tw::SCRIPT> scripts = tw::TeaserWriter_DefaultScripts();
  const std::vector<const TEASER_SCRIPT*> kept = Load(scripts);
  ASSERT_EQ(kept.size(), scripts.size());
  for (const tw::SCRIPT& s : scripts) {
    const std::vector<uint8_t> want = Bytes(s);
    ASSERT_EQ(want.size(), sizeof(TEASER_SCRIPT));
    bool found = false;
    for (const TEASER_SCRIPT* k : kept) found = found || std::memcmp(k, want.data(), want.size()) == 0;
    EXPECT_TRUE(found);
  }
  // The layout and the four layout effects are in the package too.
  for (uint32_t layout : {TEASER_LAYOUT_NAME, 0x4D2B2C75u, 0x05509388u, 0xBCE761A2u, 0xE63706C9u}) {
    bool found = false;
    for (uint32_t i = 0; i < context_.header->item_count; ++i) {
      const RESOURCE_ITEM* item = context_.header->Item(i);
      found = found || (item && item->name_hash == layout && item->type_hash == 0x86A1AC9Eu);
    }
    EXPECT_TRUE(found) << std::hex << layout;
  }
}

TEST_F(TEASER_PACKAGE, ADamagedScriptIsRefusedTheOthersStayAndNoneLeftHandsOverWithoutATeaser) {
  struct CASE {
    const char* what;
    tw::SCRIPT script;
    int32_t error;
  };
  std::vector<CASE> cases;
  tw::SCRIPT s = Script({{3, 0.0f, 4.0f}});
  s.slot_count = 0;
  cases.push_back({"no slot", s, TEASER_SCRIPT_BAD_COUNT});
  s.slot_count = 65;
  cases.push_back({"65 slots", s, TEASER_SCRIPT_BAD_COUNT});
  cases.push_back({"kind 16", Script({{3, 0.0f, 2.0f}, {16, 2.0f, 4.0f}}), TEASER_SCRIPT_BAD_KIND});
  cases.push_back({"kind -1", Script({{-1, 0.0f, 2.0f}}), TEASER_SCRIPT_BAD_KIND});
  cases.push_back({"weight 0", Script({{3, 0.0f, 4.0f}}, 0), TEASER_SCRIPT_BAD_WEIGHT});
  cases.push_back({"weight -2", Script({{3, 0.0f, 4.0f}}, -2), TEASER_SCRIPT_BAD_WEIGHT});
  tw::SCRIPT open = Script({{3, 0.0f, 4.0f}}, 1, std::u16string(128, u'm'));
  open.terminate_music = false;
  cases.push_back({"music without terminator", open, TEASER_SCRIPT_UNTERMINATED});
  for (const CASE& k : cases) {
    const std::vector<uint8_t> bytes = Bytes(k.script);
    EXPECT_EQ(Presentation_CheckTeaserScript(bytes.data(), static_cast<uint32_t>(bytes.size())), k.error) << k.what;
    EXPECT_EQ(Presentation_CheckTeaserScript(bytes.data(), sizeof(TEASER_SCRIPT) - 1), TEASER_SCRIPT_SHORT) << k.what;
  }
  // 127 units and a terminator are taken.
  const std::vector<uint8_t> longest = Bytes(Script({{3, 0.0f, 4.0f}}, 1, std::u16string(127, u'm')));
  EXPECT_EQ(Presentation_CheckTeaserScript(longest.data(), sizeof(TEASER_SCRIPT)), TEASER_SCRIPT_OK);

  std::vector<tw::SCRIPT> all{Script({{3, 0.0f, 4.0f}}, 2, u"teasermusic_good.iff")};
  for (const CASE& k : cases) all.push_back(k.script);
  const std::vector<const TEASER_SCRIPT*> kept = Load(all);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->weight, 2);

  // Only damaged scripts: the loaded callback chooses nothing, and the
  // start hands over at once (the game start, then the flow).
  context_.Unload();
  loaded_ = false;
  std::vector<tw::SCRIPT> damaged;
  for (const CASE& k : cases) damaged.push_back(k.script);
  Load(damaged, "teaser2.iff");
  a.on = 1;
  a.fitness[3] = 1;
  Presentation_SetTeaserMode(TEASER_MODE_SCRIPTED);
  Presentation_OnTeaserPackageLoaded(&context_);
  EXPECT_EQ(Presentation_GetTeaserState().count, 0);
  static std::vector<int32_t>* raised;
  std::vector<int32_t> events;
  raised = &events;
  TEASER_SERVICES sv;
  sv.ScriptBind_RaiseGameEvent = [](int32_t e) { raised->push_back(e); };
  Presentation_SetTeaserServices(&sv);
  Presentation_StartTeaser();
  EXPECT_EQ(events, std::vector<int32_t>{DIRECTOR_EVENT_GAME_START});
  EXPECT_FALSE(Presentation_IsTeaserActive());
  EXPECT_TRUE(Overlay_IsPresentationFlowRunning());
  FLOW_STATE::Finish(Presentation_GetFlowRoot(), FLOW_EXIT_DECIDED);
}

// ---- filling ----

TEST_F(TEASER, ASlotTakesAMomentOnlyWithinItsFitAndPlaysItAtTheScaleOfItsLength) {
  struct CASE {
    float start, end, min, max;
    int32_t filled;
    float duration, scale;
  };
  const CASE cases[] = {
      {0.0f, 5.0f, 7.0f, 10.0f, 0, 0, 0},     // 7 / 5 = 1.4 > 1.2
      {0.0f, 5.0f, 0.1f, 0.9f, 0, 0, 0},      // 0.9 / 5 = 0.18 < 0.2
      {0.0f, 5.0f, 3.0f, 4.0f, 1, 4.0f, 0.8f},
      {0.0f, 5.0f, 6.0f, 8.0f, 1, 6.0f, 1.2f},  // 1.2 exactly fits
      {2.0f, 7.0f, 1.0f, 1.0f, 1, 1.0f, 0.2f},  // 0.2 exactly fits
      {4.0f, 4.0f, 0.0f, 10.0f, 0, 0, 0},     // no length
      {4.0f, 3.0f, 0.0f, 10.0f, 0, 0, 0},     // end before start
  };
  for (const CASE& k : cases) {
    Presentation_PrepareTeaser();
    a.on = 1;
    a.fitness[3] = 1;
    a.min = k.min;
    a.max = k.max;
    const std::vector<uint8_t> s = Bytes(Script({{3, k.start, k.end}}));
    ASSERT_EQ(Presentation_FillTeaserFromScript(As(s)), k.filled) << k.start << " " << k.end << " " << k.min;
    if (!k.filled) continue;
    EXPECT_EQ(Presentation_GetTeaserState().sequence[0], &a);
    Presentation_BeginTeaserMoment(0);
    EXPECT_FLOAT_EQ(Presentation_GetTeaserState().duration, k.duration);
    EXPECT_FLOAT_EQ(Presentation_GetTeaserState().time_scale, k.scale);
  }
}

TEST_F(TEASER, PassesFillSlotsByKindAndTheBestFitnessWinsItsTiesEvenly) {
  // Slot 0 (kind 6, pass 9) comes last: slot 1 (kind 3, pass 1) takes a,
  // which both could use; a second use is refused.
  a.on = b.on = 1;
  a.fitness[3] = a.fitness[6] = 1;
  b.fitness[6] = 2;
  const std::vector<uint8_t> s = Bytes(Script({{6, 0.0f, 3.0f}, {3, 3.0f, 6.0f}}));
  ASSERT_EQ(Presentation_FillTeaserFromScript(As(s)), 1);
  EXPECT_EQ(Presentation_GetTeaserState().sequence[0], &b);
  EXPECT_EQ(Presentation_GetTeaserState().sequence[1], &a);
  EXPECT_EQ(Presentation_GetTeaserState().count, 2);
  // With a repeatable a, both slots take it.
  a.repeat = 1;
  ASSERT_EQ(Presentation_FillTeaserFromScript(As(s)), 1);
  EXPECT_EQ(Presentation_GetTeaserState().sequence[0], &a);

  // Equal best fitness: each half the time; a worse one never.
  ResetMoments();
  a.on = b.on = c.on = 1;
  a.fitness[2] = b.fitness[2] = 1;
  c.fitness[2] = 2;
  const std::vector<uint8_t> one = Bytes(Script({{2, 0.0f, 3.0f}}));
  int32_t counts[3] = {};
  for (int32_t run = 0; run < 4000; ++run) {
    Presentation_PrepareTeaser();
    ASSERT_EQ(Presentation_FillTeaserFromScript(As(one)), 1);
    const TEASER_MOMENT* m = Presentation_GetTeaserState().sequence[0];
    ++counts[m == &a ? 0 : m == &b ? 1 : 2];
  }
  EXPECT_NEAR(counts[0] / 4000.0, 0.5, 0.03);
  EXPECT_NEAR(counts[1] / 4000.0, 0.5, 0.03);
  EXPECT_EQ(counts[2], 0);
}

TEST_F(TEASER, TheFirstTeaserIsScriptedAndTheSingleModeDrawsKeyOneFiveTimesAsOften) {
  EXPECT_EQ(Presentation_GetPushedTeaserCount(), 0);
  EXPECT_EQ(Presentation_ChooseTeaserMode(nullptr, nullptr), TEASER_MODE_SCRIPTED);
  TEASER_SERVICES sv;
  sv.Online_IsGameInProgress = [] { return 1; };
  Presentation_SetTeaserServices(&sv);
  // Online the first teaser follows the rules: two top-7 ranks script it.
  sv.Stats_GetTeamRank = [](const TEAMDATA*) { return 4; };
  Presentation_SetTeaserServices(&sv);
  EXPECT_EQ(Presentation_ChooseTeaserMode(nullptr, nullptr), TEASER_MODE_SCRIPTED);
  sv.Stats_GetTeamRank = [](const TEAMDATA*) { return 8; };
  Presentation_SetTeaserServices(&sv);
  int32_t modes[4] = {};
  for (int32_t run = 0; run < 4000; ++run) ++modes[Presentation_ChooseTeaserMode(nullptr, nullptr)];
  // Scripted 0.5, else single 0.6 of the rest.
  EXPECT_NEAR(modes[TEASER_MODE_SCRIPTED] / 4000.0, 0.5, 0.03);
  EXPECT_NEAR(modes[TEASER_MODE_SINGLE] / 4000.0, 0.3, 0.03);
  EXPECT_NEAR(modes[TEASER_MODE_NONE] / 4000.0, 0.2, 0.03);

  // The single mode: keys 0 and 7 never, key 1 five times each of 2..6.
  Presentation_SetTeaserServices(nullptr);
  for (TEST_MOMENT& m : keyed) m.on = 1;
  int32_t keys[8] = {};
  for (int32_t run = 0; run < 10000; ++run) {
    Presentation_PrepareTeaser();
    Presentation_SetTeaserMode(TEASER_MODE_SINGLE);
    Presentation_ChooseTeaserSequence(nullptr, 0);
    const TEASER_MOMENT* m = Presentation_GetTeaserState().sequence[0];
    ASSERT_NE(m, nullptr);
    ++keys[m->draw_key];
  }
  EXPECT_EQ(keys[0], 0);
  EXPECT_EQ(keys[7], 0);
  EXPECT_NEAR(keys[1] / 10000.0, 0.5, 0.02);
  for (int32_t k = 2; k <= 6; ++k) EXPECT_NEAR(keys[k] / 10000.0, 0.1, 0.015) << k;
  // The ring ceremony draws key 7.
  Presentation_PrepareTeaser();
  Presentation_SetTeaserMode(TEASER_MODE_RING_CEREMONY);
  Presentation_ChooseTeaserSequence(nullptr, 0);
  EXPECT_EQ(Presentation_GetTeaserState().sequence[0], &keyed[7]);
}

// ---- featured stars ----

class TEASER_STARS : public roster_fixture::ROSTER_TEST {
 protected:
  void TearDown() override {
    Presentation_SetTeaserServices(nullptr);
    Presentation_PrepareTeaser();
  }
};

PLAYERDATA* sides[2][5] = {};

TEST_F(TEASER_STARS, StarsAreTheStartersAboveEightyFivePerCentBestFirstElseTheBestRatedStarter) {
  LoadDefault();
  // Home: five players of at most 0.85; away: the league's best above 0.85
  // (in a mixed order) and the rest from below.
  std::vector<PLAYERDATA*> low, high;
  for (int32_t t = 0; RosterData_GetTeam(t); ++t)
    for (const auto& p : RosterData_GetTeam(t)->players)
      if (p) (RosterRecord_GetOverallFraction(p.get()) > 0.85f ? high : low).push_back(p.get());
  ASSERT_GE(low.size(), 10u);
  if (high.size() > 4) high.resize(4);
  ASSERT_GE(high.size(), 1u);
  for (int32_t i = 0; i < 5; ++i) sides[0][i] = low[static_cast<size_t>(i)];
  for (int32_t i = 0; i < 5; ++i)
    sides[1][i] = i < static_cast<int32_t>(high.size()) ? high[high.size() - 1 - static_cast<size_t>(i)]
                                                       : low[5 + static_cast<size_t>(i)];
  TEASER_SERVICES sv;
  sv.Main_GetTeamPlayer = [](int32_t side, int32_t i) { return sides[side][i]; };
  Presentation_SetTeaserServices(&sv);
  Presentation_ChooseFeaturedStars();
  const TEASER_STATE& st = Presentation_GetTeaserState();
  PLAYERDATA* best = sides[0][0];
  for (PLAYERDATA* p : sides[0])
    if (RosterRecord_GetOverallFraction(p) > RosterRecord_GetOverallFraction(best)) best = p;
  EXPECT_EQ(st.stars[0][0], best);
  EXPECT_EQ(st.stars[0][1], nullptr);
  std::vector<PLAYERDATA*> want(high.begin(), high.end());
  std::stable_sort(want.begin(), want.end(), [](PLAYERDATA* x, PLAYERDATA* y) {
    return RosterRecord_GetOverallFraction(x) > RosterRecord_GetOverallFraction(y);
  });
  // Ties keep the first inserted: compare the fractions.
  for (size_t k = 0; k < 3; ++k) {
    if (k >= want.size()) {
      EXPECT_EQ(st.stars[1][k], nullptr) << k;
      continue;
    }
    ASSERT_NE(st.stars[1][k], nullptr) << k;
    EXPECT_EQ(RosterRecord_GetOverallFraction(st.stars[1][k]), RosterRecord_GetOverallFraction(want[k])) << k;
  }
  // Selectors 1..3 and 4..6 name the stars, 7..16 the starters.
  TEASER_SCRIPT_SLOT slot{};
  slot.subject = 1;
  EXPECT_EQ(Presentation_ResolveSlotSubject(&slot), best);
  slot.subject = 4;
  EXPECT_EQ(Presentation_ResolveSlotSubject(&slot), st.stars[1][0]);
  slot.subject = 9;
  EXPECT_EQ(Presentation_ResolveSlotSubject(&slot), sides[0][2]);
  slot.subject = 16;
  EXPECT_EQ(Presentation_ResolveSlotSubject(&slot), sides[1][4]);
  slot.subject = 17;
  EXPECT_EQ(Presentation_ResolveSlotSubject(&slot), nullptr);
}

// ---- the screen ----

// The screen on a process of its own; the counter advances 1/30 s a frame.
double now = 0.0;
std::vector<std::string>* calls = nullptr;
void Call(const std::string& s) {
  if (calls) calls->push_back(s);
}

class TEASER_SCREEN_RUN : public TEASER {
 protected:
  void SetUp() override {
    TEASER::SetUp();
    trace = &log_;
    calls = &log_;
    now = 0.0;
    root_id_ = VelkoMenu_CreateProcess(0x7E5, &kRoot);
    process_ = VelkoMenu_FindProcess(root_id_);
    ASSERT_NE(process_, nullptr);
    VelkoMenu_SetMainProcessId(root_id_);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    TEASER_SERVICES sv;
    sv.ScriptBind_RaiseGameEvent = [](int32_t e) { Call("event " + std::to_string(e)); };
    sv.Util_ReadTimerSeconds = [] { return now; };
    sv.Ball_ReleaseHeldBalls = [] { Call("release balls"); };
    sv.Player_ClearTeaserMarks = [] { Call("clear marks"); };
    sv.Presentation_ResetTeaserActors = [] { Call("reset actors"); };
    sv.Main_StartScreenFade = [](uint32_t, int32_t, uint32_t, float s) { Call("fade " + std::to_string(s)); };
    sv.Gfx_SetPresentationSwitch = [](int32_t on) { Call("switch " + std::to_string(on)); };
    sv.GameMode_IsHomeArenaTheVenue = [] { return 1; };
    Presentation_SetTeaserServices(&sv);
    Flow_SetTraceHook([](const FLOW_STATE* s, int32_t entered, int32_t) {
      if (s->id == 0 && entered) Call("flow start");
    });
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    if (Overlay_IsPresentationFlowRunning()) FLOW_STATE::Finish(Presentation_GetFlowRoot(), FLOW_EXIT_DECIDED);
    VelkoMenu_SetMainProcessId(-1);
    VelkoMenu_DestroyProcess(root_id_);
    calls = nullptr;
    TEASER::TearDown();
  }
  // Fills a script (as the loaded package would) and starts the teaser.
  void Start(const std::vector<tw::SLOT>& slots) {
    script_ = Bytes(Script(slots));
    Presentation_SetTeaserMode(TEASER_MODE_SCRIPTED);
    const TEASER_SCRIPT* one = As(script_);
    Presentation_ChooseTeaserSequence(&one, 1);
    ASSERT_GT(Presentation_GetTeaserState().count, 0);
    // The scripted start waits for its music package, which no test holds:
    // the test pushes the screen as the start does.
    VelkoMenu_PushMenu(process_, &TEASER_SCREEN);
  }
  // One frame: the counter, then the screen's update.
  void Frame() {
    now += 1.0 / 30.0;
    VelkoMenu_DispatchEvent(process_, MENU_EVENT_UPDATE);
  }
  static constexpr MENU_DEFINITION kRoot = {.name_hash = 0x7E50};
  int32_t root_id_ = -1;
  MENU_PROCESS* process_ = nullptr;
  std::vector<uint8_t> script_;
  std::vector<std::string> log_;
};

TEST_F(TEASER_SCREEN_RUN, MomentsCutOnTheirTransitionsTheLastLeavesThroughTheWipeAndAKindOneEffectIsCarried) {
  a.on = b.on = 1;
  a.fitness[3] = 1;
  b.fitness[10] = 1;
  // Slot 0 crosses into slot 1 with a bloom (lead 0.5 x 1.0), its layout
  // effect (kind 2) kept through the cut by slot 1's kind 1; slot 1 names a
  // crossfade, but as the last it leaves through the wipe.
  Start({{3, 0.0f, 2.0f, 0, 2, 1.0f, 2}, {10, 2.0f, 4.0f, 0, 1, 0.0f, 1}});
  ASSERT_TRUE(Presentation_IsTeaserActive());
  TEASER_EFFECT* effect = Presentation_GetLayoutEffectByKind(2);
  bool bloom_seen = false, wipe_seen = false;
  float cut_at = -1.0f;
  for (int32_t f = 0; f < 300 && Presentation_IsTeaserActive(); ++f) {
    Frame();
    const TEASER_STATE& st = Presentation_GetTeaserState();
    if (st.transition == Presentation_GetTransitionByKind(2)) bloom_seen = true;
    if (st.transition == Presentation_GetTransitionByKind(3) && Presentation_IsTeaserActive()) {
      wipe_seen = true;
      EXPECT_EQ(st.index, 1);
    }
    if (st.running && st.index == 1 && cut_at < 0.0f) {
      cut_at = st.total_elapsed;
      EXPECT_EQ(st.effect, effect);  // carried through the cut
    }
  }
  EXPECT_FALSE(Presentation_IsTeaserActive());
  EXPECT_TRUE(bloom_seen);
  EXPECT_TRUE(wipe_seen);
  EXPECT_NEAR(cut_at, 2.0f, 1.0f / 30.0f + 1e-4f);
  // Each moment began (305) and ended (306) once, then the game start.
  std::vector<std::string> events;
  for (const std::string& l : log_)
    if (l.rfind("event", 0) == 0) events.push_back(l);
  EXPECT_EQ(events, (std::vector<std::string>{"event 305", "event 306", "event 305", "event 306", "event 113"}));
  // The wipe still runs after the screen: the match frame finishes it once
  // its element hid itself.
  const TEASER_STATE& st = Presentation_GetTeaserState();
  ASSERT_EQ(st.transition, Presentation_GetTransitionByKind(3));
  Presentation_UpdateTeaser(2.0f);
  EXPECT_NE(Presentation_GetTeaserState().transition, nullptr);
  OVERLAY_ELEMENT* wipe = Overlay_FindElement(Overlay_GetManager(), TEASER_WIPE_ELEMENT, nullptr);
  ASSERT_NE(wipe, nullptr);
  wipe->flags |= OVERLAY_FLAG_HIDDEN;
  Presentation_UpdateTeaser(0.1f);
  EXPECT_EQ(Presentation_GetTeaserState().transition, nullptr);
}

TEST_F(TEASER_SCREEN_RUN, AButtonEndsTheMomentThenTheHandOverRunsInItsOrder) {
  a.on = b.on = 1;
  a.fitness[3] = 1;
  b.fitness[10] = 1;
  Start({{3, 0.0f, 2.0f, 0, 1, 0.0f, 0}, {10, 2.0f, 4.0f}});
  for (int32_t f = 0; f < 10; ++f) Frame();
  log_.clear();
  VelkoMenu_DispatchEvent(process_, MENU_EVENT_BACK);
  EXPECT_FALSE(Presentation_IsTeaserActive());
  EXPECT_TRUE(Presentation_GetTeaserState().finished);
  // The recorded trace of the stop and the hand-over.
  const std::vector<std::string> want = {
      "event 306",     "stop a",      "fade 1.500000", "switch 1",   "release a",  "release b",
      "reset actors",  "release balls", "clear marks", "event 113", "flow start",
  };
  std::vector<std::string> got;
  for (const std::string& l : log_)
    if (l.rfind("release k", 0) != 0 && l.rfind("release c", 0) != 0) got.push_back(l);
  EXPECT_EQ(got, want);
}

TEST_F(TEASER_SCREEN_RUN, APackageThatFailedDropsTheTeaserWhileOneStillLoadingHoldsTheStart) {
  a.on = 1;
  a.fitness[3] = 1;
  script_ = Bytes(Script({{3, 0.0f, 2.0f}}));
  const TEASER_SCRIPT* one = As(script_);
  const struct {
    int32_t load;
    int32_t ready, failed;
  } cases[] = {{0, 0, 0}, {2, 1, 1}, {7, 1, 1}};
  for (const auto& k : cases) {
    Presentation_PrepareTeaser();
    Presentation_SetTeaserMode(TEASER_MODE_SINGLE);
    a.load = k.load;
    Presentation_ChooseTeaserSequence(&one, 1);
    Presentation_SetTeaserMode(TEASER_MODE_SINGLE);
    // A single moment drawn by its key (a's key 3).
    ASSERT_EQ(Presentation_GetTeaserState().sequence[0], &a) << k.load;
    ASSERT_EQ(Presentation_RequestTeaserPackages(), 1);
    EXPECT_EQ(Presentation_AreTeaserPackagesReady(), k.ready) << k.load;
    EXPECT_EQ(Presentation_GetTeaserState().failed, k.failed) << k.load;
  }
  // The scripted teaser's music package that did not load (no cache holds
  // it here): not still loading, so the loader goes on, the teaser is
  // failed and the start hands over without a screen.
  a.load = 1;
  Presentation_PrepareTeaser();
  Presentation_SetTeaserMode(TEASER_MODE_SCRIPTED);
  Presentation_ChooseTeaserSequence(&one, 1);
  ASSERT_EQ(Presentation_GetTeaserState().count, 1);
  ASSERT_EQ(Presentation_RequestTeaserPackages(), 1);
  EXPECT_EQ(Presentation_AreTeaserPackagesReady(), 1);
  EXPECT_EQ(Presentation_GetTeaserState().failed, 1);
  log_.clear();
  Presentation_StartTeaser();
  EXPECT_FALSE(Presentation_IsTeaserActive());
  EXPECT_EQ(Presentation_GetTeaserState().screen_pushed, 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"release balls", "clear marks", "event 113", "flow start"}));
  Presentation_ReleaseTeaserPackages();
}

// ---- beats ----

namespace beats {
double clock = 0.0;
std::vector<int32_t>* raised = nullptr;
struct LISTENER final : BEAT_LISTENER {
  void OnBeat(int32_t v) override { heard.push_back(v); }
  void OnScheduledBeat(int32_t) override { heard.push_back(-(++scheduled)); }
  std::vector<int32_t> heard;
  int32_t scheduled = 0;
};
}  // namespace beats

class BEAT_TRACKING : public ::testing::Test {
 protected:
  void SetUp() override {
    beats::clock = 100.0;
    beats::raised = &raised_;
    BEAT_SERVICES s;
    s.Util_ReadTimerSeconds = [] { return beats::clock; };
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { beats::raised->push_back(e); };
    Presentation_SetBeatServices(&s);
    Presentation_SetBeatTable(kTable, 4);
    Presentation_BeginBeatTracking();
  }
  void TearDown() override {
    Presentation_EndBeatTracking();
    Presentation_SetBeatTable(nullptr, 0);
    Presentation_SetBeatServices(nullptr);
  }
  static constexpr BEAT_ENTRY kTable[4] = {{0.5f, 10}, {1.0f, 11}, {1.5f, 12}, {2.0f, 13}};
  std::vector<int32_t> raised_;
};

TEST_F(BEAT_TRACKING, BeatsCallTheListenersTheFlashFadesAndTheGridSchedulesInOrder) {
  beats::LISTENER mine;
  Presentation_RegisterBeatListener(&mine);
  // Without a table a start is ignored.
  Presentation_SetBeatTable(nullptr, 0);
  Presentation_ScriptStartBeats(0, 1.0f);
  EXPECT_FALSE(Presentation_GetBeatTracker().running);
  EXPECT_EQ(Presentation_GetTimeToNextBeat(), 3.4028235e38f);
  Presentation_SetBeatTable(kTable, 4);
  Presentation_ScriptStartBeats(0, 1.0f);
  ASSERT_TRUE(Presentation_GetBeatTracker().running);
  // The beat at 0.5 s, in update 1: the listeners hear the new index's
  // value, 308 is raised and the flash lit at 0.9 fades by 0.9 from that
  // update on; the clock then stands, so no beat comes, and the flash is 0
  // on update 21 (0.9^22 < 0.1 <= 0.9^21).
  beats::clock += 0.6;
  for (int32_t u = 1; u <= 21; ++u) {
    EXPECT_TRUE(Presentation_UpdateBeats(0.016f));
    if (u == 1) {
      EXPECT_EQ(mine.heard, std::vector<int32_t>{11});
      EXPECT_EQ(raised_, std::vector<int32_t>{308});
    }
    if (u < 21) {
      EXPECT_GT(Presentation_GetBeatTracker().flash, 0.0f) << u;
    }
  }
  EXPECT_EQ(Presentation_GetBeatTracker().flash, 0.0f);
  EXPECT_NEAR(Presentation_GetTimeToNextBeat(), 0.4f, 1e-4f);
  Presentation_StopBeatTracker();
  beats::clock = 100.0;
  Presentation_StartBeatTracker();

  // Three quarter notes from 1.2 s, upward: 1.5, 2.0, 2.5 s.
  beats::clock += 1.2;
  Presentation_ScheduleBeatEvents(&mine, 0, 0.0f, 1, 3);
  const BEAT_TRACKER& t = Presentation_GetBeatTracker();
  ASSERT_EQ(t.scheduled_count, 3);
  EXPECT_FLOAT_EQ(t.scheduled[0].time, 1.5f);
  EXPECT_FLOAT_EQ(t.scheduled[1].time, 2.0f);
  EXPECT_FLOAT_EQ(t.scheduled[2].time, 2.5f);
  // Two due in one step fire in their stored order.
  mine.heard.clear();
  beats::clock += 0.85;  // 2.05 s
  Presentation_StepBeatTracker();
  ASSERT_GE(mine.heard.size(), 2u);
  EXPECT_EQ(mine.heard[0], -1);
  EXPECT_EQ(mine.heard[1], -2);
  EXPECT_EQ(t.scheduled_count, 1);
  EXPECT_FLOAT_EQ(t.scheduled[0].time, 2.5f);
  // The table never holds more than ten; a note kind above 2 is refused.
  Presentation_ScheduleBeatEvents(&mine, 2, 0.0f, 0, 30);
  EXPECT_EQ(t.scheduled_count, 10);
  Presentation_StopBeatTracker();
  Presentation_StartBeatTracker();
  Presentation_ScriptScheduleBeats(3, 0.0f, 1, 2);
  EXPECT_EQ(t.scheduled_count, 0);
  Presentation_UnregisterBeatListener(&mine);
}

// ---- the popup gate ----

namespace popups {
int32_t state = 0;
uint32_t dead_ball = 0;
}  // namespace popups

TEST(POPUP_GATE, AComputerPlayerNeverAndAFreeThrowsDeadBallStillAllows) {
  const HUD_SERVICES saved = Presentation_GetHudServices();
  HUD_SERVICES hud;
  hud.GameType_GetCurrentStateId = [] { return popups::state; };
  Presentation_SetHudServices(hud);
  POPUP_GATE_SERVICES s;
  s.GameType_GetCurrentStateId = [] { return popups::state; };
  s.GameMode_GetUserSetupWord14 = [](int32_t) { return 1; };
  s.Rules_GetFlagWord = [] { return popups::dead_ball; };
  s.Player_QuerySituation = [](GAME_ACTOR*, int32_t) { return 1; };
  Presentation_SetPopupGateServices(&s);
  GAME_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  actor.controller = &controller;
  const struct {
    int32_t user, state;
    uint32_t flags;
    int32_t allowed;
  } cases[] = {
      {-1, 5, 0, 0},  // a computer player, whatever the rest
      {-1, 8, 0, 0},
      {0, 5, 0, 1},   // live play
      {0, 5, 2, 0},   // a dead ball
      {0, 5, 4, 0},
      {0, 8, 2, 1},   // a free throw's dead ball
      {0, 9, 4, 1},
      {0, 14, 0, 0},  // game state 14
      {0, 12, 0, 0},  // the HUD gate is closed
  };
  for (const auto& k : cases) {
    controller.user_slot = k.user;
    popups::state = k.state;
    popups::dead_ball = k.flags;
    EXPECT_EQ(Presentation_IsPlayerPopupAllowed(&actor), k.allowed) << k.user << " " << k.state << " " << k.flags;
  }
  Presentation_SetPopupGateServices(nullptr);
  Presentation_SetHudServices(saved);
}

// ---- transitions, layouts, the exterior picture and the movie clip ----

namespace look {
int32_t mode = 3;
float a = 0.25f, b = 0.7f, c = 0.5f;
}  // namespace look

TEST(TEASER_TRANSITIONS, TheBloomPeaksAtTheCutTheWipeWaitsForItsElementAndAMissingLayoutDoesNothing) {
  TEASER_LOOK_SERVICES s;
  s.Gfx_GetFullScreenLook = [](int32_t* m, float* a, float* b, float* c) {
    *m = look::mode, *a = look::a, *b = look::b, *c = look::c;
  };
  s.Gfx_SetFullScreenLookMode = [](int32_t m) { look::mode = m; };
  s.Gfx_SetFullScreenLookValueA = [](float a) { look::a = a; };
  s.Gfx_SetFullScreenLookValuesBC = [](float b, float c) { look::b = b, look::c = c; };
  Presentation_SetTeaserLookServices(&s);
  // Transition time 2 s: lead 1 s, switch at 1 s, over at 2 s.
  TEASER_TRANSITION* bloom = Presentation_GetTransitionByKind(2);
  const float lead = bloom->GetLeadTime(2.0f);
  ASSERT_FLOAT_EQ(lead, 1.0f);
  bloom->Start(lead, 2.0f * lead);
  float peak_a = 0.0f;
  int32_t done = 0, steps = 0;
  while (!done && steps < 100) {
    const float before = bloom->elapsed;
    done = bloom->Advance(0.25f);
    ++steps;
    EXPECT_EQ(look::mode, 1);
    EXPECT_FLOAT_EQ(look::b, 0.7f);  // max(0.7, 0.4): B stays
    if (before == 1.0f) peak_a = look::a;
    EXPECT_EQ(bloom->IsPastSwitch(), bloom->elapsed >= 1.0f ? 1 : 0);
  }
  EXPECT_EQ(steps, 8);
  EXPECT_FLOAT_EQ(peak_a, -5.0f);
  bloom->Finish();
  EXPECT_EQ(look::mode, 3);
  EXPECT_FLOAT_EQ(look::a, 0.25f);
  EXPECT_FLOAT_EQ(look::b, 0.7f);

  // The wipe: lead 0.8 s; done at 1.6 s only once its element has hidden.
  Overlay_Init(Overlay_GetManager(), 0, 0);
  TEASER_TRANSITION* wipe = Presentation_GetTransitionByKind(3);
  ASSERT_FLOAT_EQ(wipe->GetLeadTime(5.0f), 0.8f);
  wipe->Start(0.8f, 1.6f);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), TEASER_WIPE_ELEMENT, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(wipe->Advance(1.0f), 0);
  EXPECT_EQ(wipe->Advance(1.0f), 0);  // past its time, not hidden yet
  e->flags |= OVERLAY_FLAG_HIDDEN;
  EXPECT_EQ(wipe->Advance(0.0f), 1);
  wipe->Finish();
  EXPECT_EQ(Overlay_FindElement(Overlay_GetManager(), TEASER_WIPE_ELEMENT, nullptr), nullptr);
  // The crossfade has no lead; kinds 0, 4 and -1 are none.
  EXPECT_EQ(Presentation_GetTransitionByKind(1)->GetLeadTime(3.0f), 0.0f);
  for (int32_t k : {0, 4, -1}) EXPECT_EQ(Presentation_GetTransitionByKind(k), nullptr) << k;
  for (int32_t k : {0, 1, 6}) EXPECT_EQ(Presentation_GetLayoutEffectByKind(k), nullptr) << k;

  // A layout effect whose item is in no loaded package stays unbound.
  auto* effect = static_cast<TEASER_LAYOUT_EFFECT*>(Presentation_GetLayoutEffectByKind(5));
  effect->Start(3.0f);
  EXPECT_EQ(effect->layout, nullptr);
  effect->Update(0.1f);
  effect->Draw(nullptr);
  effect->Stop();
  Presentation_SetTeaserLookServices(nullptr);
}

class TEASER_EXTERIOR : public roster_fixture::ROSTER_TEST {
 protected:
  void TearDown() override {
    GameMode_SetVenue(nullptr);
    Presentation_SetTeaserExteriorServices(nullptr);
    Presentation_GetExteriorImage()->Clear();
    Presentation_PrepareTeaser();
  }
};

int32_t tip_hour = -1;

TEST_F(TEASER_EXTERIOR, ANightOnlyVenueShowsItsPictureOnlyAtNightAndTheMovieFillsOtherwise) {
  LoadDefault();
  // Team 9's arena is venue 9: one night picture, no day picture.
  STADIUMDATA* venue = RosterData_GetTeam(9)->arena.get();
  ASSERT_NE(venue, nullptr);
  GameMode_SetVenue(venue);
  TEASER_EXTERIOR_SERVICES s;
  s.Schedule_GetGameHour = [] { return tip_hour; };
  s.KZFILE_GetFileInfo = [](const char16_t*) { return 1; };
  Presentation_SetTeaserExteriorServices(&s);
  EXTERIOR_IMAGE* picture = Presentation_GetExteriorImage();
  for (const int32_t hour : {-1, 19, 23}) {
    tip_hour = hour;
    picture->Prepare();
    EXPECT_EQ(picture->IsAvailable(), 1) << hour;
    EXPECT_EQ(std::u16string(picture->path), u"exterior009_n01.iff") << hour;
  }
  tip_hour = 14;
  picture->Prepare();
  EXPECT_EQ(picture->IsAvailable(), 0);
  // The opening slot then takes a movie clip (fitness 2); with the
  // picture available it takes the picture (fitness 1).
  const std::vector<uint8_t> opening = Bytes(Script({{0, 0.0f, 4.0f}}));
  Presentation_PrepareTeaser();
  ASSERT_EQ(Presentation_FillTeaserFromScript(As(opening)), 1);
  const TEASER_MOMENT* movie = Presentation_GetTeaserState().sequence[0];
  EXPECT_TRUE(movie == Presentation_GetTeaserMovieClip(0) || movie == Presentation_GetTeaserMovieClip(1));
  tip_hour = 20;
  picture->Prepare();
  Presentation_PrepareTeaser();
  ASSERT_EQ(Presentation_FillTeaserFromScript(As(opening)), 1);
  EXPECT_EQ(Presentation_GetTeaserState().sequence[0], picture);
  // A venue outside the table has no picture.
  GameMode_SetVenue(RosterData_GetTeam(0)->arena.get());
  picture->Prepare();
  EXPECT_EQ(picture->IsAvailable(), 0);
  // The 4 s and 5 s movies fit opening slots from 1/6 s up to 25 s.
  struct CASE {
    float length;
    int32_t fits;
  };
  for (const CASE k : {CASE{0.16f, 0}, CASE{0.17f, 1}, CASE{25.0f, 1}, CASE{25.5f, 0}}) {
    Presentation_PrepareTeaser();
    const std::vector<uint8_t> s = Bytes(Script({{0, 0.0f, k.length}}));
    EXPECT_EQ(Presentation_FillTeaserFromScript(As(s)), k.fits) << k.length;
  }
}

// Without an element-package loader the picture's package never comes: its
// load has failed, not still loading (the teaser drops on a failed moment).
TEST_F(TEASER_EXTERIOR, APictureWhosePackagesCannotLoadHasFailedAndHoldsNothing) {
  LoadDefault();
  GameMode_SetVenue(RosterData_GetTeam(9)->arena.get());
  TEASER_EXTERIOR_SERVICES s;
  s.KZFILE_GetFileInfo = [](const char16_t*) { return 1; };
  Presentation_SetTeaserExteriorServices(&s);
  EXTERIOR_IMAGE* picture = Presentation_GetExteriorImage();
  picture->Prepare();
  ASSERT_EQ(picture->IsAvailable(), 1);
  picture->RequestPackages();
  const int32_t state = picture->GetLoadState();
  picture->ReleasePackages();
  EXPECT_NE(state, 0);
  EXPECT_NE(state, 1);
}

TEST_F(TEASER_EXTERIOR, APictureAskedForFiveSecondsPansTenZTimesFiveAndKeepsEveryEdgeOutsideTheView) {
  EXTERIOR_IMAGE* picture = Presentation_GetExteriorImage();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetRandomGenerator().Seed(seed);
    picture->Start(5.0f);
    GFX_VIEW view = picture->view;
    const float vx0 = view.clip_box.first[0], vx1 = view.clip_box.second[0];
    const float vy0 = view.clip_box.first[1], vy1 = view.clip_box.second[1];
    const float start_x = 0.5f * (picture->current[0] + picture->current[1]);
    const float start_y = 0.5f * (picture->current[2] + picture->current[3]);
    for (int32_t f = 0; f < 300; ++f) {
      picture->Update(nullptr, 5.0f / 300.0f);
      EXPECT_LE(std::min(picture->current[0], picture->current[1]), std::min(vx0, vx1) + 1e-3f) << seed;
      EXPECT_GE(std::max(picture->current[0], picture->current[1]), std::max(vx0, vx1) - 1e-3f) << seed;
      EXPECT_LE(std::min(picture->current[2], picture->current[3]), std::min(vy0, vy1) + 1e-3f) << seed;
      EXPECT_GE(std::max(picture->current[2], picture->current[3]), std::max(vy0, vy1) - 1e-3f) << seed;
    }
    const float dx = 0.5f * (picture->current[0] + picture->current[1]) - start_x;
    const float dy = 0.5f * (picture->current[2] + picture->current[3]) - start_y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 10.0f * picture->zoom * 5.0f, 1e-2f) << seed;
    picture->Stop();
  }
}

}  // namespace teaser_test
