// The instant-replay viewer on a recorded stream: scrub speeds held for a
// second of frames, the "Ir" span and what can be viewed, marking limits,
// cycling the cameras, the free camera's focus blend and lens, the
// timeline's values, the orbit settings' choice, the ground point, and the
// DVD menu's carousel and intro timings beside it.
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/replay/export/snapshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/replay/replay_menus.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace instant_replay_test {

// Plays a recorded stream in memory through the instant-replay viewer and its screens, and runs
// the DVD menu's carousel, intro and highlight picker beside it. Stub services read their input
// from global logs and write their calls back to them, since plain function pointers cannot
// capture a test. A viewer test records a stream, opens the viewer on it, sets buttons or axes and
// steps frames, then checks the play position and the logs. Input stays as set until a test
// changes it, so a pressed button counts again on each further update.
struct INPUT {
  uint32_t pressed[10] = {};
  uint32_t held[10] = {};
  float axes[10][17] = {};
  int32_t klass[10] = {};
  std::vector<int32_t> messages;
  std::vector<uint32_t> sounds;
  int32_t applied_type = -1;
  int32_t cuts = 0;
} g_in;

// Each test gets cleared input, fresh pages for the stream and a viewer that was released and
// reset with the stubs already installed.
class INSTANT_REPLAY : public ::testing::Test {
 protected:
  void SetUp() override {
    g_in = INPUT{};
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    ASSERT_NE(memory, nullptr);
    INSTANT_REPLAY_SERVICES s;
    s.Input_GetPressed = [](int32_t slot) { return g_in.pressed[slot]; };
    s.Input_GetHeld = [](int32_t slot) { return g_in.held[slot]; };
    s.Input_GetAxis = [](int32_t slot, int32_t axis) { return g_in.axes[slot][axis]; };
    s.Input_GetClass = [](int32_t slot) { return g_in.klass[slot]; };
    s.Ui_ShowMenuText = [](int32_t entry) { g_in.messages.push_back(entry); };
    s.Ui_PlaySound = [](uint32_t sound) { g_in.sounds.push_back(sound); };
    // Hands the eye and target back unchanged, 16 bytes being four floats, and notes the preset's
    // type, so a test sees which preset was applied without any camera behind it.
    s.Camera_ApplyReplayType = [](int32_t type, const float eye[4], const float target[4], float, float out_eye[4],
                                  float out_target[4]) {
      g_in.applied_type = type;
      std::memcpy(out_eye, eye, 16);
      std::memcpy(out_target, target, 16);
    };
    s.Camera_RequestCut = [] { ++g_in.cuts; };
    Replay_SetInstantReplayServices(&s);
    Replay_ReleaseInstantReplay();
    Replay_ResetInstantReplay();
  }
  // The viewer is released before the pages are freed, because its stream was set up in that
  // memory. The free needs the same size as the allocation.
  void TearDown() override {
    Replay_ReleaseInstantReplay();
    Replay_SetInstantReplayServices(nullptr);
    Window_FreePages(memory, kBytes);
  }
  // A stream of seconds of 60 frames each, frame values 1, 2, ...; with
  // marks the "Ir" record names frames first and last.
  REPLAY_STREAM* Record(float seconds, uint32_t first = 0, uint32_t last = 0) {
    REPLAY_STREAM* s = Replay_InitStream(memory, kBytes);
    if (first || last) {
      const uint32_t marks[2] = {first, last};
      // The marks go in as one setup record of two 32-bit values, ahead of the first frame.
      Replay_WriteSetupRecord(s, Replay_GetInstantReplayChannel(), marks, 8);
    }
    const int frames = static_cast<int>(std::lround(seconds * 60.0f)) + 1;
    for (int f = 0; f < frames; ++f) {
      Replay_BeginFrame(s, static_cast<uint32_t>(f + 1), 1.0f / 60);
      Replay_WriteStateRecord(s, &channel, &f, 4);
      Replay_EndFrame(s);
    }
    return s;
  }
  // The stream has to be set before the viewer opens, since opening decides on the stream it
  // finds. User -1 names no slot; the keyboard test relies on it.
  void View(REPLAY_STREAM* s, int32_t user) {
    Replay_SetInstantReplayStream(s);
    Replay_OpenInstantReplay(user);
  }
  // Runs the viewer's input for n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Replay_UpdateInstantReplayInput(1.0f / 60);
  }
  // Has to hold the longest window recorded here, 200 s or 12001 frames, which leaves about 43
  // bytes for a frame with its record.
  static constexpr uint32_t kBytes = 512 * 1024;
  uint8_t* memory = nullptr;
  REPLAY_CHANNEL channel{Replay_ChannelId('T', 'x')};
};

