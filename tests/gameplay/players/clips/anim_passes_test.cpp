/*
 * These tests check the slow-motion ramp that scales game speed, and the per-frame passes that
 * advance, pose or reset actors by group. The ramp tests call free functions on one shared ramp,
 * so each has to leave it idle for the next. The pass tests start a match, install a table of
 * callbacks where a pass needs one, run the pass and compare the actors with what the callbacks
 * recorded. The callbacks and the playback records are shared too and are cleared after each pass
 * test.
 */
#include "gameplay/players/clips/anim_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/matrix.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_passes_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

// ------------------------------------------------- game-speed ramp

// Runs the ramp to its end so that the next case starts idle.
void Finish() {
  // The dip is ended first so that only the recovery is left to run. The limit of 1000 steps turns
  // a ramp that fails to go idle into a failed check in a later test instead of a hang.
  Player_EndSpeedDip();
  for (int i = 0; i < 1000 && Player_GetSpeedRamp()->active; ++i) Player_ApplySpeedRamp(1.0f, 1.0f);
}

TEST(SpeedRamp, ValuesOverADipAndItsRecovery) {
  // Low 0.25 over a dip of 2 s whose fall takes 0.5 s, then 1 s back up.
  Player_StartSpeedRamp(0.25f, 2.0f, 1.0f, 0.5f);
  // Steps are 0.25 s. The fall covers 0.75 in two steps, 0.375 each, giving 0.625 and 0.25. The
  // eighth call reaches 2 s and already returns the first recovery value, 0.25 + 0.75 * 0.25 =
  // 0.4375, which is why the dip has seven entries and not eight.
  const float expected[] = {0.625f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f,  // the dip
                            0.4375f, 0.625f, 0.8125f, 1.0f};                   // the recovery
  const int n = static_cast<int>(sizeof(expected) / sizeof(expected[0]));
  for (int i = 0; i < n; ++i) {
    // Read before each call, so the ramp has to stay active up to the call that returns 1.0 and be
    // idle right after it.
    EXPECT_EQ(Player_GetSpeedRamp()->active, 1) << i;
    EXPECT_NEAR(Player_ApplySpeedRamp(0.25f, 1.0f), expected[i], 1e-6f) << i;
  }
  EXPECT_EQ(Player_GetSpeedRamp()->active, 0);
}

TEST(SpeedRamp, NegativeLowIsStoredAsZeroAndEndingTheDipRecoversFromLow) {
  Player_StartSpeedRamp(-0.5f, 1.0f, 1.0f, 0.25f);
  EXPECT_EQ(Player_GetSpeedRamp()->low, 0.0f);
  // This step uses up the whole 0.25 s fall, so the next call reads the bottom value.
  Player_ApplySpeedRamp(0.25f, 2.0f);
  EXPECT_EQ(Player_ApplySpeedRamp(0.25f, 2.0f), 0.0f);  // frozen at the bottom
  Finish();

  Player_StartSpeedRamp(0.2f, 2.0f, 1.0f, 1.0f);
  // A quarter of the 1 s fall has passed: 1 - 0.8 * 0.25 = 0.8.
  EXPECT_NEAR(Player_ApplySpeedRamp(0.25f, 1.0f), 0.8f, 1e-6f);  // still falling
  Player_EndSpeedDip();
  // Recovery starts from the stored low, not from the 0.8 reached so far, so the value jumps down
  // to 0.4. Carrying on from 0.8 would give 0.85.
  EXPECT_NEAR(Player_ApplySpeedRamp(0.25f, 1.0f), 0.2f + 0.8f * 0.25f, 1e-6f);
  Finish();
}

TEST(SpeedRamp, ZeroFallAndRecoveryLengthsStepAtOnce) {
  // With both lengths zero there is no time to divide by. The first step of the dip must give the
  // low value itself, and the first step after the dip must give exactly 1 and end the ramp.
  Player_StartSpeedRamp(0.3f, 1.0f, 0.0f, 0.0f);
  const float dip = Player_ApplySpeedRamp(0.25f, 1.0f);
  EXPECT_EQ(dip, 0.3f);
  Player_EndSpeedDip();
  const float back = Player_ApplySpeedRamp(0.25f, 1.0f);
  EXPECT_EQ(back, 1.0f);
  EXPECT_EQ(Player_GetSpeedRamp()->active, 0);
}

// ------------------------------------------------- passes

class AnimPasses : public MATCH_TEST {
 protected:
  // The callback table is a local of the test that installed it, and both it and the playback
  // records are reached through free functions, so they are dropped here before the match goes
  // down.
  void TearDown() override {
    Player_SetPassServices(nullptr);
    Player_ClearPlaybackRecords();
    MATCH_TEST::TearDown();
  }
  static CLIP_DESCRIPTION Looping() {
    CLIP_DESCRIPTION d = Plain(31);
    d.flags = ANIM_CLIP_LOOPS;
    return d;
  }
  // Every actor plays the clip from its start; the frame is 0.25 s.
  static void PlayOnEveryActor(const ANIM_CLIP* clip) {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      Anim_PlayerStartClip(a->anim_player, clip, 0.0f, 1.0f);
    // One step after a reset makes the frame 0.25 s. A layer time of 0.25 then means the actor was
    // advanced once, 0 means it was left alone, and 0.5 would mean two passes took it.
    GameTimer_InitRoot();
    GameTimer_StepRoot(0.25f);
  }
};

