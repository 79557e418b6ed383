// The special animation states (the celebration list, the celebration
// move, the timed hold, the celebration wait and the rack turn) and the
// pose behaviour with its walk, in a started match over the default clips.
#include <gtest/gtest.h>

#include "engine/math/angle.h"

#include <cmath>

#include <vector>

#include <array>

#include <cstring>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/street/street_services.h"
#include "gameplay/ball/handling/travel_moves.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/courteval/presentation/celebrations.h"
#include "gameplay/reactions/special_states.h"
#include "tests/gameplay/reactions/reaction_fixture.h"
#include "tests/support/clip_fixture.h"

namespace special_states_test {
namespace {

class SPECIAL_STATES : public reaction_fixture::REACTION_TEST {
 protected:
  void SetUp() override {
    REACTION_TEST::SetUp();
    StartWith({});
  }
  void TearDown() override {
    GameType_RestoreCelebrationList();
    GameType_SetSpecialStateServices(nullptr);
    for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
      if (a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    REACTION_TEST::TearDown();
  }
  static const ANIM_CLIP* Playing(GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
  static void SetTime(GAME_ACTOR* a, float t) { a->anim_player->layer_a->time = t; }
  static int32_t Update(GAME_ACTOR* a) { return a->anim_state->desc->update(a); }
  static bool InDefault(const GAME_ACTOR* a) { return a->anim_state->desc == &ANIM_STATE_LOCOMOTION; }
  template <typename T>
  static int32_t Enter(GAME_ACTOR* a, const ANIM_STATE_DESC* state, const T& words) {
    uint8_t block[ANIM_STATE_PARAMS_BYTES];
    std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
    std::memcpy(block, &words, sizeof words);
    return MultiAnim_SwitchAnimState(a, state, block);
  }
};

// A list entry plays with the state locked (no other switch takes the
// actor), the finish unlocks and plays the follow-up; an empty list, an
// index past it or an entry that does not resolve starts nothing.
TEST_F(SPECIAL_STATES, TheCelebrationListPlaysItsEntryThenTheFollowUp) {
  GAME_ACTOR* a = Player(1);
  *GameType_GetCelebrationList() = GAMETYPE_LIST_TABLE{};
  EXPECT_EQ(GameType_StartListAnimation(a, 0), 0);
  static GAMETYPE_LIST_ENTRY entries[2] = {{{ANIM_CLIP_IDLE_LOOK, {}}, {ANIM_CLIP_IDLE_SHIFT, {}}},
                                           {{0x1234567u, {}}, {}}};
  *GameType_GetCelebrationList() = {entries, 2};
  EXPECT_EQ(GameType_StartListAnimation(a, 1), 0) << "an entry that does not resolve";
  EXPECT_EQ(GameType_StartListAnimation(a, 2), 0);
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  EXPECT_EQ(a->anim_state->desc, before);

  ASSERT_EQ(GameType_StartListAnimation(a, 0), 1);
  EXPECT_EQ(a->anim_state->desc, &GAMETYPE_LIST_ANIMATION_STATE);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_IDLE_LOOK));
  EXPECT_EQ(GameType_StartCelebrationMove(a, Clip(ANIM_CLIP_IDLE_STRETCH), 1.0f, -1.0f), 0) << "locked";
  a->anim_state->desc->finish(a, Playing(a));
  EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_IDLE_SHIFT));
}

// In the match's frames the locked list state keeps the celebrant through
// his requested move; its end plays the follow-up, whose end leaves it.
TEST_F(SPECIAL_STATES, InTheFramesTheListAnimationRunsToItsFollowUp) {
  static GAMETYPE_LIST_ENTRY entries[1] = {{{ANIM_CLIP_IDLE_LOOK, {}}, {ANIM_CLIP_IDLE_SHIFT, {}}}};
  *GameType_GetCelebrationList() = {entries, 1};
  GAME_ACTOR* a = Player(1);
  ASSERT_EQ(GameType_StartListAnimation(a, 0), 1);
  bool followed = false;
  for (int32_t f = 0; f < 900 && a->anim_state->desc == &GAMETYPE_LIST_ANIMATION_STATE; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    if (Playing(a) == Clip(ANIM_CLIP_IDLE_SHIFT)) followed = true;
  }
  EXPECT_TRUE(followed);
  EXPECT_NE(a->anim_state->desc, &GAMETYPE_LIST_ANIMATION_STATE);
}

