#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "engine/math/random.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/ball/plays/play_state.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace ball_side_queries_test {
namespace {

int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

class BallSideQueries : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    actor_ = Slot(Home(), 3);
    ASSERT_NE(actor_, nullptr);
    side_ = static_cast<float>(Actor_GetAttackDirection(Home()));
  }
  void TearDown() override {
    Ball_SetSideQuerySeams(nullptr);
    MATCH_TEST::TearDown();
  }
  GAME_ACTOR* actor_ = nullptr;
  float side_ = 1.0f;
};

// The fade eases from the start weight to 1 over the fade time; live play
// ends the state at once.
TEST_F(BallSideQueries, TheFadeStateEasesItsWeightAndLeavesInLivePlay) {
  Anim_SwitchState(actor_, &BALL_STATE_FADE);
  BALL_FADE_WORDS* w = Ball_GetFadeWords(actor_);
  w->start_weight = 0.5f, w->fade_time = 0.4f;
  const struct {
    float time, weight;
  } rows[] = {{0.0f, 0.5f}, {0.2f, 0.75f}, {0.4f, 1.0f}, {1.0f, 1.0f}};
  for (const auto& r : rows) {
    actor_->anim_state->time_in_state = r.time;
    EXPECT_EQ(Ball_UpdateFadeState(actor_), 1);
    EXPECT_FLOAT_EQ(w->weight, r.weight) << r.time;
  }
  GameType_SetState(GAME_STATE_LIVE);
  actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Ball_UpdateFadeState(actor_), 0);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_FADE);
  EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

// A requested shot move or a passed deadline takes the timed state into
// the shooting state (whose enter sends a player without the ball on to
// the default state); otherwise it stays.
TEST_F(BallSideQueries, TheTimedStateGivesWayToAShotMoveOrItsDeadline) {
  GameTimer_SetRootSeconds(10.0f);
  const struct {
    int32_t move;
    float deadline;
    int32_t stays;
  } rows[] = {{0, -1.0f, 1}, {0, 11.0f, 1}, {0, 9.0f, 0}, {20, -1.0f, 0}, {17, -1.0f, 0}, {18, -1.0f, 1}};
  for (const auto& r : rows) {
    static const ANIM_STATE_DESC kBefore{0x20000000u};
    Anim_SwitchState(actor_, &kBefore);
    actor_->anim_state->desc = &BALL_STATE_TIMED;
    Ball_GetTimedWords(actor_)->deadline = r.deadline;
    actor_->controller->requested_move = r.move;
    EXPECT_EQ(Ball_UpdateTimedState(actor_, 1.0f / 60.0f), r.stays) << r.move << " " << r.deadline;
    if (r.stays) {
      EXPECT_EQ(actor_->anim_state->desc, &BALL_STATE_TIMED);
    } else {
      EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_TIMED);
      EXPECT_TRUE(actor_->anim_state->desc == &StateMoves17 || actor_->anim_state->prev_desc == &StateMoves17);
    }
  }
  actor_->controller->requested_move = 0;
}

