#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/players/court/player_queries.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace scene_choice_test {
namespace {

const int32_t kAvailable[7] = {0, 0, 0, 0, 0, 0, 1};
int32_t lowest_user_value = INT_MAX;
const int32_t* Row(int32_t) { return kAvailable; }
int32_t Lowest() { return lowest_user_value; }

constexpr uint32_t kEndA = 0x08u;  // side 0's end with the venue flag clear
constexpr uint32_t kAll = 0x107u;

SCENE_RECORD Scene(uint32_t flags, float weight, uint32_t head_hash) {
  SCENE_RECORD s = {};
  s.anchor[0] = 200.0f;
  s.anchor[2] = -300.0f;
  s.anchor[3] = 1.0f;
  s.flags = flags;
  s.weight = weight;
  s.head = {{head_hash, {}}, 1, 0};
  for (SCENE_ROLE& r : s.roles) {
    r.kind = SCENE_ROLE_EMPTY;
    r.name_hash = SCENE_ANY_PLAYER;
  }
  return s;
}

SCENE_SPOT_ENTRY Spot(uint32_t flags, uint32_t name_hash, float weight, uint32_t clip) {
  SCENE_SPOT_ENTRY e = {};
  e.flags = flags;
  e.name_hash = name_hash;
  e.weight = weight;
  e.anim = {{clip, {}}, 1, 0};
  return e;
}

// Writer tables: every list a test fills, installed for the test.
struct WRITER_TABLES {
  std::vector<SCENE_RECORD> team, anthem_short, anthem_long;
  std::vector<SCENE_SPOT_ENTRY> standing, personal;
  SCENE_EXCLUSION main_list[SCENE_EXCLUSIONS_MAIN] = {};
  SCENE_EXCLUSION spot_list[SCENE_EXCLUSIONS_SPOTS] = {};
  void Install() {
    const SCENE_TABLE_SET set = {team.data(),
                                 static_cast<int32_t>(team.size()),
                                 anthem_short.data(),
                                 static_cast<int32_t>(anthem_short.size()),
                                 anthem_long.data(),
                                 static_cast<int32_t>(anthem_long.size()),
                                 standing.data(),
                                 static_cast<int32_t>(standing.size()),
                                 personal.data(),
                                 static_cast<int32_t>(personal.size()),
                                 {{main_list, 0, SCENE_EXCLUSIONS_MAIN}, {spot_list, 0, SCENE_EXCLUSIONS_SPOTS}}};
    MultiAnim_SetSceneTables(&set);
  }
};

// The sides' in-match team rows over the fixture's player rows: the
// anthem walks the roster.
TEAMDATA& TeamRow(int32_t side) {
  static TEAMDATA rows[2] = {};
  return rows[side];
}

class SceneChoice : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    teams_ = match_fixture::Teams();
    teams_.home_team = [] { return &TeamRow(0); };
    teams_.away_team = [] { return &TeamRow(1); };
    Player_SetMatchTeams(&teams_);
    for (int32_t side = 0; side < 2; ++side) {
      TeamRow(side) = TEAMDATA{};
      std::vector<PLAYERDATA>& rows = match_fixture::Rows().rows[side];
      for (size_t i = 0; i < rows.size() && i < 20; ++i) TeamRow(side).players[i] = &rows[i];
      TeamRow(side).player_count = static_cast<uint8_t>(std::min<size_t>(rows.size(), 20));
    }
    MULTIANIM_SEAMS seams = {};
    seams.Arena_GetPositionRow = Row;
    seams.Presentation_GetLowestUserValue = Lowest;
    MultiAnim_SetSeams(&seams);
    lowest_user_value = INT_MAX;
    MultiAnim_ResetSceneChoice();
    // The weighted picks draw from the game generator: an unseeded one
    // draws 0, and every offered scene would win.
    saved_random_ = Util_GetGameRandomGenerator();
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    MultiAnim_SetSceneTables(nullptr);
    MultiAnim_ResetSceneChoice();
    MultiAnim_ResolveSceneTables();  // no clip of a test's package stays referenced
    MultiAnim_SetSeams(nullptr);
    Util_GetGameRandomGenerator() = saved_random_;
    MATCH_TEST::TearDown();
  }
  GAMEPLAY_MATCH_TEAMS teams_ = {};
  RANDOM_GENERATOR saved_random_ = {};
  static uint32_t HomeName() { return Player_GetNameHash(Actor_GetPlayerRow(Home()->first_player)); }
};

