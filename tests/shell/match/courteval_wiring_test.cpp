// The court evaluation's parties in a match through the program's own
// services: a released pass is noted by the rules, a two-man screen call
// sets the screen, a throw-in set up after a stoppage brings the ball to
// the thrower-in, a running drill hears picks and impacts, a HORSE shot
// that touches the rim is no swish and one that strikes the board is
// banked, the players' foot squeaks in live play are sounded where they
// stand and a released shot sounds the ball; a possession start picks the
// focus, opens a remembered call only from a frontcourt inbound and clears
// the offence's running play.
#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/plays/play_state.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/screen_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/possession/inbound_control.h"
#include "gameplay/courteval/offence/play_script.h"
#include "gameplay/courteval/possession/possession_record.h"
#include "gameplay/courteval/possession/possession_start.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/shell/match/default_match.h"

namespace courteval_wiring_test {
namespace {

class COURTEVAL_WIRING_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // Live play with an on-court holder, within a minute of play.
  static GAME_ACTOR* LiveHolder() {
    for (int32_t f = 0; f < 3600; ++f) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball && ball->holder &&
          ball->holder->team == Rules_GetState()->offence)
        return ball->holder;
      default_match::DEFAULT_MATCH::Step();
    }
    return nullptr;
  }
  static GAME_ACTOR* Teammate(GAME_ACTOR* a) {
    for (GAME_ACTOR* m = a->team->first_player; m; m = Actor_GetNextTeammate(m))
      if (m != a) return m;
    return nullptr;
  }
};

struct HEARD_BOUNCE {
  int32_t sound = -1;
  float volume = 0.0f;
};
HEARD_BOUNCE& LastBounce() {
  static HEARD_BOUNCE heard;
  return heard;
}

// The match's ball sounds its bounces by its own floor count: softer with
// each bounce, none past six.
TEST_F(COURTEVAL_WIRING_MATCH, ABouncesVolumeFollowsTheBallsFloorCount) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  const COURTEVAL_BALL_SOUND_SERVICES saved = CourtEval_GetBallSoundServices();
  ASSERT_NE(saved.Ball_GetBounceCount, nullptr);
  COURTEVAL_BALL_SOUND_SERVICES heard = saved;
  heard.Audio_PlayBallSound = [](int32_t sound, const GAME_BALL*, float volume) { LastBounce() = {sound, volume}; };
  CourtEval_SetBallSoundServices(&heard);
  struct CASE {
    int32_t bounces;
    float volume;  // 0: silent
  };
  for (const CASE c : {CASE{0, 1.0f}, CASE{1, 1.0f}, CASE{4, 0.25f}, CASE{6, 1.0f / 6.0f}, CASE{7, 0.0f}}) {
    LastBounce() = {};
    ball->floor_bounces = c.bounces;
    CourtEval_PlayBounceSound(ball);
    if (c.volume == 0.0f) {
      EXPECT_EQ(LastBounce().sound, -1) << c.bounces << " bounces";
    } else {
      EXPECT_GE(LastBounce().sound, COURTEVAL_SOUND_BOUNCE_SOFT) << c.bounces << " bounces";
      EXPECT_FLOAT_EQ(LastBounce().volume, c.volume) << c.bounces << " bounces";
    }
  }
  CourtEval_SetBallSoundServices(&saved);
}

// Passes between team-mates in live play leave the receiver's shot values
// with the rules (his rating at his basket distance is never 0 for a
// rated player within 1219.2 cm of it; farther out he has none). The
// seed's first live pass goes to a receiver within that range.
TEST_F(COURTEVAL_WIRING_MATCH, ReleasedPassesAreNotedByTheRules) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(2);
  const float* values = Rules_GetPlayRecorder()->launch_values;
  bool noted = false;
  for (int32_t f = 0; f < 2 * 3600 && !noted; ++f) {
    default_match::DEFAULT_MATCH::Step();
    noted = values[0] != 0.0f;
  }
  EXPECT_TRUE(noted) << "no pass of live play was noted";
}