// The foot marks at the exact times of events 15 and 16 only.
TEST_F(BallSideQueries, TheFootMarksFollowEvents15And16) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{15, 0.2f, {}}, {16, 0.4f, {}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(actor_, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  const struct {
    float time;
    uint32_t mark;
  } rows[] = {{0.2f, 0x400000u}, {0.4f, 0x800000u}, {0.3f, 0u}};
  for (const auto& r : rows) {
    actor_->anim_state->flag_word1 &= ~0xc00000u;
    actor_->anim_player->layer_a->time = r.time;
    Ball_MarkFootEvent(actor_);
    EXPECT_EQ(actor_->anim_state->flag_word1 & 0xc00000u, r.mark) << r.time;
  }
  actor_->anim_state->flag_word1 &= ~0xc00000u;
}

// The basket geometry from the offence's side; the angle between the
// basket and another point as a magnitude.
TEST_F(BallSideQueries, TheBasketQueriesMeasureFromTheOffencesBasket) {
  const float bz = side_ * 1274.445f;
  const float p[4] = {300.0f, 0.0f, bz - 400.0f * side_, 1.0f};
  EXPECT_NEAR(Ball_DistanceToAttackBasket(p), 500.0f, 0.01f);
  Place(actor_, p[0], p[2]);
  EXPECT_NEAR(Ball_DistanceFromActorToBasket(actor_), 500.0f, 0.01f);
  float v[4];
  Ball_VectorToBasket(actor_, v);
  EXPECT_FLOAT_EQ(v[0], -300.0f);
  EXPECT_NEAR(v[2], 400.0f * side_, 0.01f);
  EXPECT_EQ(Ball_AngleToBasket(p), static_cast<int32_t>(Util_Atan2Angle16(-300.0f, 400.0f * side_)) & 0xffff);
  const float beside[4] = {p[0] + 100.0f, 0.0f, p[2], 1.0f};
  const int32_t a = std::abs(Signed16(Ball_AngleToBasket(p) - (static_cast<int32_t>(Util_Atan2Angle16(100.0f, 0.0f)))));
  EXPECT_EQ(Ball_AngleBetweenBasketAndPoint(p, beside), a);
  float b[4];
  Ball_BasketPoint(Home(), b);
  EXPECT_FLOAT_EQ(b[2], bz);
  EXPECT_FLOAT_EQ(b[3], 1.0f);
}

// Push range: a mark at most 304.8 away, faced within 20026; none without
// a mark or in the dunk-contest mode.
TEST_F(BallSideQueries, APushNeedsTheMarkNearAndFaced) {
  GAME_ACTOR* mark = Slot(Away(), 3);
  ASSERT_NE(mark, nullptr);
  Place(mark, 0.0f, 0.0f);
  const int32_t type = GameMode_GetPlayType(), variant = GameMode_GetPlayVariant();
  const struct {
    const char* name;
    float z;          // the player stands at (0, z), the mark at the origin
    int32_t turn;     // his facing off the heading to the mark
    bool has_mark, dunk_contest;
    int32_t in;
  } rows[] = {{"near, faced", -300.0f, 0, true, false, 1},
              {"at the range", -304.8f, 20026, true, false, 1},
              {"beyond it", -305.5f, 0, true, false, 0},
              {"turned away", -200.0f, 20100, true, false, 0},
              {"turned the other way", -200.0f, -20100, true, false, 0},
              {"no mark", -100.0f, 0, false, false, 0},
              {"the dunk contest", -100.0f, 0, true, true, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Place(actor_, 0.0f, r.z);
    actor_->assignment = r.has_mark ? mark : nullptr;
    actor_->physics->facing = (Player_GetAngleTo(actor_, mark) + r.turn) & 0xffff;
    GameMode_SetPlayType(r.dunk_contest ? 4 : type);
    GameMode_SetPlayVariant(r.dunk_contest ? 2 : variant);
    EXPECT_EQ(Ball_IsWithinPushRange(actor_), r.in);
  }
  GameMode_SetPlayType(type);
  GameMode_SetPlayVariant(variant);
  actor_->assignment = nullptr;
}

// No running play: in; a player of the play by his slot's mask bit; one
// outside it: out.
TEST_F(BallSideQueries, ASlotIsInPlayByThePlaysSlotMask) {
  EXPECT_EQ(Ball_IsSlotInPlay(nullptr, actor_), 1);
  PLAY_RECORD record{};
  record.slot_mask = 0x5u;
  SetPlayState play{};
  play.data = &record;
  play.players[0] = Slot(Home(), 1);
  play.players[1] = actor_;
  play.players[2] = Slot(Home(), 2);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, play.players[0]), 1);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, actor_), 0);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, play.players[2]), 1);
  EXPECT_EQ(Ball_IsSlotInPlay(&play, Slot(Away(), 1)), 0);
}

// The spot lies 91.44 up to 213.36 cm from the attacked basket, 20 to 50
// degrees off the direction to the actor, on both sides.
TEST_F(BallSideQueries, ARandomSpotNearTheBasketStaysInItsRing) {
  const float bz = side_ * 1274.445f;
  Place(actor_, 0.0f, bz - 600.0f * side_);
  const int32_t toward = static_cast<int32_t>(Util_Atan2Angle16(0.0f, -600.0f * side_));
  Util_GetGameRandomGenerator().Seed(3);
  int32_t left = 0, right = 0;
  for (int32_t i = 0; i < 500; ++i) {
    float out[4];
    Ball_RandomSpotNearBasket(actor_, out);
    const float dx = out[0], dz = out[2] - bz;
    const float r = std::sqrt(dx * dx + dz * dz);
    EXPECT_GE(r, 91.43f);
    EXPECT_LT(r, 213.37f);
    const int32_t off = Signed16(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - toward);
    const float deg = static_cast<float>(std::abs(off)) * 360.0f / 65536.0f;
    EXPECT_GE(deg, 19.9f);
    EXPECT_LE(deg, 50.1f);
    (off > 0 ? left : right)++;
    EXPECT_FLOAT_EQ(out[1], 0.0f);
  }
  EXPECT_GT(left, 150);
  EXPECT_GT(right, 150);
}

