#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/courtside/arena_scene_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/restarts/restart_staging.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_routines.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace actor_placements_test {

using match_fixture::MATCH_TEST;

class PLACEMENT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Util_GetGameRandomGenerator().Seed(4);
    play_type_ = GameMode_GetPlayType();
  }
  void TearDown() override {
    GameMode_SetPlayType(play_type_);
    Behavior_ResetRestartModules();
    MATCH_TEST::TearDown();
  }
  int32_t play_type_ = 0;
};

TEST_F(PLACEMENT_TEST, APlacementIsRefusedWithoutThePlacementGlobalOrWithAnimationBit80) {
  GAME_ACTOR* a = Slot(Home(), 1);
  Place(a, 10.0f, 20.0f);
  const float spot[4] = {300.0f, 0.0f, -400.0f, 1.0f};
  Actor_SetPlacementAllowed(0);
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  Actor_SetPlacementAllowed(1);
  a->anim_state->flag_word1 |= ACTOR_PLACE_REFUSED_BIT;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 0);
  EXPECT_FLOAT_EQ(a->physics->position[0], 10.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], 20.0f);
  a->anim_state->flag_word1 &= ~ACTOR_PLACE_REFUSED_BIT;
  a->controller->stick_magnitude = 0.7f;
  EXPECT_EQ(Actor_PlaceAt(a, spot, 0x4000, 1), 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -400.0f);
  EXPECT_EQ(a->controller->stick_magnitude, 0.0f);
  EXPECT_EQ(a->behavior_stack->saved_control->stick_magnitude, 0.0f) << "the still stick is saved";
}

TEST_F(PLACEMENT_TEST, TheThrowInPlacePushPlacesAndPushesOnceOnly) {
  GAME_ACTOR* a = Slot(Away(), 2);
  Behavior_ClearStack(a);
  const float first[4] = {100.0f, 0.0f, 100.0f, 1.0f};
  const float second[4] = {-200.0f, 0.0f, 500.0f, 1.0f};
  EXPECT_EQ(Actor_PushThrowInPlace(a, first, 0), 1);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_EQ(Actor_PushThrowInPlace(a, second, 0), 0);
  EXPECT_EQ(a->behavior_stack->count, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f);
}

TEST_F(PLACEMENT_TEST, TheFaceOffPairStandsFartherOutInPlayTypeSix) {
  for (const int32_t type : {0, 6}) {
    GameMode_SetPlayType(type);
    GAME_ACTOR* a = Rules_GetState()->offence->first_player;
    GAME_ACTOR* b = a->team->opponent->first_player;
    Actor_PlaceFaceOffPair(nullptr);
    const float d = static_cast<float>(a->team->court_side->attack_direction);
    EXPECT_FLOAT_EQ(a->physics->position[2], d * (type == 6 ? 487.68f : 426.72f)) << type;
    EXPECT_FLOAT_EQ(b->physics->position[2], d * (type == 6 ? 731.52f : 609.6f)) << type;
    EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_WALK_INTO_POSE);
    EXPECT_EQ(Behavior_GetTop(b)->row, &BEHAVIOR_WALK_INTO_POSE);
  }
}

TEST_F(PLACEMENT_TEST, AtAStoppageTheDesignatedPlayerWalksOffAndTheOthersPose) {
  GAME_ACTOR* hurt = Slot(Home(), 3);
  Rules_GetState()->restart_actor = hurt;
  Actor_PlaceBench();
  EXPECT_NE(Behavior_GetTop(hurt) ? Behavior_GetTop(hurt)->row : nullptr, &BEHAVIOR_WALK_TO_SIDELINE)
      << "only in game state 16";
  GameType_SetState(16);
  Ball_AttachToActor(Ball_GetCurrentBall(), hurt);
  hurt->controller->buttons = 0x5u;
  hurt->controller->stick_magnitude = 1.0f;
  Actor_PlaceBench();
  EXPECT_EQ(Behavior_GetTop(hurt)->row, &BEHAVIOR_WALK_TO_SIDELINE);
  EXPECT_NE(hurt->controller->assist_flags & 0x20u, 0u);
  EXPECT_EQ(hurt->controller->buttons, 0u);
  EXPECT_EQ(hurt->controller->stick_magnitude, 0.0f);
  EXPECT_NE(Ball_GetCurrentBall()->holder, hurt) << "his ball is released";
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == hurt) continue;
    ASSERT_EQ(p->behavior_stack->count, 1);
    EXPECT_EQ(Behavior_GetTop(p)->row, &BEHAVIOR_STOPPAGE_POSE);
  }
  GameType_SetState(0);
}

