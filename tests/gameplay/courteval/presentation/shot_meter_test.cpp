#include "gameplay/courteval/presentation/shot_meter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/order/game_order.h"
#include "league/records/player_data.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_meter_test {

using match_fixture::MATCH_TEST;

std::vector<uint32_t> g_cues;
int32_t g_released = 0;

class SHOT_METER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    CourtEval_ResetShotMeter();
    g_cues.clear();
    g_released = 0;
    COURTEVAL_METER_SEAMS seams{};
    seams.Audio_PlayCue = [](uint32_t cue, float, const GAME_ACTOR*) { g_cues.push_back(cue); };
    seams.Ball_ReleaseShot = [](GAME_ACTOR*) { ++g_released; };
    CourtEval_SetMeterSeams(&seams);
    Util_GetGameRandomGenerator().Seed(4);
    GameTimer_SetRootSeconds(10.0f);
    shooter = Slot(Home(), 1);
  }
  void TearDown() override {
    CourtEval_SetMeterSeams(nullptr);
    CourtEval_ResetShotMeter();
    GameTimer_SetRootSeconds(0.0f);
    shooter->controller->user_slot = -1;
    MATCH_TEST::TearDown();
  }
  void Arm(float start, float ideal, float duration) {
    COURTEVAL_SHOT_METER* m = CourtEval_GetShotMeter();
    m->actor = shooter;
    m->start_time = start;
    m->ideal_time = ideal;
    m->duration = duration;
    m->release_time = -1.0f;
  }
  GAME_ACTOR* shooter = nullptr;
};

TEST_F(SHOT_METER_TEST, FillAndTimingError) {
  EXPECT_EQ(CourtEval_GetMeterFill(), 0.0f) << "no meter actor";
  Arm(9.5f, 10.5f, 1.0f);
  const struct {
    float release, fill;
  } cases[] = {{9.5f, 0.0f}, {10.0f, 0.4f}, {10.5f, 0.8f}, {10.625f, 0.9f}, {10.75f, 1.0f}, {12.0f, 1.0f}, {9.0f, 0.0f}};
  for (const auto& c : cases) {
    CourtEval_GetShotMeter()->release_time = c.release;
    EXPECT_NEAR(CourtEval_GetMeterFill(), c.fill, 1e-5f) << c.release;
  }
  int32_t miss = 1;
  CourtEval_GetShotMeter()->release_time = 10.5f;
  EXPECT_EQ(CourtEval_IsMeterMiss(&miss), 0.0f);
  EXPECT_EQ(miss, 0);
  CourtEval_GetShotMeter()->release_time = 10.525f;  // fill 0.82: half the 0.04 window
  EXPECT_NEAR(CourtEval_IsMeterMiss(&miss), 0.5f, 1e-3f);
  EXPECT_EQ(miss, 0);
  CourtEval_GetShotMeter()->release_time = 10.6f;
  CourtEval_IsMeterMiss(&miss);
  EXPECT_EQ(miss, 1);
  // Unreleased, the meter reads the gameplay clock.
  CourtEval_GetShotMeter()->release_time = -1.0f;
  EXPECT_NEAR(CourtEval_GetMeterFill(), 0.4f, 1e-5f);
}

TEST_F(SHOT_METER_TEST, AnIdealTimeOnTheStartReadsFullToTheMark) {
  Arm(10.0f, 10.0f, 1.0f);
  CourtEval_GetShotMeter()->release_time = 10.0f;
  EXPECT_FLOAT_EQ(CourtEval_GetMeterFill(), 0.8f) << "not 0/0";
  CourtEval_GetShotMeter()->release_time = 10.25f;
  EXPECT_FLOAT_EQ(CourtEval_GetMeterFill(), 1.0f);
}

