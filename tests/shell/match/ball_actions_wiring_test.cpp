// What the ball actions ask of other code, answered in a default match: the
// shot start tells the rules of the shot while the shooter still holds his
// ball, so a counting ball's shot calls the defence's help; a held ball's
// jump ball goes up at the circle its jumpers stand around; a catch sounds
// by the ball's speed; a hand-off is told to the court evaluation as a pass;
// a blocker's touch of a held ball releases it as its holder's shot; a free
// ball's bounce is the court evaluation's loose ball, a dribble's is not; a
// block's cue is the one its blocker's animation names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/shots/shot_releases.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/physics/ball_touches.h"
#include "gameplay/ball/reactions/reaction_queue.h"
#include "gameplay/courteval/possession/ball_events.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "shell/match/free_throw_meter.h"
#include "tests/shell/match/default_match.h"

namespace ball_actions_wiring_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kFrames = 4 * 60 * 60;
constexpr int32_t kHeld = 1;

// Steps the match to the first frame of live play with the ball held; the
// holder (none within the frames) and the ball.
GAME_ACTOR* StepToLiveHolder(GAME_BALL** ball) {
  for (int32_t f = 0; f < kFrames; ++f) {
    DEFAULT_MATCH::Step();
    *ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && *ball && (*ball)->state == kHeld) return (*ball)->holder;
  }
  return nullptr;
}
constexpr int32_t kTipState = 7;
constexpr uint32_t kCountingBall = 0x200u;  // the flag a practice's counting ball carries

class BALL_ACTIONS_WIRING : public match_fixture::GAME_START_TEST {
 protected:
  // The help the notices call, counted when it comes from a shooter who
  // has just moved on into the shot state with his ball.
  static inline int32_t from_shot_state = 0;
  struct COUNTED_HELP {
    COUNTED_HELP() {
      from_shot_state = 0;
      RULES_NOTICE_SERVICES s{};
      s.Ball_QueueDefenceHelp = [] {
        const GAME_BALL* ball = Ball_GetCurrentBall();
        const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
        if (holder && holder->anim_state && holder->anim_state->desc == &MULTIANIM_STATE_SHOT) ++from_shot_state;
        Ball_QueueDefenceHelp();
      };
      Rules_SetNoticeServices(&s);
    }
    ~COUNTED_HELP() {
      RULES_NOTICE_SERVICES s{};
      s.Ball_QueueDefenceHelp = &Ball_QueueDefenceHelp;
      Rules_SetNoticeServices(&s);
    }
  };
};

// Every ball a holder gets in live play counts; some shot of the first
// minutes moves on into the shot state and its notice reaches the help.
TEST_F(BALL_ACTIONS_WIRING, AShotStartIsNoticedByTheRulesInAMatch) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    COUNTED_HELP help;
    DEFAULT_MATCH::Start(seed);
    for (int32_t f = 0; f < kFrames && !from_shot_state; ++f) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->state == kHeld)
        ball->flags |= kCountingBall;
      DEFAULT_MATCH::Step();
    }
    EXPECT_GT(from_shot_state, 0) << "no shot start was told to the rules";
  }
}

// A ball tied up in a half is a jump ball at that half's circle: the
// jumpers line up around it and the referee's toss (his clip's event, which
// the test plays) puts the ball up there, not at centre court.
TEST_F(BALL_ACTIONS_WIRING, AHeldBallIsTossedUpAtTheCircleOfItsJumpBall) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    DEFAULT_MATCH::Start(seed);
    GAME_ACTOR* holder = nullptr;
    for (int32_t f = 0; f < kFrames && !holder; ++f) {
      DEFAULT_MATCH::Step();
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->state == kHeld && ball->holder &&
          ball->holder->physics && std::fabs(ball->holder->physics->position[2]) > 600.0f)
        holder = ball->holder;
    }
    ASSERT_NE(holder, nullptr) << "no holder in a half";
    GAME_ACTOR* opponent = match_fixture::NearestOnCourtOpponent(holder);
    ASSERT_NE(opponent, nullptr);
    // The tie-up's own call: the jump ball at the circle nearest the holder.
    Ball_GetActionSeams()->Rules_SetUpJumpBall(holder, opponent);
    float spot[4];
    for (int32_t i = 0; i < 4; ++i) spot[i] = Rules_GetGameFlow()->jump_ball_spot[i];
    ASSERT_FLOAT_EQ(std::fabs(spot[2]), RULES_JUMP_CIRCLE_Z);
    // The tip: the referee holds the ball at the circle.
    GAME_BALL* ball = Ball_GetCurrentBall();
    for (int32_t f = 0; f < 20 * 60; ++f) {
      if (GameType_GetCurrentStateId() == kTipState && ball->holder && ball->holder->kind == ACTOR_KIND_REFEREE) break;
      DEFAULT_MATCH::Step();
    }
    ASSERT_EQ(GameType_GetCurrentStateId(), kTipState);
    ASSERT_TRUE(ball->holder && ball->holder->kind == ACTOR_KIND_REFEREE);
    Ball_TossJumpBall(ball->holder);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_NEAR(ball->position[0], spot[0], 1.0f);
    EXPECT_NEAR(ball->position[2], spot[2], 1.0f) << "tossed at z " << ball->position[2];
  }
}