// A restart-spot table of two sides and five slots: spot i at (100 i, 0,
// -50 i), heading 0x1000 i, kind i % 3.
int32_t prepared_kind = -1;
GAME_ACTOR* prepared_actor = nullptr;
int32_t TableSpot(int32_t index, float out[4], int32_t* heading) {
  if (index < 0 || index > 5) return 0;
  out[0] = 100.0f * static_cast<float>(index);
  out[1] = 0.0f;
  out[2] = -50.0f * static_cast<float>(index);
  out[3] = 1.0f;
  *heading = 0x1000 * index;
  return 1;
}
int32_t TableKind(int32_t index) { return index % 3; }
void TablePrepare(GAME_ACTOR* actor, int32_t kind) {
  prepared_actor = actor;
  prepared_kind = kind;
}
int32_t ModeSpot(GAME_ACTOR*, float out[4]) {
  out[0] = 250.0f;
  out[1] = 0.0f;
  out[2] = 300.0f;
  out[3] = 1.0f;
  return 1;
}
int32_t Hold(GAME_ACTOR*, void*) { return 0; }
const BEHAVIOR_DESC kEndLine = {&Hold, nullptr, 0, &kEndLine};
const BEHAVIOR_DESC kStandIdle = {&Hold, nullptr, 0, &kStandIdle};

class RESTART_SPOT_TEST : public PLACEMENT_TEST {
 protected:
  void Install() {
    const ACTOR_PLACEMENT_SEAMS seams{&TableSpot, &TableKind, &TablePrepare, &ModeSpot, &kEndLine, &kStandIdle};
    Actor_SetPlacementSeams(&seams);
  }
  void TearDown() override {
    Actor_SetPlacementSeams(nullptr);
    prepared_kind = -1;
    prepared_actor = nullptr;
    PLACEMENT_TEST::TearDown();
  }
};

TEST_F(RESTART_SPOT_TEST, WithoutASpotTableNobodyIsPlacedOrGivenARow) {
  GAME_ACTOR* a = Slot(Home(), 2);
  Place(a, 10.0f, 20.0f);
  const int32_t count = a->behavior_stack->count;
  float out[4] = {7.0f, 7.0f, 7.0f, 7.0f};
  int32_t heading = 9;
  EXPECT_EQ(Actor_PlaceForRestart(a, 2), 0);
  EXPECT_EQ(Actor_PlaceForRestartSpot(a, 0, out, &heading), 0);
  EXPECT_EQ(Actor_PlaceForRestartSpot(a, 1, out, &heading), 0);
  EXPECT_FLOAT_EQ(out[0], 7.0f);
  EXPECT_EQ(heading, 9);
  EXPECT_FLOAT_EQ(a->physics->position[0], 10.0f);
  EXPECT_EQ(a->behavior_stack->count, count);
  Actor_StartStandIdle(a, 0);
  EXPECT_EQ(a->behavior_stack->count, 0) << "the stack is cleared; no stand-idle row exists";
}

