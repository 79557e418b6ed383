// The highlight-reel timeline: ordered insertion and deletion, segments,
// marking with its refusals, and the scrub speeds.
#include <gtest/gtest.h>

#include <vector>

#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/reel/reel_timeline.h"

namespace reel_timeline_test {

// The reel: its time, the clip's position and end, and the length moved
// by segments.
struct REEL {
  // These are static because the service table takes plain function pointers, so its lambdas
  // cannot capture a fixture.
  static float time, position, end, shifted;
  static std::vector<uint32_t> boxes;
};
float REEL::time = 0, REEL::position = 0, REEL::end = 10, REEL::shifted = 0;
std::vector<uint32_t> REEL::boxes;

// Holds the storage that the timeline works on. The timeline keeps pointers to keys and count, so
// a test can read them directly or spoil count and see the effect through the functions.
struct TIMELINE : ::testing::Test {
  // The statics outlive each test, so they are reset here before the timeline is set up with room
  // for 8 keys.
  void SetUp() override {
    REEL::time = REEL::position = REEL::shifted = 0;
    REEL::end = 10;
    REEL::boxes.clear();
    static const REEL_TIMELINE_SERVICES services = {
        [] { return REEL::time; },     [] { return 0.0f; }, [] { return REEL::position; }, [] { return REEL::end; },
        [] { return 0.5f; },           [](float, float d) { REEL::shifted += d; }, nullptr, nullptr, nullptr, nullptr};
    VelkoMenu_SetReelServices(&services);
    // Records the text of every box shown and answers 0 to every choice; a test that needs another
    // answer installs its own table.
    static const MENU_DIALOG_ANSWERS answers = {
        nullptr, [](void*, const MENU_BOX* box) { REEL::boxes.push_back(box->text); },
        [](void*, const MENU_BOX*) { return 0; }, nullptr};
    VelkoMenu_SetDialogAnswers(&answers);
    VelkoMenu_ReelInitTimeline(&t, keys, &count, 8);
  }
  void TearDown() override {
    VelkoMenu_SetReelServices(nullptr);
    VelkoMenu_SetDialogAnswers(nullptr);
  }
  std::vector<int32_t> Types() const {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(keys[i].type);
    return out;
  }
  REEL_TIMELINE_KEY keys[8] = {};
  int32_t count = 0;
  REEL_TIMELINE t{};
};

TEST_F(TIMELINE, KeysStayInTimeOrderAndTypeOneKeysLinkBack) {
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 1, 2.0f), 0);
  // An insert returns the index the key landed on. The earlier time goes to 0 and pushes the key
  // at 2.0 to 1.
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 1, 1.0f), 0);
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 4, 1.0f), 0) << "another type at the same time goes before";
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 1, 1.0f), -1);
  EXPECT_EQ(REEL::boxes, std::vector<uint32_t>{REEL_TEXT_SAME_TIME});
  EXPECT_EQ(VelkoMenu_ReelGetKeySlotInt(&t, 1, 1), -1);
  EXPECT_EQ(VelkoMenu_ReelGetKeySlotInt(&t, 2, 1), 1) << "the second type 1 key names the first";
  // The keys are now type 4 at 1.0, type 1 at 1.0 and type 1 at 2.0. At 1.5, mode 0 finds the last
  // key not after the time and mode 1 the next one. At 1.0, mode 2 answers the first of the two
  // equal keys and mode 0 the last.
  EXPECT_EQ(VelkoMenu_ReelFindKey(&t, 0, 1.5f), 1);
  EXPECT_EQ(VelkoMenu_ReelFindKey(&t, 1, 1.5f), 2);
  EXPECT_EQ(VelkoMenu_ReelFindKey(&t, 2, 1.0f), 0);
  EXPECT_EQ(VelkoMenu_ReelFindKey(&t, 0, 1.0f), 1);
  VelkoMenu_ReelDeleteKeyAt(&t, 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{4, 1}));
  // The deleted key was the one this key linked to, so the link falls back to -1 and does not keep
  // an index that now means another key.
  EXPECT_EQ(VelkoMenu_ReelGetKeySlotInt(&t, 1, 1), -1);
  // Index 5 is past the two keys left; the time getter answers -1 and the float getter 1, so
  // neither reads the array there.
  EXPECT_EQ(VelkoMenu_ReelGetKeyTime(&t, 5), -1.0f);
  EXPECT_EQ(VelkoMenu_ReelGetKeySlotFloat(&t, 5, 0), 1.0f);
  count = 9;  // an invalid count reads as 0
  EXPECT_EQ(VelkoMenu_ReelGetKeyCount(&t), 0);
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 1, 3.0f), -1);
}

