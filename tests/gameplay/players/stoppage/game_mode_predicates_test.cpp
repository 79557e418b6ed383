/*
 * Checks small yes-or-no queries about game mode, users, input, injuries and the possession clock,
 * mostly by changing one global condition at a time and asking again. The fixture replaces the
 * input services with stubs over g_pressed, so a test sets button bits there and reads back what a
 * poll consumed. The injury curve tables need no match and run as a plain test, while the tests on
 * actors call Start first. Values changed on player rows, play options or clocks are put back by
 * the test itself, since the fixture restores only the state it knows about.
 */
#include "gameplay/players/stoppage/game_mode_predicates.h"

#include <gtest/gtest.h>

#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/rules/state/rules_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace game_mode_predicates_test {

using match_fixture::MATCH_TEST;

// Only its address matters; the int is never read.
int g_record;  // any non-null user record
uint32_t g_pressed[10];
int32_t g_marked_row;

// Pressed and Consume share g_pressed, so a bit taken by one poll is really gone for the next.
uint32_t Pressed(int32_t slot, int32_t) { return g_pressed[slot]; }
void Consume(int32_t slot, int32_t, uint32_t mask) { g_pressed[slot] &= ~mask; }
// Stores the slot and returns it. SetUp puts -1 there, so -1 afterwards means that no row was
// marked.
int32_t MarkRow(int32_t, int32_t, int32_t slot) { return g_marked_row = slot; }

class PREDICATES_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    play_type_ = GameMode_GetPlayType();
    GameMode_SetPlayType(0);
    for (uint32_t& p : g_pressed) p = 0;
    g_marked_row = -1;
    PLAYER_MODE_SERVICES s{};
    s.input_pressed = &Pressed;
    s.consume_input = &Consume;
    s.slot_row_or = &MarkRow;
    Player_SetModeServices(&s);
  }
  void TearDown() override {
    Player_SetModeServices(nullptr);
    // Single tests install hold services and set the started flag without undoing it, so both are
    // cleared here for the next test.
    GameType_SetHoldServices(nullptr);
    GameType_SetStarted(0);
    GameMode_SetPlayType(play_type_);
    Rules_ResetRecords();
    MATCH_TEST::TearDown();
  }
  // A user counts only with both a record and a side, so the helper sets the two together.
  static void User(int32_t u, int32_t side) {
    GameMode_SetUserRecord(u, &g_record);
    GameMode_SetUserSide(u, side);
  }
  int32_t play_type_ = 0;
};

TEST_F(PREDICATES_TEST, UserLayoutBySidesPlayTypeAndStart) {
  EXPECT_EQ(Player_GetUserLayout(), 0);  // nobody
  User(0, 1);
  User(3, 0);  // a user without a side counts as another side
  EXPECT_EQ(Player_GetUserLayout(), 1);
  GameMode_SetUserSide(3, 1);
  EXPECT_EQ(Player_GetUserLayout(), 0);  // both home
  GameMode_SetUserSide(3, 2);
  EXPECT_EQ(Player_GetUserLayout(), 1);
  // User 3 is now alone on side 2, and one side by itself gives layout 0 again.
  GameMode_SetUserRecord(0, nullptr);  // a side without a record is no user
  EXPECT_EQ(Player_GetUserLayout(), 0);
  for (int32_t type : {1, 2, 5}) {
    GameMode_SetPlayType(type);
    EXPECT_EQ(Player_GetUserLayout(), 2) << type;
  }
  // The play type is still 5 from the loop, so the started flag alone turns layout 2 into 3.
  GameType_SetStarted(1);
  EXPECT_EQ(Player_GetUserLayout(), 3);
}

TEST_F(PREDICATES_TEST, SkipPollConsumesOnlyWhenAsked) {
  g_pressed[2] = 4 | 1;
  g_pressed[7] = 4;
  g_pressed[8] = 2;  // another button
  int32_t slot = -1;
  // The second argument asks for the press to be consumed, the third for a hold to be ignored. The
  // skip button is bit value 4, so slots 2 and 7 match and slot 8 does not.
  EXPECT_EQ(Player_PollSkipButton(&slot, 0, 0), 1);
  EXPECT_EQ(slot, 7);  // the last slot that pressed
  EXPECT_EQ(g_pressed[2], 5u);
  EXPECT_EQ(g_pressed[7], 4u);
  EXPECT_EQ(g_marked_row, -1);

  // Held gameplay answers 0 at once unless told to ignore the hold.
  const GAMETYPE_HOLD_SERVICES hold = {[] { return 2; }, nullptr};
  GameType_SetHoldServices(&hold);
  EXPECT_EQ(Player_PollSkipButton(&slot, 1, 0), 0);
  // The refusal comes before any input is taken, so a press made during the hold is still there
  // for a later poll.
  EXPECT_EQ(g_pressed[7], 4u);
  EXPECT_EQ(Player_PollSkipButton(&slot, 1, 1), 1);
  // Both pressing slots lose the bit, not just the reported one: 5 becomes 1 in slot 2 and 4
  // becomes 0 in slot 7. Only slot 7 is marked.
  EXPECT_EQ(g_pressed[2], 1u);  // only the skip bit is taken
  EXPECT_EQ(g_pressed[7], 0u);
  EXPECT_EQ(g_marked_row, 7);
  EXPECT_EQ(Player_PollSkipButton(&slot, 0, 1), 0);
}

