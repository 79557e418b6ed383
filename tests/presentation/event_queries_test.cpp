// The questions asked about a happening: each kind's getter on the
// possession's newest event of its kind, the free throws and scores as
// they stood at a node, the subject of a node by its id, the current
// shooter, the shot distance, the faced opponent, the performance score
// and the lineup snapshots. A match on window-held rows, live play with
// the home side on offence.
#include "presentation/events/event_queries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/window.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/shot_zone.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/events/action_events.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_folds.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/event_query_rows.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/events/possession_info.h"
#include "presentation/replay/director_events.h"
#include "script/bind/team_shot_history.h"
#include "stats/value/stat_value.h"
#include "tests/support/replay_fixture.h"

namespace event_queries_test {

class EventQueries : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    saved_ = RosterData_GetScheduleServices();
    SCHEDULE_SERVICES s = saved_;
    s.get_active_match = [] { return 1; };
    s.get_home_game_team = [] { return &Copies()[0]; };
    s.get_away_game_team = [] { return &Copies()[1]; };
    RosterData_SetScheduleServices(&s);
    StartReplayMatch();
    SetAwayBits(1u);  // as the match's rows carry their side
    Rules_StartBoxScores();
    StageHomePass();
    Rules_SetGameClock(100.0f);
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  }
  void TearDown() override {
    SetAwayBits(0u);
    Replay_ResetHistory();
    RosterData_SetScheduleServices(&saved_);
    Rules_ResetState();
    REPLAY_TEST::TearDown();
  }
  static void SetAwayBits(uint32_t bits) {
    PLAYERDATA* rows = replay_fixture::Rows().rows[1];
    for (int32_t i = 0; rows && i < match_fixture::kSideRows; ++i)
      rows[i].word116 = (rows[i].word116 & ~(3u << 10)) | (bits << 10);
  }
  static TEAMDATA* Copies() {
    static TEAMDATA copies[2] = {};
    return copies;
  }
  static PLAYERDATA* P(GAME_ACTOR* a) { return Actor_GetPlayerRow(a); }
  static uint32_t W(GAME_ACTOR* a) { return Window_ToOffset(Actor_GetPlayerRow(a)); }
  // Posts {id, part A, part B} with the words given (empty: no part).
  static const DIRECTOR_EVENT* PostWords(int32_t id, std::vector<uint32_t> a, std::vector<uint32_t> b) {
    a.resize(32);
    b.resize(32);
    const bool has_a = a[0] || a[1], has_b = true;
    Presentation_PostDirectorEventParts(id, has_a ? a.data() : nullptr, has_b ? b.data() : nullptr);
    return Replay_GetNewestEvent();
  }
  static void Tick(float seconds) { Replay_SetEventClock(Replay_GetEventClock() + seconds); }
  // The counter of the player's box block that the statistic reads: found
  // by raising each counter in turn and keeping the one the value follows.
  static void SetStat(GAME_ACTOR* actor, int32_t id, int32_t value) {
    BoxScoreBlock* box = Rules_GetPlayerGameRecord(actor);
    ASSERT_NE(box, nullptr);
    const PLAYERDATA* p = P(actor);
    uint16_t* counters = reinterpret_cast<uint16_t*>(box);
    const size_t n = offsetof(BoxScoreBlock, period_totals_a) / sizeof(uint16_t);
    for (size_t i = 0; i < n; ++i) {
      const float before = Stats_GetPlayerValue(p, id, 0, 0);
      ++counters[i];
      const float after = Stats_GetPlayerValue(p, id, 0, 0);
      --counters[i];
      if (after == before + 1.0f) {
        counters[i] = static_cast<uint16_t>(counters[i] + value);
        ASSERT_EQ(Stats_GetPlayerValue(p, id, 0, 0), before + static_cast<float>(value)) << "stat " << id;
        return;
      }
    }
    FAIL() << "no counter reads as stat " << id;
  }
  SCHEDULE_SERVICES saved_ = {};
};

// Each getter takes the newest event of its kind in the node's possession
// from the layout its poster writes; a node of a possession without that
// kind, and a null node, give none.
TEST_F(EventQueries, EachKindsGetterReadsThePossessionsNewestEvent) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  GAME_ACTOR* a2 = Slot(Away(), 2);
  Place(a1, 0.0f, 400.0f);
  Presentation_PostShootEvent(h1);
  Presentation_PostFoulEvent(7, a2, h1, 0, 0);
  Presentation_PostTurnoverEvent(h2, 1);
  Presentation_PostBallSlappedEvent(a2, h2);
  Presentation_PostBlockEvent(a1, h1, 2);
  Presentation_PostStealEvent(a2);
  const float target[4] = {};
  Presentation_PostPassEvent(h2, h1, 0, target, 0, 0, 0);
  Presentation_PostInboundEvent(h1, h2);
  Presentation_PostReboundEvent(h2);
  PostWords(DIRECTOR_EVENT_PICK_COLLISION, {}, {W(h2), W(a1), 2});
  PostWords(DIRECTOR_EVENT_ASSIST, {W(h2)}, {0});
  PostWords(DIRECTOR_EVENT_FREE_THROW_START, {}, {W(h1), 3, 2});
  const DIRECTOR_EVENT* node = Replay_GetNewestEvent();

  struct ROW {
    const char* name;
    PLAYERDATA* (*query)(const DIRECTOR_EVENT*);
    GAME_ACTOR* expected;
  };
  const ROW rows[] = {
      {"shot defender", &Presentation_GetShotDefender, a1},   {"fouler", &Presentation_GetFouler, a2},
      {"turnover", &Presentation_GetTurnoverPlayer, h2},      {"screener", &Presentation_GetScreener, h2},
      {"rebounder", &Presentation_GetReboundPlayer, h2},      {"slap handler", &Presentation_GetSlapHandler, h2},
      {"slapper", &Presentation_GetSlapper, a2},              {"blocker", &Presentation_GetBlocker, a1},
      {"stealer", &Presentation_GetStealer, a2},              {"passer", &Presentation_GetPasser, h2},
      {"receiver", &Presentation_GetPassReceiver, h1},        {"inbounder", &Presentation_GetInbounder, h1},
      {"inbound receiver", &Presentation_GetInboundReceiver, h2}, {"assister", &Presentation_GetAssister, h2},
  };
  for (const ROW& r : rows) EXPECT_EQ(r.query(node), P(r.expected)) << r.name;
  EXPECT_EQ(Presentation_GetFoulType(node), 7);
  EXPECT_NE(Presentation_GetFoulSituation(node), PRESENTATION_QUERY_NONE);
  EXPECT_EQ(Presentation_GetFreeThrowCount(node), 3);
  EXPECT_EQ(Presentation_GetLastFreeThrowShooter(), P(h1));

  Presentation_PostPossessionInfoEvent();
  const DIRECTOR_EVENT* later = Replay_GetNewestEvent();
  for (const ROW& r : rows) {
    EXPECT_EQ(r.query(nullptr), nullptr) << r.name;
    if (r.query != &Presentation_GetReboundPlayer) {
      EXPECT_EQ(r.query(later), nullptr) << r.name << " of a later possession";
    }
  }
  EXPECT_EQ(Presentation_GetReboundPlayer(later), P(h2)) << "a rebound is searched back when its possession has none";
  EXPECT_EQ(Presentation_GetFoulType(later), PRESENTATION_QUERY_NONE);
  EXPECT_EQ(Presentation_GetFoulSituation(nullptr), PRESENTATION_QUERY_NONE);
  EXPECT_EQ(Presentation_GetFreeThrowCount(later), PRESENTATION_QUERY_NONE);
  EXPECT_EQ(Presentation_GetFouler(node), P(a2)) << "the earlier node keeps its possession";
}

