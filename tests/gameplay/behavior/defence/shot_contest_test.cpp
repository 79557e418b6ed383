#include "gameplay/behavior/defence/shot_contest.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/block_candidates.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/defence/help_defence.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/defence/man_defence.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_contest_test {
namespace {

TEST(ShotContest, TheChanceGrowsWithTheBlockRatingAndFadesToTheReach) {
  struct CASE {
    int32_t rating;
    float distance, chance;
  } cases[] = {
      {30, 60.0f, 0.25f},       {10, 60.0f, 0.25f},   {99, 100.0f, 0.85f},   {64, 121.92f, 0.5457f},
      {99, 182.88f, 0.34f},     {99, 152.4f, 0.595f}, {99, 182.9f, 0.0f},    {99, 1000.0f, 0.0f},
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(Behavior_GetShotContestChance(c.rating, c.distance), c.chance, 1e-3f) << c.rating << " " << c.distance;
}

const ANIM_STATE_DESC kShooting{0x27000000u};

// A started match with the default clips: the home slot-1 player is
// about to shoot a jump shot 500 cm out, facing the basket; the away
// defenders stand far off.
class SHOT_CONTEST_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    StartLiveGame(5);
    shooter = Slot(Home(), 1);
    ASSERT_NE(shooter, nullptr);
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
    int32_t i = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d), ++i)
      Place(d, -600.0f + 60.0f * static_cast<float>(i), -dir * 1000.0f);
    Place(shooter, 0.0f, dir * (1274.445f - 500.0f));
    shooter->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f, dir));
    Ball_SetHolder(Ball_GetCurrentBall(), shooter);
    // The block search's answers as the shell gives them.
    static const BLOCK_CHOICE_SERVICES choice = [] {
      BLOCK_CHOICE_SERVICES b{};
      b.classify_shot_kind = [](GAME_ACTOR* a) { return Anim_ClassifyShotKind(a); };
      b.get_event_offset = [](GAME_ACTOR* a, float* time, int32_t* event) {
        return Anim_GetEventOffset(a->anim_player ? a->anim_player->layer_a : nullptr, event, time);
      };
      return b;
    }();
    Anim_SetBlockChoiceServices(&choice);
    static const BLOCK_CANDIDATE_SERVICES candidates = [] {
      BLOCK_CANDIDATE_SERVICES c{};
      c.shot_target = &Ball_GetShotTarget;
      return c;
    }();
    Anim_SetBlockCandidateServices(&candidates);
  }
  void TearDown() override {
    Anim_SetBlockChoiceServices(nullptr);
    Anim_SetBlockCandidateServices(nullptr);
    Ball_SetFrameSeams(nullptr);
    Anim_SetShootingServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  // The defender of the slot, matched to the shooter, d cm toward the
  // basket from him and facing him.
  GAME_ACTOR* Guard(int32_t slot, float d, bool matched = true) {
    GAME_ACTOR* g = Slot(Away(), slot);
    const float* p = shooter->physics->position;
    Place(g, p[0], p[2] + dir * d);
    g->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -dir));
    if (matched) CourtEval_GetTeamControl(Away())->assigned_opponents[slot] = shooter;
    return g;
  }
  // The shooter in his shooting state, the jump shot at clip time t (the
  // clock on by as much from the shot's start at 10 s).
  void Shoot(float t) {
    GameTimer_SetRootSeconds(10.0f + t);
    shooter->anim_state->desc = &kShooting;
    shooter->anim_state->time_in_state = t;
    Anim_PlayOnActorSimple(shooter, clips.Clip(ANIM_CLIP_SHOT_JUMP), t, 0.0f, 1.0f, 0, 0, 0, nullptr);
    Ball_EvaluateActorPose(shooter);  // the hands the shot's target starts from
  }
  static void SetBlockRating(GAME_ACTOR* a, int32_t r) { Player_GetActorGameState(a)->rating_cache[13] = r; }
  // Seeds the game generator with the first seed whose next draw passes a
  // chance of p.
  static void SeedToPass(float p) {
    uint32_t seed = 1;
    for (;; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      if (Util_RandomChance(p)) break;
    }
    Util_GetGameRandomGenerator().Seed(seed);
  }

  default_clips_fixture::LOADED_CLIPS clips;  // before the game start resolves the tables
  GAME_ACTOR* shooter = nullptr;
  float dir = 1.0f;
  uint32_t params[68] = {};
};