TEST_F(SceneChoice, CompiledTablesHaveTheirSizesAndStandTheTeamsOnTheDefaultClips) {
  default_clips_fixture::LOADED_CLIPS clips;
  MultiAnim_ResolveSceneTables();
  const SCENE_TABLE_SET* t = MultiAnim_GetSceneTables();
  EXPECT_EQ(t->team_count, 2);
  EXPECT_EQ(t->anthem_short_count, 6);
  EXPECT_EQ(t->anthem_long_count, 61);
  EXPECT_EQ(t->standing_count, 22);
  EXPECT_EQ(t->personal_count, 31);
  EXPECT_EQ(t->exclusions[0].capacity, 52);
  EXPECT_EQ(t->exclusions[1].capacity, 8);
  // Each side takes the team scene of its own end, its twelve players
  // standing on resolved clips.
  MultiAnim_BuildSideLists();
  for (int32_t side = 0; side < 2; ++side) {
    SCENE_OUTPUT out;
    ASSERT_EQ(MultiAnim_StartTeamGroupScene(&out, side, 0, 0, 0), 1) << side;
    EXPECT_EQ(out.count, 12);
    for (int32_t i = 0; i < out.count; ++i) {
      EXPECT_EQ(out.entries[i].role_kind, SCENE_ROLE_STANDING);
      EXPECT_NE(out.entries[i].animation, nullptr);
    }
    const float z = out.entries[0].position[2];
    EXPECT_TRUE(side == 0 ? z < 0.0f : z > 0.0f) << z;
  }
  // No compiled long anthem row or personal entry is ever chosen.
  MultiAnim_ChooseAnthemScenesBothSides(1, 0);
  for (int32_t side = 0; side < 2; ++side) {
    const SCENE_SIDE_CHOICE* c = MultiAnim_GetSceneChoice(side);
    ASSERT_NE(c->scene, nullptr);
    EXPECT_GE(c->scene, t->anthem_short);
    EXPECT_LT(c->scene, t->anthem_short + t->anthem_short_count);
    EXPECT_EQ(c->personal, nullptr);
  }
}

TEST_F(SceneChoice, FollowUpRowsResolveAtGameStartAndTheRequestIsCleared) {
  MULTIANIM_FOLLOW_UP_ROW saved[MULTIANIM_FOLLOW_UP_ROWS];
  std::copy(std::begin(MULTIANIM_FOLLOW_UP_TABLE), std::end(MULTIANIM_FOLLOW_UP_TABLE), saved);
  struct CASE {
    uint32_t hash;
    bool resolved;
  };
  const CASE cases[] = {{ANIM_CLIP_IDLE, true}, {0x5eed1234u, false}, {ANIM_NO_ANIMATION_HASH, false}, {0u, false}};
  const int32_t last = MULTIANIM_FOLLOW_UP_ROWS - 1;  // the walk covers every row
  {
    default_clips_fixture::LOADED_CLIPS clips;
    for (const CASE& c : cases) {
      MULTIANIM_FOLLOW_UP_TABLE[last].refs[0].name_hash = c.hash;
      MULTIANIM_FOLLOW_UP_TABLE[last].refs[1].name_hash = ANIM_CLIP_IDLE;
      MultiAnim_GetFollowUpRequest()->player = Home()->first_player;
      MultiAnim_GetFollowUpRequest()->count = 3;
      MultiAnim_ResetGameState();
      EXPECT_EQ(MULTIANIM_FOLLOW_UP_TABLE[last].refs[0].animation.get() != nullptr, c.resolved) << std::hex << c.hash;
      EXPECT_NE(MULTIANIM_FOLLOW_UP_TABLE[last].refs[1].animation.get(), nullptr);
      EXPECT_EQ(MultiAnim_GetFollowUpRequest()->player, nullptr);
      EXPECT_EQ(MultiAnim_GetFollowUpRequest()->count, 0);
    }
  }
  // The next game's start drops the clips of an unloaded package.
  MultiAnim_ResolveSceneRows();
  EXPECT_EQ(MULTIANIM_FOLLOW_UP_TABLE[last].refs[1].animation.get(), nullptr);
  std::copy(std::begin(saved), std::end(saved), MULTIANIM_FOLLOW_UP_TABLE);
}

