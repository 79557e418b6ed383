// Press photos: the camera solver's centre, samples, blocked line, weights
// and zoom; requests, shots waiting for their clip, filed pages and their
// limits; the photo spots and the placement from a heading.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/math/angle.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/overlay/pressbook/photo_spots.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/replay_queries.h"
#include "presentation/replay/director_events.h"
#include "engine/memory/window.h"

namespace pressbook_capture_test {

// The positions and headings that the fake services report. Headings are 16-bit angles with 65536
// units to a turn, so 16384 is a quarter turn.
struct ACTOR_STATE {
  float point[4] = {0, 0, 0, 1};
  uint16_t heading = 0;
};

// What the fake services read and record. A test changes a field before a call to steer the solver
// or the shot slots, then reads the counters afterwards.
struct WORLD {
  ACTOR_STATE actors[4];
  uint8_t* block = nullptr;  // the actors' addresses, inside the window
  int32_t capturing = 1;
  float capture_time = 1.0f;
  int32_t hidden_calls = 0;
  void (*done)(int32_t) = nullptr;
  int32_t stores = 0;
  float camera_fov = 40.0f;
  int32_t has_ball = 0;
  float ball[4] = {0, 0, 0, 1};
};
// The service lambdas capture nothing, so they reach the running test's data through this pointer.
// It is valid only between SetUp and TearDown.
WORLD* world = nullptr;

// Actors are only addresses 64 bytes apart; no GAME_ACTOR is built here. Actor(1) is block + 128,
// and Index turns that back into 128 / 64 - 1 = 1. Index suits only pointers made by Actor for 0
// to 3, because its result goes straight into actors[4].
GAME_ACTOR* Actor(int32_t i) { return reinterpret_cast<GAME_ACTOR*>(world->block + 64 * (i + 1)); }
int32_t Index(const GAME_ACTOR* a) {
  return static_cast<int32_t>((reinterpret_cast<const uint8_t*>(a) - world->block) / 64 - 1);
}

class Pressbook : public ::testing::Test {
 public:
  // Copies the real service tables before overwriting them, so that TearDown can put them back.
  // Both tables are emptied first, which means a test that needs a further service, such as the
  // sight test, has to install it itself.
  void SetUp() override {
    saved_queries = Overlay_GetReplayQueryServices();
    saved = Overlay_GetPressbookServices();
    world = &w;
    // Static, so the pages are allocated by the first test and reused by the later ones. Actor
    // addresses therefore stay the same from test to test.
    static uint8_t* block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    w.block = block;
    OVERLAY_REPLAY_QUERY_SERVICES& q = Overlay_GetReplayQueryServices();
    q = {};
    // The joint index is ignored: every joint of an actor sits at its one point.
    q.Overlay_GetLiveJointPosition = [](const GAME_ACTOR* a, int32_t, float out[4]) {
      std::memcpy(out, world->actors[Index(a)].point, 16);
    };
    q.Overlay_GetLiveHeading = [](const GAME_ACTOR* a, uint16_t* out) { *out = world->actors[Index(a)].heading; };
    // The direction asked for is ignored and the flat facing is returned as (sin, 0, cos), so
    // heading 0 faces +z and 16384 faces +x.
    q.Overlay_TransformLiveDirection = [](const GAME_ACTOR* a, int32_t, const float*, float out[4]) {
      float s, c;
      Util_AngleSinCos(world->actors[Index(a)].heading, &s, &c);
      out[0] = s, out[1] = 0, out[2] = c, out[3] = 0;
    };
    PRESSBOOK_SERVICES& s = Overlay_GetPressbookServices();
    s = {};
    s.Replay_IsCapturing = [] { return world->capturing; };
    s.Replay_GetCaptureTime = [](const DIRECTOR_EVENT*) { return world->capture_time; };
    // Checks that each stored piece is category 3 and half a second long, then keeps the callback
    // instead of calling it. The clip stays unfinished until a test calls done. Only the latest
    // callback is kept.
    s.Replay_StorePiece = [](int32_t category, float t0, float t1, void (*done)(int32_t)) {
      EXPECT_EQ(category, 3);
      EXPECT_FLOAT_EQ(t1 - t0, 0.5f);
      world->done = done;
      ++world->stores;
      return 1;
    };
    s.Replay_GetStoreValue = [] { return 77; };
    s.Rules_GetPeriod = [] { return 2; };
    s.Rules_GetGameClock = [] { return 301.5f; };
    // Hides nobody, and counts its calls so that a test can tell how many headings the solver
    // tried.
    s.Camera_IsActorHidden = [](const float*, const GAME_ACTOR*, int32_t point, int32_t mask) {
      EXPECT_EQ(point, 2);
      EXPECT_EQ(mask, 37);
      ++world->hidden_calls;
      return 0;
    };
    // Hands the solver's position and focus back unchanged and starts the view at camera_fov, so
    // any other field of view in a result comes from the solver's own zoom or narrowing.
    s.Camera_FramePhoto = [](const float* p, const float* f, const GAME_ACTOR*, const GAME_ACTOR*, int32_t,
                             PHOTO_CAMERA_FRAME* out) {
      std::memcpy(out->position, p, 16);
      std::memcpy(out->focus, f, 16);
      out->field_of_view = world->camera_fov;
      out->lens = 35.0f;
    };
    s.Ball_GetPosition = [](float out[4]) {
      std::memcpy(out, world->ball, 16);
      return world->has_ball;
    };
    // A fixed seed makes the random headings, captions and spots repeat from run to run, so the
    // tests that count outcomes give the same counts each time.
    Overlay_GetPresentationRandom().Seed(99);
    Replay_ResetHistory();
    Overlay_ResetPressbookCapture();
  }
  // Capture and history are cleared while the fakes are still installed. world goes to null last,
  // since the fakes dereference it without a check.
  void TearDown() override {
    Overlay_ClearPressbookCapture();
    Replay_ClearHistory();
    Overlay_GetReplayQueryServices() = saved_queries;
    Overlay_GetPressbookServices() = saved;
    world = nullptr;
  }