// The shipped block rows are the default set's block jump and block
// lunge: both forms resolved, the contact where hand A stands highest (the
// lunge's further on), the rest empty.
TEST_F(SHOT_CONTEST_TEST, TheShippedBlockRowsAreTheDefaultBlockJumpAndLunge) {
  const BLOCK_TABLE* t = Anim_GetBlockTable();
  ASSERT_NE(t, nullptr);
  const struct {
    uint32_t plain, mirrored;
    float ahead;  // cm at least
  } clip[2] = {{ANIM_CLIP_BLOCK_JUMP, ANIM_CLIP_BLOCK_JUMP_M, 20.0f},
               {ANIM_CLIP_BLOCK_LUNGE, ANIM_CLIP_BLOCK_LUNGE_M, 90.0f}};
  for (int32_t i = 0; i < 4; ++i) {
    const BLOCK_CANDIDATE_ROW& r = t->rows[i];
    EXPECT_EQ(Anim_GetBlockRowClip(&r, 0), clips.Clip(clip[i / 2].plain)) << i;
    EXPECT_EQ(Anim_GetBlockRowClip(&r, 1), clips.Clip(clip[i / 2].mirrored)) << i;
    EXPECT_GT(r.contact_time, 0.45f) << "up by the take-off";
    EXPECT_LT(r.contact_time, 0.7f) << "before the fall";
    EXPECT_GT(r.contact_offset[1], 200.0f) << "over the head";
    EXPECT_GT(r.contact_offset[2], clip[i / 2].ahead) << "ahead of the root";
    EXPECT_EQ(r.group_id, -1);
    EXPECT_EQ(r.min_rating, 0);
    EXPECT_EQ(r.flags & 0x80u, i % 2 ? 0u : 0x80u) << "the unaimed block of kind 0 first";
  }
  EXPECT_EQ(Anim_GetBlockRowClip(&t->rows[4], 0), nullptr);
}

// Who may go up: the shooter's own defender in reach; another only as the
// nearest when the own one is out of reach.
TEST_F(SHOT_CONTEST_TEST, TheOwnDefenderOrTheNearestHelpGoesUp) {
  Shoot(0.1f);
  GAME_ACTOR* own = Guard(1, 150.0f);
  GAME_ACTOR* help = Guard(2, 100.0f, false);
  EXPECT_EQ(Behavior_IsShotContester(own, shooter), 1);
  EXPECT_EQ(Behavior_IsShotContester(help, shooter), 0) << "the own defender is in reach";
  Place(own, 0.0f, shooter->physics->position[2] - dir * 400.0f);
  EXPECT_EQ(Behavior_IsShotContester(help, shooter), 1) << "the nearest, the own one beaten";
  EXPECT_EQ(Behavior_IsShotContester(Slot(Home(), 2), shooter), 0) << "a team-mate";
}

