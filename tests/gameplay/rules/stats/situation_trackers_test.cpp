// What the situation trackers and the clipboard share with the rules: the
// situation ramps, the tracker slots and subjects, a free-throw trip's
// word, the watched carriers' balls, the coach's last call window, a play item's level and the
// best-player pick by a flag-chosen rating.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/practice/coach_calls.h"
#include "gameplay/rules/practice/play_lists.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_ramps.h"
#include "gameplay/rules/stats/situation_trackers.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace situation_trackers_test {

using match_fixture::MATCH_TEST;

class TRACKERS : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
  }
};

TEST_F(TRACKERS, RampsByIndexOnlyInLivePlay) {
  struct CASE {
    int32_t index;
    float x, want;
  };
  const CASE cases[] = {{2, 0.5f, 1.0f / 3.0f}, {2, 0.4f, 0.0f},   {2, 0.6f, 1.0f},  {3, 0.375f, 0.5f},
                        {0, 1e30f, 0.0f},       {1, 5.0f, 0.0f},   {4, -1e30f, 1.0f}, {5, 0.0f, 1.0f},
                        {6, 0.15f, 0.5f},       {7, 0.2f, 1.0f},   {6, -0.1f, 0.0f}, {8, 1.0f, 0.0f},
                        {-1, 1.0f, 0.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Rules_GetSituationRamp(c.index, c.x), c.want, 1e-5f) << c.index << " " << c.x;
  GameType_SetState(GAME_STATE_DEAD_BALL);
  for (int32_t index = 0; index < RULES_SITUATION_RAMPS; ++index)
    EXPECT_EQ(Rules_GetSituationRamp(index, 0.55f), 0.0f) << index;
}

// Only an event 117 whose value is 8, in the actor's current clip, makes
// him the watched shooter (kind 4); other events, values or clips leave the
// watch as it was.
TEST_F(TRACKERS, AClipsEvent117WithValue8WatchesItsShooter) {
  struct CASE {
    std::vector<CLIP_WRITER_EVENT> events;
    bool watched;
  };
  const CASE cases[] = {
      {{{117, 0.2f, {8}}}, true},
      {{{117, 0.2f, {3}}, {117, 0.6f, {8}}}, true},
      {{{117, 0.2f, {3}}}, false},
      {{{116, 0.2f, {8}}}, false},
      {{{117, 0.2f, {}}}, false},
  };
  GAME_ACTOR* shooter = Slot(Home(), 2);
  std::vector<std::unique_ptr<clip_fixture::WINDOW_CLIP>> clips;  // alive while the actor may blend from them
  for (const CASE& c : cases) {
    Rules_ResetTrackerState();
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    d.events = c.events;
    clips.push_back(std::make_unique<clip_fixture::WINDOW_CLIP>(d));
    Anim_PlayOnActorSimple(shooter, clips.back()->Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
    Rules_WatchAnimationEvent(shooter);
    EXPECT_EQ(Rules_GetWatchedPlayer(), c.watched ? shooter : nullptr) << c.events.size();
    EXPECT_EQ(Rules_GetTrackerState()->watched_kind, c.watched ? RULES_WATCH_KIND_EVENT : 0);
    Player_StepGameFrame(1.0f / 60.0f);  // the clip plays in the match frame
  }
  Rules_WatchAnimationEvent(nullptr);
  Rules_ResetTrackerState();
}

// A watched carrier answers the ball he holds; one without a ball is
// forgotten (the second with his companion word) unless a pass or
// hand-over is under way in live play.
TEST_F(TRACKERS, AWatchedCarrierAnswersHisBallOrIsForgotten) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* other = Slot(Home(), 2);
  Ball_SetHolder(ball, holder);
  RulesTrackerState* s = Rules_GetTrackerState();
  struct CASE {
    const char* name;
    bool holds;
    int32_t game_state, ball_state;
    bool kept;
  } cases[] = {
      {"holds the ball", true, GAME_STATE_LIVE, 1, true},
      {"pass in flight", false, GAME_STATE_LIVE, 5, true},
      {"hand-over", false, GAME_STATE_LIVE, 6, true},
      {"loose ball", false, GAME_STATE_LIVE, 7, false},
      {"pass outside live play", false, GAME_STATE_DEAD_BALL, 5, false},
  };
  for (const CASE& c : cases) {
    for (int32_t i = 0; i < 2; ++i) {
      GAME_ACTOR* carrier = c.holds ? holder : other;
      s->carriers[0] = s->carriers[1] = nullptr;
      s->carriers[i] = carrier;
      s->carrier_companion = 7;
      GameType_SetState(c.game_state);
      const int32_t state = ball->state;
      ball->state = c.ball_state;
      GAME_BALL* got = i == 0 ? Rules_GetWatchedBall1() : Rules_GetWatchedBall2();
      ball->state = state;
      EXPECT_EQ(got, c.holds ? ball : nullptr) << c.name << " " << i;
      EXPECT_EQ(s->carriers[i], c.kept ? carrier : nullptr) << c.name << " " << i;
      EXPECT_EQ(s->carrier_companion, i == 1 && !c.kept ? 0 : 7) << c.name << " " << i;
    }
  }
  s->carriers[0] = s->carriers[1] = nullptr;
  EXPECT_EQ(Rules_GetWatchedBall1(), nullptr) << "nobody watched";
  EXPECT_EQ(Rules_GetWatchedBall2(), nullptr);
}

TEST_F(TRACKERS, TheWatchedShooterLastsWhileTheBallIsHeldShotOrThrownInLivePlay) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* shooter = Slot(Home(), 2);
  RulesTrackerState* s = Rules_GetTrackerState();
  const int32_t saved = ball->state;
  for (int32_t game_state : {GAME_STATE_LIVE, GAME_STATE_DEAD_BALL})
    for (int32_t ball_state = 0; ball_state < 10; ++ball_state) {
      s->watched = shooter;
      s->watched_kind = RULES_WATCH_KIND_EVENT;
      GameType_SetState(game_state);
      ball->state = ball_state;
      Rules_ExpireWatchedShooter();
      const bool kept = game_state == GAME_STATE_LIVE && RULES_WATCHED_SHOOTER_STATES[ball_state] != 0;
      EXPECT_EQ(s->watched, kept ? shooter : nullptr) << game_state << " " << ball_state;
      EXPECT_EQ(s->watched_kind, kept ? RULES_WATCH_KIND_EVENT : 0) << game_state << " " << ball_state;
    }
  ball->state = saved;
  // Held, shot, shot over and the two special throws keep the watch.
  for (int32_t k : {1, 3, 4, 5, 6}) EXPECT_NE(RULES_WATCHED_SHOOTER_STATES[k], 0) << k;
  for (int32_t k : {0, 2, 7, 8, 9}) EXPECT_EQ(RULES_WATCHED_SHOOTER_STATES[k], 0) << k;
}

