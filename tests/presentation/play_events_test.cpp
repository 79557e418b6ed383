// The play's posters: what each appends to the history, in which order,
// and the searches that decide whether a shot's outcome, a second miss or
// a foul-marked make is posted. A match on window-held rows, live play
// with the home side on offence.
#include "presentation/events/play_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/action_events.h"
#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/substitution_events.h"
#include "presentation/replay/director_events.h"
#include "tests/support/replay_fixture.h"

namespace play_events_test {

class PlayEvents : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    StartReplayMatch();
    StageHomePass();
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    mark_ = Replay_GetNewestEvent();
  }
  void TearDown() override {
    GameMode_SetPlayType(0);
    Replay_ResetHistory();
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  // The ids appended since the set-up's opening.
  std::vector<int32_t> Posted() const {
    std::vector<int32_t> ids;
    for (const DIRECTOR_EVENT* n = Replay_GetNewerEvent(mark_); n; n = Replay_GetNewerEvent(n)) ids.push_back(n->id);
    return ids;
  }
  static uint32_t Word(const void* part, int32_t i) {
    uint32_t w = 0;
    std::memcpy(&w, static_cast<const uint8_t*>(part) + 4 * i, 4);
    return w;
  }
  static uint32_t Row(GAME_ACTOR* a) { return Window_ToOffset(Actor_GetPlayerRow(a)); }
  static PRESENTATION_SHOT_OUTCOME Outcome() {
    PRESENTATION_SHOT_OUTCOME o{};
    std::memcpy(&o, Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME)->part[0], sizeof o);
    return o;
  }
  const DIRECTOR_EVENT* mark_ = nullptr;
};

TEST_F(PlayEvents, AShotPostsItsStartOnceAndTheShootEventEachTime) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Place(Slot(Away(), 1), 0.0f, 400.0f);  // 100 cm off: the nearest opponent
  Presentation_MarkShotKind(3);
  Presentation_PostShootEvent(shooter);
  EXPECT_EQ(Presentation_GetPlayFlags(), 0u) << "a shot start clears the marks";
  Ball_GetCurrentBall()->flags |= 0x400u;  // a three
  Place(Slot(Away(), 1), 0.0f, 900.0f);
  Presentation_PostShootEvent(shooter);
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_SHOOT, DIRECTOR_EVENT_SHOOT}));
  const DIRECTOR_EVENT* second = Replay_GetNewestEvent();
  const DIRECTOR_EVENT* first = second->older;
  EXPECT_EQ(Word(first->part[1], 0), Row(shooter));
  EXPECT_EQ(Word(first->part[1], 1), Row(Slot(Away(), 1)));
  EXPECT_EQ(Word(first->part[1], 3), 0u);
  EXPECT_EQ(Word(first->part[1], 9), 2u);
  EXPECT_EQ(Word(second->part[1], 1), 0u) << "no one within 213.36 cm";
  EXPECT_EQ(Word(second->part[1], 3), 4u);
  EXPECT_EQ(Word(second->part[1], 9), 3u);
  EXPECT_EQ(Word(Replay_FindEvent(DIRECTOR_EVENT_SHOT_INITIATED)->part[1], 0), Row(shooter));
}

TEST_F(PlayEvents, AMadeBasketNeedsItsShotAndAFoulOfType11TakesTheMadeFlag) {
  GAME_ACTOR* shooter = Slot(Home(), 2);
  Presentation_PostShotMadeEvents(shooter, 2);
  EXPECT_TRUE(Posted().empty()) << "no shoot event: no outcome, no made shot";

  Presentation_PostShootEvent(shooter);
  Presentation_MarkShotKind(6);
  Presentation_PostShotMadeEvents(shooter, 2);
  EXPECT_EQ(Posted().back(), DIRECTOR_EVENT_MADE_SHOT);
  PRESENTATION_SHOT_OUTCOME o = Outcome();
  EXPECT_EQ(o.shooter, Row(shooter));
  EXPECT_EQ(o.made, 1);
  EXPECT_EQ(o.points, 2);
  EXPECT_EQ(o.play_flags, 1u << 6);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), Row(shooter));

  Presentation_PostFoulEvent(11, Slot(Away(), 2), shooter, 0, 0);
  Presentation_PostShotMadeEvents(shooter, 2);
  o = Outcome();
  EXPECT_EQ(o.made, 0);
  EXPECT_EQ(o.and_one_foul, 1);
}

TEST_F(PlayEvents, AMissIsPostedOncePerShot) {
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Presentation_PostShootEvent(shooter);
  Presentation_PostShotMissedEvents(3, shooter);
  Presentation_PostShotMissedEvents(3, shooter);
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_SHOOT,
                                            DIRECTOR_EVENT_SHOT_OUTCOME, DIRECTOR_EVENT_MISSED_SHOT}));
  const PRESENTATION_SHOT_OUTCOME o = Outcome();
  EXPECT_EQ(o.made, 0);
  EXPECT_EQ(o.points, 3);
  EXPECT_EQ(o.missed_without_shooter, 0);
}

TEST_F(PlayEvents, ReboundsNameTheSideThatTookThem) {
  Presentation_PostReboundEvent(Slot(Away(), 3));  // the defence
  Presentation_PostReboundEvent(Slot(Home(), 3));
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_REBOUND, DIRECTOR_EVENT_DEFENSE_REBOUND,
                                            DIRECTOR_EVENT_REBOUND, DIRECTOR_EVENT_OFFENSE_REBOUND}));
  const DIRECTOR_EVENT* offensive = Replay_GetNewestEvent()->older;
  EXPECT_EQ(Word(offensive->part[0], 0), Row(Slot(Home(), 3)));
  EXPECT_EQ(Word(offensive->part[0], 1), 1u);
  EXPECT_EQ(Word(offensive->older->older->part[0], 1), 0u);
}

// The side event's layout is the one the rules read: {rebounder, the
// opponent nearest the ball within 91.44 cm, the ball's block}; the
// rebound's flags say whether such an opponent stood there, and which of
// the shot possession's happenings after its shot start name the
// rebounder.
TEST_F(PlayEvents, AReboundNamesItsContesterAndWhatTheShotsPossessionSaw) {
  GAME_ACTOR* rebounder = Slot(Home(), 3);
  GAME_ACTOR* near = Slot(Away(), 3);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[0] = 300.0f;
  ball->position[2] = 900.0f;
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -600.0f, -600.0f);
  Place(near, 360.0f, 900.0f);  // 60 cm from the ball
  Presentation_PostShootEvent(Slot(Home(), 1));
  Replay_SetEventClock(Replay_GetEventClock() + 1.0f);
  Presentation_PostBoxOutEvent(Slot(Away(), 4), rebounder);  // the rebounder second
  Presentation_PostReboundTipEvent(rebounder);
  Presentation_PostPossessionInfoEvent();  // the shot's possession is now the previous one
  Presentation_PostReboundEvent(rebounder);
  const DIRECTOR_EVENT* side = Replay_GetNewestEvent();
  ASSERT_EQ(side->id, DIRECTOR_EVENT_OFFENSE_REBOUND);
  EXPECT_EQ(Word(side->part[1], 0), Row(rebounder));
  EXPECT_EQ(Word(side->part[1], 1), Row(near));
  float x = 0.0f;
  std::memcpy(&x, static_cast<const uint8_t*>(side->part[1].get()) + 8, 4);
  EXPECT_EQ(x, 300.0f) << "the ball's block at +8";
  const void* b = side->older->part[1];
  struct FLAG {
    int32_t offset;
    uint32_t expected;
  };
  for (const FLAG& f : {FLAG{16, 1}, FLAG{20, 0}, FLAG{24, 0}, FLAG{28, 0}, FLAG{32, 0}, FLAG{40, 1}, FLAG{44, 1}})
    EXPECT_EQ(Word(b, f.offset / 4), f.expected) << "+" << f.offset;

  Place(near, 500.0f, 900.0f);  // 200 cm: out of reach
  Presentation_PostReboundEvent(rebounder);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 0u);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->older->part[1], 4), 0u);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->older->part[1], 6), 1u);
}