// The shot's contester closes out from within the close-out reach: his
// stick points back at the spot just in front of the shooter; farther off,
// or while another contests, his stick is left alone.
TEST_F(SHOT_CONTEST_TEST, TheContesterClosesOutOnTheShooterFromWithinTheReach) {
  struct CASE {
    const char* what;
    float own, help;  // cm in front of the shooter (the help 150 cm aside); 0: none near
    int32_t own_closes, help_closes;
  } cases[] = {{"the own defender in reach, a help beside", 150.0f, 100.0f, 1, 0},
               {"the own defender off the jump's reach", 300.0f, 0.0f, 1, 0},
               {"the own defender beyond the close-out", 400.0f, 0.0f, 0, 0},
               {"the own one beaten, the nearest help too", 300.0f, 200.0f, 1, 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Shoot(0.1f);
    GAME_ACTOR* own = Guard(1, c.own);
    GAME_ACTOR* help = Slot(Away(), 2);
    // The help stands aside of the own defender's way in.
    if (c.help > 0.0f) {
      Guard(2, c.help, false);
      Place(help, shooter->physics->position[0] + 150.0f, help->physics->position[2]);
    }
    for (GAME_ACTOR* d : {own, help}) {
      for (uint32_t& w : params) w = 0;
      d->controller->stick_magnitude = 0.0f;
      d->controller->stick_angle = 0;
      Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
      const int32_t closes = d->controller->stick_magnitude > 0.0f ? 1 : 0;
      EXPECT_EQ(closes, d == own ? c.own_closes : c.help_closes) << (d == own ? "own" : "help");
      if (!closes) continue;
      float point[4];
      Behavior_GetCloseOutPoint(shooter, point);
      EXPECT_NEAR((point[2] - shooter->physics->position[2]) * dir, BEHAVIOR_SHOT_CLOSE_OUT_GAP, 40.0f);
      const int32_t toward = static_cast<int32_t>(
          Util_Atan2Angle16(point[0] - d->physics->position[0], point[2] - d->physics->position[2]));
      EXPECT_LT(std::abs(static_cast<int32_t>(static_cast<int16_t>(d->controller->stick_angle - toward))), 0x1000);
    }
    Place(help, 600.0f, -dir * 1000.0f);
  }
}

// A lay-up's run-up carries the shooter on to his release: the close-out
// point lies the gap in front of where his hands let the ball go, not in
// front of where he starts (a contester run there is passed by the time
// the ball leaves). A jump shooter's point stays in front of him.
TEST_F(SHOT_CONTEST_TEST, TheCloseOutMeetsALayUpWhereItsRunUpEnds) {
  static const ANIM_STATE_DESC close_range{0x17000000u};
  struct CASE {
    const char* what;
    const ANIM_STATE_DESC* state;
    uint32_t clip;
    float out;             // cm from the basket at the shot's start
    float ahead_lo, ahead_hi;  // the point's distance toward the basket from the shooter
  } cases[] = {{"a lay-up at its start", &close_range, ANIM_CLIP_SHOT_LAYUP, 360.0f, 200.0f, 360.0f},
               {"a jump shot", &kShooting, ANIM_CLIP_SHOT_JUMP, 500.0f, BEHAVIOR_SHOT_CLOSE_OUT_GAP - 1.0f,
                BEHAVIOR_SHOT_CLOSE_OUT_GAP + 40.0f}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    Place(shooter, 0.0f, dir * (1274.445f - c.out));
    GameTimer_SetRootSeconds(10.0f);
    shooter->anim_state->desc = c.state;
    shooter->anim_state->time_in_state = 0.0f;
    Anim_PlayOnActorSimple(shooter, clips.Clip(c.clip), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    // Facing the basket, the clip's run-up heads at it.
    shooter->physics->facing = dir > 0.0f ? 0 : 0x8000;
    shooter->anim_player->heading = shooter->physics->facing;
    Ball_EvaluateActorPose(shooter);
    float target[4];
    ASSERT_EQ(Ball_GetShotTarget(shooter, target), 1) << "the release is ahead";
    float point[4];
    Behavior_GetCloseOutPoint(shooter, point);
    const float ahead = (point[2] - shooter->physics->position[2]) * dir;
    EXPECT_GT(ahead, c.ahead_lo);
    EXPECT_LT(ahead, c.ahead_hi) << "short of the basket";
    EXPECT_LT(std::fabs(point[0]), 30.0f) << "on his line to the basket";
  }
}

// In a match frame: the matched defender 90 cm in front decides once at
// the shot's start (one draw), goes up as the release comes within the
// lead, enters the block with the shot's partner set, and the shot's one
// contact call against him is the shooting foul.
TEST_F(SHOT_CONTEST_TEST, TheMatchedDefenderJumpsAtTheReleaseAndTheContactCallIsTheFoul) {
  GAME_ACTOR* d = Guard(1, 90.0f);
  SetBlockRating(d, 99);
  Shoot(0.05f);
  // The decision is the one draw of its chance.
  SeedToPass(Behavior_GetShotContestChance(99, 90.0f));
  d->controller->requested_move = 0;
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  EXPECT_EQ(Behavior_GetWord(params, BEHAVIOR_GUARD_MAN_SHOT_JUMP), 1);
  EXPECT_EQ(d->controller->requested_move, 0) << "the release is still far";
  // The same shot a frame on draws nothing new.
  Util_GetGameRandomGenerator().Seed(77);
  const auto first = Util_GetGameRandomGenerator().Next();
  Util_GetGameRandomGenerator().Seed(77);
  Shoot(0.1f);
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  EXPECT_EQ(Util_GetGameRandomGenerator().Next(), first);
  // Within the lead of the release (0.76 s) he goes up.
  Shoot(0.4f);
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  ASSERT_EQ(d->controller->requested_move, BEHAVIOR_SHOT_CONTEST_MOVE);
  EXPECT_EQ(Behavior_GetWord(params, BEHAVIOR_GUARD_MAN_SHOT_JUMP), 0) << "once";
  Anim_StepActor(d);
  ASSERT_EQ(Anim_IsInBlockState(d), 1) << "the shipped block row fits";
  const ANIM_LAYER* layer = d->anim_player->layer_a;
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->clip == clips.Clip(ANIM_CLIP_BLOCK_JUMP) || layer->clip == clips.Clip(ANIM_CLIP_BLOCK_JUMP_M));
  EXPECT_EQ(shooter->anim_state->partner, d) << "the blocker in reach is the shot's partner";
  EXPECT_FLOAT_EQ(shooter->anim_state->contact_probability, Ball_GetShotContactChance(d, 1.0f))
      << "the shot named no contest chance";

  // The shot's contact call (taken off the floor) fires the shooting foul.
  static int32_t fouls;
  fouls = 0;
  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  frame.Rules_CallShootingFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* s, int32_t) { fouls += fouler && s ? 1 : 0; };
  Ball_SetFrameSeams(&frame);
  ANIM_SHOOTING_SERVICES sv = *Anim_GetShootingServices();
  sv.Rules_RollCall = [](GAME_ACTOR* caller, int32_t kind, float) { return caller && kind == 4 ? 1 : 0; };
  sv.Ball_ResolveShotContact = &Ball_ResolveShotContact;
  Anim_SetShootingServices(&sv);
  shooter->anim_state->contact_flag = 1;
  shooter->anim_state->contact_flag_stamp = GameTimer_GetRootSeconds();
  Anim_CheckShotContactCall(shooter);
  EXPECT_EQ(fouls, 1);
  Anim_CheckShotContactCall(shooter);
  EXPECT_EQ(fouls, 1) << "once a shot";
}