TEST_F(SceneChoice, TheRememberedSceneIsReusedAndOverridesBlockANewChoice) {
  WRITER_TABLES w;
  w.team = {Scene(kAll | kEndA, 1.0f, 0x11u), Scene(kAll | kEndA, 100.0f, 0x22u)};
  for (SCENE_RECORD& s : w.team) s.roles[0].kind = SCENE_ROLE_STANDING;
  w.Install();
  MultiAnim_BuildSideLists();
  SCENE_OUTPUT out;
  EXPECT_EQ(MultiAnim_StartTeamGroupScene(&out, 0, 0, 1, 0), 0);
  EXPECT_EQ(MultiAnim_StartTeamGroupScene(&out, 1, 0, 0, 0), 0);  // no scene of side 1's end
  w.anthem_short = {w.team[0]};
  w.Install();
  MultiAnim_ChooseAnthemScenes(0, 0, 0, 1, 0);
  ASSERT_EQ(MultiAnim_GetSceneChoice(0)->scene, &w.anthem_short[0]);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->variant, 0);
  // Remembered: used even with the overrides set.
  EXPECT_EQ(MultiAnim_StartTeamGroupScene(&out, 0, 0, 1, 1), 1);
  EXPECT_EQ(out.count, 1);
  MultiAnim_ResetSceneChoice();
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, nullptr);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->variant, 1);
  MultiAnim_BuildSideLists();
  ASSERT_EQ(MultiAnim_StartTeamGroupScene(&out, 0, 0, 0, 0), 1);  // weight 100 at once
  EXPECT_EQ(out.count, 1);
}

TEST_F(SceneChoice, AnthemNamedScenesNeedTheirPlayerAndTheLowestUserValueStartsTheLastPickFromZero) {
  WRITER_TABLES w;
  w.anthem_short = {Scene(kAll | kEndA, 100.0f, 0x11u)};
  SCENE_RECORD named = Scene(kAll | kEndA, 100.0f, 0x33u);
  named.roles[0].kind = 0;
  named.roles[0].name_hash = 0x1234u;  // nobody on the roster
  SCENE_RECORD faint = Scene(kAll | kEndA, 1e-6f, 0x44u);
  w.anthem_long = {named, faint};
  w.Install();
  // The last pick starts from 1: the faint scene loses to the first pick.
  MultiAnim_ChooseAnthemScenes(2, 0, 0, 1, 0);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, &w.anthem_short[0]);
  lowest_user_value = 3;
  MultiAnim_ChooseAnthemScenes(2, 0, 0, 1, 0);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, &w.anthem_long[1]);
  lowest_user_value = INT_MAX;
  w.anthem_long[0].roles[0].name_hash = HomeName();
  MultiAnim_ChooseAnthemScenes(2, 0, 0, 1, 0);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, &w.anthem_long[0]);
  // A roster of fifteen still chooses: only a scene's player count is capped.
  TEAMDATA& home = TeamRow(0);
  for (int32_t i = 0; i < 3; ++i) home.players[home.player_count++] = &match_fixture::Rows().rows[1][i];
  MultiAnim_ResetSceneChoice();
  MultiAnim_ChooseAnthemScenes(2, 0, 0, 1, 0);
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, &w.anthem_long[0]);
}

