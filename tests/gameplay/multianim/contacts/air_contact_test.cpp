/*
 * Checks how a take-off marks a jumper and how the marks, clip flags and state categories of two
 * players settle the kind of contact between them. A mark carries the root time and runs out, so
 * the fixture starts its tests at a known 10 seconds. Decisions are kept for some frames for a
 * pair of slots, so tests compare the random generator before and after a call to tell a new draw
 * from a kept result. The take-off tests replace the seams with small recorders and compare the
 * steps run with the mark left behind.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/scripts/script_records.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace air_contact_test {
namespace {

using match_fixture::MATCH_TEST;

class AirContact : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    // A decision outlives the call that made it, so one left by an earlier test could be handed
    // out here without a draw.
    MultiAnim_ResetAirContacts();
  }
  void TearDown() override {
    // This runs even when a failed assertion ends the test early, so a test that installs seams
    // need not take them out itself.
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetAirContacts();
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // Both marked in the air: p by its clip's airborne flag, q blocking
  // (category 0x0d).
  static void BothUp(GAME_ACTOR* p, GAME_ACTOR* q) {
    MultiAnim_MarkJump(p, nullptr);
    MultiAnim_MarkJump(q, nullptr);
    // Once a mark is set, only the clip flags say whether a player is airborne, so p needs this
    // bit as well as his mark.
    p->anim_player->clip_word |= 0x2000u;
    Anim_SwitchState(q, &StateMove112);
  }
  // A draw moves the generator's state, so any byte that differs from the earlier copy means a
  // number was taken. The copy must be made by value just before the call under test; a reference
  // would change along with the generator.
  static bool Drew(const RANDOM_GENERATOR& before) {
    return std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof before) != 0;
  }
};

TEST_F(AirContact, AMarkHoldsForTenSecondsAndClearsOnTheFirstLaterRead) {
  GAME_ACTOR* a = Slot(Home(), 1);
  MultiAnim_MarkJump(a, nullptr);
  GameTimer_SetRootSeconds(20.0f);
  EXPECT_EQ(MultiAnim_HasJumpMark(a), 1) << "exactly 10 s on";
  GameTimer_SetRootSeconds(20.001f);
  EXPECT_EQ(MultiAnim_HasJumpMark(a), 0);
  EXPECT_EQ(a->anim_state->jump_mark, 0) << "the read cleared it";
  // At 10 s the mark's age would be zero again, so a read that only compared times would bring it
  // back.
  GameTimer_SetRootSeconds(10.0f);
  EXPECT_EQ(MultiAnim_HasJumpMark(a), 0) << "and it stays clear";
}

TEST_F(AirContact, AShootersTakeOffKeepsTheContestMeasureOtherCategoriesDoNot) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* d = Slot(Away(), 1);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  Place(a, 0.0f, 0.0f);
  Place(d, 0.0f, 60.0f);  // right in his face
  // The category is the top byte of the id: 0x16 for the shot, 0x30 for the loose state.
  static const ANIM_STATE_DESC shot = {0x16000000u}, loose = {0x30000000u};
  a->anim_state->desc = &shot;
  const float measure = MultiAnim_GetContestMeasure(a);
  EXPECT_GT(measure, 0.0f);
  struct CASE {
    const ANIM_STATE_DESC* state;
    float value;
  } cases[] = {{&shot, measure}, {&loose, -1.0f}, {&StateMove112, -1.0f}};
  for (const CASE& c : cases) {
    a->anim_state->desc = c.state;
    // The measure was just checked to be above zero, so -1 can only mean that the take-off left
    // the value alone.
    a->anim_state->contest_value = -1.0f;
    MultiAnim_MarkJump(a, nullptr);
    EXPECT_EQ(a->anim_state->contest_value, c.value) << std::hex << c.state->id;
    EXPECT_EQ(a->anim_state->jump_mark, 1);
  }
  // Puts a full state back, since the test's own descriptors fill in nothing but an id.
  a->anim_state->desc = &ANIM_STATE_MOVE;
}

// A scripted jumper posts the shooter-jump event and stamps his script's
// take-off (the flag only once); any jumper carrying a ball becomes its
// shooter and, for the current ball, the rules' latest.
int32_t g_jump_events = 0;
TEST_F(AirContact, AScriptedTakeOffPostsTheEventAndTheCarrierBecomesTheShooter) {
  MULTIANIM_SEAMS seams{};
  // The lambda captures nothing, so it counts in a file-level variable that is set to zero before
  // use.
  seams.Presentation_PostShooterJumpEvent = [](GAME_ACTOR*) { ++g_jump_events; };
  MultiAnim_SetSeams(&seams);
  g_jump_events = 0;
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->shooter = nullptr;
  Rules_GetState()->last_shooter = nullptr;
  // The first jump has neither script nor ball, so what the second one changes comes from what is
  // added in between.
  MultiAnim_MarkJump(a, nullptr);
  EXPECT_EQ(g_jump_events, 0) << "no script";
  EXPECT_EQ(ball->shooter, nullptr) << "no ball";
  Ball_AttachToActor(ball, a);
  static const uint32_t command = 0;
  NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(a);
  // The next command is what makes the jumper a scripted one here; it is taken away again right
  // after the jump.
  script->next = &command;
  a->anim_state->script_jump_flag = 2;
  MultiAnim_MarkJump(a, nullptr);
  script->next = nullptr;
  EXPECT_EQ(g_jump_events, 1);
  EXPECT_EQ(a->anim_state->script_jump_time, 10.0f);
  EXPECT_EQ(a->anim_state->script_jump_flag, 2) << "set only from 0";
  EXPECT_EQ(ball->shooter, a);
  EXPECT_EQ(Rules_GetState()->last_shooter, a);
}

TEST_F(AirContact, AirborneByCategoryWithoutAMarkAndByClipFlagsWithOne) {
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(MultiAnim_IsAirborne(a), 0);
  Anim_SwitchState(a, &StateMove112);
  EXPECT_EQ(MultiAnim_IsAirborne(a), 0) << "0x0d is not an airborne category";
  MultiAnim_MarkJump(a, nullptr);
  EXPECT_EQ(MultiAnim_IsAirborne(a), 0) << "marked: only the clip flags count";
  a->anim_player->clip_word |= 0x2000u;
  EXPECT_EQ(MultiAnim_IsAirborne(a), 1);
}

// The rows fit a height share falling from 1 at -15.24 to 0 at 15.24 and a rating share rising
// from 0 at 50. For rating 90 at height 0 that gives (0.7 + 0.5) / 2 = 0.6. Rating 40 at -40 gives
// the same 0.5 as 50 at -15.24, so the curves stay flat past those ends.
TEST(AirContactChance, TheRatingAndHeightCurvesAveraged) {
  struct CASE {
    int32_t rating;
    float height;
    float chance;
  } cases[] = {{50, -15.24f, 0.5f}, {40, -40.0f, 0.5f}, {90, 0.0f, 0.6f}, {70, 15.24f, 0.125f}, {99, 30.0f, 0.5f}};
  for (const CASE& c : cases)
    EXPECT_NEAR(MultiAnim_GetAirContactChance(c.rating, c.height), c.chance, 1e-6f) << c.rating << " " << c.height;
}

TEST_F(AirContact, OneDrawAPairOfSlotsForThreeFramesThenANewOne) {
  GAME_ACTOR* p = Slot(Home(), 2);
  GAME_ACTOR* q = Slot(Away(), 4);
  BothUp(p, q);
  Util_GetGameRandomGenerator().Seed(7);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const int32_t first = MultiAnim_DecideAirContact(p, q);
  // Either outcome will do; what counts is that later frames repeat it.
  ASSERT_TRUE(first == 0 || first == 1);
  EXPECT_TRUE(Drew(before));
  // The same slots the other way round share the entry.
  GAME_ACTOR* p2 = Slot(Away(), 2);
  // The entry goes by the slot numbers 2 and 4 and not by team, so away 2 against home 4 gets the
  // result drawn for home 2 against away 4.
  GAME_ACTOR* q2 = Slot(Home(), 4);
  BothUp(p2, q2);
  for (int32_t frame = 1; frame <= 3; ++frame) {
    GameTimer_StepRoot(1.0f / 60.0f);
    before = Util_GetGameRandomGenerator();
    EXPECT_EQ(MultiAnim_DecideAirContact(frame == 2 ? p2 : p, frame == 2 ? q2 : q), first) << frame;
    EXPECT_FALSE(Drew(before)) << frame;
  }
  GameTimer_StepRoot(1.0f / 60.0f);
  before = Util_GetGameRandomGenerator();
  // The result is not compared, since a new draw may well come out the same; only the moved
  // generator shows that the entry ran out.
  MultiAnim_DecideAirContact(p, q);
  EXPECT_TRUE(Drew(before)) << "the fourth frame draws again";
}

// The frame counter starts again with every game: a decision drawn late in
// one game must not stand for a draw early in the next.
TEST_F(AirContact, ADecisionOfOneGameIsNotKeptIntoTheNext) {
  GAME_ACTOR* p = Slot(Home(), 2);
  GAME_ACTOR* q = Slot(Away(), 4);
  BothUp(p, q);
  // A hundred frames take about 1.7 s, well within the ten seconds a mark holds, so both players
  // still count as jumping.
  for (int32_t i = 0; i < 100; ++i) GameTimer_StepRoot(1.0f / 60.0f);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  MultiAnim_DecideAirContact(p, q);
  ASSERT_TRUE(Drew(before));
  MultiAnim_ResetGameState();
  GameTimer_InitRoot();
  GameTimer_SetRootSeconds(10.0f);
  BothUp(p, q);
  // The first game drew 100 steps in and this one asks 98 steps in. An entry carried over would
  // seem only two frames away, within the three it is kept, and would be used without a draw.
  for (int32_t i = 0; i < 98; ++i) GameTimer_StepRoot(1.0f / 60.0f);
  before = Util_GetGameRandomGenerator();
  MultiAnim_DecideAirContact(p, q);
  EXPECT_TRUE(Drew(before)) << "the next game draws its own";
}

// Here 5 means no contact and 2 a landing on a player who stands on the floor. The second depends
// on him being free to move: the same q gives 5 once his move lock is set.
TEST_F(AirContact, TheOneSidedAndUndecidedCases) {
  GAME_ACTOR* p = Slot(Home(), 1);
  GAME_ACTOR* q = Slot(Away(), 1);
  EXPECT_EQ(MultiAnim_DecideAirContact(p, q), 5) << "p on the floor";
  p->anim_player->clip_word |= 0x2000u;
  Anim_SwitchState(p, &StateMove112);
  p->anim_state->prev_desc = nullptr;
  MultiAnim_MarkJump(q, nullptr);
  MultiAnim_ClearJumpMark(p);
  EXPECT_EQ(MultiAnim_DecideAirContact(p, q), 5) << "p unmarked and not in an airborne category";
  MultiAnim_MarkJump(p, nullptr);
  MultiAnim_ClearJumpMark(q);
  EXPECT_EQ(MultiAnim_DecideAirContact(p, q), 2) << "q unmarked and free";
  q->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_DecideAirContact(p, q), 5) << "q unmarked and locked";
  q->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

// The driver in the air meets a defender on the floor: one set in his
// take-charge stance (a category-0x35 move) makes the charge kind, locked
// or not; one still moving is the plain landing contact while free, and
// nothing while his own move holds him.
TEST_F(AirContact, AnAirborneDriverMeetingASetDefenderIsTheChargeKind) {
  static const ANIM_STATE_DESC kSetStance = {0x35000000u};
  GAME_ACTOR* driver = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  driver->anim_player->clip_word |= 0x2000u;
  struct CASE {
    bool set, locked;
    int32_t kind;
  } cases[] = {{true, false, 4}, {true, true, 4}, {false, false, 2}, {false, true, 5}};
  for (const CASE& c : cases) {
    MultiAnim_MarkJump(driver, nullptr);
    MultiAnim_ClearJumpMark(defender);
    // Starts each row from the plain moving state, so the stance or lock of the row before has no
    // part in the result.
    Anim_SwitchState(defender, &ANIM_STATE_MOVE);
    const ANIM_STATE_DESC* moving = defender->anim_state->desc;
    // The descriptor is swapped directly, without a state switch, because kSetStance holds only an
    // id; the real one is put back at the end of the row.
    if (c.set) defender->anim_state->desc = &kSetStance;
    if (c.locked) defender->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    EXPECT_EQ(MultiAnim_DecideAirContact(driver, defender), c.kind) << c.set << c.locked;
    EXPECT_FALSE(Drew(before)) << "a one-sided contact draws nothing";
    defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    defender->anim_state->desc = moving;
  }
  // A driver who has landed (no mark, not in an airborne category) is no charge.
  MultiAnim_ClearJumpMark(driver);
  defender->anim_state->desc = &kSetStance;
  EXPECT_EQ(MultiAnim_DecideAirContact(driver, defender), 5);
  defender->anim_state->desc = &ANIM_STATE_MOVE;
}

TEST_F(AirContact, TheFourthOutcomeEndsTheOthersJump) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* o = Slot(Away(), 1);
  MultiAnim_MarkJump(o, nullptr);
  // Starts at 0 so that the expected 1 must have been written by the call.
  a->anim_state->collision_rate = 0.0f;
  const MULTIANIM_OUTCOME_ROW row = {0.5f, 1.5f, 0};
  MultiAnim_SetCollisionRateAndBoxOut(a, o, &row);
  EXPECT_EQ(MultiAnim_HasJumpMark(o), 0);
  EXPECT_EQ(a->anim_state->collision_rate, 1.0f) << "a clip without events 29 and 30 keeps rate 1";
}

// The event table's take-off row, as the clip sweep calls it for the
// default rebound jump's event 40, marks the jumper.
TEST_F(AirContact, TheTakeOffRowOfTheEventTableMarksTheJumper) {
  // The loaded clips stay in scope for the whole test, because the jump clip and its event are
  // taken from them.
  default_clips_fixture::LOADED_CLIPS clips;
  GAME_ACTOR* a = Slot(Home(), 1);
  const ANIM_CLIP* jump = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_REBOUND_JUMP);
  const ANIM_EVENT* take_off = Anim_FindEvent(jump, 40);
  ASSERT_NE(take_off, nullptr);
  const ANIM_EVENT_KIND* row = Anim_GetEventKind(40);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(MultiAnim_HasJumpMark(a), 0);
  // Goes through the table's own handler and not the take-off function by name, so a wrong entry
  // in the table would show.
  row->handler(take_off, jump, a);
  EXPECT_EQ(MultiAnim_HasJumpMark(a), 1);
  EXPECT_EQ(a->anim_state->jump_mark_time, GameTimer_GetRootSeconds());
}

// The seam lambdas capture nothing, so the steps they record and the answers they give are kept in
// these variables, which the loops set before each take-off.
std::vector<std::string> g_steps;
int32_t g_idle = 0, g_exempt = 0, g_excluded = 0;

TEST_F(AirContact, TheTakeOffHandsEachStateToItsStepOrMarksTheJumper) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_IsIdleState = [](const GAME_ACTOR*) { return g_idle; };
  seams.Anim_RunIdleEvent = [](GAME_ACTOR*, const ANIM_EVENT*) { g_steps.push_back("idle"); };
  seams.CourtEval_RunJumpReaction = [](GAME_ACTOR*, int32_t) { g_steps.push_back("jump reaction"); };
  seams.Anim_RunLandingStep = [](GAME_ACTOR*) { g_steps.push_back("landing"); };
  seams.Anim_RunCategory19Event = [](const ANIM_EVENT*, GAME_ACTOR*) { g_steps.push_back("19"); };
  seams.Player_IsStateExempt = [](const GAME_ACTOR*) { return g_exempt; };
  seams.Anim_RunStateEvent = [](const ANIM_EVENT*, GAME_ACTOR*) { g_steps.push_back("exempt"); };
  seams.Anim_RunCategory13Event = [](GAME_ACTOR*) { g_steps.push_back("13"); };
  seams.GameType_IsActorExcluded = [](const GAME_ACTOR*) { return g_excluded; };
  MultiAnim_SetSeams(&seams);
  // The names cat19 and cat13 count in decimal, for 0x13 and 0x0d, while cat38 is the hexadecimal
  // 0x38.
  static const ANIM_STATE_DESC cat8 = {0x08000000u}, cat19 = {0x13000000u}, cat13 = {0x0d000000u},
                               cat38 = {0x38000000u}, shot = {0x16000000u}, other = {0x20000000u};
  const ANIM_EVENT plain = {40, 0.0f, {}};
  // The rows fix the order of the questions. Categories 8 and 19 are settled before the exemption
  // is looked at, since an exempt player still marks or runs his own step there. Category 13 comes
  // after it: its step runs only for a player who is not exempt. The jump reaction is the one step
  // that goes together with a mark.
  struct CASE {
    const ANIM_STATE_DESC* state;
    int32_t idle, exempt;
    std::vector<std::string> steps;
    int32_t marked;
  } cases[] = {
      {&other, 1, 0, {"idle"}, 0},         {&other, 0, 0, {}, 1},
      {&cat8, 0, 1, {}, 1},                // category 8 marks, exempt or not
      {&cat19, 0, 1, {"19"}, 0},           {&cat13, 0, 0, {"13"}, 0},
      {&cat13, 0, 1, {"exempt"}, 0},       {&other, 0, 1, {"exempt"}, 0},
      {&cat38, 0, 0, {"jump reaction"}, 1}, {&shot, 0, 0, {"jump reaction"}, 1},
  };
  GAME_ACTOR* a = Slot(Home(), 1);
  for (const CASE& c : cases) {
    g_steps.clear();
    g_idle = c.idle;
    g_exempt = c.exempt;
    MultiAnim_ClearJumpMark(a);
    a->anim_state->desc = c.state;
    MultiAnim_OnTakeOffEvent(&plain, nullptr, a);
    EXPECT_EQ(g_steps, c.steps) << std::hex << c.state->id << " " << c.idle << c.exempt;
    EXPECT_EQ(a->anim_state->jump_mark, c.marked) << std::hex << c.state->id;
  }
  g_idle = g_exempt = 0;
  // A real take-off marks unless the game type excludes the jumper; the
  // landing flags run the landing step alone.
  struct FLAGGED {
    uint32_t flags;
    int32_t excluded;
    std::vector<std::string> steps;
    int32_t marked;
  } flagged[] = {{0x1000u, 0, {}, 1}, {0x1000u, 1, {}, 0}, {0x2000u, 0, {"landing"}, 0}, {0x8000u, 1, {"landing"}, 0}};
  a->anim_state->desc = &other;
  // With 0x1000 an excluded jumper gets neither step nor mark. With 0x8000 the landing step runs
  // although the actor is excluded, so the exclusion matters only to the real take-off.
  for (const FLAGGED& f : flagged) {
    // The flags are part of the event, so each row needs a clip of its own that carries them.
    CLIP_DESCRIPTION d = clip_fixture::Plain(4);
    d.events = {{40, 0.0f, {f.flags}}};
    clip_fixture::WINDOW_CLIP clip(d);
    const ANIM_EVENT* take_off = Anim_FindEvent(clip.Clip(), 40);
    ASSERT_NE(take_off, nullptr);
    g_steps.clear();
    g_excluded = f.excluded;
    MultiAnim_ClearJumpMark(a);
    MultiAnim_OnTakeOffEvent(take_off, clip.Clip(), a);
    EXPECT_EQ(g_steps, f.steps) << std::hex << f.flags;
    EXPECT_EQ(a->anim_state->jump_mark, f.marked) << std::hex << f.flags << " " << f.excluded;
  }
  g_excluded = 0;
  a->anim_state->desc = &ANIM_STATE_MOVE;
  MultiAnim_SetSeams(nullptr);
}

}  // namespace
}  // namespace air_contact_test