// Blocks and deflections want live play (a deflection not in the period's
// first 5 s, a block both players); play type 3 without its option holds
// every gated poster, but not the single free throw.
TEST_F(PlayEvents, GatesAndStates) {
  Presentation_PostTurnoverEvent(Slot(Home(), 1), 4);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 4u);
  Presentation_PostSingleFreeThrowEvents(1);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[0], 1), 1u);
  Presentation_PostBlockEvent(Slot(Away(), 1), nullptr, 0);  // no shooter
  Rules_SetGameClock(Rules_GetPeriodLength() - 2.0f);
  Presentation_PostBallDeflectedEvent(Slot(Away(), 1));  // the period's first 5 s
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_TURNOVER, DIRECTOR_EVENT_FREE_THROW_START, DIRECTOR_EVENT_FT1}));
  Rules_SetGameClock(100.0f);
  Presentation_PostBallDeflectedEvent(Slot(Away(), 1));
  Presentation_PostBlockEvent(Slot(Away(), 1), Slot(Home(), 1), 2);
  EXPECT_EQ(Posted().back(), DIRECTOR_EVENT_BLOCK);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 2u);
  const size_t count = Posted().size();

  GameMode_SetPlayType(3);
  ASSERT_EQ(Presentation_ArePostersOpen(), 0);
  Presentation_PostShootEvent(Slot(Home(), 1));
  Presentation_PostTurnoverEvent(Slot(Home(), 1), 1);
  Presentation_PostFoulEvent(1, Slot(Home(), 1), nullptr, 0, 0);
  Presentation_PostReboundEvent(Slot(Home(), 1));
  EXPECT_EQ(Posted().size(), count);
  Presentation_PostSingleFreeThrowEvents(0);  // not gated
  EXPECT_EQ(Posted().size(), count + 2);
  Presentation_PostPlayerWarpEvent();  // not gated
  EXPECT_EQ(Posted().back(), DIRECTOR_EVENT_PLAYER_WARP);
  EXPECT_EQ(Posted().size(), count + 3);
}

// A trip to the line opens a possession; its throws post FT1, FT2, FT3 in
// turn and a fourth posts nothing. A missed throw names the possession's
// shooter and needs his shoot event.
TEST_F(PlayEvents, FreeThrowTripsNumberTheirThrows) {
  Presentation_PostFreeThrowMissedEvent();
  Presentation_PostFreeThrowMadeEvent(Slot(Home(), 1));  // no trip started
  EXPECT_TRUE(Posted().empty());
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award.shooter = Slot(Home(), 1);
  s->award.awarded = 3;
  s->award.kind = 4;
  Presentation_PostFreeThrowStartEvent();
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_PLAY_END, DIRECTOR_EVENT_POSSESSION_INFO,
                                            DIRECTOR_EVENT_PLAY_START, DIRECTOR_EVENT_FREE_THROW_START}));
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 0), Row(Slot(Home(), 1)));
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 3u);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 2), 4u);
  Presentation_PostFreeThrowMadeEvent(Slot(Home(), 1));
  Presentation_PostFreeThrowMissedEvent();  // no shoot event in the trip's possession
  Presentation_PostShootEvent(Slot(Home(), 1));
  Presentation_PostFreeThrowMissedEvent();
  Presentation_PostFreeThrowMadeEvent(Slot(Home(), 1));
  Presentation_PostFreeThrowMadeEvent(Slot(Home(), 1));
  std::vector<int32_t> throws;
  for (int32_t id : Posted())
    if (id >= DIRECTOR_EVENT_FT1 && id <= DIRECTOR_EVENT_FT3) throws.push_back(id);
  EXPECT_EQ(throws, (std::vector<int32_t>{DIRECTOR_EVENT_FT1, DIRECTOR_EVENT_FT2, DIRECTOR_EVENT_FT3}));
  const DIRECTOR_EVENT* ft2 = Replay_FindEvent(DIRECTOR_EVENT_FT2);
  EXPECT_EQ(Word(ft2->part[0], 0), Row(Slot(Home(), 1)));
  EXPECT_EQ(Word(ft2->part[0], 1), 0u) << "the missed throw";
  EXPECT_EQ(Word(Replay_FindEvent(DIRECTOR_EVENT_FT3)->part[0], 1), 1u);
  Rules_ResetScoringState();
}

// A pass posts in live play, and in a throw-in only while the inbound
// works; its kind codes follow the table and the clear flags the nearest
// opponent.
TEST_F(PlayEvents, APassPostsInLivePlayAndDuringTheInbound) {
  GAME_ACTOR* passer = Slot(Home(), 1);
  GAME_ACTOR* receiver = Slot(Home(), 2);
  const float target[4] = {10.0f, 0.0f, 20.0f, 0.0f};
  Place(Slot(Away(), 1), 0.0f, 400.0f);  // near the passer
  struct CASE {
    int32_t kind;
    uint32_t code;
  };
  for (const CASE c : {CASE{0, 1}, CASE{1, 2}, CASE{2, 4}, CASE{3, 3}, CASE{4, 6}, CASE{9, 0}}) {
    Presentation_PostPassEvent(passer, receiver, c.kind, target, 1, 0, 0x4000u);
    const DIRECTOR_EVENT* e = Replay_GetNewestEvent();
    ASSERT_EQ(e->id, DIRECTOR_EVENT_PASS);
    EXPECT_EQ(Word(e->part[1], 10), c.code) << "kind " << c.kind;
  }
  const void* b = Replay_GetNewestEvent()->part[1];
  EXPECT_EQ(Word(b, 8), Row(passer));
  EXPECT_EQ(Word(b, 9), Row(receiver));
  EXPECT_EQ(Word(b, 11), 1u);
  EXPECT_EQ(Word(b, 13), 0u);
  EXPECT_EQ(Word(b, 15), 0u) << "live play";
  EXPECT_EQ(Word(b, 19), 1u) << "bit 0x4000 is a special pass";
  float x = 0.0f;
  std::memcpy(&x, static_cast<const uint8_t*>(b) + 16, 4);
  EXPECT_EQ(x, 10.0f) << "the target's block";

  const size_t count = Posted().size();
  GameType_SetState(GAME_STATE_DEAD_BALL);
  Rules_GetState()->inbound_phase = 2;
  Presentation_PostPassEvent(passer, receiver, 0, target, 0, 0, 0);
  EXPECT_EQ(Posted().size(), count);
  Rules_GetState()->inbound_phase = 3;
  Presentation_PostPassEvent(passer, receiver, 0, target, 0, 1, 0);
  ASSERT_EQ(Posted().size(), count + 1);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 15), 1u);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 13), 1u) << "the lob flag";
  GameType_SetState(GAME_STATE_LIVE);
}