// The newer side rebound names the rebounder and its contester; the
// defensive one wins a tie of stamps.
TEST_F(EventQueries, TheNewerReboundWinsAndTheDefensiveOneATie) {
  GAME_ACTOR* h3 = Slot(Home(), 3);
  GAME_ACTOR* a3 = Slot(Away(), 3);
  PostWords(DIRECTOR_EVENT_OFFENSE_REBOUND, {}, {W(h3), W(a3)});
  const DIRECTOR_EVENT* d = PostWords(DIRECTOR_EVENT_DEFENSE_REBOUND, {}, {W(a3), W(h3)});
  EXPECT_EQ(Presentation_GetReboundPlayer(d), P(a3)) << "same stamp";
  EXPECT_EQ(Presentation_GetReboundContester(d), P(h3));
  Tick(1.0f);
  const DIRECTOR_EVENT* o = PostWords(DIRECTOR_EVENT_OFFENSE_REBOUND, {}, {W(h3), W(a3)});
  EXPECT_EQ(Presentation_GetReboundPlayer(o), P(h3));
  EXPECT_EQ(Presentation_GetReboundContester(o), P(a3));
}

// A trip's throws count for the side on offence only after the foul that
// sent it (a possession opened between throws keeps them); the score at a
// node is its possession's record plus what the offence scored in the
// possession.
TEST_F(EventQueries, FreeThrowsAndTheScoreAtANode) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  Presentation_PostFoulEvent(2, Slot(Away(), 1), h1, 0, 0);
  Tick(1.0f);
  Presentation_PostFreeThrowStartEvent();  // a new possession
  Presentation_PostFreeThrowEvent(W(h1), 1);
  Presentation_PostFreeThrowEvent(W(h1), 0);
  Presentation_PostFreeThrowEvent(W(h1), 1);
  const DIRECTOR_EVENT* node = Replay_GetNewestEvent();
  EXPECT_EQ(Presentation_GetFreeThrowResult1(node), 1);
  EXPECT_EQ(Presentation_GetFreeThrowResult2(node), 0);
  EXPECT_EQ(Presentation_GetFreeThrowResult3(node), 1);
  const PRESENTATION_POSSESSION_INFO* r = Presentation_GetPossessionInfo(-1);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->offence, Presentation_PossessionOffenceWord(0));
  EXPECT_EQ(Presentation_GetHomeScoreAt(node), r->home.score + 2);
  EXPECT_EQ(Presentation_GetAwayScoreAt(node), r->away.score);
  EXPECT_EQ(Presentation_GetMarginAt(node), r->home.score + 2 - r->away.score);
  EXPECT_EQ(Presentation_GetLeadingTeamAt(node), &Copies()[0]);
  EXPECT_EQ(Presentation_GetTrailingTeamAt(node), &Copies()[1]);
  EXPECT_EQ(Presentation_GetFoulingTeam(node), &Copies()[1]) << "the previous possession's foul";
  EXPECT_EQ(Presentation_GetOffenceTeamOf(node), &Copies()[0]);
  EXPECT_EQ(Presentation_GetDefenceTeamOf(node), &Copies()[1]);

  // A foul of this possession newer than the throws cancels them.
  Tick(1.0f);
  Presentation_PostFoulEvent(2, Slot(Home(), 2), Slot(Away(), 2), 0, 0);
  EXPECT_EQ(Presentation_GetFreeThrowResult1(node), 0);
  EXPECT_EQ(Presentation_GetHomeScoreAt(node), r->home.score);
  EXPECT_EQ(Presentation_GetFoulingTeam(node), &Copies()[0]);

  // A possession opened between the throws (a substitution at the line)
  // keeps the trip's later throws with their foul.
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Presentation_PostFoulEvent(2, Slot(Away(), 1), h1, 0, 0);
  Tick(1.0f);
  Presentation_PostFreeThrowStartEvent();
  Presentation_PostFreeThrowEvent(W(h1), 1);
  Tick(1.0f);
  Presentation_PostPossessionInfoEvent();
  Presentation_PostFreeThrowEvent(W(h1), 1);
  const DIRECTOR_EVENT* second = Replay_GetNewestEvent();
  ASSERT_EQ(second->id, DIRECTOR_EVENT_FT2);
  EXPECT_EQ(Presentation_GetFreeThrowResult2(second), 1);
  EXPECT_EQ(Presentation_GetHomeScoreAt(second), Presentation_GetPossessionInfo(-1)->home.score + 1);

  // A side fouled without the ball: the foul's change of possession opens
  // a possession before the trip's own, and the throws still count with
  // their foul; after a change for another reason (a steal after the foul)
  // they do not.
  for (const bool stolen : {false, true}) {
    SCOPED_TRACE(stolen);
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    GAME_ACTOR* a1 = Slot(Away(), 1);
    Presentation_PostFoulEvent(23, Slot(Home(), 1), a1, 0, 0);
    Tick(1.0f);
    if (stolen) Presentation_PostStealEvent(a1);
    Rules_GetState()->offence = Away();
    Rules_GetState()->defence = Home();
    Presentation_PostChangeOfPossessionEvent(1);
    Presentation_PostFreeThrowStartEvent();
    Presentation_PostFreeThrowEvent(W(a1), 1);
    const DIRECTOR_EVENT* made = Replay_GetNewestEvent();
    ASSERT_EQ(made->id, DIRECTOR_EVENT_FT1);
    EXPECT_EQ(Presentation_GetFreeThrowResult1(made), stolen ? 0 : 1);
    EXPECT_EQ(Presentation_GetAwayScoreAt(made), Presentation_GetPossessionInfo(-1)->away.score + (stolen ? 0 : 1));
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
  }

  // Without any foul the throws do not count.
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Presentation_PostFreeThrowStartEvent();
  Presentation_PostFreeThrowEvent(W(h1), 1);
  EXPECT_EQ(Presentation_GetFreeThrowResult1(Replay_GetNewestEvent()), 0);
  EXPECT_EQ(Presentation_GetFoulingTeam(Replay_GetNewestEvent()), nullptr);
}