TEST_F(AnimPasses, TeamlessPlayerIsAdvancedByTheOtherActorPassOneWithATeamIsNot) {
  Start();
  WINDOW_CLIP clip(Looping());
  PlayOnEveryActor(clip.Clip());
  GAME_ACTOR* teamless = Slot(Home(), 2);
  GAME_ACTOR* teamed = Slot(Home(), 3);
  TEAM_GAME_RECORD* team = teamless->team;
  // The team is missing only around the one call and is put back before the checks, so the rest of
  // the match keeps a complete player.
  teamless->team = nullptr;
  Player_AdvanceOtherActorAnimations();
  teamless->team = team;
  EXPECT_NEAR(teamless->anim_player->layer_a->time, 0.25f, 1e-6f);
  EXPECT_EQ(teamed->anim_player->layer_a->time, 0.0f);
  EXPECT_EQ(Actor_GetFirstBench()->anim_player->layer_a->time, 0.0f);
  for (int32_t kind : {ACTOR_KIND_REFEREE, ACTOR_KIND_COACH, ACTOR_KIND_MOP_BOY, ACTOR_KIND_SPECTATOR})
    EXPECT_NEAR(Actor_GetKindHead(kind)->anim_player->layer_a->time, 0.25f, 1e-6f) << kind;

  // The pass above left this player alone, so the mark is set by hand to give the clear something
  // to reset.
  teamed->anim_player->advanced_this_frame = 1;
  Player_ClearPlayerAnimScratch();
  EXPECT_EQ(teamed->anim_player->advanced_this_frame, 0);
}

// The rules' one pass over every playback: on-court players, the bench
// and the other actors each move on by the frame time.
TEST_F(AnimPasses, TheRulesPassAdvancesPlayersTheBenchAndTheOtherActors) {
  Start();
  WINDOW_CLIP clip(Looping());
  GAME_ACTOR* bench = Actor_GetFirstBench();
  ASSERT_NE(bench, nullptr);
  // With the skip flag off, the bench time checked below tells about the pass and not about the
  // flag.
  bench->flags &= ~ACTOR_FLAG_SKIP;
  PlayOnEveryActor(clip.Clip());
  Rules_AdvanceAllAnimations();
  EXPECT_NEAR(Slot(Home(), 3)->anim_player->layer_a->time, 0.25f, 1e-6f);
  EXPECT_NEAR(Slot(Away(), 1)->anim_player->layer_a->time, 0.25f, 1e-6f);
  EXPECT_NEAR(bench->anim_player->layer_a->time, 0.25f, 1e-6f);
  EXPECT_NEAR(Actor_GetKindHead(ACTOR_KIND_REFEREE)->anim_player->layer_a->time, 0.25f, 1e-6f);
}

// The set-up callback captures nothing, so the clip and the map it hands out have to be reachable
// at namespace scope.
const ANIM_CLIP* g_spectator_clip = nullptr;
ANIM_JOINT_MAP g_spectator_map = {};

TEST_F(AnimPasses, DefaultAnimationPlayersByGroupSurviveTheAttach) {
  Start();
  WINDOW_CLIP crowd(Plain(4));
  g_spectator_clip = crowd.Clip();
  PLAYER_PASS_SERVICES s{};
  s.spectator_setup = [](const ANIM_CLIP** clip, const ANIM_JOINT_MAP** map) {
    *clip = g_spectator_clip;
    *map = &g_spectator_map;
    return 1;
  };

  // Without a spectator set-up the spectators keep the records the attach gives.
  Player_ClearPlaybackRecords();
  // Each init call takes the first free record index and returns the next one, so chaining them
  // gives the groups adjoining ranges and the last result is the number of records used. Without
  // callbacks the spectator call returns its argument, having taken none.
  int32_t next = Player_InitMopBoyAnimPlayers(Player_InitOtherAnimPlayers(0));
  EXPECT_EQ(Player_InitSpectatorAnimPlayers(next), next);
  int32_t others = 0, mop_boys = 0, spectators = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    ++(a->kind == ACTOR_KIND_MOP_BOY ? mop_boys : a->kind == ACTOR_KIND_SPECTATOR ? spectators : others);
  EXPECT_GT(mop_boys, 0);
  EXPECT_GT(spectators, 0);
  EXPECT_EQ(next, others + mop_boys);

  Player_SetPassServices(&s);
  Player_ClearPlaybackRecords();
  next = Player_InitSpectatorAnimPlayers(Player_InitMopBoyAnimPlayers(Player_InitOtherAnimPlayers(0)));
  EXPECT_EQ(next, others + mop_boys + spectators);
  // The pointers are noted before the attach, so finding the same ones afterwards proves that it
  // keeps records already given.
  std::vector<const ANIM_PLAYER*> given;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) given.push_back(a->anim_player);
  Anim_InitGameplay();
  size_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i) {
    const ANIM_PLAYER* p = a->anim_player;
    EXPECT_EQ(p, given[i]);
    struct SHAPE {
      int32_t joints;
      uint32_t mask;
    };
    // The mask width is not the joint count: 23 joints go with 25 set bits and 21 with 23, and
    // only the spectators match at 24. The two must not be derived from each other.
    const SHAPE shape = a->kind == ACTOR_KIND_MOP_BOY    ? SHAPE{23, 0x1FFFFFFu}
                        : a->kind == ACTOR_KIND_SPECTATOR ? SHAPE{24, 0xFFFFFFu}
                                                          : SHAPE{21, 0x7FFFFFu};
    EXPECT_EQ(p->joint_count, shape.joints) << a->kind;
    EXPECT_EQ(p->joint_mask, shape.mask);
    EXPECT_EQ(p->active_mask, shape.mask);
    EXPECT_EQ(p->cos_heading, 1.0f);
    EXPECT_NEAR(p->blend_time, 1.0f / 6.0f, 1e-7f);
    EXPECT_NE(p->pose, nullptr);
    // No package holds the default animations: only the spectators play.
    EXPECT_EQ(p->layer_a->clip, a->kind == ACTOR_KIND_SPECTATOR ? crowd.Clip() : nullptr);
    EXPECT_EQ(p->joint_map, a->kind == ACTOR_KIND_SPECTATOR ? &g_spectator_map
                            : a->kind == ACTOR_KIND_MOP_BOY  ? nullptr
                                                             : Anim_GetStandardJointMap());
  }
  // The count itself is one past the last valid index, so it yields null.
  EXPECT_EQ(Player_InitDefaultAnimPlayer(PLAYER_DEFAULT_ANIM_PLAYERS, nullptr), nullptr);
}