// The screen call of the set-play phase: the screener takes his screen
// for the ball handler.
TEST_F(COURTEVAL_WIRING_MATCH, TwoManScreenCallSetsTheScreen) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = LiveHolder();
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* screener = Teammate(holder);
  ASSERT_NE(screener, nullptr);
  ASSERT_EQ(Behavior_FindEntry(screener, &BEHAVIOR_PLAY_SCREEN), nullptr);
  ASSERT_EQ(CourtEval_CallTwoManPlay(1, holder, screener), 1);
  BEHAVIOR_ENTRY* screen = Behavior_FindEntry(screener, &BEHAVIOR_PLAY_SCREEN);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(static_cast<GAME_ACTOR*>(reinterpret_cast<BEHAVIOR_PLAY_SCREEN_PARAMS*>(screen->params)->handler), holder);
}

// A throw-in set up while a player who is not the thrower-in still holds
// the ball: he hands it over to the thrower-in.
TEST_F(COURTEVAL_WIRING_MATCH, ThrowInSetUpHandsTheBallToTheThrowerIn) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = LiveHolder();
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* thrower = Teammate(holder);
  ASSERT_NE(thrower, nullptr);
  RULES_STATE* rules = Rules_GetState();
  rules->inbounder = thrower;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  CourtEval_SetUpInbound(rules->offence);
  EXPECT_NE(Behavior_FindEntry(holder, &BEHAVIOR_HAND_BALL_OVER), nullptr);
  EXPECT_EQ(Behavior_FindEntry(thrower, &BEHAVIOR_HAND_BALL_OVER), nullptr);
}

// A running drill hears the court's picks and impacts through its own
// hooks; the drill block and the override are put back.
int32_t g_picks = 0, g_impacts = 0;

TEST_F(COURTEVAL_WIRING_MATCH, ARunningDrillsHooksHearPicksAndImpacts) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  GAME_ACTOR* holder = LiveHolder();
  ASSERT_NE(holder, nullptr);
  GAME_ACTOR* mate = Teammate(holder);
  ASSERT_NE(mate, nullptr);
  DRILL_OPTION_BLOCK* block = CourtEval_GetDrillBlock();
  const DRILL_HOOKS saved = block->hooks;
  g_picks = g_impacts = 0;
  block->hooks.pick_collision = [](GAME_ACTOR*, GAME_ACTOR*, int32_t, int32_t) { ++g_picks; };
  block->hooks.impact = [](GAME_ACTOR*, int32_t, float) { ++g_impacts; };
  CourtEval_OnPickCollision(mate, holder, 1, 0);
  CourtEval_OnActorImpact(mate, 1, 1.0f);
  EXPECT_EQ(g_picks + g_impacts, 0) << "outside a drill the hooks stay silent";
  GameMode_SetOverrideEnabled(1);
  CourtEval_OnPickCollision(mate, holder, 1, 0);
  CourtEval_OnActorImpact(mate, 1, 1.0f);
  GameMode_SetOverrideEnabled(0);
  block->hooks = saved;
  EXPECT_EQ(g_picks, 1);
  EXPECT_EQ(g_impacts, 1);
}

class COURTEVAL_WIRING_HORSE : public default_match::HORSE_MATCH_TEST {};

// The counting shot of the shooter whose turn it is: when it touches the
// rim the shot is no longer clean (a swish requirement fails on it).
TEST_F(COURTEVAL_WIRING_HORSE, RimTouchOfTheCountingShotIsNoSwish) {
  default_match::DEFAULT_MATCH match;
  auto* horse = StartHorse(2, 7);
  bool rim_seen = false;
  for (int32_t f = 0; f < 20 * 60 * 60 && !rim_seen && GameType_GetCurrentStateId() != 5; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_ACTOR* shooter = horse->GetCurrentShooter();
    for (GAME_BALL* b = Ball_GetFirstBall(); b && !rim_seen; b = b->next)
      if ((b->flags & HORSE_BALL_COUNTING) && (b->flags & BALL_FLAG_RIM) && b->shooter == shooter && horse->armed) {
        rim_seen = true;
        EXPECT_EQ(horse->clean, 0);
      }
  }
  EXPECT_TRUE(rim_seen) << "no counting shot touched the rim";
}

