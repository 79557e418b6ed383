#include "gameplay/players/events/event_handlers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/memory/window.h"
#include "engine/math/random.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/players/court/court_fitting.h"

namespace event_handlers_test {

constexpr uint32_t kNone = 0;  // the state has no descriptor

struct ACTOR {
  ANIM_STATE state{};
  ANIM_STATE_DESC desc{};
  ACTOR_CONTROLLER controller{};
  PLAYER_ACTOR actor{};
  GAME_BALL ball{};
  explicit ACTOR(uint32_t category = kNone, uint32_t word1 = 0) {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.controller = &controller;
    controller.user_slot = -1;
    if (category != kNone) {
      desc.id = category << 24;
      state.desc = &desc;
    }
    state.flag_word1 = word1;
  }
  void HoldBall() {
    ball.attachment = {ACTOR_ATTACHMENT_BALL, nullptr, &ball};
    actor.attachments = &ball.attachment;
  }
};

void Fire(int32_t id, ACTOR* a, uint32_t clip_b = 0, uint32_t clip_c = 0, const uint32_t* payload = nullptr) {
  ANIM_CLIP clip{};
  clip.word_b = clip_b;
  clip.word_c = clip_c;
  ANIM_EVENT e{};
  e.id = id;
  // Payload references are 32-bit window pointers.
  uint32_t* words = static_cast<uint32_t*>(Window_AllocPages(16, 1));
  if (payload) {
    words[0] = payload[0];
    words[1] = payload[1];
    e.payload = words;
  }
  Anim_GetEventKind(id)->handler(&e, &clip, &a->actor);
  Window_FreePages(words, 16);
}

// (event, category, mirrored, word A before) -> word A after.
struct FLAG_CASE {
  const char* what;
  int32_t id;
  uint32_t category;
  int32_t mirrored;
  uint32_t before;
  uint32_t after;
};
const FLAG_CASE kFlagCases[] = {
    {"23 plain adds 1", 23, kNone, 0, 0x187u | 0x1000u, 0x1001u},
    {"23 mirrored adds 2", 23, kNone, 1, 0x187u, 0x2u},
    {"24 plain adds 2", 24, kNone, 0, 0x80u, 0x2u},
    {"24 mirrored adds 1", 24, kNone, 1, 0x4u, 0x1u},
    {"15 sets the second-hand bit", 15, kNone, 0, 0x400000u, 0x800000u},
    {"15 mirrored sets the first", 15, kNone, 1, 0x800000u, 0x400000u},
    {"16 sets the first-hand bit", 16, kNone, 0, 0x800000u, 0x400000u},
    {"16 mirrored sets the second", 16, kNone, 1, 0x400000u, 0x800000u},
    {"17 clears both hands", 17, kNone, 0, 0xc00001u, 0x1u},
    {"27 sets 4, clears 100", 27, 0x05, 0, 0x100u, 0x4u},
    {"27 busy in category 24: 4 and 80, 100 cleared", 27, 0x24, 0, 0x20u | 0x100u | 0x400000u,
     0x20u | 0x4u | 0x80u | 0x400000u},
    // The move-bit group holds the busy bits: clearing it leaves the busy
    // step to set 0x20.
    {"27 in category 24 with 40: move bits cleared, then the busy step", 27, 0x24, 0, 0x40u | 0x200u,
     0x4u | 0x20u | 0x80u},
    {"27 in category 11, idle: busy step sets 20 and 80, hands cleared", 27, 0x11, 0, 0xc00000u,
     0x20u | 0x4u | 0x80u},
    {"27 outside the three categories: no busy step", 27, 0x02, 0, 0xc00000u, 0xc00004u},
    {"9 clears 2 in category 24", 9, 0x24, 0, 0x3u, 0x1u},
    {"9 outside category 24 nothing", 9, 0x25, 0, 0x3u, 0x3u},
    {"12 clears 1 in category 24", 12, 0x24, 0, 0x3u, 0x2u},
    {"36 sets 2000000", 36, kNone, 0, 0, 0x2000000u},
    {"37 clears 2000000", 37, kNone, 0, 0x2000001u, 0x1u},
    {"158 idle: busy step", 158, kNone, 0, 0x400000u, 0x20u},
    {"158 busy: nothing", 158, kNone, 0, 0x20u | 0x400000u, 0x20u | 0x400000u},
    {"158 with 40: move bits cleared, then the busy step", 158, kNone, 0, 0x40u | 0x80000000u, 0x20u},
};

TEST(EventHandlers, FlagWordsByEventCategoryAndMirror) {
  for (const FLAG_CASE& c : kFlagCases) {
    ACTOR a(c.category, c.before);
    Fire(c.id, &a, c.mirrored ? ANIM_CLIP_MIRRORED : 0);
    EXPECT_EQ(a.state.flag_word1, c.after) << c.what;
  }
}

TEST(EventHandlers, BusyStepMarksPlayersOnly) {
  Anim_ClearBusySeen();
  ACTOR ref;
  ref.actor.kind = ACTOR_KIND_REFEREE;
  Fire(158, &ref);
  EXPECT_EQ(ref.state.flag_word1, 0x20u);
  EXPECT_EQ(Anim_GetBusySeen(), 0);
  ACTOR p;
  Fire(158, &p);
  EXPECT_EQ(Anim_GetBusySeen(), 1);
  Anim_ClearBusySeen();
}

TEST(EventHandlers, WordBAndSideCodes) {
  ACTOR a;
  Fire(47, &a);
  EXPECT_EQ(a.state.flag_word2, 0x10u);
  Fire(46, &a);
  EXPECT_EQ(a.state.flag_word2, 0u);
  // (event, mirrored) -> (first side, second side).
  struct {
    int32_t id, mirrored, first, second;
  } const cases[] = {{75, 0, 2, 0}, {76, 0, 0, 2}, {75, 1, 0, 2}, {77, 0, 5, 0}, {80, 0, 0, 6}, {81, 1, 0, 3},
                     {86, 1, 1, 0}, {87, 0, 0, 5}, {87, 1, 5, 0}, {88, 0, 5, 0}, {89, 1, 0, 5}};
  for (const auto& c : cases) {
    ACTOR b;
    Fire(c.id, &b, c.mirrored ? ANIM_CLIP_MIRRORED : 0);
    EXPECT_EQ(b.state.side_contact[0], c.first) << c.id << " mirrored " << c.mirrored;
    EXPECT_EQ(b.state.side_contact[1], c.second) << c.id << " mirrored " << c.mirrored;
  }
}

TEST(EventHandlers, RestartMotionForPlayersOnly) {
  ACTOR p, ref;
  ref.actor.kind = ACTOR_KIND_REFEREE;
  Fire(109, &p);
  Fire(109, &ref);
  EXPECT_EQ(p.actor.appearance.appearance_restart_request, 1);
  EXPECT_EQ(ref.actor.appearance.appearance_restart_request, 0);
}

TEST(EventHandlers, BallMarks) {
  ACTOR a;
  Fire(90, &a);  // no ball: nothing to mark, no fault
  a.HoldBall();
  Fire(90, &a);
  Fire(154, &a);
  EXPECT_EQ(a.ball.flags, 0x16000000u);
  Fire(155, &a);
  Fire(159, &a);
  EXPECT_EQ(a.ball.flags, 0x12000000u);
  Fire(160, &a);
  EXPECT_EQ(a.ball.flags, 0x10000000u);
}

std::vector<uint32_t> sounds;
std::vector<std::pair<int32_t, int32_t>> posts;  // (0 shot type / 1 fanciness / 2 pending shooter, value)

struct EventHandlersSounds : ::testing::Test {
  void SetUp() override {
    sounds.clear();
    posts.clear();
    PLAYER_EVENT_SERVICES s{};
    s.play_sound = [](GAME_ACTOR*, uint32_t h) { sounds.push_back(h); };
    s.post_audio_shot_type = [](GAME_ACTOR*, int32_t v) { posts.push_back({0, v}); };
    s.post_shot_fanciness = [](GAME_ACTOR*, int32_t v) { posts.push_back({1, v}); };
    s.set_pending_shooter = [](GAME_ACTOR*) { posts.push_back({2, 0}); };
    Player_SetEventServices(&s);
    Player_ResetEventSoundTimer();
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    Player_SetEventServices(nullptr);
    GameTimer_ResetTree();
  }
};

TEST_F(EventHandlersSounds, RandomSoundsShareOneGapAcrossActors) {
  ACTOR a, b;
  GameTimer_SetRootSeconds(10.0f);
  // Over 90 frames of 1/30 s, two actors fire 65, 66 and 67 every frame:
  // the plays stand at least 0.6 s apart, and some play.
  std::vector<float> at;
  for (int frame = 0; frame < 90; ++frame) {
    const size_t before = sounds.size();
    Fire(65 + frame % 3, &a);
    Fire(65 + (frame + 1) % 3, &b);
    ASSERT_LE(sounds.size(), before + 1) << "two plays in one frame";
    if (sounds.size() > before) at.push_back(frame / 30.0f);
    GameTimer_SetRootSeconds(10.0f + (frame + 1) / 30.0f);
  }
  ASSERT_GE(at.size(), 2u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.6f - 1e-4f);
  for (uint32_t h : sounds) EXPECT_TRUE(h == 0xb931fbb0u || h == 0xa150dedbu || h == 0x38d83a94u);
}

TEST_F(EventHandlersSounds, AlwaysBitPlaysTheFirstSoundEveryTime) {
  ACTOR a;
  for (int i = 0; i < 3; ++i) Fire(66, &a, 0, PLAYER_CLIP_ALWAYS_SOUND);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0xb931fbb0u, 0xb931fbb0u, 0xb931fbb0u}));
  Fire(60, &a);
  EXPECT_EQ(sounds.back(), 0x1566f99du);
}

