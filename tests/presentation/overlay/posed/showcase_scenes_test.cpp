// Player showcases over a set the test stages: speed fitting to the music,
// the focus player's anchor, and in a fixture match's frames a single
// player's starting-lineup showcase (kind 3) that places him, plays his
// clip, hands him to the player pass and finishes with its fade.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "presentation/overlay/posed/showcase_scenes.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/clip_writer.h"

namespace showcase_scenes_test {

// A 21-joint clip of `seconds` with its root standing still.
struct CLIP {
  // Writes one key per thirtieth of a second plus a closing key: 1 s gives 30 gaps and 31 keys, 2
  // s gives 60 and 61. The gaps must stay one fewer than the keys.
  explicit CLIP(float seconds) {
    CLIP_DESCRIPTION d;
    d.key_rate = 30;
    d.duration = seconds;
    d.joint_count = OVERLAY_SHOWCASE_BONES;
    d.rotation_mask = d.translation_mask = (1u << OVERLAY_SHOWCASE_BONES) - 1u;
    const int32_t keys = static_cast<int32_t>(seconds * 30.0f);
    d.gaps.assign(static_cast<size_t>(keys), 0);
    for (int32_t k = 0; k <= keys; ++k) {
      std::vector<ANIM_JOINT> key(OVERLAY_SHOWCASE_BONES, ANIM_JOINT{{1, 0, 0, 0}, {0, 10, 0, 1}});
      // Joint 3 swings between two rotations on even and odd keys (x 0 and 0.0998), so
      // neighbouring keys differ although the root stands still.
      key[3].rotation = KZQUATERNION{0.995f, 0.0998f * static_cast<float>(k % 2), 0, 0};
      d.keys.push_back(key);
      CLIP_WRITER_ROOT_KEY r;
      r.y = 95.0f;
      d.root_keys.push_back(r);
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(ClipWriter_Build(d, &bytes), 1);
    size = bytes.size();
    // The record has to outlive the local byte vector, so it is copied to window pages that this
    // struct owns until its destructor. The fix-up then works on the copy, which is why it comes
    // after the memcpy.
    pages = Window_AllocPages(size, 1);
    std::memcpy(pages, bytes.data(), size);
    clip = static_cast<ANIM_CLIP*>(pages);
    Anim_FixUpRecord(clip);
  }
  ~CLIP() { Window_FreePages(pages, size); }
  void* pages = nullptr;
  size_t size = 0;
  ANIM_CLIP* clip = nullptr;
};

struct STAGE {
  const ANIM_CLIP* clip = nullptr;
  // Just the address of this field matters: it serves as the handle of the set that
  // Showcase_FindSet returns.
  int32_t set = 1;
  int32_t music = 0;
  float until = 0.0f;
  std::vector<uint32_t> cues, sounds, spots;
  std::vector<const PLAYERDATA*> submitted;
  int32_t fades = 0, pushes = 0, pops = 0;
  std::vector<int32_t> events;
  uint32_t draw = 0;
};
// The service lambdas capture nothing, so they reach the current stage through this pointer. It
// has to be set before a service can run and stay set until the showcase is stopped.
STAGE* g = nullptr;

class SHOWCASE_SCENES : public ::testing::Test {
 protected:
  void SetUp() override {
    g = &stage_;
    OVERLAY_SHOWCASE_SERVICES s;
    s.Showcase_FindSet = [](uint32_t, int32_t) -> void* { return &g->set; };
    s.Showcase_IsSetLoaded = [](void*) { return 1; };
    // Each spot has the same place, a heading of 16384 (a quarter turn) and a height of 110, which
    // the anchor test expects back as a size of 1.1. The hashes asked for are kept in order.
    s.Showcase_FindSpot = [](void*, uint32_t model, OVERLAY_SHOWCASE_SPOT* out) {
      g->spots.push_back(model);
      *out = OVERLAY_SHOWCASE_SPOT{{100.0f, 0.0f, 50.0f, 1.0f}, 16384, 1, 1.0f, 110.0f};
      return 1;
    };
    s.Showcase_FindClip = [](void*, uint32_t) { return g->clip; };
    s.Audio_IsMusicSequencePlaying = [] { return g->music; };
    s.Audio_GetTimeToMusicSection = [](int32_t) { return g->until; };
    s.Audio_TriggerMusicCue = [](uint32_t cue) { g->cues.push_back(cue); };
    s.Audio_PlaySound = [](uint32_t sound) { g->sounds.push_back(sound); };
    s.Overlay_SubmitPlayerModel = [](OVERLAY_SHOWCASE_MODEL* m) { g->submitted.push_back(m->player); };
    s.Main_StartScreenFade = [](int32_t mode, uint32_t colour, float seconds) {
      EXPECT_EQ(mode, 2);
      EXPECT_EQ(colour, 0xff000000u);
      EXPECT_EQ(seconds, 1.5f);
      ++g->fades;
    };
    s.Showcase_PushMenu = [] { ++g->pushes; };
    s.Showcase_PopMenu = [] { ++g->pops; };
    // The menu counts as on top while there have been more pushes than pops.
    s.Showcase_IsMenuOnTop = [] { return g->pushes > g->pops ? 1 : 0; };
    s.ScriptBind_RaiseGameEvent = [](int32_t e) { g->events.push_back(e); };
    // Gives the highest number below the range instead of a random one, so the draws come out the
    // same on each run.
    s.random = [](uint32_t range) { return range - 1; };
    Overlay_SetShowcaseServices(&s);
    Overlay_InitShowcases();
  }
  // The order matters: stopping can still call services, which write to the stage through g, so
  // the services are taken out after the stop and g is cleared last.
  void TearDown() override {
    Overlay_StopShowcase();
    Overlay_SetShowcaseServices(nullptr);
    g = nullptr;
  }
  STAGE stage_;
};

TEST_F(SHOWCASE_SCENES, ASegmentFitsItsSpeedToTheMusicSectionWithinTheRowsLimits) {
  // The speed is length over time left, held between min and max: 1 / 2 gives 0.5, a minimum of
  // 0.75 lifts that to 0.75, and 1 / 0.25 = 4 is cut to 2. With no time left the answer is the
  // maximum.
  struct CASE {
    float length, until, min, max, speed;
  } cases[] = {{1.0f, 2.0f, 0.25f, 2.0f, 0.5f}, {1.0f, 2.0f, 0.75f, 2.0f, 0.75f}, {1.0f, 0.25f, 0.25f, 2.0f, 2.0f},
               {1.0f, 0.0f, 0.25f, 2.0f, 2.0f}};
  for (const CASE& c : cases)
    EXPECT_FLOAT_EQ(Overlay_FitShowcaseSpeed(c.length, c.until, c.min, c.max), c.speed) << c.until << " " << c.min;

  // A kind-1 lineup: its first segment lasts 1 s, the music reaches its
  // section in 2 s, so the segment plays at half speed.
  CLIP pose(2.0f);
  stage_.clip = pose.clip;
  stage_.music = 1;
  stage_.until = 2.0f;
  // The players are all zero and differ by address alone, which is enough for a lineup.
  PLAYERDATA five[5] = {};
  const PLAYERDATA* players[5] = {&five[0], &five[1], &five[2], &five[3], &five[4]};
  Overlay_StartShowcase(1, 5, players, nullptr);
  ASSERT_EQ(Overlay_GetShowcaseRun().started, 1);
  Overlay_UpdateShowcase(1.0f / 60.0f);
  EXPECT_EQ(Overlay_GetShowcaseRun().segment, 0);
  EXPECT_FLOAT_EQ(Overlay_GetShowcaseRun().speed, 0.5f);
  EXPECT_FLOAT_EQ(Overlay_GetShowcaseRun().models[0].primary.rate, 0.5f) << "the segment's slot replays stretched";
  ASSERT_FALSE(stage_.cues.empty());
  EXPECT_EQ(stage_.cues[0], Overlay_GetShowcaseRow(1).music_cues[0]);
  // Without music the next segment plays at 1.
  stage_.music = 0;
  // At half speed the 1 s segment takes about 120 frames. The limit of 200 keeps a run that never
  // changes segment from hanging the test, and the check after the loop tells the two ways out
  // apart.
  for (int32_t f = 0; f < 200 && Overlay_GetShowcaseRun().segment == 0; ++f) Overlay_UpdateShowcase(1.0f / 60.0f);
  EXPECT_EQ(Overlay_GetShowcaseRun().segment, 1);
  EXPECT_FLOAT_EQ(Overlay_GetShowcaseRun().speed, 1.0f);
  // Only the current segment's slot advances.
  const float idle = Overlay_GetShowcaseRun().models[4].primary.time;
  Overlay_UpdateShowcase(0.1f);
  // Compared exactly, without a tolerance: the time of a slot outside the current segment must not
  // be touched at all.
  EXPECT_EQ(Overlay_GetShowcaseRun().models[4].primary.time, idle);
  Overlay_StopShowcase();
  // The whole list is compared, so this also shows that no other event was raised at any point of
  // the run.
  EXPECT_EQ(stage_.events, (std::vector<int32_t>{286})) << "a lineup that ran without a fade";
}

TEST_F(SHOWCASE_SCENES, TheFocusPlayerTakesTheFocusAnchorAndTheOthersDrawFromTheirRanges) {
  CLIP pose(1.0f);
  stage_.clip = pose.clip;
  PLAYERDATA five[5] = {};
  const PLAYERDATA* players[5] = {&five[0], &five[1], &five[2], &five[3], &five[4]};
  Overlay_StartShowcase(1, 5, players, &five[3]);
  const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
  const OVERLAY_SHOWCASE_ROW& row = Overlay_GetShowcaseRow(1);
  // The focus player stands fourth in the list, yet his slot gets anchor 0 rather than one from
  // its own range.
  EXPECT_EQ(run.slot_anchor[3], 0);
  EXPECT_EQ(run.anchors[3].model_hash, row.anchors[0].model_hash);
  for (int32_t slot : {0, 1, 2, 4}) {
    // The range includes both of its ends, selector_first and selector_last.
    EXPECT_GE(run.slot_anchor[slot], row.anchors[slot].selector_first) << slot;
    EXPECT_LE(run.slot_anchor[slot], row.anchors[slot].selector_last) << slot;
    EXPECT_NE(run.slot_anchor[slot], 0) << "the focus anchor is his";
  }
  // Placed on the spot, turned to it, scaled by its height over 100.
  EXPECT_FLOAT_EQ(run.models[3].position.x, 100.0f);
  EXPECT_EQ(run.models[3].heading, 16384);
  EXPECT_FLOAT_EQ(run.models[3].size, 1.1f);
  float corner[4];
  EXPECT_EQ(Overlay_GetShowcaseAnchor(&five[3], 0, corner), 1);
  // The stranger is all zero just like five[3], so a lookup by contents would find him. That he
  // gets 0 shows the players are told apart by address.
  PLAYERDATA stranger{};
  EXPECT_EQ(Overlay_GetShowcaseAnchor(&stranger, 0, corner), 0);
}

class SHOWCASE_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // The base fixture has to set up the match before a possession can start in it. There is no
  // TearDown here, so the test itself takes its services out again.
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLivePossession(11);
  }
};