TEST_F(RESTART_SPOT_TEST, TheRestartIndexIsTheCourtSlotOrTheSideAndFlagOnlyReads) {
  Install();
  struct CASE {
    int32_t side;
    int32_t slot;
    uint32_t rule_word2;
    int32_t index;
  };
  for (const CASE& c : {CASE{0, 3, 0, 3}, CASE{1, 4, 0, 4}, CASE{1, 4, 1u << 10, 1}, CASE{0, 5, 1u << 10, 0}}) {
    GameType_SetRuleWord(2, c.rule_word2);
    GAME_ACTOR* a = Slot(c.side ? Away() : Home(), c.slot);
    Place(a, -700.0f, 600.0f);
    float out[4];
    int32_t heading = -1;
    ASSERT_EQ(Actor_PlaceForRestartSpot(a, 1, out, &heading), 1);
    EXPECT_FLOAT_EQ(out[0], 100.0f * static_cast<float>(c.index));
    EXPECT_EQ(heading, 0x1000 * c.index);
    EXPECT_FLOAT_EQ(a->physics->position[0], -700.0f) << "with flag nothing moves";
    EXPECT_EQ(prepared_actor, nullptr);
    ASSERT_EQ(Actor_PlaceForRestartSpot(a, 0, out, &heading), 1);
    EXPECT_FLOAT_EQ(a->physics->position[0], 100.0f * static_cast<float>(c.index));
    EXPECT_FLOAT_EQ(a->physics->position[2], -50.0f * static_cast<float>(c.index));
    EXPECT_EQ(static_cast<uint16_t>(a->physics->facing), static_cast<uint16_t>(0x1000 * c.index));
    EXPECT_EQ(prepared_actor, a);
    EXPECT_EQ(prepared_kind, c.index % 3);
    prepared_actor = nullptr;
  }
  GameType_SetRuleWord(2, 0);
  EXPECT_EQ(Actor_PlaceForRestart(Slot(Home(), 1), 6), 0) << "an index without a spot";
}

TEST_F(RESTART_SPOT_TEST, InPlayTypeSevenOthersTakeTheModeSpotFacingTheBasket) {
  Install();
  GameMode_SetPlayType(7);
  GAME_ACTOR* designated = Slot(Home(), 2);
  GAME_ACTOR* other = Slot(Home(), 3);
  Rules_GetState()->restart_actor = designated;
  Place(other, 0.0f, 0.0f);
  float out[4];
  int32_t heading = 0;
  ASSERT_EQ(Actor_PlaceForRestartSpot(other, 1, out, &heading), 1);
  EXPECT_FLOAT_EQ(out[0], 250.0f);
  EXPECT_EQ(Behavior_FindEntry(other, &BEHAVIOR_THROW_IN_PLACE), nullptr) << "with flag nothing is pushed";
  ASSERT_EQ(Actor_PlaceForRestartSpot(other, 0, out, &heading), 1);
  EXPECT_NE(Behavior_FindEntry(other, &BEHAVIOR_THROW_IN_PLACE), nullptr);
  EXPECT_FLOAT_EQ(other->physics->position[0], 250.0f);
  EXPECT_FLOAT_EQ(other->physics->position[2], 300.0f);
  ASSERT_EQ(Actor_PlaceForRestartSpot(designated, 0, out, &heading), 1);
  EXPECT_FLOAT_EQ(designated->physics->position[0], 200.0f) << "the restart actor keeps the restart table";
  Rules_GetState()->restart_actor = nullptr;
}

TEST_F(RESTART_SPOT_TEST, TheEndLinePlacementFacesIntoTheCourtAndPushesOnce) {
  for (const int32_t installed : {0, 1}) {
    if (installed) Install();
    GAME_ACTOR* a = Slot(Away(), 1);
    Behavior_ClearStack(a);
    Place(a, 300.0f, 0.0f);
    ASSERT_EQ(Actor_PlaceAtEndLine(a), 1);
    const float z = a->physics->position[2];
    EXPECT_FLOAT_EQ(std::fabs(z), 1432.56f);
    EXPECT_FLOAT_EQ(a->physics->position[0], 0.0f);
    EXPECT_EQ(static_cast<uint16_t>(a->physics->facing), z > 0.0f ? 0x8000 : 0) << "facing into the court";
    if (!installed) {
      EXPECT_EQ(a->behavior_stack->count, 0);
      continue;
    }
    BEHAVIOR_ENTRY* entry = Behavior_GetTop(a);
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->row, &kEndLine);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 2), z);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 3), 1.0f);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 6), z > 0.0f ? -1.0f : 1.0f);
    Place(a, 300.0f, 0.0f);
    EXPECT_EQ(Actor_PlaceAtEndLine(a), 0) << "already on his stack";
    EXPECT_FLOAT_EQ(a->physics->position[0], 300.0f);
    EXPECT_EQ(a->behavior_stack->count, 1);
  }
}