TEST_F(SHOT_METER_TEST, TheFullMeterReleasesAndACountdownRuns) {
  Arm(9.0f, 9.5f, 1.0f);
  CourtEval_GetShotMeter()->enabled = 1;
  CourtEval_StepMeter(1.0f / 60.0f);
  EXPECT_EQ(CourtEval_GetShotMeter()->release_time, 10.0f);
  EXPECT_FLOAT_EQ(CourtEval_GetShotMeter()->display_countdown, 0.8f);
  CourtEval_StepMeter(0.3f);
  EXPECT_FLOAT_EQ(CourtEval_GetShotMeter()->display_countdown, 0.5f);
  EXPECT_EQ(CourtEval_GetShotMeter()->release_time, 10.0f) << "released once";
  EXPECT_EQ(g_released, 0) << "a computer shooter's meter does not release the ball";
}

TEST_F(SHOT_METER_TEST, ChanceByTheMeter) {
  EXPECT_EQ(CourtEval_AdjustChanceByMeter(0.37f), 0.37f) << "no meter";
  Arm(9.5f, 10.5f, 1.0f);
  EXPECT_EQ(CourtEval_AdjustChanceByMeter(0.37f), 0.0f) << "a computer's shot measure (none: 0)";
  shooter->controller->user_slot = 0;
  CourtEval_GetShotMeter()->release_time = 10.5f;
  EXPECT_NEAR(CourtEval_AdjustChanceByMeter(0.37f), 0.35f, 1e-5f) << "dead on: the inside curve at 0";
  CourtEval_GetShotMeter()->bonus_count = 10.0f;
  EXPECT_NEAR(CourtEval_AdjustChanceByMeter(0.37f), 0.55f, 1e-5f) << "the bonus adds at most 0.2";
  CourtEval_GetShotMeter()->release_time = 12.0f;
  CourtEval_GetShotMeter()->bonus_count = 0.0f;
  EXPECT_EQ(CourtEval_AdjustChanceByMeter(0.37f), 0.0f) << "far outside the window";
}

TEST_F(SHOT_METER_TEST, UsedUpReactionItemsAreResetAndPickedAgain) {
  COURTEVAL_REACTION_ITEM items[4] = {};
  items[0].words[1] = 1;
  items[1].words[1] = 1;
  items[2].words[1] = 2;  // never matches
  items[3].words[1] = 3;
  COURTEVAL_REACTION_ITEM* out = nullptr;
  // Mask 1, value 1: items 0, 1 and 3.
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(CourtEval_PickReactionItem(1, 1, items, 4, &out), 1);
  EXPECT_EQ(items[0].words[5] + items[1].words[5] + items[3].words[5], 3);
  EXPECT_EQ(items[0].words[5] * items[1].words[5] * items[3].words[5], 1) << "each once";
  ASSERT_EQ(CourtEval_PickReactionItem(1, 1, items, 4, &out), 1);
  EXPECT_EQ(items[0].words[5] + items[1].words[5] + items[3].words[5], 1) << "reset, then one picked";
  EXPECT_EQ(items[2].words[5], 0);
  EXPECT_EQ(CourtEval_PickReactionItem(4, 4, items, 4, &out), 0);
  EXPECT_EQ(out, nullptr);
  // An empty table plays nothing.
  EXPECT_EQ(CourtEval_PlayReaction(shooter, 2), 1) << "the 5 cleared items match mask 0";
  EXPECT_EQ(CourtEval_PlayReaction(shooter, 3), 0);
}

TEST_F(SHOT_METER_TEST, BallCuesBySpeed) {
  GAME_BALL ball{};
  const struct {
    float speed;
    void (*play)(const GAME_BALL*);
    uint32_t cue;
  } cases[] = {{180.0f, CourtEval_PlayLandingSound, 0x36f9e1b7u},  {181.0f, CourtEval_PlayLandingSound, 0x8866db12u},
               {800.0f, CourtEval_PlayBackboardSound, 0xae60c06au}, {801.0f, CourtEval_PlayBackboardSound, 0x10fffacfu},
               {5.0f, CourtEval_PlayBallSound, COURTEVAL_CUE_BALL}};
  for (const auto& c : cases) {
    g_cues.clear();
    ball.velocity[1] = c.speed;
    c.play(&ball);
    EXPECT_EQ(g_cues, std::vector<uint32_t>{c.cue}) << c.speed;
  }
}