TEST_F(INSTANT_REPLAY, HeldSpeedControlsScrubBackAtTheirCubicRates) {
  struct CASE {
    float strength, speed;
  } speeds[] = {{1.0f, 2.5f}, {0.5f, 0.53125f}, {0.6f, 0.736f}, {0.05f, 0.0f}, {0.0f, 0.0f}};
  for (const CASE& c : speeds) EXPECT_NEAR(Replay_GetScrubSpeed(c.strength), c.speed, 1e-6f) << c.strength;

  REPLAY_STREAM* s = Record(30.0f);
  // A pad user: the rewind trigger at 1.0 for one second of frames.
  g_in.klass[0] = 1;
  View(s, 0);
  ASSERT_EQ(Replay_IsInstantReplayActive(), 1);
  Replay_Seek(s, 20.0f);
  g_in.axes[0][INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT].rewind_axis] = 1.0f;
  Frames(60);
  // One second at 2.5 takes 20 back to 17.5. The tolerance of 0.02 is a little more than one frame
  // of 1/60 s.
  EXPECT_NEAR(Replay_GetPlayPosition(s), 17.5f, 0.02f);
  // At 0.5 the stream runs back at 0.53125 times real time.
  g_in.axes[0][12] = 0.5f;
  Frames(60);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 17.5f - 0.53125f, 0.02f);
  g_in.axes[0][12] = 0.0f;
  g_in.axes[0][13] = 1.0f;  // forward likewise
  Frames(60);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 17.5f - 0.53125f + 2.5f, 0.02f);

  // The keyboard user: its digital rewind counts 0.6.
  Replay_ReleaseInstantReplay();
  Replay_ResetInstantReplay();
  // Clears the forward axis, which is still at 1.0 and would otherwise carry over into the
  // keyboard part.
  g_in = INPUT{};
  g_in.klass[3] = 3;
  // With user -1 the viewer picks up the keyboard in slot 3 by its class, as the mapping checked
  // next shows.
  View(s, -1);
  EXPECT_EQ(Replay_GetInstantReplayState().mapping, &INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD]);
  Replay_Seek(s, 20.0f);
  g_in.held[3] = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD].rewind_button;
  Frames(60);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 20.0f - 0.736f, 0.02f);
  // Suspended input (a dialog's mode) reads no speed.
  Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_OPTIONS);
  // The rewind button is still held, so an unchanged position shows that the mode alone stops the
  // scrub.
  Frames(60);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 20.0f - 0.736f, 0.02f);
}

// A span is viewable from 0.25 s up, the limit included: marks 1 and 16 are 15 frames apart,
// exactly 0.25 s, while 1 and 13 give 0.2 s. A last mark of 0 means the window's end, so from 592
// to frame 601 is 0.15 s.
TEST_F(INSTANT_REPLAY, TheIrSpanLimitsWhatIsViewedAndWherePlaybackStays) {
  struct CASE {
    float seconds;
    uint32_t first, last;
    int32_t viewable;
  } cases[] = {
      {0.2f, 0, 0, 0},       // the whole window, under 0.25 s
      {0.3f, 0, 0, 1},
      {10.0f, 1, 13, 0},     // 0.2 s between the marks
      {10.0f, 1, 16, 1},     // 0.25 s
      {10.0f, 592, 0, 0},    // from the first mark to the end: 0.15 s
      {10.0f, 580, 0, 1},    // 0.35 s
      {10.0f, 0, 0, 1},
  };
  for (const CASE& c : cases) {
    REPLAY_STREAM* s = Record(c.seconds, c.first, c.last);
    EXPECT_EQ(Replay_CanViewStream(s), c.viewable) << c.seconds << " " << c.first << " " << c.last;
  }
  EXPECT_EQ(Replay_CanViewStream(nullptr), 0);

  // Rewinding past the first mark seeks to it, stops play and cuts.
  REPLAY_STREAM* s = Record(10.0f, 121, 481);  // 2 s to 8 s
  g_in.klass[0] = 1;
  View(s, 0);
  Replay_Seek(s, 2.5f);
  g_in.axes[0][12] = 1.0f;
  // A second of full rewind would run from 2.5 s down to 0, so stopping at 2 s shows the first
  // mark at work.
  Frames(60);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 2.0f, 0.02f);
  EXPECT_GE(g_in.cuts, 1);
  g_in.axes[0][12] = 0.0f;
  g_in.axes[0][13] = 1.0f;
  // Three seconds at 2.5 would carry the head 7.5 s on from 2 s, past the second mark at 8 s,
  // where it has to stay.
  Frames(180);
  EXPECT_NEAR(Replay_GetPlayPosition(s), 8.0f, 0.02f);
}

// A start needs a second of window after it. A clip needs the larger of 1 s and 1.5 % of the
// window: in 40 s that share is 0.6 s, so 1 s counts, but in 200 s it is 3 s, so 2.9 s is refused
// and 3.05 s taken. The refusal at 2.9 s shows no message.
TEST_F(INSTANT_REPLAY, MarkingRefusesAStartTooLateAndAClipTooShort) {
  struct CASE {
    float window, start, end;
    int32_t message;     // 0 none
    uint32_t marking;    // where marking stands afterwards
  } cases[] = {
      {10.0f, 9.2f, 0.0f, 41, 1},     // 0.8 s of the window left
      {10.0f, 5.0f, 5.9f, 42, 2},     // under 1 s
      {40.0f, 5.0f, 6.0f, 0, 3},      // 1 s is enough in a 40 s window
      {200.0f, 5.0f, 7.9f, 0, 2},     // 1.5 % of 200 s is 3 s
      {200.0f, 5.0f, 8.05f, 0, 3},
  };
  const uint32_t confirm = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_MARKING].confirm;
  for (const CASE& c : cases) {
    SetUp();
    REPLAY_STREAM* s = Record(c.window);
    g_in.klass[0] = 1;
    View(s, 0);
    Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_CHOOSE_CLIP);
    Replay_SetInstantReplayMarking(1);
    // Chosen after the mode and the marking step are set, so that the marking controls, whose
    // confirm button is pressed below, are the ones in force.
    Replay_ChooseInstantReplayMapping();
    Replay_Seek(s, c.start);
    g_in.pressed[0] = confirm;
    Replay_UpdateInstantReplayMarking();
    // A refused start leaves marking at 1 and ends the case. Otherwise the button, still pressed,
    // confirms again at the end position.
    if (Replay_GetInstantReplayMarking() == 2) {
      Replay_Seek(s, c.end);
      Replay_UpdateInstantReplayMarking();
    }
    EXPECT_EQ(Replay_GetInstantReplayMarking(), c.marking) << c.window << " " << c.start << " " << c.end;
    if (c.message) EXPECT_EQ(g_in.messages, std::vector<int32_t>{c.message});
    else EXPECT_TRUE(g_in.messages.empty());
    TearDown();
  }
  // The framework tears the fixture down once more after the body, so the fixture has to be set up
  // again here; otherwise the pages freed by the last case would be freed twice.
  SetUp();
}