  PHOTO_RECORD Record(int32_t kind, int32_t a = 0) {
    PHOTO_RECORD r = {};
    r.actor_a = Actor(a);
    r.kind = kind;
    r.score = 1.0f;
    return r;
  }
  // Takes a photo and runs the frames until its clip is stored.
  bool FilePage(PHOTO_RECORD r, int32_t clip) {
    // The record is passed by value, so the caller's copy does not show what was filed. The 0.3 s
    // frame is enough to reach Replay_StorePiece, which sets done; calling done by hand then plays
    // the finished store. True means that the callback ran, not that a page was added: it is also
    // true for clip -1.
    if (!Overlay_TakePhoto(&r)) return false;
    Overlay_UpdatePressbookCapture(0.3f);
    if (!w.done) return false;
    w.done(clip);
    w.done = nullptr;
    return true;
  }

  WORLD w;
  OVERLAY_REPLAY_QUERY_SERVICES saved_queries;
  PRESSBOOK_SERVICES saved;
};

// With B at 300 the midpoint would be 150, but the centre stops 100 from A. With B at 60 the
// midpoint, 30, is within that limit and is used as it is.
TEST_F(Pressbook, TwoSubjectsFarApartCentreTheSearchOneHundredFromTheFirst) {
  struct CASE {
    float bx;
    float centre_x;
  } cases[] = {{300.0f, 100.0f}, {60.0f, 30.0f}};
  for (const CASE& c : cases) {
    w.actors[1].point[0] = c.bx;
    PHOTO_RECORD r = Record(30);
    // The window 10923 to 32768 is 60 to 180 degrees. The last argument, when negative, asks for
    // the default random zoom; 1.0 leaves the field of view alone.
    ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), Actor(1), 6, 10923, 32768, 30, 0, 1, -1.0f), 1);
    EXPECT_NEAR(r.focus[0], c.centre_x, 1e-3f) << c.bx;
    EXPECT_NEAR(r.focus[2], 0.0f, 1e-3f);
  }
}

