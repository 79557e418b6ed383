// What the situation trackers and the clipboard share with the rules: the
// situation ramps, the tracker slots and subjects, a free-throw trip's
// word, the coach's last call window, a play item's level and the
// best-player pick by a flag-chosen rating.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/coach_calls.h"
#include "gameplay/rules/play_lists.h"
#include "gameplay/rules/scoring_state.h"
#include "gameplay/rules/shot_ramps.h"
#include "gameplay/rules/situation_trackers.h"
#include "league/records/composite_ratings.h"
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
    GameType_SetState(GAMETYPE_STATE_LIVE);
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
  GameType_SetState(GAMETYPE_STATE_THROW_IN);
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

}  // namespace situation_trackers_test