// The last common foul skips the kinds kept apart; the timeout team falls
// back on the rules' last one.
TEST_F(EventQueries, TheLastCommonFoulAndTheTimeoutTeam) {
  Presentation_PostFoulEvent(4, Slot(Away(), 1), Slot(Home(), 1), 0, 0);  // common, by the away side
  Presentation_PostFoulEvent(11, Slot(Home(), 1), Slot(Away(), 1), 0, 0);
  Presentation_PostFoulEvent(25, Slot(Home(), 2), Slot(Away(), 1), 0, 0);
  const DIRECTOR_EVENT* node = Replay_GetNewestEvent();
  EXPECT_EQ(Presentation_GetFoulingTeamOfLastCommonFoul(node), &Copies()[1]);
  Presentation_PostFoulEvent(17, Slot(Home(), 2), Slot(Away(), 1), 0, 0);
  EXPECT_EQ(Presentation_GetFoulingTeamOfLastCommonFoul(Replay_GetNewestEvent()), &Copies()[0]);
  EXPECT_EQ(Presentation_GetFoulingTeamOfLastCommonFoul(nullptr), nullptr);

  EXPECT_EQ(Presentation_GetTimeoutTeam(node), nullptr);
  Rules_GetGameFlow()->timeout_team = Away();
  EXPECT_EQ(Presentation_GetTimeoutTeam(node), &Copies()[1]);
  Presentation_PostTimeoutEvent(Home(), 1);
  EXPECT_EQ(Presentation_GetTimeoutTeam(Replay_GetNewestEvent()), &Copies()[0]);
  Rules_GetGameFlow()->timeout_team = nullptr;
}

TEST_F(EventQueries, AnEventsSubjectByItsId) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  struct ROW {
    int32_t id;
    std::vector<uint32_t> a, b;
    GAME_ACTOR* expected;
  };
  const ROW rows[] = {
      {DIRECTOR_EVENT_MADE_SHOT, {}, {3, W(h1)}, h1},  // the shooter, not the points
      {DIRECTOR_EVENT_PASS, {}, {1, 2, 3, 4, 5, 6, 7, 8, W(h2), W(h1)}, h2},
      {DIRECTOR_EVENT_ASSIST, {W(h2)}, {1}, h2},
      {DIRECTOR_EVENT_SHOOT, {}, {W(h1)}, h1},
      {DIRECTOR_EVENT_INJURY, {W(h2), 1}, {}, h2},
      {DIRECTOR_EVENT_PLAY_START, {W(h1)}, {W(h1)}, nullptr},
  };
  for (const ROW& r : rows) {
    const DIRECTOR_EVENT* n = PostWords(r.id, r.a, r.b);
    EXPECT_EQ(Presentation_GetEventSubject(n), r.expected ? P(r.expected) : nullptr) << r.id;
  }
  EXPECT_EQ(Presentation_GetEventSubject(nullptr), nullptr);
  EXPECT_EQ(Presentation_GetLastInjuredPlayer(), P(h2));
}

// The shot start and the audio shot type each name a shooter; which one
// counts depends on who they name, their ages and the audio type.
TEST_F(EventQueries, TheCurrentShooter) {
  GAME_ACTOR* i = Slot(Home(), 1);
  GAME_ACTOR* t = Slot(Home(), 2);
  struct CASE {
    const char* name;
    float i_age, t_age;  // seconds before now; < 0: not posted
    GAME_ACTOR *i_player, *t_player;
    uint32_t type;
    GAME_ACTOR* expected;
  };
  const CASE cases[] = {
      {"neither", -1, -1, nullptr, nullptr, 0, nullptr},
      {"start only", 0.2f, -1, i, nullptr, 0, i},
      {"type only", -1, 0.2f, nullptr, t, 0, t},
      {"the same player", 2.0f, 0.1f, i, i, 0, i},
      {"an old start", 1.0f, 0.2f, i, t, 0, t},
      {"an old type", 0.2f, 1.0f, i, t, 0, i},
      {"both fresh, type 1", 0.1f, 0.3f, i, t, 1, i},
      {"both fresh, the newer", 0.1f, 0.3f, i, t, 2, i},
      {"both old, a tie", 2.0f, 2.0f, i, t, 2, t},
  };
  for (const CASE& c : cases) {
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    const float now = 50.0f;
    struct POST {
      float age;
      int32_t id;
      std::vector<uint32_t> b;
    } posts[2] = {{c.i_age, DIRECTOR_EVENT_SHOT_INITIATED, {c.i_player ? W(c.i_player) : 0u}},
                  {c.t_age, DIRECTOR_EVENT_AUDIO_SHOT_TYPE, {c.t_player ? W(c.t_player) : 0u, c.type}}};
    if (posts[1].age > posts[0].age) std::swap(posts[0], posts[1]);  // older first
    for (const POST& p : posts) {
      if (p.age < 0) continue;
      Replay_SetEventClock(now - p.age);
      PostWords(p.id, {}, p.b);
    }
    Replay_SetEventClock(now);
    EXPECT_EQ(Presentation_GetCurrentShooter(), c.expected ? P(c.expected) : nullptr) << c.name;
  }
}