TEST_F(Pressbook, AZeroWindowTestsOneHeadingAlongTheFacing) {
  w.actors[0].heading = 0;
  PHOTO_RECORD r = Record(30);
  // Both window ends are 0, so there is a single heading to try and the hidden test runs once.
  // Heading 0 puts the camera on the +z side of the actor, at the 1463.04 edge.
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 30, 0, 1, -1.0f), 1);
  EXPECT_EQ(w.hidden_calls, 1);
  EXPECT_NEAR(r.position[0], 0.0f, 1e-2f);
  EXPECT_NEAR(r.position[2], 1463.04f, 1e-2f);
  // Flipped, it looks the other way.
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 30, 1, 1, -1.0f), 1);
  EXPECT_NEAR(r.position[2], -1463.04f, 1e-2f);
}

TEST_F(Pressbook, AHeadingOnTheLineBetweenTheSubjectsIsNeverChosen) {
  w.actors[1].point[2] = 300.0f;  // B straight ahead: the line's heading is 0
  // About 424 units, or 2.3 degrees: the angle that 12.192 to the side makes at a distance of 300.
  const int32_t blocked = static_cast<int32_t>(Util_Atan2Angle16(12.192f, 300.0f));
  int32_t near_line = 0;
  // The heading is drawn at random, so a single solve would prove little.
  for (int i = 0; i < 300; ++i) {
    PHOTO_RECORD r = Record(30);
    ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), Actor(1), 6, 10923, 32768, 30, 0, 1, -1.0f), 1);
    // Measured from the search centre, not from A: the subjects are 300 apart, so the centre lies
    // at z = 100.
    const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(r.position[0] - 0.0f, r.position[2] - 100.0f));
    if (std::abs(h) < blocked) ++near_line;
  }
  EXPECT_EQ(near_line, 0);
}