TEST_F(SHOT_METER_TEST, FootSoundsOnASuddenStopOrStartInLivePlay) {
  GameType_SetState(GAME_STATE_LIVE);
  constexpr float kDt = 1.0f / 60.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    for (int32_t i = 0; i < 4; ++i) {
      a->physics->velocity[i] = 0.0f;
      a->physics->previous_position[i] = a->physics->position[i];
    }
  struct CASE {
    float velocity;  // the frame velocity, cm/s
    float motion;    // this step's, cm/s
    uint32_t motion_byte;
    bool timed;
    int32_t cue;  // -1 none
  };
  const CASE cases[] = {
      {300.0f, 0.0f, 0, false, 0},     // a sudden stop
      {300.0f, 49.0f, 0, false, 0},    {300.0f, 50.0f, 0, false, -1},  {149.0f, 0.0f, 0, false, -1},
      {0.0f, 300.0f, 0, false, 1},     // a sudden start
      {49.0f, 300.0f, 0, false, 1},    {50.0f, 300.0f, 0, false, -1},  {0.0f, 149.0f, 0, false, -1},
      {0.0f, 300.0f, 0x40, false, -1},  // the motion byte's 0x40 keeps a start quiet
      {0.0f, 300.0f, 0xbf, false, 1},   // other flags do not
      {300.0f, 0.0f, 0x40, false, 0},   // but not a stop
      {300.0f, 0.0f, 0, true, -1},      // nor is a timed-flag state heard
      {0.0f, 300.0f, 0, true, -1},
  };
  for (const CASE& c : cases) {
    ACTOR_PHYSICS* ph = shooter->physics;
    ph->velocity[0] = c.velocity;
    ph->position[0] = ph->previous_position[0] + c.motion * kDt;
    shooter->anim_state->locomotion_mode_flags = c.motion_byte;
    if (c.timed)
      shooter->anim_state->flag_word1 |= ANIM_FLAG_WORD1_TIMED;
    else
      shooter->anim_state->flag_word1 &= ~ANIM_FLAG_WORD1_TIMED;
    int32_t heard = 0;
    for (int32_t i = 0; i < 200; ++i) {
      g_cues.clear();
      CourtEval_StepFootSounds(kDt);
      for (uint32_t cue : g_cues) {
        EXPECT_GE(c.cue, 0) << c.velocity << " " << c.motion;
        if (c.cue >= 0) EXPECT_EQ(cue, c.cue == 0 ? 0xdd5ef20fu : 0x7602c036u) << c.velocity << " " << c.motion;
        ++heard;
      }
    }
    if (c.cue >= 0) EXPECT_NEAR(heard / 200.0f, 0.3f, 0.1f) << c.velocity << " " << c.motion;
  }
  shooter->anim_state->flag_word1 &= ~ANIM_FLAG_WORD1_TIMED;
  shooter->anim_state->locomotion_mode_flags = 0;
  GameType_SetState(0);
  g_cues.clear();
  shooter->physics->velocity[0] = 300.0f;
  shooter->physics->position[0] = shooter->physics->previous_position[0];
  CourtEval_StepFootSounds(kDt);
  EXPECT_TRUE(g_cues.empty()) << "outside live play";
  shooter->physics->velocity[0] = 0.0f;
}

TEST_F(SHOT_METER_TEST, CourtExtentsByPlayType) {
  CourtEval_SetCourtExtents();
  float x = 0.0f, z = 0.0f;
  CourtEval_GetCourtExtents(&x, &z);
  EXPECT_FLOAT_EQ(x, 871.728f);
  EXPECT_FLOAT_EQ(z, 1645.92f);
  COURTEVAL_METER_SEAMS seams{};
  seams.Arena_GetCourtExtents = [](float* ax, float* az) {
    *ax = 800.0f;
    *az = 1500.0f;
    return 1;
  };
  CourtEval_SetMeterSeams(&seams);
  CourtEval_SetCourtExtents();
  CourtEval_GetCourtExtents(&x, &z);
  EXPECT_FLOAT_EQ(x, 800.0f);
  CourtEval_SetMeterSeams(nullptr);
  CourtEval_SetCourtExtents();
}

