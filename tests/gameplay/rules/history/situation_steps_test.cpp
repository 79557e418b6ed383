#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/courteval/offence/situation_walker.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/situation_steps.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/small_queries.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/team_record_book.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace situation_steps_test {

using match_fixture::MATCH_TEST;

using match_fixture::SetTimeLeft;

TEST(TEAM_HISTORY_RECORD, AStoredRecordRoundTripsByteForByte) {
  std::vector<uint8_t> bytes(RULES_HISTORY_BYTES);
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>(k * 37u + 11u);
  // A valid size word and indices inside their rings.
  auto put = [&](size_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); };
  put(0, RULES_HISTORY_BYTES);
  for (int32_t b = 0; b < RULES_BANKS; ++b) put(offsetof(RULES_HISTORY_FIELDS, banks) + b * 4804, 5);
  put(offsetof(RULES_HISTORY_FIELDS, shot_spot_index), 129);
  put(offsetof(RULES_HISTORY_FIELDS, drive_spot_index), 3);
  put(offsetof(RULES_HISTORY_FIELDS, pass_ring_index), 44);
  put(offsetof(RULES_HISTORY_FIELDS, screen_ring_index), 0);
  put(offsetof(RULES_HISTORY_FIELDS, handler_ring_index), 19);
  put(offsetof(RULES_HISTORY_FIELDS, handler_ring_index) + 4, 1);
  put(offsetof(RULES_HISTORY_FIELDS, tally_ring_index), 49);
  put(RULES_RECORD_BOOK_OFFSET + offsetof(RULES_RECORD_BOOK, last_game) + offsetof(RULES_LAST_GAME, chart_count),
      70);
  bytes[offsetof(RULES_HISTORY_FIELDS, count)] = 9;
  bytes[offsetof(RULES_HISTORY_FIELDS, sub_count)] = 4;
  auto r = std::make_unique<TEAM_HISTORY_RECORD>();
  ASSERT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size(), r.get()), 1);
  std::vector<uint8_t> out(RULES_HISTORY_BYTES);
  Rules_WriteTeamHistory(r.get(), out.data());
  EXPECT_EQ(out, bytes);
  EXPECT_EQ(r->name[0], static_cast<char16_t>(bytes[4] | bytes[5] << 8));
}

TEST(TEAM_HISTORY_RECORD, BadBytesAreRefusedClearedOrClamped) {
  auto r = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(r.get(), 0x5a, sizeof *r);
  std::vector<uint8_t> bytes(RULES_HISTORY_BYTES, 0xff);
  EXPECT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size() - 1, r.get()), 0);
  EXPECT_STRNE(Rules_GetTeamHistoryError(), "");
  EXPECT_EQ(r->size_word, 0x5a5a5a5au);  // untouched
  // A wrong size word: cleared with the size word set.
  ASSERT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size(), r.get()), 1);
  EXPECT_EQ(r->size_word, RULES_HISTORY_BYTES);
  EXPECT_EQ(r->banks[0].write_index, 0u);
  EXPECT_EQ(r->guard_time, 0.0f);
  // The right size word with indices past their rings: each one clamped.
  const uint32_t size = RULES_HISTORY_BYTES;
  std::memcpy(bytes.data(), &size, 4);
  ASSERT_EQ(Rules_ReadTeamHistory(bytes.data(), bytes.size(), r.get()), 1);
  EXPECT_LT(r->banks[2].write_index, static_cast<uint32_t>(RULES_BANK_ENTRIES));
  EXPECT_LT(r->shot_spot_index, static_cast<uint32_t>(RULES_SHOT_SPOTS));
  EXPECT_LT(r->drive_spot_index, static_cast<uint32_t>(RULES_DRIVE_SPOTS));
  EXPECT_LT(r->pass_ring_index, static_cast<uint32_t>(RULES_RING_ENTRIES));
  EXPECT_LT(r->handler_ring_index[1], static_cast<uint32_t>(RULES_HANDLER_RING));
  EXPECT_LT(r->tally_ring_index, static_cast<uint32_t>(RULES_TALLY_RING));
  EXPECT_EQ(r->front_shots[0], 0xff);  // the contents stay
}

// The linked user histories a test hands the game start.
struct USER_HISTORIES {
  std::unique_ptr<TEAM_HISTORY_RECORD> records[2];
  int32_t resets = 0;
};
USER_HISTORIES& Users() {
  static USER_HISTORIES u;
  return u;
}