// A weight is a centre factor times a factor for the run on each side. The centre factor falls in
// a straight line from 1 at 10.5 to 0.2 at sample 0. The side factors checked here fit (count - 2)
// / 6, where the count includes the sample itself: 2 gives 0, 3 gives 1/6 and 8 gives the full 1.
TEST_F(Pressbook, SampleWeightsFollowTheRunsOfValidSamples) {
  const int32_t n = 21;
  // Marks the listed samples valid, weighs all 21 and returns the weight of the one at index at.
  auto weigh = [&](std::initializer_list<int32_t> ones, int32_t at) {
    int32_t valid[n] = {};
    for (int32_t i : ones) valid[i] = 1;
    float weights[n];
    Overlay_WeighPhotoSamples(valid, n, weights);
    return weights[at];
  };
  // A lone valid sample among invalid ones.
  EXPECT_EQ(weigh({10}, 10), 0.0f);
  // A run reaching the last sample: the left count alone decides.
  const float centre = 1.0f - 0.8f * std::fabs(10.5f - 12) / 10.5f;
  // Sample 12 has only 11 and itself on the left, which makes 2. Starting the run at 10 makes 3,
  // and starting it at 5 makes 8. The centre factor for 12 is 1 - 0.8 * 1.5 / 10.5, about 0.886.
  EXPECT_EQ(weigh({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 12), 0.0f);                    // 2 on its left
  EXPECT_NEAR(weigh({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 12), centre / 6, 1e-6f);  // 3
  EXPECT_NEAR(weigh({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 12), centre, 1e-6f);  // 8
  // An inner run needs three on each side.
  EXPECT_EQ(weigh({8, 9, 10}, 9), 0.0f);
  // Sample 9 counts 7, 8, 9 on one side and 9, 10, 11 on the other. Each side gives 1/6, hence the
  // division by 36.
  EXPECT_NEAR(weigh({7, 8, 9, 10, 11}, 9), (1.0f - 0.8f * 1.5f / 10.5f) / 36, 1e-6f);
  // A run starting at the first sample counts fifty more on its left.
  EXPECT_NEAR(weigh({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0), 0.2f, 1e-6f);
}

TEST_F(Pressbook, TheDefaultZoomShrinksTheFieldOfViewToThreeQuartersUpToNineTenthsNeverBelow18) {
  // From 40 the result lies between 30 and 36. From 20 the range would be 15 to 18, so the floor
  // of 18 leaves 18 as the only result.
  for (float fov : {40.0f, 20.0f}) {
    w.camera_fov = fov;
    for (int i = 0; i < 50; ++i) {
      PHOTO_RECORD r = Record(30);
      ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 10923, 32768, 30, 0, 1, -1.0f), 1);
      EXPECT_GE(r.field_of_view, std::max(18.0f, 0.75f * fov));
      EXPECT_LE(r.field_of_view, std::max(18.0f, 0.9f * fov));
      EXPECT_EQ(r.lens, 35.0f);
      EXPECT_NEAR(std::hypot(r.up[0], r.up[1]), 1.0f, 1e-5f);
      // 2731 units are 15 degrees, so the camera may roll up to 7.5 degrees either way.
      EXPECT_LE(std::fabs(r.up[0]), std::sin(2731.0f / 2 * KZANGLE_TO_RADIANS) + 1e-5f);
    }
  }
}

TEST_F(Pressbook, AnOutOfFrameBallNarrowsTheViewOnlyForKindsThatKeepIt) {
  // The zoom argument is 1.0 throughout, so only the ball can change the view. The zero window
  // fixes the camera at z = 1463.04, looking back at the origin.
  w.has_ball = 1;
  w.ball[0] = 0.0f, w.ball[1] = 0.0f, w.ball[2] = 0.0f;  // at the focus: in frame
  PHOTO_RECORD r = Record(1);
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 1, 0, 1, 1.0f), 1);
  EXPECT_FLOAT_EQ(r.field_of_view, 40.0f);
  // Behind the camera the ball stops the narrowing at once.
  w.ball[2] = 5000.0f;
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 1, 0, 1, 1.0f), 1);
  EXPECT_FLOAT_EQ(r.field_of_view, 40.0f);
  // Far to the side: narrowed below 18 and left there, a degree at a time.
  w.ball[0] = 5000.0f, w.ball[2] = 0.0f;
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 1, 0, 1, 1.0f), 1);
  // The steps go from 40 down to 17, the first value below 18. The ball is still out of frame
  // there, so it is the limit that ends the loop.
  EXPECT_FLOAT_EQ(r.field_of_view, 17.0f);
  // The record was made as kind 1, so it is the kind argument that switches the narrowing off.
  ASSERT_EQ(Overlay_SolvePhotoCamera(&r, Actor(0), nullptr, 6, 0, 0, 30, 0, 1, 1.0f), 1);  // kind 30 skips it
  EXPECT_FLOAT_EQ(r.field_of_view, 40.0f);
}

TEST_F(Pressbook, AngleWindowInterpolationIsClampedAndRounded) {
  EXPECT_EQ(Overlay_InterpolateAngleWindow(0, 0, 32768, 10923, 32768), 10923);
  // Halfway between 10923 and 32768 is 21845.5, which rounds up to 21846.
  EXPECT_EQ(Overlay_InterpolateAngleWindow(16384, 0, 32768, 10923, 32768), 21846);  // 120.0009 degrees
  EXPECT_EQ(Overlay_InterpolateAngleWindow(-5000, 0, 32768, 10923, 32768), 10923);
  // Either sign is accepted, because 32768 and -32768 are the same half turn.
  EXPECT_EQ(std::abs(Overlay_InterpolateAngleWindow(32768, 0, 32768, 10923, 32768)), 32768);
}