// The spot is mirrored to the positive attack direction and measured from
// the basket at z = 1274.445; the shoot event's spot counts only for the
// shot start's shooter.
TEST_F(EventQueries, TheShotDistanceInFeet) {
  EXPECT_EQ(Presentation_GetShotDistanceFeet(Replay_GetNewestEvent()), PRESENTATION_QUERY_NONE);
  GAME_ACTOR* shooter = Slot(Home(), 1);
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  Place(shooter, 300.0f, d * (1274.445f - 400.0f));  // 500 cm off: 16.4 ft
  Presentation_PostShootEvent(shooter);
  EXPECT_EQ(Presentation_GetShotDistanceFeet(Replay_GetNewestEvent()), 16);
  Place(shooter, 0.0f, d * (1274.445f - 700.0f));
  Presentation_PostShootEvent(Slot(Home(), 2));  // another shooter: the start's spot
  EXPECT_EQ(Presentation_GetShotDistanceFeet(Replay_GetNewestEvent()), 16);
}

// Within 182.88 cm (not at it), the opponent nearest the actor's facing;
// a later one wins a tie; none that close gives none.
TEST_F(EventQueries, TheFacedOpponent) {
  GAME_ACTOR* actor = Slot(Home(), 1);
  for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -900.0f + 100.0f * s, -1200.0f);
  Place(actor, 0.0f, 0.0f);
  actor->anim_state->state_flags |= ANIM_STATE_OWN_FACING;
  actor->anim_state->own_facing = 0;  // along +z
  EXPECT_EQ(Presentation_FindFacedOpponent(actor), nullptr);
  Place(Slot(Away(), 1), 0.0f, 182.88f);
  EXPECT_EQ(Presentation_FindFacedOpponent(actor), nullptr) << "exactly 182.88 cm is not closer";
  Place(Slot(Away(), 2), 150.0f, 20.0f);   // to the side
  Place(Slot(Away(), 3), 20.0f, 150.0f);   // almost ahead
  EXPECT_EQ(Presentation_FindFacedOpponent(actor), Slot(Away(), 3));
  actor->anim_state->own_facing = 0x4000;  // along +x
  EXPECT_EQ(Presentation_FindFacedOpponent(actor), Slot(Away(), 2));
  EXPECT_EQ(Presentation_FindFacedOpponent(nullptr), nullptr);
}

// Attempts pick the make threshold (10 attempts: index 2, so 8 makes earn
// the bonus that index 0's 0.85 would refuse; 25 attempts: capped at the
// last, 0.62, so 16 makes earn it); the winning side's score is multiplied
// by 2.25, and an away player wins a tie.
TEST_F(EventQueries, ThePerformanceScore) {
  ASSERT_EQ(Presentation_GetMarginAt(nullptr), 0);
  struct CASE {
    GAME_ACTOR* player;
    int32_t attempts, makes;  // makes - 1 and makes - 2 earn no bonus
    float factor;
  };
  for (const CASE& c : {CASE{Slot(Home(), 1), 10, 8, 1.0f}, CASE{Slot(Away(), 1), 25, 16, 2.25f}}) {
    SetStat(c.player, 6, c.attempts);
    SetStat(c.player, 5, c.makes - 2);
    ASSERT_EQ(Stats_GetPlayerValue(P(c.player), 6, 0, 0), static_cast<float>(c.attempts));
    const float two_short = Presentation_GetPerformanceScore(P(c.player));
    SetStat(c.player, 5, 1);
    const float one_short = Presentation_GetPerformanceScore(P(c.player));
    SetStat(c.player, 5, 1);
    ASSERT_EQ(Stats_GetPlayerValue(P(c.player), 6, 0, 0), static_cast<float>(c.attempts));
    EXPECT_FLOAT_EQ(Presentation_GetPerformanceScore(P(c.player)), 2.0f * one_short - two_short + 15.0f * c.factor)
        << c.attempts << " attempts";
  }
  EXPECT_EQ(Presentation_GetBestPerformer(1), P(Slot(Away(), 1)));
  EXPECT_EQ(Presentation_GetBestPerformer(0), P(Slot(Home(), 1)));
  EXPECT_EQ(Presentation_GetPerformanceScore(nullptr), 0.0f);
}

// Snapshot 1 goes with the history's clear and opening; snapshot 2 stays
// across a match's end and the next start.
TEST_F(EventQueries, LineupSnapshots) {
  GAME_ACTOR* home[5];
  GAME_ACTOR* away[5];
  for (int32_t s = 1; s <= 5; ++s) {
    home[5 - s] = Slot(Home(), s);  // stored by court slot, not by order
    away[s - 1] = Slot(Away(), s);
  }
  Presentation_StoreLineup1(&Copies()[0], home, 12.5f);
  Presentation_StoreLineup1(&Copies()[1], away, 30.0f);
  Presentation_StoreLineup2(&Copies()[1], away);
  PLAYERDATA* out[5] = {};
  Presentation_ReadLineup1(out, &Copies()[0]);
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(out[s - 1], P(Slot(Home(), s)));
  EXPECT_EQ(Presentation_GetLineup1Time(&Copies()[0]), 12.5f);
  EXPECT_EQ(Presentation_GetLineup1Time(&Copies()[1]), 30.0f);

  // A match's end and the next one's start: the history's clear (which
  // resets the listeners and snapshot 1), its reset and the opening.
  Replay_ClearHistory();
  Presentation_ResetDirectorEvents();
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Presentation_ReadLineup1(out, &Copies()[1]);
  for (PLAYERDATA* p : out) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Presentation_GetLineup1Time(&Copies()[1]), 0.0f);
  Presentation_ReadLineup2(out, &Copies()[1]);
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(out[s - 1], P(Slot(Away(), s))) << "kept until stored again";
}