TEST_F(TRACKERS, FiveTrackerSlotsThenNothingStored) {
  int32_t trackers[6];
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Rules_RegisterTracker(&trackers[i]), i + 1);
  EXPECT_EQ(Rules_RegisterTracker(&trackers[5]), 5);
  EXPECT_EQ(Rules_IsTrackerRegistered(&trackers[5]), 0);
  EXPECT_EQ(Rules_IsTrackerRegistered(&trackers[4]), 1);
  EXPECT_EQ(Rules_IsTrackerRegistered(nullptr), 0);
  Rules_ResetState();  // a new game starts with free slots
  EXPECT_EQ(Rules_IsTrackerRegistered(&trackers[0]), 0);
  EXPECT_EQ(Rules_RegisterTracker(&trackers[5]), 1);
}

// The trip's word by the shots left (kind 7's single shot none); the
// contact player's record is spent on the trip.
TEST_F(TRACKERS, FreeThrowTripWordAndTheContactRecord) {
  struct CASE {
    int32_t left, kind, word;
  };
  RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  RulesTrackerState* s = Rules_GetTrackerState();
  for (const CASE& c : {CASE{1, 0, 1}, {1, 7, 0}, {2, 7, 2}, {3, 0, 3}, {0, 0, 0}, {4, 0, 0}}) {
    award.left = c.left;
    award.kind = c.kind;
    s->counter = 9;
    Rules_OnFreeThrowTrip();
    EXPECT_EQ(s->free_throw_word, c.word) << c.left << " " << c.kind;
    EXPECT_EQ(s->counter, 0);
  }
  s->contact = Slot(Home(), 2);
  s->contact_words[0] = 5;
  Rules_OnFreeThrowTrip();
  EXPECT_EQ(s->contact, nullptr);
  EXPECT_EQ(s->contact_words[0], 0);

  // Clearing the subjects: the actor leaves A or B, the other moves to the
  // previous contact slot when he is the contact player.
  Rules_SetSubjectA(Slot(Home(), 1));
  Rules_SetSubjectB(Slot(Home(), 3));
  s->contact = Slot(Away(), 1);
  Rules_ClearTrackerSubjects(Slot(Home(), 1), Slot(Away(), 1));
  EXPECT_EQ(Rules_GetSubjectA(), nullptr);
  EXPECT_EQ(Rules_GetSubjectB(), Slot(Home(), 3));
  EXPECT_EQ(s->previous_contact, Slot(Away(), 1));
  EXPECT_EQ(s->contact, nullptr);
}