TEST_F(SHOWCASE_MATCH, ASinglePlayersLineupPlacesHimPlaysHisClipAndEndsWithItsFade) {
  STAGE stage;
  g = &stage;
  CLIP pose(1.0f);
  stage.clip = pose.clip;
  OVERLAY_SHOWCASE_SERVICES s;
  // Answers for the set hash of row 3 with the ui argument 0 and gives null otherwise, so a run
  // that started must have asked for exactly that set.
  s.Showcase_FindSet = [](uint32_t set, int32_t ui) -> void* {
    return set == Overlay_GetShowcaseRow(3).set_hash && !ui ? &g->set : nullptr;
  };
  s.Showcase_FindSpot = [](void*, uint32_t, OVERLAY_SHOWCASE_SPOT* out) {
    *out = OVERLAY_SHOWCASE_SPOT{{0.0f, 0.0f, 0.0f, 1.0f}, 0, 1, 1.0f, 100.0f};
    return 1;
  };
  s.Showcase_FindClip = [](void*, uint32_t) { return g->clip; };
  s.Overlay_SubmitPlayerModel = [](OVERLAY_SHOWCASE_MODEL* m) { g->submitted.push_back(m->player); };
  s.Main_StartScreenFade = [](int32_t, uint32_t, float) { ++g->fades; };
  s.Showcase_PushMenu = [] { ++g->pushes; };
  Overlay_SetShowcaseServices(&s);
  Overlay_InitShowcases();

  // The five starters of the home side; the third is shown.
  const PLAYERDATA* five[5];
  // Slots are counted from 1 and the array from 0, so the third starter is five[2].
  for (int32_t i = 0; i < 5; ++i) five[i] = Actor_GetPlayerRow(Slot(Home(), i + 1));
  ASSERT_NE(five[2], nullptr);
  Overlay_StartShowcase(3, 5, five, five[2]);
  // A reference to the live run, not a copy: the loop below reads fresh values through it after
  // each update.
  const OVERLAY_SHOWCASE_RUN& run = Overlay_GetShowcaseRun();
  ASSERT_EQ(run.started, 1);
  EXPECT_EQ(stage.pushes, 1);
  EXPECT_EQ(run.models[0].player, five[2]) << "one model slot: the focus player of the five";
  int32_t done = 0, frames = 0;
  // No clip time is negative, so the first frame counts as an advance.
  float last_time = -1.0f;
  int32_t advanced = 0;
  // 600 frames are 10 s of play, a limit for a run whose fade never reports done.
  while (frames < 600 && !done) {
    // Each frame steps the game first, then the showcase, then hands over the model, so the player
    // pass gets the pose of the same frame.
    Player_StepGameFrame(1.0f / 60.0f);
    Overlay_UpdateShowcase(1.0f / 60.0f);
    Overlay_SubmitShowcaseModels();
    advanced += run.models[0].primary.time != last_time;
    last_time = run.models[0].primary.time;
    if (Overlay_IsShowcasePastEnd(0)) Overlay_ShowcaseFadeCheck(&done, 0);
    ++frames;
  }
  EXPECT_EQ(done, 1) << "the fade ran";
  EXPECT_EQ(stage.fades, 1);
  // The fade has to come at the row's end time to within 0.05 s, which is three frames.
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, Overlay_GetShowcaseRow(3).end_time, 0.05f);
  EXPECT_GT(advanced, frames / 2) << "his clip ran";
  EXPECT_EQ(run.models[0].valid, 1);
  // Has to be an ASSERT: front() below must not be called on an empty list.
  ASSERT_GT(stage.submitted.size(), static_cast<size_t>(frames / 2)) << "handed to the player pass";
  EXPECT_EQ(stage.submitted.front(), five[2]);
  // The stage is a local of this test, so the showcase is stopped and the services removed before
  // it goes out of scope.
  Overlay_StopShowcase();
  EXPECT_EQ(Overlay_IsShowcaseActive(), 0);
  Overlay_SetShowcaseServices(nullptr);
  g = nullptr;
}

}  // namespace showcase_scenes_test
