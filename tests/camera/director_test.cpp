// The virtual director: the shot stack (against a model over random
// sequences), arming and firing conditions, cuts, blends and countdowns,
// the random deviate, reel cues in both directions, subjects, stories,
// disarming, registers and the operation rows' bounds.
#include <gtest/gtest.h>

#include "engine/hash/name_hash.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/director/director.h"
#include "camera/sites/site_choice.h"
#include "tests/support/director_services.h"
#include "camera/director/director_natives.h"
#include "camera/director/director_stories.h"
#include "engine/math/random.h"

namespace director_test {

// The lambdas in Services capture nothing, so what they read or count lives at namespace scope.
// SetUp puts all of these back, so no test sees values left by another.
int32_t raised = 0;
std::vector<int32_t> channels_busy;
int32_t reel_playing = 0;
float reel_time = 0.0f, reel_rate = 1.0f, target_rate = 1.0f;
int32_t reel_phase = -1;
std::vector<float> event_times;  // newest first

CAMERA_SERVICES Services() {
  CAMERA_SERVICES s = director_services::WithDirector();
  // The comparison adds 1 for the director's own event and 0 for other events.
  s.ScriptBind_RaiseGameEvent = [](int32_t e) { raised += e == CAMERA_DIRECTOR_EVENT; };
  s.Script_IsChannelBusy = [](int32_t c) {
    for (int32_t b : channels_busy)
      if (b == c) return 1;
    return 0;
  };
  s.Overlay_GetPlayingReel = [] { return reel_playing; };
  s.Replay_GetReelTime = [] { return reel_time; };
  s.Replay_GetPlaybackRate = [] { return reel_rate; };
  s.Replay_GetTargetPlaybackRate = [] { return target_rate; };
  s.Replay_GetCurrentReelPhase = [] { return reel_phase; };
  s.Replay_FindEventReelTime = [](int32_t, int32_t older, float* t) {
    // An index outside the list returns 0 and leaves t unwritten; index 0 is the newest event.
    if (older < 0 || older >= static_cast<int32_t>(event_times.size())) return 0;
    *t = event_times[static_cast<size_t>(older)];
    return 1;
  };
  return s;
}

// Gives each test a freshly started camera system with fake services. Camera_Init runs after the
// services are installed and Camera_Shutdown before they are withdrawn, so both can call them. The
// services are a member, which lets a test alter and install them again while they stay alive for
// its whole length.
class Director : public ::testing::Test {
 protected:
  void SetUp() override {
    raised = 0;
    channels_busy.clear();
    reel_playing = 0;
    reel_time = 0.0f;
    reel_rate = target_rate = 1.0f;
    reel_phase = -1;
    event_times.clear();
    services = Services();
    Camera_SetServices(&services);
    // A fixed seed makes the director's random draws repeat from run to run.
    Util_GetGameRandomGenerator().Seed(17);
    Camera_Init(2, 7);
  }
  void TearDown() override {
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  static CAMERA_DIRECTOR& D() { return Camera_GetDirector(); }
  CAMERA_SERVICES services{};
};

TEST_F(Director, InitEnablesAnInactiveDirectorWithItsDefaults) {
  EXPECT_EQ(D().enabled, 1);
  EXPECT_EQ(D().active, 0);
  EXPECT_EQ(D().blend_curves[0], 3);
  EXPECT_EQ(D().history.kind, -1);
  EXPECT_FLOAT_EQ(Camera_GetSiteSettings().minimum_distance, 400.0f);
  EXPECT_EQ(Camera_GetSiteSettings().maximum_elevation, 4551);
}

TEST_F(Director, AFifthPushDoesNothingAndPoppingTheOnlyShotResets) {
  // Keys 10 to 14 are pushed onto a stack of four, so 14 is dropped and the top stays at index 3
  // with key 13. Three pops lead back to the first shot with the director still active; the fourth
  // switches it off and clears the key.
  for (int32_t k = 10; k < 15; ++k) Camera_PushShot(k);
  EXPECT_EQ(Camera_GetTopShotIndex(), 3);
  EXPECT_EQ(Camera_GetShotKey(), 13);
  for (int32_t i = 0; i < 3; ++i) Camera_PopShot();
  EXPECT_EQ(Camera_GetTopShotIndex(), 0);
  EXPECT_EQ(Camera_IsDirectorActive(), 1);
  Camera_PopShot();
  EXPECT_EQ(Camera_IsDirectorActive(), 0);
  EXPECT_EQ(D().shots[0].key, 0);
}

TEST_F(Director, PushedShotsInheritMarkedEntriesUnlessKeyFour) {
  Camera_PushShot(1);
  // Entry 5 is marked for inheritance and entry 6 is only armed, so the next shot starts with 5
  // alone. The mode-key shot pushed after that starts with neither, yet it still receives the
  // inherited words.
  Camera_ArmConditionInherited(5, 2.0f, 0.0f);
  Camera_ArmCondition(6, 2.0f, 0.0f);
  D().shots[0].inherited[3] = 77;
  Camera_PushShot(2);
  EXPECT_EQ(Camera_IsConditionArmed(5), 1);
  EXPECT_EQ(Camera_IsConditionArmed(6), 0);
  EXPECT_EQ(Camera_GetTopShot()->inherited[3], 77);
  Camera_PushShot(CAMERA_DIRECTOR_MODE_KEY);
  EXPECT_EQ(Camera_IsConditionArmed(5), 0);
  EXPECT_EQ(Camera_GetTopShot()->inherited[3], 77);  // the settings words always come
}

// A model of the stack: keys and an inherited entry per shot.
TEST_F(Director, TheStackFollowsAModelOverRandomSequences) {
  // The test draws from its own generator, so draws made by the director cannot shift the sequence
  // of operations. A failure printed as run and step can therefore be reproduced.
  RANDOM_GENERATOR g{};
  g.Seed(99);
  for (int32_t run = 0; run < 200; ++run) {
    Camera_InitDirector();
    std::vector<std::pair<int32_t, int32_t>> model;  // key, entry 3 armed
    bool active = false;
    for (int32_t step = 0; step < 30; ++step) {
      const uint32_t op = static_cast<uint32_t>(g.Next() % 4);
      // Only five keys are used, so duplicates on the stack and the special key 4 both come up
      // often.
      const int32_t key = 1 + static_cast<int32_t>(g.Next() % 5);
      if (op == 0 || op == 1) {
        const int32_t below_armed = model.empty() ? 0 : model.back().second;
        Camera_PushShot(key);
        // While inactive, a push takes over the first row instead of adding one. The armed state
        // is read back from the director here and not predicted, so the model makes no claim about
        // what the first shot starts with.
        if (!active) {
          active = true;
          model.assign(1, {key, Camera_IsConditionArmed(3)});
        } else if (model.size() < 4) {
          model.push_back({key, key != 4 ? below_armed : 0});
        }
        // This runs even when the push was refused at four shots. The arming then lands on the old
        // top, which is also what model.back() refers to.
        if (op == 1) {
          Camera_ArmConditionInherited(3, 1.0f, 0.0f);
          model.back().second = 1;
        }
      } else if (op == 2) {
        Camera_PopShot();
        // Popping the only shot leaves one cleared row. The armed value kept in the model is a
        // mere placeholder: the checks are skipped while inactive, and the next push replaces the
        // whole model.
        if (model.size() <= 1) {
          active = false;
          model.assign(1, {0, model.empty() ? 0 : model[0].second});
        } else {
          model.pop_back();
        }
      } else {
        if (!active) continue;
        Camera_RemoveShot(key);
        // If the top has the key, only the top goes, even when lower shots share it. Otherwise all
        // lower shots with that key go and the top stays. Removing 2 from keys 2, 5, 2 leaves 2,
        // 5; removing 2 from 2, 5, 2, 3 leaves 5, 3.
        if (model.back().first == key) {
          if (model.size() <= 1) {
            active = false;
            model.assign(1, {0, model[0].second});
          } else {
            model.pop_back();
          }
        } else {
          std::vector<std::pair<int32_t, int32_t>> kept;
          for (size_t i = 0; i + 1 < model.size(); ++i)
            if (model[i].first != key) kept.push_back(model[i]);
          kept.push_back(model.back());
          model = kept;
        }
      }
      ASSERT_EQ(Camera_IsDirectorActive(), active ? 1 : 0) << run << ":" << step;
      if (!active) continue;
      ASSERT_EQ(Camera_GetTopShotIndex(), static_cast<int32_t>(model.size()) - 1) << run << ":" << step;
      for (size_t i = 0; i < model.size(); ++i) ASSERT_EQ(D().shots[i].key, model[i].first) << run << ":" << step;
      // Only the top's entry is asked for, but errors in lower rows surface once later pops or
      // removals bring those rows to the top.
      ASSERT_EQ(Camera_IsConditionArmed(3), model.back().second) << run << ":" << step;
    }
  }
}

TEST_F(Director, ADelayedConditionArmsWhenBothCountersAreBelowZero) {
  Camera_PushShot(1);
  Camera_ArmConditionDelayed(2, 100.0f, 0.0f, 0.5f, 0);
  int32_t frames = 0;
  // After five updates the delay is about 0 and not yet below it, so the sixth one arms the entry.
  // The limit of 100 frames ends the loop if arming does not happen.
  while (!Camera_IsConditionArmed(2) && frames < 100) {
    Camera_UpdateShotConditions(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 6);  // delay 0.5 - 6 x 0.1 < 0; frames -1 from the first
  Camera_ArmConditionDelayed(4, 100.0f, 0.0f, 0.0f, 0);
  EXPECT_EQ(Camera_IsConditionArmed(4), 1);  // no delay: armed at once
  EXPECT_EQ(Camera_GetTopShot()->conditions[4].notify, 1);
}

TEST_F(Director, RandomAroundStaysInItsBand) {
  for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(Camera_RandomAround(2.5f, 0.0f), 2.5f);
  float lo = 1e9f, hi = -1e9f;
  for (int32_t i = 0; i < 10000; ++i) {
    // Each call arms the same entry again and draws a new threshold. The last argument is the full
    // width of the band, so 2.5 with 1.0 gives 2.0 to 3.0.
    Camera_ArmCondition(0, 2.5f, 1.0f);
    const float t = Camera_GetTopShot()->conditions[0].threshold;
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  EXPECT_GE(lo, 2.0f);
  EXPECT_LE(hi, 3.0f);
  EXPECT_LT(lo, 2.2f);  // the band is used, not just its middle
  EXPECT_GT(hi, 2.8f);
}

TEST_F(Director, AThresholdOfZeroFiresOnTheFirstFrameAndRaisesTheEvent) {
  Camera_PushShot(1);
  Camera_ArmCondition(0, 0.0f, 0.0f);
  Camera_UpdateDirector(1.0f / 60.0f);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Camera_GetLastFiredCondition(), 0);
}

// One case: the entry to evaluate, the single channel reported busy (-1 for none), the reel phase,
// how long to run against a threshold of one second, and whether the entry must fire on some frame
// of that run.
struct CONDITION_CASE {
  int32_t entry;
  int32_t busy_channel;
  int32_t phase;
  float seconds;
  int32_t fires;
};

TEST_F(Director, GatedConditionsFireOnlyWhenTheirGateIsOpen) {
  // Channel 10 holds back entries 29 and 30 but not 33, which channel 4 holds back. Entry 32 waits
  // in phase 2 and fires in phase 4, though the time must be up as well. Entries 23 and 24 stay
  // silent even after nine seconds.
  const CONDITION_CASE cases[] = {
      {29, -1, -1, 1.1f, 1}, {29, 10, -1, 1.1f, 0}, {30, 10, -1, 1.1f, 0}, {33, 4, -1, 1.1f, 0},
      {33, 10, -1, 1.1f, 1}, {32, -1, 2, 1.1f, 0},  {32, -1, 4, 1.1f, 1},  {32, -1, 2, 0.5f, 0},
      {41, -1, -1, 1.1f, 1}, {23, -1, -1, 9.0f, 0}, {24, -1, -1, 9.0f, 0},
  };
  for (const CONDITION_CASE& c : cases) {
    // A count of 0 leaves the list empty, which is how -1 comes to mean that no channel is busy.
    channels_busy.assign(c.busy_channel >= 0 ? 1 : 0, c.busy_channel);
    reel_phase = c.phase;
    CAMERA_CONDITION e{};
    e.armed = 1;
    e.threshold = 1.0f;
    int32_t fired = 0;
    // The small margin keeps rounding in t from adding a frame: 1.1 seconds gives eleven frames,
    // one more than the threshold needs, and 0.5 gives five. The |= keeps a firing from any frame.
    for (float t = 0.0f; t < c.seconds - 1e-4f; t += 0.1f) fired |= Camera_EvaluateCondition(c.entry, &e, 0.1f);
    EXPECT_EQ(fired, c.fires) << "entry " << c.entry << " busy " << c.busy_channel << " phase " << c.phase;
  }
}

TEST_F(Director, DistanceConditionWaitsOneSecond) {
  CAMERA_OBJECT* cur = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 300.0f, 500.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&cur->position, &eye, cur);
  Camera_SetFocusPoint(&cur->focus, &focus);
  Camera_UpdateCamera(cur);
  // The distance is measured after the update and not worked out by hand, so the two thresholds
  // below sit exactly one unit on either side of what the camera reports.
  const float d = Camera_GetFocusToPositionDistance(cur);
  CAMERA_CONDITION e{};
  // The entry counts time while the distance is below the threshold, so d + 1 qualifies at once
  // and d - 1 does not qualify at all.
  e.threshold = d + 1.0f;
  int32_t first = -1;
  for (int32_t f = 0; f < 20 && first < 0; ++f)
    if (Camera_EvaluateCondition(8, &e, 0.1f)) first = f;
  EXPECT_EQ(first, 9);  // timer 1.0 after the tenth frame
  CAMERA_CONDITION far{};
  far.threshold = d - 1.0f;
  int32_t fired = 0;
  for (int32_t f = 0; f < 20; ++f) fired |= Camera_EvaluateCondition(8, &far, 0.1f);
  EXPECT_EQ(fired, 0);
}

TEST_F(Director, TheInterestConditionRestsWhileTheGameplayCameraIsOn) {
  // The current camera is the gameplay camera after the start.
  ASSERT_EQ(Camera_IsGameplayCameraActive(), 1);
  CAMERA_CONDITION e{};
  // For this entry the threshold is a rate per second, as the seeded test at the end of these
  // tests shows. 1000 over a whole second leaves chance no room to explain the 0, so the result
  // comes from the gate.
  e.threshold = 1000.0f;
  EXPECT_EQ(Camera_EvaluateCondition(36, &e, 1.0f), 0);
}

TEST_F(Director, BlendingToTheCurrentCameraCountsNoCut) {
  Camera_PushShot(1);
  EXPECT_EQ(Camera_GetShotCamera(), Camera_GetCurrentCamera());
  Camera_BlendToShot(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(Camera_GetShotCutCount(), 1);
  // Until here the shot's camera was the current one, so the blend left the count at 1. The
  // scratch camera is a different one, so the next blend counts as a cut, and afterwards the
  // shot's camera and the current camera are the same again.
  Camera_GetTopShot()->camera = Camera_GetDirectorScratchCamera();
  Camera_BlendToShot(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(Camera_GetShotCutCount(), 2);
  EXPECT_EQ(Camera_GetShotCamera(), Camera_GetCurrentCamera());
}

TEST_F(Director, ACutCountdownCutsExactlyOnce) {
  Camera_PushShot(1);
  Camera_GetTopShot()->camera = Camera_GetDirectorScratchCamera();
  Camera_CutToShotAfter(0.0f);
  for (int32_t f = 0; f < 10; ++f) Camera_UpdateDirector(0.1f);
  EXPECT_EQ(Camera_GetShotCutCount(), 1);  // 0 never cuts
  // 0.25 seconds end within the third of ten 0.1-second frames, so the seven frames that follow
  // would reveal a second cut.
  Camera_CutToShotAfter(0.25f);
  for (int32_t f = 0; f < 10; ++f) Camera_UpdateDirector(0.1f);
  EXPECT_EQ(Camera_GetShotCutCount(), 2);
  EXPECT_EQ(Camera_GetShotCamera(), Camera_GetCurrentCamera());
}

TEST_F(Director, ReelCuesFireForwardAndBackwardAndPassedOnesAreNotAdded) {
  Camera_PushShot(1);
  reel_playing = 1;
  reel_time = 2.0f;
  event_times = {3.0f, 1.0f};  // newest first; 1.0 + 0.5 has passed
  // With the offset of 0.5 the two events give cue times of 3.5 and 1.5. The reel stands at 2.0,
  // so only 3.5 still lies ahead and a single cue is stored.
  Camera_AddReelCues(7, 40, 0.5f, 0);
  int32_t used = 0;
  for (const CAMERA_CUE& c : D().reel_cues) used += c.used;
  EXPECT_EQ(used, 1);
  reel_time = 3.4f;
  Camera_UpdateReelCues(0.1f);
  EXPECT_EQ(raised, 0);
  // Reaching the cue time exactly is enough to fire, while 3.4 was still short of it.
  reel_time = 3.5f;
  Camera_UpdateReelCues(0.1f);
  EXPECT_EQ(raised, 1);
  // A fired cue is reported as condition 23, the entry that stayed silent when it was evaluated
  // directly in the gate cases.
  EXPECT_EQ(Camera_GetLastFiredCondition(), 23);
  EXPECT_EQ(D().reel_cues[0].used, 0);  // not repeating: cleared

  // Backward: the cue at 2.5 fires when the time runs back past it.
  target_rate = reel_rate = -1.0f;
  // The cue time is 2.0 + 0.5 = 2.5, which lies behind the reel's 4.0. It is kept all the same,
  // because at a negative rate the reel still has to run past it.
  reel_time = 4.0f;
  event_times = {2.0f};
  Camera_AddReelCues(8, 40, 0.5f, 1);
  reel_time = 2.6f;
  Camera_UpdateReelCues(-0.1f);
  EXPECT_EQ(raised, 1);
  reel_time = 2.4f;
  Camera_UpdateReelCues(-0.1f);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(D().reel_cues[0].count, 1);  // repeating: kept and counted
  reel_playing = 0;
  Camera_UpdateReelCues(0.1f);
  EXPECT_EQ(D().reel_cues[0].used, 0);  // no reel: every cue cleared
}

TEST_F(Director, StoriesReplaceTheLightestAndRenewalNeverLowers) {
  // Fills sixteen rows with kinds 1 to 16 and weights 10 to 25, so row 0 is the lightest. Every
  // row is then taken, which forces the next new kind to replace one.
  for (int32_t i = 0; i < 16; ++i) Camera_AddStory(1 + i % 30, 0, 10.0f + static_cast<float>(i), 0, 0, 0, 0, 0, 0, 0);
  Camera_AddStory(1, 0, 3.0f, 0, 0, 0, 0, 0, 0, 0);  // renews kind 1's row (weight 10)
  EXPECT_FLOAT_EQ(D().candidates[0].weight, 10.0f);
  // The newcomer gets the row although its weight of 1 is below the 10 it replaces: the lightest
  // stored row gives way without being compared with the new story.
  Camera_AddStory(37, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0);  // the 17th replaces the lightest (row 0, 10)
  EXPECT_EQ(D().candidates[0].kind, 37);
  EXPECT_EQ(Camera_StoryKindHasRows(37), 1);
  Camera_AddStory(38, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0);  // a kind past the table does nothing
  EXPECT_EQ(D().candidates[0].kind, 37);
  Camera_AddStory(5, 12, 1.0f, 0, 0, 0, 0, 0, 0, 0);  // an id that does not resolve does nothing
  // The one story of kind 5 is the one added by the loop; the refused call added no second.
  EXPECT_EQ(Camera_CountCandidates(5), 1);
}

TEST_F(Director, TheHeaviestEligibleStoryIsChosen) {
  Camera_AddStory(6, 0, 5.0f, 0, 0, 0, 0, 0, 0, 0);   // highlight
  Camera_AddStory(14, 0, 9.0f, 0, 0, 0, 0, 0, 0, 0);  // montage
  // Kind 14 belongs to category 4, so excluding that category lets the lighter kind 6 win once.
  // The choice clears the exclusion, and the second choice then goes to 14 with its weight of 9.
  D().category_excluded[4] = 1;
  Camera_ChooseCandidate(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Camera_GetSelectionKind(), 6);
  EXPECT_EQ(D().category_excluded[4], 0);  // cleared after a choice
  Camera_ChooseCandidate(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Camera_GetSelectionKind(), 14);
  EXPECT_EQ(Camera_IsStoryKindUsed(14), 1);
  EXPECT_EQ(Camera_GetSelectedCategory(), 4);
}

TEST_F(Director, StoriesDecayToTheirFloorUntilTheirLifetime) {
  Camera_AddStory(3, 0, 10.0f, 0, 0, 2.0f, 1.0f, 1.0f, 3.0f, 6.0f);
  Camera_DecayStories(1.0f);  // early rate until age 1
  EXPECT_FLOAT_EQ(D().candidates[0].weight, 9.0f);
  Camera_DecayStories(1.0f);
  EXPECT_FLOAT_EQ(D().candidates[0].weight, 8.0f);
  // Five more seconds at the one per second seen so far would take 8 down to 3, but the weight
  // stops at 6, the last value passed to Camera_AddStory.
  Camera_DecayStories(5.0f);
  EXPECT_FLOAT_EQ(D().candidates[0].weight, 6.0f);
}

TEST_F(Director, TheWeightedListIgnoresThe21stAndFallsBackOnTheFirst) {
  Camera_PushShot(1);
  // Subjects 100 to 119 fill the list and 120 is dropped. With the lowest finite float as each
  // weight no subject stands out, and the first one added is returned. Choosing also empties the
  // list, so the next two subjects start afresh.
  for (int32_t i = 0; i < 21; ++i) Camera_AddWeightedSubject(100 + i, -3.4028235e38f);
  EXPECT_EQ(D().weighted_count, 20);
  EXPECT_EQ(Camera_ChooseWeightedSubject(0), 100);
  EXPECT_EQ(D().weighted_count, 0);
  Camera_AddWeightedSubject(5, 0.5f);
  // Subject 5 could win only with a draw more than twenty times as large as that of subject 6, and
  // the seed set in SetUp fixes the draws.
  Camera_AddWeightedSubject(6, 10.0f);  // random x 20 x weight: 6 all but always wins
  EXPECT_EQ(Camera_ChooseWeightedSubject(0), 6);
}

TEST_F(Director, DisarmingWalksDownOnlyWhileArmedAndNeverBelowAKeyFourShot) {
  Camera_PushShot(1);
  // The mark is inherited along with the entry, so the two pushes below leave entry 9 armed on all
  // three shots. Clearing it by hand on the middle one makes the gap that must keep the walk from
  // reaching the first.
  Camera_ArmConditionInherited(9, 5.0f, 0.0f);
  Camera_PushShot(2);
  Camera_PushShot(3);
  D().shots[1].conditions[9].armed = 0;  // the walk stops here
  Camera_DisarmCondition(9);
  EXPECT_EQ(D().shots[2].conditions[9].armed, 0);
  EXPECT_EQ(D().shots[0].conditions[9].armed, 1);
  EXPECT_EQ(D().shots[2].conditions[9].inherit, 0);

  Camera_InitDirector();
  Camera_PushShot(1);
  Camera_ArmConditionInherited(9, 5.0f, 0.0f);
  Camera_PushShot(CAMERA_DIRECTOR_MODE_KEY);
  // The mode-key shot did not inherit entry 9, so it is armed here again. Disarming it must then
  // stay within this shot and leave the first one armed, although the two are neighbours.
  Camera_ArmConditionInherited(9, 5.0f, 0.0f);
  Camera_DisarmCondition(9);
  EXPECT_EQ(D().shots[0].conditions[9].armed, 1);
  Camera_DisarmCondition(42);  // past the entries: nothing
}

TEST_F(Director, SubjectSlotsFillCountDownAndExpire) {
  // The two ints only provide two distinct addresses to stand for objects.
  int dummy[2];
  const auto* a = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&dummy[0]);
  const auto* b = reinterpret_cast<const CAMERA_GAME_OBJECT*>(&dummy[1]);
  EXPECT_EQ(Camera_AddSubjectSlot(a, 1.0f, 2.0f), 1);
  EXPECT_EQ(Camera_GetSingleSubject(), a);
  EXPECT_EQ(Camera_AddSubjectSlot(b, 1.0f, 5.0f), 2);
  // The first subject was given 2 seconds and the second 5. Counting down by exactly 2 ends the
  // first, so reaching zero is enough to expire, and with only b left the choice is certain.
  Camera_CountDownSubjects(2.0f);
  EXPECT_EQ(Camera_CountFocusRequests(), 1);
  Camera_PushShot(1);
  Camera_ChooseSubject();
  EXPECT_EQ(D().chosen_object, b);
}

// Rows called through their own function types, as the runtime calls them.
template <typename... A>
void Call(uint32_t row, A... args) {
  int32_t n = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&n);
  for (int32_t i = 0; i < n; ++i)
    if (rows[i].row == row) {
      // The argument types must be written out at the call and match the real signature of the
      // row. The cast cannot check them, and calling through a different function type is
      // undefined behaviour. They also convert the literals, so 5 becomes a uint8_t before the
      // call.
      reinterpret_cast<void (*)(A...)>(rows[i].native)(args...);
      return;
    }
  ADD_FAILURE() << "no row " << row;
}

TEST_F(Director, OperationRowsAreInOrderAndCheckTheirIndices) {
  int32_t n = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&n);
  // The strict comparison also rules out a row number that appears twice.
  for (int32_t i = 1; i < n; ++i) EXPECT_LT(rows[i - 1].row, rows[i].row);
  Camera_PushShot(1);
  // Slots 0 and 9 lie just outside the range and must be ignored, while 8 is the last valid slot.
  // The loop after these calls reads all ten numbers, so a write that landed in a neighbouring
  // slot would show.
  Call<uint8_t, uint8_t>(1742, 0, 5);
  Call<uint8_t, uint8_t>(1742, 9, 5);
  Call<uint8_t, uint8_t>(1742, 8, 5);
  for (int32_t s = 0; s <= 9; ++s) EXPECT_EQ(Camera_GetShotValueSlot(s), s == 8 ? 5 : 0) << s;
  // 42 and 0xFF are past the condition entries and 41 is the last of them. The pairs 48 and 47 for
  // sites and 38 and 37 for story kinds test their tables in the same way.
  Call<uint8_t>(1645, 42);
  Call<uint8_t>(1645, 0xFF);
  Call<uint8_t>(1645, 41);
  EXPECT_EQ(Camera_IsConditionArmed(41), 1);
  Call<uint8_t, float>(1692, 48, 2.0f);
  Call<uint8_t, float>(1692, 47, 2.0f);
  EXPECT_EQ(Camera_GetSiteSettings().enabled[47], 1);
  Call<uint8_t>(1756, 38);
  Call<uint8_t>(1756, 37);
  EXPECT_EQ(D().kind_excluded[37], 1);
  Call(1746);
  EXPECT_EQ(Camera_GetShotCounter(), 0);  // never below 0
  // The row takes degrees and stores parts of a turn of 65536, so 90 becomes 16384.
  Call<float>(1698, 90.0f);
  EXPECT_EQ(Camera_GetSiteSettings().maximum_facing, 16384);
}

// The shot camera's stage rows: the animator channels each row starts and
// selects, the selected channel's timing, the orbit, the modifier and the
// current camera's shake.
TEST_F(Director, StageRowsStartAndSelectTheirChannelsOnTheShotCamera) {
  Camera_PushShot(1);
  // Row 1617 gives the shot the scratch camera, so the stage rows below act on a camera other than
  // the current one. The shake check further down relies on the two being different.
  Call(1617);
  CAMERA_OBJECT* shot = Camera_GetTopShot()->camera;
  ASSERT_NE(shot, nullptr);
  for (int32_t channel = 1; channel <= 4; ++channel) {
    // Rows 1667 to 1670 start focus channels 1 to 4, each with its own duration from 0.5 to 2.0.
    // The last one started, channel 4, stays selected and receives the timing and strength set
    // after the loop.
    Call<float>(1666 + channel, 0.5f * channel);
    EXPECT_EQ(shot->focus_animator.configured, channel);
    EXPECT_EQ(shot->focus_animator.channels[channel].active, 1);
    EXPECT_FLOAT_EQ(shot->focus_animator.channels[channel].duration, 0.5f * channel);
  }
  Call<float, float>(1671, 0.2f, 0.3f);
  Call<float>(1672, 0.7f);
  EXPECT_FLOAT_EQ(shot->focus_animator.channels[4].ramp_in, 0.2f);
  EXPECT_FLOAT_EQ(shot->focus_animator.channels[4].fade_out, 0.3f);
  EXPECT_FLOAT_EQ(shot->focus_animator.channels[4].strength, 0.7f);
  EXPECT_FLOAT_EQ(shot->focus_animator.channels[3].strength, 0.0f) << "only the selected channel";
  for (int32_t channel = 2; channel <= 7; ++channel) {
    // Rows 1710 to 1715 do the same for position channels 2 to 7; channel 7, for instance, gets a
    // duration of 8.
    Call<float>(1708 + channel, 1.0f + channel);
    EXPECT_EQ(shot->position_animator.configured, channel);
    EXPECT_EQ(shot->position_animator.channels[channel].active, 1);
    EXPECT_FLOAT_EQ(shot->position_animator.channels[channel].duration, 1.0f + channel);
  }
  Call(1707);
  EXPECT_EQ(shot->position_animator.channels[7].active, 0) << "the animator reset";
  Call<float, float>(1660, 36.0f, 12.0f);
  EXPECT_FLOAT_EQ(shot->focus.spring.stiffness, 36.0f);
  EXPECT_FLOAT_EQ(shot->focus.spring.damping, 12.0f);
  Call<uint8_t, float, float, float>(1680, 0, 90.0f, 600.0f, 250.0f);  // about the origin point
  EXPECT_EQ(shot->position.source, CAMERA_POSITION_ORBIT);
  EXPECT_EQ(shot->position.orbit.angle, 16384);
  EXPECT_FLOAT_EQ(shot->position.orbit.distance, 600.0f);
  // Each call takes the next free modifier, so finding index 3 enabled shows that the four calls
  // filled all of them. The outputs run from 4 to 8, which makes c1 equal to (8 - 4) / 2 = 2.
  for (int32_t i = 0; i < 4; ++i) Call<uint8_t, float, float, uint8_t, float, float>(1685, 1, 0.0f, 10.0f, 2, 4.0f, 8.0f);
  EXPECT_EQ(shot->position.modifiers[3].enabled, 1);
  EXPECT_FLOAT_EQ(shot->position.modifiers[3].curve.c1, 2.0f) << "(out1 - out0) / 2";
  Call<uint8_t, float, float, uint8_t, float, float>(1685, 1, 0.0f, 10.0f, 2, 4.0f, 8.0f);  // all four in use
  Call<float, float>(1630, 3.0f, 0.5f);
  EXPECT_EQ(Camera_GetCurrentCamera()->shake.enabled, 1);
  EXPECT_EQ(shot->shake.enabled, 0) << "the shake is the current camera's";
  Call<float, float>(1724, 0.5f, 0.75f);
  // Rows 1725 to 1729 get the distinct values 10 to 50, so a row that wrote to the wrong member
  // would show. The first ends up as the minimum width, the fourth as the maximum focal length and
  // the fifth as the duration.
  for (int32_t i = 0; i < 5; ++i) Call<float>(1725 + i, 10.0f * (i + 1));
  const CAMERA_LENS_ANIMATOR& lens = shot->lens_animator;
  EXPECT_FLOAT_EQ(lens.ramp_in, 0.5f);
  EXPECT_FLOAT_EQ(lens.ramp_out, 0.75f);
  EXPECT_FLOAT_EQ(lens.minimum_width, 10.0f);
  EXPECT_FLOAT_EQ(lens.maximum_focal, 40.0f);
  EXPECT_FLOAT_EQ(lens.duration, 50.0f);
  // Starting the lens animator also replaces the ramp_out of 0.75 set before. The reference lens
  // sees this because it refers to the shot's own animator and is not a copy.
  Call<float>(1732, 1.25f);
  EXPECT_EQ(lens.running, 1);
  EXPECT_FLOAT_EQ(lens.ramp_out, 1.25f);
  Call(1733);
  EXPECT_EQ(lens.running, 0);
  Call<float, float>(1634, 2.0f, 1.0f);
  EXPECT_EQ(shot->depth_of_field.pull_kind, 4);
  Call<float, float>(1635, 2.0f, 1.0f);
  EXPECT_EQ(shot->depth_of_field.pull_kind, 3);
}

// 1633 starts the plain focus pull (kind 2 with its flag, 1 without);
// 1638 moves the frame offset from a to b over c seconds on the curve 1639
// chose, measured through the stage's own update.
TEST_F(Director, FocusPullAndFrameOffsetRowsDriveTheirStages) {
  Camera_PushShot(1);
  Call(1617);
  CAMERA_OBJECT* shot = Camera_GetTopShot()->camera;
  ASSERT_NE(shot, nullptr);
  struct {
    uint8_t flag;
    int32_t kind;
  } const pulls[] = {{1, 2}, {0, 1}, {0xff, 2}};
  for (const auto& p : pulls) {
    // A leftover elapsed time is planted so that the 0 checked below proves that the row restarts
    // the pull. The case 0xff shows that any nonzero flag counts as set, not just 1.
    shot->depth_of_field.pull_elapsed = 0.3f;
    Call<float, float, uint8_t>(1633, 2.0f, 0.5f, p.flag);
    EXPECT_EQ(shot->depth_of_field.pull_kind, p.kind) << int(p.flag);
    EXPECT_FLOAT_EQ(shot->depth_of_field.pull_duration, 2.0f);
    EXPECT_FLOAT_EQ(shot->depth_of_field.pull_strength, 0.5f);
    EXPECT_FLOAT_EQ(shot->depth_of_field.pull_elapsed, 0.0f);
  }

  Call<uint8_t>(1639, 0);  // linear
  Call<float, float, float>(1638, 0.1f, 0.3f, 2.0f);
  CAMERA_FRAME_OFFSET& f = shot->frame_offset;
  EXPECT_EQ(f.manual, 1);
  EXPECT_EQ(f.enabled, 1);
  EXPECT_FLOAT_EQ(f.offset[0], 0.1f);
  EXPECT_FLOAT_EQ(f.offset[1], 0.0f);
  EXPECT_FLOAT_EQ(f.move_offset[0], 0.3f);
  EXPECT_FLOAT_EQ(f.move_offset[1], 0.0f);
  EXPECT_FLOAT_EQ(f.move_duration, 2.0f);
  EXPECT_FLOAT_EQ(f.move_remaining, 2.0f);
  // The curve has to be chosen first, because row 1638 takes the one in force when it starts the
  // move. The move is then started again, so it begins with its full two seconds.
  Call<uint8_t>(1639, 3);
  Call<float, float, float>(1638, 0.1f, 0.3f, 2.0f);
  EXPECT_EQ(f.move_curve, 3) << "the curve 1639 chose";
  // Through the stage: the interpolated part of its target runs from a to
  // b, on top of the held offset.
  f.snap = 0;
  shot->position.source = CAMERA_POSITION_ORBIT;
  CAMERA_STATE in{}, out{};
  in.camera = shot;
  in.eye = {0.0f, 500.0f, -1000.0f, 1.0f};
  in.focus = {0.0f, 100.0f, 0.0f, 1.0f};
  in.focal_length = 36.0f;
  float last = 0.0f;
  for (int32_t i = 0; i < 3; ++i) {
    // Each step starts again from the untouched input, so the shift of one frame is not fed into
    // the next.
    out = in;
    f.Update(&in, &out, 1.0f);
    const float moved = f.manual_spring.target.x - f.offset[0];
    // The first update still shows the start, so the three calls see 0, 1 and 2 seconds of a
    // two-second move: 0.1, halfway at 0.2, then 0.3. The held offset is subtracted first because
    // the target contains both.
    EXPECT_NEAR(moved, i == 0 ? 0.1f : i == 1 ? 0.2f : 0.3f, 1e-6f) << i;
    EXPECT_GE(moved, last);
    last = moved;
  }
  EXPECT_NE(out.focus.x, in.focus.x) << "the look-at point leaves the centre";
}

namespace reel_rows {
// A reel reduced to the numbers that the rows read or change. The replay lambdas hand out its
// address as an opaque pointer but work on this one instance directly, so they do not check which
// pointer they get back.
struct REEL {
  float time, end, length, rate, ramp, timing;
  int32_t seeking, option, updates;
  uint32_t transition;
  float transition_a;
} reel;
// Nonzero makes the highlight package report that it is playing, which is what the guarded rows
// wait for.
int32_t off = 0;
}  // namespace reel_rows

// The current reel's rows on a small reel: times set from an event and
// moved by offsets, the end kept within the length, the rate, option,
// timing value and transitions handed on; the "unless replays are off"
// rows wait while the highlight package owns the reels.
TEST_F(Director, ReelRowsMoveTheCurrentReelsTimesAndHandOnItsSettings) {
  using reel_rows::reel;
  reel = {10.0f, 20.0f, 30.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0, 0u, 0.0f};
  reel_rows::off = 0;
  CAMERA_SERVICES s = Camera_GetServices();
  s.Replay_GetCurrentReel = [] { return static_cast<void*>(&reel); };
  s.Replay_GetReelCurrentTime = [](const void*) { return reel.time; };
  s.Replay_SetReelCurrentTime = [](void*, float t) { reel.time = t; };
  s.Replay_GetReelEndTime = [](const void*) { return reel.end; };
  s.Replay_SetReelEndTime = [](void*, float t) { reel.end = t; };
  s.Replay_GetReelLength = [](const void*) { return reel.length; };
  s.Replay_IsReelSeeking = [](const void*) { return reel.seeking; };
  s.Replay_SetReelPlaybackRate = [](void*, float rate, float ramp) { reel.rate = rate, reel.ramp = ramp; };
  s.Replay_SetReelOption = [](void*, int32_t flag) { reel.option = flag; };
  s.Replay_UpdateReel = [] { ++reel.updates; };
  s.Replay_SetReelTimingValue = [](void*, float v) { reel.timing = v; };
  // Only the name and the first number are kept; the last argument is dropped, so nothing below
  // checks it.
  s.Replay_StartReelTransition = [](void*, uint32_t name, float a, float) { reel.transition = name, reel.transition_a = a; };
  // Event kind 7 happened 4 s into the clip; no other kind did.
  s.Replay_GetClipEventTime = [](const void*, int32_t kind, float offset, int32_t, int32_t, float* t) {
    if (kind != 7) return 0;
    *t = 4.0f + offset;
    return 1;
  };
  s.Presentation_IsHighlightPackagePlaying = [] { return reel_rows::off; };
  Camera_SetServices(&s);

  // The event at 4 plus the offset of 0.5 puts the reel at 4.5. An unknown kind returns 0 from the
  // lookup and must leave the time as it is.
  Call<uint8_t, float, uint8_t, uint8_t>(1764, 7, 0.5f, 0, 0);
  EXPECT_FLOAT_EQ(reel.time, 4.5f);
  Call<uint8_t, float, uint8_t, uint8_t>(1764, 3, 0.5f, 0, 0);
  EXPECT_FLOAT_EQ(reel.time, 4.5f) << "no event of that kind";
  reel.seeking = 1;
  Call<uint8_t, float, uint8_t, uint8_t>(1764, 7, 2.0f, 0, 0);
  EXPECT_FLOAT_EQ(reel.time, 4.5f) << "not while it seeks";
  reel.seeking = 0;
  // Row 1765 places the end in the way 1764 places the time: 4 + 8 = 12.
  Call<uint8_t, float, uint8_t, uint8_t>(1765, 7, 8.0f, 0, 0);
  EXPECT_FLOAT_EQ(reel.end, 12.0f);
  // From here each result builds on the one before. The time goes from 4.5 to 6 and the end from
  // 12 to 15; adding 40 would give 55, which is cut to the length of 30.
  Call<float>(1783, 1.5f);
  EXPECT_FLOAT_EQ(reel.time, 6.0f);
  Call<float>(1784, 3.0f);
  EXPECT_FLOAT_EQ(reel.end, 15.0f);
  Call<float>(1785, 40.0f);
  EXPECT_FLOAT_EQ(reel.end, 30.0f) << "limited to the reel's length";
  // Row 1786 measures the end from the current time and not from the old end: 6 + 2 = 8.
  Call<float>(1786, 2.0f);
  EXPECT_FLOAT_EQ(reel.end, 8.0f);
  Call<float, float>(1779, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(reel.rate, 0.5f);
  EXPECT_FLOAT_EQ(reel.ramp, 0.25f);
  // The row stores the option and also updates the reel once.
  Call<uint8_t>(1767, 1);
  EXPECT_EQ(reel.option, 1);
  EXPECT_EQ(reel.updates, 1);
  Call<float>(1787, 0.2f);
  EXPECT_FLOAT_EQ(reel.timing, 0.2f);
  // Row 1769 carries its own transition name and takes only a number, while 1770 hashes the name
  // it is passed.
  Call<float>(1769, 0.75f);
  EXPECT_EQ(reel.transition, Util_HashNameConst("Bloom"));
  EXPECT_FLOAT_EQ(reel.transition_a, 0.75f);
  Call<const char16_t*>(1770, u"Swipe");
  EXPECT_EQ(reel.transition, Util_HashWideString(u"Swipe", 256));

  // If these rows ran, the first would move the time to 11, the second would set the rate to 2 and
  // the third would send the time back to the event at 4.
  reel_rows::off = 1;
  Call<float>(1783, 5.0f);
  Call<float, float>(1779, 2.0f, 0.0f);
  Call<uint8_t, float, uint8_t, uint8_t>(1781, 7, 0.0f, 0, 0);
  EXPECT_FLOAT_EQ(reel.time, 6.0f) << "replays are off";
  EXPECT_FLOAT_EQ(reel.rate, 0.5f);
  Call<float, float>(1763, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(reel.rate, 2.0f) << "1763 runs whatever owns the reels";
}

TEST_F(Director, EveryLookRowClampsAtBothEnds) {
  int32_t floats = 0;
  for (const CAMERA_LOOK_ROW& r : CAMERA_LOOK_TABLE) {
    EXPECT_NE(r.row, 1831u);
    EXPECT_NE(r.row, 1832u);
    // The limits are compared exactly, since a clamped value is the stored limit itself and not a
    // computed one.
    EXPECT_EQ(Camera_ClampLookValue(&r, r.low - 100.0f), r.low) << r.row;
    EXPECT_EQ(Camera_ClampLookValue(&r, r.high + 100.0f), r.high) << r.row;
    floats += !r.colour;
  }
  EXPECT_EQ(floats, 34);
  // The 34 float rows account for indices 0 to 33. Index 34 is one past them and still has a
  // member, while 35 has none.
  ASSERT_NE(Camera_GetLookFloatMember(34), nullptr);
  EXPECT_EQ(Camera_GetLookFloatMember(34)->word, 69);
  EXPECT_EQ(Camera_GetLookFloatMember(0)->row, 1793u);
  EXPECT_EQ(Camera_GetLookFloatMember(35), nullptr);
}

}  // namespace director_test

namespace director_test {

// Every row taken with the literals a damaged rule database can hold: the
// ends of each kind, NaN and infinities. Nothing may crash or write past a
// table; the director stays usable.
TEST_F(Director, EveryRowTakesExtremeLiteralsSafely) {
  // 41 and 42, and 47 and 48, lie on either side of the limits for condition entries and sites.
  const uint8_t bytes[] = {0, 1, 0x7F, 0x80, 0xFF, 41, 42, 47, 48};
  const uint16_t halves[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF};
  const float floats[] = {0.0f, -1.0f, 1e30f, -1e30f, std::nanf(""), INFINITY, -INFINITY};
  int32_t n = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&n);
  Camera_PushShot(1);
  Call(1617);  // the scratch camera becomes the shot camera
  // Nothing is reset between rows, so each one also runs on whatever state the extreme values
  // before it have left.
  for (int32_t i = 0; i < n; ++i) {
    const CAMERA_DIRECTOR_NATIVE& r = rows[i];
    // The string spells the arguments in order: B is uint8_t, H uint16_t, h int16_t, W uint32_t, w
    // int32_t, f float and t a wide string. A nonzero status marks a row that returns a uint32_t.
    // A signature without a branch below is reported as a failure, so a new one needs its own cast
    // here.
    const std::string k = r.kinds;
    auto* fn = r.native;
    // Nine passes use every byte. The shorter lists repeat by remainder, so all five halves and
    // all seven floats are reached as well, though not in every combination.
    for (size_t v = 0; v < 9; ++v) {
      const uint8_t b = bytes[v % 9];
      const uint16_t h = halves[v % 5];
      const float f = floats[v % 7];
      if (k.empty() && !r.status) reinterpret_cast<void (*)()>(fn)();
      else if (k == "B" && r.status) reinterpret_cast<uint32_t (*)(uint8_t)>(fn)(b);
      else if (k == "BB" && r.status) reinterpret_cast<uint32_t (*)(uint8_t, uint8_t)>(fn)(b, b);
      else if (k == "B") reinterpret_cast<void (*)(uint8_t)>(fn)(b);
      else if (k == "BB") reinterpret_cast<void (*)(uint8_t, uint8_t)>(fn)(b, bytes[(v + 3) % 9]);
      else if (k == "f") reinterpret_cast<void (*)(float)>(fn)(f);
      else if (k == "ff") reinterpret_cast<void (*)(float, float)>(fn)(f, f);
      else if (k == "fff") reinterpret_cast<void (*)(float, float, float)>(fn)(f, f, f);
      else if (k == "H") reinterpret_cast<void (*)(uint16_t)>(fn)(h);
      else if (k == "HH") reinterpret_cast<void (*)(uint16_t, uint16_t)>(fn)(h, h);
      else if (k == "HHH") reinterpret_cast<void (*)(uint16_t, uint16_t, uint16_t)>(fn)(h, h, h);
      else if (k == "Hf") reinterpret_cast<void (*)(uint16_t, float)>(fn)(h, f);
      else if (k == "Bf" && !r.status) reinterpret_cast<void (*)(uint8_t, float)>(fn)(b, f);
      else if (k == "W") reinterpret_cast<void (*)(uint32_t)>(fn)(0xFFFFFFFFu - h);
      else if (k == "Wf") reinterpret_cast<void (*)(uint32_t, float)>(fn)(0x80000000u + h, f);
      else if (k == "Bhhh")
        reinterpret_cast<void (*)(uint8_t, int16_t, int16_t, int16_t)>(fn)(b, static_cast<int16_t>(h), -1, 0);
      else if (k == "BHHH") reinterpret_cast<void (*)(uint8_t, uint16_t, uint16_t, uint16_t)>(fn)(b, h, h, h);
      else if (k == "BHHHH")
        reinterpret_cast<void (*)(uint8_t, uint16_t, uint16_t, uint16_t, uint16_t)>(fn)(b, 0, 0, 0, h);
      else if (k == "fBHHHfffff")
        reinterpret_cast<void (*)(float, uint8_t, uint16_t, uint16_t, uint16_t, float, float, float, float, float)>(
            fn)(f, b, 0, 0, 0, f, f, f, f, f);
      else if (k == "fBHHHffff")
        reinterpret_cast<void (*)(float, uint8_t, uint16_t, uint16_t, uint16_t, float, float, float, float)>(fn)(
            f, b, 0, h, 0, f, f, f, f);
      else if (k == "BBfB") reinterpret_cast<void (*)(uint8_t, uint8_t, float, uint8_t)>(fn)(b, b, f, b);
      else if (k == "Bfff") reinterpret_cast<void (*)(uint8_t, float, float, float)>(fn)(b, f, f, f);
      else if (k == "ffB") reinterpret_cast<void (*)(float, float, uint8_t)>(fn)(f, f, b);
      else if (k == "BBBB") reinterpret_cast<void (*)(uint8_t, uint8_t, uint8_t, uint8_t)>(fn)(b, b, b, b);
      else if (k == "BHHHBBB")
        reinterpret_cast<void (*)(uint8_t, uint16_t, uint16_t, uint16_t, uint8_t, uint8_t, uint8_t)>(fn)(b, h, h, h, b,
                                                                                                        b, b);
      else if (k == "BfBB") reinterpret_cast<void (*)(uint8_t, float, uint8_t, uint8_t)>(fn)(b, f, b, b);
      else if (k == "Bf" && r.status) reinterpret_cast<uint32_t (*)(uint8_t, float)>(fn)(b, f);
      else if (k == "t") reinterpret_cast<void (*)(const char16_t*)>(fn)(v % 2 ? u"Swipe" : nullptr);
      else if (k == "BBfff") reinterpret_cast<void (*)(uint8_t, uint8_t, float, float, float)>(fn)(b, b, f, f, f);
      else if (k == "BH") reinterpret_cast<void (*)(uint8_t, uint16_t)>(fn)(b, h);
      else if (k == "BffBff")
        reinterpret_cast<void (*)(uint8_t, float, float, uint8_t, float, float)>(fn)(b, f, f, b, f, f);
      else if (k == "w") reinterpret_cast<void (*)(int32_t)>(fn)(static_cast<int32_t>(h) - 40000);
      else if (k == "wf") reinterpret_cast<void (*)(int32_t, float)>(fn)(static_cast<int32_t>(b) - 3, f);
      else if (k == "ffffw") reinterpret_cast<void (*)(float, float, float, float, int32_t)>(fn)(f, f, f, f, h);
      else ADD_FAILURE() << "row " << r.row << " kinds " << k << " not exercised";
    }
  }
  // Half a second of frames runs on the state the rows left behind, and the top index must still
  // lie within the four shots.
  for (int32_t f = 0; f < 30; ++f) Camera_UpdateDirector(1.0f / 60.0f);
  EXPECT_GE(Camera_GetTopShotIndex(), 0);
  EXPECT_LE(Camera_GetTopShotIndex(), 3);
}

}  // namespace director_test

namespace director_test {

// SetUp does not reset this, so a test whose result depends on the heading has to assign it first.
int32_t subject_heading = 0;
int subject_marker = 0;
const CAMERA_GAME_OBJECT* Subject() { return reinterpret_cast<const CAMERA_GAME_OBJECT*>(&subject_marker); }

// A current camera at a fixed eye looking at a subject at the origin.
void AimAtSubject(CAMERA_SERVICES* s) {
  s->Overlay_GetObjectPoint = [](const CAMERA_GAME_OBJECT*, int32_t, KZVECTOR4* out) {
    *out = KZVECTOR4{0.0f, 100.0f, 0.0f, 1.0f};
  };
  s->Overlay_GetObjectHeading = [](const CAMERA_GAME_OBJECT*) { return subject_heading; };
  Camera_SetServices(s);
  CAMERA_OBJECT* cur = Camera_GetCurrentCamera();
  const KZVECTOR4 eye{0.0f, 300.0f, 1000.0f, 1.0f}, focus{0.0f, 100.0f, 0.0f, 1.0f};
  Camera_SetPositionPoint(&cur->position, &eye, cur);
  Camera_SetFocusPoint(&cur->focus, &focus);
  cur->focus.targets[0].object = Subject();
  // The update comes after the points and the target are set, so what a test reads from the camera
  // next belongs to this arrangement.
  Camera_UpdateCamera(cur);
}

TEST_F(Director, FacingAwayAccumulatesAndFacingTheEyeResets) {
  AimAtSubject(&services);
  const KZVECTOR4 p{0.0f, 100.0f, 0.0f, 1.0f};
  const int32_t to_eye = Camera_HeadingTo(&p, Camera_GetEyePosition());
  // Integer division gives 182 units for a degree, slightly too few. The error is small enough
  // that 91 becomes 16562, still beyond the quarter turn of 16384.
  const int32_t deg = 65536 / 360;
  struct CASE {
    int32_t degrees;
    int32_t fires;
  } cases[] = {{91, 1}, {-91, 1}, {59, 0}, {75, 0}};
  for (const CASE& c : cases) {
    subject_heading = to_eye + c.degrees * deg;
    CAMERA_CONDITION e{};
    e.threshold = 0.5f;
    e.timer = 0.3f;  // a 75-degree turn neither adds nor resets
    int32_t fired = 0;
    // Facing away adds 0.1 a frame to the starting 0.3, which passes 0.5 within three frames. -91
    // shows that the side does not matter, and 59 must set the timer back to 0.
    for (int32_t f = 0; f < 3; ++f) fired |= Camera_EvaluateCondition(7, &e, 0.1f);
    EXPECT_EQ(fired, c.fires) << c.degrees;
    if (c.degrees == 59) EXPECT_EQ(e.timer, 0.0f);
    if (c.degrees == 75) EXPECT_FLOAT_EQ(e.timer, 0.3f);
  }
  Camera_GetCurrentCamera()->focus.targets[0].object = nullptr;
  CAMERA_CONDITION none{};
  // A threshold of 0 would be met on the first frame, so the 0 returned comes from the lack of a
  // subject.
  none.threshold = 0.0f;
  EXPECT_EQ(Camera_EvaluateCondition(7, &none, 0.1f), 0);  // never without a subject
}

TEST_F(Director, TheInterestRateFiresAtItsRateOnTheSeededGenerator) {
  AimAtSubject(&services);
  // Once aimed at fixed points, the current camera no longer counts as the gameplay camera. This
  // test needs that, because entry 36 rests while the gameplay camera is on.
  ASSERT_EQ(Camera_IsGameplayCameraActive(), 0);
  auto count = [] {
    // Seeding inside the lambda makes each call replay the same draws, which the last check relies
    // on.
    Util_GetGameRandomGenerator().Seed(5);
    CAMERA_CONDITION e{};
    e.timer = 0.0f;        // a context id that names nothing: the focus subject
    e.threshold = 30.0f;   // per second; x 1/60 s at the frame centre = 0.5
    int32_t n = 0;
    for (int32_t f = 0; f < 2000; ++f) n += Camera_EvaluateCondition(36, &e, 1.0f / 60.0f);
    return n;
  };
  const int32_t n = count();
  // 2000 frames at a chance of 0.5 give 1000 firings on average with a standard deviation of about
  // 22, so the limits lie more than four deviations away.
  EXPECT_GT(n, 900);
  EXPECT_LT(n, 1100);
  EXPECT_EQ(count(), n);  // the same seed, the same firings
}

}  // namespace director_test