// The button stays pressed, so each frame moves one choice on: from 10 to 0, then 1 and upwards.
TEST_F(INSTANT_REPLAY, CyclingTheCameraWrapsFromTenToTheDirectorAndAppliesPresets) {
  REPLAY_STREAM* s = Record(2.0f);
  g_in.klass[0] = 1;
  View(s, 0);
  EXPECT_EQ(Replay_GetInstantReplayState().camera_choice, 10);
  g_in.pressed[0] = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT].cycle_camera;
  Frames(1);
  EXPECT_EQ(Replay_GetInstantReplayState().camera_choice, 0);
  EXPECT_EQ(g_in.applied_type, -1);  // the director's camera applies no preset
  Frames(1);
  EXPECT_EQ(Replay_GetInstantReplayState().camera_choice, 1);
  EXPECT_EQ(g_in.applied_type, 12);
  // The preset types of choices 2 to 10 in order; they follow no numeric pattern, so the whole
  // table is walked.
  const int32_t expected[] = {0, 16, 14, 26, 17, 1, 13, 27, 15};
  for (int32_t type : expected) {
    Frames(1);
    EXPECT_EQ(g_in.applied_type, type);
  }
}

// The blend falls in a straight line from 1 at 200 to 0 at 800, so 500 gives 300 / 600 = 0.5. The
// lens falls in a line from 7 at 200 to 1.56893 at 7500: at 500 it is 7 - 5.43107 * 300 / 7300 =
// 6.7768. Both hold their end values outside these ranges.
TEST_F(INSTANT_REPLAY, TheFreeCameraBlendsFocusAndSetsTheLensByItsDistance) {
  struct CASE {
    float distance, blend, lens;
  } cases[] = {
      {100.0f, 1.0f, 7.0f}, {200.0f, 1.0f, 7.0f}, {500.0f, 0.5f, 6.7768f},
      {800.0f, 0.0f, 6.5536f}, {7500.0f, 0.0f, 1.56893f}, {20000.0f, 0.0f, 1.56893f},
  };
  for (const CASE& c : cases) {
    EXPECT_NEAR(Replay_GetFocusBlend(c.distance), c.blend, 1e-5f) << c.distance;
    EXPECT_NEAR(Replay_GetLensValue(c.distance), c.lens, 1e-4f) << c.distance;
  }
  // At 800 and beyond: no blend and a lens value of about 6.55 or less.
  EXPECT_LE(Replay_GetLensValue(800.0f), 6.554f);
}

// The inputs are fractions of the window on a bar 256 wide. The first three values are start *
// 256, the next three (end - 1) * 256 and the last (play - 0.5) * 256: for 0.5, 0.25 and 0.75 that
// is 64, -64 and 0.
TEST_F(INSTANT_REPLAY, TheTimelineValuesFollowThePlayHeadAndMarks) {
  struct CASE {
    float play, start, end;
    float values[7];
    uint32_t marking, items;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, {0, 0, 0, -256, -256, -256, -128}, 0, 0x0},
      {0.5f, 0.25f, 0.75f, {64, 64, 64, -64, -64, -64, 0}, 1, 0x1},
      {1.0f, 0.1f, 1.0f, {25.6f, 25.6f, 25.6f, 0, 0, 0, 128}, 2, 0x3},
      {0.75f, 0.5f, 0.9f, {128, 128, 128, -25.6f, -25.6f, -25.6f, 64}, 3, 0xF},
  };
  for (const CASE& c : cases) {
    float out[INSTANT_REPLAY_TIMELINE_VALUES];
    Replay_GetTimelineParameters(c.play, c.start, c.end, out);
    for (int i = 0; i < INSTANT_REPLAY_TIMELINE_VALUES; ++i) EXPECT_NEAR(out[i], c.values[i], 1e-4f) << i;
    // The marker items build up as bits with the marking step: none, 0x1, 0x3, then 0xF once both
    // ends are set.
    EXPECT_EQ(Replay_GetTimelineMarkerItems(c.marking), c.items);
  }
  EXPECT_EQ(INSTANT_REPLAY_TIMELINE_KEYS[0], 0x70154953u);
  EXPECT_EQ(INSTANT_REPLAY_TIMELINE_KEYS[6], 0xe57f0d3bu);
}

