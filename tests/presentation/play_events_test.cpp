// The play's posters: what each appends to the history, in which order,
// and the searches that decide whether a shot's outcome, a second miss or
// a foul-marked make is posted. A match on window-held rows, live play
// with the home side on offence.
#include "presentation/events/play_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/events/action_events.h"
#include "presentation/events/possession_events.h"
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

// A slap names the player who lost the ball, then the slapper; a rebound
// tip its tipper; a shooting foul before the shot carries nothing. All
// three are gated.
TEST_F(PlayEvents, SlapsTipsAndAFoulBeforeTheShotNameTheirPlayers) {
  Presentation_PostBallSlappedEvent(Slot(Home(), 1), Slot(Away(), 2));
  const DIRECTOR_EVENT* slap = Replay_GetNewestEvent();
  ASSERT_NE(slap->part[1], nullptr);
  EXPECT_EQ(Word(slap->part[1], 0), Row(Slot(Home(), 1)));
  EXPECT_EQ(Word(slap->part[1], 1), Row(Slot(Away(), 2)));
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
    if (row.posted) EXPECT_EQ(ids.back(), row.id) << row.what;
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

}  // namespace play_events_test