// The contest's entrant table and statistics, as the contest queries and
// the statistics engine would answer.
struct ENTRANT_WORLD {
  PLAYERDATA players[4]{};
  COURTEVAL_ENTRANT entries[4]{};
  int32_t count = 0;
  int32_t points[4]{};
  std::vector<int32_t> released;
};
ENTRANT_WORLD* g_entrants = nullptr;

class ENTRANTS : public ::testing::Test {
 protected:
  void SetUp() override {
    g_entrants = &world;
    COURTEVAL_METER_SEAMS seams{};
    seams.CourtEval_GetEntrants = [](int32_t* count) -> const COURTEVAL_ENTRANT* {
      *count = g_entrants->count;
      return g_entrants->entries;
    };
    seams.Shell_ReleaseDevice = [](int32_t device) { g_entrants->released.push_back(device); };
    seams.StatScope = [](const PLAYERDATA* p, int32_t stat, int32_t scope) {
      EXPECT_EQ(stat, 55);
      EXPECT_EQ(scope, 0);
      return g_entrants->points[p - g_entrants->players];
    };
    CourtEval_SetMeterSeams(&seams);
  }
  void TearDown() override {
    CourtEval_SetMeterSeams(nullptr);
    g_entrants = nullptr;
  }
  void Entry(int32_t i, int32_t device, int32_t baseline, int32_t done, int32_t points) {
    world.entries[i] = {&world.players[i], device, baseline, done};
    world.points[i] = points;
    if (world.count <= i) world.count = i + 1;
  }
  ENTRANT_WORLD world;
};

TEST_F(ENTRANTS, DeviceReleasedOnlyWhenNoOtherEntrantHoldsOne) {
  Entry(0, 2, 0, 0, 0);
  Entry(1, 5, 0, 0, 0);
  Entry(2, -1, 0, 0, 0);
  CourtEval_ReleaseEntrantDevice(&world.players[0]);
  EXPECT_TRUE(world.released.empty()) << "entrant 1 still holds a device";
  world.entries[1].device = -1;
  CourtEval_ReleaseEntrantDevice(&world.players[2]);
  EXPECT_TRUE(world.released.empty()) << "his entry holds none";
  PLAYERDATA stranger{};
  CourtEval_ReleaseEntrantDevice(&stranger);
  CourtEval_ReleaseEntrantDevice(nullptr);
  EXPECT_TRUE(world.released.empty());
  CourtEval_ReleaseEntrantDevice(&world.players[0]);
  EXPECT_EQ(world.released, std::vector<int32_t>{2});
}

TEST_F(ENTRANTS, BestGainOverEntrantsStillIn) {
  EXPECT_EQ(CourtEval_GetBestEntrantGain(), -1) << "no entrant";
  Entry(0, -1, 10, 1, 40);  // done: left out however many he scored
  Entry(1, -1, 12, 0, 15);
  Entry(2, -1, 4, 0, 11);
  EXPECT_EQ(CourtEval_GetBestEntrantGain(), 7);
  world.entries[2].player = nullptr;
  EXPECT_EQ(CourtEval_GetBestEntrantGain(), 3);
  // A gain below -1 is still the best one there is.
  world.points[1] = 7;
  EXPECT_EQ(CourtEval_GetBestEntrantGain(), -5);
  CourtEval_SetMeterSeams(nullptr);
  EXPECT_EQ(CourtEval_GetBestEntrantGain(), -1) << "the empty world has no entrants";
}

// Three linked nodes; a node taken off the list loses its link.
struct NODE_LIST {
  int32_t nodes[3] = {0, 1, 2};
  int32_t next[3] = {1, 2, -1};
  std::vector<std::pair<int32_t, int32_t>> calls;
  void* Next(void* n) {
    const int32_t i = next[*static_cast<int32_t*>(n)];
    return i < 0 ? nullptr : nodes + i;
  }
  void Unlink(int32_t i) {
    for (int32_t& n : next)
      if (n == i) n = next[i];
    next[i] = -1;
  }
};
NODE_LIST g_presentation, g_arena;