TEST_F(RESTART_SPOT_TEST, TheStandIdleFallsBackToTheBenchCentreAndDrawsItsTimes) {
  Install();
  GAME_ACTOR* a = Slot(Home(), 4);
  a->team->bench_centre[0] = -420.0f;
  a->team->bench_centre[2] = 180.0f;
  Place(a, 0.0f, 0.0f);
  Actor_StartStandIdle(a, 1);
  EXPECT_FLOAT_EQ(a->physics->position[0], -420.0f) << "a player has no kind stand spot";
  EXPECT_FLOAT_EQ(a->physics->position[2], 180.0f);
  ASSERT_EQ(a->behavior_stack->count, 1);
  const BEHAVIOR_ENTRY* entry = Behavior_GetTop(a);
  ASSERT_EQ(entry->row, &kStandIdle);
  const float wait = Behavior_GetWordFloat(entry->params, 0);
  const float span = Behavior_GetWordFloat(entry->params, 2);
  EXPECT_GE(wait, 3.0f);
  EXPECT_LT(wait, 7.0f);
  EXPECT_GE(span, 1.0f);
  EXPECT_LT(span, 10.0f);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(entry->params, 3), 1.0f);
  Place(a, 55.0f, 66.0f);
  Actor_StartStandIdle(a, 0);
  EXPECT_FLOAT_EQ(a->physics->position[0], 55.0f) << "without the flag he stays";
  EXPECT_EQ(a->behavior_stack->count, 1) << "the stack is cleared first";
}

// ------------------------------------------------- scene starts

// What the fakes of the scene starts heard, in order.
std::vector<std::string> heard;
int32_t pair_ready = 0;
GAME_ACTOR* named_pair[2] = {};
std::vector<GAME_ACTOR*> entering;  // the entering players, in order
SCENE_ENTRY_REQUEST last_request{};

int32_t PairReady() { return pair_ready; }
void NamedPair(GAME_ACTOR* out[2]) {
  out[0] = named_pair[0];
  out[1] = named_pair[1];
}
std::string Heard(const char* what, const GAME_ACTOR* a, int32_t value) {
  return std::string(what) + " " + std::to_string(a->id) + " " + std::to_string(value);
}
void SceneStep(GAME_ACTOR* a, int32_t lead) { heard.push_back(Heard("step", a, lead)); }
void ClearIdleGroup() { heard.push_back("clear group"); }
void EnterIdleGroup(GAME_ACTOR* a, int32_t slot) { heard.push_back(Heard("enter", a, slot)); }
GAME_ACTOR* NextEntering(TEAM_GAME_RECORD*, GAME_ACTOR* previous) {
  auto it = previous ? std::find(entering.begin(), entering.end(), previous) : entering.begin() - 1;
  return it == entering.end() || it + 1 == entering.end() ? nullptr : *(it + 1);
}
void SceneNodes(GAME_ACTOR* a) { heard.push_back("nodes " + std::to_string(a->id)); }
int32_t StartRequest(const SCENE_ENTRY_REQUEST* r) {
  last_request = *r;
  heard.push_back("start " + std::to_string(r->member_count));
  return 1;
}
void OldExit(GAME_ACTOR* a) { heard.push_back("exit " + std::to_string(a->id)); }
void SceneEnter(GAME_ACTOR* a) { heard.push_back("scene " + std::to_string(a->id)); }
const ANIM_STATE_DESC kOldState = {0x05000001u, nullptr, nullptr, nullptr, &OldExit};
const ANIM_STATE_DESC kSceneState = {0x41000001u, &SceneEnter};
const BEHAVIOR_DESC kPairLead = {&Hold, nullptr, 0, &kPairLead};
const BEHAVIOR_DESC kPairWatch = {&Hold, nullptr, 0, &kPairWatch};
const BEHAVIOR_DESC kPinned = {&Hold, nullptr, 0, &kPinned};