// The order of the tests matters, as several conditions can hold at once: the first case meets the
// variant, the narrow court and the drills, and the variant wins. On the narrow court, venue 2,
// the rule picks A for 1 and B for 0.
TEST_F(INSTANT_REPLAY, OrbitSettingsAreChosenVariantNarrowDrillsDefault) {
  struct CASE {
    int32_t play_type, variant, network, venue, rule, kind;
  } cases[] = {
      {4, 2, 0, 2, 1, INSTANT_REPLAY_ORBIT_VARIANT},   // the variant before the narrow court
      {4, 2, 1, 0, 0, INSTANT_REPLAY_ORBIT_DRILLS},    // not in a network game
      {0, 0, 0, 2, 1, INSTANT_REPLAY_ORBIT_NARROW_A},
      {3, 0, 0, 2, 0, INSTANT_REPLAY_ORBIT_NARROW_B},  // the narrow court before drills
      {5, 0, 0, 0, 0, INSTANT_REPLAY_ORBIT_DRILLS},
      {0, 0, 0, 1, 0, INSTANT_REPLAY_ORBIT_DEFAULT},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(Replay_ChooseOrbitSettings(c.play_type, c.variant, c.network, c.venue, c.rule), c.kind) << c.play_type;
  const ORBIT_CAMERA_TUNING* d = Replay_GetInstantReplayOrbitSettings(INSTANT_REPLAY_ORBIT_DEFAULT);
  EXPECT_EQ(d->smoothing_rate, 4.0f);
  // The distance limits 200 and 7500 are also the two ends of the lens ramp tested above.
  EXPECT_EQ(d->distance_min, 200.0f);
  EXPECT_EQ(d->distance_max, 7500.0f);
  EXPECT_EQ(d->pitch_min, -8192);
  EXPECT_EQ(d->pitch_max, 16020);
  EXPECT_FLOAT_EQ(d->eye_x_max, 792.48f);
  EXPECT_FLOAT_EQ(d->widening_height, 213.36f);
  EXPECT_FLOAT_EQ(d->x_widening, 2.25f);
  const ORBIT_CAMERA_TUNING* a = Replay_GetInstantReplayOrbitSettings(INSTANT_REPLAY_ORBIT_NARROW_A);
  EXPECT_FLOAT_EQ(a->target_z_min, 182.88f);
  EXPECT_FLOAT_EQ(a->eye_z_min, 0.0f);
  EXPECT_FLOAT_EQ(Replay_GetInstantReplayOrbitSettings(INSTANT_REPLAY_ORBIT_VARIANT)->eye_y_max, 3000.15f);
}

// Goes there and back: a known floor point is projected to the screen, and the ray through that
// screen point has to meet the floor where it began.
TEST_F(INSTANT_REPLAY, TheGroundPointLiesOnTheFloorAndAParallelRayGivesTheNearPoint) {
  GFX_VIEW view;
  Gfx_InitPerspectiveView(&view, nullptr);
  const KZVECTOR4 eye{0, 500, -1000, 1}, at{0, 0, 0, 1};
  view.LookAt(&eye, &at);
  for (const KZVECTOR4& p : {KZVECTOR4{0, 0, 0, 1}, KZVECTOR4{150, 0, 200, 1}, KZVECTOR4{-300, 0, -100, 1}}) {
    KZVECTOR4 screen;
    view.Project(&p, &screen);
    float out[4];
    Replay_GroundPointThroughView(&view, screen.x, screen.y, out);
    EXPECT_NEAR(out[0], p.x, 0.5f);
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_NEAR(out[2], p.z, 0.5f);
  }
  // Looking level at height 100: the ray through the middle of the screen
  // never meets the floor, so the near point comes back.
  const KZVECTOR4 level_eye{0, 100, 0, 1}, ahead{0, 100, 1000, 1};
  view.LookAt(&level_eye, &ahead);
  // A short depth range keeps the far point's height within 0.00001 of the
  // near point's (over the default range float rounding alone exceeds it).
  GFX_VIEW_BOX box = view.clip_box;
  box.second[2] = -40.0f;
  view.SetClipRect(&box);
  KZVECTOR4 screen;
  view.Project(&ahead, &screen);
  float out[4];
  Replay_GroundPointThroughView(&view, screen.x, screen.y, out);
  // The eye's own height, and a depth below 100 when the point looked at is 1000 away: the result
  // is the near end of the ray and not a far crossing.
  EXPECT_NEAR(out[1], 100.0f, 0.01f);
  EXPECT_LT(std::fabs(out[2]), 100.0f);
}

TEST_F(INSTANT_REPLAY, SmallFunctionsFindEntriesAndNameKinds) {
  // Entries are 40 bytes apart with the key in their first four bytes. The count bounds the
  // search: key 9 sits in the third entry and is not found when only two are searched.
  uint8_t entries[3][40] = {};
  const uint32_t keys[3] = {7, 0x1234, 9};
  for (int i = 0; i < 3; ++i) std::memcpy(entries[i], &keys[i], 4);
  EXPECT_EQ(Replay_FindParamEntry(entries, 3, 0x1234), entries[1]);
  EXPECT_EQ(Replay_FindParamEntry(entries, 3, 8), nullptr);
  EXPECT_EQ(Replay_FindParamEntry(entries, 2, 9), nullptr);
  EXPECT_EQ(Replay_GetCaptureKindText(3), 1656638441u);
  EXPECT_EQ(Replay_GetCaptureKindText(24), 804620473u);
  // A kind without a text answers 0.
  EXPECT_EQ(Replay_GetCaptureKindText(5), 0u);
  EXPECT_EQ(Replay_GetBlackColour(), 0xff000000u);
  g_in.klass[1] = 3;
  g_in.klass[2] = 4;
  // Slot 0 still has class 0. Of the classes tried here, 0 and 3 give no pad prompts and 4 does.
  EXPECT_EQ(Replay_UsesPadPrompts(0), 0);
  EXPECT_EQ(Replay_UsesPadPrompts(1), 0);
  EXPECT_EQ(Replay_UsesPadPrompts(2), 1);
}

// ---------------------------------------------------------------- the carousel and the intro

std::vector<uint32_t> g_menu_sounds;

class REPLAY_MENUS : public ::testing::Test {
 protected:
  void SetUp() override {
    g_menu_sounds.clear();
    REPLAY_MENU_SERVICES s;
    s.Ui_PlaySound = [](uint32_t sound) { g_menu_sounds.push_back(sound); };
    Replay_SetMenuServices(&s);
    // The last selected reel outlives the menu, because leaving through the exit stores it, so it
    // is set back to keep one test's choice out of the next.
    Replay_GetCarousel().last_selected = 0;
  }
  void TearDown() override {
    Replay_LeaveDvdMenu();
    Replay_SetMenuServices(nullptr);
  }
};

// scroll_state is 1 at rest, 2 while moving to higher positions and 0 while moving to lower ones.
// The selection changes at once and the strip follows over the next frames; until it rests,
// further moves are refused.
TEST_F(REPLAY_MENUS, TheCarouselMovesOnlyWhileRestingAndWithinItsReels) {
  EXPECT_EQ(Replay_IsDvdMenuActive(), 0);
  Replay_EnterDvdMenu();
  EXPECT_EQ(Replay_IsDvdMenuActive(), 1);
  Replay_ActivateDvdMenu();
  REPLAY_CAROUSEL& c = Replay_GetCarousel();
  EXPECT_EQ(c.selected, 0);
  Replay_MoveDvdMenuLower();  // at reel 0: nothing, no sound
  EXPECT_EQ(c.selected, 0);
  EXPECT_TRUE(g_menu_sounds.empty());
  Replay_MoveDvdMenuHigher();
  EXPECT_EQ(c.selected, 1);
  EXPECT_EQ(c.scroll_state, 2);
  Replay_MoveDvdMenuHigher();  // scrolling: refused
  EXPECT_EQ(c.selected, 1);
  // Exactly one sound after three attempts: the two refused moves stayed silent.
  EXPECT_EQ(g_menu_sounds, std::vector<uint32_t>{REPLAY_MENU_SOUND_MOVE});
  // 1.25 a second: from 0 the position passes 0.4166667 in the fourth
  // frame of a tenth and snaps to it.
  float p = 0.0f;
  for (int i = 0; i < 3; ++i) p = Replay_ScrollDvdMenu(0.1f);
  EXPECT_NEAR(p, 0.375f, 1e-5f);
  EXPECT_EQ(c.scroll_state, 2);
  EXPECT_NEAR(Replay_ScrollDvdMenu(0.1f), REPLAY_CAROUSEL_POSITIONS[1], 1e-6f);
  EXPECT_EQ(c.scroll_state, 1);
  Replay_ExitDvdMenu();
  EXPECT_EQ(c.last_selected, 1);
  Replay_LeaveDvdMenu();
  EXPECT_EQ(Replay_IsDvdMenuActive(), 0);
}

TEST_F(REPLAY_MENUS, FocusFromTheLastReelToTheFirstRunsLowerAndWrapsBelowZero) {
  Replay_GetCarousel().last_selected = 4;
  Replay_EnterDvdMenu();
  Replay_ActivateDvdMenu();
  REPLAY_CAROUSEL& c = Replay_GetCarousel();
  // The stored reel is selected again on entry, but the strip still starts at position 0.
  EXPECT_EQ(c.selected, 4);
  EXPECT_EQ(c.position, 0.0f);
  // The strip rests at 0; a move lower heads for reel 3 through the wrap.
  Replay_MoveDvdMenuLower();
  EXPECT_EQ(c.scroll_state, 0);
  // One step is 0.02 * 1.25 = 0.025. Going below 0 the position comes round at 1.75, the length of
  // the strip, which leaves 1.725.
  EXPECT_NEAR(Replay_ScrollDvdMenu(0.02f), 1.75f - 0.025f, 1e-5f);
  EXPECT_EQ(c.scroll_state, 0);
  // A hundred steps cover 2.5, more than a whole round of 1.75, so the bound only ends the loop if
  // the strip never comes to rest.
  for (int i = 0; i < 100 && c.scroll_state != 1; ++i) Replay_ScrollDvdMenu(0.02f);
  EXPECT_NEAR(c.position, REPLAY_CAROUSEL_POSITIONS[3], 1e-6f);
  // From reel 3 to reel 0 by focus: toward lower positions, no wrap.
  Replay_FocusDvdMenuElement(REPLAY_CAROUSEL_ELEMENTS[0][1]);
  EXPECT_EQ(c.selected, 0);
  EXPECT_EQ(c.scroll_state, 0);
  for (int i = 0; i < 100 && c.scroll_state != 1; ++i) Replay_ScrollDvdMenu(0.02f);
  EXPECT_NEAR(c.position, REPLAY_CAROUSEL_POSITIONS[0], 1e-6f);
  Replay_FocusDvdMenuElement(0x12345678u);  // not a reel
  EXPECT_EQ(c.selected, 0);
}

// The timer is compared with a wait that depends on the step: 4.8 s in step 2 and 5.5 s in the
// others. Stepping by 0.05 s, the tests stop just short of each limit and then just past it.
TEST_F(REPLAY_MENUS, TheIntroWaitsLongerOutsideItsSecondStepAndMaySkipAfterItsMark) {
  Replay_StartIntroReel(nullptr);
  REPLAY_INTRO& i = Replay_GetIntro();
  EXPECT_EQ(i.step, 2);
  // Returns the answer of the last update, so a 0 says the wait is still running at the end of the
  // stretch. Rounding the quotient keeps a frame from being lost to a float just under a whole
  // number.
  const auto run = [](float seconds) {
    int32_t go = 0;
    for (int n = 0; n < static_cast<int>(std::lround(seconds / 0.05f)); ++n) go = Replay_UpdateIntroReel(0.05f, 0);
    return go;
  };
  EXPECT_EQ(run(4.7f), 0);  // step 2: 4.8 s
  EXPECT_EQ(run(0.15f), 1);
  EXPECT_EQ(Replay_CanSkipIntro(), 0);
  // The reel's states 8 and 9 hold the timer.
  const float held = i.timer;
  Replay_UpdateIntroReel(0.1f, 8);
  EXPECT_EQ(i.timer, held);
  Replay_OnIntroClipChange(1, 0);
  EXPECT_EQ(i.step, 1);
  // A clip change starts the timer at 3 and not at 0, so 2.3 s more gives 5.3 and a further 0.1 s
  // gives 5.4, where skipping is allowed but the wait of 5.5 is not over.
  EXPECT_EQ(i.timer, 3.0f);
  EXPECT_EQ(run(2.3f), 0);  // other steps: 5.5 s
  EXPECT_EQ(Replay_CanSkipIntro(), 0);
  EXPECT_EQ(run(0.1f), 0);
  EXPECT_EQ(Replay_CanSkipIntro(), 1);  // 5.4 s: past the skip mark
  EXPECT_EQ(run(0.15f), 1);
  Replay_OnIntroClipChange(3, 0);
  EXPECT_EQ(i.exited, 1);
}

}  // namespace instant_replay_test

