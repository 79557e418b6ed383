// The natives that drive the arena and the announcers, over a double of
// the arena, the overlay elements and the announcers: the prop mode's
// helicopter event, the targets of mode 6, the level and its ramp, the
// feature scene's variants, the overlay element values and the two
// announcers' sequences; the feature scene and arena-flag types, the prop
// value global and type 9's row 2.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "script/bind/layer_natives.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_globals.h"
#include "script/bind/stage_natives.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"

namespace stage_natives_test {

// The natives reach the arena, the overlay and the announcers through a table of services, and
// here each service reads or writes this one record. A test sets up a state in w, calls a native
// by its table row and checks what w holds afterwards. SetUp resets w, installs the services and
// natives and fetches both native tables. The starting values make a missing call visible: shown
// and set_on begin at -1, and shared_word at 77 although the natives set it to 0.
struct WORLD {
  int32_t prop_mode = 0, target = 0, previous = -1, changed = 0;
  float level = 0.5f, ramp_target = 0.0f, ramp_rate = 0.0f;
  int32_t locked = 0, variants = 0, shown = -1, shared_word = 77;
  // A nonzero entry makes the element of that key active, and the same number is the element's
  // value.
  int32_t active_keys[16] = {};
  int32_t set_on = -1, set_count = 0, set_index = 0;
  float set_value = 0.0f;
  // The log of announcer calls, in order. The announcer comes first in each entry; -100 marks the
  // start of a sequence and -200 its kind, while other entries hold a line.
  std::vector<std::vector<int32_t>> lines;
  int32_t subjects[4] = {10, 20, 30, 40};
};
WORLD w;

// The lambdas capture nothing and work on the global w, so a change made by a test counts from the
// next call on.
SCRIPT_STAGE_SERVICES Double() {
  SCRIPT_STAGE_SERVICES s;
  s.Arena_GetPropMode = [] { return w.prop_mode; };
  s.Arena_SetPropMode = [](int32_t m) { w.prop_mode = m; };
  s.Arena_GetPropTarget = [] { return w.target; };
  s.Arena_SetPropTargets = [](int32_t p, int32_t c, int32_t ch) { w.previous = p, w.target = c, w.changed = ch; };
  s.Arena_GetPropValue = [] { return 41; };
  s.Arena_GetLevel = [] { return w.level; };
  s.Arena_SetLevel = [](float l) { w.level = l; };
  s.Arena_RampLevel = [](float t, float r) { w.ramp_target = t, w.ramp_rate = r; };
  s.Arena_IsLevelLocked = [] { return w.locked; };
  s.Arena_SetSharedWord = [](int32_t v) { w.shared_word = v; };
  s.Arena_GetFeatureVariantCount = [] { return w.variants; };
  s.Arena_ShowFeatureVariant = [](int32_t i) { w.shown = i; };
  s.Arena_HasShownFeatureVariant = [] { return w.shown >= 0 ? 1 : 0; };
  s.Arena_GetPresentationFlag = [] { return 1; };
  s.Overlay_FindActiveElement = [](int32_t key) -> const void* { return w.active_keys[key] ? &w.active_keys[key] : nullptr; };
  s.Overlay_SetElementValue = [](const void* e, int32_t count, int32_t index, float v) {
    // The element is a pointer into active_keys, so subtracting the start of the array gives back
    // its key: the address of entry 11 yields 11.
    w.set_on = static_cast<int32_t>(static_cast<const int32_t*>(e) - w.active_keys), w.set_count = count,
    w.set_index = index, w.set_value = v;
  };
  // Only the first of the two values is kept; no test can check the second.
  s.Overlay_SetElementValues = [](const void* e, float a, float) {
    w.set_on = static_cast<int32_t>(static_cast<const int32_t*>(e) - w.active_keys), w.set_value = a;
  };
  s.Overlay_GetElementValue = [](const void* e) { return *static_cast<const int32_t*>(e); };
  s.Audio_BeginLineSequence = [](int32_t a) { w.lines.push_back({a, -100}); };
  s.Audio_AddSequenceLine = [](int32_t a, int32_t line, int32_t subject, int32_t variant) {
    w.lines.push_back({a, line, subject, variant});
  };
  s.Audio_AddPlayerLine = [](int32_t a, const void* p, int32_t line, int32_t variant, int32_t extra) {
    // What gets logged is the number behind the subject pointer, so subject 2 shows up as 30.
    w.lines.push_back({a, line, *static_cast<const int32_t*>(p), variant, extra});
  };
  s.Audio_SetLineSequenceKind = [](int32_t a, int32_t kind) { w.lines.push_back({a, -200, kind}); };
  return s;
}

class STAGE_NATIVES : public ::testing::Test {
 protected:
  void SetUp() override {
    w = WORLD{};
    const SCRIPT_STAGE_SERVICES s = Double();
    ScriptBind_SetStageServices(&s);
    SCRIPT_SUBJECT_SERVICES subjects;
    // Ids 0 to 3 have an object and any other id gives null, which is how a test names a missing
    // subject.
    subjects.Overlay_GetSubjectObject = [](int32_t id) -> void* { return id >= 0 && id < 4 ? &w.subjects[id] : nullptr; };
    Script_SetSubjectServices(&subjects);
    ScriptBind_InstallRuleNatives();
    // The event queue outlives a test and Helicopters counts all of it, so it is emptied before
    // and after each one.
    ScriptBind_DiscardEventQueue();
    uint32_t rows = 0;
    a_ = Script_GetNativesTable(1, &rows);
    b_ = Script_GetNativesTable(0, &rows);
  }
  void TearDown() override {
    ScriptBind_SetStageServices(nullptr);
    Script_SetSubjectServices(nullptr);
    ScriptBind_DiscardEventQueue();
    Script_ResetNativeRows();
  }
  // The row is numbered for the first table; Script_GetV2NativeRow finds its place in the second,
  // and both must hold the same function. F has to match that function's real signature, because
  // calling it through another type is undefined behaviour.
  template <typename F>
  F Native(uint32_t row) const {
    EXPECT_EQ(a_[row].native, b_[Script_GetV2NativeRow(row)].native) << row << ": one native in both tables";
    return reinterpret_cast<F>(a_[row].native);
  }
  // The count covers the whole queue and not just the last call, so it grows over a test: 1 after
  // the first entry into mode 6 and 2 after the second.
  static int32_t Helicopters() {
    int32_t n = 0;
    for (int32_t i = 0; i < ScriptBind_GetQueuedEventCount(); ++i)
      n += ScriptBind_GetQueuedEvents()[i].kind == static_cast<uint32_t>(DIRECTOR_EVENT_HELICOPTER_PRESENT);
    return n;
  }
  const SCRIPT_NATIVE_ROW* a_ = nullptr;
  const SCRIPT_NATIVE_ROW* b_ = nullptr;
};

TEST_F(STAGE_NATIVES, ThePropModeRaisesTheHelicopterOnceAndOnlyModeSixRetargets) {
  const auto mode = Native<void (*)(uint8_t)>(1427);
  const auto target = Native<void (*)(uint16_t)>(1428);
  const auto clear = Native<void (*)()>(1429);
  // The mode is still 0, so the service must not be called at all; changed would otherwise be 1.
  target(9);
  EXPECT_EQ(w.changed, 0) << "no target outside mode 6";
  mode(6);
  EXPECT_EQ(Helicopters(), 1);
  mode(6);
  EXPECT_EQ(Helicopters(), 1) << "mode 6 while mode 6 is in force raises nothing";
  target(9);
  EXPECT_EQ(w.target, 9);
  // The target in force before the call is passed on as the previous one: 0 here, and 9 once the
  // target is cleared.
  EXPECT_EQ(w.previous, 0);
  EXPECT_EQ(w.changed, 1);
  clear();
  EXPECT_EQ(w.target, 0);
  EXPECT_EQ(w.previous, 9);
  // Mode 6 has to be left first, since setting it again while it is in force raises no event.
  mode(2);
  mode(6);
  EXPECT_EQ(Helicopters(), 2) << "back into mode 6 raises again";
}

TEST_F(STAGE_NATIVES, TheLevelItsRampAndTheLock) {
  Native<void (*)(float)>(1425)(0.25f);
  EXPECT_FLOAT_EQ(w.level, 0.25f);
  w.locked = 1;
  // The argument is 0.25 again, but with the lock on the native passes 1.0 in its place.
  Native<void (*)(float)>(1425)(0.25f);
  EXPECT_FLOAT_EQ(w.level, 1.0f) << "the level stays at 1.0 while locked";
  // Back at 0.5, the way to 1.5 is 1.0 long, and over a time of 4.0 that makes a rate of 0.25. The
  // lock is still on and does not hold back the ramp.
  w.level = 0.5f;
  const auto ramp = Native<void (*)(float, float)>(1426);
  ramp(1.5f, 4.0f);
  EXPECT_FLOAT_EQ(w.ramp_target, 1.5f);
  EXPECT_FLOAT_EQ(w.ramp_rate, 0.25f);
  ramp(0.0f, 0.005f);
  EXPECT_FLOAT_EQ(w.ramp_rate, 1.0f) << "a time below 0.01 ramps at 1.0";
}

TEST_F(STAGE_NATIVES, FeatureVariantsAreTheFirstSixAndClearTheSharedWord) {
  const auto show = Native<void (*)(uint8_t)>(1456);
  const auto random = Native<void (*)()>(1457);
  show(2);
  EXPECT_EQ(w.shown, -1) << "no scene loaded";
  // The request was refused, yet the shared word went from 77 to 0: clearing it does not depend on
  // a variant being shown.
  EXPECT_EQ(w.shared_word, 0);
  w.variants = 9;
  // With nine variants loaded, index 6 exists in the arena, so it is the limit of six that refuses
  // it and not the count.
  show(6);
  EXPECT_EQ(w.shown, -1) << "variant 6 is past the first six";
  show(5);
  EXPECT_EQ(w.shown, 5);
  // The generator is shared by the whole program, so its state is copied and put back after the
  // draws. The fixed seed makes the 300 draws the same in each run.
  const RANDOM_GENERATOR kept = Util_GetRandomGenerator();
  Util_SeedRandom(7);
  std::set<int32_t> drawn;
  for (int32_t i = 0; i < 300; ++i) {
    // Setting the word before each draw shows that every single call clears it.
    w.shared_word = 1;
    random();
    EXPECT_EQ(w.shared_word, 0);
    drawn.insert(w.shown);
  }
  Util_GetRandomGenerator() = kept;
  // Comparing whole sets checks both directions: each of 0 to 5 was drawn, and nothing from 6 up.
  EXPECT_EQ(drawn, (std::set<int32_t>{0, 1, 2, 3, 4, 5})) << "nine variants draw among six";

  SCRIPT_VALUE self{}, out{};
  self.type = SCRIPT_TYPE_FEATURE_SCENE;
  ASSERT_EQ(Script_CallMemberField(nullptr, 0, &self, 0, &out), 1);
  // The count is capped as well: nine variants read as 6.
  EXPECT_EQ(Script_GetValueNumber(&out), 6.0f);
  ASSERT_EQ(Script_CallMemberField(nullptr, 1, &self, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f);
  self.type = SCRIPT_TYPE_ARENA_FLAGS;
  ASSERT_EQ(Script_CallMemberField(nullptr, 0, &self, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1.0f);
  ASSERT_EQ(Script_CallGlobalFunction(nullptr, 71, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 41.0f) << "global 71: the prop value";
  ASSERT_EQ(Script_CallGlobalFunctionB(nullptr, 72, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 41.0f) << "registry B's 72";
  int32_t node = 0;
  SCRIPT_EVENT record{};
  // The value returned by global 63 carries the node of the event it was called with; only the
  // address is compared.
  record.node = &node;
  ASSERT_EQ(Script_CallGlobalFunction(&record, 63, 0, &out), 1);
  EXPECT_EQ(out.type, SCRIPT_TYPE_FEATURE_SCENE);
  EXPECT_EQ(Script_GetValueObject(&out), &node);
}

TEST_F(STAGE_NATIVES, OverlayValuesGoToTheFirstActiveElement) {
  const auto set = Native<void (*)(uint16_t, uint16_t, float)>(1847);
  const auto pair = Native<void (*)(float, float)>(1849);
  set(3, 4, 2.0f);
  EXPECT_EQ(w.set_on, -1) << "no active element";
  // Key 11 is now active with value 5. The next calls go just past each limit, count 10 and then
  // index 26, before 9 and 25 are accepted together.
  w.active_keys[11] = 5;
  set(10, 4, 2.0f);
  EXPECT_EQ(w.set_on, -1) << "key 11 only for a count up to 9";
  set(9, 26, 2.0f);
  EXPECT_EQ(w.set_on, -1) << "and an index up to 25";
  set(9, 25, 2.0f);
  EXPECT_EQ(w.set_on, 11);
  // Key 11 is still active, but a count of 12 and an index of 30 are both beyond its limits, so
  // only key 1 can take this value.
  w.active_keys[1] = 8;
  set(12, 30, 3.0f);
  EXPECT_EQ(w.set_on, 1) << "key 1 takes any count and index";
  EXPECT_EQ(w.set_count, 12);
  w.active_keys[1] = 0;
  // Keys 11 and 9 are now active together, so the next call shows which is preferred; switching 11
  // off afterwards lets 9 have its turn.
  w.active_keys[9] = 4;
  pair(7.0f, 1.0f);
  EXPECT_EQ(w.set_on, 11) << "11 comes before 10 and 9";
  w.active_keys[11] = 0;
  pair(7.0f, 1.0f);
  EXPECT_EQ(w.set_on, 9);
  SCRIPT_VALUE self{}, out{};
  self.type = 9;
  ASSERT_EQ(Script_CallMemberField(nullptr, 2, &self, 0, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 4.0f) << "type 9 row 2: key 9's value";
}

TEST_F(STAGE_NATIVES, EachAnnouncerBuildsItsOwnSequence) {
  Native<void (*)()>(1544)();
  // The 16-bit 0xFFFF arrives as -1, so the argument is read as a signed number, as the entry {0,
  // -200, -1} shows.
  Native<void (*)(uint16_t)>(1546)(0xFFFF);
  Native<void (*)(int32_t, int32_t, int32_t)>(1550)(500, 3, -1);
  Native<void (*)(int32_t, int32_t, int32_t, int32_t)>(1552)(501, 2, 1, 9);
  Native<void (*)(int32_t, int32_t, int32_t, int32_t)>(1552)(502, 8, 1, 9);
  // From here the second announcer is addressed. It has rows of its own, and its entries begin
  // with 1.
  Native<void (*)()>(1556)();
  Native<void (*)(int32_t, int32_t, int32_t, int32_t)>(1563)(600, 1, 0, 0);
  const std::vector<std::vector<int32_t>> expected = {
      {0, -100}, {0, -200, -1}, {0, 500, 3, -1}, {0, 501, 30, 1, 9}, {1, -100}, {1, 600, 20, 0, 0}};
  // Comparing the full log also checks the order of the calls and that nothing extra was added.
  EXPECT_EQ(w.lines, expected) << "a subject with no object adds nothing";
}

}  // namespace stage_natives_test