TEST_F(Pressbook, AShotFilesAPageWithItsCaptionTimeAndClip) {
  PHOTO_RECORD r = Record(18);
  r.request_id = 5;
  ASSERT_TRUE(FilePage(r, 42));
  ASSERT_EQ(Overlay_GetPressbookPageCount(), 1);
  const PHOTO_RECORD* p = Overlay_GetPressbookPage(0);
  // Kind 18 has several captions and one is drawn at random, so any of these three is right.
  EXPECT_TRUE(p->caption_id == 0x650eae26 || p->caption_id == 0xf0ae4462 || p->caption_id == 0xb53e934b);
  EXPECT_EQ(p->period, 2);
  EXPECT_FLOAT_EQ(p->game_clock, 301.5f);
  EXPECT_EQ(p->clip_id, 42);
  EXPECT_EQ(p->store_value, 77);
  EXPECT_EQ(p->actor_a.get(), Actor(0));
  // Filing a page also adds an event with id 110 to the replay history.
  EXPECT_EQ(Replay_GetEventId(Replay_GetNewestEvent()), 110);
  EXPECT_EQ(Overlay_FindPressbookPage(5), p);
  // A failed piece only frees its slot.
  ASSERT_FALSE(FilePage(Record(18), -1) && Overlay_GetPressbookPageCount() != 1);
  // The callback ran here too, so FilePage's result says nothing about the page; the unchanged
  // count shows that clip -1 added none.
  EXPECT_EQ(Overlay_GetPressbookPageCount(), 1);
}

TEST_F(Pressbook, CaptionsAreUniformOverTheKindsRowsAndZeroWithoutOne) {
  std::map<uint32_t, int32_t> seen;
  // Four captions over 3000 draws give 750 each. The allowance of 100 is about four standard
  // deviations.
  for (int i = 0; i < 3000; ++i) ++seen[Overlay_PickPhotoCaption(42)];
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [id, count] : seen) EXPECT_NEAR(count, 750, 100) << std::hex << id;
  for (int32_t kind : {5, 9, 21, 46, 50}) EXPECT_EQ(Overlay_PickPhotoCaption(kind), 0u);
}

TEST_F(Pressbook, AMomentNeverCapturedIsDroppedFourSecondsAfterTheShot) {
  // A negative capture time stands for a moment that the replay has not captured, so the shot
  // keeps waiting and never asks for a clip.
  w.capture_time = -1.0f;
  PHOTO_RECORD r = Record(30);
  ASSERT_EQ(Overlay_TakePhoto(&r), 1);
  for (int i = 0; i < 7; ++i) Overlay_UpdatePressbookCapture(0.5f);  // 3.5 s
  EXPECT_EQ(Overlay_GetPressbookState().shots[0].active, 1);
  // The eighth half second brings the wait to 4.0 s, which is where the slot is given up.
  Overlay_UpdatePressbookCapture(0.5f);
  EXPECT_EQ(Overlay_GetPressbookState().shots[0].active, 0);
  EXPECT_EQ(w.stores, 0);
}

TEST_F(Pressbook, The257thPhotoIsNotTaken) {
  // Each clip is finished before the next photo, so the four shot slots never run out and the page
  // limit is what stops the last one. Clip ids start at 0, which has to count as a good clip.
  for (int i = 0; i < 256; ++i) ASSERT_TRUE(FilePage(Record(30), i)) << i;
  EXPECT_EQ(Overlay_GetPressbookPageCount(), 256);
  PHOTO_RECORD r = Record(30);
  EXPECT_EQ(Overlay_TakePhoto(&r), 0);
}

TEST_F(Pressbook, ShotsAreRefusedWithoutCaptureSubjectOrFreeSlot) {
  PHOTO_RECORD none = {};
  EXPECT_EQ(Overlay_TakePhoto(&none), 0);
  w.capturing = 0;
  PHOTO_RECORD r = Record(30);
  EXPECT_EQ(Overlay_TakePhoto(&r), 0);
  EXPECT_EQ(Overlay_RequestGameplayPhoto(Actor(0), nullptr, nullptr, 0, 3, 1.0f), 0);
  w.capturing = 1;
  // Four shots capturing: a fifth has no slot.
  for (int i = 0; i < 4; ++i) {
    PHOTO_RECORD s = Record(30);
    ASSERT_EQ(Overlay_TakePhoto(&s), 1);
  }
  // One frame starts all four stores. No done callback is called, so the slots stay taken.
  Overlay_UpdatePressbookCapture(0.3f);
  EXPECT_EQ(w.stores, 4);
  EXPECT_EQ(Overlay_TakePhoto(&r), 0);
}

