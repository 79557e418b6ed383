/*
 * Tests how a reaction is chosen, entered, counted down and left. A move and a seat select a list
 * by at most one random draw; an entry of that list is then picked if its condition flags, the
 * clips of team-mates and the court boundary allow it. Entering the state plays the clip and sets
 * the activity mode, and later updates end the state or hand it to another move. The fixture
 * replaces the outside services with recorders writing to one shared object, and the tests swap
 * their own arrays into the shared reaction lists, which TearDown restores.
 */
#include "gameplay/anim/courtside/reaction_anims.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/teamai/core/activity_modes.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace reaction_anims_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

// One second, root held at standing height; loops or not.
CLIP_DESCRIPTION StandClip(uint32_t flags) {
  CLIP_DESCRIPTION d = Plain(31);
  d.flags = flags;
  for (CLIP_WRITER_ROOT_KEY& k : d.root_keys) k.y = 100.0f;
  return d;
}

// The service lambdas capture nothing, so they report through one object at namespace scope,
// cleared in SetUp. A capture value still at -1 means that the service was not called.
struct CALLS {
  int32_t codes[4] = {};
  int32_t code_count = 0;
  int32_t state_word = 0;
  int32_t capture_kind = -1, capture_channel = -1;
};
CALLS calls;

class REACTION_ANIMS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    calls = CALLS{};
    GameTimer_SetRootSeconds(10.0f);
    Util_GetGameRandomGenerator().Seed(31);
    TeamAI_ResetActivityModes();
    CourtEval_ResetCaptureRequests();
    ANIM_REACTION_SERVICES sv = {};
    sv.Team_GetStateWord = [](const TEAM_GAME_RECORD*) { return calls.state_word; };
    sv.GameType_SetReactionStateByCode = [](GAME_ACTOR*, int32_t code) {
      // Only the first four codes are stored, and the count stops at 4 with them, so it is not a
      // full tally of calls beyond that.
      if (calls.code_count < 4) calls.codes[calls.code_count++] = code;
    };
    Anim_SetReactionServices(&sv);
    ANIM_HANDLER_SERVICES hs = {};
    hs.Replay_FindCaptureRecord = [](int32_t kind, int32_t channel, GAME_ACTOR*, int32_t) {
      calls.capture_kind = kind;
      calls.capture_channel = channel;
    };
    Anim_SetHandlerServices(&hs);
    // Everybody far apart on the court, standing, unscaled.
    float x = -700.0f;
    // Columns run from x -700 to 700 in steps of 100 and then wrap, while z grows by 25 cm per
    // actor id. Actors without physics have no position to set and are skipped.
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (!a->physics) continue;
      Place(a, x, -1300.0f + 25.0f * static_cast<float>(a->id));
      x = x > 600.0f ? -700.0f : x + 100.0f;
      a->scale = 1.0f;
      if (a->anim_state) a->anim_state->seat_state = ANIM_SEAT_STANDING;
    }
    p1 = Slot(Home(), 1);
    p2 = Slot(Home(), 2);
    bench = Home()->first_bench;
    ASSERT_TRUE(p1 && p2 && bench);
  }
  void TearDown() override {
    // The lists are shared and may still point at an entry array from the finished test's stack,
    // so they must be restored before anything else reads them.
    Anim_RestoreReactionLists();
    Anim_SetReactionServices(nullptr);
    Anim_SetHandlerServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // Installs one list for every move.
  void InstallEverywhere(REACTION_ENTRY* entries, int32_t count) {
    // The list keeps the pointer, not a copy of the entries. The array must therefore outlive its
    // use, and a later edit of its flags or reach takes effect at once.
    for (REACTION_LIST& l : Anim_GetReactionLists()->lists) l = {entries, count};
  }
  // The requested move has to be set before the switch, because the state reads it on entry. The
  // move index is written afterwards, as the move that is now current.
  static void Enter(GAME_ACTOR* a, int32_t move) {
    a->controller->requested_move = move;
    Anim_SwitchState(a, &ANIM_STATE_REACTION);
    a->anim_state->move_index = move;
  }
  // Clears the request and the move lock that a reaction sets, so neither carries over into the
  // next entry.
  static void Leave(GAME_ACTOR* a) {
    a->controller->requested_move = 0;
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    a->anim_state->move_index = 0;
  }
  static const ANIM_CLIP* Playing(const GAME_ACTOR* a) { return a->anim_player->layer_a->clip; }
  static ANIM_REACTION_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<ANIM_REACTION_WORDS>(a->anim_state); }
  // Advances the clock first, so that the update sees this step's length. Only the given actor's
  // reaction is updated, not a whole frame.
  static void Step(GAME_ACTOR* a, float dt) {
    GameTimer_StepRoot(dt);
    Anim_UpdateReaction(a);
  }

  // The looping clips have the same content; the tests tell them apart by address alone, which
  // shows which entry was chosen.
  WINDOW_CLIP loop{StandClip(ANIM_CLIP_LOOPS)};
  WINDOW_CLIP loop2{StandClip(ANIM_CLIP_LOOPS)};
  WINDOW_CLIP loop3{StandClip(ANIM_CLIP_LOOPS)};
  WINDOW_CLIP once{StandClip(0)};
  ANIM_REF refs[3] = {{1u, {}}, {2u, {}}, {3u, {}}};
  GAME_ACTOR* p1 = nullptr;
  GAME_ACTOR* p2 = nullptr;
  GAME_ACTOR* bench = nullptr;
};