// ---------------------------------------------------------------- the screens

namespace instant_replay_test {

// What the screen stubs were asked, together with how they should answer. By default no text entry
// is cancelled, the media record is made and the entries leave their buffers alone.
struct SCREEN_LOG {
  std::vector<int32_t> messages;
  int32_t aborted = 0, finished = 0, telemetry = 0, options_opened = 0;
  int32_t cancel_at = -1;  // the text entry (19 or 20) that is cancelled
  int32_t record_made = 1;
  const char16_t* long_text = nullptr;
} g_screen;

// Puts the screen services on top of the viewer's own, installed after the base setup and taken
// out before the base teardown.
class INSTANT_REPLAY_SCREENS : public INSTANT_REPLAY {
 protected:
  void SetUp() override {
    INSTANT_REPLAY::SetUp();
    g_screen = SCREEN_LOG{};
    INSTANT_REPLAY_SCREEN_SERVICES s;
    s.Ui_ShowMenuText = [](int32_t entry) { g_screen.messages.push_back(entry); };
    s.Ui_RunOptionsDialog = [](const INSTANT_REPLAY_OPTIONS*) {
      ++g_screen.options_opened;
      return -1;
    };
    // Answers 0 for a cancelled entry. Otherwise it may fill the buffer to its full capacity and
    // writes no terminator, so ending the text is left to the code that asked.
    s.Ui_AskText = [](int32_t entry, char16_t* buffer, int32_t capacity, void (*)()) {
      if (entry == g_screen.cancel_at) return 0;
      // The entry writes past what it was given room for.
      for (int32_t i = 0; i < capacity && g_screen.long_text && g_screen.long_text[i]; ++i) buffer[i] = g_screen.long_text[i];
      return 1;
    };
    // Reports the progress as finished without calling the step function it was given.
    s.Ui_RunProgress = [](int32_t, int32_t (*)(float*)) { return 1; };
    s.Replay_CanExportMedia = [] { return 1; };
    s.Replay_AbortExport = [] { ++g_screen.aborted; };
    s.Replay_FinishExport = [] { return ++g_screen.finished; };
    s.Replay_CreateMediaRecord = [](const char16_t*, const char16_t*) { return g_screen.record_made; };
    s.Presentation_MarkReplayTelemetry = [](int32_t kept) { g_screen.telemetry = kept; };
    s.Replay_IsExportReady = [] { return 1; };
    s.Main_IsResourceCacheBuilt = [] { return 1; };
    Replay_SetInstantReplayScreenServices(&s);
  }
  void TearDown() override {
    Replay_SetInstantReplayScreenServices(nullptr);
    INSTANT_REPLAY::TearDown();
  }
};

// One item toggles the timeline: result 0 is offered while the third flag is set and result 1
// while it is clear. Online play drops results 2 and 3 and the title, and the parked case drops
// only 3. The capture list moves result 8 from the end to the front and closes with 9.
TEST_F(INSTANT_REPLAY_SCREENS, TheOptionsDialogOffersItsItemsBySituation) {
  struct ITEM {
    // With menu_text set to 1 this holds a menu entry number such as 18, otherwise a text hash, so
    // the two have to be compared together.
    uint32_t text;
    int32_t menu_text, result;
  };
  struct CASE {
    const char* name;
    INSTANT_REPLAY_OPTION_CONTEXT context;
    std::vector<ITEM> items;
    uint32_t title;
    int32_t layout;
  } cases[] = {
      {"match", {0, 0, 1, 0, 0, 0}, {{0xda0f6693u, 0, 0}, {0x5b328cb4u, 0, 2}, {0xa8bd047eu, 0, 3}, {18, 1, 8}}, 0xf8a8e5b0u, 0},
      {"match, timeline hidden", {0, 0, 0, 0, 0, 0}, {{0xc080f1fau, 0, 1}, {0x5b328cb4u, 0, 2}, {0xa8bd047eu, 0, 3}, {18, 1, 8}},
       0xf8a8e5b0u, 0},
      {"online", {0, 1, 1, 0, 1, 1}, {{0xda0f6693u, 0, 0}, {18, 1, 8}}, 0, 0},
      {"parked", {0, 0, 1, 1, 0, 0}, {{0xda0f6693u, 0, 0}, {0x5b328cb4u, 0, 2}, {18, 1, 8}}, 0xf8a8e5b0u, 0},
      {"capture list", {1, 0, 1, 0, 1, 1}, {{18, 1, 8}, {0xda0f6693u, 0, 0}, {13, 1, 7}, {23, 1, 5}, {12, 1, 9}}, 0xf8a8e5b0u, 1},
      {"capture list, no media, odd buffer", {1, 0, 0, 0, 0, 0}, {{18, 1, 8}, {0xc080f1fau, 0, 1}, {12, 1, 9}}, 0xf8a8e5b0u, 0},
  };
  for (const CASE& c : cases) {
    const INSTANT_REPLAY_OPTIONS o = Replay_BuildInstantReplayOptions(c.context);
    // Fatal on purpose: the loop below indexes the expected items by the built count and would run
    // past them if the counts differed.
    ASSERT_EQ(o.count, static_cast<int32_t>(c.items.size())) << c.name;
    for (int32_t i = 0; i < o.count; ++i) {
      EXPECT_EQ(o.items[i].text, c.items[i].text) << c.name << " " << i;
      EXPECT_EQ(o.items[i].menu_text, c.items[i].menu_text) << c.name << " " << i;
      EXPECT_EQ(o.items[i].result, c.items[i].result) << c.name << " " << i;
    }
    EXPECT_EQ(o.title, c.title) << c.name;
    EXPECT_EQ(o.layout, c.layout) << c.name;
  }
}

// Without marked ends there is nothing to cut, so keeping the clip reports it as kept and leaves
// the window's length alone.
TEST_F(INSTANT_REPLAY_SCREENS, KeepingWithoutASpanLeavesTheStreamAndWithoutTheExportModuleOptionsKeep) {
  REPLAY_STREAM* s = Record(5.0f);
  g_in.klass[0] = 1;
  View(s, 0);
  const float window = Replay_GetWindowLength(s);
  Replay_KeepInstantReplayClip();
  EXPECT_EQ(g_screen.telemetry, 1);
  EXPECT_EQ(Replay_GetWindowLength(s), window);

  // No ready export module: the options button keeps the whole clip at
  // once, no dialog.
  INSTANT_REPLAY_SCREEN_SERVICES sv = Replay_GetInstantReplayScreenServices();
  // A null service stands for an export module that is not there, which is a different case from
  // one that answers 0.
  sv.Replay_IsExportReady = nullptr;
  Replay_SetInstantReplayScreenServices(&sv);
  g_screen.telemetry = 0;
  g_in.pressed[0] = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT].options;
  Replay_UpdateInstantReplayScreen(nullptr, 1.0f / 60);
  EXPECT_EQ(g_screen.options_opened, 0);
  EXPECT_EQ(g_screen.telemetry, 1);
  EXPECT_EQ(Replay_GetInstantReplayMode(), INSTANT_REPLAY_MODE_VIEWING);
  // With it the same button opens the dialog.
  sv.Replay_IsExportReady = [] { return 1; };
  Replay_SetInstantReplayScreenServices(&sv);
  // The options button is still pressed, so this update repeats the same input and only the
  // service has changed.
  Replay_UpdateInstantReplayScreen(nullptr, 1.0f / 60);
  EXPECT_EQ(g_screen.options_opened, 1);
}

