#include "gameplay/anim/pairs/group_starters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/dunk_approach.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"
#include "tools/anim/clip_writer.h"

namespace group_starters_test {

using clip_fixture::Plain;
using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

struct WINDOW_MULTI : clip_fixture::WINDOW_MULTI {
  explicit WINDOW_MULTI(int32_t actors)
      : clip_fixture::WINDOW_MULTI(std::vector<CLIP_DESCRIPTION>(static_cast<size_t>(actors), Plain(31, 1))) {}
};

struct WORLD {
  int32_t candidate_searches = 0;
  int32_t plays = 0;
  uint32_t word7 = 0;
  const ANIM_MULTI_CLIP* played = nullptr;
  int32_t prop_slot = -1;
  float prop_time = 0.0f;
  int32_t event = 0;
  const ANIM_SELECTABLE_DUNK* dunk = nullptr;
};
WORLD world;

class GROUP_STARTERS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    world = WORLD{};
    GameTimer_SetRootSeconds(30.0f);
    GameType_SetState(GAME_STATE_LIVE);
    GameMode_SetPlayType(0);
    Util_GetGameRandomGenerator().Seed(77);
    ANIM_GROUP_STARTER_SERVICES sv{};
    sv.MultiAnim_StartPlayback = [](MULTIANIM_PLAYBACK_START* s) {
      ++world.plays;
      world.played = s->animation;
      s->taken = s->count;
      return 1;
    };
    sv.Anim_FindCourtsideCandidates = [](GAME_ACTOR*, GAME_ACTOR**, int32_t*) {
      ++world.candidate_searches;
      return 0;
    };
    sv.Online_GetInputWord7 = [](int32_t) { return world.word7; };
    sv.Presentation_GetPropSlotValue = [](int32_t slot) { return slot == 1 ? 4.5f : 0.0f; };
    sv.Presentation_SetPropSlotTime = [](int32_t slot, float time) {
      world.prop_slot = slot;
      world.prop_time = time;
    };
    sv.ScriptBind_RaiseGameEventEx = [](int32_t event) { world.event = event; };
    sv.Anim_GetSelectableDunk = [](int32_t) { return world.dunk; };
    Anim_SetGroupStarterServices(&sv);
    Anim_ResetGroupStarters();
  }
  void TearDown() override {
    Anim_SetGroupStarterServices(nullptr);
    Anim_SetNamedReactionRows(nullptr, 0);
    Anim_SetReactionTable(nullptr);
    Anim_RestoreModuleTables();
    Anim_ResetGroupPoses();
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameMode_SetPlayType(0);
    GameType_SetRuleWord(0, 0);
    Player_SetGameFlags(0, 0);
    MATCH_TEST::TearDown();
  }
  // Slot 1 of each team rates far above the rest, so the leader is one of them.
  static void SlotOneLeads() {
    Player_SetGameFlags(0, 1);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      Player_GetActorGameState(p)->rating_cache[67] = Actor_GetCourtSlot(p) == 1 ? 90 : 40;
  }
  static int32_t OnCourtPlayers() {
    int32_t n = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) ++n;
    return n;
  }
};

// ------------------------------------------------------------ scan

TEST_F(GROUP_STARTERS_TEST, ScanGateFollowsThePlayType) {
  struct CASE {
    int32_t type, option;
    bool runs;
  } cases[] = {{0, 0, true}, {5, 0, false}, {3, 1, true}, {3, 3, false}, {3, 4, true}, {4, 0, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " option " << c.option);
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    world.candidate_searches = 0;
    Anim_ScanTeamForLooseStarts();
    EXPECT_EQ(world.candidate_searches, c.runs ? OnCourtPlayers() : 0);
  }
  GameMode_SetPlayTypeOption(0);
  GameMode_SetPlayType(0);
  GameType_SetRuleWord(0, 1u << 12);
  world.candidate_searches = 0;
  Anim_ScanTeamForLooseStarts();
  EXPECT_EQ(world.candidate_searches, 0);
}