// A computer shooter's facing: -10 to 30 degrees, turned by a half turn
// when his team attacks +z; a user's held stick gives its angle.
TEST_F(BallSideQueries, TheShotFacingOfAComputerAndOfAUser) {
  actor_->controller->user_slot = -1;
  for (int32_t i = 0; i < 200; ++i) {
    const int32_t f = Ball_PickShotFacing(actor_);
    const int32_t off = Signed16(f - (side_ > 0.0f ? 0x8000 : 0));
    EXPECT_GE(off, Util_DegreesToAngle16(-10.0f) - 1);
    EXPECT_LE(off, Util_DegreesToAngle16(30.0f) + 1);
  }
  actor_->controller->user_slot = 0;
  actor_->controller->stick_magnitude = 0.95f;
  actor_->controller->stick_angle = 0x1234;
  EXPECT_EQ(Ball_PickShotFacing(actor_), 0x1234);
  actor_->controller->user_slot = -1;
  actor_->controller->stick_magnitude = 0.0f;
}

// The half and toward-basket timers reset each other; a shooting state
// sets the deadline and counts its entry once; past the deadline outside
// it the count drops.
TEST_F(BallSideQueries, TheSideTimersCountTheHalvesTheApproachAndTheShots) {
  GameTimer_SetRootSeconds(50.0f);
  BALL_SIDE_TIMERS t{};
  t.actor = actor_;
  Place(actor_, 0.0f, side_ * 300.0f);
  actor_->physics->velocity[0] = 0.0f, actor_->physics->velocity[2] = side_ * 200.0f;
  Ball_UpdateSideTimers(&t, 0.5f);
  Ball_UpdateSideTimers(&t, 0.5f);
  EXPECT_FLOAT_EQ(t.in_attack, 1.0f);
  EXPECT_FLOAT_EQ(t.toward, 1.0f);
  actor_->physics->velocity[2] = -side_ * 200.0f;
  Place(actor_, 0.0f, -side_ * 300.0f);
  Ball_UpdateSideTimers(&t, 0.5f);
  EXPECT_FLOAT_EQ(t.in_attack, 0.0f);
  EXPECT_FLOAT_EQ(t.in_other, 0.5f);
  EXPECT_FLOAT_EQ(t.toward, 0.0f);
  EXPECT_FLOAT_EQ(t.not_toward, 0.5f);
  static const ANIM_STATE_DESC kShooting{0x27000000u};
  Anim_SwitchState(actor_, &kShooting);
  Ball_UpdateSideTimers(&t, 0.1f);
  Ball_UpdateSideTimers(&t, 0.1f);
  EXPECT_EQ(t.counter, 1);
  EXPECT_FLOAT_EQ(t.deadline, 53.0f);
  static const ANIM_STATE_DESC kOther{0x20000000u};
  Anim_SwitchState(actor_, &kOther);
  Ball_UpdateSideTimers(&t, 0.1f);
  EXPECT_EQ(t.counter, 1);
  GameTimer_SetRootSeconds(54.0f);
  Ball_UpdateSideTimers(&t, 0.1f);
  EXPECT_EQ(t.counter, 0);
}

// Random court spots by case: the baseline behind the team's own basket,
// its own half, the attacked half, the whole court; x within the width.
TEST_F(BallSideQueries, RandomCourtSpotsKeepToTheirCase) {
  Util_GetGameRandomGenerator().Seed(9);
  for (int32_t which = 0; which <= 5; ++which) {
    for (int32_t i = 0; i < 50; ++i) {
      float out[4];
      Ball_RandomCourtSpot(Home(), out, which);
      EXPECT_GE(out[0], -762.0f);
      EXPECT_LT(out[0], 762.0f);
      const float z = out[2] * side_;
      switch (which) {
        case 0: case 5: EXPECT_FLOAT_EQ(z, -1432.56f); break;
        case 1: EXPECT_LE(z, 0.0f); EXPECT_GE(z, -853.44f); break;
        case 2: case 4: EXPECT_GE(z, 0.0f); EXPECT_LE(z, 853.44f); break;
        default: EXPECT_GE(z, -853.44f); EXPECT_LE(z, 853.44f); break;
      }
    }
  }
}