// Entry 19 asks for the title and entry 20 for the description. Cancelling either one aborts the
// export with no message; otherwise message 22 follows a record that was made and 37 one that was
// not. In every case the mode goes back to viewing.
TEST_F(INSTANT_REPLAY_SCREENS, TheUploadEndsWithItsMessageAndACancelledEntryAbortsSilently) {
  struct CASE {
    int32_t cancel_at, record_made;
    std::vector<int32_t> messages;
    int32_t aborted;
  } cases[] = {
      {-1, 1, {22}, 0},
      {-1, 0, {37}, 0},
      {19, 1, {}, 1},
      {20, 1, {}, 1},
  };
  // Longer than both limits, 90 and 256, so each entry is filled to its end. The log keeps a
  // pointer into this string, which therefore has to outlive the uploads.
  std::u16string long_text(400, u'x');
  for (const CASE& c : cases) {
    g_screen = SCREEN_LOG{};
    g_screen.cancel_at = c.cancel_at;
    g_screen.record_made = c.record_made;
    g_screen.long_text = long_text.c_str();
    Replay_SetInstantReplayMode(INSTANT_REPLAY_MODE_EXPORTING);
    Replay_UploadInstantReplayExport();
    EXPECT_EQ(g_screen.messages, c.messages) << c.cancel_at;
    EXPECT_EQ(g_screen.aborted, c.aborted) << c.cancel_at;
    EXPECT_EQ(Replay_GetInstantReplayMode(), INSTANT_REPLAY_MODE_VIEWING);
  }
  // The texts stay within 90 and 256 characters, terminated.
  g_screen = SCREEN_LOG{};
  g_screen.long_text = long_text.c_str();
  Replay_UploadInstantReplayExport();
  // The length is counted up to the terminator, so this checks both the limit and that the text
  // was ended there.
  EXPECT_EQ(std::u16string(Replay_GetInstantReplayTitle()).size(), 90u);
  EXPECT_EQ(std::u16string(Replay_GetInstantReplayDescription()).size(), 256u);
}

