/*
 * Puts camera operators and cheerleaders through state switches with hand-made clips, then reads
 * back the clip, state and parameter words that result. A clip's event 97 carries a seat number;
 * the search offers the clip only to an actor in that seat state and starts it at the event's
 * time. Tests lend their local clips to shared reference tables, which TearDown empties again.
 * Group starts go to a stub that keeps just the number of actors, which is how a pair is told from
 * a trio.
 */
#include "gameplay/anim/courtside/courtside_states.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/math/random.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace courtside_states_test {

using clip_fixture::WINDOW_CLIP;

// A one-second clip whose event 97 names the seat state at the time.
std::unique_ptr<WINDOW_CLIP> SeatClip(uint32_t seat, float time) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events.push_back({ANIM_SPECTATOR_SEAT_EVENT, time, {seat}});
  return std::make_unique<WINDOW_CLIP>(d);
}

class CourtsideStates : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    // A fixed seed makes the random clip and group choices repeat from run to run, so the counted
    // results below are stable.
    Util_GetGameRandomGenerator().Seed(57);
    // Everyone far apart until a test places them.
    float x = 3000.0f;
    for (int32_t kind : {ACTOR_KIND_CHEERLEADER, ACTOR_KIND_CAMERA_OPERATOR})
      for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
        Place(a, x, 0.0f);
        x += 2000.0f;
        a->anim_state->seat_state = 1;
      }
  }
  // The clips die with the test body, but the tables that point at them outlive it. Without this
  // reset the next test could reach a destroyed clip.
  void TearDown() override {
    Anim_SetCourtsideServices(nullptr);
    *Anim_GetPerformerRefs() = ANIM_PERFORMER_REFS{};
    for (ANIM_REF& r : SPECTATOR_FIRST_SEAT_CLIP) r.animation = nullptr;
    MATCH_TEST::TearDown();
  }
  // Counts from 0 along the list of that kind and returns null when the list is too short.
  static GAME_ACTOR* Nth(int32_t kind, int32_t n) {
    GAME_ACTOR* a = Actor_GetKindHead(kind);
    while (a && n-- > 0) a = Actor_GetNextOfKind(a);
    return a;
  }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
};

TEST_F(CourtsideStates, AOneEntryListIsSearchedAndStartsAtItsSeatEvent) {
  auto clip = SeatClip(1, 0.4f);
  SPECTATOR_FIRST_SEAT_CLIP[0].animation = clip->Clip();
  GAME_ACTOR* s = Nth(ACTOR_KIND_CAMERA_OPERATOR, 0);
  float start = -1.0f;
  EXPECT_EQ(Anim_PickSpectatorClip(s, SPECTATOR_FIRST_SEAT_CLIP, 1, &start), clip->Clip());
  EXPECT_FLOAT_EQ(start, 0.4f);
  s->anim_state->seat_state = 2;  // the clip is made for another pose
  EXPECT_EQ(Anim_PickSpectatorClip(s, SPECTATOR_FIRST_SEAT_CLIP, 1, &start), nullptr);

  // The fidget of seat 0 plays it from the event's time.
  s->anim_state->seat_state = 1;
  Actor_AsStaff(s)->kind_index = 0;
  Actor_AsStaff(s)->kind_word = 0;
  s->controller->requested_move = 155;
  // The clip is read straight after the switch with no update between, so the state has to pick it
  // on entry.
  Anim_SwitchState(s, &ANIM_STATE_SPECTATOR_FIDGET);
  EXPECT_EQ(Playing(s), clip->Clip());
  EXPECT_TRUE(s->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
}

TEST_F(CourtsideStates, NeighboursNeverShareAClipThroughTheSearch) {
  auto x = SeatClip(1, 0.1f), y = SeatClip(1, 0.2f);
  ANIM_REF list[2] = {{1u, {}}, {2u, {}}};
  list[0].animation = x->Clip();
  list[1].animation = y->Clip();
  GAME_ACTOR* a = Nth(ACTOR_KIND_CAMERA_OPERATOR, 0);
  GAME_ACTOR* b = Nth(ACTOR_KIND_CAMERA_OPERATOR, 1);
  Place(a, 0.0f, 0.0f);
  a->anim_player->layer_a->clip = x->Clip();
  struct CASE {
    float distance;
    bool x_seen;
  } cases[] = {{900.0f, false}, {914.0f, false}, {930.0f, true}};
  // Actor a plays x at the origin. At 900 and 914 cm b never gets x, at 930 cm he does, so the
  // limit lies between 914 and 930. Clip y stays free throughout, which is why a null result is a
  // failure at any distance.
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.distance);
    Place(b, c.distance, 0.0f);
    bool saw_x = false;
    // The pick is random, so a single call could miss x by chance; 40 calls make its absence
    // meaningful.
    for (int32_t i = 0; i < 40; ++i) {
      float start = 0.0f;
      const ANIM_CLIP* got = Anim_PickSpectatorClip(b, list, 2, &start);
      ASSERT_NE(got, nullptr);
      saw_x |= got == x->Clip();
    }
    EXPECT_EQ(saw_x, c.x_seen);
  }
}