// The previous call answers for less than 2 s after the new one came.
TEST_F(TRACKERS, LastCallWindow) {
  RulesCoachCall first{{1, 2, 3}, {}};
  first.body[71] = 0xAB;
  RulesCoachCall second{{4, 5, 6}, {}};
  GameTimer_SetRootSeconds(10.0f);
  Rules_StoreCoachCall(&first);
  Rules_StoreCoachCall(&second);
  struct CASE {
    float after;
    int32_t a;
  };
  for (const CASE& c : {CASE{1.9f, 1}, CASE{2.0f, 4}}) {
    GameTimer_SetRootSeconds(10.0f + c.after);
    int32_t a = 0, b = 0, w = 0;
    uint8_t body[RULES_CALL_BODY_BYTES] = {};
    Rules_GetLastCall(&a, &b, &w, body);
    EXPECT_EQ(a, c.a) << c.after;
    EXPECT_EQ(b, c.a + 1);
    EXPECT_EQ(w, c.a + 2);
    EXPECT_EQ(body[71], c.a == 1 ? 0xAB : 0) << c.after;
  }
  Rules_SetCallValue(-1);
  Rules_SetCallValue(9);
  EXPECT_EQ(Rules_GetCoachCallState()->current.words[0], 9);

  RulesCallText text{};
  std::memset(&text, 'x', sizeof text);
  Rules_ResetCoachCall(&text);
  EXPECT_EQ(text.texts[0][0], '\0');
  EXPECT_EQ(text.texts[1][RULES_CALL_TEXT_BYTES - 1], '\0');
  EXPECT_EQ(text.words[2], 0);
}

// A play-list item's level answers only in call modes 3 and 4.
TEST_F(TRACKERS, PlayLevelsInTheCallModes) {
  struct CASE {
    uint32_t flags;
    int32_t level;
  };
  RULES_PLAY_ITEM item{};
  for (const CASE c : {CASE{0x400u, 0}, {0x800u, 1}, {0x1000u, 3}, {0x2000u, 4}, {0x0u, 1}, {0x1400u, 0}}) {
    item.flags = c.flags | RULES_PLAY_ITEM_TAKEN;
    Rules_SetCoachCallMode(2);
    EXPECT_EQ(Rules_GetPlayLevel(&item), 1) << c.flags;
    for (int32_t mode : {3, 4}) {
      Rules_SetCoachCallMode(mode);
      EXPECT_EQ(Rules_GetPlayLevel(&item), c.level) << c.flags << " " << mode;
    }
  }
  EXPECT_EQ(Rules_GetPlayLevel(nullptr), 1);
  EXPECT_EQ(Rules_IsCoachCallActive(), 1);
  Rules_ResetState();
  EXPECT_EQ(Rules_IsCoachCallActive(), 0) << "a new game starts without a call";
}