// The help defender on the ball is often the shooter's nearest man: his
// help row contests the shot as the man row does, his target's own
// defender beaten behind him or not. From 250 cm aside he runs at the
// close-out point (while the shooter only holds the ball he keeps to the
// help); from 90 cm he goes up at the release.
TEST_F(SHOT_CONTEST_TEST, TheHelpOnTheBallContestsItsTargetsShot) {
  struct CASE {
    const char* what;
    float aside, ahead;
    bool shooting;
    int32_t move;
    bool own_trails;  // the shooter's own defender 120 cm behind him
  } cases[] = {{"the target holds the ball", 250.0f, 0.0f, false, 0, false},
               {"the target shoots, the helper aside", 250.0f, 0.0f, true, 0, false},
               {"the target shoots past his own man, the helper aside", 250.0f, 0.0f, true, 0, true},
               {"the target shoots, the helper in front", 0.0f, 90.0f, true, BEHAVIOR_SHOT_CONTEST_MOVE, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.own_trails) Guard(1, -120.0f);
    GAME_ACTOR* d = Slot(Away(), 2);
    const float* p = shooter->physics->position;
    Place(d, p[0] + c.aside, p[2] + dir * c.ahead);
    d->physics->facing = static_cast<int32_t>(Util_Atan2Angle16(-c.aside, -dir * c.ahead));
    SetBlockRating(d, 99);
    d->controller->user_slot = -1;
    d->controller->requested_move = 0;
    Behavior_ClearStack(d);
    BEHAVIOR_ENTRY* e = Behavior_Push(d, &BEHAVIOR_HELP_ON_BALL);
    Behavior_PutFloat(e, 0, 3.4028235e38f);
    Behavior_PutActor(e, BEHAVIOR_HELP_ON_BALL_TARGET, shooter);
    Behavior_PutFloat(e, BEHAVIOR_HELP_ON_BALL_FIRST_END, 100.0f);
    Behavior_PutWord(e, BEHAVIOR_HELP_ON_BALL_SPREAD, 10923);
    if (c.shooting) {
      if (c.move) SeedToPass(Behavior_GetShotContestChance(99, c.ahead));
      Shoot(0.05f);
    } else {
      GameTimer_SetRootSeconds(10.05f);
    }
    Behavior_RunStack(d);
    ASSERT_TRUE(Behavior_IsTopRow(d, &BEHAVIOR_HELP_ON_BALL));
    EXPECT_EQ(Behavior_GetWordFloat(Behavior_GetTop(d)->params, BEHAVIOR_HELP_ON_BALL_SHOT_STAMP) != 0.0f, c.shooting)
        << "the shot is known by its start";
    float point[4];
    Behavior_GetCloseOutPoint(shooter, point);
    const int32_t toward = static_cast<int32_t>(
        Util_Atan2Angle16(point[0] - d->physics->position[0], point[2] - d->physics->position[2]));
    const int32_t off = std::abs(static_cast<int32_t>(static_cast<int16_t>(d->controller->stick_angle - toward)));
    if (c.shooting && c.aside > 0.0f) {
      EXPECT_FLOAT_EQ(d->controller->stick_magnitude, 1.0f);
      EXPECT_LT(off, 0x100) << "straight at the close-out point";
    }
    if (c.shooting) Shoot(0.4f);
    Behavior_RunStack(d);
    EXPECT_EQ(d->controller->requested_move, c.move);
    Behavior_ClearStack(d);
    Place(d, 600.0f, -dir * 1000.0f);
    Place(Slot(Away(), 1), -600.0f + 60.0f, -dir * 1000.0f);
  }
}