TEST_F(CourtsideStates, PerformerRoutinesAndTheRecordWord) {
  auto p = SeatClip(0, 0.0f);
  ANIM_PERFORMER_REFS* refs = Anim_GetPerformerRefs();
  // All routines of the move share one clip, so the check does not depend on which is drawn.
  for (ANIM_REF& r : refs->move159) r.animation = p->Clip();
  GAME_ACTOR* actor = Nth(ACTOR_KIND_CHEERLEADER, 0);
  Place(actor, 0.0f, 400.0f);
  // Alone, a group move plays a move-159 routine facing the centre line.
  for (int32_t move : {164, 165}) {
    SCOPED_TRACE(move);
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    actor->controller->requested_move = move;
    Anim_SwitchState(actor, &StateMoves164);
    EXPECT_EQ(actor->anim_state->desc, &ANIM_STATE_PERFORMER_ROUTINE);
    EXPECT_EQ(Playing(actor), p->Clip());
    EXPECT_EQ(Anim_StateParams<ANIM_PERFORMER_WORDS>(actor->anim_state)->facing, 0x8000);
  }
  // A performer with its record word set has no routine of its own.
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  // Clears the clip left by the routines above; otherwise a null result could not show that
  // nothing was started.
  actor->anim_player->layer_a->clip = nullptr;
  Actor_AsStaff(actor)->cleared_word = 1;
  actor->controller->requested_move = 159;
  Anim_SwitchState(actor, &ANIM_STATE_PERFORMER_ROUTINE);
  // Free movement again (the move state hands on to locomotion at once).
  EXPECT_NE(actor->anim_state->desc, &ANIM_STATE_PERFORMER_ROUTINE);
  EXPECT_EQ(Playing(actor), nullptr);
}

namespace {
int32_t last_count = 0;
int32_t RecordPlayback(MULTIANIM_PLAYBACK_START* start) {
  last_count = start->count;
  return 1;
}
}  // namespace

TEST_F(CourtsideStates, TwoFreePerformersFormATrioByMove) {
  auto clip = SeatClip(0, 0.0f);
  ANIM_PERFORMER_REFS* refs = Anim_GetPerformerRefs();
  for (ANIM_REF* r : {&refs->pair[0], &refs->pair[1], &refs->trio164[0], &refs->trio164[1], &refs->trio165[0],
                      &refs->trio165[1]})
    r->animation = clip->Clip();
  ANIM_COURTSIDE_SERVICES services = {};
  services.MultiAnim_StartPlayback = RecordPlayback;
  Anim_SetCourtsideServices(&services);
  GAME_ACTOR* actor = Nth(ACTOR_KIND_CHEERLEADER, 0);
  GAME_ACTOR* a = Nth(ACTOR_KIND_CHEERLEADER, 1);
  GAME_ACTOR* b = Nth(ACTOR_KIND_CHEERLEADER, 2);
  Place(actor, 0.0f, 400.0f);
  Place(a, 200.0f, 400.0f);
  Place(b, -300.0f, 400.0f);
  struct CASE {
    int32_t move;
    // Move 165 must form a trio in all 200 starts. Move 164 does so about half the time, and the
    // band of 30 either side of 100 leaves room for the spread of the draws.
    int32_t low, high;  // trios of 200 starts
  } cases[] = {{165, 200, 200}, {164, 70, 130}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.move);
    int32_t trios = 0;
    for (int32_t i = 0; i < 200; ++i) {
      // The last start left a, and perhaps b, in the turn-and-leave state. Resetting all three
      // makes them available again and keeps the checks below from passing on an old state.
      for (GAME_ACTOR* g : {actor, a, b}) Anim_SwitchState(g, &ANIM_STATE_MOVE);
      actor->controller->requested_move = c.move;
      // Reset before the switch, so a start that never reaches the stub shows up as 0 and not as
      // the previous count.
      last_count = 0;
      Anim_SwitchState(actor, &StateMoves164);
      ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_TURN_AND_LEAVE);
      if (last_count == 3) {
        ++trios;
        EXPECT_EQ(b->anim_state->desc, &ANIM_STATE_TURN_AND_LEAVE);
      } else {
        ASSERT_EQ(last_count, 2);
        EXPECT_EQ(Anim_StateParams<ANIM_TURN_AND_LEAVE_WORDS>(a->anim_state)->partner, actor);
      }
    }
    EXPECT_GE(trios, c.low);
    EXPECT_LE(trios, c.high);
  }
  // A performer farther than 609.6 cm is not free.
  Place(a, 700.0f, 400.0f);
  Place(b, -700.0f, 400.0f);
  EXPECT_EQ(Anim_FindFreePerformer(actor, actor), nullptr);
}

}  // namespace courtside_states_test