TEST_F(SceneChoice, PersonalEntriesAreRememberedAndTheSecondSideAvoidsTheFirstSidesChoice) {
  WRITER_TABLES w;
  w.anthem_short = {Scene(kAll | kEndA, 100.0f, 0x11u), Scene(kAll | 0x10u, 1.0f, 0x11u),
                    Scene(kAll | 0x10u, 1.0f, 0x55u)};
  w.personal = {Spot(kAll, HomeName(), 100.0f, 0x66u)};
  w.Install();
  MultiAnim_ChooseAnthemScenes(1, 0, 0, 1, 0);
  MultiAnim_ChooseAnthemScenes(1, 1, 0, 1, 0);
  EXPECT_EQ(MultiAnim_GetSceneChoice(1)->scene, &w.anthem_short[2]);  // 0x11 is side 0's
  MultiAnim_ChooseAnthemScenes(1, 0, 0, 0, 0);
  const SCENE_SIDE_CHOICE* c = MultiAnim_GetSceneChoice(0);
  ASSERT_EQ(c->personal, &w.personal[0]);
  EXPECT_EQ(c->scene, nullptr);  // a personal entry replaces the scene
  SCENE_EXCLUSION ex[8];
  ASSERT_EQ(MultiAnim_CollectSceneExclusions(1, ex, 8), 1);
  EXPECT_EQ(ex[0].name_hash, 0x66u);
  // The remembered player takes his entry; the others choose now.
  GAME_ACTOR* owner = nullptr;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a)->unique_id == c->personal_id) owner = a;
  ASSERT_NE(owner, nullptr);
  SCENE_PARTICIPANT entry;
  ASSERT_EQ(MultiAnim_SetupActorGroupRole(&entry, owner, 0, 0), 1);
  EXPECT_EQ(entry.anim_block, &w.personal[0].anim);
  EXPECT_EQ(entry.actor, owner);
  EXPECT_EQ(entry.scale, 1.0f);
}

TEST_F(SceneChoice, GroupRolesTakeAStandingEntryUnlessAPersonalOneIsChosen) {
  WRITER_TABLES w;
  w.standing = {Spot(kAll, SCENE_ANY_PLAYER, 100.0f, 0x77u)};
  w.Install();
  GAME_ACTOR* away = Away()->first_player;
  SCENE_PARTICIPANT entry;
  ASSERT_EQ(MultiAnim_SetupActorGroupRole(&entry, away, 0, 0), 1);
  EXPECT_EQ(entry.anim_block, &w.standing[0].anim);
  // Forbidding the standing entry leaves a plain role without a block.
  ASSERT_EQ(MultiAnim_SetupActorGroupRole(&entry, away, 1, 0), 1);
  EXPECT_EQ(entry.anim_block, nullptr);
  w.personal = {Spot(kAll, Player_GetNameHash(Actor_GetPlayerRow(away)), 0.5f, 0x88u)};
  w.Install();
  lowest_user_value = 2;  // the personal pick starts from 0: taken
  ASSERT_EQ(MultiAnim_SetupActorGroupRole(&entry, away, 0, 0), 1);
  EXPECT_EQ(entry.anim_block, &w.personal[0].anim);
}

TEST_F(SceneChoice, KindFourStandingRolesDrawEntriesThatDoNotRepeat) {
  WRITER_TABLES w;
  w.standing = {Spot(kAll, SCENE_ANY_PLAYER, 100.0f, 0x91u), Spot(kAll, SCENE_ANY_PLAYER, 100.0f, 0x92u)};
  SCENE_RECORD s = Scene(kAll | kEndA, 100.0f, 0x11u);
  for (int32_t i = 0; i < 3; ++i) {
    s.roles[i].kind = SCENE_ROLE_STANDING;
    s.roles[i].anim.kind = 4;
  }
  w.team = {s};
  w.Install();
  MultiAnim_BuildSideLists();
  SCENE_OUTPUT out;
  ASSERT_EQ(MultiAnim_StartTeamGroupScene(&out, 0, 0, 0, 0), 1);
  const SCENE_EXCLUSION_LIST& spots = MultiAnim_GetSceneTables()->exclusions[1];
  ASSERT_EQ(spots.count, 2);  // the third role finds none left
  EXPECT_EQ(spots.entries[0].name_hash, 0x91u);
  EXPECT_EQ(spots.entries[1].name_hash, 0x92u);
  MultiAnim_ResetSceneChoice();
  EXPECT_EQ(MultiAnim_GetSceneTables()->exclusions[1].count, 0);
}

