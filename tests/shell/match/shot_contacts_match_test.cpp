// A shooter's contacts in a default match: the contact call of a defender
// whose limbs meet the shooter, the foul on a blocker at the shot's
// contact event, and the shot a jump blocker's hand meets in the shooter's
// hands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/box_layout.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/teamai/shots/jump_block.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace shot_contacts_match_test {
namespace {

// A seed whose default game has a shot blocked in the shooter's hands.
constexpr uint32_t kBlockSeed = 3;

class SHOT_CONTACTS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameMode_SetScaleLevel(0, 0, 0);
    match_fixture::GAME_START_TEST::TearDown();
  }
  // Plays the seeded default match until a holder in live play is in a
  // shooting state; null when none shoots within four minutes.
  static GAME_ACTOR* PlayToAShot(uint32_t seed) {
    GameMode_SetScaleLevel(0, 0, 1);
    default_match::DEFAULT_MATCH::Start(seed);
    for (int32_t f = 0; f < 4 * 60 * 60; ++f) {
      default_match::DEFAULT_MATCH::Step();
      GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && h && h->team &&
          Ball_IsShootingCategory(Anim_GetStateCategory(h)))
        return h;
    }
    return nullptr;
  }
  static GAME_ACTOR* AnOpponent(const GAME_ACTOR* p) {
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o))
      if (o->team != p->team && Actor_GetCourtSlot(o) > 0) return o;
    return nullptr;
  }
  // Every joint of the defender's pose moved by the offset.
  static void ShiftPose(GAME_ACTOR* a, float dx, float dz) {
    for (int32_t j = 0; j < 21; ++j) {
      a->pose[j].m[3][0] += dx;
      a->pose[j].m[3][2] += dz;
    }
  }
  // The shooting fouls the ball code calls, each still called on.
  struct FOULS {
    BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
    FOULS() {
      calls() = 0;
      original() = saved.Rules_CallShootingFoul;
      BALL_FRAME_SEAMS s = saved;
      s.Rules_CallShootingFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag) {
        ++calls();
        if (original()) original()(fouler, shooter, flag);
      };
      Ball_SetFrameSeams(&s);
    }
    ~FOULS() { Ball_SetFrameSeams(&saved); }
    static int32_t& calls() {
      static int32_t n = 0;
      return n;
    }
    using CALL = void (*)(GAME_ACTOR*, GAME_ACTOR*, int32_t);
    static CALL& original() {
      static CALL c = nullptr;
      return c;
    }
  };
  static int32_t Fouls(GAME_ACTOR*) { return FOULS::calls(); }
};

// A shot's take-off sets the shooter's 10-second contact flag, which his
// contact calls ask for.
TEST_F(SHOT_CONTACTS_MATCH, AShotsTakeOffSetsTheShootersContactFlag) {
  default_match::DEFAULT_MATCH match;
  GAME_ACTOR* shooter = PlayToAShot(7);
  ASSERT_NE(shooter, nullptr);
  EXPECT_EQ(Anim_GetContactFlag(shooter->anim_state), 0) << "on the floor";
  int32_t flagged = 0;
  for (int32_t f = 0; f < 120 && !flagged && Ball_IsShootingCategory(Anim_GetStateCategory(shooter)); ++f) {
    default_match::DEFAULT_MATCH::Step();
    flagged = Anim_GetContactFlag(shooter->anim_state);
  }
  EXPECT_EQ(flagged, 1);
  EXPECT_EQ(MultiAnim_HasJumpMark(shooter), 1) << "set at the jump's real take-off";
}