// The joint's third axis gives the facing; a loose ball unlocks a hold.
TEST_F(BallSideQueries, TheJointFacingAndTheHoldRelease) {
  ASSERT_NE(actor_->pose, nullptr);
  ACTOR_MATRIX saved = actor_->pose[15];
  actor_->pose[15].m[2][0] = 1.0f, actor_->pose[15].m[2][1] = 0.0f, actor_->pose[15].m[2][2] = 0.0f;
  EXPECT_EQ(Ball_GetJointFacing(actor_), static_cast<int32_t>(Util_Atan2Angle16(1.0f, 0.0f)) & 0xffff);
  actor_->pose[15] = saved;
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t state = ball->state;
  ball->state = 7;
  actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Ball_UpdateHoldRelease(actor_);
  EXPECT_EQ(actor_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  ball->state = state;
}

// A tall post player against the opponent matched to him is a post
// mismatch when the defence's mode word is 1 and their positions are far
// apart; not while the mode word is another.
TEST_F(BallSideQueries, APostMismatchNeedsTheDefencesModeAndAFarPositionGap) {
  static int32_t g_mode = 1;
  BALL_SIDE_QUERY_SEAMS seams{};
  seams.TeamAI_GetDefenceMode = [] { return g_mode; };
  Ball_SetSideQuerySeams(&seams);
  GAME_ACTOR* post = Slot(Home(), 5);
  GAME_ACTOR* matched = Slot(Away(), 5);
  TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(Away());
  ASSERT_NE(control, nullptr);
  GAME_ACTOR* saved[COURTEVAL_MATCHUP_SLOTS];
  for (int32_t i = 0; i < COURTEVAL_MATCHUP_SLOTS; ++i) saved[i] = control->assigned_opponents[i], control->assigned_opponents[i] = nullptr;
  control->assigned_opponents[Actor_GetCourtSlot(matched)] = post;
  PLAYERDATA* p = const_cast<PLAYERDATA*>(Actor_GetPlayerRow(post));
  PLAYERDATA* o = const_cast<PLAYERDATA*>(Actor_GetPlayerRow(matched));
  const PLAYERDATA saved_p = *p, saved_o = *o;
  p->height_cm = o->height_cm + 200.0f;
  RosterRecord_StoreField(p, PLAYERDATA_POSITION, 4u);
  RosterRecord_StoreField(o, PLAYERDATA_POSITION, 0u);
  EXPECT_EQ(Ball_FindPostMismatch(Home()), post);
  g_mode = 0;
  EXPECT_EQ(Ball_FindPostMismatch(Home()), nullptr);
  g_mode = 1;
  *p = saved_p, *o = saved_o;
  for (int32_t i = 0; i < COURTEVAL_MATCHUP_SLOTS; ++i) control->assigned_opponents[i] = saved[i];
}

// The position value follows the curve at the position's rating; 10 and
// above are worth nothing.
TEST_F(BallSideQueries, ThePositionValueReadsThePositionsRatingOnTheCurve) {
  PLAYER_GAME_STATE* g = Player_GetActorGameState(actor_);
  ASSERT_NE(g, nullptr);
  const float r58 = static_cast<float>(Player_GetRating(g, 58));
  EXPECT_FLOAT_EQ(Ball_PositionRatingValue(actor_, 1), Util_EvalPointTable(BALL_POSITION_CURVE, 3, r58));
  const float r56 = static_cast<float>(Player_GetRating(g, 56));
  EXPECT_FLOAT_EQ(Ball_PositionRatingValue(actor_, 9), Util_EvalPointTable(BALL_POSITION_CURVE, 3, r56));
  EXPECT_EQ(Ball_PositionRatingValue(actor_, 10), 0.0f);
  EXPECT_EQ(Ball_PositionRatingValue(actor_, -1), 0.0f);
}

// The rim-play test by its steps: the height and flag gates, the scripted
// bounce that counts, the hoop's neighbourhood, a slow ball above the rim,
// the trusted flight and the recorder's rim contacts to come.
TEST_F(BallSideQueries, ABallNearTheRimIsPlayableByItsFlagsHeightAndFlight) {
  static int32_t g_more = 0;
  BALL_SIDE_QUERY_SEAMS seams{};
  seams.Ball_GetRecordedRimContacts = [](const GAME_BALL* b, float) { return b->rim_contacts + g_more; };
  Ball_SetSideQuerySeams(&seams);
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  const GAME_BALL saved = *ball;
  const float hz = Ball_GetOffenceSide() * 1274.445f;
  const struct {
    uint32_t flags;
    int32_t state, shot_word;
    float x, y, z_off, vy;
    int32_t more, want;
  } rows[] = {
      {0x21u, 7, 0, 500.0f, 200.0f, 0.0f, 0.0f, 0, 0},        // low, untrusted
      {0x21u, 3, 1, 500.0f, 200.0f, 0.0f, 0.0f, 0, 1},        // low, a counted shot bouncing
      {0x1u, 7, 0, 500.0f, 320.0f, 0.0f, 0.0f, 0, 0},         // a scripted bounce off no board
      {0x21u, 7, 0, 500.0f, 320.0f, 0.0f, 0.0f, 0, 1},        // the bounce off the board
      {0x100000u, 7, 0, 500.0f, 320.0f, 0.0f, 500.0f, 5, 0},  // board contact, not moving in
      {0u, 7, 0, 0.0f, 320.0f, 0.0f, 500.0f, 0, 1},           // over the hoop
      {0u, 7, 0, 500.0f, 320.0f, 0.0f, 100.0f, 5, 0},         // slow above the rim
      {0u, 9, 0, 500.0f, 320.0f, 0.0f, 500.0f, 0, 1},         // dead: trusted
      {0u, 7, 0, 500.0f, 320.0f, 0.0f, 500.0f, 1, 1},         // the recorder: one more rim contact
      {0x2u, 7, 0, 500.0f, 320.0f, 0.0f, 500.0f, 1, 0},       // with 0x2 two more are needed
  };
  for (const auto& r : rows) {
    ball->flags = r.flags, ball->state = r.state, ball->shot_word = r.shot_word, ball->shot_correction_off = 0;
    ball->position[0] = r.x, ball->position[1] = r.y, ball->position[2] = hz + r.z_off;
    ball->velocity[0] = ball->velocity[2] = 0.0f, ball->velocity[1] = r.vy;
    g_more = r.more;
    EXPECT_EQ(Ball_IsCatchableNearRim(ball, nullptr), r.want) << std::hex << r.flags << " " << r.state << " " << r.x;
  }
  *ball = saved;
}


// The playback state ends past its limit after the stamp: a computer at
// 0.3 s, a user at 0.2 s once he lets go of channel 22 (the first record)
// or his stick is below 0.625 (the others); a drill hold keeps either.
// Only the other records clear the move index. Out of live play it leaves.
TEST_F(BallSideQueries, ThePlaybackStateEndsByItsLimitsAndItsUsersInput) {
  static int32_t g_hold = 0, g_held = 0;
  static float g_stick = 0.0f;
  BALL_SIDE_QUERY_SEAMS seams{};
  seams.GameType_GetDrillHoldWord = [](const GAME_ACTOR*) { return g_hold; };
  seams.Input_IsUserChannelHeld = [](int32_t, int32_t channel) { return channel == 22 ? g_held : 0; };
  seams.Input_GetUserChannel = [](int32_t, int32_t channel, float* deflection, int32_t* angle) {
    *deflection = channel == 1 ? g_stick : 0.0f;
    *angle = 0;
    return 1;
  };
  Ball_SetSideQuerySeams(&seams);
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_SetRootSeconds(50.0f);
  const struct {
    int32_t record, user, hold, held;
    float stick, elapsed;
    int32_t stays;
  } rows[] = {{0, 0, 0, 0, 0.0f, 0.29f, 1}, {0, 0, 0, 0, 0.0f, 0.31f, 0}, {1, 0, 1, 0, 0.0f, 1.0f, 1},
              {0, 1, 0, 1, 0.0f, 0.5f, 1},  {0, 1, 0, 0, 0.0f, 0.19f, 1}, {0, 1, 0, 0, 0.0f, 0.21f, 0},
              {2, 1, 0, 0, 0.7f, 0.5f, 1},  {2, 1, 0, 1, 0.6f, 0.5f, 0},  {1, 1, 1, 0, 0.0f, 0.5f, 1}};
  for (const auto& r : rows) {
    Anim_SwitchState(actor_, &BALL_STATE_PLAYBACK[r.record]);
    *Ball_GetPlaybackWords(actor_) = BALL_PLAYBACK_WORDS{};
    ANIM_STATE* s = actor_->anim_state;
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    s->state_stamp = 50.0f - r.elapsed;
    s->move_index = 7;
    actor_->controller->user_slot = r.user ? 0 : -1;
    g_hold = r.hold, g_held = r.held, g_stick = r.stick;
    const int32_t stays = Ball_UpdatePlaybackState(actor_);
    const char* row = r.user ? "user" : "computer";
    EXPECT_EQ(stays, r.stays) << row << " " << r.record << " " << r.elapsed;
    EXPECT_EQ((s->state_flags & ANIM_STATE_MOVE_LOCK) != 0, r.stays == 1) << row << " " << r.record;
    EXPECT_EQ(s->move_index, !r.stays && r.record != 0 ? -1 : 7) << row << " " << r.record;
  }
  actor_->controller->user_slot = -1;
  GameType_SetState(8);
  Anim_SwitchState(actor_, &BALL_STATE_PLAYBACK[1]);
  EXPECT_EQ(Ball_UpdatePlaybackState(actor_), 0);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_PLAYBACK[1]);
}