TEST_F(REACTION_ANIMS_TEST, WithoutATeamNothingPlaysAndTheCountdownOrTheStickEndsTheState) {
  refs[0].animation = loop2.Clip();
  REACTION_ENTRY u[] = {{&refs[0], 0u, 5, 0.0f, 0.0f}};
  InstallEverywhere(u, 1);
  TEAM_GAME_RECORD* team = p1->team;
  p1->team = nullptr;
  EXPECT_EQ(Anim_PickReactionEntry(p1, u, 1), nullptr);

  // The list offers loop2 while the actor already plays loop. Finding loop after the entry
  // therefore proves that no reaction clip was started.
  Anim_PlayOnActorSimple(p1, loop.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  Enter(p1, 143);
  EXPECT_EQ(p1->anim_state->desc, &ANIM_STATE_REACTION);
  EXPECT_EQ(Playing(p1), loop.Clip());
  EXPECT_EQ(Words(p1)->move, 143);
  EXPECT_FLOAT_EQ(Words(p1)->countdown, 4.0f);
  // The countdown starts at 4 s. Three steps of 1 s leave 1 s and the state still runs; the fourth
  // uses it up and ends the state, which also releases the move lock.
  for (int32_t k = 0; k < 3; ++k) Step(p1, 1.0f);
  EXPECT_EQ(p1->anim_state->desc, &ANIM_STATE_REACTION);
  Step(p1, 1.0f);
  EXPECT_NE(p1->anim_state->desc, &ANIM_STATE_REACTION);
  EXPECT_EQ(p1->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  EXPECT_EQ(calls.capture_kind, 1);
  EXPECT_EQ(calls.capture_channel, 0);

  // The stick ends it at once, unless the stop button is down.
  Enter(p1, 143);
  p1->controller->stick_magnitude = 0.3f;
  p1->controller->buttons = ANIM_BUTTON_STOP;
  Step(p1, 0.01f);
  EXPECT_EQ(p1->anim_state->desc, &ANIM_STATE_REACTION);
  p1->controller->buttons = 0;
  Step(p1, 0.01f);
  EXPECT_NE(p1->anim_state->desc, &ANIM_STATE_REACTION);
  p1->controller->stick_magnitude = 0.0f;
  p1->team = team;
}

TEST_F(REACTION_ANIMS_TEST, AListWithoutConditionsYieldsAnEntryUnlessDuplicateOrBoundaryRefuses) {
  refs[0].animation = loop.Clip();
  refs[1].animation = loop2.Clip();
  REACTION_ENTRY u[] = {{&refs[0], 0u, 5, 0.0f, 0.0f}, {&refs[1], 0u, 5, 0.0f, 0.0f}};
  InstallEverywhere(u, 2);
  std::set<const REACTION_ENTRY*> seen;
  // The pick is random, so the draws are gathered in a set: over 40 of them both entries have to
  // turn up.
  for (int32_t k = 0; k < 40; ++k) seen.insert(Anim_PickReactionEntry(p1, u, 2));
  EXPECT_EQ(seen, (std::set<const REACTION_ENTRY*>{&u[0], &u[1]}));

  Enter(p1, 143);
  const ANIM_CLIP* c = Playing(p1);
  EXPECT_TRUE(c == loop.Clip() || c == loop2.Clip());
  // The 5 is the code in both entries, so the check holds whichever of them was picked.
  EXPECT_EQ(calls.code_count, 1);
  EXPECT_EQ(calls.codes[0], 5);
  EXPECT_EQ(TeamAI_GetActivityModeRecord(p1)->mode, &ACTIVITY_MODE_REACT);
  EXPECT_EQ(p1->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, ANIM_STATE_MOVE_LOCK);
  const float rate = p1->anim_player->layer_a->rate;
  // An ordinary reaction plays at a rate drawn around 1, so that actors given the same length of
  // clip drift apart; the test checks the range and not a value.
  EXPECT_TRUE(rate >= 0.85f && rate < 1.15f) << rate;

  // Both clips already played by team-mates: nothing is allowed.
  Anim_PlayOnActorSimple(p2, c == loop.Clip() ? loop2.Clip() : loop.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  // Slot 1 plays one of the two clips and slot 2 now plays the other, so the duplicate test leaves
  // nothing for a third team-mate.
  GAME_ACTOR* p3 = Slot(Home(), 3);
  EXPECT_EQ(Anim_PickReactionEntry(p3, u, 2), nullptr);

  // Off the court and standing, a reach that walks back on refuses.
  Place(p3, 0.0f, 1450.0f);
  u[0].reach_z = u[1].reach_z = 0.0f;
  // Both team-mates move to a clip that is not in the list. This takes the duplicate test out of
  // play, so the boundary alone decides the next two picks.
  Anim_PlayOnActorSimple(p2, once.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  Anim_PlayOnActorSimple(p1, once.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  EXPECT_NE(Anim_PickReactionEntry(p3, u, 2), nullptr);
  // A reach is stored in the clip's own space and turned by the reaction facing, so the wanted
  // world step is turned back first. At facing 0 the reach is (0, -100); at half a turn it is (0,
  // 100), and both lead to z 1350.
  const int32_t f = Anim_ReactionFacing(p3, &u[0]);
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(f, &sn, &cs);
  for (REACTION_ENTRY& e : u) {  // world (0, -100): back onto the court
    e.reach_x = -sn * -100.0f;
    e.reach_z = cs * -100.0f;
  }
  EXPECT_EQ(Anim_PickReactionEntry(p3, u, 2), nullptr);
}

TEST_F(REACTION_ANIMS_TEST, TeamMatesNeverShareAnAnimationWithoutBit12) {
  refs[0].animation = loop.Clip();
  refs[1].animation = loop2.Clip();
  // The same rounds run with the duplicate test on and then off. With it on, no round may share a
  // clip; with it off, at least one of the 24 must, or the first result would prove nothing.
  for (uint32_t flags : {0u, REACTION_NO_DUPLICATE_TEST}) {
    REACTION_ENTRY u[] = {{&refs[0], flags, 5, 0.0f, 0.0f}, {&refs[1], flags, 5, 0.0f, 0.0f}};
    InstallEverywhere(u, 2);
    int32_t shared = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      Leave(p1);
      Leave(p2);
      // Both start from a clip outside the list, so the first player's old clip cannot block the
      // second, and the asserts below can tell that a reaction clip really started.
      Anim_PlayOnActorSimple(p1, once.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
      Anim_PlayOnActorSimple(p2, once.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
      Enter(p1, 143);
      Enter(p2, 143);
      ASSERT_NE(Playing(p1), once.Clip());
      ASSERT_NE(Playing(p2), once.Clip());
      if (Playing(p1) == Playing(p2)) ++shared;
    }
    if (flags) {
      EXPECT_GT(shared, 0);
    } else {
      EXPECT_EQ(shared, 0);
    }
  }
}

TEST_F(REACTION_ANIMS_TEST, AStandingBenchPlayerOffTheCourtOnlyGetsReactionsThatKeepHimOff) {
  refs[0].animation = loop.Clip();
  refs[1].animation = loop2.Clip();
  Place(bench, 800.0f, 0.0f);  // beyond the side line
  REACTION_ENTRY u[] = {{&refs[0], 0u, 5, 0.0f, 0.0f}, {&refs[1], 0u, 5, 0.0f, 0.0f}};
  const int32_t f = Anim_ReactionFacing(bench, &u[0]);
  float sn = 0.0f, cs = 1.0f;
  // With no z part, the world step (dx, 0) becomes (cs * dx, sn * dx) in clip space. The facing is
  // taken once and holds for both entries, which carry the same flags.
  Util_AngleSinCos(f, &sn, &cs);
  // The clip-space reach of a world displacement (dx, 0).
  const auto reach = [&](REACTION_ENTRY& e, float dx) {
    e.reach_x = cs * dx;
    e.reach_z = sn * dx;
  };
  reach(u[0], -150.0f);  // ends at 650: on the court
  reach(u[1], 150.0f);   // ends at 950: still off
  InstallEverywhere(u, 2);
  // Entry 0 would carry him onto the court, so whatever the seed, the pick has to fall on entry 1.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_EQ(Anim_PickReactionEntry(bench, u, 2), &u[1]) << seed;
  }
  // The two steps bracket the limit: ending at 740 still counts as off the court and ending at 720
  // counts as on it.
  reach(u[1], -60.0f);  // ends at 740: just off
  EXPECT_EQ(Anim_ReactionEntryAllowed(bench, &u[1]), 1);
  reach(u[1], -80.0f);  // ends at 720: on
  EXPECT_EQ(Anim_ReactionEntryAllowed(bench, &u[1]), 0);
  // Entry 0 still ends at 650, on the court. In these seat states the boundary is not applied and
  // the entry is allowed, while an actor who is getting up is treated like a standing one and
  // refused.
  for (int32_t seat : {1, 2, 8}) {
    bench->anim_state->seat_state = seat;
    EXPECT_EQ(Anim_ReactionEntryAllowed(bench, &u[0]), 1) << seat;
  }
  bench->anim_state->seat_state = ANIM_SEAT_GETTING_UP;
  EXPECT_EQ(Anim_ReactionEntryAllowed(bench, &u[0]), 0);
}

// Three steps of 0.5 s take a running countdown from 4 to 2.5, and a held one stays at 4. State
// word 3 holds it for the bench only: the first row has the same word on the court and still
// counts down. A clip that does not loop holds it in both places.
TEST_F(REACTION_ANIMS_TEST, TheCountdownStandsWhileANonLoopingClipPlaysOrTheBenchIsHeld) {
  const struct {
    bool loops;
    bool on_bench;
    int32_t state_word;
    float after;  // countdown after 1.5 s
  } cases[] = {{true, false, 3, 2.5f}, {false, false, 0, 4.0f}, {true, true, 3, 4.0f}, {true, true, 0, 2.5f},
               {false, true, 0, 4.0f}};
  for (const auto& c : cases) {
    refs[0].animation = c.loops ? loop.Clip() : once.Clip();
    // A player on the court may still play this clip from an earlier row. Without the flag the
    // bench player would be refused it as a duplicate.
    REACTION_ENTRY u[] = {{&refs[0], REACTION_NO_DUPLICATE_TEST, 5, 0.0f, 0.0f}};
    InstallEverywhere(u, 1);
    GAME_ACTOR* a = c.on_bench ? bench : p1;
    calls.state_word = c.state_word;
    Leave(a);
    Anim_PlayOnActorSimple(a, loop3.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    Enter(a, 143);
    ASSERT_EQ(Playing(a), refs[0].animation.get());
    for (int32_t k = 0; k < 3; ++k) Step(a, 0.5f);
    EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_REACTION);
    EXPECT_NEAR(Words(a)->countdown, c.after, 1e-4f) << c.loops << c.on_bench << c.state_word;
  }
}

TEST_F(REACTION_ANIMS_TEST, TheListFollowsTheMoveAndTheSeatByOneSeededDraw) {
  // In a row, a draw below the chance selects the first list and any other draw the second; a
  // chance of 0 means that no draw is made. The last two rows use moves outside 134 to 148, which
  // behave like move 134.
  const struct {
    int32_t move, seated;
    float chance;
    int32_t drawn, otherwise;
  } cases[] = {
      {134, 1, 0.2f, REACTION_LIST_A, REACTION_LIST_K},   {134, 0, 0.2f, REACTION_LIST_E, REACTION_LIST_N},
      {135, 1, 0.2f, REACTION_LIST_K, REACTION_LIST_L},   {135, 0, 0.2f, REACTION_LIST_N, REACTION_LIST_M},
      {136, 1, 0.1f, REACTION_LIST_L, REACTION_LIST_I},   {136, 0, 0.1f, REACTION_LIST_M, REACTION_LIST_O},
      {137, 1, 0.0f, REACTION_LIST_P, REACTION_LIST_P},   {137, 0, 0.0f, REACTION_LIST_P, REACTION_LIST_P},
      {138, 1, 0.4f, REACTION_LIST_J, REACTION_LIST_I},   {138, 0, 0.1f, REACTION_LIST_M, REACTION_LIST_O},
      {139, 1, 0.85f, REACTION_LIST_J, REACTION_LIST_I},  {139, 0, 0.9f, REACTION_LIST_M, REACTION_LIST_O},
      {140, 1, 0.25f, REACTION_LIST_Q, REACTION_LIST_R},  {140, 0, 0.05f, REACTION_LIST_E, REACTION_LIST_T},
      {141, 1, 0.15f, REACTION_LIST_B, REACTION_LIST_Q},  {141, 0, 0.15f, REACTION_LIST_E, REACTION_LIST_T},
      {142, 1, 0.25f, REACTION_LIST_B, REACTION_LIST_S},  {142, 0, 0.25f, REACTION_LIST_E, REACTION_LIST_T},
      {143, 1, 0.0f, REACTION_LIST_U, REACTION_LIST_U},   {143, 0, 0.0f, REACTION_LIST_U, REACTION_LIST_U},
      {144, 1, 0.1f, REACTION_LIST_C, REACTION_LIST_B},   {144, 0, 0.2f, REACTION_LIST_E, REACTION_LIST_H},
      {145, 1, 0.1f, REACTION_LIST_C, REACTION_LIST_A},   {145, 0, 0.0f, REACTION_LIST_E, REACTION_LIST_E},
      {146, 1, 0.05f, REACTION_LIST_A, REACTION_LIST_D},  {146, 0, 0.2f, REACTION_LIST_E, REACTION_LIST_F},
      {147, 1, 0.0f, REACTION_LIST_A, REACTION_LIST_A},   {147, 0, 0.0f, REACTION_LIST_G, REACTION_LIST_G},
      {148, 1, 0.95f, REACTION_LIST_V, REACTION_LIST_A},  {148, 0, 0.95f, REACTION_LIST_W, REACTION_LIST_E},
      {12, 1, 0.2f, REACTION_LIST_A, REACTION_LIST_K},    {160, 0, 0.2f, REACTION_LIST_E, REACTION_LIST_N},
  };
  constexpr int32_t kDraws = 4000;
  for (const auto& c : cases) {
    RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
    g.Seed(static_cast<uint32_t>(c.move * 2 + c.seated));
    int32_t drawn = 0;
    for (int32_t k = 0; k < kDraws; ++k) {
      // A copy taken before the call predicts what the call will draw, without disturbing the
      // generator under test.
      RANDOM_GENERATOR replay = g;
      const int32_t list = Anim_ChooseReactionList(c.move, c.seated);
      if (c.chance == 0.0f) {  // no draw at all
        ASSERT_EQ(list, c.otherwise) << c.move;
        // Both sides draw from copies, so equal values show that the call left the generator where
        // it was.
        ASSERT_EQ(replay.Next(), RANDOM_GENERATOR(g).Next()) << c.move;
        continue;
      }
      // Exactly one draw, compared with the chance.
      const bool below = Util_RandomBitsToFloat(static_cast<uint32_t>(replay.Next())) < c.chance;
      // After its one draw the copy must be in step with the real generator. A second draw, or
      // none, inside the call would make the next values differ.
      ASSERT_EQ(RANDOM_GENERATOR(replay).Next(), RANDOM_GENERATOR(g).Next()) << c.move;
      ASSERT_EQ(list, below ? c.drawn : c.otherwise) << c.move << " seated " << c.seated;
      drawn += below ? 1 : 0;
    }
    if (c.chance > 0.0f) {
      // At a chance of 0.4 the share over 4000 draws has a standard deviation of about 0.008, so
      // 0.03 is nearly four of them.
      EXPECT_NEAR(static_cast<float>(drawn) / kDraws, c.chance, 0.03f) << c.move;
    }
  }
}

// For a second coach, 135, 136, 138 and 139 become 134, 140 and 141 become 142, and 145 and 146
// become 144; the other moves in the table stay as they are. A player keeps all of them.
TEST_F(REACTION_ANIMS_TEST, SecondCoachesNarrowTheirMoves) {
  const int32_t cases[][2] = {{134, 134}, {135, 134}, {136, 134}, {138, 134}, {139, 134}, {137, 137},
                              {140, 142}, {141, 142}, {142, 142}, {143, 143}, {144, 144}, {145, 144},
                              {146, 144}, {147, 147}, {148, 148}};
  for (const auto& c : cases) {
    EXPECT_EQ(Anim_NarrowReactionMove(ACTOR_KIND_SECOND_COACH, c[0]), c[1]) << c[0];
    EXPECT_EQ(Anim_NarrowReactionMove(ACTOR_KIND_PLAYER, c[0]), c[0]);
  }
}

TEST_F(REACTION_ANIMS_TEST, EnterSetsTheModeTheReactionStateAndTheCue) {
  ActorAiRecord ai{};
  ActorReactionRecord rr{};
  // The records and the body used here live on the stack, so the player's own pointers are saved
  // and put back before the test returns.
  ActorAiRecord* const saved_ai = p1->ai_record;
  ActorReactionRecord* const saved_rr = p1->reaction_record;
  COLLISION_BODY* const saved_body = p1->body;
  Actor_SetAiRecords(p1, &ai, &rr);
  COLLISION_BODY body{};
  p1->body = &body;
  refs[0].animation = loop.Clip();
  REACTION_ENTRY watch[] = {{&refs[0], REACTION_WATCH | REACTION_NO_DUPLICATE_TEST, 0, 0.0f, 0.0f}};
  InstallEverywhere(watch, 1);
  // 7 serves as a marker: if it is still there after the entry, the move did not set a reaction
  // state. Moves 146 and 148 are expected to leave it alone.
  rr.state_code = 7;
  Enter(p1, 138);
  EXPECT_EQ(TeamAI_GetActivityModeRecord(p1)->mode, &ACTIVITY_MODE_WATCH);
  EXPECT_TRUE(rr.state_code == 38 || rr.state_code == 43) << rr.state_code;
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().interest, 40);
  EXPECT_EQ(CourtEval_GetLastCaptureRequest().actor, p1);
  EXPECT_EQ(body.flags & 1u, 1u);
  // This entry carries code 0, and the service is not called for it, unlike the entries with code
  // 5 in the tests above.
  EXPECT_EQ(calls.code_count, 0);

  const struct {
    int32_t move;
    std::set<int32_t> states;
  } cases[] = {{134, {38, 43}}, {141, {39, 40, 44}}, {146, {7}}, {148, {7}}};
  for (const auto& c : cases) {
    std::set<int32_t> seen;
    // The state is drawn from a few candidates, so 30 seeds are collected and the whole set is
    // compared: a missing candidate fails as well as an extra one.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      rr.state_code = 7;
      Leave(p1);
      Enter(p1, c.move);
      seen.insert(rr.state_code);
    }
    EXPECT_EQ(seen, c.states) << c.move;
  }
  // The one request came from move 138 at the start; the 120 later entries under the four moves of
  // the table added none.
  EXPECT_EQ(CourtEval_GetCaptureRequestCount(), 1);
  p1->body = saved_body;
  Actor_SetAiRecords(p1, saved_ai, saved_rr);
}

TEST_F(REACTION_ANIMS_TEST, ShooterListsFaceTheShooterWithinAQuarterOfATurnAndPlayFaster) {
  GAME_BALL* ball = Ball_GetFirstBall();
  ASSERT_NE(ball, nullptr);
  refs[0].animation = loop.Clip();
  REACTION_ENTRY face = {&refs[0], REACTION_FACE_SHOOTER | REACTION_NO_DUPLICATE_TEST, 0, 0.0f, 0.0f};
  Place(p1, 0.0f, 0.0f);
  Anim_TurnActorTo(p1, 0);
  const int32_t current = Anim_GetActorFacing(p1);
  ball->shooter = nullptr;
  // With no shooter to face, the entry falls back to the actor's present facing.
  EXPECT_EQ(Anim_ReactionFacing(p1, &face), current & 0xffff);
  // A full turn is 65536 and the change from facing 0 is capped at 8192 either way. A shooter
  // along +x would need 16384 and gets 8192; one at (10, 100) lies 5.71 degrees off, which is 1040
  // and within the cap.
  const struct {
    float x, z;
    int32_t facing;
  } cases[] = {{100.0f, 100.0f, 8192}, {100.0f, 0.0f, 8192}, {-100.0f, -1.0f, 65536 - 8192},
               {0.0f, 100.0f, 0}, {10.0f, 100.0f, 1040}};
  for (const auto& c : cases) {
    Place(p2, c.x, c.z);
    ball->shooter = p2;
    EXPECT_NEAR(Anim_ReactionFacing(p1, &face), c.facing, 2) << c.x << ", " << c.z;
  }

  // Move 148 standing: list W nearly always, at speed 1.25.
  for (int32_t k = 0; k < 2; ++k)
    Anim_GetReactionLists()->lists[REACTION_LIST_W].entries[k].animation->animation = loop2.Clip();
  int32_t played = 0;
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Leave(p1);
    Anim_PlayOnActorSimple(p1, once.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    Enter(p1, 148);
    // The other list is drawn about one time in twenty. Such a seed is skipped here, and the count
    // after the loop makes sure that enough rounds were really checked.
    if (Playing(p1) != loop2.Clip()) continue;
    ++played;
    EXPECT_FLOAT_EQ(p1->anim_player->layer_a->rate, 1.25f);
  }
  EXPECT_GE(played, 8);
  for (int32_t k = 0; k < 2; ++k)
    Anim_GetReactionLists()->lists[REACTION_LIST_W].entries[k].animation->animation = nullptr;
  ball->shooter = nullptr;
}

TEST_F(REACTION_ANIMS_TEST, ConditionFlagsTestTheSituation) {
  refs[0].animation = loop.Clip();
  REACTION_ENTRY e = {&refs[0], 0u, 3, 0.0f, 0.0f};
  // The duplicate test is switched off for all calls, so a result depends on the condition under
  // test and not on what team-mates play.
  const auto allowed = [&](uint32_t flags, GAME_ACTOR* a) {
    e.flags = flags | REACTION_NO_DUPLICATE_TEST;
    return Anim_ReactionEntryAllowed(a, &e);
  };
  Place(p1, 0.0f, 100.0f);
  EXPECT_EQ(allowed(REACTION_Z_NOT_NEGATIVE, p1), 1);
  EXPECT_EQ(allowed(REACTION_Z_NOT_POSITIVE, p1), 0);
  EXPECT_EQ(allowed(REACTION_BENCH_PLAYER, p1), 0);
  EXPECT_EQ(allowed(REACTION_BENCH_PLAYER, bench), 1);
  EXPECT_EQ(allowed(REACTION_RATED_33, p1), 0);
  // The two periods bracket the condition: 3 is refused and 4 is allowed.
  Rules_GetState()->period = 3;
  EXPECT_EQ(allowed(REACTION_LATE_PERIOD, p1), 0);
  Rules_GetState()->period = 4;
  EXPECT_EQ(allowed(REACTION_LATE_PERIOD, p1), 1);
  EXPECT_EQ(allowed(REACTION_MATCH_WORD, p1), 0);  // no match word without a match

  // Bench neighbours: ahead along +z, behind along -z, and the 76.2 cm floor.
  GAME_ACTOR* mate = Actor_GetNextOfKind(bench);
  ASSERT_NE(mate, nullptr);
  // Any other bench player nearby could satisfy the neighbour conditions, so all but this pair are
  // moved far away.
  for (GAME_ACTOR* o = Actor_GetFirstBench(); o; o = Actor_GetNextOfKind(o))
    if (o != bench && o != mate) Place(o, -2000.0f, -2000.0f);
  Place(bench, 800.0f, 0.0f);
  bench->anim_state->seat_state = ANIM_SEAT_SEATED;
  // At 60 cm the mate counts as ahead but is nearer than 76.2 cm, so the form that asks for a gap
  // refuses. At 300 cm behind, both forms hold; at 400 cm he is too far away to count as a
  // neighbour.
  Place(mate, 800.0f, 60.0f);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_AHEAD, bench), 1);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_BEHIND, bench), 0);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_AHEAD_APART, bench), 0);
  Place(mate, 800.0f, -300.0f);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_BEHIND | REACTION_BENCH_MATE_BEHIND_APART, bench), 1);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_AHEAD, bench), 0);
  Place(mate, 800.0f, -400.0f);
  EXPECT_EQ(allowed(REACTION_BENCH_MATE_BEHIND, bench), 0);

  // Bit 22: the ball's three-point flag while it carries its shot flag.
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Bit 9 alone is refused; the condition holds once bit 10 is set as well.
  ball->flags = 1u << 9;
  EXPECT_EQ(allowed(REACTION_THREE_POINTER, p1), 0);
  ball->flags |= 1u << 10;
  EXPECT_EQ(allowed(REACTION_THREE_POINTER, p1), 1);
  ball->flags = 0;
  // Bit 13: the home side's shooter.
  ball->shooter = p2;
  EXPECT_EQ(allowed(REACTION_HOME_SHOOTER, p1), 1);
  ball->shooter = Slot(Away(), 1);
  EXPECT_EQ(allowed(REACTION_HOME_SHOOTER, p1), 0);
  ball->shooter = nullptr;
}