// The catches and pick-ups of a default match's first minutes: each one's
// sound is the ball's speed sound, one of the two speed bands or none
// below them, and some catch is fast enough to sound.
class CATCH_SOUNDS {
 public:
  static inline int32_t in_catch = 0, speed_sounds = 0, other_sounds = 0;
  static inline void (*installed)(GAME_BALL*) = nullptr;
  CATCH_SOUNDS() {
    in_catch = speed_sounds = other_sounds = 0;
    gives_ = Ball_GetGiveServices();
    installed = gives_.CourtEval_PlayBallCatchSound;
    BALL_GIVE_SERVICES g = gives_;
    g.CourtEval_PlayBallCatchSound = [](GAME_BALL* ball) {
      in_catch = 1;
      installed(ball);
      in_catch = 0;
    };
    Ball_SetGiveServices(&g);
    sounds_ = CourtEval_GetBallSoundServices();
    COURTEVAL_BALL_SOUND_SERVICES s = sounds_;
    s.Audio_PlayBallSound = [](int32_t sound, const GAME_BALL*, float) {
      if (!in_catch) return;
      if (sound == COURTEVAL_SOUND_FAST || sound == COURTEVAL_SOUND_MEDIUM) ++speed_sounds;
      else ++other_sounds;
    };
    CourtEval_SetBallSoundServices(&s);
  }
  ~CATCH_SOUNDS() {
    Ball_SetGiveServices(&gives_);
    CourtEval_SetBallSoundServices(&sounds_);
  }

 private:
  BALL_GIVE_SERVICES gives_;
  COURTEVAL_BALL_SOUND_SERVICES sounds_;
};

TEST_F(BALL_ACTIONS_WIRING, ACatchSoundsByTheBallsSpeedInAMatch) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  CATCH_SOUNDS sounds;
  ASSERT_NE(CATCH_SOUNDS::installed, nullptr) << "no catch sound installed";
  for (int32_t f = 0; f < kFrames && CATCH_SOUNDS::speed_sounds < 3; ++f) DEFAULT_MATCH::Step();
  EXPECT_GE(CATCH_SOUNDS::speed_sounds, 3);
  EXPECT_EQ(CATCH_SOUNDS::other_sounds, 0);
}

// The hand-off's pass notice is the court evaluation's pass: the rules'
// shot-attempt words are cleared and the pass word set.
TEST_F(BALL_ACTIONS_WIRING, AHandOffIsToldToTheCourtEvaluationAsAPass) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* holder = StepToLiveHolder(&ball);
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* mate = nullptr;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p && !mate; p = Actor_GetNextOfKind(p))
    if (p != holder && p->team == holder->team && Actor_GetCourtSlot(p) >= 1) mate = p;
  ASSERT_NE(mate, nullptr);
  RULES_STATE* rules = Rules_GetState();
  rules->shot_attempt = rules->shot_attempt_second = 1;
  rules->pass_flag = 0;
  const auto notice = Ball_GetActionSeams()->CourtEval_OnPassStarted;
  ASSERT_NE(notice, nullptr);
  notice(holder, mate, ball, ball->position);
  EXPECT_EQ(rules->pass_flag, 1);
  EXPECT_EQ(rules->shot_attempt, 0);
  EXPECT_EQ(rules->shot_attempt_second, 0);
}

// The held ball's holder becomes the shooter of record (the court
// evaluation's release, which opens his attempt); a touch of that shot in
// flight releases nothing again.
TEST_F(BALL_ACTIONS_WIRING, ABlockOfAHeldBallReleasesItAsTheHoldersShot) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(2);
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* holder = StepToLiveHolder(&ball);
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* blocker = match_fixture::NearestOnCourtOpponent(holder);
  ASSERT_NE(blocker, nullptr);
  RULES_STATE* rules = Rules_GetState();
  rules->last_shooter = nullptr;
  const float up[4] = {0.0f, 150.0f, 0.0f, 0.0f};
  Ball_OnPlayerTouch(blocker, ball, 1, 0, 0, 0, 1, up);
  EXPECT_EQ(ball->holder, nullptr);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(rules->last_shooter, holder) << "the stripped holder's release was not recorded";
  rules->last_shooter = nullptr;
  Ball_OnPlayerTouch(blocker, ball, 1, 0, 0, 0, 0, up);
  EXPECT_EQ(rules->last_shooter, nullptr) << "a touched shot in flight was released again";
}