// The playback slides by its record (the second slide by the second one),
// and from the stamp on a requested move 110 takes over through the step.
TEST_F(BallSideQueries, ThePlaybackSlidesAndARequestedReachTakesOver) {
  GameType_SetState(GAME_STATE_LIVE);
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(20.0f);
  Anim_SwitchState(actor_, &BALL_STATE_PLAYBACK[0]);
  BALL_PLAYBACK_WORDS* w = Ball_GetPlaybackWords(actor_);
  *w = BALL_PLAYBACK_WORDS{};
  w->slide = {{100.0f, 0.0f}, 0.0f, 0.0f, 0.5f};
  w->second = {{0.0f, 40.0f}, 0.0f, 0.0f, 0.5f};
  Place(actor_, 0.0f, 0.0f);
  actor_->anim_state->state_stamp = 19.0f;
  actor_->controller->user_slot = 0;  // a user, stick released after the limit
  GameTimer_StepRoot(0.5f);
  Ball_UpdatePlaybackState(actor_);
  EXPECT_NEAR(actor_->physics->position[0], 100.0f, 0.01f) << "the whole window";
  Ball_AdvancePlayback(actor_);
  EXPECT_NEAR(actor_->physics->position[2], 40.0f, 0.01f);
  Anim_SwitchState(actor_, &BALL_STATE_PLAYBACK[0]);
  actor_->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  actor_->anim_state->state_stamp = 20.0f;
  actor_->controller->requested_move = 110;
  EXPECT_EQ(Ball_UpdatePlaybackState(actor_), 0);
  EXPECT_NE(actor_->anim_state->desc, &BALL_STATE_PLAYBACK[0]) << "the step switched to the move's state";
  actor_->controller->requested_move = 0;
  actor_->controller->user_slot = -1;
  GameTimer_DetachRoot();
}