TEST_F(EventHandlersSounds, ShotInformationMappings) {
  struct {
    uint32_t type, fancy, category;
    std::vector<std::pair<int32_t, int32_t>> posted;
  } const cases[] = {
      {1, 0, 0x05, {{0, 34}}},           {36, 0, 0x26, {{0, 0}}},     {3, 2, 0x05, {{0, 2}, {1, 1}}},
      {5, 4, 0x05, {{2, 0}, {1, 3}}},    {6, 0, 0x05, {{0, 4}}},      {35, 0, 0x05, {{0, 33}}},
      {37, 5, 0x05, {{0, 35}}},          {38, 1, 0x05, {{1, 0}}},     {2, 1, 0x34, {}},
  };
  for (const auto& c : cases) {
    posts.clear();
    ACTOR a(c.category);
    const uint32_t payload[2] = {c.type, c.fancy};
    Fire(117, &a, 0, 0, payload);
    EXPECT_EQ(posts, c.posted) << "type " << c.type << " category " << c.category;
  }
  struct {
    uint32_t value, category;
    std::pair<int32_t, int32_t> posted;
  } const types[] = {{0, 0x26, {0, 0}},  {33, 0x05, {0, 34}}, {13, 0x05, {0, 13}}, {14, 0x05, {0, 15}},
                     {32, 0x05, {0, 33}}, {34, 0x05, {0, 35}}, {35, 0x05, {1, 0}},  {38, 0x05, {1, 3}}};
  for (const auto& c : types) {
    posts.clear();
    ACTOR a(c.category);
    const uint32_t payload[2] = {c.value, 0};
    Fire(144, &a, 0, 0, payload);
    ASSERT_EQ(posts.size(), 1u) << c.value;
    EXPECT_EQ(posts[0], c.posted) << c.value;
  }
}