TEST_F(SceneChoice, ASideIsReadyOnlyWhenItsStandingClipsAreLoaded) {
  default_clips_fixture::LOADED_CLIPS clips;  // loaded outside the presentation group
  WRITER_TABLES w;
  SCENE_RECORD s = Scene(kAll | kEndA, 100.0f, 0x11u);
  s.roles[0].kind = SCENE_ROLE_STANDING;
  s.roles[0].anim = {{ANIM_CLIP_IDLE, {}}, 1, 0};
  w.anthem_short = {s};
  w.Install();
  EXPECT_EQ(MultiAnim_AreSidesReady(1), 1);  // nothing remembered
  MultiAnim_ChooseAnthemScenes(1, 0, 0, 1, 1);
  EXPECT_EQ(MultiAnim_IsSideSceneReady(0), 0);
  EXPECT_EQ(MultiAnim_AreSidesReady(0), 0);
  EXPECT_EQ(MultiAnim_IsSideSceneReady(1), 1);
  w.anthem_short[0].roles[0].anim.kind = 0;
  EXPECT_EQ(MultiAnim_IsSideSceneReady(0), 1);
  w.anthem_short[0].head = {{0x4321u, {}}, 3, 0};  // a group clip no package holds
  EXPECT_EQ(MultiAnim_AreSceneResourcesReady(), 0);
  EXPECT_EQ(MultiAnim_AreSidesReady(0), 1);
  EXPECT_EQ(MultiAnim_AreSidesReady(1), 0);
}