// A defender in front of the shooter whose upper body meets him draws the
// shooter's contact call: the shapes overlap, the pair is marked once for
// the shot, and the call is the ball code's contact of kind 4, which calls
// the shooting foul. Behind the shooter, or with his limbs clear of him,
// he draws none.
TEST_F(SHOT_CONTACTS_MATCH, ADefenderWhoseLimbsMeetTheShooterDrawsTheContactCall) {
  default_match::DEFAULT_MATCH match;
  GAME_ACTOR* shooter = PlayToAShot(7);
  ASSERT_NE(shooter, nullptr);
  GAME_ACTOR* d = AnOpponent(shooter);
  ASSERT_NE(d, nullptr);
  FOULS fouls;
  const float dir = static_cast<float>(Actor_GetAttackDirection(shooter->team));
  const float* s = shooter->physics->position;
  // His chest onto the shooter's head, on the shooter's line to the basket.
  struct CASE {
    float ahead;   // cm along the line to the basket
    float apart;   // cm his pose stays clear of the shooter's
    int32_t calls;
  } const cases[] = {{40.0f, 0.0f, 1}, {-40.0f, 0.0f, 0}, {40.0f, 150.0f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ahead << " cm ahead, " << c.apart << " cm clear");
    // Along the shooter's line to the basket he attacks (at z = dir x
    // 1274.445), and clear of it to the side.
    const float to[2] = {-s[0], dir * 1274.445f - s[2]};
    const float len = std::sqrt(to[0] * to[0] + to[1] * to[1]);
    const float u[2] = {to[0] / len, to[1] / len};
    d->physics->position[0] = s[0] + u[0] * c.ahead + u[1] * c.apart;
    d->physics->position[2] = s[2] + u[1] * c.ahead - u[0] * c.apart;
    const float* chest = d->pose[ANIM_JOINT_CHEST].m[3];
    const float* head = shooter->pose[ANIM_JOINT_HEAD].m[3];
    ShiftPose(d, head[0] - chest[0] + u[1] * c.apart, head[2] - chest[2] - u[0] * c.apart);
    EXPECT_EQ(Actor_CollisionShapesOverlap(d, shooter, 0x1ffe00u, 0xffffffffu), c.apart == 0.0f ? 1 : 0);
    const int32_t before = Fouls(d);
    int32_t tried = 0, called = 0;
    for (int32_t t = 0; t < 2000 && Fouls(d) == before; ++t) {
      shooter->anim_state->contact_call_mark = 0;
      const float now = GameTimer_GetRootSeconds();
      Anim_SetContactFlag(shooter, now);
      Anim_SetContactFlag(d, now);
      called += Anim_TryShooterContactCall(d, shooter);
      tried += shooter->anim_state->contact_call_mark;
      // Once marked, the pair draws no second call in the shot.
      if (shooter->anim_state->contact_call_mark) EXPECT_EQ(Anim_TryShooterContactCall(d, shooter), 0);
    }
    EXPECT_EQ(called > 0, c.calls == 1);
    EXPECT_EQ(tried > 0, c.calls == 1);
    if (c.calls) EXPECT_EQ(Fouls(d), before + 1) << "the kind-4 contact is the shooting foul";
  }
}

// The shot clips' contact event (95) at the release: a contest defender
// in the block attempt is called for the shooting foul there; one who is
// not, is not.
TEST_F(SHOT_CONTACTS_MATCH, AShotsContactEventCallsTheFoulOnADefenderInTheBlockAttempt) {
  for (const bool blocking : {true, false}) {
    SCOPED_TRACE(blocking ? "blocking" : "not blocking");
    default_match::DEFAULT_MATCH match;
    for (const uint32_t name : {ANIM_CLIP_SHOT_JUMP, ANIM_CLIP_SHOT_LAYUP, ANIM_CLIP_SHOT_DUNK}) {
      const ANIM_CLIP* clip = default_clips_fixture::LOADED_CLIPS::Clip(name);
      ASSERT_NE(clip, nullptr);
      const ANIM_EVENT* contact = Anim_FindEvent(clip, 95);
      const ANIM_EVENT* release = Anim_FindEvent(clip, 19);
      ASSERT_TRUE(contact && release) << std::hex << name;
      EXPECT_EQ(contact->time, release->time) << "at the release, the ball still in the hands";
    }
    GAME_ACTOR* shooter = PlayToAShot(7);
    ASSERT_NE(shooter, nullptr);
    GAME_ACTOR* d = AnOpponent(shooter);
    ASSERT_NE(d, nullptr);
    FOULS fouls;
    const ANIM_STATE_DESC* was = d->anim_state->desc;
    if (blocking) d->anim_state->desc = &JUMP_BLOCK_STATE;
    EXPECT_EQ(Anim_IsInBlockState(d), blocking ? 1 : 0);
    ANIM_STATE* s = shooter->anim_state;
    s->partner = d;
    s->contact_probability = 1.0f;
    s->contact_marks[0] = s->contact_marks[1] = 0;
    const int32_t before = Fouls(d);
    Ball_OnAnimEvent95(nullptr, shooter->anim_player->layer_a->clip, shooter);
    EXPECT_EQ(s->contact_marks[1], 1) << "once per shot";
    EXPECT_EQ(Fouls(d), before + (blocking ? 1 : 0));
    Ball_OnAnimEvent95(nullptr, shooter->anim_player->layer_a->clip, shooter);
    EXPECT_EQ(Fouls(d), before + (blocking ? 1 : 0)) << "no second call";
    d->anim_state->desc = was;
  }
}