// On a turned side the entry's facing is turned: minus the facing or
// 0x8000 minus it.
TEST_F(SPECIAL_STATES, ATurnedSideTurnsTheListFacing) {
  static GAMETYPE_LIST_ENTRY entries[1] = {{{ANIM_CLIP_IDLE_LOOK, {}}, {}}};
  *GameType_GetCelebrationList() = {entries, 1};
  static int32_t mode = 0;
  SPECIAL_STATE_SERVICES sv{};
  sv.GameMode_GetTurnedFacing = [](const GAME_ACTOR*) { return mode; };
  GameType_SetSpecialStateServices(&sv);
  for (const auto& [m, expected] : {std::pair{1, (0x10000 - 0x1000) & 0xFFFF}, std::pair{2, 0x8000 - 0x1000}}) {
    SCOPED_TRACE(m);
    mode = m;
    GAME_ACTOR* a = Player(m + 1);
    a->physics->facing = 0x1000;
    a->anim_player->heading = 0x1000;
    ASSERT_EQ(GameType_StartListAnimation(a, 0), 1);
    EXPECT_EQ(a->anim_player->heading, expected);
    EXPECT_EQ(a->physics->facing, expected);
  }
}

// The celebration move plays its animation (a negative blend is a third);
// a user breaks off with the stick only after half of it; a computer holder
// after a third when the rules allow.
TEST_F(SPECIAL_STATES, ACelebrationMoveEndsByTheStickOrTheRules) {
  GAME_ACTOR* user = Player(1);
  const ANIM_CLIP* clip = Clip(ANIM_CLIP_IDLE_STRETCH);
  const float length = clip->duration;
  user->controller->user_slot = 0;
  ASSERT_EQ(GameType_StartCelebrationMove(user, clip, 1.25f, -1.0f), 1);
  EXPECT_EQ(GameType_IsInCelebrationMove(user), 1);
  EXPECT_EQ(Playing(user), clip);
  EXPECT_FLOAT_EQ(user->anim_player->layer_a->rate, 1.25f);
  user->controller->stick_magnitude = 0.3f;
  SetTime(user, 0.45f * length);
  Update(user);
  EXPECT_EQ(GameType_IsInCelebrationMove(user), 1) << "before half of it";
  SetTime(user, 0.5f * length);
  Update(user);
  EXPECT_TRUE(InDefault(user));
  user->controller->stick_magnitude = 0.0f;
  user->controller->user_slot = -1;

  static int32_t allowed = 0;
  SPECIAL_STATE_SERVICES sv{};
  sv.Rules_MayBreakOffCelebration = [](GAME_ACTOR*) { return allowed; };
  GameType_SetSpecialStateServices(&sv);
  GAME_ACTOR* holder = Player(2);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  const float target[4] = {0.0f, 0.0f, 500.0f, 1.0f};
  ASSERT_EQ(GameType_StartDunkPartnerMove(holder, clip, 1.0f, target, 0x2000, 1), 1);
  SetTime(holder, 0.34f * length);
  Update(holder);
  EXPECT_EQ(GameType_IsInCelebrationMove(holder), 1) << "the rules do not allow it";
  allowed = 1;
  SetTime(holder, 0.3f * length);
  Update(holder);
  EXPECT_EQ(GameType_IsInCelebrationMove(holder), 1) << "before a third";
  SetTime(holder, 0.34f * length);
  Update(holder);
  EXPECT_TRUE(InDefault(holder));
}

// In the match's frames the celebration and dunk-partner moves hold their
// players through the requested move (their move index is the multi-actor
// switch's -1) and play their whole clips; the clip's end hands them on to
// the requested move, unlocked.
TEST_F(SPECIAL_STATES, InTheFramesTheCelebrationMovesPlayTheirWholeClips) {
  GAME_ACTOR* celebrant = Player(1);
  GAME_ACTOR* partner = Player(2);
  const ANIM_CLIP* pump = Clip(ANIM_CLIP_REACT_FIST_PUMP);
  const ANIM_CLIP* shrug = Clip(ANIM_CLIP_REACT_SHRUG);
  ASSERT_EQ(GameType_StartCelebrationMove(celebrant, pump, 1.0f, -1.0f), 1);
  ASSERT_EQ(GameType_StartDunkPartnerMove(partner, shrug, 1.0f, partner->physics->position, 0, 0), 1);
  EXPECT_EQ(celebrant->anim_state->move_index, -1);
  int32_t frames[2] = {};
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(1.0f / 60.0f);
    frames[0] += GameType_IsInCelebrationMove(celebrant);
    frames[1] += GameType_IsInCelebrationMove(partner);
  }
  EXPECT_NEAR(frames[0] / 60.0f, pump->duration, 3.0f / 60.0f);
  EXPECT_NEAR(frames[1] / 60.0f, shrug->duration, 3.0f / 60.0f);
  for (GAME_ACTOR* a : {celebrant, partner}) {
    EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    EXPECT_EQ(a->anim_state->move_index, a->controller->requested_move);
  }
}