// The steal's intercepted flag: the newest pass not older than the newest
// catch, and no deflection within 0.07 s after it. A catch after a crossing
// of the half-court line posts the fast break once.
TEST_F(PlayEvents, StealsTellAnInterceptedPassAndCatchesStartTheBreak) {
  GAME_ACTOR* stealer = Slot(Away(), 1);
  auto flag = [] { return Word(Replay_GetNewestEvent()->part[1], 4); };
  Rules_SetGameClock(100.0f);  // deflections post after the period's first 5 s
  Presentation_PostStealEvent(stealer);
  EXPECT_EQ(flag(), 0u) << "no pass";
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[0], 0), Row(stealer));
  Presentation_PostPassEvent(Slot(Home(), 1), Slot(Home(), 2), 0, nullptr, 0, 0, 0);
  Presentation_PostStealEvent(stealer);
  EXPECT_EQ(flag(), 1u) << "a pass and no catch";
  Replay_SetEventClock(Replay_GetEventClock() + 0.05f);
  Presentation_PostBallDeflectedEvent(stealer);
  Presentation_PostStealEvent(stealer);
  EXPECT_EQ(flag(), 0u) << "deflected 0.05 s after the pass";
  Replay_SetEventClock(Replay_GetEventClock() + 1.0f);
  Presentation_PostPassEvent(Slot(Home(), 1), Slot(Home(), 2), 0, nullptr, 0, 0, 0);
  Replay_SetEventClock(Replay_GetEventClock() + 1.0f);
  Presentation_PostBallDeflectedEvent(stealer);
  Presentation_PostStealEvent(stealer);
  EXPECT_EQ(flag(), 1u) << "deflected 1 s after the newest pass";
  Replay_SetEventClock(Replay_GetEventClock() + 1.0f);
  Presentation_PostBallCaughtEvent(Slot(Home(), 2), Ball_GetCurrentBall());
  Presentation_PostStealEvent(stealer);
  EXPECT_EQ(flag(), 0u) << "the pass was caught";
  EXPECT_FALSE(Replay_HasEventInPossession(DIRECTOR_EVENT_FAST_BREAK));

  DIRECTOR_EVENT cross{};
  cross.id = DIRECTOR_EVENT_BALL_CROSS_HALF_COURT_LINE;
  Replay_AppendDirectorEvent(&cross);
  Ball_GetCurrentBall()->holder = Slot(Home(), 2);
  Presentation_PostBallCaughtEvent(Slot(Home(), 2), Ball_GetCurrentBall());
  Presentation_PostBallCaughtEvent(Slot(Home(), 2), Ball_GetCurrentBall());
  int32_t breaks = 0;
  for (int32_t id : Posted()) breaks += id == DIRECTOR_EVENT_FAST_BREAK;
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(Word(Replay_FindEvent(DIRECTOR_EVENT_BALL_CAUGHT)->part[1], 0), Row(Slot(Home(), 2)));
  EXPECT_EQ(Word(Replay_FindEvent(DIRECTOR_EVENT_BALL_CAUGHT)->part[1], 5), 1u) << "live play";
}

TEST_F(PlayEvents, TimeoutsAndQuarterEndsCarryTheirValues) {
  Presentation_PostTimeoutEvent(Player_GetTeamGameRecord(1), 3);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 0), 3u);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 1u) << "not the home record";
  Presentation_PostTimeoutEvent(Player_GetTeamGameRecord(0), 2);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 1), 0u);
  Presentation_PostQuarterEndEvent(1);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 0), 1u);
  Presentation_PostQuarterEndEvent2();
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 0), 2u);
  GameMode_SetPlayType(3);
  Presentation_PostQuarterEndEvent(4);
  Presentation_PostTimeoutEvent(nullptr, 1);
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_TIMEOUT, DIRECTOR_EVENT_TIMEOUT, DIRECTOR_EVENT_QUARTER_END,
                                            DIRECTOR_EVENT_QUARTER_END}))
      << "gated";
}

// A slap names the slapper, then the player who lost the ball (live play,
// not in the period's first 5 s); a rebound tip its tipper; a shooting
// foul before the shot carries nothing. All three are gated.
TEST_F(PlayEvents, SlapsTipsAndAFoulBeforeTheShotNameTheirPlayers) {
  Rules_SetGameClock(Rules_GetPeriodLength() - 2.0f);
  Presentation_PostBallSlappedEvent(Slot(Away(), 2), Slot(Home(), 1));
  EXPECT_TRUE(Posted().empty()) << "the period's first 5 s";
  Rules_SetGameClock(100.0f);
  Presentation_PostBallSlappedEvent(Slot(Away(), 2), Slot(Home(), 1));
  const DIRECTOR_EVENT* slap = Replay_GetNewestEvent();
  ASSERT_NE(slap->part[1], nullptr);
  EXPECT_EQ(Word(slap->part[1], 0), Row(Slot(Away(), 2)));
  EXPECT_EQ(Word(slap->part[1], 1), Row(Slot(Home(), 1)));
  Presentation_PostReboundTipEvent(Slot(Away(), 4));
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 0), Row(Slot(Away(), 4)));
  Presentation_PostShootingFoulNoShotEvent(Slot(Away(), 1), Slot(Home(), 1));
  EXPECT_EQ(Replay_GetNewestEvent()->part[0], nullptr);
  EXPECT_EQ(Replay_GetNewestEvent()->part[1], nullptr);
  GameMode_SetPlayType(3);
  Presentation_PostBallSlappedEvent(Slot(Home(), 1), Slot(Away(), 2));
  Presentation_PostReboundTipEvent(Slot(Away(), 4));
  Presentation_PostShootingFoulNoShotEvent(Slot(Away(), 1), Slot(Home(), 1));
  EXPECT_EQ(Posted(), (std::vector<int32_t>{DIRECTOR_EVENT_BALL_SLAPPED, DIRECTOR_EVENT_REBOUND_TIP,
                                            DIRECTOR_EVENT_SHOOTING_FOUL_NO_SHOT}))
      << "gated";
}

// The smaller posters' own rules, each a row: repeats within a second
// (double team on the game-clock stamp, rim hits on the elapsed stamp),
// the backboard's clock window, a pick far from the holder, a crossover's
// kind 3, a dead ball twice in a row, a loose ball without its flag.
TEST_F(PlayEvents, RepeatsAndOutOfReachHappeningsPostNothing) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  GAME_ACTOR* a2 = Slot(Away(), 2);
  Ball_SetHolder(Ball_GetCurrentBall(), h1);
  const float point[4] = {0.0f, 300.0f, 1270.0f, 1.0f};
  struct ROW {
    const char* what;
    void (*post)(GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float*);
    int32_t posted;  // how many of the row's events are stored
    int32_t id;
  } rows[] = {
      {"a double team twice within a second",
       [](GAME_ACTOR* h, GAME_ACTOR* d1, GAME_ACTOR* d2, const float*) {
         Presentation_PostDoubleTeamEvent(h, d1, d2);
         Replay_SetEventClock(Replay_GetEventClock() + 0.5f);
         Presentation_PostDoubleTeamEvent(h, d1, d2);
       },
       1, DIRECTOR_EVENT_DOUBLE_TEAM},
      {"a double team again after more than a second",
       [](GAME_ACTOR* h, GAME_ACTOR* d1, GAME_ACTOR* d2, const float*) {
         Replay_SetEventClock(Replay_GetEventClock() + 1.5f);
         Presentation_PostDoubleTeamEvent(h, d1, d2);
       },
       1, DIRECTOR_EVENT_DOUBLE_TEAM},
      {"two rim hits in the same frame",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float* p) {
         Presentation_PostBallHitRimEvent(p);
         Presentation_PostBallHitRimEvent(p);
       },
       1, DIRECTOR_EVENT_BALL_HIT_RIM},
      {"a rim hit a second and a half of elapsed time later",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float* p) {
         Replay_AdvanceHistoryClocks(0, 1.5f);
         Presentation_PostBallHitRimEvent(p);
       },
       1, DIRECTOR_EVENT_BALL_HIT_RIM},
      {"the backboard above the last post's clock, then half a second below it",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float* p) {
         Rules_GetState()->game_clock.value = 300.0f;
         Presentation_PostBallHitBackboardEvent(p);
         Rules_GetState()->game_clock.value = 299.5f;
         Presentation_PostBallHitBackboardEvent(p);
       },
       1, DIRECTOR_EVENT_BALL_HIT_BACKBOARD},
      {"the backboard more than a second below",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float* p) {
         Rules_GetState()->game_clock.value = 298.0f;
         Presentation_PostBallHitBackboardEvent(p);
       },
       1, DIRECTOR_EVENT_BALL_HIT_BACKBOARD},
      {"a pick 10 m from the holder",
       [](GAME_ACTOR*, GAME_ACTOR* d1, GAME_ACTOR*, const float*) {
         GAME_ACTOR* screener = Slot(Home(), 5);
         Place(screener, 0.0f, -1000.0f);
         Presentation_PostPickCollisionEvent(screener, d1, 0);
       },
       0, DIRECTOR_EVENT_PICK_COLLISION},
      {"a crossover of move kind 3",
       [](GAME_ACTOR* h, GAME_ACTOR*, GAME_ACTOR*, const float*) { Presentation_PostCrossoverSingleMoveEvent(h, 3, 0); },
       0, DIRECTOR_EVENT_CROSSOVER_SINGLE_MOVE},
      {"a dead ball twice in a row",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float*) {
         Presentation_PostBallDeadEvent();
         Presentation_PostBallDeadEvent();
       },
       1, DIRECTOR_EVENT_BALL_DEAD},
      {"a loose ball without its flag",
       [](GAME_ACTOR*, GAME_ACTOR*, GAME_ACTOR*, const float*) { Presentation_PostLooseBallEvent(0); }, 0,
       DIRECTOR_EVENT_LOOSE_BALL},
  };
  for (const ROW& row : rows) {
    const size_t before = Posted().size();
    row.post(h1, a1, a2, point);
    const std::vector<int32_t> ids = Posted();
    ASSERT_EQ(ids.size() - before, static_cast<size_t>(row.posted)) << row.what;
    if (row.posted) {
      EXPECT_EQ(ids.back(), row.id) << row.what;
    }
  }
}