// The first set bit chooses the rating; the pick keeps the first of equals
// and takes only the slots of the low five bits.
TEST_F(TRACKERS, BestPlayerByTheFlagChosenRating) {
  GAME_ACTOR* two = Slot(Home(), 2);
  const PLAYERDATA* row = Actor_GetPlayerRow(two);
  EXPECT_EQ(Rules_GetRatingByFlags(two, 0x20u | 0x1000u), RosterRecord_GetFieldByIndex(row, 2));
  EXPECT_EQ(Rules_GetRatingByFlags(two, 0x1000u), RosterRecord_GetFieldByIndex(row, 31));
  EXPECT_EQ(Rules_GetRatingByFlags(two, 0x80u | 0x100u), RosterRecord_GetCompositeRating(row));
  EXPECT_EQ(Rules_GetRatingByFlags(two, 0x400u | 0x800u), RosterRecord_GetLevelCompositeRating(row)) << "the second composite";
  EXPECT_EQ(Rules_GetRatingByFlags(two, 0u), 0) << "the overall fraction truncates to 0";

  GAME_ACTOR* best = nullptr;
  int32_t best_rating = -1;
  for (int32_t slot = 1; slot <= 5; ++slot) {
    const int32_t r = Rules_GetRatingByFlags(Slot(Home(), slot), 0x40u);
    if (r > best_rating) best = Slot(Home(), slot), best_rating = r;
  }
  EXPECT_EQ(Rules_PickBestPlayer(Home(), 0x40u), best);
  EXPECT_EQ(Rules_PickBestPlayer(Home(), 0x40u | 0x4u), Slot(Home(), 3)) << "slot 3 only";
  EXPECT_EQ(Rules_PickBestPlayer(nullptr, 0x40u), nullptr);
}

// The item's play names its players: the fixed one only under call
// states 3 and 4, else the best of the second side for the entry's slots;
// an entry's kind must match under the mask.
TEST_F(TRACKERS, PlayPlayersOfAListItem) {
  RULES_PLAY_ITEM items[3] = {};
  items[0].play = 3;  // post up: called centre (fixed slot 5), partner from the wing
  items[1].play = 0;  // no play
  items[2].play = RULES_PLAY_RECORDS + 1;
  Rules_SetPlayRowItems(2, items, 3);
  const RULES_PLAY_ENTRY& called = Rules_GetCallTable(3)->entries[0];
  const RULES_PLAY_ENTRY& partner = Rules_GetCallTable(3)->entries[1];
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 0, 2u, 2u), Slot(Away(), 5));
  EXPECT_EQ(Rules_GetPlayPlayer(4, 2, 0, 2u, 2u), Slot(Away(), 5));
  EXPECT_EQ(Rules_GetPlayPlayer(0, 2, 0, 2u, 2u), Rules_PickBestPlayer(Away(), called.slot_mask));
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 0, 3u, 1u), Rules_PickBestPlayer(Away(), partner.slot_mask));
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 0, 4u, 4u), nullptr) << "no entry of that kind";
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 1, 2u, 2u), nullptr) << "an item without a play";
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 2, 2u, 2u), nullptr) << "a play past the table";
  EXPECT_EQ(Rules_GetPlayPlayer(3, 2, 3, 2u, 2u), nullptr) << "past the row";
  Rules_SetCoachCallMode(4);
  EXPECT_EQ(Rules_GetPlayPlayerDefault(2, 0), Slot(Away(), 5));
  Rules_SetPlayRowItems(2, nullptr, 0);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Rules_GetPlayerBySlotMask(i), Slot(Home(), i + 1)) << i;
  EXPECT_EQ(Rules_GetPlayerBySlotMask(5), nullptr);
}