// Far off, turned away, or out of live play he stays down.
TEST_F(SHOT_CONTEST_TEST, NoJumpOutOfReachTurnedAwayOrOutOfLivePlay) {
  struct CASE {
    const char* what;
    float distance;
    int32_t turn;
    int32_t state;
  } cases[] = {{"out of reach", 200.0f, 0, GAME_STATE_LIVE},
               {"turned away", 90.0f, 0x8000, GAME_STATE_LIVE},
               {"a dead ball", 90.0f, 0, GAME_STATE_DEAD_BALL}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GAME_ACTOR* d = Guard(1, c.distance);
    d->physics->facing += c.turn;
    SetBlockRating(d, 99);
    GameType_SetState(c.state);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      for (uint32_t& w : params) w = 0;
      d->controller->requested_move = 0;
      Shoot(0.05f);
      Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
      Shoot(0.5f);
      Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
      EXPECT_EQ(d->controller->requested_move, 0) << seed;
    }
    GameType_SetState(GAME_STATE_LIVE);
  }
}

// One who decided to go up but whom no block row reaches from where he
// stands keeps his decision and stays down; closed in, he goes up (once
// the defender jumped from where no row's hand came within a metre of
// the ball).
TEST_F(SHOT_CONTEST_TEST, OutOfEveryRowsReachHeKeepsHisDecisionUntilOneMeetsTheTarget) {
  const BLOCK_TABLE* shipped = Anim_GetBlockTable();
  ASSERT_NE(shipped, nullptr);
  const BLOCK_TABLE jump_only{shipped->rows, 2};  // the block jump, not the lunge
  Anim_SetBlockTable(&jump_only);
  GAME_ACTOR* d = Guard(1, 160.0f);
  SetBlockRating(d, 99);
  SeedToPass(Behavior_GetShotContestChance(99, 160.0f));
  d->controller->requested_move = 0;
  Shoot(0.5f);
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  EXPECT_EQ(Behavior_CanBlockReach(d), 0);
  EXPECT_EQ(d->controller->requested_move, 0) << "the jump's hand would miss";
  EXPECT_EQ(Behavior_GetWord(params, BEHAVIOR_GUARD_MAN_SHOT_JUMP), 1) << "the decision stands";
  Guard(1, 70.0f);
  Shoot(0.52f);
  EXPECT_EQ(Behavior_CanBlockReach(d), 1);
  Behavior_ContestShot(d, params, BEHAVIOR_GUARD_MAN_SHOT_STAMP, BEHAVIOR_GUARD_MAN_SHOT_JUMP);
  EXPECT_EQ(d->controller->requested_move, BEHAVIOR_SHOT_CONTEST_MOVE);
  EXPECT_EQ(Behavior_GetWord(params, BEHAVIOR_GUARD_MAN_SHOT_JUMP), 0);
  Anim_SetBlockTable(nullptr);
}