TEST(NodeListWalks, EveryNodeGetsTheNumberedFunctionOnce) {
  g_presentation = NODE_LIST{};
  g_arena = NODE_LIST{};
  COURTEVAL_METER_SEAMS seams{};
  seams.Presentation_GetFirstNode = []() -> void* { return g_presentation.nodes; };
  seams.Presentation_GetNextNode = [](void* n) { return g_presentation.Next(n); };
  seams.Presentation_CallNodeFunction = [](void* n, int32_t f) {
    const int32_t i = *static_cast<int32_t*>(n);
    g_presentation.calls.emplace_back(i, f);
    if (i == 1) g_presentation.Unlink(1);  // takes itself off while called
  };
  seams.Arena_GetFirstNode = []() -> void* { return g_arena.nodes + 1; };
  seams.Arena_GetNextNode = [](void* n) { return g_arena.Next(n); };
  seams.Arena_CallNodeFunction = [](void* n, int32_t f) { g_arena.calls.emplace_back(*static_cast<int32_t*>(n), f); };
  CourtEval_SetMeterSeams(&seams);
  CourtEval_ForEachPresentationNode(4);
  CourtEval_ForEachArenaNode(7);
  using CALLS = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(g_presentation.calls, (CALLS{{0, 4}, {1, 4}, {2, 4}}));
  EXPECT_EQ(g_arena.calls, (CALLS{{1, 7}, {2, 7}})) << "each list walks its own nodes";
  CourtEval_SetMeterSeams(nullptr);
  CourtEval_ForEachPresentationNode(4);
  CourtEval_ForEachArenaNode(7);
  EXPECT_EQ(g_presentation.calls.size(), 3u) << "the empty world has no node";
}

TEST(SequenceStep, AdvancesTheStackThenRunsWhatBecameDue) {
  static std::vector<float> steps;
  steps.clear();
  COURTEVAL_METER_SEAMS seams{};
  seams.Presentation_AdvanceSequenceStack = [](float dt) { steps.push_back(dt); };
  seams.Presentation_RunDueSequenceEntries = [] { steps.push_back(-1.0f); };
  CourtEval_SetMeterSeams(&seams);
  CourtEval_StepSequences(1.0f / 60.0f);
  EXPECT_EQ(steps, (std::vector<float>{1.0f / 60.0f, -1.0f}));
  CourtEval_SetMeterSeams(nullptr);
  CourtEval_StepSequences(0.5f);
  EXPECT_EQ(steps.size(), 2u);
}

// Live frames of a started match. No pass keeps the frame velocity yet
// (it reads 0), so a player the frame moves at 150 cm/s or more is heard
// starting unless his motion byte has 0x40.
class FOOT_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetMeterSeams(nullptr);
    GAME_START_TEST::TearDown();
  }
  static std::vector<const GAME_ACTOR*> starts;
};
std::vector<const GAME_ACTOR*> FOOT_FRAME_TEST::starts;

TEST_F(FOOT_FRAME_TEST, RunningPlayersAreHeardStartingUnlessTheirMotionByteHas0x40) {
  TEAM_GAME_RECORD* o = StartLivePossession(5);
  starts.clear();
  COURTEVAL_METER_SEAMS seams{};
  seams.Audio_PlayCue = [](uint32_t cue, float, const GAME_ACTOR* a) {
    if (cue == 0x7602c036u) starts.push_back(a);
  };
  CourtEval_SetMeterSeams(&seams);
  // The defence's motion bytes carry 0x40.
  int32_t moving[2] = {0, 0}, heard[2] = {0, 0};
  for (int32_t f = 0; f < 90; ++f) {
    float at[ACTOR_PLAYER_POOL][2] = {};
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      a->anim_state->locomotion_mode_flags = a->team == o ? 0u : 0x40u;
      at[i][0] = a->physics->position[0];
      at[i][1] = a->physics->position[2];
    }
    starts.clear();
    Player_StepGameFrame(1.0f / 60.0f);
    i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      const int32_t side = a->team == o ? 0 : 1;
      const bool moved = std::hypot(a->physics->position[0] - at[i][0], a->physics->position[2] - at[i][1]) * 60.0f >= 150.0f;
      moving[side] += moved ? 1 : 0;
      for (const GAME_ACTOR* s : starts)
        if (s == a) {
          EXPECT_TRUE(moved) << "a start cue from a player who did not move";
          ++heard[side];
        }
    }
  }
  EXPECT_GT(moving[0], 0);
  EXPECT_GT(moving[1], 0);
  EXPECT_GT(heard[0], 0);
  EXPECT_LT(heard[0], moving[0]);
  EXPECT_EQ(heard[1], 0) << "0x40 keeps the defence's starts quiet";
}