// The celebration move takes the current ball at its animation's event 21,
// once, and not before.
// A scripted dunk's partner: his made or missed clip as the dunk-partner
// move, which the reaction toward the dunker points at him (nothing for a
// partner outside the move); in the frames he leaves the move.
TEST_F(SPECIAL_STATES, TheDunkPartnerReactsTowardTheDunker) {
  EXPECT_EQ(GameType_GetDunkPartnerClip(1), Clip(ANIM_CLIP_REACT_FIST_PUMP));
  EXPECT_EQ(GameType_GetDunkPartnerClip(0), Clip(ANIM_CLIP_REACT_SHRUG));
  GAME_ACTOR* dunker = Player(1);
  GAME_ACTOR* partner = Player(2);
  dunker->physics->position[0] = 300.0f;
  dunker->physics->position[2] = partner->physics->position[2];
  const int32_t before = partner->physics->facing;
  GameType_StartDunkPartnerReaction(partner, dunker);
  EXPECT_EQ(partner->physics->facing, before) << "not in the move";

  ASSERT_EQ(GameType_StartDunkPartnerMove(partner, GameType_GetDunkPartnerClip(0), 1.0f, partner->physics->position, 0, 0), 1);
  GameType_StartDunkPartnerReaction(partner, dunker);
  const auto* w = Anim_StateParams<GAMETYPE_CELEBRATION_MOVE_WORDS>(partner->anim_state);
  EXPECT_FLOAT_EQ(w->target[0], 300.0f);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(300.0f - partner->physics->position[0], 0.0f)) & 0xFFFF;
  EXPECT_EQ(partner->physics->facing, toward);
  EXPECT_EQ(Playing(partner), Clip(ANIM_CLIP_REACT_SHRUG));
  int32_t f = 0;
  for (; f < 60 * 10 && GameType_IsInCelebrationMove(partner); ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_LT(f, 60 * 10);
  EXPECT_FALSE(GameType_IsInCelebrationMove(partner));
}

TEST_F(SPECIAL_STATES, TheCelebrationMoveTakesTheBallAtEvent21) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{21, 0.4f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  GAME_ACTOR* celebrant = Player(1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, Player(2));
  ASSERT_EQ(GameType_StartCelebrationMove(celebrant, clip.Clip(), 1.0f, 0.2f), 1);
  SetTime(celebrant, 0.3f);
  Update(celebrant);
  EXPECT_EQ(ball->holder, Player(2));
  SetTime(celebrant, 0.4f);
  Update(celebrant);
  EXPECT_EQ(ball->holder, celebrant);
  Ball_SetHolder(ball, Player(3));
  Update(celebrant);
  EXPECT_EQ(ball->holder, Player(3)) << "once";
  Ball_SetHolder(ball, nullptr);
}

// The timed hold ends at its time, or by a stick push unless the pose hold
// bit is set.
TEST_F(SPECIAL_STATES, TheTimedHoldEndsAtItsTimeOrByTheStick) {
  GAME_ACTOR* a = Player(1);
  struct CASE {
    float time, stick;
    uint32_t hold;
    bool ends;
  };
  for (const CASE c : {CASE{0.4f, 0.0f, 0, false}, CASE{0.5f, 0.0f, 0, true}, CASE{0.1f, 0.3f, 0, true},
                       CASE{0.1f, 0.3f, GAMETYPE_POSE_HOLD_BIT, false}}) {
    SCOPED_TRACE(testing::Message() << c.time << " " << c.stick << " " << c.hold);
    Anim_PlayOnActorSimple(a, Clip(ANIM_CLIP_IDLE_LOOK), 0.0f, 0.1f, 1.0f, 0, 0, 0, nullptr);
    ASSERT_EQ(Enter(a, &GAMETYPE_TIMED_HOLD_STATE, GAMETYPE_TIMED_HOLD_WORDS{0.5f}), 1);
    SetTime(a, c.time);
    a->controller->stick_magnitude = c.stick;
    a->controller->assist_flags = c.hold;
    Update(a);
    EXPECT_EQ(InDefault(a), c.ends);
  }
  a->controller->stick_magnitude = 0.0f;
  a->controller->assist_flags = 0;
}