TEST_F(REACTION_ANIMS_TEST, ReachIsTheLongestOfSixSamples) {
  // Out 100 cm along +x at the middle and back by the end.
  CLIP_DESCRIPTION d = StandClip(0);
  for (int32_t k = 0; k < 31; ++k)
    d.root_keys[static_cast<size_t>(k)].x = 100.0f * std::sin(3.14159265f * static_cast<float>(k) / 30.0f);
  // The root starts and ends at x 0, so its end position would give no reach at all. Getting 100
  // within 0.5 needs a sample within about 0.03 s of the middle.
  WINDOW_CLIP out_and_back(d);
  refs[0].animation = out_and_back.Clip();
  // The second entry has no clip and starts with a reach of 7, so the zeros checked below must
  // have been written, not merely left over.
  REACTION_ENTRY u[] = {{&refs[0], 0u, 5, 0.0f, 0.0f}, {&refs[1], 0u, 5, 7.0f, 7.0f}};
  InstallEverywhere(u, 2);
  TeamAI_DeriveReactionReach();
  EXPECT_NEAR(u[0].reach_x, 100.0f, 0.5f);
  EXPECT_NEAR(u[0].reach_z, 0.0f, 0.5f);
  EXPECT_EQ(u[1].reach_x, 0.0f);  // no clip: no reach
  EXPECT_EQ(u[1].reach_z, 0.0f);
}