TEST_F(GROUP_STARTERS_TEST, LockedPlayerIsScannedOnlyInCategory2CWithWordOneClear) {
  const ANIM_STATE_DESC cat2c = {0x2C000000u};
  const ANIM_STATE_DESC other = {0x2B000000u};
  GAME_ACTOR* p = Slot(Home(), 1);
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t word1;
    bool scanned;
  } cases[] = {{&cat2c, 0, true}, {&cat2c, 1, false}, {&other, 0, false}};
  for (const CASE& c : cases) {
    p->anim_state->desc = c.desc;
    p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    Anim_StateParams<int32_t>(p->anim_state)[1] = c.word1;
    world.candidate_searches = 0;
    Anim_ScanTeamForLooseStarts();
    EXPECT_EQ(world.candidate_searches, OnCourtPlayers() - (c.scanned ? 0 : 1));
  }
  p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

// The court-side finder names one actor for one player; the pair start
// is counted.
struct COURTSIDE_WORLD {
  GAME_ACTOR* player = nullptr;
  GAME_ACTOR* found = nullptr;
  int32_t flag = 0;
  int32_t pair_starts = 0;
};
COURTSIDE_WORLD courtside;
const ANIM_STATE_DESC kCourtsideCollision = {0x43000001u};
const ANIM_STATE_DESC kRunOff = {0x43000002u};

TEST_F(GROUP_STARTERS_TEST, CourtsideCandidateChoosesCollisionOrPair) {
  ANIM_GROUP_STARTER_SERVICES sv{};
  sv.Anim_FindCourtsideCandidates = [](GAME_ACTOR* p, GAME_ACTOR** actors, int32_t* flags) {
    if (p != courtside.player) return 0;
    actors[0] = courtside.found;
    flags[0] = courtside.flag;
    return 1;
  };
  sv.Anim_StartCourtsidePair = [](GAME_ACTOR*, GAME_ACTOR*) { return ++courtside.pair_starts, 1; };
  sv.courtside_collision_state = &kCourtsideCollision;
  sv.sideline_run_off_state = &kRunOff;
  Anim_SetGroupStarterServices(&sv);
  // The last player of the list stands in for the court-side actor, so
  // that its kind does not cut the scan short.
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  GAME_ACTOR* other = p;
  while (Actor_GetNextOfKind(other)) other = Actor_GetNextOfKind(other);
  struct CASE {
    const char* name;
    int32_t flag;
    int32_t kind;
    bool collision;
  } cases[] = {
      {"a seated actor: collision", 0, 6, true},
      {"a standing crowd member: collision", 1, 14, true},
      {"a standing actor: the pair", 1, 6, false},
  };
  const int32_t kind = other->kind;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    courtside = COURTSIDE_WORLD{p, other, c.flag, 0};
    other->kind = c.kind;
    p->anim_state->desc = nullptr;
    Anim_ScanTeamForLooseStarts();
    EXPECT_EQ(courtside.pair_starts, c.collision ? 0 : 1);
    EXPECT_EQ(p->anim_state->desc == &kCourtsideCollision, c.collision);
    if (c.collision) {
      const uint8_t* block = Anim_StateParams<uint8_t>(p->anim_state);
      int32_t count = 0;
      std::memcpy(&count, block, sizeof(count));
      EXPECT_EQ(count, 1);
      GAME_ACTOR* first = nullptr;
      int32_t flag = -1;
      std::memcpy(&first, block + sizeof(void*), sizeof(first));
      std::memcpy(&flag, block + 2 * sizeof(void*), sizeof(flag));
      EXPECT_EQ(first, other);
      EXPECT_EQ(flag, c.flag);
      EXPECT_EQ(block[ANIM_STATE_PARAMS_BYTES - 1], 0x4E) << "the rest keeps the fill";
    }
  }
  other->kind = kind;
  p->anim_state->desc = nullptr;
}

// ------------------------------------------------------------ staged trio