class SCENE_START_TEST : public PLACEMENT_TEST {
 protected:
  void Install() {
    const SCENE_START_SEAMS seams{&PairReady,      &NamedPair,  &SceneStep,    &kPairLead,   &kPairWatch,
                                  &ClearIdleGroup, &EnterIdleGroup, &NextEntering, &SceneNodes,
                                  &StartRequest,   &kSceneState};
    Scene_SetStartSeams(&seams);
  }
  void TearDown() override {
    Scene_SetStartSeams(nullptr);
    heard.clear();
    entering.clear();
    pair_ready = 0;
    named_pair[0] = named_pair[1] = nullptr;
    GameType_SetRuleWord(4, rule_word4_);
    PLACEMENT_TEST::TearDown();
  }
  uint32_t rule_word4_ = GameType_GetRuleWord(4);
};

TEST_F(SCENE_START_TEST, WithTheSceneCodeMissingOnlyTheSceneWalksArePushed) {
  TEAMAI_ENTRY_GROUP group{};
  group.member_count = 2;
  TeamAI_SetModeTeam(Home());
  TeamAI_GetModeRecord()->entry_groups = &group;
  TeamAI_GetModeRecord()->entry_group_count = 1;
  std::vector<int32_t> counts;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    counts.push_back(a->behavior_stack ? a->behavior_stack->count : -1);
  EXPECT_EQ(Actor_StartPairScene(), 0);
  Actor_StartIdleForAll();
  Scene_StageLineUp();
  EXPECT_EQ(Scene_StartEntryGroups(), 0) << "no entering player: the group is given up";
  // Only the scene walks are pushed: one on every actor, one more on each
  // on-court player from the line-up.
  size_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i) {
    if (!a->behavior_stack) continue;
    const int32_t walks = a->kind == ACTOR_KIND_PLAYER ? 2 : 1;
    EXPECT_EQ(a->behavior_stack->count, counts[i] + walks) << a->id;
    EXPECT_EQ(Behavior_GetTop(a)->row, &BEHAVIOR_SCENE_WALK) << a->id;
  }
}

TEST_F(SCENE_START_TEST, ThePairSceneLeadsTheSlotFivePairOrTheScenesPairAndTheRestWatch) {
  Install();
  struct CASE {
    uint32_t players_per_side;
    GAME_ACTOR* lead_a;
    GAME_ACTOR* lead_b;
  };
  for (const CASE& c : {CASE{5, Slot(Home(), 5), Slot(Away(), 5)}, CASE{3, Slot(Home(), 2), Slot(Away(), 1)}}) {
    GameType_SetRuleWord(4, c.players_per_side);
    named_pair[0] = Slot(Home(), 2);
    named_pair[1] = Slot(Away(), 1);
    pair_ready = 0;
    EXPECT_EQ(Actor_StartPairScene(), 0) << "not while the scene is not ready";
    pair_ready = 1;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      p->anim_state->flag_word1 |= SCENE_PAIR_RESET_FLAG;
      p->controller->assist_flags |= 1u;
      Behavior_Push(p, &kEndLine);
      Behavior_Push(p, &kEndLine);
    }
    heard.clear();
    ASSERT_EQ(Actor_StartPairScene(), 1);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const bool lead = p == c.lead_a || p == c.lead_b;
      ASSERT_EQ(p->behavior_stack->count, 1) << p->id;
      EXPECT_EQ(Behavior_GetTop(p)->row, lead ? &kPairLead : &kPairWatch) << c.players_per_side << " " << p->id;
      EXPECT_EQ(p->anim_state->flag_word1 & SCENE_PAIR_RESET_FLAG, 0u);
      EXPECT_EQ(p->controller->assist_flags & 1u, 0u);
      EXPECT_NE(std::find(heard.begin(), heard.end(), Heard("step", p, lead ? 1 : 0)), heard.end());
    }
  }
}