// The active pick reaches the bench, only players flagged on court, and
// all drops the slot test; the coach may call a player only in modes 3,
// 4 and 6 and not one skipped, a spectator or unavailable.
TEST_F(TRACKERS, ActivePicksAndCallablePlayers) {
  GAME_ACTOR* bench = Home()->first_bench;
  ASSERT_NE(bench, nullptr);
  PLAYER_GAME_STATE* g = Player_GetActorGameState(bench);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Rules_PickBestActivePlayer(Home(), 0x40u | 0x1u, 0), Slot(Home(), 1));
  const uint32_t saved = g->game_flags;
  g->game_flags |= PLAYER_GAME_ON_COURT;
  GAME_ACTOR* best = Rules_PickBestActivePlayer(Home(), 0x40u, 1);
  int32_t best_rating = -1;
  for (GAME_ACTOR* a : {Slot(Home(), 1), Slot(Home(), 2), Slot(Home(), 3), Slot(Home(), 4), Slot(Home(), 5), bench})
    best_rating = std::max(best_rating, Rules_GetRatingByFlags(a, 0x40u));
  EXPECT_EQ(Rules_GetRatingByFlags(best, 0x40u), best_rating);
  g->game_flags = saved & ~PLAYER_GAME_ON_COURT;
  EXPECT_NE(Rules_PickBestActivePlayer(Home(), 0x40u, 1), bench);
  g->game_flags = saved;

  GAME_ACTOR* p = Slot(Home(), 2);
  struct CASE {
    int32_t mode;
    uint32_t flags;
    int32_t availability;
    int32_t want;
  };
  PLAYER_GAME_STATE* pg = Player_GetActorGameState(p);
  const uint32_t flags = p->flags;
  for (const CASE& c : {CASE{3, 0, 0, 1}, {4, 0, 0, 1}, {6, 0, 0, 1}, {0, 0, 0, 0}, {2, 0, 0, 0}, {5, 0, 0, 0},
                        {3, ACTOR_FLAG_SKIP, 0, 0}, {4, ACTOR_FLAG_SPECTATOR, 0, 0}, {6, 0, 2, 0}}) {
    Rules_SetCoachCallMode(c.mode);
    p->flags = flags | c.flags;
    pg->availability = c.availability;
    EXPECT_EQ(Rules_CanCoachCallPlayer(p), c.want) << c.mode << " " << c.flags << " " << c.availability;
  }
  p->flags = flags;
  pg->availability = 0;
  EXPECT_EQ(Rules_CanCoachCallPlayer(nullptr), 0);

  // A team's setting call: the flag and an offence phase of 3 or 4.
  const int32_t phase = Home()->control->phase;
  for (int32_t ph = 0; ph <= 6; ++ph) {
    Home()->control->phase = ph;
    EXPECT_EQ(Rules_IsTeamSettingCall(Home(), 1), ph == 3 || ph == 4 ? 1 : 0) << ph;
    EXPECT_EQ(Rules_IsTeamSettingCall(Home(), 0), 0) << ph;
  }
  Home()->control->phase = phase;
  EXPECT_EQ(Rules_IsTeamSettingCall(nullptr, 1), 0);
}