TEST_F(GROUP_STARTERS_TEST, StagedTrioStandsOnItsSideOfTheCourt) {
  WINDOW_MULTI multi(3);
  const float offsets[3][2] = {{0.0f, 0.0f}, {10.0f, 20.0f}, {-30.0f, 5.0f}};
  for (int32_t j = 0; j < 3; ++j) std::memcpy(Anim_MultiClipEntries(multi.Multi())[j].words, offsets[j], 8);
  struct REFS_GUARD {
    ANIM_REF saved[2];
    REFS_GUARD() { std::memcpy(saved, Anim_GetStagedTrioRefs(), sizeof(saved)); }
    ~REFS_GUARD() { std::memcpy(Anim_GetStagedTrioRefs(), saved, sizeof(saved)); }
  } guard;
  ANIM_REF* refs = Anim_GetStagedTrioRefs();
  for (int32_t k = 0; k < 2; ++k) refs[k] = ANIM_REF{refs[k].name_hash, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  for (TEAM_GAME_RECORD* team : {Home(), Away()}) {
    SCOPED_TRACE(team == Home() ? "first team" : "second team");
    world = WORLD{};
    GAME_ACTOR* a = Slot(team, 1);
    GAME_ACTOR* b = Slot(team, 2);
    GAME_ACTOR* c = Slot(team, 3);
    const int32_t side = Anim_GetVenueSideFlag() ^ (team == Away() ? 1 : 0);
    const float sign = side ? -1.0f : 1.0f;
    float out[4] = {};
    Anim_StartStagedTrio(out, a, b, c);
    EXPECT_EQ(world.plays, 1);
    // Slot 1's (10, 20) turned a quarter back is (-20, 10).
    EXPECT_NEAR(b->physics->position[0], 792.48f - 20.0f, 0.01f);
    EXPECT_NEAR(b->physics->position[2], sign * -1280.16f + 10.0f, 0.01f);
    EXPECT_NEAR(c->physics->position[0], 792.48f - 5.0f, 0.01f);
    EXPECT_NEAR(c->physics->position[2], sign * -1280.16f - 30.0f, 0.01f);
    EXPECT_NEAR(out[0], -20.0f, 0.01f);
    EXPECT_NEAR(out[2], 10.0f, 0.01f);
    for (GAME_ACTOR* p : {a, b, c}) {
      EXPECT_EQ(p->anim_state->desc, &ANIM_STATE_PRESENT_TIMER);
      EXPECT_NE(p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
      p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    }
    EXPECT_EQ(world.prop_slot, 1);
    EXPECT_FLOAT_EQ(world.prop_time, 4.5f);
    EXPECT_EQ(world.event, 287);
  }
}

// ------------------------------------------------------------ group poses

TEST_F(GROUP_STARTERS_TEST, GroupRowFromTheOtherTeamSwapsEveryKey) {
  WINDOW_MULTI multi(4);
  ANIM_GROUP_POSE_ROW rows[2] = {};
  rows[1].a = ANIM_REF{0x11u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  rows[1].b = ANIM_REF{0x12u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  const uint8_t keys[4] = {6, 5, 1, 3};
  std::memcpy(rows[1].slot_keys, keys, 4);
  Anim_GetModuleTables()->group_poses = {rows, 2};
  SlotOneLeads();
  int32_t seen[2] = {};
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    EXPECT_NE(Anim_PickGroupRow(), nullptr);
    const ANIM_GROUP_REQUEST* q = Anim_GetGroupRequest();
    ASSERT_EQ(q->row, 1);
    TEAM_GAME_RECORD* lead = q->mirrored_match ? Home() : Away();
    TEAM_GAME_RECORD* rest = q->mirrored_match ? Away() : Home();
    EXPECT_EQ(q->actors[0], Slot(lead, 1));
    EXPECT_EQ(q->actors[1], Slot(rest, 5));
    EXPECT_EQ(q->actors[2], Slot(rest, 1));
    EXPECT_EQ(q->actors[3], Slot(rest, 3));
    EXPECT_EQ(q->mirror, Anim_GetVenueSideFlag() ^ q->mirrored_match);
    ++seen[q->mirrored_match];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

TEST_F(GROUP_STARTERS_TEST, GroupPoseStartsOncePerRequest) {
  WINDOW_MULTI multi(4);
  ANIM_GROUP_POSE_ROW rows[2] = {};
  rows[1].a = rows[1].b = ANIM_REF{0x11u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  const uint8_t keys[4] = {1, 2, 6, 0};
  std::memcpy(rows[1].slot_keys, keys, 4);
  Anim_GetModuleTables()->group_poses = {rows, 2};
  SlotOneLeads();
  ASSERT_NE(Anim_PickGroupRow(), nullptr);
  EXPECT_EQ(Anim_StartGroupPose(), 0) << "nothing starts before the request flag";
  Anim_GetGroupPoseState()->active = 1;
  EXPECT_EQ(Anim_StartGroupPose(), 1);
  EXPECT_EQ(Anim_StartGroupPose(), 0);
  EXPECT_EQ(world.plays, 1);
  const ANIM_GROUP_REQUEST* q = Anim_GetGroupRequest();
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_NE(q->actors[k], nullptr);
    EXPECT_EQ(q->actors[k]->anim_state->desc, &ANIM_STATE_GROUP_POSE);
    EXPECT_EQ(Anim_GetGroupPoseRowOrZero(q->actors[k]), 1);
  }
  EXPECT_EQ(q->actors[3], nullptr) << "key 0 names nobody";
}

TEST_F(GROUP_STARTERS_TEST, GroupPoseFinishHandsOverToNamedReactions) {
  WINDOW_MULTI multi(4);
  WINDOW_CLIP clip(Plain(31));
  ANIM_GROUP_POSE_ROW rows[2] = {};
  rows[1].a = rows[1].b = ANIM_REF{0x11u, reinterpret_cast<ANIM_CLIP*>(multi.Multi())};
  const uint8_t keys[4] = {1, 2, 0, 0};
  std::memcpy(rows[1].slot_keys, keys, 4);
  Anim_GetModuleTables()->group_poses = {rows, 2};
  SlotOneLeads();
  ANIM_NAMED_REACTION_ROW named[1] = {};
  named[0].ref = ANIM_REF{0x41u, clip.Clip()};
  named[0].name_hash = ANIM_GENERIC_NAME_HASH;
  Anim_SetNamedReactionRows(named, 1);
  ASSERT_NE(Anim_PickGroupRow(), nullptr);
  Anim_GetGroupPoseState()->active = 1;
  ASSERT_EQ(Anim_StartGroupPose(), 1);
  GAME_ACTOR* a = Anim_GetGroupRequest()->actors[0];
  GAME_ACTOR* b = Anim_GetGroupRequest()->actors[1];
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Anim_GetGroupPoseActor(0), a);

  // The group's end: the request is let go, the named reaction plays on
  // in the pose state, kept from looping.
  Anim_FinishGroupPose(a, nullptr);
  EXPECT_EQ(Anim_GetGroupPoseActor(0), nullptr);
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_GROUP_POSE);
  EXPECT_EQ(Anim_GetGroupPoseRowOrZero(a), 0);
  EXPECT_EQ(Anim_GetNamedReactionInUse(0), 1);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  const ANIM_GROUP_POSE_WORDS* w = Anim_StateParams<ANIM_GROUP_POSE_WORDS>(a->anim_state);
  EXPECT_EQ(w->entry_index, 0);
  EXPECT_EQ(w->loop, 0);

  // Its end releases the row and picks again, now as a loop that comes round.
  Anim_FinishGroupPose(a, clip.Clip());
  EXPECT_EQ(Anim_GetNamedReactionInUse(0), 1);
  EXPECT_EQ(w->loop, 1);
  a->anim_player->layer_a->time = 0.9f;
  Anim_FinishGroupPose(a, clip.Clip());
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, 0.0f);
  EXPECT_EQ(w->entry_index, 0);

  // Without a named reaction the default finish leaves the pose.
  Anim_SetNamedReactionRows(nullptr, 0);
  Anim_FinishGroupPose(b, nullptr);
  EXPECT_NE(b->anim_state->desc, &ANIM_STATE_GROUP_POSE);
}

// ------------------------------------------------------------ table clips

// No clip is loaded here, so every pick ends refused; what differs is
// whether a row was drawn, which shows the gates ahead of the draw.
TEST_F(GROUP_STARTERS_TEST, TableClipGatesComeBeforeTheDraw) {
  GAME_ACTOR* a = Slot(Away(), 3);
  const float basket_z = static_cast<float>(Player_GetAttackDirection(a)) * 1274.445f;
  const float side = basket_z >= 0.0f ? 1.0f : -1.0f;
  struct CASE {
    const char* name;
    int32_t kind;
    float z;          // times the attacked basket's side
    bool first_near;  // a first-team player within 457.2 cm
    int32_t seat;
    bool draws;
  } cases[] = {
      {"kind 5 on the far side", 5, -600.0f, true, 0, false},
      {"kind 5 nobody near", 5, 600.0f, false, 0, false},
      {"kind 5 near and on the side", 5, 600.0f, true, 0, true},
      {"kind 1 seated has no list", 1, 600.0f, false, 1, false},
      {"kind 1 standing", 1, 600.0f, false, 0, true},
      {"kind 9 seated", 9, 600.0f, false, 8, true},
      {"kind 10 is no kind", 10, 600.0f, false, 0, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    // Every first-team player far off, then one brought near when asked.
    for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, -2000.0f, 0.0f);
    Place(a, 300.0f, side * c.z);
    if (c.first_near) Place(Slot(Home(), 1), 300.0f + 400.0f, side * c.z);
    a->anim_state->seat_state = c.seat;
    RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    int32_t mirror = -1;
    EXPECT_EQ(Anim_PickTableClipRow(a, c.kind, &mirror), nullptr);
    EXPECT_EQ(mirror, -1) << "a refused pick leaves the mirror alone";
    if (c.draws) before.Next();
    EXPECT_EQ(std::memcmp(&before, &Util_GetGameRandomGenerator(), sizeof(before)), 0);
    EXPECT_EQ(Anim_StartTableClip(a, c.kind), 0);
  }
  a->anim_state->seat_state = 0;
}

// ------------------------------------------------------------ held input

TEST_F(GROUP_STARTERS_TEST, HeldInputStartsTheReactionAfterHalfASecond) {
  WINDOW_CLIP clip(Plain(31));
  ANIM_REACTION_TABLE table{};
  table.refs[15] = ANIM_REF{0x31u, clip.Clip()};  // mask 0 fits any input
  Anim_SetReactionTable(&table);
  GAME_ACTOR* a = Slot(Home(), 4);
  a->controller->user_slot = 0;
  struct STEP {
    float time;
    uint32_t value;
    bool locked;
    int32_t want;
  } steps[] = {
      {30.0f, 5, false, 0},   // remembered
      {30.4f, 5, false, 0},   // not yet
      {30.6f, 6, false, 0},   // a new value starts its own time
      {31.0f, 6, true, 0},    // a locked actor reacts to nothing
      {31.2f, 6, false, 1},   // held past 0.5 s
      {31.3f, 0, false, 0},   // released: forgotten
      {31.4f, 6, false, 0},   // held anew
  };
  for (const STEP& st : steps) {
    SCOPED_TRACE(testing::Message() << "at " << st.time);
    GameTimer_SetRootSeconds(st.time);
    world.word7 = st.value;
    if (st.locked)
      a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    else
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    EXPECT_EQ(Anim_ShouldStartHeldInputClip(a), st.want);
  }
  EXPECT_EQ(a->anim_state->desc, &ANIM_STATE_REACTION);
  Anim_SetReactionTable(nullptr);
  a->controller->user_slot = -1;
}

// ------------------------------------------------------------ catch clip

struct CATCH_CASE {
  const char* name;
  int32_t speed_switch;
  float range;
  float speed;
  int32_t second_flag;
  uint32_t row_flags;
  float want_rate;
  bool velocity;
};

TEST_F(GROUP_STARTERS_TEST, CatchClipRateAndVelocity) {
  WINDOW_CLIP clip(Plain(31));
  const CATCH_CASE cases[] = {
      {"slow catch raised to 0.95", 0, 0.0f, 0.5f, 0, 0, 0.95f, true},
      {"second flag keeps the speed", 0, 0.0f, 0.5f, 1, 0, 0.5f, true},
      {"row bit 5 keeps the speed", 0, 0.0f, 0.5f, 0, ANIM_CATCH_ROW_KEEP_SPEED, 0.5f, true},
      {"scaled inside the range", 1, 243.0f, 1.0f, 0, 0, 1.0f, true},
      {"scaled at 243.84 keeps velocity 0", 1, 243.84f, 1.0f, 0, 0, 1.0f, false},
  };
  GAME_ACTOR* a = Slot(Home(), 2);
  for (const CATCH_CASE& c : cases) {
    SCOPED_TRACE(c.name);
    ANIM_CATCH_ROW row{};
    row.a = ANIM_REF{0x21u, clip.Clip()};
    row.flags = c.row_flags;
    row.catch_time = 0.5f;
    row.speed_scale_switch = c.speed_switch;
    row.speed_scale = 1.0f;
    ANIM_CATCH_REQUEST req{};
    req.row = &row;
    req.speed_x = 100.0f;
    req.speed_z = 50.0f;
    req.speed_factor = c.speed;
    req.range = c.range;
    req.second_flag = c.second_flag;
    ANIM_CATCH_TUNING tuning{1000.0f, 1.0f, 1.0f, 1000.0f, 0};
    ANIM_CATCH_PLAN plan{};
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_StartCatchClip(&plan, a, &req, &tuning);
    EXPECT_FLOAT_EQ(a->anim_player->layer_a->rate, c.want_rate);
    EXPECT_EQ(plan.row, &row);
    EXPECT_EQ(plan.velocity[0] != 0.0f, c.velocity);
    EXPECT_EQ(plan.velocity[1] != 0.0f, c.velocity);
    EXPECT_NE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    if (c.speed_switch && c.velocity) {
      // At speed 1 the curves give 0.5 (raise) and 1 (cap): the take-off
      // starts 0.5 above the base height.
      EXPECT_FLOAT_EQ(a->physics->height_offset, 0.5f);
    }
  }
}

// ------------------------------------------------------------ contest dunk

class CONTEST_DUNK_TEST : public GROUP_STARTERS_TEST {
 protected:
  void SetUp() override {
    GROUP_STARTERS_TEST::SetUp();
    dunker = Slot(Home(), 1);
    dunk_row.offset_z = 100.0f;  // take-off 100 cm in front of the rim
    selectable = ANIM_SELECTABLE_DUNK{&dunk_row, 0, 1, {nullptr, nullptr}, 60.0f};
    world.dunk = &selectable;
    Ball_SetHolder(Ball_GetCurrentBall(), dunker);
    dunker->controller->assist_flags = 0;
  }
  void At(float distance) { Place(dunker, 0.0f, 1274.445f - 100.0f - distance); }
  // The dunk-approach behaviour's parameters on the actor's stack; null none.
  static const COURTEVAL_DUNK_APPROACH* Approach(GAME_ACTOR* a) {
    return Behavior_GetParams<COURTEVAL_DUNK_APPROACH>(Behavior_FindEntry(a, &Behavior_DunkApproach));
  }
  GAME_ACTOR* dunker = nullptr;
  ANIM_DUNK_ROW dunk_row{};
  ANIM_SELECTABLE_DUNK selectable{};
};

TEST_F(CONTEST_DUNK_TEST, UserDunkIsPlacedOnlyWhileHeldAndInRange) {
  struct CASE {
    const char* name;
    int32_t user_slot;
    int32_t mode;
    uint32_t word7;
    float distance;
    bool placed;
  } cases[] = {
      {"user held in range", 0, 1, ANIM_INPUT_DUNK_HELD, 30.0f, true},
      {"user held out of range", 0, 1, ANIM_INPUT_DUNK_HELD, 60.0f, false},
      {"user not held", 0, 1, 0, 30.0f, false},
      {"computer at once", -1, 0, 0, 500.0f, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    Anim_ResetGroupStarters();
    Behavior_ClearStack(dunker);
    dunker->controller->user_slot = c.user_slot;
    world.word7 = c.word7;
    At(c.distance);
    int32_t mirror = -1;
    ANIM_DUNK_OWNER owner{};
    const ANIM_SELECTABLE_DUNK* got = Anim_PlaceSelectableClip(dunker, c.mode, &mirror, &owner);
    EXPECT_EQ(got != nullptr, c.placed);
    EXPECT_EQ(Approach(dunker) != nullptr, c.placed);
    if (c.placed) {
      EXPECT_EQ(owner.actor, dunker);
    }
    EXPECT_EQ(Anim_GetCurrentDunk()->row, &selectable) << "the current dunk is kept either way";
  }
  dunker->controller->user_slot = -1;
}

TEST_F(CONTEST_DUNK_TEST, GroupRowWithoutFittingTeamMateRunsAsSingle) {
  selectable.participants = 2;
  dunker->controller->user_slot = -1;
  // Every team-mate 100 or more off in model scale: no partner fits.
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != dunker) p->scale = dunker->scale + 150.0f;
  At(0.0f);
  ANIM_DUNK_OWNER owner{};
  int32_t mirror = 0;
  EXPECT_EQ(Anim_PlaceSelectableClip(dunker, 0, &mirror, &owner), &selectable);
  const COURTEVAL_DUNK_APPROACH* a = Approach(dunker);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->partner, nullptr);
  EXPECT_EQ(std::memcmp(a->spot, a->event33, sizeof(a->spot)), 0) << "the single-actor spot";
  EXPECT_EQ(owner.partner, nullptr);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != dunker) {
      EXPECT_EQ(Approach(p), nullptr);
    }
}