class SITUATION_STEPS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    StageHomePass();
    for (auto& r : Users().records) {
      r = std::make_unique<TEAM_HISTORY_RECORD>();
      std::memset(r.get(), 0, sizeof *r);
    }
    Users().resets = 0;
    RULES_HISTORY_SERVICES s{};
    s.VelkoMenu_GetUserHistory = [](int32_t slot) -> TEAM_HISTORY_RECORD* {
      return slot >= 0 && slot < 2 ? Users().records[slot].get() : nullptr;
    };
    s.VelkoMenu_ResetPlayMemory = [](TEAM_HISTORY_RECORD*) { ++Users().resets; };
    s.GameText_IsTeamHistoryKept = [](int32_t, int32_t) { return 1; };
    s.GameMode_GetHomeUserSlot = [] { return -1; };
    s.GameMode_GetAwayUserSlot = [] { return 1; };
    Rules_SetHistoryServices(&s);
    SetTimeLeft(20.0f);
  }
  void TearDown() override {
    Rules_SetHistoryServices(nullptr);
    Rules_ResetTeamHistories();
    for (auto& r : Users().records) r.reset();
    MATCH_TEST::TearDown();
  }
};

TEST_F(SITUATION_STEPS_TEST, TheGameStartGivesEveryPlayerHisPlayerTypeAsHisCode) {
  Rules_SetUpTeamTendencies();
  int32_t players = 0;
  bool varied = false;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t type = Player_ClassifyPlayerType(Actor_GetPlayerRow(p));
    EXPECT_EQ(Rules_GetPlayerCode(p), type) << players;
    varied = varied || type != Rules_GetPlayerCode(Actor_GetFirstPlayer());
    ++players;
  }
  EXPECT_GE(players, 10);
  EXPECT_TRUE(varied) << "the match's rosters hold players of more than one type";
}

TEST_F(SITUATION_STEPS_TEST, TheGameStartLinksTheOnlySideUserAndTheAssignedSlot) {
  GameMode_GetUserSetup(0)->side = 1;  // the only home user
  Users().records[1]->size_word = RULES_HISTORY_BYTES;
  Users().records[1]->banks[0].write_index = 7;
  Users().records[0]->banks[0].write_index = 7;
  Rules_SetUpTeamTendencies();
  EXPECT_EQ(Rules_GetHistoryLink(Home())->record, Users().records[0].get());
  EXPECT_EQ(Rules_GetHistoryLink(Home())->kind, RULES_LINK_RECORDED);
  EXPECT_EQ(Rules_GetRecordingHistory(Home()), Users().records[0].get());
  EXPECT_EQ(Rules_GetHistoryLink(Away())->kind, RULES_LINK_ASSIGNED);
  EXPECT_EQ(Rules_GetRecordingHistory(Away()), nullptr);
  // The home record had no size word: cleared and reset; the away one kept.
  EXPECT_EQ(Users().records[0]->size_word, RULES_HISTORY_BYTES);
  EXPECT_EQ(Users().records[0]->banks[0].write_index, 0u);
  EXPECT_EQ(Users().resets, 1);
  EXPECT_EQ(Users().records[1]->banks[0].write_index, 7u);
  EXPECT_EQ(Rules_GetTeamTendencies(Home())->mode, RULES_LINK_RECORDED);
  EXPECT_EQ(Rules_GetTeamTendencies(Away())->mode, RULES_LINK_ASSIGNED);
  // The records carry their link's kind; only the recorded one's book is
  // valid, so the game's end writes the home user's book and not the slot's.
  EXPECT_EQ(Users().records[0]->kind, RULES_LINK_RECORDED);
  EXPECT_EQ(Users().records[0]->book.valid, 1u);
  EXPECT_EQ(Users().records[1]->kind, RULES_LINK_ASSIGNED);
  EXPECT_EQ(Users().records[1]->book.valid, 0u);
  EXPECT_EQ(Rules_GetRecordBookHistory(Home()), Users().records[0].get());
  EXPECT_EQ(Rules_GetRecordBookHistory(Away()), nullptr);
  // Linked again, a record with its size word keeps its contents.
  Users().records[0]->banks[0].write_index = 4;
  Rules_LinkTeamHistory(Home());
  EXPECT_EQ(Users().records[0]->banks[0].write_index, 4u);
  EXPECT_EQ(Users().resets, 1);
  // Two users on a side: neither is linked.
  GameMode_GetUserSetup(2)->side = 1;
  Rules_LinkTeamHistory(Home());
  EXPECT_EQ(Rules_GetHistoryLink(Home())->record, nullptr);
}