// Swaps are stepped from the possession's newest; the ranked one counts
// only swaps since the newest change; the move is the newest since the
// newest pass.
TEST_F(EventQueries, SwapsRanksAndMoves) {
  GAME_ACTOR* h[5];
  for (int32_t s = 1; s <= 5; ++s) h[s - 1] = Slot(Home(), s);
  PostWords(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, {W(h[0]), 1}, {W(h[1]), 2});
  PostWords(DIRECTOR_EVENT_SUBSTITUTION_DONE, {}, {1});
  Tick(1.0f);
  PostWords(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, {W(h[2]), 1}, {W(h[3]), 7});
  PostWords(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, {W(h[4]), 1}, {W(h[0]), 3});
  const DIRECTOR_EVENT* node = PostWords(DIRECTOR_EVENT_SUBSTITUTION_DONE, {}, {2});
  EXPECT_EQ(Presentation_GetSubstitutionPlayerIn(node, 0), P(h[0]));
  EXPECT_EQ(Presentation_GetSubstitutionPlayerOut(node, 0), P(h[4]));
  EXPECT_EQ(Presentation_GetSubstitutionPlayerIn(node, 1), P(h[3]));
  EXPECT_EQ(Presentation_GetSubstitutionPlayerIn(node, 2), P(h[1]));
  EXPECT_EQ(Presentation_GetSubstitutionPlayerIn(node, 3), nullptr);
  EXPECT_EQ(Presentation_GetLastSubstitutionTeam(), &Copies()[0]);
  const auto in_of = [](const DIRECTOR_EVENT* e) { return e ? Presentation_GetWord(e->part[1], 0) : 0u; };
  EXPECT_EQ(in_of(Presentation_GetRankedSubstitution(node, 1)), W(h[0])) << "reason 3";
  EXPECT_EQ(in_of(Presentation_GetRankedSubstitution(node, 2)), W(h[3])) << "reason 7; reason 2 is before the change";
  EXPECT_EQ(Presentation_GetRankedSubstitution(node, 3), nullptr);

  const DIRECTOR_EVENT* fake = PostWords(DIRECTOR_EVENT_PUMP_FAKE, {}, {W(h[0]), W(Slot(Away(), 1))});
  EXPECT_EQ(Presentation_GetMoveEventAt(-1), fake);
  EXPECT_EQ(Presentation_GetMoveEventPlayer(fake, 1), P(Slot(Away(), 1)));
  PostWords(DIRECTOR_EVENT_PASS, {}, {});
  EXPECT_EQ(Presentation_GetMoveEventAt(-1), nullptr) << "a pass since";
  const DIRECTOR_EVENT* back_down = PostWords(DIRECTOR_EVENT_BACK_DOWN_START, {}, {W(h[1]), 3});
  EXPECT_EQ(Presentation_GetMoveEventAt(Replay_GetNewestEvent()), back_down);
  EXPECT_EQ(Presentation_GetMoveEventPlayer(back_down, 0), P(h[1]));
  EXPECT_EQ(Presentation_GetMoveEventPlayer(back_down, 1), nullptr);
  EXPECT_EQ(Presentation_GetMoveEventAt(0), back_down);
}

// The shot-history queries: a walk from the newest shot outcome back that
// counts what one filter takes and stops at the N-th of another.
TEST_F(EventQueries, ShotQueryRowsCountUntilTheirStop) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  TEAMDATA* home = &Copies()[0];
  struct SHOT {
    GAME_ACTOR* shooter;
    bool made;
    uint8_t category = 0, distance_class = 0, points = 2;
  };
  // Appended oldest first.
  const auto play = [](const std::vector<SHOT>& shots) {
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    for (const SHOT& s : shots) {
      PRESENTATION_SHOT_OUTCOME o{};
      o.shooter = W(s.shooter);
      o.direction = 1.0f;
      o.made = s.made ? 1 : 0;
      o.category = s.category;
      o.distance_class = s.distance_class;
      o.points = s.points;
      Presentation_AppendDirectorEvent(DIRECTOR_EVENT_SHOT_OUTCOME, &o, nullptr);
    }
  };
  struct RESULT {
    int32_t complete, count;
    bool operator==(const RESULT&) const = default;
  };
  const auto run = [](int32_t row, const PLAYERDATA* player, const TEAMDATA* club) {
    RESULT r{};
    r.complete = ScriptBind_RunShotQuery(row, player, club, &r.count);
    return r;
  };
  struct CASE {
    const char* name;
    std::vector<SHOT> shots;
    int32_t row;
    bool player;  // the query names h1
    RESULT expected;
  };
  const std::vector<CASE> cases = {
      {"made, made, missed (newest first): made until a miss", {{h1, false}, {h1, true}, {h1, true}}, 41, false,
       {1, 2}},
      {"missed until a make stops at once", {{h1, false}, {h1, true}, {h1, true}}, 42, false, {1, 0}},
      {"only makes: no miss ends the streak", {{h1, true}, {h2, true}}, 41, false, {0, 2}},
      {"makes among the last six",
       {{h1, true}, {h1, false}, {h1, true}, {h1, true}, {h1, false}, {h1, true}}, 47, false, {1, 4}},
      {"five shots are not six", {{h1, true}, {h1, true}, {h1, true}, {h1, true}, {h1, true}}, 47, false, {0, 5}},
      {"the stopping opponent's shot is not the club's", {{h1, true}, {a1, true}}, 43, false, {1, 0}},
      {"the sixth own shot is counted as it stops", {{h1, true}, {h1, false}, {h1, true}, {h2, true}, {a1, true},
       {h1, false}, {h2, true}}, 57, false, {1, 6}},
      {"the player's makes until his miss; a team-mate's shots pass", {{h1, false}, {h1, true}, {h2, false},
       {h1, true}}, 0, true, {1, 2}},
      {"kind 3 makes until a kind 3 miss",
       {{h1, false, 3}, {h1, false, 4}, {h1, true, 3}, {h1, true, 3}}, 62, false, {1, 2}},
      {"property 3 among the last six", {{h1, true, 0, 3}, {h1, true, 0, 4}, {h1, true, 0, 3}, {h1, false, 0, 3},
       {h1, true}, {h1, true, 0, 3}}, 91, false, {0, 3}},
  };
  for (const CASE& c : cases) {
    play(c.shots);
    EXPECT_EQ(run(c.row, c.player ? P(h1) : nullptr, home), c.expected) << c.name;
  }
  // The other side's view of the same shots, and what reads no value.
  play({{h1, true}, {a1, false}, {a1, true}});
  EXPECT_EQ(run(41, nullptr, &Copies()[1]), (RESULT{1, 1}));
  EXPECT_EQ(run(41, nullptr, nullptr), (RESULT{0, 0}));
  TEAMDATA stranger{};
  EXPECT_EQ(run(41, nullptr, &stranger), (RESULT{0, 0}));
  EXPECT_EQ(run(PRESENTATION_EVENT_QUERY_ROWS, nullptr, home), (RESULT{0, 0}));
  EXPECT_EQ(run(-1, nullptr, home), (RESULT{0, 0}));
  // Every row's count filter takes one match; the table stays constant.
  for (int32_t n = 0; n < PRESENTATION_EVENT_QUERY_ROWS; ++n) {
    const PRESENTATION_EVENT_QUERY_ROW* row = Presentation_GetEventQueryRow(n);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->count.countdown, 1) << n;
    EXPECT_EQ(row->count.shooter_mode, n < PRESENTATION_FIRST_CLUB_QUERY ? 1 : 0) << n;
    EXPECT_EQ(row->count.player | row->count.team | row->stop.player | row->stop.team, 0u) << n;
  }
}