// The ball code's backboard reports on their way to the installed glue:
// each hit of the armed shot of the shooter whose turn it is is counted,
// and whether the game type marked it banked; the seams are put back.
struct COUNTED_BOARD_HITS {
  static inline GAMETYPE_HORSE* horse = nullptr;
  static inline int32_t hits = 0, banked = 0;
  static inline void (*installed)(GAME_BALL*, const BALL_KINEMATIC_STATE*, float) = nullptr;
  BALL_FRAME_SEAMS saved = *Ball_GetFrameSeams();
  explicit COUNTED_BOARD_HITS(GAMETYPE_HORSE* h) {
    horse = h;
    hits = banked = 0;
    installed = saved.CourtEval_OnBallHitBackboard;
    BALL_FRAME_SEAMS s = saved;
    s.CourtEval_OnBallHitBackboard = [](GAME_BALL* ball, const BALL_KINEMATIC_STATE* previous, float speed) {
      installed(ball, previous, speed);
      if (!horse->armed || !ball || ball->shooter != horse->GetCurrentShooter()) return;
      ++hits;
      banked += horse->banked;
    };
    Ball_SetFrameSeams(&s);
  }
  ~COUNTED_BOARD_HITS() { Ball_SetFrameSeams(&saved); }
};

// The ball's backboard hit reaches the game type through the event glue:
// the armed shot that strikes the board is marked banked (what the bank
// option asks of a set bank shot).
TEST_F(COURTEVAL_WIRING_HORSE, AnArmedShotThatHitsTheBoardIsMarkedBanked) {
  default_match::DEFAULT_MATCH match;
  auto* horse = StartHorse(2, 7);
  ASSERT_NE(Ball_GetFrameSeams()->CourtEval_OnBallHitBackboard, nullptr);
  COUNTED_BOARD_HITS board(horse);
  for (int32_t f = 0; f < 30 * 60 * 60 && GameType_GetCurrentStateId() != 5; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_GT(COUNTED_BOARD_HITS::hits, 0) << "no armed shot of the game struck the board";
  EXPECT_EQ(COUNTED_BOARD_HITS::banked, COUNTED_BOARD_HITS::hits);
}

// The court's sound cues on their way to the installed sound, counted
// when they come for an on-court player in live play; the table in use is
// put back.
struct COUNTED_CUES {
  static inline int32_t player_cues = 0;
  static inline int32_t ball_cues = 0;
  static inline void (*installed)(uint32_t, float, const GAME_ACTOR*) = nullptr;
  COURTEVAL_METER_SEAMS saved = *CourtEval_GetMeterSeams();
  COUNTED_CUES() {
    player_cues = ball_cues = 0;
    installed = saved.Audio_PlayCue;
    COURTEVAL_METER_SEAMS s = saved;
    s.Audio_PlayCue = [](uint32_t cue, float value, const GAME_ACTOR* actor) {
      if (actor && actor->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(actor) >= 1 &&
          GameType_GetCurrentStateId() == GAME_STATE_LIVE)
        ++player_cues;
      ball_cues += cue == COURTEVAL_CUE_BALL && !actor;
      installed(cue, value, actor);
    };
    CourtEval_SetMeterSeams(&s);
  }
  ~COUNTED_CUES() { CourtEval_SetMeterSeams(&saved); }
};

class COURTEVAL_WIRING_SOUNDS : public match_fixture::GAME_START_TEST {};

// Players stopping and starting in live play squeak: the cues reach the
// program's sound.
TEST_F(COURTEVAL_WIRING_SOUNDS, PlayersFootSqueaksReachTheSoundInLivePlay) {
  default_match::DEFAULT_MATCH match;
  ASSERT_NE(CourtEval_GetMeterSeams()->Audio_PlayCue, nullptr);
  COUNTED_CUES cues;
  default_match::DEFAULT_MATCH::Start(3);
  for (int32_t f = 0; f < 2 * 60 * 60 && !COUNTED_CUES::player_cues; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_GT(COUNTED_CUES::player_cues, 0) << "no player's cue in two minutes of play";
}

// A shot released in play sounds the ball by its speed.
TEST_F(COURTEVAL_WIRING_SOUNDS, AReleasedShotSoundsTheBall) {
  default_match::DEFAULT_MATCH match;
  COUNTED_CUES cues;
  default_match::DEFAULT_MATCH::Start(3);
  int32_t releases = 0;
  bool was_in_flight = false;
  for (int32_t f = 0; f < 4 * 60 * 60 && !COUNTED_CUES::ball_cues; ++f) {
    default_match::DEFAULT_MATCH::Step();
    GAME_BALL* ball = Ball_GetCurrentBall();
    const bool in_flight = ball && ball->state == 3;
    releases += in_flight && !was_in_flight;
    was_in_flight = in_flight;
  }
  ASSERT_GT(releases, 0) << "no shot in four minutes of play";
  EXPECT_GT(COUNTED_CUES::ball_cues, 0);
}

// A possession started in a match picks the offence's focus player from
// its own team.
TEST_F(COURTEVAL_WIRING_MATCH, PossessionStartPicksTheFocusFromTheTeam) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  ASSERT_NE(LiveHolder(), nullptr);
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  ASSERT_NE(offence->control, nullptr);
  offence->control->weighted_pick = nullptr;
  CourtEval_StartPossession(offence, 1);
  ASSERT_NE(offence->control->weighted_pick, nullptr);
  EXPECT_EQ(offence->control->weighted_pick->team, offence);
}

// A remembered call opens the possession only with the inbound spot in
// the offence's frontcourt.
TEST_F(COURTEVAL_WIRING_MATCH, RememberedCallStartsOnlyFromAFrontcourtInbound) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  ASSERT_NE(LiveHolder(), nullptr);
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float d = static_cast<float>(Actor_GetAttackDirection(offence));
  COURTEVAL_POSSESSION_RECORD* rec = CourtEval_GetPossessionRecord();
  struct CASE {
    float side;  // of the spot along the offence's attack direction
    bool called;
  };
  for (const CASE c : {CASE{1.0f, true}, CASE{-1.0f, false}, CASE{1.0f, true}}) {
    Rules_GetState()->inbound_spot[2] = c.side * 609.6f * d;
    rec->remembered_call = 0x21u;
    CourtEval_StartPossession(offence, 1);
    EXPECT_EQ(rec->play_call_mode == COURTEVAL_PLAY_CALL_SET, c.called) << "spot side " << c.side;
  }
}