TEST_F(SITUATION_STEPS_TEST, WithoutAHistoryLinkOnlyTheSetOffenceEntryIsTried) {
  Rules_ResetTeamHistories();
  PossessionSituation r{};
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(Home());
  t->entry_share[2] = 1.0f;
  t->arc_groups[0][24 + 2] = 1.0f;
  EXPECT_EQ(Rules_ChooseHolderPlan(Home(), &r), 0);
  EXPECT_EQ(r.kind, 0);
  // The set-offence entry opens with a spot in set-offence mode; the block's
  // threshold of 1 is capped at 0.99, so a share of 1.0 still passes.
  Rules_GetSituationBlock(Home())->thresholds[2][0] = 1;
  t->mode = 2;
  t->spot_count = 1;
  t->spots[0].probability = 1.0f;
  EXPECT_EQ(Rules_ChooseHolderPlan(Home(), &r), 1);
  t->entry_share[2] = 0.5f;
  EXPECT_EQ(Rules_ChooseHolderPlan(Home(), &r), 0);
}

// The set offence's spot comes from the team's spot list, clamped to the
// court; an empty list sets the no-spot flag.
TEST_F(SITUATION_STEPS_TEST, ASetOffenceSpotIsClampedIntoAFreshPlan) {
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(Home());
  PossessionSituation r{};
  r.kind = 7;
  EXPECT_EQ(Ball_PickSetOffenceSpot(Home(), &r), 0);
  EXPECT_EQ(t->no_spot_flag, 1);
  t->spot_count = 1;
  t->spots[0].spot[0] = 30;  // beyond the court's 21 feet across
  t->spots[0].spot[1] = 45;  // and its 43 feet along
  t->spots[0].probability = 1.0f;
  r.steps[3].kind = 9;
  ASSERT_EQ(Ball_PickSetOffenceSpot(Home(), &r), 1);
  EXPECT_EQ(r.kind, 1);
  EXPECT_EQ(r.steps[0].kind, SITUATION_START);
  EXPECT_EQ(r.steps[0].actor, Slot(Home(), 1));
  EXPECT_EQ(r.steps[0].target[0], 21);
  EXPECT_EQ(r.steps[0].target[1], 43);
  EXPECT_EQ(r.steps[3].kind, 0) << "a fresh plan";
}

TEST_F(SITUATION_STEPS_TEST, TheOpenShooterIsTheBestRatedOpenTeamMate) {
  *Rules_GetHistoryLink(Home()) = {Users().records[0].get(), RULES_LINK_ASSIGNED};
  GAME_ACTOR* holder = Slot(Home(), 1);
  // Everyone spread along x at depth 900, nobody between them and the basket.
  int32_t i = 0;
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m), ++i)
    Place(m, -600.0f + 300.0f * static_cast<float>(i), 900.0f);
  GAME_ACTOR* pick = Rules_PickOpenShooter(Home(), holder);
  if (pick) EXPECT_NE(pick, holder);
  // A mean openness of 1 lets nobody through.
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(Home());
  for (int32_t s = 0; s < 2; ++s) t->arc_groups[s][2] = 1.0f;
  EXPECT_EQ(Rules_PickOpenShooter(Home(), holder), nullptr);
  // Low rating means: the first of equally rated open players is kept.
  for (int32_t s = 0; s < 2; ++s) {
    t->arc_groups[s][2] = 0.1f;
    for (int32_t c = 0; c < RULES_PLAYER_CODES; ++c) t->arc_groups[s][3 + 2 * RULES_PLAYER_CODES + c] = 0.0001f;
  }
  pick = Rules_PickOpenShooter(Home(), holder);
  ASSERT_NE(pick, nullptr);
  EXPECT_NE(pick, holder);
  // Without a kind-2 link: none.
  Rules_GetHistoryLink(Home())->kind = RULES_LINK_RECORDED;
  EXPECT_EQ(Rules_PickOpenShooter(Home(), holder), nullptr);
}