// A coach-call mode runs its table entry: nothing, one of the two
// clipboard refreshes, or the redraw flag only in overlay states 4 and 5.
namespace coach_modes {
int32_t panels = 0, calls = 0, redraws = 0, overlay = 0;
}
TEST_F(TRACKERS, CoachCallModesTellTheClipboard) {
  namespace C = coach_modes;
  RULES_COACH_CALL_SERVICES s{};
  s.Overlay_RefreshClipboardPanels = [] { ++C::panels; };
  s.Overlay_RefreshClipboardCall = [] { ++C::calls; };
  s.Overlay_GetState = [] { return C::overlay; };
  s.Overlay_SetRedraw = [] { ++C::redraws; };
  Rules_SetCoachCallServices(&s);
  struct CASE {
    int32_t mode, overlay, panels, calls, redraws;
  };
  for (const CASE& c : {CASE{0, 4, 0, 0, 0}, {1, 0, 1, 0, 0}, {2, 0, 0, 1, 0}, {3, 4, 0, 0, 1}, {4, 5, 0, 0, 1},
                        {3, 3, 0, 0, 0}, {5, 0, 1, 0, 0}, {6, 0, 0, 1, 0}}) {
    C::panels = C::calls = C::redraws = 0;
    C::overlay = c.overlay;
    Rules_SetCoachCallMode(c.mode);
    Rules_OnCoachCallMode(Slot(Home(), 1));
    EXPECT_EQ(C::panels, c.panels) << c.mode;
    EXPECT_EQ(C::calls, c.calls) << c.mode;
    EXPECT_EQ(C::redraws, c.redraws) << c.mode << " " << c.overlay;
  }
  Rules_SetCoachCallServices(nullptr);
  Rules_OnCoachCallMode(Slot(Home(), 1));  // nothing to tell: no crash
}

// The shot dispatch forgets subjects A and B, marks the shot start,
// watches a shooter whose clip carries the watch event and hands the
// contesting defender to the trackers.
TEST_F(TRACKERS, ShotDispatchClearsSubjectsAndMarksTheStart) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{117, 0.2f, {8}}};
  clip_fixture::WINDOW_CLIP clip(d);
  Anim_PlayOnActorSimple(Slot(Home(), 1), clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  Rules_SetSubjectA(Slot(Home(), 1));
  Rules_SetSubjectB(Slot(Home(), 2));
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  ball->flags |= 0x200u;  // a counting shot
  EXPECT_EQ(Rules_DispatchShotSituation(ball, Slot(Home(), 1), 0.0f, 0.9f, Slot(Away(), 3), 0.0f), 1);
  EXPECT_EQ(Rules_GetSubjectA(), nullptr);
  EXPECT_EQ(Rules_GetSubjectB(), nullptr);
  EXPECT_EQ(Rules_GetTrackerState()->shot_start, 1);
  EXPECT_EQ(Rules_GetWatchedPlayer(), Slot(Home(), 1));
  GAME_ACTOR* strong = nullptr;
  GAME_ACTOR* partial = nullptr;
  Rules_GetContestDefenders(&strong, &partial);
  EXPECT_EQ(strong, Slot(Away(), 3)) << "contest b 0.9 is a strong contest";
}

// The pass line is asked only of the watched team; the ball's travel
// carried to that team's baseline (z = direction x 1432.56) is inside
// only in front of the ball and within |x| <= 762.
TEST_F(TRACKERS, PassLineMeetsTheBaselineInsideOrNot) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  GAME_ACTOR* object = Slot(Home(), 2);
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  struct CASE {
    float x, z, vx, vz;
    int32_t want;
  };
  Rules_SetSubjectA(Slot(Home(), 1));
  for (const CASE& c : {CASE{0, 0, 0, 500, 0}, {0, 0, 200, 500, 0}, {0, 0, 300, 500, 1}, {0, 0, 0, -500, 1},
                        {700, 1000, 50, 500, 0}, {700, 1000, 300, 500, 1}, {0, 0, 500, 0, 1}}) {
    ball->position[0] = c.x;
    ball->position[2] = d * c.z;
    ball->velocity[0] = c.vx;
    ball->velocity[2] = d * c.vz;
    EXPECT_EQ(Rules_IsPassLineInside(object), c.want) << c.x << " " << c.z << " " << c.vx << " " << c.vz;
  }
  EXPECT_EQ(Rules_IsPassLineInside(Slot(Away(), 2)), 0) << "not the watched team";
  Rules_SetSubjectA(nullptr);
  EXPECT_EQ(Rules_IsPassLineInside(object), Home() == Rules_GetState()->defence ? 1 : 0)
      << "without a subject the defence is watched";
}

}  // namespace situation_trackers_test