// The game type's loose-ball operation, the last step of the court
// evaluation's loose ball, counts the free balls' bounces of a default
// match's first minutes; dribblers bounce theirs every step and keep them.
TEST_F(BALL_ACTIONS_WIRING, AFreeBallsBounceIsALooseBallAndADribblesIsNot) {
  static int32_t free_bounces = 0, held_bounces = 0, lost = 0;
  static void (*installed)(GAME_BALL*) = nullptr;
  free_bounces = held_bounces = lost = 0;
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  const COURTEVAL_BALL_EVENT_SERVICES saved_events = CourtEval_GetBallEventServices();
  COURTEVAL_BALL_EVENT_SERVICES events = saved_events;
  events.game_type_loose_ball = [](GAME_BALL*) { ++free_bounces; };
  CourtEval_SetBallEventServices(&events);
  const BALL_FRAME_SEAMS saved_frame = *Ball_GetFrameSeams();
  installed = saved_frame.CourtEval_OnBallBounce;
  ASSERT_NE(installed, nullptr);
  BALL_FRAME_SEAMS frame = saved_frame;
  frame.CourtEval_OnBallBounce = [](GAME_BALL* ball) {
    GAME_ACTOR* holder = ball->holder;
    installed(ball);
    if (holder) ++held_bounces, lost += ball->holder != holder;
  };
  Ball_SetFrameSeams(&frame);
  for (int32_t f = 0; f < kFrames && (free_bounces < 3 || held_bounces < 3); ++f) DEFAULT_MATCH::Step();
  Ball_SetFrameSeams(&saved_frame);
  CourtEval_SetBallEventServices(&saved_events);
  EXPECT_GE(free_bounces, 3);
  EXPECT_GE(held_bounces, 3);
  EXPECT_EQ(lost, 0) << "a dribble's bounce took the ball from its holder";
}

// The cue of event 144 by its character: ';' the block's sound at the
// blocker, '<' the louder one with the body sound after it, another none.
TEST_F(BALL_ACTIONS_WIRING, ABlocksCueIsTheOneItsBlockersAnimationNames) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  GAME_ACTOR* blocker = Actor_GetFirstPlayer();
  ASSERT_NE(blocker, nullptr);
  static int32_t character = 0;
  static std::vector<uint32_t> played;
  static const GAME_ACTOR* at = nullptr;
  const GAMETYPE_SOUND_SERVICES saved = GameType_GetSoundServices();
  GAMETYPE_SOUND_SERVICES& s = GameType_GetSoundServices();
  s.anim_category = [](const GAME_ACTOR*) { return 0x0d; };
  s.anim_event_char = [](const GAME_ACTOR*, int32_t event) { return event == 144 ? character : 0; };
  s.contact_profile = nullptr;
  s.play = [](uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL*, float, GAMETYPE_SOUND_END, void*) {
    played.push_back(hash);
    at = actor;
    return 0;
  };
  const auto cue = Ball_GetContactSeams().GameType_PlayBlockCue;
  struct CASE {
    int32_t character;
    std::vector<uint32_t> sounds;
  } cases[] = {{';', {0x59fcd713u}}, {'<', {0x1d77ac2cu, 0xb931fbb0u}}, {'x', {}}};
  for (const CASE& c : cases) {
    character = c.character;
    played.clear();
    at = nullptr;
    if (cue) cue(Ball_GetCurrentBall(), blocker);
    EXPECT_EQ(played, c.sounds) << static_cast<char>(c.character);
    if (!c.sounds.empty()) EXPECT_EQ(at, blocker);
  }
  GameType_GetSoundServices() = saved;
  ASSERT_NE(cue, nullptr);
}

// A free throw released by the shooter's rating (no user meter) marks the
// match's meter used for the attempt, so that its overlay is not raised
// over the shot; the next attempt's event subject clears the mark.
TEST_F(BALL_ACTIONS_WIRING, AFreeThrowByRatingMarksTheMetersOverlayUsed) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  GAME_BALL* ball = nullptr;
  GAME_ACTOR* shooter = StepToLiveHolder(&ball);
  ASSERT_NE(shooter, nullptr);
  Main_SetMatchEventSubject(nullptr);
  ASSERT_EQ(Main_GetFreeThrowMeter()->overlay_mark, 0);
  Ball_ReleaseFreeThrow(shooter);
  EXPECT_EQ(ball->state, 3);
  EXPECT_EQ(Main_GetFreeThrowMeter()->overlay_mark, 1);
  Main_SetMatchEventSubject(nullptr);
  EXPECT_EQ(Main_GetFreeThrowMeter()->overlay_mark, 0);
}

}  // namespace
}  // namespace ball_actions_wiring_test