TEST_F(TIMELINE, MarkingRefusesShortStretchesAndDeletingAnEndDeletesTheSegment) {
  VelkoMenu_ReelBeginMarking(&t, 0);
  REEL::position = 2.0f;
  VelkoMenu_ReelMarkAction(&t, nullptr);
  EXPECT_EQ(t.mark_start, 2.0f);
  REEL::position = 2.25f;
  VelkoMenu_ReelMarkAction(&t, nullptr);
  EXPECT_EQ(REEL::boxes, std::vector<uint32_t>{REEL_TEXT_TOO_SHORT}) << "0.25 s is refused";
  // The refusal left the start at 2.0, so moving on a little and marking again is enough.
  REEL::position = 2.26f;
  VelkoMenu_ReelMarkAction(&t, nullptr);
  EXPECT_EQ(t.mark_end, 2.26f) << "0.26 s is marked";
  // The user takes the first choice: applying under 1 s is refused.
  static const MENU_DIALOG_ANSWERS apply = {
      nullptr, [](void*, const MENU_BOX* box) { REEL::boxes.push_back(box->text); },
      [](void*, const MENU_BOX*) { return 1; }, nullptr};
  VelkoMenu_SetDialogAnswers(&apply);
  REEL::boxes.clear();
  static const MENU_DEFINITION menu = {.name_hash = 0x136};
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x136, &menu));
  ASSERT_NE(process, nullptr);
  // With both ends marked, the action asks what to do with the stretch. Applying needs a longer
  // one than marking does, so 0.26 s could be marked but is refused here, and the end mark is
  // dropped without adding a key.
  VelkoMenu_ReelMarkAction(&t, process);
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
  EXPECT_EQ(REEL::boxes.back(), REEL_TEXT_TOO_SHORT);
  EXPECT_EQ(t.mark_end, -1.0f);
  EXPECT_EQ(count, 0);

  // A 3 s segment at 1 s, then deleted by its end key.
  t.mark_start = 2.0f;
  t.mark_end = 5.0f;
  // This key lies after the insertion point. The marked 3 s go in at 1.0, which puts the start key
  // at 1.0, the end key at 4.0 and moves this one from 4.0 to 7.0.
  VelkoMenu_ReelInsertKey(&t, 1, 4.0f);
  int32_t s = -1, e = -1;
  ASSERT_EQ(VelkoMenu_ReelInsertSegment(&t, 1.0f, &s, &e), 1);
  EXPECT_EQ(Types(), (std::vector<int32_t>{2, 3, 1}));
  EXPECT_EQ(VelkoMenu_ReelGetKeyTime(&t, 2), 7.0f) << "later keys move by the segment's length";
  EXPECT_EQ(VelkoMenu_ReelGetKeyTime(&t, e), 4.0f);
  EXPECT_EQ(REEL::shifted, 3.0f);
  // 2.0 lies between the segment's keys at 1.0 and 4.0, so nothing is inserted and the result is
  // 0.
  EXPECT_EQ(VelkoMenu_ReelInsertSegment(&t, 2.0f, nullptr, nullptr), 0);
  EXPECT_EQ(REEL::boxes.back(), REEL_TEXT_INSIDE_SEGMENT);
  // Removing one end takes its partner along and moves the later key back by 3 s, from 7.0 to 4.0.
  VelkoMenu_ReelDeleteKeyAt(&t, e);
  EXPECT_EQ(Types(), (std::vector<int32_t>{1}));
  EXPECT_EQ(VelkoMenu_ReelGetKeyTime(&t, 0), 4.0f);
  EXPECT_EQ(REEL::shifted, 0.0f) << "the reel is shortened again";
}

TEST_F(TIMELINE, AFullTimelineRefusesAndTheScrubCurveStartsAtAQuarter) {
  for (int32_t i = 0; i < 8; ++i) ASSERT_EQ(VelkoMenu_ReelInsertKey(&t, 5, static_cast<float>(i)), i);
  EXPECT_EQ(VelkoMenu_ReelInsertKey(&t, 5, 9.0f), -1);
  EXPECT_EQ(REEL::boxes, std::vector<uint32_t>{REEL_TEXT_FULL});
  static float forward = 0.0f, backward = 0.0f;
  static const MENU_INPUT_SERVICES input = [] {
    MENU_INPUT_SERVICES s{};
    // Axis 5 drives the forward scrub and axis 4 the backward one; the two values are static so
    // that this lambda can read them without a capture.
    s.axis = [](int32_t, int32_t, int32_t axis) { return axis == 5 ? forward : axis == 4 ? backward : 0.0f; };
    return s;
  }();
  const MENU_INPUT_SERVICES kept = *VelkoMenu_GetInputServices();  // a copy: the getter answers the table in use
  VelkoMenu_SetInputServices(&input);
  forward = 0.05f;
  // A press of 0.05 is too light to scrub at all.
  EXPECT_EQ(VelkoMenu_ReelGetScrubForward(0), 0.0f);
  forward = 1.0f;
  EXPECT_FLOAT_EQ(VelkoMenu_ReelGetScrubForward(0), 2.5f);
  backward = 1.0f;
  EXPECT_EQ(VelkoMenu_ReelGetScrubBackward(0), 0.0f) << "forward wins";
  forward = 0.0f;
  EXPECT_FLOAT_EQ(VelkoMenu_ReelGetScrubBackward(0), -2.5f);
  VelkoMenu_SetInputServices(&kept);
  EXPECT_EQ(VelkoMenu_ReelGetEffectNameHash(0), 0xA929E6C3u);
}

}  // namespace reel_timeline_test