// A match frame: the anthem chooses both sides on writer rows, each side's
// scene is set up, its animated roles stand about the anchor on the written
// group clip and their ring closes.
TEST_F(SceneChoice, AnthemSetsUpBothSidesInAMatchFrame) {
  std::vector<CLIP_DESCRIPTION> actors;
  for (int32_t i = 0; i < 4; ++i) actors.push_back(clip_fixture::Placed(4, 80.0f * static_cast<float>(i), 0.0f, 0));
  clip_fixture::WINDOW_MULTI clip(actors);
  WRITER_TABLES w;
  for (uint32_t end : {kEndA, 0x10u}) {
    SCENE_RECORD s = Scene(kAll | end, 100.0f, end);
    s.head.kind = 2;
    s.head.ref.animation = reinterpret_cast<ANIM_CLIP*>(clip.Multi());
    s.anchor[2] = end == kEndA ? -500.0f : 500.0f;
    for (int32_t i = 0; i < 4; ++i) s.roles[i].kind = i;
    s.roles[4].kind = SCENE_ROLE_STANDING;
    s.roles[4].offset[0] = -100.0f;
    s.roles[4].flags = 0x2u;  // the toss duty
    s.roles[4].parameters[0] = 3;
    w.anthem_short.push_back(s);
  }
  w.Install();
  MultiAnim_ChooseAnthemScenesBothSides(1, 0);
  MultiAnim_BuildSideLists();
  for (int32_t side = 0; side < 2; ++side) {
    ASSERT_EQ(MultiAnim_GetSceneChoice(side)->scene, &w.anthem_short[side]) << side;
    SCENE_OUTPUT out;
    ASSERT_EQ(MultiAnim_StartTeamGroupScene(&out, side, 1, 0, 0), 1);
    EXPECT_EQ(out.count, 12);  // five roles and seven extras
    const SCENE_RECORD& s = w.anthem_short[side];
    float scale = 0.0f;
    for (int32_t i = 0; i < 4; ++i) scale += out.entries[i].actor->scale / 4.0f;
    for (int32_t i = 0; i < 4; ++i) {
      const SCENE_PARTICIPANT& p = out.entries[i];
      EXPECT_EQ(p.role_kind, i);
      EXPECT_NEAR(p.position[0], s.anchor[0] + 80.0f * i * scale, 0.01f);
      EXPECT_NEAR(p.position[2], s.anchor[2], 0.01f);
      EXPECT_NE(p.animation, nullptr);
      EXPECT_EQ(p.next_actor, out.entries[(i + 1) % 4].actor);
    }
    EXPECT_NEAR(out.entries[4].position[0], s.anchor[0] - 100.0f, 0.01f);
    EXPECT_EQ(out.entries[5].extra, 1);
    // The standing participant's state takes its role words.
    GAME_ACTOR* stander = out.entries[4].actor;
    MultiAnim_FillSceneParticipant(stander->anim_state, &out.entries[4]);
    const SCENE_PARTICIPANT_WORDS* words = MultiAnim_GetSceneWords(stander->anim_state);
    EXPECT_EQ(words->role_flags, 0x2u);
    EXPECT_EQ(words->role_parameter, 3);
    EXPECT_EQ(MultiAnim_GetSceneTossRow(words->role_parameter)->joint, 15);
    EXPECT_EQ(words->toss_done, 0);
    EXPECT_EQ(words->unset_words[0], -1);
    EXPECT_EQ(words->set_word, 1);
    // The group behaviour's switch: the animated roles take their state with
    // the ring of the entries, the stander his with the side's ball.
    for (int32_t i = 0; i < 4; ++i) {
      GAME_ACTOR* a = out.entries[i].actor;
      a->anim_state->desc = &SCENE_ANIMATED_STATE;
      MULTI_ANIM_PARTICIPANT* r = MultiAnim_GetSceneParticipantRecord(a);
      *r = MULTI_ANIM_PARTICIPANT{};
      r->resource = clip.Multi();
      r->slot = i;
      r->animation = out.entries[i].animation;
      r->next = out.entries[i].next_actor;
      MultiAnim_FillSceneParticipant(a->anim_state, &out.entries[i]);
    }
    stander->anim_state->desc = &SCENE_STANDING_STATE;
    SCENE_PARTICIPANT_WORDS* sw = MultiAnim_GetSceneWords(stander->anim_state);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_AttachToActor(ball, stander);
    sw->ball = ball;
    sw->toss_point[1] = 120.0f;
    sw->toss_time = GameTimer_GetRootSeconds() - 0.01f;
    sw->toss_landing_time = GameTimer_GetRootSeconds() + 1.0f;
    for (int32_t i = 0; i < 5; ++i) {
      GAME_ACTOR* a = out.entries[i].actor;
      EXPECT_EQ(MultiAnim_IsInSceneState(a), 1) << i;
      a->anim_state->desc->update(a);
    }
    EXPECT_EQ(sw->toss_done, 1);
    EXPECT_EQ(ball->holder, nullptr);
    EXPECT_EQ(ball->state, 5);
    // Neighbours 80 cm apart are beyond every probe: no hand reaches.
    for (int32_t i = 0; i < 4; ++i)
      EXPECT_EQ(MultiAnim_GetSceneWords(out.entries[i].actor->anim_state)->reach[0].mode, 0);
    // The first role leaves; relinking the ring closes it past him.
    GAME_ACTOR* first = out.entries[0].actor;
    first->anim_state->desc->exit(first);
    first->anim_state->desc = nullptr;
    MultiAnim_LinkSceneParticipant(out.entries[1].actor);
    EXPECT_EQ(MultiAnim_GetSceneParticipantRecord(out.entries[3].actor)->next, out.entries[1].actor);
    for (int32_t i = 0; i < 5; ++i) out.entries[i].actor->anim_state->desc = nullptr;
  }
}

}  // namespace
}  // namespace scene_choice_test