// Each query that reads a node, on a node of its own kind, on a node of
// another kind in a possession without its kind, on null, and on its kind
// stored without payload (the arena had no room): only the first names
// anyone; the others answer the query's none value.
TEST_F(EventQueries, EachQueryAnswersNoneForAnotherKindNullOrAMissingPart) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  const int64_t player = reinterpret_cast<intptr_t>(P(h1));
  const auto ptr = [](const PLAYERDATA* p) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(p)); };
  struct ROW {
    const char* name;
    int32_t id;
    int32_t part, offset;  // where the poster writes the answer
    int64_t (*query)(const DIRECTOR_EVENT*);
    bool names_player;     // else it answers the word 7
    int64_t none;
    int32_t other_id;      // a kind the query must not read
  };
  constexpr int64_t kNone = PRESENTATION_QUERY_NONE;
  const ROW rows[] = {
      {"shot defender", DIRECTOR_EVENT_SHOOT, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetShotDefender(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"player in", DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetSubstitutionPlayerIn(n, 0); }, true, 0, DIRECTOR_EVENT_PASS},
      {"player out", DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, 0, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetSubstitutionPlayerOut(n, 0); }, true, 0, DIRECTOR_EVENT_STEAL},
      {"fouler", DIRECTOR_EVENT_FOUL, 0, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetFouler(n); }, true, 0, DIRECTOR_EVENT_STEAL},
      {"foul type", DIRECTOR_EVENT_FOUL, 1, 20, [](const DIRECTOR_EVENT* n) { return (int64_t)Presentation_GetFoulType(n); }, false, kNone, DIRECTOR_EVENT_PASS},
      {"foul situation", DIRECTOR_EVENT_FOUL, 1, 24, [](const DIRECTOR_EVENT* n) { return (int64_t)Presentation_GetFoulSituation(n); }, false, kNone, DIRECTOR_EVENT_PASS},
      {"turnover", DIRECTOR_EVENT_TURNOVER, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetTurnoverPlayer(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"screener", DIRECTOR_EVENT_PICK_COLLISION, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetScreener(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"rebounder", DIRECTOR_EVENT_DEFENSE_REBOUND, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetReboundPlayer(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"slap handler", DIRECTOR_EVENT_BALL_SLAPPED, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetSlapHandler(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"slapper", DIRECTOR_EVENT_BALL_SLAPPED, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetSlapper(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"blocker", DIRECTOR_EVENT_BLOCK, 0, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetBlocker(n); }, true, 0, DIRECTOR_EVENT_STEAL},
      {"stealer", DIRECTOR_EVENT_STEAL, 0, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetStealer(n); }, true, 0, DIRECTOR_EVENT_BLOCK},
      {"passer", DIRECTOR_EVENT_PASS, 1, 32, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetPasser(n); }, true, 0, DIRECTOR_EVENT_SHOOT},
      {"pass receiver", DIRECTOR_EVENT_PASS, 1, 36, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetPassReceiver(n); }, true, 0, DIRECTOR_EVENT_SHOOT},
      {"inbounder", DIRECTOR_EVENT_INBOUND, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetInbounder(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"inbound receiver", DIRECTOR_EVENT_INBOUND, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetInboundReceiver(n); }, true, 0, DIRECTOR_EVENT_PASS},
      {"assister", DIRECTOR_EVENT_ASSIST, 0, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetAssister(n); }, true, 0, DIRECTOR_EVENT_STEAL},
      {"free-throw count", DIRECTOR_EVENT_FREE_THROW_START, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)Presentation_GetFreeThrowCount(n); }, false, kNone, DIRECTOR_EVENT_PASS},
      {"shot type", DIRECTOR_EVENT_SHOT_INITIATED, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)Presentation_GetShotTypeOrChange(n); }, false, 0, DIRECTOR_EVENT_PASS},
      {"made shot's subject", DIRECTOR_EVENT_MADE_SHOT, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetEventSubject(n); }, true, 0, DIRECTOR_EVENT_SHOTCLOCK_RESET},
      {"pump fake's faker", DIRECTOR_EVENT_PUMP_FAKE, 1, 0, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetMoveEventPlayer(n, 0); }, true, 0, DIRECTOR_EVENT_PASS},
      {"pump fake's defender", DIRECTOR_EVENT_PUMP_FAKE, 1, 4, [](const DIRECTOR_EVENT* n) { return (int64_t)(intptr_t)Presentation_GetMoveEventPlayer(n, 1); }, true, 0, DIRECTOR_EVENT_PASS},
  };
  // Every word of the other kind's parts holds the player, so reading its
  // layout would name him.
  const auto post = [](int32_t id, uint32_t word, int32_t part, int32_t offset, bool with_parts) {
    uint32_t parts[2][32] = {};
    if (offset < 0) {
      for (auto& p : parts)
        for (uint32_t& w : p) w = word;
    } else {
      parts[part][offset / 4] = word;
    }
    Presentation_PostDirectorEventParts(id, with_parts ? parts[0] : nullptr, with_parts ? parts[1] : nullptr);
    return Replay_GetNewestEvent();
  };
  const auto fresh = [] {
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  };
  for (const ROW& r : rows) {
    const uint32_t word = r.names_player ? W(h1) : 7u;
    const int64_t answer = r.names_player ? player : 7;
    fresh();
    EXPECT_EQ(r.query(post(r.id, word, r.part, r.offset, true)), answer) << r.name << " on its own kind";
    fresh();
    EXPECT_EQ(r.query(post(r.other_id, W(h1), 0, -1, true)), r.none) << r.name << " on another kind";
    EXPECT_EQ(r.query(nullptr), r.none) << r.name << " on null";
    fresh();
    EXPECT_EQ(r.query(post(r.id, word, r.part, r.offset, false)), r.none) << r.name << " without its part";
  }
  (void)ptr;
}