// A possession started for the offence drops the play it was running: the
// match's running play and the play word and stage of the team's record.
// The defence's start leaves both alone.
TEST_F(COURTEVAL_WIRING_MATCH, OffencesPossessionStartClearsItsRunningPlay) {
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  ASSERT_NE(LiveHolder(), nullptr);
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  TEAM_GAME_RECORD* defence = offence->opponent;
  ASSERT_NE(defence, nullptr);
  SetPlayState* run = Ball_GetSetPlayState();
  const float d = static_cast<float>(Actor_GetAttackDirection(offence));
  for (TEAM_GAME_RECORD* team : {defence, offence}) {
    const bool reset = team == offence;
    // No frontcourt inbound, so no remembered call opens a play.
    Rules_GetState()->inbound_spot[2] = -609.6f * d;
    CourtEval_GetPossessionRecord()->remembered_call = 0;
    run->kind = 3;
    run->play = 0x21u;
    run->start_time = 1.0f;
    team->control->play = 0x21u;
    team->control->play_step = 2;
    CourtEval_StartPossession(team, 1);
    EXPECT_EQ(run->kind == 0 && run->play == 0u && run->start_time == ACTOR_NEVER, reset) << "running play, " << reset;
    EXPECT_EQ(team->control->play == 0u && team->control->play_step == 0, reset) << "team record, " << reset;
  }
}

}  // namespace
}  // namespace courteval_wiring_test