// What the posted ones carry: a pick's contact kind turned round, a
// crossover's kind pair and its defender, a back-down's end finding the
// defender through the slot its start stored, the shot mark taken once, a
// period's start changing the possession.
TEST_F(PlayEvents, PicksCrossoversBackDownsMarksAndAPeriodsStartCarryTheirFields) {
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* screener = Slot(Home(), 2);
  GAME_ACTOR* defender = Slot(Away(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Place(holder, 0.0f, 600.0f);
  Place(screener, 150.0f, 600.0f);
  Place(defender, 0.0f, 700.0f);
  Presentation_PostPickCollisionEvent(screener, defender, 0);
  const DIRECTOR_EVENT* pick = Replay_GetNewestEvent();
  ASSERT_EQ(pick->id, DIRECTOR_EVENT_PICK_COLLISION);
  EXPECT_EQ(Word(pick->part[1], 0), Row(screener));
  EXPECT_EQ(Word(pick->part[1], 2), 2u) << "contact kind 0 reads 2";

  Presentation_PostCrossoverSingleMoveEvent(holder, 8, 7);
  const DIRECTOR_EVENT* cross = Replay_GetNewestEvent();
  ASSERT_EQ(cross->id, DIRECTOR_EVENT_CROSSOVER_SINGLE_MOVE);
  EXPECT_EQ(Word(cross->part[1], 1), Row(defender));
  EXPECT_EQ(Word(cross->part[1], 2), 3u) << "100 cm apart is 3 feet";
  EXPECT_EQ(Word(cross->part[1], 4), 6u);
  EXPECT_EQ(Word(cross->part[1], 5), 10u);
  EXPECT_EQ(Word(cross->part[1], 8), static_cast<uint32_t>(Actor_GetCourtSlot(defender)));
  EXPECT_EQ(Word(cross->part[1], 9), 7u);

  Presentation_PostBackDownStartEvent(holder, defender);
  Presentation_PostBackdownEndEvent(holder);
  const DIRECTOR_EVENT* end = Replay_GetNewestEvent();
  ASSERT_EQ(end->id, DIRECTOR_EVENT_BACKDOWN_END);
  EXPECT_EQ(Word(end->part[1], 1), Row(defender)) << "the defender in the stored slot";

  Presentation_MarkShotActor(holder);
  Presentation_PostShotInitiatedEvent(holder, 5);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 6), 1u) << "the marked shooter";
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 10), 5u);
  Presentation_PostShotInitiatedEvent(holder, 0);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 6), 0u) << "the mark is taken once";

  const size_t before = Posted().size();
  Presentation_PostQuarterStartEvent(3);
  const std::vector<int32_t> ids = Posted();
  EXPECT_EQ(std::vector<int32_t>(ids.begin() + static_cast<std::ptrdiff_t>(before), ids.end()),
            (std::vector<int32_t>{DIRECTOR_EVENT_QUARTER_START, DIRECTOR_EVENT_CHANGE_OF_POSSESSION,
                                  DIRECTOR_EVENT_PLAY_END, DIRECTOR_EVENT_POSSESSION_INFO, DIRECTOR_EVENT_PLAY_START}));
  GameMode_SetPlayType(3);
  Presentation_PostQuarterStartEvent(3);
  Presentation_PostJumpBlockStartEvent();
  EXPECT_EQ(Posted().back(), DIRECTOR_EVENT_JUMP_BLOCK_START) << "the period start is gated, the jump is not";
}

// Why the ball changed hands: the newest of the history's candidates,
// each later one strictly newer; a made free throw newer than everything
// else gives 5, a made shot worth the free-throw value too; a missed
// throw is no reason.
TEST_F(PlayEvents, AChangeOfPossessionNamesTheNewestReason) {
  const auto change_reason = [] {
    Presentation_PostChangeOfPossessionEvent(1);
    return Word(Replay_FindEvent(DIRECTOR_EVENT_CHANGE_OF_POSSESSION)->part[1], 1);
  };
  EXPECT_EQ(change_reason(), 0u) << "nothing yet";
  GAME_ACTOR* shooter = Slot(Home(), 1);
  Replay_SetEventClock(10.0f);
  Presentation_PostShootEvent(shooter);
  Presentation_PostShotMadeEvents(shooter, 2);
  EXPECT_EQ(change_reason(), 4u);
  Replay_SetEventClock(20.0f);
  Presentation_PostStealEvent(Slot(Away(), 2));
  EXPECT_EQ(change_reason(), 7u);
  Replay_SetEventClock(30.0f);
  Presentation_PostFreeThrowEvent(Row(shooter), 0);  // no trip: nothing posted
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award.shooter = shooter;
  s->award.awarded = 2;
  Presentation_PostFreeThrowStartEvent();
  Presentation_PostFreeThrowEvent(Row(shooter), 0);
  EXPECT_EQ(change_reason(), 7u) << "a missed throw is no reason";
  Replay_SetEventClock(31.0f);
  Presentation_PostFreeThrowEvent(Row(shooter), 1);
  EXPECT_EQ(change_reason(), 5u);
  GameMode_SetPlayType(3);
  const DIRECTOR_EVENT* before = Replay_GetNewestEvent();
  Presentation_PostChangeOfPossessionEvent(0);
  EXPECT_EQ(Replay_GetNewestEvent(), before) << "gated";
}