TEST_F(SCENE_START_TEST, EveryActorJoinsTheIdleGroupAndTheSceneWalkGoesUnderAPinnedEntry) {
  Install();
  GAME_ACTOR* pinned = Slot(Away(), 3);
  Behavior_ClearStack(pinned);
  Behavior_Push(pinned, &kPinned);
  pinned->behavior_stack->flags |= BEHAVIOR_STACK_PINNED;
  Actor_StartIdleForAll();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "clear group");
  int32_t actors = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++actors) {
    EXPECT_NE(std::find(heard.begin(), heard.end(), Heard("enter", a, 10)), heard.end()) << a->id;
    if (!a->behavior_stack) continue;
    const BEHAVIOR_ENTRY* walk = Behavior_FindEntry(a, &BEHAVIOR_SCENE_WALK);
    ASSERT_NE(walk, nullptr) << a->id;
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(walk->params, 5), 0.5f);
    EXPECT_EQ(Behavior_GetWord(walk->params, 11), 0);
    EXPECT_EQ(Behavior_GetWord(walk->params, 14), 0);
  }
  EXPECT_EQ(static_cast<int32_t>(heard.size()), actors + 1);
  EXPECT_EQ(Behavior_GetTop(pinned)->row, &kPinned) << "the pinned entry stays on top";
  // The line-up staging gives every on-court player the same walk.
  GAME_ACTOR* p = Slot(Home(), 1);
  Behavior_ClearStack(p);
  Scene_StageLineUp();
  ASSERT_NE(Behavior_GetTop(p), nullptr);
  EXPECT_EQ(Behavior_GetTop(p)->row, &BEHAVIOR_SCENE_WALK);
}

TEST_F(SCENE_START_TEST, EntryGroupsTakeTheNextEnteringPlayersAndSwitchToTheSceneState) {
  Install();
  // Three entering players: an empty group starts nothing, the next (two)
  // starts, the last (two more) runs out of players and is given up.
  for (int32_t slot : {1, 2, 3}) entering.push_back(Slot(Home(), slot));
  TEAMAI_ENTRY_GROUP groups[3] = {};
  groups[1].member_count = 2;
  groups[1].members[0] = {{11, 12}, 4, 1};
  groups[1].members[1] = {{21, 22}, 7, 0};
  groups[2].member_count = 2;
  TeamAI_SetModeTeam(Home());
  TeamAI_GetModeRecord()->entry_groups = groups;
  TeamAI_GetModeRecord()->entry_group_count = 3;
  for (int32_t slot : {1, 2}) Anim_SwitchState(Slot(Home(), slot), &kOldState);
  heard.clear();
  EXPECT_EQ(Scene_StartEntryGroups(), 1);
  const std::string a = std::to_string(Slot(Home(), 1)->id), b = std::to_string(Slot(Home(), 2)->id);
  const std::vector<std::string> expected = {"nodes " + a, "start 2",     "exit " + a,
                                             "scene " + a, "exit " + b, "scene " + b};
  EXPECT_EQ(heard, expected) << "a kind-1 member's nodes only; each old exit before the scene entry";
  ASSERT_EQ(last_request.member_count, 2);
  EXPECT_EQ(last_request.members[0].actor, Slot(Home(), 1));
  EXPECT_EQ(last_request.members[1].values[1], 22);
  EXPECT_EQ(last_request.members[1].index, 7);
  EXPECT_FLOAT_EQ(last_request.members[1].scales[0], 1.0f);
  EXPECT_EQ(Slot(Home(), 1)->anim_state->desc, &kSceneState);
  EXPECT_NE(Slot(Home(), 3)->anim_state->desc, &kSceneState) << "the given-up group switches nobody";
}

}  // namespace actor_placements_test