// The pass lane: only while the actor plays a part of the resource; the
// other actor 3 ft from the part's point gives 0.17 + 0.23 / 2 s, 10 ft
// is held to 6; a running lane keeps its vector until its clock reaches
// the duration, unless forced. The info gives the distance and the turn
// against the other's root-motion facing.
TEST_F(BallSideQueries, ThePassLaneFollowsThePartsPointAndItsClock) {
  auto travel = [](uint32_t n, float cm) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(n);
    for (uint32_t k = 0; k < n; ++k) d.root_keys[k].z = cm * static_cast<float>(k) / static_cast<float>(n - 1);
    return d;
  };
  clip_fixture::WINDOW_MULTI m({travel(31, 100.0f), travel(16, 50.0f)});
  MULTI_ANIM_PART lead{};
  ASSERT_EQ(MultiAnim_GetPart(m.Multi(), 0, &lead), 1);
  GAME_ACTOR* other = Slot(Home(), 4);
  Place(actor_, 0.0f, 0.0f);
  actor_->scale = 1.0f;
  actor_->physics->facing = actor_->anim_player->heading = 0;
  BALL_PASS_LANE lane{};
  EXPECT_EQ(Ball_MeasurePassLane(m.Multi(), actor_, other, &lane, 1, 1), 0) << "not playing the resource";
  actor_->anim_player->layer_a->clip = lead.animation;
  actor_->anim_player->layer_a->time = 0.25f;
  float point[4] = {};
  ASSERT_EQ(MultiAnim_PlacePart(m.Multi(), 0, 0.25f, actor_->physics->position, 1, 1.0f, point, nullptr, nullptr), 1);
  const struct {
    float feet;
    float clock, duration;
    int32_t force, refreshed;
    float expected_duration;
  } rows[] = {{3.0f, 0.0f, 0.0f, 0, 1, 0.285f},   {10.0f, 0.0f, 0.0f, 0, 1, 0.4f},
              {3.0f, 0.1f, 0.3f, 0, 0, 0.3f},     {3.0f, 0.1f, 0.3f, 1, 1, 0.285f},
              {3.0f, 0.3f, 0.3f, 0, 1, 0.285f}};
  for (const auto& r : rows) {
    Place(other, point[0], point[2] + r.feet * 30.48f);
    lane = BALL_PASS_LANE{{7.0f, 0.0f, 7.0f, 0.0f}, {r.clock, r.clock}, r.duration};
    ASSERT_EQ(Ball_MeasurePassLane(m.Multi(), actor_, other, &lane, 1, r.force), 1);
    EXPECT_NEAR(lane.duration, r.expected_duration, 1e-4f) << r.feet << " " << r.clock << " " << r.force;
    if (r.refreshed) {
      EXPECT_NEAR(lane.vector[2], -r.feet * 30.48f, 0.01f);
      EXPECT_FLOAT_EQ(lane.clock[0], 0.0f);
    } else {
      EXPECT_FLOAT_EQ(lane.vector[0], 7.0f);
    }
  }
  Place(other, point[0] + 40.0f, point[2]);
  other->physics->facing = other->anim_player->heading = 0x1000;
  float distance = 0.0f;
  int32_t turn = -1;
  ASSERT_EQ(Ball_GetPassLaneInfo(actor_, other, 0.25f, 1, m.Multi(), &distance, &turn), 1);
  EXPECT_NEAR(distance, 40.0f, 0.01f);
  int32_t heading = 0;
  MultiAnim_PlacePart(m.Multi(), 0, 0.25f, actor_->physics->position, 1, 1.0f, point, &heading, nullptr);
  EXPECT_EQ(turn, std::abs(Signed16(heading - Anim_GetRootMotionFacing(other))));
  EXPECT_EQ(Ball_GetPassLaneInfo(actor_, other, 0.25f, 5, m.Multi(), nullptr, nullptr), 0) << "no such part";
  actor_->anim_player->layer_a->clip = nullptr;
}


// In the program's frames: a computer player put into the playback state,
// locked, is let go once 0.3 s have passed since its stamp.
class BallSideQueriesProgram : public match_fixture::GAME_START_TEST {};

TEST_F(BallSideQueriesProgram, ThePlaybackStateLetsAComputerGoAfterItsLimit) {
  StartLiveGame(4);
  GAME_ACTOR* p = Slot(Away(), 4);
  ASSERT_NE(p, nullptr);
  p->controller->user_slot = -1;
  Anim_SwitchState(p, &BALL_STATE_PLAYBACK[1]);
  *Ball_GetPlaybackWords(p) = BALL_PLAYBACK_WORDS{};
  ANIM_STATE* s = p->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->state_stamp = GameTimer_GetRootSeconds();
  int32_t frames = 0;
  for (; frames < 60 && s->desc == &BALL_STATE_PLAYBACK[1] && (s->state_flags & ANIM_STATE_MOVE_LOCK); ++frames)
    Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NEAR(static_cast<float>(frames) / 60.0f, BALL_PLAYBACK_COMPUTER_LIMIT, 2.0f / 60.0f);
}

}  // namespace
}  // namespace ball_side_queries_test