// The foul situation of a type-7 foul: the newest of the possession's
// rows decides (the earlier row on a tie, the slap's with none), then the
// ball and the other events refine it.
TEST_F(PlayEvents, AFoulSituationIsReadFromThePossessionsNewestRow) {
  GAME_ACTOR* fouler = Slot(Home(), 2);  // the offence; slot 1 holds the ball
  GAME_ACTOR* holder = Slot(Home(), 1);
  struct EVENT {
    int32_t id;
    float stamp;
    GAME_ACTOR* player;  // the catcher, or a pass's receiver
  };
  struct CASE {
    const char* name;
    std::vector<EVENT> events;
    GAME_ACTOR* actor;
    int32_t expected;
  };
  const std::vector<CASE> cases = {
      {"no row: the slap's", {}, fouler, 3},
      {"a shot", {{DIRECTOR_EVENT_PASS, 1.0f, holder}, {DIRECTOR_EVENT_SHOOT, 2.0f, nullptr}}, fouler, 0},
      {"a block", {{DIRECTOR_EVENT_SHOOT, 1.0f, nullptr}, {DIRECTOR_EVENT_BLOCK, 2.0f, nullptr}}, fouler, 4},
      {"a tie goes to the earlier row", {{DIRECTOR_EVENT_INBOUND, 2.0f, nullptr}, {DIRECTOR_EVENT_BLOCK, 2.0f, nullptr}},
       fouler, 4},
      {"a pass", {{DIRECTOR_EVENT_PASS, 3.0f, holder}}, fouler, 2},
      {"an inbound without its pass", {{DIRECTOR_EVENT_INBOUND, 3.0f, nullptr}}, fouler, 1},
      {"an inbound caught by its receiver",
       {{DIRECTOR_EVENT_PASS, 1.0f, holder}, {DIRECTOR_EVENT_BALL_CAUGHT, 2.0f, holder}, {DIRECTOR_EVENT_INBOUND, 3.0f, nullptr}},
       fouler, 2},
      {"an inbound caught by another",
       {{DIRECTOR_EVENT_PASS, 1.0f, fouler}, {DIRECTOR_EVENT_BALL_CAUGHT, 2.0f, holder}, {DIRECTOR_EVENT_INBOUND, 3.0f, nullptr}},
       fouler, 1},
      {"a catch by the holder", {{DIRECTOR_EVENT_BALL_CAUGHT, 2.0f, holder}}, holder, 1},
      {"a catch, the ball gone", {{DIRECTOR_EVENT_BALL_CAUGHT, 2.0f, fouler}}, fouler, 3},
      {"a deflection by the offence", {{DIRECTOR_EVENT_BALL_DEFLECTED, 2.0f, nullptr}}, fouler, 5},
      {"a deflection by the defence", {{DIRECTOR_EVENT_BALL_DEFLECTED, 2.0f, nullptr}}, Slot(Away(), 1), 6},
      {"two deflections after the pass",
       {{DIRECTOR_EVENT_PASS, 1.0f, holder}, {DIRECTOR_EVENT_BALL_DEFLECTED, 2.0f, nullptr},
        {DIRECTOR_EVENT_BALL_DEFLECTED, 3.0f, nullptr}},
       fouler, 3},
      {"a deflection before the pass and one after",
       {{DIRECTOR_EVENT_BALL_DEFLECTED, 1.0f, nullptr}, {DIRECTOR_EVENT_PASS, 2.0f, holder},
        {DIRECTOR_EVENT_BALL_DEFLECTED, 3.0f, nullptr}},
       fouler, 5},
      {"no fouler", {{DIRECTOR_EVENT_BLOCK, 2.0f, nullptr}}, nullptr, 1},
  };
  for (const CASE& c : cases) {
    Presentation_PostPossessionInfoEvent();  // a fresh possession
    for (const EVENT& e : c.events) {
      Replay_SetEventClock(e.stamp);
      uint8_t b[80] = {};
      const uint32_t w = Row(e.player ? e.player : holder);
      Presentation_PutWord(b, e.id == DIRECTOR_EVENT_PASS ? 36 : 0, w);
      Presentation_PostDirectorEventParts(e.id, nullptr, b);
    }
    EXPECT_EQ(Presentation_FindFoulSituation(c.actor), c.expected) << c.name;
  }
  // The event carries it (the last case's block), with the away flag.
  Presentation_PostFoulEvent(7, Slot(Away(), 1), fouler, 0, 0);
  const DIRECTOR_EVENT* foul = Replay_GetNewestEvent();
  ASSERT_EQ(foul->id, DIRECTOR_EVENT_FOUL);
  EXPECT_EQ(Word(foul->part[1], 6), 4u);
  EXPECT_EQ(Word(foul->part[1], 9), 1u);
}

// An offensive foul's contact code tells who faced whom; a reach-in (8)
// tells a team-mate close by in the fouler's cone.
TEST_F(PlayEvents, AFoulNamesItsContactAndACloseTeamMate) {
  GAME_ACTOR* fouler = Slot(Home(), 2);
  GAME_ACTOR* fouled = Slot(Away(), 2);
  Place(fouler, 0.0f, 0.0f);
  Place(fouled, 0.0f, 100.0f);
  const auto code = [&](int32_t type) {
    Presentation_PostFoulEvent(type, fouler, fouled, 0, 1);
    return Word(Replay_GetNewestEvent()->part[1], 7);
  };
  Anim_TurnActorTo(fouler, 0);
  Anim_TurnActorTo(fouled, 0);
  const uint32_t one_way = code(17);
  Anim_TurnActorTo(fouled, 0x8000);
  const uint32_t both = code(19);
  EXPECT_EQ(both, 5u) << "face to face";
  EXPECT_TRUE(one_way == 3u || one_way == 4u) << one_way;
  Anim_TurnActorTo(fouler, 0x8000);
  EXPECT_EQ(code(25), 7u - one_way) << "the other one faces";
  EXPECT_EQ(code(1), 0u) << "no code for other types";

  const auto mate_close = [&] {
    Presentation_PostFoulEvent(8, fouler, fouled, 0, 1);
    return Word(Replay_GetNewestEvent()->part[1], 8);
  };
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  for (int32_t i = 1; i <= 5; ++i)
    if (i != 2) Place(Slot(Home(), i), -700.0f + 100.0f * static_cast<float>(i), -d * 1000.0f);
  EXPECT_EQ(mate_close(), 0u);
  Place(Slot(Home(), 3), 0.0f, d * 150.0f);  // ahead of him, 150 cm off
  EXPECT_EQ(mate_close(), 1u);
  Place(Slot(Home(), 3), 0.0f, d * 200.0f);
  EXPECT_EQ(mate_close(), 0u);
}

// Every foul that is posted swells the game's intensity for two seconds; a
// foul the gate holds back leaves it alone. A foul without a value takes
// the fouled player's animation bit.
TEST_F(PlayEvents, AFoulSwellsTheGamesIntensity) {
  Actor_ResetIntensity();
  ASSERT_NE(Actor_GetIntensityBlock()->intensity_mode, 6);
  GAME_ACTOR* fouled = Slot(Away(), 1);
  fouled->anim_state->flag_word1 |= 1u << 22;
  Presentation_PostFoulEvent(1, Slot(Home(), 1), fouled, 0, 0);
  ASSERT_EQ(Posted().back(), DIRECTOR_EVENT_FOUL);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 12), 1u) << "no value: the fouled player's bit 22";
  Presentation_PostFoulEvent(1, Slot(Home(), 1), fouled, 0, 5);
  EXPECT_EQ(Word(Replay_GetNewestEvent()->part[1], 12), 5u);
  fouled->anim_state->flag_word1 &= ~(1u << 22);
  EXPECT_EQ(Actor_GetIntensityBlock()->intensity_mode, 6);
  EXPECT_EQ(Actor_GetSwellState()->foul_countdown, 2.0f);

  Actor_ResetIntensity();
  GameMode_SetPlayType(3);
  Presentation_PostFoulEvent(1, Slot(Home(), 1), Slot(Away(), 1), 0, 0);
  EXPECT_NE(Actor_GetIntensityBlock()->intensity_mode, 6);
  EXPECT_EQ(Actor_GetSwellState()->foul_countdown, 0.0f);
  Actor_ResetIntensity();
}