// The pose behaviour holds the poser at his spot and facing with the hold
// bit and mode word 3; his height follows the player profile; a celebration
// wait lasts until the behaviour's exit clears the mode word.
TEST_F(SPECIAL_STATES, ThePoseBehaviourHoldsThePoserUntilItsExit) {
  GAME_ACTOR* a = Player(1);
  const float spot[4] = {120.0f, 0.0f, -300.0f, 1.0f};
  a->anim_state->playback_flags = GAMETYPE_POSE_PLAYBACK_BITS;
  GameType_StartPoseBehaviour(a, Clip(ANIM_CLIP_IDLE_STRETCH), 0x4000, 20.0f, spot);
  ASSERT_NE(Behavior_FindEntry(a, &GAMETYPE_POSE_BEHAVIOUR), nullptr);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_IDLE_STRETCH));
  EXPECT_FLOAT_EQ(a->physics->position[0], 120.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -300.0f);
  EXPECT_EQ(a->physics->facing, 0x4000);
  EXPECT_EQ(a->anim_player->heading, 0x4000);
  EXPECT_NE(a->controller->assist_flags & GAMETYPE_POSE_HOLD_BIT, 0u);
  EXPECT_EQ(a->controller->on_state_switch, nullptr);
  EXPECT_EQ(a->anim_state->playback_flags & GAMETYPE_POSE_PLAYBACK_BITS, 0u);
  int32_t companion = -1;
  EXPECT_EQ(GameType_GetPoseModeWord(a, &companion), 3);
  EXPECT_EQ(companion, 0);
  EXPECT_EQ(GameType_GetPoseModeWord(Player(2)), 0);

  a->scale = 0.9f;
  GAMETYPE_POSE_BEHAVIOUR_WORDS words{20.0f};
  GAMETYPE_POSE_BEHAVIOUR.update(a, &words);
  EXPECT_NEAR(a->physics->height_offset, 20.0f - 0.1f * 101.981f, 1e-4f);

  ASSERT_EQ(Enter(a, &GAMETYPE_CELEBRATION_WAIT_STATE, 0), 1);
  EXPECT_EQ(GameType_IsInCelebrationWait(a), 1);
  Update(a);
  EXPECT_EQ(GameType_IsInCelebrationWait(a), 1) << "posing";
  Behavior_ClearStack(a);  // the behaviour's exit
  EXPECT_EQ(GameType_GetPoseModeWord(a), 0);
  EXPECT_EQ(a->controller->assist_flags & GAMETYPE_POSE_HOLD_BIT, 0u);
  EXPECT_EQ(a->anim_state->playback_flags & GAMETYPE_POSE_PLAYBACK_BITS, GAMETYPE_POSE_PLAYBACK_BITS);
  EXPECT_FLOAT_EQ(a->physics->height_offset, 0.0f);
  Update(a);
  EXPECT_EQ(GameType_IsInCelebrationWait(a), 0);
}

// The walk: outside the band he steers toward the spot (trying a team-mate
// greeting once it has not started); inside it the approach move starts
// and the walk lasts while that move does; once a greeting started the
// walk is over.
TEST_F(SPECIAL_STATES, APoserWalksToHisSpotThenApproaches) {
  GAME_ACTOR* a = Player(1);
  GREETING_TABLES* t = GameType_GetGreetingTables();
  t->teammate_count = 0;  // no greeting fits
  Place(a, 0.0f, 0.0f);
  GAMETYPE_POSE_WALK walk{};
  walk.target[0] = 0.0f;
  walk.target[2] = 900.0f;
  walk.target[3] = 1.0f;
  walk.band_min = 0.0f;
  walk.band_max = 300.0f;
  walk.tolerance = 30.48f;
  EXPECT_EQ(GameType_DecidePoseWalk(a, &walk), 0);
  EXPECT_EQ(walk.move_started, 0);
  EXPECT_EQ(walk.greeting_started, 0);
  EXPECT_GT(a->controller->stick_magnitude, 0.0f) << "steered";

  Place(a, 0.0f, 700.0f);
  EXPECT_EQ(GameType_DecidePoseWalk(a, &walk), 0);
  ASSERT_EQ(walk.move_started, 1);
  EXPECT_EQ(a->anim_state->desc, &BALL_STATE_MOVE_TO_POINT);
  EXPECT_EQ(GameType_DecidePoseWalk(a, &walk), 0) << "approaching";
  GameType_SwitchToDefaultState(a);
  EXPECT_EQ(GameType_DecidePoseWalk(a, &walk), 1) << "the approach is over";
  GAMETYPE_POSE_WALK greeted = walk;
  greeted.move_started = 0;
  greeted.greeting_started = 1;
  greeted.band_max = -1.0f;
  EXPECT_EQ(GameType_DecidePoseWalk(a, &greeted), 1);
}