// Empty means count as their defaults: openness 0.8 (a blocked lane at 0.7
// of the radius fails, at 0.85 passes), and beyond the arc a rating of 0.4
// (a rating between 0.4 and 0.8 passes unless the mean says 0.8; one below
// 0.4 fails). The ratings read 0..100, so inside the arc any rated player
// clears the 0.8.
TEST_F(SITUATION_STEPS_TEST, EmptyMeansAreTheirDefaults) {
  *Rules_GetHistoryLink(Home()) = {Users().records[0].get(), RULES_LINK_ASSIGNED};
  GAME_ACTOR* holder = Slot(Home(), 1);
  GAME_ACTOR* a = Slot(Home(), 2);
  GAME_ACTOR* c = Slot(Home(), 3);
  GAME_ACTOR* blocker = Slot(Away(), 1);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  float basket[4], lanes_end[4];
  Player_GetTeamAttackBasket(basket, holder);
  Actor_GetAttackBasketPoint(lanes_end);
  ASSERT_FLOAT_EQ(lanes_end[2], basket[2]) << "the lanes run to the offence's basket";
  const float d = basket[2] >= 0.0f ? 1.0f : -1.0f;
  // Everyone else stands along the baseline, far from the two lanes.
  int32_t i = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), ++i)
    Stand(p, (i % 2 ? 700.0f : -700.0f) + 10.0f * static_cast<float>(i), basket[2] - d * 20.0f * static_cast<float>(i % 3));
  Stand(a, -300.0f, basket[2] - d * 500.0f);
  Stand(c, 300.0f, basket[2] - d * 520.0f);
  auto rating = [&](GAME_ACTOR* p) {
    return TeamAI_InterpolateRating(p, 0, Player_GetDistanceToPoint(p, basket));
  };
  GAME_ACTOR* best = rating(c) > rating(a) ? c : a;
  GAME_ACTOR* other = best == a ? c : a;
  ASSERT_EQ(Rules_IsActorBeyondArc(a) | Rules_IsActorBeyondArc(c), 0);
  const float* at = Actor_GetPositionOrOrigin(best);
  const float lx = basket[0] - at[0], lz = basket[2] - at[2];
  const float length = std::sqrt(lx * lx + lz * lz);
  for (const float gap : {0.7f, 0.85f}) {
    // Beside him, square to his lane.
    Place(blocker, at[0] - lz / length * gap * 243.84f, at[2] + lx / length * gap * 243.84f);
    EXPECT_NEAR(Behavior_EvaluateOwnSpot(best), gap, 1e-3f);
    EXPECT_EQ(Rules_PickOpenShooter(Home(), holder), gap < 0.8f ? other : best) << gap;
  }
  // Beyond the arc, far out: find a spot of each rating band for C alone.
  Stand(a, -700.0f, basket[2]);
  Place(blocker, 700.0f, basket[2] + d * 300.0f);
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(Home());
  const int32_t b = Rules_GetClockBucket(Actor_GetClockTimeLeft());
  float& mean = t->arc_groups[1][3 + b * RULES_PLAYER_CODES + Rules_GetPlayerCode(c)];
  bool seen[2] = {false, false};
  for (float z = 800.0f; z < 1300.0f && !(seen[0] && seen[1]); z += 1.0f) {
    Stand(c, 0.0f, basket[2] - d * z);
    const float w = rating(c);
    const int32_t band = w > 0.05f && w < 0.35f ? 0 : (w > 0.45f && w < 0.75f ? 1 : -1);
    if (band < 0 || seen[band] || !Rules_IsActorBeyondArc(c)) continue;
    seen[band] = true;
    mean = 0.0f;
    EXPECT_EQ(Rules_PickOpenShooter(Home(), holder), band == 1 ? c : nullptr) << w;
    mean = 0.8f;
    EXPECT_EQ(Rules_PickOpenShooter(Home(), holder), nullptr) << w;
  }
  mean = 0.0f;
  EXPECT_TRUE(seen[0] && seen[1]) << "the far ratings cover both bands";
}