// ------------------------------------------------------ pair celebration

GAME_ACTOR* g_pair[2] = {nullptr, nullptr};

class PAIR_CELEBRATION_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    for (int32_t i = 0; i < COURTEVAL_PAIR_CELEBRATIONS; ++i) kept_[i] = CourtEval_GetPairCelebrations()[i];
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Place(p, 3000.0f, 3000.0f);
    g_pair[0] = Slot(Home(), 1);
    g_pair[1] = Slot(Away(), 1);
    // The greeting's parts start 120 cm apart, facing each other.
    Place(g_pair[0], 0.0f, 0.0f);
    Place(g_pair[1], 0.0f, 120.0f);
    g_pair[0]->physics->facing = 0;
    g_pair[1]->physics->facing = 0x8000;
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override {
    for (int32_t i = 0; i < COURTEVAL_PAIR_CELEBRATIONS; ++i) CourtEval_GetPairCelebrations()[i] = kept_[i];
    CourtEval_SetMeterSeams(nullptr);
    g_pair[0] = g_pair[1] = nullptr;
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  static void SeatPair(int32_t actor, int32_t partner) {
    COURTEVAL_METER_SEAMS seams{};
    if (actor) seams.Presentation_GetActor = [] { return g_pair[0]; };
    if (partner) seams.Presentation_GetPartner = [] { return g_pair[1]; };
    CourtEval_SetMeterSeams(&seams);
  }
  static void Frame(float dt) {
    GameTimer_StepRoot(dt);
    Anim_StepPlayers();
    Player_AdvancePlayerAnimations();
  }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) {
    return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
  }
  default_clips_fixture::LOADED_CLIPS clips_;
  COURTEVAL_PAIR_CELEBRATION kept_[COURTEVAL_PAIR_CELEBRATIONS];
};

TEST_F(PAIR_CELEBRATION_TEST, StartsOnlyWithBothActorsAndALoadedPairAnimationUnderBothKeys) {
  COURTEVAL_PAIR_CELEBRATION* rows = CourtEval_GetPairCelebrations();
  rows[1] = {ANIM_NO_ANIMATION_HASH, 3, 4};
  rows[2] = {ANIM_CLIP_IDLE, 5, 6};  // a single-actor clip is no pair
  struct CASE {
    int32_t actor, partner, key1, key2, started;
  } cases[] = {
      {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},  // no pair present
      {1, 1, 0, 1, 0}, {1, 1, 1, 0, 0},                   // one key only
      {1, 1, 3, 4, 0}, {1, 1, 5, 6, 0},                   // nothing to play
  };
  for (const CASE& c : cases) {
    SeatPair(c.actor, c.partner);
    EXPECT_EQ(CourtEval_PlayPairCelebration(c.key1, c.key2), c.started)
        << c.actor << c.partner << " keys " << c.key1 << "," << c.key2;
    EXPECT_NE(g_pair[0]->anim_state->desc, &MULTIANIM_STATE_CONTACT);
  }
}