TEST_F(Pressbook, RequestsTakeTwoSlotsAndExpireBelowMinusThreeSeconds) {
  w.capturing = 0;
  PHOTO_RECORD r = Record(30);
  EXPECT_EQ(Overlay_AddPhotoRequest(&r, 1.0f), 1);
  EXPECT_EQ(Overlay_AddPhotoRequest(&r, 1.0f), 2);
  EXPECT_EQ(Overlay_AddPhotoRequest(&r, 1.0f), 0);
  // The time counts down from 1.0, so four seconds reach exactly -3, which is still kept; the next
  // half second goes below it.
  for (int i = 0; i < 4; ++i) Overlay_UpdatePressbookCapture(1.0f);  // -3: kept
  EXPECT_EQ(Overlay_GetPressbookState().requests[0].active, 1);
  Overlay_UpdatePressbookCapture(0.5f);
  EXPECT_EQ(Overlay_GetPressbookState().requests[0].active, 0);
  // With capture on the request is taken on the next frame.
  w.capturing = 1;
  // The refused third request used up no id, so the next one is 3.
  EXPECT_EQ(Overlay_AddPhotoRequest(&r, 1.0f), 3);
  // A frame of 0 s leaves the request's time at 1.0: once capture is on, a request does not wait
  // for it to run down.
  Overlay_UpdatePressbookCapture(0.0f);
  EXPECT_EQ(Overlay_GetPressbookState().requests[0].active, 0);
  EXPECT_EQ(Overlay_GetPressbookState().shots[0].record.request_id, 3);
}

TEST_F(Pressbook, RemovalByIdShiftsThePagesDownAndLoadingRefusesTooMany) {
  for (int32_t id : {1, 2, 1, 3}) {
    PHOTO_RECORD r = Record(30);
    r.request_id = id;
    ASSERT_TRUE(FilePage(r, id * 10));
  }
  // Id 0 marks a page without a request and must match nothing, or one removal would take all such
  // pages.
  Overlay_RemovePressbookEntries(0);
  EXPECT_EQ(Overlay_GetPressbookPageCount(), 4);
  // Takes out both pages with id 1, the first and the third. Pages 2 and 3 close up in their old
  // order, and the freed entries are zeroed.
  Overlay_RemovePressbookEntries(1);
  ASSERT_EQ(Overlay_GetPressbookPageCount(), 2);
  EXPECT_EQ(Overlay_GetPressbookPage(0)->request_id, 2);
  EXPECT_EQ(Overlay_GetPressbookPage(1)->request_id, 3);
  EXPECT_EQ(Overlay_GetPressbookState().pages[2].request_id, 0);

  static uint8_t entries[257 * 160];
  std::memset(entries, 0, sizeof(entries));
  // Saved entries are 160 bytes each, so this is the second one.
  reinterpret_cast<PHOTO_RECORD*>(entries + 160)->request_id = 9;
  Overlay_LoadPressbookPages(257, entries);
  EXPECT_EQ(Overlay_GetPressbookPageCount(), 2);
  // The count was already 2 before this load, so it is the id 9 in the second page, which held 3,
  // that proves the pages were replaced.
  Overlay_LoadPressbookPages(2, entries);
  EXPECT_EQ(Overlay_GetPressbookPageCount(), 2);
  EXPECT_EQ(Overlay_GetPressbookPage(1)->request_id, 9);
}