TEST_F(INSTANT_REPLAY_SCREENS, TheLegendNamesTheCameraAndTheMarkingStep) {
  REPLAY_STREAM* s = Record(2.0f);
  View(s, 0);
  INSTANT_REPLAY_STATE& st = Replay_GetInstantReplayState();
  st.flags &= ~INSTANT_REPLAY_CAMERA_MOVED;
  st.camera_choice = 10;
  EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_CAMERA, 0, 1), 0xaf63f2d8u);
  st.camera_choice = 1;
  EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_CAMERA, 0, 1), 0xc451ea0au);
  st.flags |= INSTANT_REPLAY_CAMERA_MOVED;
  EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_CAMERA, 0, 1), 0x9b7f57c3u);
  // The moved flag is still set from the step before, yet the text is different again: for choice
  // 0 the flag does not decide the name.
  st.camera_choice = 0;
  EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_CAMERA, 0, 1), 0xd06b6175u);
  // With marking at 1 neither button has a text. Steps 2 and 3 share their button texts and differ
  // in the prompt, and mode 9 changes the prompt alone.
  struct CASE {
    uint32_t mode, marking, prompt, a, b;
  } cases[] = {
      {0, 0, 0, 0xb0e023b8u, Replay_GetMenuText(2)},
      {8, 1, 1528131698u, 0, 0},
      {8, 2, 0xa0943036u, 0x87176c7cu, 0xf98cd9ceu},
      {8, 3, 0xc201515au, 0x87176c7cu, 0xf98cd9ceu},
      {9, 3, 0x8bf6671bu, 0x87176c7cu, 0xf98cd9ceu},
  };
  for (const CASE& c : cases) {
    Replay_SetInstantReplayMode(c.mode);
    Replay_SetInstantReplayMarking(c.marking);
    EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_PROMPT, 0, 1), c.prompt) << c.marking;
    EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_BUTTON_A, 0, 1), c.a) << c.marking;
    EXPECT_EQ(Replay_GetInstantReplayLegendText(INSTANT_REPLAY_LEGEND_BUTTON_B, 0, 1), c.b) << c.marking;
  }
}

}  // namespace instant_replay_test