TEST_F(PAIR_CELEBRATION_TEST, OneOfTheMatchingEntriesIsDrawnAlike) {
  COURTEVAL_PAIR_CELEBRATION* rows = CourtEval_GetPairCelebrations();
  rows[0] = {ANIM_GROUP_GREET, 7, 7};
  rows[4] = {ANIM_NO_ANIMATION_HASH, 7, 7};
  rows[9] = {ANIM_GROUP_REACH_IN, 7, 7};
  SeatPair(1, 1);
  const ANIM_CLIP* greet = Anim_MultiClipEntries(Anim_FindMultiClip(ANIM_PACKAGE_GROUP_HASH, ANIM_GROUP_GREET))[0].clip.get();
  int32_t counts[3] = {0, 0, 0};  // greeting, none, reach-in
  constexpr int32_t kDraws = 600;
  for (int32_t i = 0; i < kDraws; ++i) {
    if (!CourtEval_PlayPairCelebration(7, 7)) {
      ++counts[1];
      continue;
    }
    ++counts[Playing(g_pair[0]) == greet ? 0 : 2];
    MultiAnim_EndGroup(nullptr, g_pair[0], 0);
  }
  for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(counts[k], kDraws / 3, 60) << "entry " << k;
}

TEST_F(PAIR_CELEBRATION_TEST, InAMatchBothPlayTheirPartsOfTheGreetingAndAreFreedAtItsEnd) {
  SeatPair(1, 1);
  ASSERT_EQ(CourtEval_PlayPairCelebration(0, 0), 1) << "the shipped row names the default set's greeting";
  const ANIM_MULTI_CLIP* m = Anim_FindMultiClip(ANIM_PACKAGE_GROUP_HASH, ANIM_GROUP_GREET);
  for (int32_t i = 0; i < 2; ++i) {
    const GAME_ACTOR* a = g_pair[i];
    EXPECT_EQ(a->anim_state->desc, &MULTIANIM_STATE_CONTACT);
    EXPECT_NE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(Playing(a), Anim_MultiClipEntries(m)[i].clip.get()) << "each plays his own part";
    EXPECT_EQ(MultiAnim_GetContactParticipant(g_pair[i])->next, g_pair[1 - i]);
  }
  // By the slap at 0.6 s each has stepped 20 cm in.
  for (int32_t f = 0; f < 36; ++f) Frame(1.0f / 60.0f);
  EXPECT_LT(g_pair[1]->physics->position[2] - g_pair[0]->physics->position[2], 85.0f) << "both stepped in";
  for (int32_t f = 0; f < 90 && g_pair[0]->anim_state->desc == &MULTIANIM_STATE_CONTACT; ++f) Frame(1.0f / 60.0f);
  for (const GAME_ACTOR* a : g_pair) {
    EXPECT_NE(a->anim_state->desc, &MULTIANIM_STATE_CONTACT);
    EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  }
}

TEST(PairRecordTest, TwoActorsAskForAMultiActorAnimationInTheIntroContext) {
  GAME_ACTOR x{}, y{}, z{};
  struct CASE {
    uint32_t animation;
    GAME_ACTOR* actors[3];
    int32_t ready;
  } cases[] = {
      {ANIM_GROUP_GREET, {&x, &y, nullptr}, 1}, {ANIM_GROUP_GREET, {&x, &y, &z}, 1},
      {ANIM_GROUP_GREET, {nullptr, nullptr, &z}, 0},  // one actor: no single-actor clip of that name
      {ANIM_CLIP_IDLE, {&x, nullptr, nullptr}, 1},    {ANIM_CLIP_IDLE, {nullptr, nullptr, nullptr}, 1},
      {ANIM_CLIP_IDLE, {&x, nullptr, &z}, 0},
  };
  {
    default_clips_fixture::LOADED_CLIPS elsewhere;  // the animation group only
    for (const CASE& c : cases) {
      const COURTEVAL_PAIR_RECORD r = {c.animation, {c.actors[0], c.actors[1], c.actors[2]}};
      EXPECT_EQ(CourtEval_TestPairRecord(&r), 0);
    }
  }
  default_clips_fixture::LOADED_CLIPS intro(default_clips_fixture::LOADED_CLIPS::DefaultPackage(),
                                            COURTEVAL_INTRO_CONTEXT);
  for (const CASE& c : cases) {
    const COURTEVAL_PAIR_RECORD r = {c.animation, {c.actors[0], c.actors[1], c.actors[2]}};
    EXPECT_EQ(CourtEval_TestPairRecord(&r), c.ready) << &c - cases;
  }
  EXPECT_EQ(CourtEval_TestPairRecord(nullptr), 0);
}

}  // namespace shot_meter_test