TEST_F(Pressbook, SimilarPhotosBySubjectAndEventOrLimitedKind) {
  uint8_t* events[2] = {w.block + 4096, w.block + 4112};  // records inside the window
  ASSERT_EQ(Overlay_RequestGameplayPhoto(Actor(0), nullptr, events[0], 4, 3, 2.0f), 1);
  EXPECT_EQ(Overlay_HasSimilarPhoto(Actor(0), events[0], 3), 1);  // in progress: the shot slot
  EXPECT_EQ(Overlay_HasSimilarPhoto(Actor(0), events[1], 3), 0);
  EXPECT_EQ(Overlay_HasSimilarPhoto(Actor(1), events[0], 3), 0);
  // Nothing similar when asked again for the same moment.
  EXPECT_EQ(Overlay_RequestGameplayPhoto(Actor(0), nullptr, events[0], 4, 3, 2.0f), 0);
  EXPECT_EQ(Overlay_GetPressbookState().shots[0].record.anim_event_value, 4u);
  // A limited kind: a page of it is enough for its actor; another actor
  // is refused one time in two.
  PHOTO_RECORD r = Record(49);
  ASSERT_TRUE(FilePage(r, 1));
  // Asked with a different event and many times over: for the same actor the answer depends on
  // neither the event nor a random draw.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Overlay_HasSimilarPhoto(Actor(0), events[1], 49), 1);
  int32_t yes = 0;
  for (int i = 0; i < 400; ++i) yes += Overlay_HasSimilarPhoto(Actor(1), events[1], 49);
  // 400 even draws have a standard deviation of 10, so the allowance of 40 is four of them.
  EXPECT_NEAR(yes, 200, 40);
}

// ---- photo spots ----

TEST_F(Pressbook, NoSpotWhenTheSubjectOrTheBallIsOutsideEveryBox) {
  w.has_ball = 1;
  PHOTO_CAMERA_RECORD cam = {};
  // Height and x stay inside the box throughout; only z moves, with -900 inside and 0 outside.
  // Subject and ball are put outside in turn, so each check has to refuse on its own.
  w.actors[0].point[0] = 100, w.actors[0].point[1] = 100, w.actors[0].point[2] = 0;
  w.ball[0] = 100, w.ball[1] = 100, w.ball[2] = -900;
  EXPECT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 0);
  w.actors[0].point[2] = -900, w.ball[2] = 0;
  EXPECT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 0);
  w.ball[2] = -900;
  EXPECT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 1);
}

TEST_F(Pressbook, ThePitchIsClampedBothWays) {
  w.has_ball = 1;
  w.actors[0].point[0] = 100, w.actors[0].point[1] = 100, w.actors[0].point[2] = -900;
  std::memcpy(w.ball, w.actors[0].point, 16);  // only spot 1 holds it
  struct CASE {
    float target_y;
    float pitch_degrees;
  } cases[] = {{300.0f, -20.0f}, {-900.0f, -35.0f}};
  for (const CASE& c : cases) {
    PHOTO_CAMERA_RECORD cam = {};
    cam.target[0] = 100, cam.target[1] = c.target_y, cam.target[2] = -900;
    ASSERT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 1);
    EXPECT_EQ(cam.position[0], 50.0f);
    // The pitch is taken from the returned target and position, since the clamp changes what was
    // passed in. A target at 300 still ends 20 degrees below level, and one at -900 stops at 35
    // below.
    const float dy = cam.target[1] - cam.position[1];
    const float dh = std::hypot(cam.target[0] - cam.position[0], cam.target[2] - cam.position[2]);
    EXPECT_NEAR(std::atan2(dy, dh) * 180.0f / 3.14159265f, c.pitch_degrees, 0.05f);
    EXPECT_GE(cam.field_of_view, 22.0f);
    EXPECT_LT(cam.field_of_view, 23.0f);
    EXPECT_EQ(cam.camera_value, -5.0f);
  }
}