TEST(EventHandlers, TableRowsTakeTheHandlersWithTheirClasses) {
  // (id, handler, class 2) for a sample across the table.
  struct {
    int32_t id;
    ANIM_EVENT_HANDLER handler;
    int32_t class2;
  } const rows[] = {{15, &Player_EventSetHand, 0},         {23, &Player_EventPlantFirst, 1},
                    {27, &Player_EventPhaseStart, 1},      {49, &Player_EventStampCategory27, 0},
                    {67, &Player_EventSound38d83a94, 1},   {86, &Player_EventSideCode1, 1},
                    {117, &Player_EventAudioShotInfo, 1},  {154, &Player_EventMarkBall6000000, 0},
                    {158, &Player_EventBusyStep, 1},       {174, &Player_EventScriptEvent346, 0},
                    // the court-fitting reactions
                    {34, &Player_OnEventBallRelease, 0},   {35, &Player_OnEventBallCatch, 0},
                    {43, &Player_OnEventHandOff, 0},       {51, &Player_OnEventStateMark, 0},
                    {143, &Player_OnEventAiCommand, 1},    {169, &Player_OnEventStateHook, 0}};
  for (const auto& r : rows) {
    const ANIM_EVENT_KIND* k = Anim_GetEventKind(r.id);
    EXPECT_EQ(k->handler, r.handler) << r.id;
    EXPECT_EQ((k->flags & ANIM_EVENT_TAIL_SKIPPABLE) ? 1 : 0, r.class2) << r.id;
  }
}

}  // namespace event_handlers_test