TEST_F(REACTION_ANIMS_TEST, ANewMoveTakesOverOnlyFromTheBenchReactions) {
  // With empty lists an entry picks no clip and the actor keeps the one he plays, so what changes
  // here comes from the moves alone.
  InstallEverywhere(nullptr, 0);
  Anim_PlayOnActorSimple(p1, loop.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  Enter(p1, 134);
  p1->controller->requested_move = 135;
  Step(p1, 0.01f);
  EXPECT_EQ(Words(p1)->move, 134);  // 134..143 do not hand over to each other
  Leave(p1);
  Enter(p1, 144);
  p1->controller->requested_move = 135;
  Step(p1, 0.01f);
  // The takeover stays within the reaction state: the parameter words and the move index change to
  // the new move, but the state does not.
  EXPECT_EQ(p1->anim_state->desc, &ANIM_STATE_REACTION);
  EXPECT_EQ(Words(p1)->move, 135);
  EXPECT_EQ(p1->anim_state->move_index, 135);

  // Moves 150 and 151 stand a seated actor up.
  CLIP_DESCRIPTION low = Plain(31);
  low.flags = ANIM_CLIP_LOOPS;
  WINDOW_CLIP seated(low);
  Leave(bench);
  Anim_PlayOnActorSimple(bench, seated.Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  Enter(bench, 134);
  bench->controller->requested_move = 150;
  Step(bench, 0.01f);
  EXPECT_NE(bench->anim_state->desc, &ANIM_STATE_REACTION);
  // The reaction has ended, yet the move index already names 150, so the request is carried on and
  // not lost with the state.
  EXPECT_EQ(bench->anim_state->move_index, 150);
}

}  // namespace reaction_anims_test