// The rows of the away side carry their side bits as a real match's do;
// the home side's team copy names its depth-chart starters.
class SubstitutionEvents : public PlayEvents {
 protected:
  void SetUp() override {
    PlayEvents::SetUp();
    for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Mark(a);
    for (GAME_ACTOR* a = Away()->first_bench; a; a = Actor_GetNextTeammate(a)) Mark(a);
    kept_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = kept_;
    s.get_home_game_team = [] { return &home_team_; };
    s.get_away_game_team = [] { return &away_team_; };
    RosterData_SetScheduleServices(&s);
    home_team_ = TEAMDATA{};
    away_team_ = TEAMDATA{};
    for (int32_t i = 1; i <= 5; ++i) MakeStarter(&home_team_, Slot(Home(), i));
    for (int32_t i = 1; i <= 5; ++i) MakeStarter(&away_team_, Slot(Away(), i));
    Rules_StartBoxScores();  // the teams' rebinding cleared their box scores
    GameMode_SetPlayType(1);
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) Player_GetGameStates()[i].energy = 1.0f;
  }
  void TearDown() override {
    for (auto& [row, word] : marked_) row->word116 = word;
    RosterData_SetScheduleServices(&kept_);
    match_fixture::ClearTeamBoxes();
    PlayEvents::TearDown();
  }
  void Mark(GAME_ACTOR* a) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    marked_.push_back({row, row->word116});
    row->word116 = (row->word116 & ~0xC00u) | 0x400u;
  }
  static void MakeStarter(TEAMDATA* team, GAME_ACTOR* a) {
    PLAYERDATA* row = Actor_GetPlayerRow(a);
    team->starters[(row->word52 >> 8) & 7u] = row;
  }
  static PLAYERDATA* P(GAME_ACTOR* a) { return Actor_GetPlayerRow(a); }
  static PLAYER_GAME_STATE* State(GAME_ACTOR* a) { return Player_GetGameState(P(a)); }
  static GAME_ACTOR* Bench(TEAM_GAME_RECORD* team, int32_t n) {
    GAME_ACTOR* a = team->first_bench;
    for (int32_t i = 0; a && i < n; ++i) a = Actor_GetNextTeammate(a);
    return a;
  }
  // {player out, reason out} and {player in, reason in, category,
  // replaceable, time bucket, context} of the newest swap.
  static std::vector<uint32_t> Swap() {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
    std::vector<uint32_t> w;
    if (!e) return w;
    for (int32_t i = 0; i < 2; ++i) w.push_back(Word(e->part[0], i));
    for (int32_t i = 0; i < 6; ++i) w.push_back(Word(e->part[1], i));
    return w;
  }
  static std::vector<uint32_t> Done() {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SUBSTITUTION_DONE);
    std::vector<uint32_t> w;
    for (int32_t i = 0; e && i < 7; ++i) w.push_back(Word(e->part[1], i));
    return w;
  }
  std::vector<std::pair<PLAYERDATA*, uint32_t>> marked_;
  SCHEDULE_SERVICES kept_{};
  static inline TEAMDATA home_team_{}, away_team_{};
};

// A player who comes back is told apart by how long he sat; his coming
// back after an injury takes its own category.
TEST_F(SubstitutionEvents, APlayerComingBackIsNamedWithHisTimeOnTheBench) {
  GAME_ACTOR* starter = Slot(Home(), 3);
  GAME_ACTOR* sub = Bench(Home(), 0);
  ASSERT_TRUE(sub);
  Replay_SetEventClock(50.0f);
  Presentation_PostSinglePlayerSubstitutionEvent(P(sub), P(starter));
  EXPECT_EQ(Swap(), (std::vector<uint32_t>{Row(sub), 0, Row(starter), 8, 3, 1, 0, 0}));
  struct CASE {
    float sat;
    uint32_t bucket;
  };
  for (const CASE c : {CASE{100.0f, 1}, CASE{119.0f, 1}, CASE{200.0f, 2}, CASE{300.0f, 3}, CASE{400.0f, 0}}) {
    Replay_SetEventClock(50.0f + c.sat);
    Presentation_PostSinglePlayerSubstitutionEvent(P(starter), P(sub));
    EXPECT_EQ(Swap(), (std::vector<uint32_t>{Row(starter), 0, Row(sub), 9, 1, 1, c.bucket, 0})) << c.sat;
    Replay_SetEventClock(50.0f);  // sat out again at 50 s
    Presentation_PostSinglePlayerSubstitutionEvent(P(sub), P(starter));
  }

  // Hurt in the game: he goes off for injury; back hurt, he is category 2
  // (reason 5; 3 in an exhibition).
  State(starter)->injury_state = 1;
  Replay_SetEventClock(500.0f);
  Presentation_PostSinglePlayerSubstitutionEvent(P(starter), P(sub));
  EXPECT_EQ(Swap(), (std::vector<uint32_t>{Row(starter), 1, Row(sub), 1, 1, 0, 0, 0}));
  State(starter)->injury_state = 3;
  Replay_SetEventClock(600.0f);
  Presentation_PostSinglePlayerSubstitutionEvent(P(sub), P(starter));
  EXPECT_EQ(Swap(), (std::vector<uint32_t>{Row(sub), 0, Row(starter), 5, 2, 1, 1, 0}));
  GameMode_SetPlayType(0);
  Presentation_PostSinglePlayerSubstitutionEvent(P(sub), P(starter));
  EXPECT_EQ(Swap(), (std::vector<uint32_t>{Row(sub), 0, Row(starter), 3, 2, 1, 1, 1}));
  State(starter)->injury_state = 0;
}

// Why he goes off: tired, a blowout (his side ahead or behind), foul
// trouble; each later reason overrides the earlier ones.
TEST_F(SubstitutionEvents, APlayerGoingOffIsNamedByHisEnergyTheScoreAndHisFouls) {
  GAME_ACTOR* bench = Bench(Home(), 1);
  struct CASE {
    const char* name;
    GAME_ACTOR* out;
    float energy;
    int32_t home_margin;
    int32_t fouls;
    std::vector<uint32_t> words;  // reason out, reason in, replaceable
  };
  const float threshold = GameType_GetSubstitutionThreshold(Home());
  ASSERT_GT(threshold, 0.5f);
  ASSERT_LT(threshold, 1.0f);
  const std::vector<CASE> cases = {
      {"fresh", Slot(Home(), 4), 1.0f, 0, 0, {0, 8, 1}},
      {"tired", Slot(Home(), 4), threshold - 0.01f, 0, 0, {6, 7, 0}},
      {"a starter resting in a blowout", Slot(Home(), 4), 1.0f, 30, 0, {3, 6, 0}},
      {"a starter giving up", Slot(Home(), 4), 1.0f, -30, 0, {4, 6, 0}},
      {"tired in a blowout", Slot(Home(), 4), 0.1f, 25, 0, {3, 6, 0}},
      {"a close game", Slot(Home(), 4), 1.0f, 15, 0, {0, 8, 1}},
      {"foul trouble", Slot(Home(), 4), 0.1f, 30, 6, {2, 2, 0}},
  };
  for (const CASE& c : cases) {
    State(c.out)->energy = c.energy;
    State(c.out)->fouls = c.fouls;
    match_fixture::SetMargin(c.home_margin);
    Presentation_PostSinglePlayerSubstitutionEvent(P(c.out), P(bench));
    const std::vector<uint32_t> w = Swap();
    ASSERT_EQ(w.size(), 8u);
    EXPECT_EQ((std::vector<uint32_t>{w[1], w[3], w[5]}), c.words) << c.name;
  }
  // The away side leads when the home side is not ahead.
  State(Slot(Away(), 4))->energy = 1.0f;
  match_fixture::SetMargin(-30);
  Presentation_PostSinglePlayerSubstitutionEvent(P(Slot(Away(), 4)), P(Bench(Away(), 0)));
  EXPECT_EQ(Swap()[1], 3u);
}