// A shot released through contact is worth three only from beyond the arc:
// its take-off makes the holder the ball's shooter, judged from where his
// feet are. A two from inside the arc drops the flag a pass from beyond it
// left on the ball; a shot from beyond it takes the flag.
TEST_F(SHOT_CONTACTS_MATCH, AContactShotIsWorthThreeOnlyFromBeyondTheArc) {
  constexpr uint32_t kThree = 0x400u;
  struct CASE {
    float from;  // cm from the basket
    bool stale;  // the ball's flag before the shot
    bool three;
  } const cases[] = {{400.0f, true, false}, {800.0f, false, true}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " cm");
    default_match::DEFAULT_MATCH match;
    GameMode_SetScaleLevel(0, 0, 1);
    default_match::DEFAULT_MATCH::Start(7);
    for (int32_t f = 0; f < 60 * 60 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f)
      default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
    GAME_ACTOR* shooter = LineUpForHolder(1274.445f - c.from);
    GAME_ACTOR* d = AnOpponent(shooter);
    ASSERT_NE(d, nullptr);
    const float dir = static_cast<float>(Actor_GetAttackDirection(shooter->team));
    Place(d, 0.0f, shooter->physics->position[2] + dir * 50.0f);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->flags = c.stale ? ball->flags | kThree : ball->flags & ~kThree;
    ASSERT_EQ(Ball_StartPairContact(shooter, d, 1, 0), 1);
    ASSERT_EQ(Anim_GetStateCategory(shooter), 0x52);
    for (int32_t f = 0; f < 120 && ball->state != 3; ++f) default_match::DEFAULT_MATCH::Step();
    ASSERT_EQ(ball->state, 3) << "the contact shot is released";
    EXPECT_EQ(ball->shooter, shooter);
    EXPECT_EQ((ball->flags & kThree) != 0, c.three);
  }
}

// Every jump block of a default game starts without leave to strip the
// shooter's held ball: the block's parameter words are its own, not those
// the defender's running left behind.
TEST_F(SHOT_CONTACTS_MATCH, AJumpBlockInPlayNeverCarriesAStripLeave) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(1);
  int32_t blocks = 0, stripping = 0;
  for (int32_t f = 0; f < 8 * 60 * 60 && blocks < 40; ++f) {
    default_match::DEFAULT_MATCH::Step();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (!a->anim_state || a->anim_state->desc != &JUMP_BLOCK_STATE) continue;
      ++blocks;
      stripping += Anim_BlockWords(a->anim_state)->strip_word != 0;
    }
  }
  ASSERT_GT(blocks, 0) << "the stretch has jump blocks";
  EXPECT_EQ(stripping, 0) << stripping << " of " << blocks << " block frames may strip";
}

// A contested shot of a default game is blocked at its release: a jump
// blocker whose contact moment finds the ball still in the shooter's hands,
// and his hand at it, sends it off as the shooter's shot in flight, last
// touched by him, the rules noting his block on that shooter.
TEST_F(SHOT_CONTACTS_MATCH, AContestedShotIsBlockedAtItsRelease) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(kBlockSeed);
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* blocker = nullptr;
  GAME_ACTOR* shooter = nullptr;
  int32_t frame = 0;
  for (; frame < 8 * 60 * 60 && !blocker; ++frame) {
    ball = Ball_GetCurrentBall();
    GAME_ACTOR* holder = ball->state == 1 ? ball->holder : nullptr;
    GAME_ACTOR* waiting[10] = {};
    int32_t n = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && n < 10; a = Actor_GetNextOfKind(a))
      if (a->anim_state && a->anim_state->desc == &JUMP_BLOCK_STATE && !a->anim_state->block_call_marks[0])
        waiting[n++] = a;
    default_match::DEFAULT_MATCH::Step();
    for (int32_t i = 0; i < n && holder; ++i)
      if (waiting[i]->anim_state->block_call_marks[0] && ball->last_toucher == waiting[i] && ball->holder != holder) {
        blocker = waiting[i];
        shooter = holder;
      }
  }
  ASSERT_NE(blocker, nullptr) << "no shot blocked in the hands in " << frame << " frames";
  EXPECT_NE(blocker->team, shooter->team);
  EXPECT_EQ(ball->state, 3) << "a shot in flight";
  EXPECT_EQ(ball->shooter, shooter);
  const RULES_SCORING_STATE* scoring = Rules_GetScoringState();
  EXPECT_EQ(scoring->blocker, blocker);
  EXPECT_EQ(scoring->block_shooter, shooter);
  // The blocked shot ends as a miss with the block in the blocker's box.
  const auto blocks = [&] { return Rules_GetPlayerGameRecord(blocker)->period_groups[0][BOX_GROUP_BLOCKS]; };
  const int32_t before = blocks();
  for (int32_t f = 0; f < 10 * 60 && ball->state != 1 && GameType_GetCurrentStateId() == GAME_STATE_LIVE; ++f)
    default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(blocks(), before + 1);
}

}  // namespace
}  // namespace shot_contacts_match_test