std::vector<int32_t> g_posed;
std::vector<KZMATRIX> g_props;
std::vector<int32_t> g_prop_index;
PLAYER_COURT_PROP g_court[2];

TEST_F(AnimPasses, RefereesPropsAndMotionTimers) {
  Start();
  g_posed.clear();
  g_props.clear();
  g_prop_index.clear();
  PLAYER_PASS_SERVICES s{};
  s.pose_referee = [](int32_t kind_index, ACTOR_MATRIX*, ACTOR_MATRIX*, const ANIM_PLAYER*) {
    g_posed.push_back(kind_index);
  };
  // A quarter turn about y, one prop disabled.
  const float h = std::sqrt(0.5f);
  // The first four numbers are a rotation with w first: w = y = sqrt(0.5) are the cosine and sine
  // of 45 degrees, half of the 90 degree turn. The last number disables a prop, so only index 0
  // may reach the callback.
  g_court[0] = PLAYER_COURT_PROP{{h, 0, h, 0}, {10, 20, 30, 1}, 0};
  g_court[1] = PLAYER_COURT_PROP{{1, 0, 0, 0}, {1, 2, 3, 1}, 1};
  s.court_prop_count = [] { return 2; };
  s.court_prop = [](int32_t i) -> const PLAYER_COURT_PROP* { return &g_court[i]; };
  s.update_prop = [](int32_t i, const KZMATRIX* m, int32_t mode) {
    EXPECT_EQ(mode, 2);
    g_prop_index.push_back(i);
    g_props.push_back(*m);
  };
  Player_SetPassServices(&s);

  GAME_ACTOR* lead = Player_FindLeadReferee();
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(Actor_AsStaff(lead)->kind_index, 1);
  std::vector<int32_t> others;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a))
    if (a != lead) others.push_back(Actor_AsStaff(a)->kind_index);
  EXPECT_EQ(others.size(), 2u);
  // Bit 6 keeps an actor from being posed. The lead carries it just for this call, so the other
  // two referees must be posed, in list order.
  lead->flags |= 0x40u;
  Player_PoseReferees();
  lead->flags &= ~0x40u;
  EXPECT_EQ(g_posed, others);

  Player_UpdatePropTransforms();
  // This has to stop the test on failure, because g_props[0] is read next.
  ASSERT_EQ(g_prop_index, (std::vector<int32_t>{0}));
  EXPECT_NEAR(g_props[0].m[3][0], 10.0f, 1e-5f);
  EXPECT_NEAR(g_props[0].m[3][1], 20.0f, 1e-5f);
  EXPECT_NEAR(g_props[0].m[3][2], 30.0f, 1e-5f);
  // The absolute value checks which axis x lands on and leaves the direction of the turn open.
  EXPECT_NEAR(std::fabs(g_props[0].m[0][2]), 1.0f, 1e-5f);  // x turned onto z

  Player_ResetMotionTimers();
  // The walk by kind stays within one kind, so players and bench each need their own starting
  // actor.
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()}) {
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
      const ACTOR_APPEARANCE& ap =
          a->kind == ACTOR_KIND_PLAYER ? Actor_AsPlayer(a)->appearance : Actor_AsBench(a)->appearance;
      EXPECT_EQ(ap.appearance_restart_request, 1);
      EXPECT_EQ(ap.appearance_clock, 0.0f);
    }
  }
}

}  // namespace anim_passes_test