// The whole change: its starters, its energy classes, what the scoring
// since the rested players went off says, and a blowout's bench.
TEST_F(SubstitutionEvents, ACompletedChangeIsReadFromItsSwaps) {
  const auto change = [](int32_t count, const std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>>& swaps) {
    for (const auto& [out, in] : swaps) Presentation_PostSinglePlayerSubstitutionEvent(P(out), P(in));
    Presentation_PostSubstitutionDoneEvent(count);
    return Done();
  };
  GAME_ACTOR* bench = Bench(Home(), 0);
  GAME_ACTOR* starter = Slot(Home(), 3);
  // {count, starters out, starters in, energy out, energy in, reading, kind}
  Replay_SetEventClock(600.0f);
  GameType_ResetSituationFlags();
  EXPECT_EQ(change(1, {{bench, starter}}), (std::vector<uint32_t>{1, 0, 1, 2, 2, 1, 8}))
      << "a starter back while others are on";
  // The users' goals hear the change of the home side alone.
  EXPECT_EQ(GameType_GetSituationRecord().kept_five[0], 0);
  EXPECT_EQ(GameType_GetSituationRecord().kept_five[1], 1);
  std::vector<std::pair<GAME_ACTOR*, GAME_ACTOR*>> five;
  for (int32_t i = 1; i <= 5; ++i) five.push_back({bench, Slot(Home(), i)});
  EXPECT_EQ(change(5, five), (std::vector<uint32_t>{5, 0, 5, 2, 2, 1, 5}));
  State(starter)->energy = 0.95f;
  State(bench)->energy = 0.5f;
  EXPECT_EQ(change(1, {{bench, starter}}), (std::vector<uint32_t>{1, 0, 1, 1, 0, 1, 3})) << "worn out";
  State(starter)->energy = State(bench)->energy = 1.0f;
  match_fixture::SetMargin(12);
  EXPECT_EQ(change(1, {{Slot(Home(), 4), Bench(Home(), 1)}}), (std::vector<uint32_t>{1, 1, 0, 2, 2, 1, 1}))
      << "the bench finishes a blowout";

  // The made shots since the rested starter went off, and those of the
  // last 120 s: 9 and 7 or more by the other side read as a run against.
  const auto outcome = [](float stamp, GAME_ACTOR* shooter, uint8_t points) {
    Replay_SetEventClock(stamp);
    PRESENTATION_SHOT_OUTCOME o{};
    o.shooter = Row(shooter);
    o.made = 1;
    o.points = points;
    Presentation_AppendDirectorEvent(DIRECTOR_EVENT_SHOT_OUTCOME, &o, nullptr);
  };
  struct SHOT {
    float after;  // seconds after he went off
    GAME_ACTOR* shooter;
    uint8_t points;
  };
  struct CASE {
    const char* name;
    GAME_ACTOR* rested;  // a starter who has not gone off before
    std::vector<SHOT> shots;
    uint32_t reading, kind;
  };
  GAME_ACTOR* them = Slot(Away(), 1);
  GAME_ACTOR* us = Slot(Home(), 2);
  const std::vector<CASE> cases = {
      {"a run against", Slot(Home(), 1), {{20.0f, them, 2}, {100.0f, them, 3}, {150.0f, them, 3}, {190.0f, them, 2}}, 0, 2},
      {"too little of it lately", Slot(Home(), 2), {{20.0f, them, 3}, {30.0f, them, 3}, {190.0f, them, 3}}, 1, 8},
      {"his side outscored them", Slot(Home(), 3), {{20.0f, us, 3}, {150.0f, them, 3}, {190.0f, us, 3}}, 2, 8},
  };
  match_fixture::SetMargin(0);
  float t = 1000.0f;
  for (const CASE& c : cases) {
    Replay_SetEventClock(t);
    Presentation_PostSinglePlayerSubstitutionEvent(P(c.rested), P(bench));
    for (const SHOT& shot : c.shots) outcome(t + shot.after, shot.shooter, shot.points);
    Replay_SetEventClock(t + 200.0f);
    const std::vector<uint32_t> w = change(1, {{bench, c.rested}});
    ASSERT_EQ(w.size(), 7u);
    EXPECT_EQ(w[5], c.reading) << c.name;
    EXPECT_EQ(w[6], c.kind) << c.name;
    t += 1000.0f;
  }
  // Past 300 s the scoring is not read.
  Replay_SetEventClock(t);
  Presentation_PostSinglePlayerSubstitutionEvent(P(Slot(Home(), 5)), P(bench));
  outcome(t + 250.0f, us, 3);
  Replay_SetEventClock(t + 301.0f);
  EXPECT_EQ(change(1, {{bench, Slot(Home(), 5)}})[5], 1u);

  GameMode_SetPlayType(3);
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  Presentation_PostSinglePlayerSubstitutionEvent(P(bench), P(starter));
  Presentation_PostSubstitutionDoneEvent(1);
  EXPECT_EQ(Replay_GetNewestEvent(), newest) << "gated";
}