// The rack turn plays the default clip set's quarter turn toward the point,
// left and right by the angle's sign, and its exit marks playback flag 8.
TEST_F(SPECIAL_STATES, TheRackTurnTurnsTowardThePointAndItsExitMarksItsFlag) {
  GAME_ACTOR* a = Player(1);
  const ANIM_CLIP* left = Clip(GAMETYPE_RACK_TURN_LEFT);
  const ANIM_CLIP* right = Clip(GAMETYPE_RACK_TURN_RIGHT);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  const float* p = a->physics->position;
  GAMETYPE_RACK_TURN_WORDS w{{p[0] + 300.0f, 0.0f, p[2], 1.0f}};
  ASSERT_EQ(Enter(a, &GAMETYPE_RACK_TURN_STATE, w), 1);
  const ANIM_CLIP* first = Playing(a);
  EXPECT_TRUE(first == left || first == right);
  a->anim_state->playback_flags = 0;
  GameType_SwitchToDefaultState(a);
  EXPECT_NE(a->anim_state->playback_flags & 8u, 0u);
  GAMETYPE_RACK_TURN_WORDS other{{p[0] - 300.0f, 0.0f, p[2], 1.0f}};
  ASSERT_EQ(Enter(a, &GAMETYPE_RACK_TURN_STATE, other), 1);
  EXPECT_EQ(Playing(a), first == left ? right : left) << "the other side turns the other way";
}

// The street games' intro start: each entry's actors take the pose
// behaviour at the entry's placement with the row's clip; a row whose
// animation is missing starts nobody.
TEST_F(SPECIAL_STATES, TheStreetIntroStartsThePoseBehaviourAtThePlacement) {
  const INTRO_POSE_ROW look{{ANIM_CLIP_IDLE_LOOK, 1, 0, 0, 0, 0}};
  const INTRO_POSE_ROW missing{{0x1234567u, 1, 0, 0, 0, 0}};
  INTRO_POSE_GROUP group{};
  GameType_AddPoseEntry(&group, &look, 4, Player(1), nullptr, nullptr);
  GameType_AddPoseEntry(&group, &missing, 5, Player(2), nullptr, nullptr);
  GameType_GetStreetServices().start_pose_group(&group, 0.0f);
  float spot[4];
  int32_t heading = 0;
  GameType_GetPosePlacement(4, spot, &heading);
  GAME_ACTOR* a = Player(1);
  ASSERT_NE(Behavior_FindEntry(a, &GAMETYPE_POSE_BEHAVIOUR), nullptr);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_IDLE_LOOK));
  EXPECT_FLOAT_EQ(a->physics->position[2], spot[2]);
  EXPECT_EQ(a->physics->facing, heading);
  EXPECT_EQ(Behavior_FindEntry(Player(2), &GAMETYPE_POSE_BEHAVIOUR), nullptr);
}

// The court evaluation's celebration plays its kind's entry in the
// celebration move state; a kind outside 0..2 or a table whose entries do
// not resolve starts nothing.
TEST_F(SPECIAL_STATES, ACelebrationPlaysItsKindsEntryAsACelebrationMove) {
  GAME_ACTOR* a = Player(1);
  EXPECT_EQ(CourtEval_StartCelebration(a, 3), 0);
  EXPECT_EQ(CourtEval_StartCelebration(a, -1), 0);
  ANIM_REF missing[1] = {{0x1234567u, {}}};
  *CourtEval_GetCelebrationTable(0) = {missing, 1};
  EXPECT_EQ(CourtEval_StartCelebration(a, 0), 0);
  EXPECT_EQ(GameType_IsInCelebrationMove(a), 0);
  CourtEval_RestoreCelebrationTables();
  ASSERT_EQ(CourtEval_StartCelebration(a, 1), 1);
  EXPECT_EQ(GameType_IsInCelebrationMove(a), 1);
  EXPECT_EQ(Playing(a), Clip(ANIM_CLIP_REACT_FIST_PUMP));
}