TEST_F(CONTEST_DUNK_TEST, GroupRowPlacesTheNearestTeamMateOnTheSlotOne) {
  WINDOW_MULTI multi(2);
  const float offset[2] = {30.0f, 40.0f};
  std::memcpy(Anim_MultiClipEntries(multi.Multi())[1].words, offset, sizeof(offset));
  selectable.participants = 2;
  selectable.animation[0] = selectable.animation[1] = multi.Multi();
  dunker->controller->user_slot = -1;
  GAME_ACTOR* mate = Slot(Home(), 3);
  for (GAME_ACTOR* p = Home()->first_player; p; p = Actor_GetNextTeammate(p))
    if (p != dunker) p->scale = dunker->scale + (p == mate ? 0.05f : 150.0f);
  TeamAI_AttachAiRecords();
  Actor_GetAiRecord(mate)->contact_mask = 0;
  mate->physics->placed_flag = 0;
  At(0.0f);
  ANIM_DUNK_OWNER owner{};
  int32_t mirror = 0;
  EXPECT_EQ(Anim_PlaceSelectableClip(dunker, 0, &mirror, &owner), &selectable);
  EXPECT_EQ(owner.partner, mate);
  const COURTEVAL_DUNK_APPROACH* a = Approach(dunker);
  const COURTEVAL_DUNK_APPROACH* b = Approach(mate);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->partner, mate);
  EXPECT_EQ(b->is_partner, 1);
  EXPECT_FLOAT_EQ(mate->physics->position[0], a->spot[0]);
  EXPECT_FLOAT_EQ(mate->physics->position[2], a->spot[2]);
  const float dx = a->spot[0] - a->take_off[0];
  const float dz = a->spot[2] - a->take_off[2];
  EXPECT_NEAR(std::hypot(dx, dz), 50.0f * dunker->scale, 0.01f) << "slot 1's offset, scaled and turned";
  EXPECT_EQ(Actor_GetAiRecord(mate)->contact_mask, 0x7fffffffu);
  EXPECT_NE(mate->physics->placed_flag, 0);
}

}  // namespace group_starters_test