// The posters' edge cases as posted sequences: what each stores, in
// order, and the payload words that carry the case.
TEST_F(PlayEvents, PostedSequencesStoreTheirIdsAndPayloadWords) {
  struct CHECK {
    size_t at;  // index among the stored ids
    int32_t part, word;
    uint32_t mask;
    uint32_t (*value)();
  };
  struct CASE {
    const char* name;
    void (*act)();
    std::vector<int32_t> ids;
    std::vector<CHECK> checks;
  };
  using ids = std::vector<int32_t>;
  const auto award = [](int32_t shots) {
    RULES_SCORING_STATE* s = Rules_GetScoringState();
    s->award.shooter = Slot(Home(), 1);
    s->award.awarded = shots;
  };
  static void (*award_fn)(int32_t) = nullptr;
  award_fn = award;
  const std::vector<CASE> cases = {
      {"a made basket without a shoot event (and no assist)",
       [] { Presentation_PostShotMadeEvents(Slot(Home(), 2), 2); }, ids{}, {}},
      {"a second miss of the same shot",
       [] {
         Presentation_PostShootEvent(Slot(Home(), 1));
         Presentation_PostShotMissedEvents(3, Slot(Home(), 1));
         Presentation_PostShotMissedEvents(3, Slot(Home(), 1));
       },
       ids{DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_SHOOT, DIRECTOR_EVENT_SHOT_OUTCOME, DIRECTOR_EVENT_MISSED_SHOT},
       {{2, 0, 0, ~0u, [] { return Row(Slot(Home(), 1)); }}, {2, 0, 6, 0xffu, [] { return 3u; }}}},
      {"three throws after one start, then a fourth",
       [] {
         award_fn(3);
         Presentation_PostFreeThrowStartEvent();
         for (int32_t made : {1, 0, 1, 1}) Presentation_PostFreeThrowEvent(Row(Slot(Home(), 1)), made);
       },
       ids{DIRECTOR_EVENT_PLAY_END, DIRECTOR_EVENT_POSSESSION_INFO, DIRECTOR_EVENT_PLAY_START,
           DIRECTOR_EVENT_FREE_THROW_START, DIRECTOR_EVENT_FT1, DIRECTOR_EVENT_FT2, DIRECTOR_EVENT_FT3},
       {{3, 1, 1, ~0u, [] { return 3u; }}, {4, 0, 1, ~0u, [] { return 1u; }}, {5, 0, 1, ~0u, [] { return 0u; }},
        {6, 0, 0, ~0u, [] { return Row(Slot(Home(), 1)); }}}},
      {"a steal right after a pass, no catch, no deflection",
       [] {
         const float target[4] = {};
         Presentation_PostPassEvent(Slot(Home(), 1), Slot(Home(), 2), 0, target, 0, 0, 0);
         Presentation_PostStealEvent(Slot(Away(), 2));
       },
       ids{DIRECTOR_EVENT_PASS, DIRECTOR_EVENT_STEAL},
       {{1, 0, 0, ~0u, [] { return Row(Slot(Away(), 2)); }}, {1, 1, 4, ~0u, [] { return 1u; }}}},
      {"a steal after a catch newer than the pass",
       [] {
         const float target[4] = {};
         Presentation_PostPassEvent(Slot(Home(), 1), Slot(Home(), 2), 0, target, 0, 0, 0);
         Replay_SetEventClock(Replay_GetEventClock() + 0.5f);
         Presentation_PostBallCaughtEvent(Slot(Home(), 2), Ball_GetCurrentBall());
         Presentation_PostStealEvent(Slot(Away(), 2));
       },
       ids{DIRECTOR_EVENT_PASS, DIRECTOR_EVENT_BALL_CAUGHT, DIRECTOR_EVENT_STEAL}, {{2, 1, 4, ~0u, [] { return 0u; }}}},
      {"a shot with nobody within 213.36 cm",
       [] {
         Place(Slot(Away(), 1), 0.0f, 900.0f);
         Presentation_PostShootEvent(Slot(Home(), 1));
       },
       ids{DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_SHOOT},
       {{1, 1, 1, ~0u, [] { return 0u; }}, {1, 1, 3, ~0u, [] { return 4u; }}}},
      {"a rebound by the defence",
       [] { Presentation_PostReboundEvent(Slot(Away(), 3)); },
       ids{DIRECTOR_EVENT_REBOUND, DIRECTOR_EVENT_DEFENSE_REBOUND},
       {{0, 0, 1, ~0u, [] { return 0u; }}, {1, 1, 0, ~0u, [] { return Row(Slot(Away(), 3)); }}}},
      {"a rebound by the attack",
       [] { Presentation_PostReboundEvent(Slot(Home(), 3)); },
       ids{DIRECTOR_EVENT_REBOUND, DIRECTOR_EVENT_OFFENSE_REBOUND}, {{0, 0, 1, ~0u, [] { return 1u; }}}},
      {"a change after a made free throw newer than every other reason",
       [] {
         Presentation_PostShootEvent(Slot(Home(), 1));
         Presentation_PostShotMadeEvents(Slot(Home(), 1), 2);
         Replay_SetEventClock(Replay_GetEventClock() + 1.0f);
         award_fn(1);
         Presentation_PostFreeThrowStartEvent();
         Presentation_PostFreeThrowEvent(Row(Slot(Home(), 1)), 1);
         Presentation_PostChangeOfPossessionEvent(1);
       },
       ids{DIRECTOR_EVENT_SHOT_INITIATED, DIRECTOR_EVENT_SHOOT, DIRECTOR_EVENT_SHOT_OUTCOME, DIRECTOR_EVENT_MADE_SHOT,
           DIRECTOR_EVENT_PLAY_END, DIRECTOR_EVENT_POSSESSION_INFO, DIRECTOR_EVENT_PLAY_START,
           DIRECTOR_EVENT_FREE_THROW_START, DIRECTOR_EVENT_FT1, DIRECTOR_EVENT_CHANGE_OF_POSSESSION,
           DIRECTOR_EVENT_PLAY_END, DIRECTOR_EVENT_POSSESSION_INFO, DIRECTOR_EVENT_PLAY_START},
       {{9, 1, 0, ~0u, [] { return 1u; }}, {9, 1, 1, ~0u, [] { return 5u; }}}},
      {"two double teams within a second of game clock",
       [] {
         Presentation_PostDoubleTeamEvent(Slot(Home(), 1), Slot(Away(), 1), Slot(Away(), 2));
         Replay_SetEventClock(Replay_GetEventClock() + 0.9f);
         Presentation_PostDoubleTeamEvent(Slot(Home(), 1), Slot(Away(), 1), Slot(Away(), 2));
       },
       ids{DIRECTOR_EVENT_DOUBLE_TEAM}, {{0, 1, 2, ~0u, [] { return Row(Slot(Away(), 2)); }}}},
      {"a rim hit under a second of elapsed time later, the clock stopped",
       [] {
         const float point[4] = {0.0f, 300.0f, 1270.0f, 1.0f};
         Presentation_PostBallHitRimEvent(point);
         Replay_AdvanceHistoryClocks(0, 0.9f);
         Presentation_PostBallHitRimEvent(point);
       },
       ids{DIRECTOR_EVENT_BALL_HIT_RIM}, {}},
  };
  for (const CASE& c : cases) {
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    mark_ = Replay_GetNewestEvent();
    c.act();
    const std::vector<int32_t> posted = Posted();
    EXPECT_EQ(posted, c.ids) << c.name;
    std::vector<const DIRECTOR_EVENT*> nodes;
    for (const DIRECTOR_EVENT* n = Replay_GetNewerEvent(mark_); n; n = Replay_GetNewerEvent(n)) nodes.push_back(n);
    for (const CHECK& k : c.checks) {
      ASSERT_LT(k.at, nodes.size()) << c.name;
      const void* part = nodes[k.at]->part[k.part];
      ASSERT_NE(part, nullptr) << c.name;
      EXPECT_EQ(Word(part, k.word) & k.mask, k.value()) << c.name << ": event " << k.at << " part " << k.part
                                                         << " word " << k.word;
    }
  }
}

// The fixed post orders over one stretch of play, against the trace they
// were recorded as: a made basket (shot start, shoot, the outcome appended,
// the made shot), the change it causes (the change, the end of play, the
// possession's record appended, the start of play), a miss and its
// rebound, a period's start and a trip to the line. Listeners hear every
// id but the two kinds that are only appended.
TEST_F(PlayEvents, TheFixedPostOrdersFollowTheirRecordedTrace) {
  static std::vector<int32_t> heard;
  heard.clear();
  DIRECTOR_EVENT_LISTENER listener{[](int32_t, const DIRECTOR_EVENT* n) { heard.push_back(n->id); }, nullptr};
  Presentation_AddDirectorEventListener(&listener);
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  Presentation_PostShootEvent(h1);
  Presentation_PostShotMadeEvents(h1, 2);
  Presentation_PostChangeOfPossessionEvent(1);
  Presentation_PostShootEvent(a1);
  Presentation_PostShotMissedEvents(2, a1);
  Presentation_PostReboundEvent(Slot(Home(), 4));
  Presentation_PostQuarterStartEvent(2);
  RULES_SCORING_STATE* s = Rules_GetScoringState();
  s->award.shooter = h1;
  s->award.awarded = 2;
  Presentation_PostFreeThrowStartEvent();
  Presentation_PostFreeThrowEvent(Row(h1), 1);
  Presentation_PostFreeThrowEvent(Row(h1), 0);
  Presentation_ResetDirectorEvents();
  const std::vector<int32_t> trace = {
      6, 2, 102, 3,       // shot start, shoot, outcome, made shot
      33, 66, 101, 65,    // change of possession, end of play, record, start of play
      6, 2, 102, 4,       // shot start, shoot, outcome, missed shot
      103, 9,             // rebound, offensive rebound (the home side is on offence)
      50, 33, 66, 101, 65,  // period start and the change it posts
      66, 101, 65, 35,    // the trip's possession, then its start
      23, 24,             // the two throws
  };
  EXPECT_EQ(Posted(), trace);
  std::vector<int32_t> expected_heard;
  for (int32_t id : trace)
    if (id != DIRECTOR_EVENT_SHOT_OUTCOME && id != DIRECTOR_EVENT_POSSESSION_INFO) expected_heard.push_back(id);
  EXPECT_EQ(heard, expected_heard);
}

}  // namespace play_events_test