namespace instant_replay_test {

struct PICKER_LOG {
  PLAYERDATA* players = nullptr;
  uint32_t colour = 0;
  float fade = 0.0f, weight = 0.0f;
  int32_t packages = 0;
} g_picker;

TEST_F(REPLAY_MENUS, ThePickerMovesOnlyOntoFilledEntriesAndClampsWhenTheTeamSwitches) {
  // Static, because the stubs below cannot capture and have to reach them directly. Players 0 to 4
  // belong to the home team and 5 to 7 to the away team.
  static PLAYERDATA players[8];
  static TEAMDATA home, away;
  // Starts from the services the fixture installed, so the sound stub stays in place while the
  // others are added.
  REPLAY_MENU_SERVICES s = Replay_GetMenuServices();
  s.GameMode_GetHomeTeam = [] { return static_cast<const TEAMDATA*>(&home); };
  s.GameMode_GetAwayTeam = [] { return static_cast<const TEAMDATA*>(&away); };
  s.FrontEnd_GetChosenSide = [] { return 1; };  // the user plays at home
  s.FrontEnd_FillHighlightEntries = [](const TEAMDATA* team, const PLAYERDATA* entries[13]) {
    const int n = team == &home ? 5 : 3;
    for (int i = 0; i < n; ++i) entries[i] = &players[(team == &home ? 0 : 5) + i];
  };
  // Only players[1], the home team's entry 1, is without a package; the last selection in this
  // test depends on it.
  s.Replay_HasHighlightPackage = [](const PLAYERDATA* p) { return p != &players[1] ? 1 : 0; };
  s.Replay_StartPackageReel = [](const PLAYERDATA*, uint32_t colour, float fade, float weight) {
    g_picker.colour = colour, g_picker.fade = fade, g_picker.weight = weight;
    return ++g_picker.packages;
  };
  Replay_SetMenuServices(&s);
  Replay_EnterHighlightPicker();
  REPLAY_PICKER& p = Replay_GetPicker();
  EXPECT_EQ(p.team, &home);
  Replay_PickerPreviousEntry();  // at 0: nothing
  EXPECT_TRUE(g_menu_sounds.empty());
  for (int i = 0; i < 6; ++i) Replay_PickerNextEntry();
  EXPECT_EQ(p.selected, 4) << "no further than the last filled entry";
  EXPECT_EQ(Replay_GetPickerScroll(), -84.0f);
  Replay_SwitchPickerTeam();
  EXPECT_EQ(p.team, &away);
  // The selection was 4, but the away team fills three entries, so it is brought back to the last
  // one, 2.
  EXPECT_EQ(p.selected, 2) << "clamped to the away team's entries";
  EXPECT_EQ(g_menu_sounds.back(), REPLAY_MENU_SOUND_SWITCH);
  EXPECT_EQ(Replay_SelectPickerEntry(nullptr), 1);
  EXPECT_EQ(g_picker.colour, 0xff101010u);
  EXPECT_EQ(g_picker.fade, 0.5f);
  EXPECT_EQ(g_picker.weight, 0.59f);
  Replay_SwitchPickerTeam();
  p.selected = 1;  // a player without a package
  EXPECT_EQ(Replay_SelectPickerEntry(nullptr), 0);
  // Still 1 from the away team's selection: the refused entry started no reel.
  EXPECT_EQ(g_picker.packages, 1);
}

}  // namespace instant_replay_test