// Folds over the newest events of an id: an id never stored; a countdown
// of six over eight rebounds; one side's countdown, which passes over the
// other side's rebounds and an unknown rebounder without counting; the
// shot filter with every mode 0.
TEST_F(EventQueries, FoldsSumTheNewestEventsUntilTheirStopFires) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  GAME_ACTOR* a2 = Slot(Away(), 2);
  const PRESENTATION_FOLD_MAP serial = [](const DIRECTOR_EVENT* n, void*) {
    return static_cast<int32_t>(Presentation_GetWord(n->part[0], 4));
  };
  const PRESENTATION_FOLD_MAP one = [](const DIRECTOR_EVENT*, void*) { return 1; };
  int32_t found = 7;
  int32_t count = 6;
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, one, nullptr, &Presentation_StopAfterCount, &count,
                                            &found),
            0);
  EXPECT_EQ(found, 0) << "no rebound yet";
  EXPECT_EQ(count, 6);

  // Oldest first, each rebound's second word its serial 1..8.
  GAME_ACTOR* rebounders[8] = {h1, a1, h2, h1, a2, a1, h2, a1};
  for (uint32_t i = 0; i < 8; ++i) PostWords(DIRECTOR_EVENT_REBOUND, {W(rebounders[i]), i + 1}, {});
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, serial, nullptr, &Presentation_StopAfterCount,
                                            &count, &found),
            8 + 7 + 6 + 5 + 4 + 3)
      << "the sixth newest stops the fold and is summed";
  EXPECT_EQ(found, 1);
  count = 9;
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, serial, nullptr, &Presentation_StopAfterCount,
                                            &count, &found),
            36);
  EXPECT_EQ(found, 0) << "the history ran out before the ninth";

  // Newest first: a1 8, h2 7, a1 6, a2 5, h1 4, h2 3, a1 2, h1 1.
  PRESENTATION_TEAM_COUNTDOWN home{3, {}, W(h1)};
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, serial, nullptr,
                                            &Presentation_StopAfterTeamCount, &home, &found),
            8 + 7 + 6 + 5 + 4 + 3)
      << "the third home rebound is the sixth newest";
  EXPECT_EQ(found, 1);
  PRESENTATION_TEAM_COUNTDOWN away{2, {}, W(a2)};
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, one, nullptr, &Presentation_StopAfterTeamCount,
                                            &away, &found),
            3);
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_REBOUND, nullptr, nullptr);  // no room: no rebounder
  away = {1, {}, W(a2)};
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_REBOUND, one, nullptr, &Presentation_StopAfterTeamCount,
                                            &away, &found),
            2)
      << "an unknown rebounder is walked past without counting";

  PRESENTATION_SHOT_OUTCOME o{};
  o.shooter = W(h1);
  Presentation_AppendDirectorEvent(DIRECTOR_EVENT_SHOT_OUTCOME, &o, nullptr);
  o.shooter = W(a1);
  Presentation_AppendDirectorEvent(DIRECTOR_EVENT_SHOT_OUTCOME, &o, nullptr);
  PRESENTATION_SHOT_FILTER any{};
  any.countdown = 1;
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_SHOT_OUTCOME, one, nullptr, &Presentation_MatchShotOutcome,
                                            &any, &found),
            1);
  EXPECT_EQ(found, 1) << "all modes 0 and countdown 1 stop at the newest outcome";
  EXPECT_EQ(Presentation_FoldDirectorEvents(DIRECTOR_EVENT_SHOT_OUTCOME, one, nullptr, nullptr, nullptr, &found), 2);
  EXPECT_EQ(found, 0) << "a fold without a stop covers the whole history";
}