TEST_F(SITUATION_STEPS_TEST, AMoveStepSendsItsActorToTheTarget) {
  PossessionSituation r{};
  const int8_t spot[2] = {10, 25};
  ASSERT_EQ(Rules_AppendSituationHolder(&r, Home(), spot), 1);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Behavior_ClearStack(holder);
  EXPECT_EQ(Rules_RunSituationStep(&r, Home()), 0);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_RUN_TO_SPOT));
  const BEHAVIOR_RUN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RUN_TO_SPOT_PARAMS>(Behavior_GetTop(holder));
  EXPECT_FLOAT_EQ(p->spot[0], 304.8f);
  EXPECT_FLOAT_EQ(p->spot[2], 762.0f);
  // Reached: the step is over.
  Place(holder, 304.8f, 700.0f);
  EXPECT_EQ(Rules_RunSituationStep(&r, Home()), 1);
  // A spot step: far from the spot with 4.0 s left he is sent there; with
  // 3.9 s left he acts where he stands (the holder action would start).
  SituationStep& s = r.steps[0];
  s.kind = SITUATION_KEEP;
  s.weight = 5.0f;
  Place(holder, 0.0f, 300.0f);
  Behavior_ClearStack(holder);
  SetTimeLeft(4.0f);
  EXPECT_EQ(Rules_RunSituationSpotStep(&r), 0);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_RUN_TO_SPOT));
  Behavior_ClearStack(holder);
  SetTimeLeft(3.9f);
  EXPECT_EQ(Rules_RunSituationSpotStep(&r), 0);
  EXPECT_FALSE(Behavior_IsTopRow(holder, &BEHAVIOR_RUN_TO_SPOT));
  r.step_time = 5.1f;
  EXPECT_EQ(Rules_RunSituationSpotStep(&r), 1);
}

TEST_F(SITUATION_STEPS_TEST, TheWalkerMovesOnAsStepsEndAndWaitsOnAFreeMove) {
  Place(Slot(Home(), 1), 0.0f, 600.0f);  // deep: the holder's own spot is his target
  PossessionSituation r{};
  ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), 0), 1);
  ASSERT_EQ(r.last_step, 1);
  Rules_GetSituationBlock(Home())->step_state = 3;
  EXPECT_EQ(CourtEval_WalkSituation(Home(), &r, 0.1f), 0);
  EXPECT_EQ(r.current_step, 1);
  EXPECT_EQ(Rules_GetSituationBlock(Home())->step_state, 0);
  EXPECT_EQ(CourtEval_WalkSituation(Home(), &r, 0.1f), 1);  // the shot step ends the plan
  EXPECT_EQ(CourtEval_WalkSituation(Home(), &r, 0.1f), 1);
  // A free move without a set-offence candidate waits, its time growing.
  Rules_GetTeamTendencies(Home())->free_moves[2] = 1.0f;
  ASSERT_EQ(Rules_FillPossessionSituation(&r, Home(), 0), 1);
  CourtEval_WalkSituation(Home(), &r, 0.1f);
  ASSERT_EQ(r.steps[r.current_step].kind, SITUATION_FREE_MOVE);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(CourtEval_WalkSituation(Home(), &r, 0.1f), 0);
  EXPECT_NEAR(r.step_time, 0.5f, 1e-5f);
}

// The cut runs to the basket; beyond 121.92 of the target the run to the
// target goes on top. Once the cut is on his stack nothing more is pushed.
TEST_F(SITUATION_STEPS_TEST, ACutStepPushesNoMoveWithin121Centimetres) {
  PossessionSituation r{};
  const int8_t spot[2] = {0, 30};
  ASSERT_EQ(Rules_AppendSituationHolder(&r, Home(), spot), 1);
  r.steps[0].kind = SITUATION_BASKET_CUT;
  r.steps[0].weight = 3.0f;
  GAME_ACTOR* holder = Slot(Home(), 1);
  auto top_spot_z = [&] {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
    return e && e->row == &BEHAVIOR_RUN_TO_SPOT ? Behavior_GetWordFloat(e->params, 2) : -1.0f;
  };
  Place(holder, 0.0f, 914.4f - 121.0f);
  Behavior_ClearStack(holder);
  EXPECT_EQ(Rules_RunSituationCutStep(&r), 0);
  EXPECT_TRUE(MultiAnim_HasBasketCut(holder));
  EXPECT_NEAR(top_spot_z(), 1274.445f, 0.01f);  // only the run to the basket
  const int32_t count = holder->behavior_stack->count;
  EXPECT_EQ(Rules_RunSituationCutStep(&r), 0);
  EXPECT_EQ(holder->behavior_stack->count, count);
  Behavior_ClearStack(holder);
  Place(holder, 0.0f, 914.4f - 122.0f);
  EXPECT_EQ(Rules_RunSituationCutStep(&r), 0);
  EXPECT_NEAR(top_spot_z(), 914.4f, 0.01f);
  r.step_time = 3.1f;
  EXPECT_EQ(Rules_RunSituationCutStep(&r), 1);
}

}  // namespace situation_steps_test