TEST_F(Pressbook, EligibleSpotsAreChosenWithEqualChances) {
  w.has_ball = 1;
  w.actors[0].point[0] = 100, w.actors[0].point[1] = 100, w.actors[0].point[2] = -1100;
  std::memcpy(w.ball, w.actors[0].point, 16);  // spots 1 and 3
  // The spots are told apart by the x of their position, 50 or 70. The size is checked before the
  // counts, because indexing the map would add a missing key.
  std::map<float, int32_t> by_x;
  for (int i = 0; i < 2000; ++i) {
    PHOTO_CAMERA_RECORD cam = {};
    std::memcpy(cam.target, w.actors[0].point, 16);
    ASSERT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 1);
    ++by_x[cam.position[0]];
  }
  ASSERT_EQ(by_x.size(), 2u);
  EXPECT_NEAR(by_x[50.0f], 1000, 100);
  EXPECT_NEAR(by_x[70.0f], 1000, 100);
  // A blocked sight line takes a spot out.
  Overlay_GetPressbookServices().Camera_TestSightToActor = [](const float* from, const GAME_ACTOR*) {
    // 1 means blocked. Refusing the spot at x = 70 leaves the one at 50 as the only choice.
    return from[0] == 70.0f ? 1 : 0;
  };
  PHOTO_CAMERA_RECORD cam = {};
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Overlay_PickPhotoSpot(&cam, Actor(0)), 1);
    EXPECT_EQ(cam.position[0], 50.0f);
  }
}

TEST_F(Pressbook, ACourtPointGivesAnEdgePositionAtAPhotographersHeight) {
  const float points[][4] = {{0, 0, 0, 1}, {300, 0, -1000, 1}, {-700, 100, 1400, 1}};
  for (const auto& p : points)
    for (int32_t heading = 0; heading < 65536; heading += 4099) {
      PHOTO_CAMERA_RECORD cam = {};
      Overlay_PlacePhotoCameraFromHeading(&cam, p, heading, nullptr, nullptr);
      // Lying on either pair of edges is enough, since the heading decides which edge is met
      // first.
      const bool on_x = std::fabs(std::fabs(cam.position[0]) - 792.48f) < 0.05f;
      const bool on_z = std::fabs(std::fabs(cam.position[2]) - 1463.04f) < 0.05f;
      EXPECT_TRUE(on_x || on_z) << heading << " " << cam.position[0] << " " << cam.position[2];
      EXPECT_GE(cam.position[1], 60.96f);
      EXPECT_LT(cam.position[1], 152.4f);
    }
  // Off the arena floor altogether: 400 along z.
  const float outside[4] = {0, 50, 6000, 1};
  PHOTO_CAMERA_RECORD cam = {};
  Overlay_PlacePhotoCameraFromHeading(&cam, outside, 0, nullptr, nullptr);
  // Heading 0 moves the camera 400 along +z, from 6000 to 6400. The point's own height of 50 is
  // kept, not raised to the 60.96 minimum used on the court.
  EXPECT_EQ(cam.position[2], 6400.0f);
  EXPECT_EQ(cam.position[1], 50.0f);
}

TEST_F(Pressbook, PhotoEventIdsAndLimitedKinds) {
  for (int32_t id : {30, 36, 37, 38, 40, 41, 44, 45, 46, 48, 49}) EXPECT_FALSE(Overlay_IsPhotoEventAllowed(id)) << id;
  // Includes close neighbours of the refused ids, such as 29, 31, 35, 39 and 50, so a refused
  // range that grew by one would show.
  for (int32_t id : {0, 29, 31, 35, 39, 42, 43, 47, 50}) EXPECT_TRUE(Overlay_IsPhotoEventAllowed(id)) << id;
  // Goes through every kind from 0 to 59, so an extra kind fails the test just as a missing one
  // does.
  for (int32_t kind = 0; kind < 60; ++kind)
    EXPECT_EQ(Overlay_IsPhotoMoveKind(kind), kind == 7 || kind == 30 || kind == 32 || kind == 37 || kind == 49);
}

}  // namespace pressbook_capture_test