// The shot filter's tests one by one: what passes decrements the
// countdown and answers once it reaches 0; a failing test leaves it. An
// outcome without its part reads as a missed category-0 shot by nobody.
TEST_F(EventQueries, TheShotFilterTestsEachModeAndCountsOnlyWhatPasses) {
  GAME_ACTOR* h1 = Slot(Home(), 1);
  GAME_ACTOR* h2 = Slot(Home(), 2);
  GAME_ACTOR* a1 = Slot(Away(), 1);
  // One shot zone (the gameplay's zone 2, the classifier's zone 1): the
  // points beyond an edge 6 m out from the basket.
  COURTEVAL_SHOT_ZONE_TABLE zones{};
  zones.zones[0].element_count = 1;
  zones.zones[0].zone_id = 2;
  zones.zones[0].elements[0] = {1, {-2000.0f, 674.445f, 2000.0f, 674.445f}};
  zones.count = 1;
  CourtEval_SetShotZoneTable(&zones);
  struct RESTORE {
    ~RESTORE() { CourtEval_SetShotZoneTable(nullptr); }
  } restore;
  // A spot in court zone 1 and one outside it.
  float inside[4] = {}, outside[4] = {};
  bool have_inside = false, have_outside = false;
  for (float z = 0.0f; z <= 1400.0f && !(have_inside && have_outside); z += 10.0f) {
    const float p[4] = {0.0f, 0.0f, z, 1.0f};
    const int32_t zone = ScriptBind_CourtZoneOfPoint(p);
    if (zone == 1 && !have_inside) std::memcpy(inside, p, sizeof p), have_inside = true;
    if (zone != 1 && !have_outside) std::memcpy(outside, p, sizeof p), have_outside = true;
  }
  ASSERT_TRUE(have_inside && have_outside);
  struct SHOT {
    GAME_ACTOR* shooter;
    bool made;
    uint8_t category, distance_class, points;
    const float* spot;
    float direction;
  };
  struct CASE {
    const char* name;
    SHOT shot;
    bool stored;  // false: the outcome kept no part
    PRESENTATION_SHOT_FILTER filter;  // the team slot is the home side's
    int32_t answer;
    int8_t countdown_after;
  };
  const auto F = [&](int8_t shooter, int8_t team, int8_t cls, int8_t outcome, int8_t zone, int8_t distance,
                     int8_t countdown) {
    return PRESENTATION_SHOT_FILTER{shooter, team, cls, outcome, zone, distance, countdown, 0, W(h1), 1u};
  };
  const SHOT made{h1, true, 3, 4, 2, inside, 1.0f};
  const std::vector<CASE> cases = {
      {"any, countdown 1", made, true, F(0, 0, 0, 0, 0, 0, 1), 1, 0},
      {"any, countdown 2", made, true, F(0, 0, 0, 0, 0, 0, 2), 0, 1},
      {"the record's shooter", made, true, F(1, 0, 0, 0, 0, 0, 1), 1, 0},
      {"another shooter", {h2, true, 3, 4, 2, inside, 1.0f}, true, F(1, 0, 0, 0, 0, 0, 1), 0, 1},
      {"a team-mate's side is the team", {h2, true, 3, 4, 2, inside, 1.0f}, true, F(0, 1, 0, 0, 0, 0, 1), 1, 0},
      {"an opponent's side is not", {a1, true, 3, 4, 2, inside, 1.0f}, true, F(0, 1, 0, 0, 0, 0, 1), 0, 1},
      {"team mode 2 takes the opponent", {a1, true, 3, 4, 2, inside, 1.0f}, true, F(0, 2, 0, 0, 0, 0, 1), 1, 0},
      {"team mode 2 leaves the own side", made, true, F(0, 2, 0, 0, 0, 0, 1), 0, 1},
      {"made", made, true, F(0, 0, 0, 1, 0, 0, 1), 1, 0},
      {"missed asked of a make", made, true, F(0, 0, 0, 2, 0, 0, 1), 0, 1},
      {"zone 1", made, true, F(0, 0, 0, 0, 1, 0, 1), 1, 0},
      {"zone 1 mirrored from the other basket",
       {h1, true, 3, 4, 2, nullptr, -1.0f}, true, F(0, 0, 0, 0, 1, 0, 1), 1, 0},
      {"outside zone 1", {h1, true, 3, 4, 2, outside, 1.0f}, true, F(0, 0, 0, 0, 1, 0, 1), 0, 1},
      {"class 1 is category 3", made, true, F(0, 0, 1, 0, 0, 0, 1), 1, 0},
      {"class 2 is category 4", made, true, F(0, 0, 2, 0, 0, 0, 1), 0, 1},
      {"class 3 is category 5 for 2", {h1, true, 5, 4, 2, inside, 1.0f}, true, F(0, 0, 3, 0, 0, 0, 1), 1, 0},
      {"class 4 is category 5 for 3", {h1, true, 5, 4, 2, inside, 1.0f}, true, F(0, 0, 4, 0, 0, 0, 1), 0, 1},
      {"distance 1 is class 4", made, true, F(0, 0, 0, 0, 0, 1, 1), 1, 0},
      {"distance 2 is class 3", made, true, F(0, 0, 0, 0, 0, 2, 1), 0, 1},
      {"no part: any", made, false, F(0, 0, 0, 0, 0, 0, 1), 1, 0},
      {"no part: missed", made, false, F(0, 0, 0, 2, 0, 0, 1), 1, 0},
      {"no part: not made", made, false, F(0, 0, 0, 1, 0, 0, 1), 0, 1},
      {"no part: no team", made, false, F(0, 1, 0, 0, 0, 0, 1), 0, 1},
      {"no part: not the team", made, false, F(0, 2, 0, 0, 0, 0, 1), 1, 0},
      {"no part: no category 3", made, false, F(0, 0, 1, 0, 0, 0, 1), 0, 1},
  };
  for (const CASE& c : cases) {
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    PRESENTATION_SHOT_OUTCOME o{};
    o.shooter = W(c.shot.shooter);
    const float mirrored[3] = {inside[0], inside[1], -inside[2]};
    const float* spot = c.shot.spot ? c.shot.spot : mirrored;
    std::memcpy(o.spot, spot, sizeof o.spot);
    o.direction = c.shot.direction;
    o.made = c.shot.made ? 1 : 0;
    o.category = c.shot.category;
    o.distance_class = c.shot.distance_class;
    o.points = c.shot.points;
    Presentation_AppendDirectorEvent(DIRECTOR_EVENT_SHOT_OUTCOME, c.stored ? &o : nullptr, nullptr);
    PRESENTATION_SHOT_FILTER f = c.filter;
    EXPECT_EQ(Presentation_MatchShotOutcome(Replay_GetNewestEvent(), &f), c.answer) << c.name;
    EXPECT_EQ(f.countdown, c.countdown_after) << c.name;
  }
  PRESENTATION_SHOT_FILTER f = F(0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(Presentation_MatchShotOutcome(nullptr, &f), 1) << "no node reads as a shot without its part";
  EXPECT_EQ(Presentation_MatchShotOutcome(Replay_GetNewestEvent(), nullptr), 0);
}

}  // namespace event_queries_test