// In the frames a side's pose through the court evaluation's pose code:
// the five home players, in pairs of the greeting's two channels (the last
// alone with channel 0), each get the pose walk to his spot around the
// placement (the pairs' channels 120 cm apart, the groups 243.84 cm); a
// walker who reaches his spot takes the pose behaviour there and stands
// still (the walk's stick is not carried into the pose). In this fixture's
// live play only the first is free to walk at once; the others still walk.
// The other side stands off at its end, away from the ball: an attacker
// leaves a loose ball to a nearer defender.
TEST_F(SPECIAL_STATES, ASidePoseWalksThePairsToTheirSpotsAndPosesThem) {
  float x = -600.0f;
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a), x += 300.0f) Place(a, x, -1200.0f);
  const INTRO_POSE_ROW pair{{ANIM_GROUP_GREET, 1, 1, 0, 0, 0}};
  GameType_StartSidePose(Home(), &pair, 4);
  std::vector<GAME_ACTOR*> walkers;
  std::vector<std::array<float, 2>> targets;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) {
    const BEHAVIOR_ENTRY* e = Behavior_FindEntry(a, &GAMETYPE_POSE_WALK_BEHAVIOUR);
    ASSERT_NE(e, nullptr);
    const auto* w = reinterpret_cast<const GAMETYPE_POSE_WALK_WORDS*>(e->params);
    walkers.push_back(a);
    targets.push_back({w->walk.target[0], w->walk.target[2]});
  }
  ASSERT_EQ(walkers.size(), 5u);
  EXPECT_NEAR(std::hypot(targets[0][0] - targets[1][0], targets[0][1] - targets[1][1]), 120.0f, 0.5f);
  EXPECT_NEAR(std::fabs(targets[2][0] - targets[0][0]), 243.84f, 0.5f) << "the next group";
  GAME_ACTOR* first = walkers[0];
  int32_t f = 0;
  for (; f < 60 * 30 && GameType_GetPoseModeWord(first) != 3; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(GameType_GetPoseModeWord(first), 3);
  EXPECT_TRUE(Behavior_IsTopRow(first, &GAMETYPE_POSE_BEHAVIOUR));
  const float at[2] = {first->physics->position[0], first->physics->position[2]};
  EXPECT_NEAR(at[0], targets[0][0], 5.0f);
  EXPECT_NEAR(at[1], targets[0][1], 5.0f);
  // The fixture's walker holds the ball in live play, so he comes with the
  // dribble walk, whose blend into the dribble stance takes a few frames
  // (about 4 cm) to settle; from there he holds still.
  for (int32_t i = 0; i < 15; ++i) Player_StepGameFrame(1.0f / 60.0f);
  const float settled[2] = {first->physics->position[0], first->physics->position[2]};
  for (int32_t i = 0; i < 60; ++i) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NEAR(first->physics->position[0], settled[0], 2.0f) << "he holds still";
  EXPECT_NEAR(first->physics->position[2], settled[1], 2.0f);
  for (size_t i = 1; i < walkers.size(); ++i)
    EXPECT_TRUE(Behavior_FindEntry(walkers[i], &GAMETYPE_POSE_WALK_BEHAVIOUR) ||
                Behavior_FindEntry(walkers[i], &GAMETYPE_POSE_BEHAVIOUR))
        << i;
}

// The side's on-court players go to the pose code with the row.
TEST_F(SPECIAL_STATES, ASidePoseHandsTheOnCourtPlayersOver) {
  static int32_t handed = -1;
  static const INTRO_POSE_ROW* seen = nullptr;
  SPECIAL_STATE_SERVICES sv{};
  sv.CourtEval_StartPoses = [](GAME_ACTOR* const* actors, int32_t count, const INTRO_POSE_ROW* row, int32_t) {
    handed = count;
    seen = row;
    for (int32_t i = 0; i < count; ++i) EXPECT_GE(Actor_GetCourtSlot(actors[i]), 1);
  };
  GameType_SetSpecialStateServices(&sv);
  const INTRO_POSE_ROW row{{1, 1, 0, 0, 0, 0}};
  GameType_StartSidePose(Away(), &row, 0);
  EXPECT_EQ(handed, 5);
  EXPECT_EQ(seen, &row);
}

}  // namespace
}  // namespace special_states_test