TEST_F(PREDICATES_TEST, PlayTypePredicates) {
  struct Row {
    int32_t type, option, variant;
    int32_t other, o0, o1, o2, o3, o4, v1, t45;
  };
  // Options 0 and 3 also count as "other". The row {2, 3, 0} shows that an option means nothing
  // outside play type 3, and {5, 0, 1} that variant 1 needs play type 4.
  const Row rows[] = {
      {3, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}, {3, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {3, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0}, {3, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0}, {2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {4, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1}, {4, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1}, {5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
  };
  // TearDown restores only the play type, so the option and variant are saved here.
  const int32_t option = GameMode_GetPlayTypeOption(), variant = GameMode_GetPlayVariant();
  for (const Row& r : rows) {
    GameMode_SetPlayType(r.type);
    GameMode_SetPlayTypeOption(r.option);
    GameMode_SetPlayVariant(r.variant);
    SCOPED_TRACE(testing::Message() << r.type << "/" << r.option << "/" << r.variant);
    EXPECT_EQ(Player_IsPlayType3Other(), r.other);
    EXPECT_EQ(Player_IsPlayType3Option0(), r.o0);
    EXPECT_EQ(Player_IsPlayType3Option1(), r.o1);
    EXPECT_EQ(Player_IsPlayType3Option2(), r.o2);
    EXPECT_EQ(Player_IsPlayType3Option3(), r.o3);
    EXPECT_EQ(Player_IsPlayType3Option4(), r.o4);
    EXPECT_EQ(Player_IsPlayType4Variant1(), r.v1);
    EXPECT_EQ(Util_IsPlayType4Or5(), r.t45);
  }
  GameMode_SetPlayTypeOption(option);
  GameMode_SetPlayVariant(variant);
}

TEST(INJURY_CURVE_TEST, PickerTable) {
  const int32_t L = PLAYER_INJURY_CURVE_LOW, M = PLAYER_INJURY_CURVE_MEDIUM, H = PLAYER_INJURY_CURVE_HIGH;
  // Rows are the first argument of the picker and columns the size column. Row 0, for example,
  // goes from low through medium to high.
  const int32_t want[6][3] = {{L, M, H}, {L, L, M}, {L, M, H}, {M, M, H}, {M, H, H}, {L, M, M}};
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t col = 0; col < 3; ++col)
      EXPECT_EQ(Player_PickInjuryCurve(c, col), Player_GetInjuryCurve(want[c][col])) << c << "," << col;
  // An index outside the 6 by 3 table, on either axis or below zero, gives null.
  EXPECT_EQ(Player_PickInjuryCurve(6, 0), nullptr);
  EXPECT_EQ(Player_PickInjuryCurve(0, 3), nullptr);
  EXPECT_EQ(Player_PickInjuryCurve(-1, 0), nullptr);

  // The size columns: ahead by more than 30, within, behind by 30 or more.
  const int32_t columns[][2] = {{31, 0}, {30, 1}, {0, 1}, {-29, 1}, {-30, 2}, {-100, 2}};
  for (const auto& c : columns) EXPECT_EQ(Player_GetInjurySizeColumn(c[0]), c[1]) << c[0];

  // The curves at and between their points, clamped outside.
  const float at[][4] = {{0, 0.16f, 0.32f, 0.48f},   {60, 0.11f, 0.22f, 0.33f}, {100, 0.02f, 0.04f, 0.06f},
                         {30, 0.135f, 0.27f, 0.405f}, {120, 0.02f, 0.04f, 0.06f}, {-5, 0.16f, 0.32f, 0.48f}};
  // Values between points are interpolated linearly: 30 lies halfway from 0 to 60, so the first
  // curve gives (0.16 + 0.11) / 2 = 0.135. Inputs of 120 and -5 take the values at 100 and 0.
  for (const auto& r : at)
    for (int32_t id = 0; id < 3; ++id)
      EXPECT_NEAR(Player_EvalInjuryCurve(Player_GetInjuryCurve(id), r[0]), r[1 + id], 1e-6f) << r[0] << " " << id;
}

TEST_F(PREDICATES_TEST, ChanceCurveColumnFromAssignedOpponent) {
  Start();
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Away(), 1);
  PLAYERDATA* pa = Actor_GetPlayerRow(a);
  PLAYERDATA* pb = Actor_GetPlayerRow(b);
  const float wa = pa->weight_lb, wb = pb->weight_lb;
  a->assignment = nullptr;
  // Without an assigned opponent there is no weight to compare, so the middle column applies.
  EXPECT_EQ(Player_GetInjuryChanceCurve(a), Player_PickInjuryCurve(0, 1));
  a->assignment = b;
  // Untruncated, the difference would be 30.9 and fall into the "ahead" column; the next case, 231
  // - 200 = 31, really does.
  pa->weight_lb = 230.9f;
  pb->weight_lb = 200.0f;  // truncated: 230 - 200 = 30, within
  EXPECT_EQ(Player_GetInjuryChanceCurve(a), Player_GetInjuryCurve(PLAYER_INJURY_CURVE_MEDIUM));
  pa->weight_lb = 231.0f;
  EXPECT_EQ(Player_GetInjuryChanceCurve(a), Player_GetInjuryCurve(PLAYER_INJURY_CURVE_LOW));
  // 170 - 200 = -30 already counts as behind, whereas +30 was still within.
  pa->weight_lb = 170.0f;
  EXPECT_EQ(Player_GetInjuryChanceCurve(a), Player_GetInjuryCurve(PLAYER_INJURY_CURVE_HIGH));
  // The weights were written straight into the player rows, so they are put back for later users
  // of those rows.
  pa->weight_lb = wa;
  pb->weight_lb = wb;
  a->assignment = nullptr;
}

TEST_F(PREDICATES_TEST, InjuryGate) {
  Start();
  GameType_SetState(8);  // a dead ball: past the opening states 1-4
  GAME_ACTOR* a = Slot(Home(), 2);
  match_fixture::SetClock(1, 300.0f);
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);  // rule bit 6 clear
  GameType_SetRuleWord(2, 1u << 6);
  // This is the passing baseline. Each block below breaks one condition and then returns to a
  // passing state, so a 0 can be pinned on that condition.
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);

  for (int32_t type : {3, 4, 5, 8}) {
    GameMode_SetPlayType(type);
    EXPECT_EQ(Player_CanInjuryOccur(a), 0) << type;
  }
  GameMode_SetPlayType(0);
  for (int32_t state : {1, 4, 10}) {
    GameType_SetState(state);
    EXPECT_EQ(Player_CanInjuryOccur(a), 0) << state;
  }
  GameType_SetState(8);
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);

  // Not in the last 25 s of the clock.
  Rules_GetState()->game_clock.value = 25.0f;
  // Exactly 25 s is still refused; the clock must stand above it.
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);
  Rules_GetState()->game_clock.value = 25.5f;
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);

  // Not the actor held in the contact record while it counts.
  RULES_CONTACT_RECORD* contact = Rules_GetContactRecord();
  contact->actor = a;
  contact->count = 0;
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);
  contact->count = 1;
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);
  // The record blocks only the actor it names; a teammate passes while the count is still 1.
  EXPECT_EQ(Player_CanInjuryOccur(Slot(Home(), 3)), 1);
  Rules_ResetRecords();

  // Someone must be able to come in: fouled out, removed or hurt in the
  // game rules a player out; entered injured (3) does not.
  PLAYER_GAME_STATE* states = Player_GetGameStates();
  // Odd rows get state 1 and even rows state 2, so both are shown to rule a player out. The lookup
  // back to the same row skips states that do not belong to their player.
  for (int32_t i = 0; i < Player_GetUsedStateCount(); ++i) {
    if (states[i].player && Player_GetGameState(states[i].player) == &states[i] && i < match_fixture::kSideRows)
      states[i].injury_state = (i % 2) ? 1 : 2;
  }
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);
  // Row 5 becomes the one possible substitute, which is enough for a yes. Fouling out and
  // availability 2 are then tried on that row alone, and each takes the answer back to 0.
  states[5].injury_state = 3;
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);
  states[5].fouled_out = 1;
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);
  states[5].fouled_out = 0;
  states[5].availability = 2;
  EXPECT_EQ(Player_CanInjuryOccur(a), 0);
  states[5].availability = 0;
  GameMode_SetPlayType(0);
  EXPECT_EQ(Player_CanInjuryOccur(a), 1);
}

// The backcourt rule asks it once the possession clock has run out; a clock
// standing at exactly 0 has not.
TEST_F(PREDICATES_TEST, ThePossessionClockIsOutOnlyBelowZero) {
  // A reference to the live clock, so the values written in the loop are what the predicate reads;
  // the saved value goes back at the end.
  GameTimer& clock = Rules_GetState()->possession_clock;
  const float saved = clock.value;
  // Negative zero compares equal to zero, so it must not count as below it.
  const struct {
    float value;
    int32_t out;
  } cases[] = {{24.0f, 0}, {0.01f, 0}, {0.0f, 0}, {-0.0f, 0}, {-0.01f, 1}, {-5.0f, 1}};
  for (const auto& c : cases) {
    clock.value = c.value;
    EXPECT_EQ(Player_IsPossessionClockOut(), c.out) << c.value;
  }
  clock.value = saved;
}

}  // namespace game_mode_predicates_test