// A jump block that meets the shot in the air deflects it: the block's
// touch hands the ball back along the hand's normal, the rules note the
// defender as the blocker (and his touch as the last), and the missed
// shot counts his block.
TEST_F(SHOT_CONTEST_TEST, ABlockThatMeetsTheShotDeflectsItAndCountsTheBlock) {
  TEAMAI_JUMP_BLOCK_SEAMS seams{};
  seams.Rules_RecordBlocker = [](GAME_BALL* ball, GAME_ACTOR* blocker, int32_t) {
    Rules_OnBallDeflected(ball, blocker, 0);
  };
  seams.Ball_ApplyTouch = [](GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch, float, int32_t) {
    Ball_ApplyTouch(ball, touch->velocity);
  };
  TeamAI_SetJumpBlockSeams(&seams);
  // The block's frames reach the blocking hand for the target.
  static int32_t reaches;
  reaches = 0;
  BLOCK_CANDIDATE_SERVICES reach{};
  reach.write_reach = [](GAME_ACTOR*, int32_t, const float*, float weight, int32_t, float*) {
    if (weight > 0.0f) ++reaches;
  };
  Anim_SetBlockCandidateServices(&reach);
  GAME_ACTOR* d = Guard(1, 90.0f);
  Shoot(0.4f);
  d->controller->requested_move = BEHAVIOR_SHOT_CONTEST_MOVE;
  Anim_StepActor(d);
  ASSERT_TRUE(Anim_IsInBlockState(d));
  // Up to the block's highest reach, the shooter still holding the ball.
  const float top = Anim_BlockWords(d->anim_state)->selection.row->contact_time;
  for (float t = 0.0f; t < top; t += 1.0f / 60.0f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_TRUE(Anim_IsInBlockState(d));
  EXPECT_GT(reaches, 0) << "the block state's update";
  Anim_SetBlockCandidateServices(nullptr);
  // The shot comes down at the blocking hand from 50 cm over and short of
  // it, clear of the blocker's body.
  GAME_BALL* ball = Ball_GetCurrentBall();
  const float* hand = d->pose[ANIM_JOINT_HAND_A].m[3];
  Ball_ReleaseFromHolder(ball, 3);
  ball->shooter = ball->basket_shooter = shooter;
  ball->flags |= 0x200u;  // a counting shot
  const float speed = 700.0f;
  const float at[4] = {hand[0], hand[1] + 50.0f, hand[2] - dir * 50.0f, 1.0f};
  Ball_PlaceActionBall(ball, at);
  ball->kinematic->velocity[0] = 0.0f;
  ball->kinematic->velocity[1] = -speed * 0.70710678f;
  ball->kinematic->velocity[2] = dir * speed * 0.70710678f;
  Ball_SyncFromCentimetres(ball->kinematic);
  for (int32_t f = 0; f < 10 && !(ball->flags & 0x800u); ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_TRUE(ball->flags & 0x800u) << "the rules' blocked mark";
  EXPECT_EQ(Rules_GetScoringState()->blocker, d);
  EXPECT_EQ(ball->last_toucher, d);
  EXPECT_GT(ball->kinematic->velocity[1], 0.0f) << "knocked back up off the hand";
  // The shot ends short: the block is in his box.
  for (int32_t f = 0; f < 240 && ball->state == 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(ball->state, 3);
  const BoxScoreBlock* box = Rules_GetPlayerGameRecord(d);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->period_groups[0][BOX_GROUP_BLOCKS], 1);
  TeamAI_SetJumpBlockSeams(nullptr);
}

}  // namespace
}  // namespace shot_contest_test
