#include "gameplay/multianim/locomotion/locomotion_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/locomotion_start.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_playback.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/post_move_mask.h"
#include "gameplay/multianim/ball/root_motion.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/action_rig.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace locomotion_kinds_test {

constexpr float kFrame = 1.0f / 60.0f;

// A stand group (idle, and a stop from a run in its transition list) and a
// run group, in one set that is the table's default row; the clips are the
// default set's.
struct WRITER_TABLES {
  LOCOMOTION_ENTRY stand_rest[2] = {};
  LOCOMOTION_ENTRY stand_moves[2] = {};
  LOCOMOTION_ENTRY run_rest[2] = {};
  LOCOMOTION_GROUP stand = {}, run = {};
  const LOCOMOTION_GROUP* groups[3] = {&stand, &run, nullptr};
  LOCOMOTION_SET set = {};
  LOCOMOTION_SET_TABLE table = {};
  WRITER_TABLES() {
    using CLIPS = default_clips_fixture::LOADED_CLIPS;
    stand_rest[0] = {ANIM_CLIP_IDLE, CLIPS::Clip(ANIM_CLIP_IDLE), nullptr, 0x200u, 0, 0.0f, 0, 0, 0};
    stand_moves[0] = {ANIM_CLIP_RUN_STOP, CLIPS::Clip(ANIM_CLIP_RUN_STOP), nullptr, 0x400000u, 0, 0.0f, 0, 0, 0};
    run_rest[0] = {ANIM_CLIP_RUN, CLIPS::Clip(ANIM_CLIP_RUN), nullptr, 0x5000u, 0, 0.0f, 0, 0, 0};
    stand = {0.0f, 0.1f, 1.0f, 0x1u, {stand_rest, stand_moves, nullptr, nullptr, nullptr, nullptr}};
    run = {0.1f, 1.0f, 1.0f, 0x40u, {run_rest, nullptr, nullptr, nullptr, nullptr, nullptr}};
    set = {groups, 0, 0, 0};
    table = {nullptr, 0, &set};
  }
};

// ---- A player in the state with no match around it.

ANIM_CLIP& Clip(uint32_t flags = 0, float duration = 1.0f) {
  static ANIM_CLIP clips[4] = {};
  ANIM_CLIP& c = clips[flags & 3u];
  c.word_b = flags;
  c.duration = duration;
  return c;
}
// An entry of a search list: flag words, turn in tenths of a degree.
LOCOMOTION_ENTRY Entry(uint32_t a, uint32_t b = 0, int32_t tenths = 0, uint32_t times = 0) {
  return {0x1234u, &Clip(), nullptr, a, b, 0.0f, static_cast<uint32_t>(tenths) << 17, times, 0};
}
LOCOMOTION_ENTRY Link(const LOCOMOTION_ENTRY* list) {
  LOCOMOTION_ENTRY e = {};
  e.flags_a = e.flags_b = ~0u;
  // The link's list is the entry's first bytes (written as bytes: the two
  // records do not alias).
  const LOCOMOTION_ENTRY_LINK link{list};
  std::memcpy(static_cast<void*>(&e), &link, sizeof link);
  return e;
}

class LocomotionKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    GameTimer_ResetTree();
    GameTimer_InitRoot();
    GameTimer_StepRoot(kFrame);
    GameTimer_SetRootSeconds(10.0f);
    Util_GetGameRandomGenerator().Seed(5);
    b.time_in_kind = 1.0f;
    b.active.group = b.pending.group = b.assisted.group = &group;
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    GameMode_SetPlayType(0);
    GameType_SetState(0);
    GameTimer_DetachRoot();
    GameTimer_ResetTree();
  }
  action_rig::RIG r;
  LOCOMOTION_BLOCK& b = r.w;
  LOCOMOTION_GROUP group = {0.0f, 1.0f, 1.0f, 0, {}};
};

// ---- Turn classes, masks and the search.

TEST_F(LocomotionKinds, AnAngleOnAThresholdTakesTheLargerClass) {
  struct CASE {
    int32_t angle;
    uint64_t expected;
  } cases[] = {
      {16383, 0},  {16384, 0x48u},   {21844, 0x48u},  {21845, 0x50u},
      {27306, 0x50u}, {27307, 0x60u}, {-16384, 0x88u}, {0, 0},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(MultiAnim_ClassifyTurn(&r.actor, c.angle, LOCOMOTION_TURN_A), c.expected) << c.angle;
}

TEST_F(LocomotionKinds, SpeedMasksAndFasterGroups) {
  LOCOMOTION_GROUP stand = {0.0f, 0.1f, 1.0f, 0x1u, {}}, run = {0.1f, 0.95f, 1.0f, 0x40u, {}};
  LOCOMOTION_GROUP sprint = {0.9f, 1.0f, 1.0f, 0x80u, {}};
  LOCOMOTION_SELECTION s = {};
  s.group = &stand;
  EXPECT_EQ(MultiAnim_GetSpeedMask(&s, LOCOMOTION_REQ_START_MOVING), 0x20000u) << "a stand part 0x20000 alone";
  s.group = &run;
  EXPECT_EQ(MultiAnim_GetSpeedMask(&s, 0), LOCOMOTION_REQ_START_MOVING | 0x100000u);
  EXPECT_EQ(MultiAnim_GetSpeedMask(&s, LOCOMOTION_REQ_START_STANCE), LOCOMOTION_REQ_START_STANCE | 0x100000u);
  LOCOMOTION_SELECTION fast = s;
  fast.group = &sprint;
  EXPECT_EQ(MultiAnim_IsFasterGroup(&s, &fast), 1);
  EXPECT_EQ(MultiAnim_IsFasterGroup(&fast, &s), 0);
  EXPECT_EQ(MultiAnim_IsFasterGroup(&s, &s), 0);
}

TEST_F(LocomotionKinds, TheWalkOpensFourNestedListsAndNoFifth) {
  // Depth n holds the only candidate behind n links.
  for (int32_t depth = 3; depth <= 5; ++depth) {
    std::vector<std::vector<LOCOMOTION_ENTRY>> lists(depth + 1);
    lists[depth] = {Entry(0x400000u), {}};
    for (int32_t d = depth - 1; d >= 0; --d) lists[d] = {Link(lists[d + 1].data()), {}};
    const LOCOMOTION_ENTRY* found =
        MultiAnim_FindTransitionEntry(lists[0].data(), 0, 0x400000u, 0, MultiAnim_CompleteEntryMask(0, 0), 0, 190.0f);
    EXPECT_EQ(found, depth <= 4 ? &lists[depth][0] : nullptr) << depth << " links";
  }
  // A list with no zero entry ends at the list limit.
  std::vector<LOCOMOTION_ENTRY> open(LOCOMOTION_LIST_LIMIT, Entry(0x1u));
  EXPECT_EQ(MultiAnim_FindTransitionEntry(open.data(), 0, 0x400000u, 0, 0, 0, 190.0f), nullptr);
}

TEST_F(LocomotionKinds, TheSearchPrefersTheTurnThenTheScoreThenTheHeightAndDrawsFullTies) {
  const LOCOMOTION_ENTRY tie = Entry(0x400000u, 0, 900);
  std::vector<LOCOMOTION_ENTRY> list = {tie, tie, tie, Entry(0x400000u, 0, 1800), {}};
  int32_t taken[3] = {};
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    const LOCOMOTION_ENTRY* e =
        MultiAnim_FindTransitionEntry(list.data(), 16384, 0x400000u, 0, MultiAnim_CompleteEntryMask(0, 0), 0, 157.48f);
    ASSERT_TRUE(e >= &list[0] && e <= &list[2]);
    ++taken[e - &list[0]];
  }
  for (int32_t n : taken) EXPECT_NEAR(n, 1000, 100);
  // A nearer height beats a tie; with the tie-break flag the lower stand part.
  list[1].class_word = 31;  // made for 233.68 cm
  EXPECT_EQ(MultiAnim_FindTransitionEntry(list.data(), 16384, 0x400000u, 0, 0, 0, 230.0f), &list[1]);
  list[1].class_word = 0;
  list[2].flags_a |= 0x20000u;
  list[0].flags_a |= 0x40000u;
  list[1].flags_a |= 0x40000u;
  EXPECT_EQ(MultiAnim_FindTransitionEntry(list.data(), 16384, 0x400000u, 0, 0, 1, 157.48f), &list[2]);
}

TEST_F(LocomotionKinds, TheTurnStarterInItsDwellLeavesTheEntryPending) {
  std::vector<LOCOMOTION_ENTRY> turns = {Entry(0x400000u | 0x48u, 0, 900), {}};
  group.lists[2] = turns.data();
  b.active.kind = 1;
  struct CASE {
    float time_in_kind;
    int32_t result;
  } cases[] = {{0.0f, 0}, {1.0f / 30.0f, 1}};
  for (const CASE& c : cases) {
    b.time_in_kind = c.time_in_kind;
    b.pending.entry = nullptr;
    b.pending.kind = 1;
    EXPECT_EQ(MultiAnim_TryStartTurnTransition(&r.actor, 16384, 0x48u, 0x400000u, 0, 4), c.result);
    EXPECT_EQ(b.pending.entry, &turns[0]) << "written either way";
    EXPECT_EQ(b.pending.kind, 4);
  }
}

// ---- Kind handlers.

TEST_F(LocomotionKinds, KindNineWithAStopPhaseEntryReturnsNothing) {
  const LOCOMOTION_ENTRY stop = Entry(LOCOMOTION_REQ_STOP_MIDDLE);
  b.active.kind = 9;
  b.active.entry = &stop;
  EXPECT_EQ(MultiAnim_UpdateLocomotionKind9(&r.actor, 0x1eu | 0x800u), 0u);
}

TEST_F(LocomotionKinds, TheForcedStopPhaseNeverFiresOnceTheActiveTimeReachesT) {
  struct CASE {
    int32_t play_type;
    float time;
    float share;
  } cases[] = {{0, 0.0f, 1.0f}, {0, 0.15f, 0.5f}, {0, 0.3f, 0.0f}, {0, 2.0f, 0.0f},
               {6, 0.3f, 0.25f}, {6, 0.4f, 0.0f}};
  for (const CASE& c : cases) {
    GameMode_SetPlayType(c.play_type);
    b.active.time = c.time;
    int32_t forced = 0;
    for (uint32_t seed = 0; seed < 1000; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      forced += MultiAnim_DrawStopPhaseForce(&r.actor);
    }
    EXPECT_NEAR(forced / 1000.0f, c.share, 0.05f) << "play type " << c.play_type << " at " << c.time << " s";
  }
}

TEST_F(LocomotionKinds, ABallCarrierNeverStartsKindFiveFromKindNine) {
  std::vector<LOCOMOTION_ENTRY> starts = {Entry(0x20000u), {}};
  group.lists[1] = starts.data();
  for (int32_t carrier = 0; carrier < 2; ++carrier) {
    b.active.kind = 9;
    b.active.flags = carrier ? LOCOMOTION_SEL_BALL_CARRY : 0u;
    b.pending = b.active;
    b.pending.kind = 2;  // from kind 9 toward the stance kind 5 may follow
    b.assisted = b.pending;
    MultiAnim_UpdateLocomotionKind9(&r.actor, 0x10u);
    EXPECT_EQ(b.pending.kind == 5, carrier == 0) << "carrier " << carrier;
  }
  // A carrier's kind-9 start needs a stop phase.
  const LOCOMOTION_SELECTION carrying = {1, nullptr, &group, nullptr, 0.0f, LOCOMOTION_SEL_BALL_CARRY};
  EXPECT_EQ(MultiAnim_AllowsStopPhase(&carrying, 0x50u), 0);
  EXPECT_EQ(MultiAnim_AllowsStopPhase(&carrying, LOCOMOTION_REQ_STOP_FAR), 1);
  const LOCOMOTION_SELECTION free = {1, nullptr, &group, nullptr, 0.0f, 0};
  EXPECT_EQ(MultiAnim_AllowsStopPhase(&free, 0x50u), 1);
}

TEST_F(LocomotionKinds, KindSixKeepsTheChangeBitsOfAFailedTryOnlyAtFullSpeed) {
  struct CASE {
    float speed;
    uint32_t kept;
  } cases[] = {{0.5f, 0u}, {0.89f, 0u}, {0.9f, 0x1cu}, {1.0f, 0x1cu}};
  for (const CASE& c : cases) {
    b.active.kind = 6;
    b.active.entry = nullptr;
    b.pending = b.active;
    b.pending.kind = 1;
    b.measure[0].speed = c.speed;
    EXPECT_EQ(MultiAnim_UpdateLocomotionKind6(&r.actor, 0x1cu) & 0x1eu, c.kept) << c.speed;
  }
}

TEST_F(LocomotionKinds, KindOneAsksForARedispatchWhileGroupOrEntryBitsRemain) {
  struct CASE {
    uint32_t flags;
    uint32_t expected;
  } cases[] = {{0x0cu, 0x20cu}, {0x08u, 0x208u}, {0x14u, 0x21cu}, {0x10u, 0x10u}};
  for (const CASE& c : cases) {
    b.active.kind = 1;
    b.pending = b.active;
    b.assisted = b.active;
    EXPECT_EQ(MultiAnim_UpdateLocomotionKind1(&r.actor, c.flags), c.expected) << std::hex << c.flags;
  }
}

// A ball carrier's change out of kind 1 waits for a transition of the
// pending group; a group with none lets it through, as for anyone.
TEST_F(LocomotionKinds, ACarriersChangeWaitsOnlyForAGroupWithTransitions) {
  std::vector<LOCOMOTION_ENTRY> none_fits = {Entry(0x4000000u), {}};
  LOCOMOTION_GROUP stand = {0.0f, 0.1f, 1.0f, 0x1u, {}};
  struct CASE {
    uint32_t carry;
    const LOCOMOTION_ENTRY* transitions;
    uint32_t expected;
  } cases[] = {
      {0, nullptr, 0x21cu},
      {LOCOMOTION_SEL_BALL_CARRY, nullptr, 0x21cu},
      {LOCOMOTION_SEL_BALL_CARRY, none_fits.data(), 0u},
      {0, none_fits.data(), 0x21cu},
  };
  for (const CASE& c : cases) {
    stand.lists[1] = c.transitions;
    b.active.kind = 1;
    b.active.flags = c.carry;
    b.assisted = b.active;
    b.pending = b.active;
    b.pending.kind = 0;
    b.pending.group = &stand;
    EXPECT_EQ(MultiAnim_UpdateLocomotionKind1(&r.actor, 0x1cu) & 0x21eu, c.expected)
        << std::hex << c.carry << " " << (c.transitions != nullptr);
  }
}

TEST_F(LocomotionKinds, KindOneRepicksNearTheStartFacingWhenOnlyATurnClassWasFound) {
  // A 90 degree turn classifies but no turn entry exists: with the group
  // bit the pending entry becomes the resting entry nearest the wanted
  // facing clamped to 45 degrees; a turn under the class keeps it.
  LOCOMOTION_ENTRY rest[4] = {Entry(0x200u, 0, 0), Entry(0x200u, 0, 450), Entry(0x200u, 0, 900), {}};
  group.lists[0] = rest;
  struct CASE {
    int32_t facing;
    const LOCOMOTION_ENTRY* pending;
  } cases[] = {{0x4000, &rest[1]}, {0x2000, &rest[0]}};
  for (const CASE& c : cases) {
    b.active.kind = 1;
    b.active.entry = &rest[0];
    b.pending = b.active;
    b.assisted = b.active;
    b.measure[0].facing = c.facing;
    b.measure[2].facing = 0;
    EXPECT_EQ(MultiAnim_UpdateLocomotionKind1(&r.actor, 0x08u), 0x208u) << c.facing;
    EXPECT_EQ(b.pending.entry, c.pending) << c.facing;
  }
}

TEST_F(LocomotionKinds, TheTurnLeaveTest) {
  LOCOMOTION_SET pressure = {nullptr, 0, 0x800000u, 0}, plain = {};
  LOCOMOTION_GROUP walk = {0.1f, 0.5f, 1.0f, 0x10u, {}}, sprint = {0.9f, 1.0f, 1.0f, 0x80u, {}};
  struct CASE {
    const char* name;
    const LOCOMOTION_SET* pending_set;
    uint64_t request, class_mask;
    int32_t turn;  // d0 - d2
    const LOCOMOTION_GROUP* pending_group;
    int32_t expected;
  } cases[] = {
      {"into a pressure set", &pressure, 0x48u, 0x48u, 0, &walk, 1},
      {"the request misses the class", &plain, 0x10u, 0x48u, 0, &walk, 1},
      {"a small turn into a faster group", &plain, 0x48u, 0x48u, 0x5555, &sprint, 1},
      {"a small turn, no faster group", &plain, 0x48u, 0x48u, 0x5555, &walk, 0},
      {"a large turn", &plain, 0x48u, 0x48u, 0x5556, &walk, 1},
  };
  for (const CASE& c : cases) {
    b.active = {4, &plain, &walk, nullptr, 0.0f, 0};
    b.pending = {1, c.pending_set, c.pending_group, nullptr, 0.0f, 0};
    b.measure[0].direction = c.turn;
    b.measure[2].direction = 0;
    EXPECT_EQ(MultiAnim_IsTurnLeaveAllowed(&r.actor, c.request, c.class_mask), c.expected) << c.name;
  }
}

TEST_F(LocomotionKinds, KindThreeMarksASmallFacingOffsetExceptForABallCarrier) {
  struct CASE {
    int32_t offset;
    uint32_t carry;
    uint32_t expected;
  } cases[] = {{-910, 0, 0}, {-909, 0, 0x40u}, {-909, LOCOMOTION_SEL_BALL_CARRY, 0}, {0x5fff, 0, 0x40u}, {0x6000, 0, 0}};
  for (const CASE& c : cases) {
    b.active.kind = 3;
    b.active.flags = c.carry;
    b.pending = b.active;
    b.measure[1].facing = 0;
    b.measure[2].facing = c.offset;
    EXPECT_EQ(MultiAnim_UpdateLocomotionKind3(&r.actor, 0) & 0x40u, c.expected) << c.offset;
  }
}

TEST_F(LocomotionKinds, KindSevenChainsATurnOnlyOnceSettledAndPassesNoChangeBits) {
  std::vector<LOCOMOTION_ENTRY> turns = {Entry(0x800000u | 0x60u), {}};
  group.lists[2] = turns.data();
  for (int32_t settled = 0; settled < 2; ++settled) {
    b.active = {7, nullptr, &group, nullptr, 0.0f, 0};
    b.settled.kind = settled ? 7 : 0;
    b.pending = b.active;
    b.pending.kind = 2;
    b.measure[0].direction = 0x7000;
    const uint32_t out = MultiAnim_UpdateLocomotionKind7(&r.actor, 0x1eu);
    EXPECT_EQ(out & LOCOMOTION_RESULT_READY, settled ? LOCOMOTION_RESULT_READY : 0u) << settled;
    EXPECT_EQ(out & 0x1eu, 0u) << "kind 7 passes no change bits on";
  }
  // A turning entry starts kind 4 toward a moving kind; one without a turn never.
  std::vector<LOCOMOTION_ENTRY> starts = {Entry(0x800000u), {}};
  group.lists[1] = starts.data();
  const LOCOMOTION_ENTRY still = Entry(0), turning = Entry(0, 0, 300);
  for (const LOCOMOTION_ENTRY* e : {&still, &turning}) {
    b.active = {7, nullptr, &group, e, 0.0f, 0};
    b.settled.kind = 0;
    b.pending = b.active;
    b.pending.kind = 1;
    b.measure[0] = b.measure[2] = b.measure[3] = {};
    MultiAnim_UpdateLocomotionKind7(&r.actor, 0);
    EXPECT_EQ(b.pending.kind == 4, e == &turning) << "entry turn " << MultiAnim_GetEntryTurn(e);
  }
}

// ---- Playback.

TEST_F(LocomotionKinds, RateScalesAndTheStoredRate) {
  group.rate_scale = 1.3f;
  b.stored_rate = 0.6f;
  struct CASE {
    int32_t scale;
    int32_t stored;
    float rate;
  } cases[] = {{-100, 0, 1.3f}, {-50, 0, -0.5f}, {0, 0, 1.0f}, {80, 0, 0.8f},
               {-100, 1, 0.6f}, {-50, 1, 0.6f},  {0, 1, 0.6f}, {80, 1, 0.8f}};
  for (const CASE& c : cases) {
    LOCOMOTION_ENTRY e = Entry(0);
    e.turn_word = static_cast<uint32_t>(c.scale) & 0x1ffffu;
    const LOCOMOTION_SELECTION s = {0, nullptr, &group, &e, 0.0f, 0};
    EXPECT_FLOAT_EQ(MultiAnim_GetPlaybackRate(&r.actor, &s, 0.5f, c.stored), c.rate) << c.scale << " " << c.stored;
  }
  // Equal speed bounds give no band to fit in: the fit stays 1.
  LOCOMOTION_GROUP flat = {0.5f, 0.5f, 1.0f, 0x20u, {}};
  LOCOMOTION_ENTRY e = Entry(0);
  const LOCOMOTION_SELECTION s = {1, nullptr, &flat, &e, 0.0f, 0};
  EXPECT_FLOAT_EQ(MultiAnim_GetPlaybackRate(&r.actor, &s, 0.7f, 0), 1.0f);
}

TEST_F(LocomotionKinds, RestartTestsAndTheBlankEntry) {
  ANIM_PLAYER player = {};
  ANIM_LAYER base = {};
  player.layer_a = &base;
  r.actor.anim_player = &player;
  ANIM_CLIP loop = {}, once = {};
  loop.word_b = ANIM_CLIP_LOOPS;
  loop.duration = once.duration = 1.0f;
  struct CASE {
    const char* name;
    const ANIM_CLIP* playing;
    uint32_t times;
    float time;
    uint32_t change;
    int32_t restart;
  } cases[] = {
      {"a looping entry without lead-in or exit, far on", &loop, 0, 50.0f, 0, 0},
      {"a looping entry with a lead-in, far on", &loop, 6, 50.0f, 0, 1},
      {"a one-shot entry far from its lead-in", &once, 0, 0.6f, 0, 1},
      {"a one-shot entry near its lead-in", &once, 0, 0.4f, 0, 0},
      {"a change of set", &loop, 0, 0.0f, 0x20u, 1},
  };
  for (const CASE& c : cases) {
    LOCOMOTION_ENTRY e = Entry(0, 0, 0, c.times);
    e.clip = c.playing;
    base.clip = c.playing;
    base.time = c.time;
    EXPECT_EQ(MultiAnim_ShouldRestartEntry(&r.actor, &e, c.change, 0), c.restart) << c.name;
  }
  base.clip = &loop;
  base.time = 0.7f;
  EXPECT_FLOAT_EQ(MultiAnim_GetEntryLeadIn(&LOCOMOTION_BLANK_ENTRY, &r.actor), 0.7f) << "the blank entry continues";
  EXPECT_EQ(MultiAnim_ShouldRestartEntry(&r.actor, &LOCOMOTION_BLANK_ENTRY, 0, 0), 0);
  r.actor.anim_player = nullptr;
}

TEST_F(LocomotionKinds, ACommittingStartReturnsItsBitsAndRestartsTheTimers) {
  default_clips_fixture::LOADED_CLIPS clips;
  ANIM_PLAYER_RECORDS records = {};
  r.actor.anim_player = Anim_SetUpPlayer(&records, 21, 0x7FFFFFu, nullptr);
  const ANIM_CLIP* loop = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_RUN);
  LOCOMOTION_ENTRY run = Entry(0x5000u);
  run.clip = loop;
  b.active = {0, nullptr, &group, nullptr, 0.7f, 0};
  b.pending = {1, nullptr, &group, &run, 0.7f, 0};
  b.time_in_kind = 0.9f;
  EXPECT_EQ(Ball_StartLocomotionKind(&r.actor, 0x1cu), 0x1cu);
  EXPECT_EQ(b.active.entry, &run);
  EXPECT_EQ(MultiAnim_StartPendingKind(&r.actor, 0x1cu), 1);
  EXPECT_EQ(b.active.time, 0.0f);
  EXPECT_EQ(b.time_in_kind, 0.0f);
  EXPECT_EQ(r.actor.anim_player->layer_a->clip, loop) << "the entry plays";
  // No animation: nothing commits.
  LOCOMOTION_ENTRY none = Entry(0x5000u);
  none.clip = nullptr;
  b.pending.entry = &none;
  EXPECT_EQ(Ball_StartLocomotionKind(&r.actor, 0x1cu), 0u);
  EXPECT_EQ(b.active.entry, &run);
  r.actor.anim_player = nullptr;
}

TEST_F(LocomotionKinds, RootTablesTakeTheWindowOnlyFromAnAnimationWithEvent40) {
  default_clips_fixture::LOADED_CLIPS clips;
  MULTIANIM_ROOT_RECORD rows[3] = {};
  rows[0].refs[0].name_hash = ANIM_CLIP_RUN;      // no event 40
  rows[1].refs[0].name_hash = ANIM_CLIP_SHOT_JUMP;  // leaves the floor at 40, lands at 41
  rows[2].refs[0].name_hash = ANIM_NO_ANIMATION_HASH;
  for (MULTIANIM_ROOT_RECORD& row : rows) {
    row.window_angle = 777;
    row.window_start = row.window_end = 1.0f;
  }
  MultiAnim_ResolveRootTables(rows, 3);
  EXPECT_EQ(rows[0].refs[0].animation.get(), default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_RUN));
  EXPECT_EQ(rows[0].window_start, ROOT_RECORD_NO_TIME);
  EXPECT_EQ(rows[0].window_end, ROOT_RECORD_NO_TIME);
  EXPECT_EQ(rows[0].window_angle, 777) << "untouched without event 40";
  EXPECT_GT(rows[0].travel_after_key, 0.0f) << "the run travels";
  EXPECT_GT(rows[1].window_start, 0.0f);
  EXPECT_GT(rows[1].window_end, rows[1].window_start);
  EXPECT_EQ(rows[2].refs[0].animation.get(), nullptr);
  EXPECT_EQ(rows[2].window_angle, 777) << "no animation: the record stays as compiled";
}

// ---- A defender against the ball handler in a match.

// ---- The resting pick.

TEST_F(LocomotionKinds, RestingMasksExcludeWhatTheRequestLacks) {
  constexpr uint64_t kHi = 1ull << 32;
  struct CASE {
    const char* name;
    int32_t human, move;
    uint32_t lo, hi;
    uint64_t excluded;
  } cases[] = {
      {"AI, empty request", 0, 0, 0, 0, 0x07000000u * kHi | 0x2f0000u},
      {"human, empty request", 1, 0, 0, 0, 0x07000000u * kHi | 0x6f0000u},
      {"human, special request naming no served bit", 1, 0, 0, 0x40000000u, 0x07fff000u * kHi | 0x6f0000u},
      {"human, special request while move 110", 1, 110, 0, 0x40000000u, 0x07fff000u * kHi | 0x2f0000u},
      {"one stance of a special request adds 0x800000", 1, 0, 0x1000u, 0x40000000u, 0x07fff000u * kHi | 0xef0000u},
      {"two stances add nothing", 0, 0, 0x3000u, 0x40000000u, 0x07fff000u * kHi | 0x2f0000u},
      {"a served special request keeps its served bits", 0, 0, 0x20000u, 0x42001000u, 0x05000000u * kHi | 0x2d0000u},
  };
  for (const CASE& c : cases) {
    r.controller.user_slot = c.human ? 0 : -1;
    r.controller.requested_move = c.move;
    EXPECT_EQ(MultiAnim_GetRestingMasks(&r.actor, c.lo | static_cast<uint64_t>(c.hi) << 32), c.excluded) << c.name;
  }
}

TEST_F(LocomotionKinds, TheRestingPickTakesTheServedEntryNearestTheStick) {
  // Pending move tag 1 asks for served bit 0x1000 of a special entry. An
  // empty opponent team: the post-move bits find no matchup (without a team
  // the matchup would be whatever player an earlier test left listed).
  TEAM_GAME_RECORD teams[2] = {};
  teams[0].opponent = &teams[1];
  r.actor.team = &teams[0];
  LOCOMOTION_ENTRY idle = Entry(0x200u);
  LOCOMOTION_ENTRY list[4] = {Entry(0, 0x40001000u, 0), Entry(0x20000u, 0x40001000u, 110), Entry(0, 0x40001000u, 200),
                              {}};
  group.lists[4] = list;
  b.active.entry = b.pending.entry = &idle;
  b.active.kind = b.pending.kind = 0;
  b.pending_move = 0x2u;
  r.controller.stick_angle = MultiAnim_DegreesToAngle(11.0f);
  ASSERT_EQ(MultiAnim_PickRestingEntry(&r.actor, 0, ~0ull), 1);
  EXPECT_EQ(b.pending.entry, &list[2]) << "11 degrees off the start facing: 20 wins, 11 carries an excluded stand part";
  EXPECT_NEAR(b.time_in_kind, 1.0f / 12.0f, 1e-6f) << "a request with a high word";

  // Nothing left once the nearest turn is more than 30 degrees off the pending entry's.
  b.pending.entry = &idle;
  b.active.flags = 0;
  list[2] = Entry(0, 0x40001000u, 400);
  r.controller.stick_angle = MultiAnim_DegreesToAngle(40.0f);
  EXPECT_EQ(MultiAnim_PickRestingEntry(&r.actor, 0, ~0ull), 0);
  EXPECT_EQ(b.pending.entry, &idle);
  EXPECT_TRUE(b.active.flags & LOCOMOTION_SEL_PICK_FAILED);
  EXPECT_FLOAT_EQ(b.idle_deadline, 1.0f) << "the request cleared it, the failure adds a second";
}

class LocomotionDefender : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    match_fixture::MATCH_TEST::SetUp();
    Start();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    handler = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    Ball_SetHolder(Ball_GetCurrentBall(), handler);
    defender->behavior_stack->matchup_actor = handler;
    dir = static_cast<float>(Actor_GetAttackDirection(Home()));
  }
  void TearDown() override {
    defender->behavior_stack->matchup_actor = nullptr;
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    match_fixture::MATCH_TEST::TearDown();
  }
  float Rating(int32_t i) const { return static_cast<float>(Player_GetRating(Player_GetActorGameState(defender), i)); }
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* defender = nullptr;
  float dir = 1.0f;
};

TEST_F(LocomotionDefender, TheTurnBonusShrinksFrom152To457Centimetres) {
  Place(handler, 0.0f, 0.0f);
  struct CASE {
    float distance, bonus;
  } cases[] = {{100.0f, 20.0f}, {152.4f, 20.0f}, {304.8f, 10.0f}, {457.2f, 0.0f}, {600.0f, 0.0f}};
  for (const CASE& c : cases) {
    Place(defender, c.distance, 0.0f);
    EXPECT_NEAR(MultiAnim_GetTurnBonus(defender), c.bonus, 1e-4f) << c.distance;
  }
  EXPECT_EQ(MultiAnim_GetTurnBonus(Slot(Home(), 2)), 0.0f) << "an attacker has none";
  // 70 degrees: small for the near defender (90 + 20 needed), nothing for the attacker.
  Place(defender, 100.0f, 0.0f);
  EXPECT_EQ(MultiAnim_ClassifyTurn(defender, MultiAnim_DegreesToAngle(100.0f), LOCOMOTION_TURN_A), 0u);
  EXPECT_EQ(MultiAnim_ClassifyTurn(defender, MultiAnim_DegreesToAngle(110.0f), LOCOMOTION_TURN_A), 0x48u);
}

TEST_F(LocomotionDefender, TheDefenderFactorAndThePlantEntry) {
  const float r12 = Rating(12), r19 = Rating(19), r27 = Rating(27);
  auto factor = [r27](float w) {
    const float y = std::fmin(std::fmax(0.95f + (w - 45.0f) * 0.075f * 0.02f, 0.95f), 1.025f);
    return std::fmin(std::fmax(0.95f + 0.02f * 0.05f * (r27 * y - 45.0f), 0.95f), 1.0f);
  };
  LOCOMOTION_GROUP walk = {0.0f, 0.5f, 1.0f, 0x10u, {}}, jog = {0.4f, 0.8f, 1.0f, 0x20u, {}};
  LOCOMOTION_ENTRY turning = Entry(0, 0, 300), plant = Entry(0x4u, 0, 300);
  plant.class_word = 10;
  struct CASE {
    float from_basket, w;
  } cases[] = {{182.88f, r19}, {365.76f, r12}, {500.0f, r12}};
  for (const CASE& c : cases) {
    Place(defender, 0.0f, dir * (ACTOR_BASKET_Z - c.from_basket));
    const LOCOMOTION_SELECTION s = {1, nullptr, &walk, &turning, 0.0f, 0};
    EXPECT_NEAR(MultiAnim_GetPlaybackRate(defender, &s, 0.3f, 0), factor(c.w), 1e-5f) << c.from_basket;
  }
  Place(defender, 0.0f, dir * (ACTOR_BASKET_Z - 182.88f));
  const float m = factor(r19);
  const float C = std::fmin(std::fmax(MultiAnim_GetEntryHeight(&plant) / Player_GetHeight(defender), 0.975f), 1.025f);
  struct RATE {
    const char* name;
    int32_t kind;
    const LOCOMOTION_ENTRY* entry;
    float rate;
  } rates[] = {
      {"a plant entry in kind 0: the height scale alone", 0, &plant, C},
      {"a plant entry in kind 3", 3, &plant, C},
      {"a plant entry in kind 1: the defender factor, no speed fit", 1, &plant, C * m},
      {"a turning entry in kind 1: the speed fit quartered for a jog", 1, &turning, (1.0f - 0.3f * 0.25f) * m},
  };
  for (const RATE& r : rates) {
    const LOCOMOTION_SELECTION s = {r.kind, nullptr, &jog, r.entry, 0.0f, 0};
    EXPECT_NEAR(MultiAnim_GetPlaybackRate(defender, &s, 0.4f, 0), r.rate, 1e-5f) << r.name;
  }
}

TEST_F(LocomotionDefender, ThePostMoveMaskAddsBasketEnergyAndFacingBits) {
  // The handler at centre court faces by his own facing; the basket lies
  // along +z times the attack direction.
  ANIM_STATE* hs = handler->anim_state;
  ANIM_STATE* ds = defender->anim_state;
  const uint32_t hflags = hs->state_flags, dflags = ds->state_flags;
  hs->state_flags |= ANIM_STATE_OWN_FACING;
  ds->state_flags |= ANIM_STATE_OWN_FACING;
  const int32_t to_basket = dir > 0.0f ? 0 : 0x8000;
  Place(handler, 0.0f, 0.0f);
  Place(defender, 2000.0f, 0.0f);
  struct CASE {
    const char* name;
    int32_t facing;
    uint32_t lo, hi;
  } cases[] = {
      {"toward the basket", to_basket + 0x1000, 0x1000000u, 0x40000000u},
      {"sideways", to_basket + 0x4000, 0u, 0u},
      {"away from it", to_basket + 0x7000, 0x2000000u, 0x40000000u},
  };
  for (const CASE& c : cases) {
    hs->own_facing = c.facing;
    // The decided bits start clear: a caller's 0x300ff0c and special bit go.
    uint32_t w[2] = {0x300ff0cu | 0x10u, 0x40001000u};
    MultiAnim_BuildPostMoveMask(handler, 0, 0, w);
    EXPECT_EQ(w[0], 0x10u | c.lo) << c.name;
    EXPECT_EQ(w[1], 0x1000u | c.hi) << c.name;
  }
  // A tired player's bit 0 becomes bit 1.
  PLAYER_GAME_STATE* g = Player_GetActorGameState(handler);
  const float energy = g->energy;
  for (float e : {0.65f, 0.66f}) {
    g->energy = e;
    uint32_t w[2] = {1u, 0};
    MultiAnim_BuildPostMoveMask(handler, 0, 0, w);
    EXPECT_EQ(w[0] & 3u, e <= 0.65f ? 2u : 1u) << e;
  }
  g->energy = energy;
  // The defender's matchup (the handler) in front of him: the facing
  // difference picks 0x200, 0x800 or 0x400; behind him nothing.
  Place(defender, 0.0f, 0.0f);
  ds->own_facing = 0x4000;
  struct FRONT {
    float x;
    int32_t handler_facing;
    uint32_t bits;
  } fronts[] = {{100.0f, 0x4000, 0},      {100.0f, 0x1000, 0x200u}, {100.0f, 0x7000, 0x800u},
                {100.0f, 0xc000, 0x400u}, {-100.0f, 0xc000, 0}};
  for (const FRONT& f : fronts) {
    Place(handler, f.x, 0.0f);
    hs->own_facing = f.handler_facing;
    uint32_t w[2] = {0, 0};
    MultiAnim_BuildPostMoveMask(defender, 0, 0, w);
    EXPECT_EQ(w[0] & 0xe00u, f.bits) << f.x << " " << f.handler_facing;
  }
  hs->state_flags = hflags;
  ds->state_flags = dflags;
}

namespace dribble {
uint32_t row = 0;  // the man's dribble row bits
int32_t RowOf(const GAME_ACTOR*, uint32_t bits) { return row & bits ? 1 : 0; }
}  // namespace dribble

// The defender's dribble reaction to his man's move: the side by the man's
// travel against the reference facing, once while 0x40000 stays, the idle
// deadline exactly 1 s later; the resting pick asks for it when nothing
// else is requested.
TEST_F(LocomotionDefender, TheDribbleReactionFiresOnceAndMovesTheIdleDeadlineOneSecond) {
  MULTIANIM_SEAMS seams{};
  seams.Anim_IsDribbleRowOf = dribble::RowOf;
  MultiAnim_SetSeams(&seams);
  Anim_SwitchState(defender, &ANIM_STATE_ACTION);
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(defender->anim_state);
  ANIM_LAYER* base = handler->anim_player->layer_a;
  // Ready: 0.3 s into the state, the man 0.3 s into a row of 0x31 moving
  // along +z (angle 0), the defender's reference facing 0.
  auto ready = [&] {
    defender->anim_state->time_in_state = 0.3f;
    b->pending_move &= ~0x40000u;
    b->active.flags &= ~0x1210u;
    b->measure[2].facing = 0;
    base->time = 0.3f;
    dribble::row = 0x1u;
    handler->physics->velocity[0] = 0.0f;
    handler->physics->velocity[2] = 5.0f;
  };
  struct CASE {
    const char* name;
    void (*change)(LOCOMOTION_BLOCK*, GAME_ACTOR* defender, GAME_ACTOR* man);
    uint32_t low;  // 0: none
  } cases[] = {
      {"travel at a positive angle to the facing",
       [](LOCOMOTION_BLOCK* w, GAME_ACTOR*, GAME_ACTOR*) { w->measure[2].facing = -0x2000; }, 0x102000u},
      {"travel at a negative angle",
       [](LOCOMOTION_BLOCK* w, GAME_ACTOR*, GAME_ACTOR*) { w->measure[2].facing = 0x2000; }, 0x108000u},
      {"under 0.3 s in the state", [](LOCOMOTION_BLOCK*, GAME_ACTOR* d, GAME_ACTOR*) { d->anim_state->time_in_state = 0.29f; },
       0},
      {"the man's clip at 0.5 s", [](LOCOMOTION_BLOCK*, GAME_ACTOR*, GAME_ACTOR* m) { m->anim_player->layer_a->time = 0.5f; },
       0},
      {"a turn lock", [](LOCOMOTION_BLOCK* w, GAME_ACTOR*, GAME_ACTOR*) { w->active.flags |= 0x10u; }, 0},
      {"a row outside 0x139", [](LOCOMOTION_BLOCK*, GAME_ACTOR*, GAME_ACTOR*) { dribble::row = 0x2u; }, 0},
  };
  for (const CASE& c : cases) {
    ready();
    c.change(b, defender, handler);
    b->idle_deadline = 10.0f;
    const uint64_t m = MultiAnim_GetDribbleReactionMask(defender);
    if (!c.low) {
      EXPECT_EQ(m, 0u) << c.name;
      EXPECT_EQ(b->idle_deadline, 10.0f) << c.name;
      continue;
    }
    EXPECT_EQ(m & ~0x200000ull, (0x40000000ull << 32) | c.low) << c.name;
    EXPECT_EQ(b->idle_deadline, 11.0f) << c.name;
    EXPECT_TRUE(b->pending_move & 0x40000u) << c.name;
    EXPECT_TRUE(b->active.flags & 0x200u) << c.name;
    EXPECT_EQ(MultiAnim_GetDribbleReactionMask(defender), 0u) << c.name << ": not again while 0x40000 stays";
    EXPECT_EQ(b->idle_deadline, 11.0f) << c.name;
  }
  // The resting pick with no other request asks for the reaction.
  ready();
  b->idle_deadline = 10.0f;
  MultiAnim_PickRestingEntry(defender, 0, ~0ull);
  EXPECT_TRUE(b->pending_move & 0x40000u);
  EXPECT_LT(b->idle_deadline, 10.0f) << "a request from the idle sources clears the deadline";
  dribble::row = 0;
  MultiAnim_SetSeams(nullptr);
}

class LocomotionKindsMatch : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    Player_SetGameOrderTrace(nullptr);
    MultiAnim_SetLocomotionSets(nullptr);
    MultiAnim_SetSeams(nullptr);
    Anim_SetActionStepServices(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
  GAME_ACTOR* StartDriven(WRITER_TABLES* tables);
};

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

namespace stick {
GAME_ACTOR* driven = nullptr;
float magnitude = 0.0f;
int32_t angle = 0;
// With it set no turn on the spot his row may ask for holds him.
bool release_turn = false;
// Just before the players step, the driven player's stick is the test's.
void Hear(const char* step) {
  if (driven && driven->controller && std::string(step) == "Anim_StepPlayers") {
    driven->controller->stick_magnitude = magnitude;
    driven->controller->stick_angle = angle;
    if (release_turn) driven->controller->buttons &= ~0x20u;
  }
}
}  // namespace stick

// Live play on the writer tables, the ball loose, the home slot-2 player
// driven by the test's stick toward +x.
GAME_ACTOR* LocomotionKindsMatch::StartDriven(WRITER_TABLES* tables) {
  // After the game start, which may install sets of its own.
  StartLivePossession(93);
  MultiAnim_SetLocomotionSets(&tables->table);
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  GAME_ACTOR* p = Slot(Home(), 2);
  stick::driven = p;
  stick::angle = 0x4000;
  Player_SetGameOrderTrace(stick::Hear);
  return p;
}

TEST_F(LocomotionKindsMatch, AStickDrivenPlayerStartsRunsStopsAndRestsOnRootMotion) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  GAME_ACTOR* p = StartDriven(&tables);
  std::vector<int32_t> kinds;
  float start[2] = {}, run_end[2] = {}, rest[2] = {};
  for (int32_t f = 0; f < 480; ++f) {
    stick::magnitude = f >= 60 && f < 240 ? 1.0f : 0.0f;
    if (f == 60) start[0] = p->physics->position[0], start[1] = p->physics->position[2];
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(p->anim_state->desc, &ANIM_STATE_ACTION) << "frame " << f;
    const int32_t k = MultiAnim_LocomotionBlock(p->anim_state)->active.kind;
    if (kinds.empty() || kinds.back() != k) kinds.push_back(k);
    if (f == 239) run_end[0] = p->physics->position[0], run_end[1] = p->physics->position[2];
    if (f == 420) rest[0] = p->physics->position[0], rest[1] = p->physics->position[2];
  }
  std::string seq;
  for (int32_t k : kinds) seq += std::to_string(k) + " ";
  EXPECT_EQ(seq, "0 1 6 0 ") << seq;
  EXPECT_GT(std::hypot(run_end[0] - start[0], run_end[1] - start[1]), 600.0f);
  EXPECT_LT(std::hypot(p->physics->position[0] - rest[0], p->physics->position[2] - rest[1]), 5.0f);
  stick::driven = nullptr;
}

// A thrower-in (game state 8 keeps a holder in the state) on the shipped
// sets, run by the stick and then told to stop, or to stop at once and turn
// (stick 1.0 with button 0x20, as the pass to a receiver asks): he leaves
// the run and stands still, the ball in his hands, facing the stick when
// told to turn (he turns in the held turn, not in the state). The shipped
// groups have no transitions, and a carrier who waited for one ran on.
TEST_F(LocomotionKindsMatch, AThrowerInToldToStopOrTurnStopsOnTheShippedSets) {
  default_clips_fixture::LOADED_CLIPS clips;
  struct CASE {
    float stick;
    uint32_t buttons;
  } cases[] = {{0.0f, 0u}, {1.0f, 0x20u}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.buttons);
    StartLivePossession(93);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    Player_StepGameFrame(kFrame);
    // The throw-in's roles are named by now; without its receiver nobody
    // takes the pass early and the thrower-in keeps the ball.
    Actor_GetInboundSetup()->receiver = nullptr;
    GAME_ACTOR* p = Ball_GetCurrentBall()->holder;
    ASSERT_TRUE(p);
    stick::driven = p;
    stick::angle = 0x4000;
    Player_SetGameOrderTrace(stick::Hear);
    std::vector<int32_t> kinds;
    float rest[2] = {};
    for (int32_t f = 0; f < 330; ++f) {
      const int32_t told = f >= 90;
      stick::magnitude = told ? c.stick : 1.0f;
      if (told) stick::angle = static_cast<int16_t>(0xc000);
      p->controller->buttons = told ? c.buttons : 0u;
      Player_StepGameFrame(kFrame);
      ASSERT_EQ(Ball_GetCurrentBall()->holder, p) << "frame " << f;
      if (p->anim_state->desc == &ANIM_STATE_ACTION) {
        const int32_t k = MultiAnim_LocomotionBlock(p->anim_state)->active.kind;
        if (kinds.empty() || kinds.back() != k) kinds.push_back(k);
      }
      if (f == 270) rest[0] = p->physics->position[0], rest[1] = p->physics->position[2];
    }
    std::string seq;
    for (int32_t k : kinds) seq += std::to_string(k) + " ";
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 1), kinds.end()) << "he ran: " << seq;
    EXPECT_EQ(kinds.back(), 0) << seq;
    EXPECT_LT(std::hypot(p->physics->position[0] - rest[0], p->physics->position[2] - rest[1]), 5.0f);
    // The held turn settles within a step of its clip around the stick.
    if (c.buttons) EXPECT_LT(std::abs(Short(Anim_GetActorFacing(p) - 0xc000)), 0x1000) << "facing the stick";
    stick::driven = nullptr;
    Player_SetGameOrderTrace(nullptr);
  }
}

// The catch-up start: heading within 30 degrees of the catch-up point, the
// desired set's stand group gives its transition entry (the run stop) as
// kind 6 when its root travel reaches the point; too far, or heading off,
// nothing, and measurement 0 and the facing mode are as they were.
TEST_F(LocomotionKindsMatch, TheCatchUpStartReachesThePointOnItsRootTravel) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  GAME_ACTOR* p = StartDriven(&tables);
  stick::magnitude = 0.0f;
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(kFrame);
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(p->anim_state);
  ASSERT_EQ(p->anim_state->desc, &ANIM_STATE_ACTION);
  stick::driven = nullptr;
  LOCOMOTION_SELECTION stop = {};
  stop.group = &tables.stand;
  stop.entry = &tables.stand_moves[0];
  LOCOMOTION_ROOT_MEASURE travel{};
  MultiAnim_MeasureRootDelta(p, &stop, &travel);
  const float reach = std::hypot(travel.displacement[0], travel.displacement[2]);
  ASSERT_GT(reach, 10.0f);
  b->desired.set = &tables.set;
  b->catch_up_mode = 16;  // keep the facing
  const float* x = p->physics->position;
  p->physics->velocity[0] = 300.0f;
  p->physics->velocity[2] = 0.0f;
  const LOCOMOTION_MEASUREMENT m0 = b->measure[0] = {0.7f, 0x1000, 0x2000};
  struct CASE {
    const char* name;
    float ahead, aside;
    int32_t started;
  } cases[] = {
      {"half its travel ahead", 0.5f, 0.0f, 1},
      {"twice its travel", 2.0f, 0.0f, 0},
      {"45 degrees off the heading", 0.5f, 0.5f, 0},
  };
  for (const CASE& c : cases) {
    b->pending = b->active;
    b->measure[0] = m0;
    b->facing_mode = 0;
    b->catch_up_point[0] = x[0] + c.ahead * reach;
    b->catch_up_point[2] = x[2] + c.aside * reach;
    EXPECT_EQ(MultiAnim_TryCatchUpStart(p, 0, 0x400000u, 0, 0), c.started) << c.name;
    if (c.started) {
      EXPECT_EQ(b->pending.kind, 6) << c.name;
      EXPECT_EQ(b->pending.entry, &tables.stand_moves[0]) << c.name;
      EXPECT_EQ(b->facing_mode, 16) << "the catch-up facing mode stays";
      EXPECT_EQ(b->measure[0].speed, 0.0f);
    } else {
      EXPECT_EQ(b->measure[0].direction, m0.direction) << c.name;
      EXPECT_EQ(b->measure[0].speed, m0.speed) << c.name;
      EXPECT_EQ(b->facing_mode, 0) << c.name;
    }
  }
}

// A running player asked for a served move (pending-move tag 1) re-picks
// the run group's served entry, which then plays.
TEST_F(LocomotionKindsMatch, ARunningPlayersPendingMovePlaysTheServedEntry) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  using CLIPS = default_clips_fixture::LOADED_CLIPS;
  LOCOMOTION_ENTRY served[3] = {
      {ANIM_CLIP_RUN_STOP, CLIPS::Clip(ANIM_CLIP_RUN_STOP), nullptr, 0x20000u, 0x40001000u, 0.0f, 0, 0, 0},
      {ANIM_CLIP_JOG, CLIPS::Clip(ANIM_CLIP_JOG), nullptr, 0, 0x40001000u, 0.0f, 100u << 17, 0, 0},
      {}};
  tables.run.lists[4] = served;
  GAME_ACTOR* p = StartDriven(&tables);
  stick::magnitude = 1.0f;
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(p->anim_state);
  for (int32_t f = 0; f < 90; ++f) Player_StepGameFrame(kFrame);
  ASSERT_EQ(p->anim_state->desc, &ANIM_STATE_ACTION);
  ASSERT_EQ(b->active.entry, &tables.run_rest[0]) << "running before the request";
  b->pending_move |= 0x2u;
  int32_t frames = 0;
  while (b->active.entry != &served[1] && frames < 30) {
    Player_StepGameFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(b->active.entry, &served[1]) << "the straight entry carries a stand part the request lacks";
  EXPECT_LT(frames, 30);
  EXPECT_EQ(p->anim_player->layer_a->clip, CLIPS::Clip(ANIM_CLIP_JOG));
  stick::driven = nullptr;
}

// Once a set table is installed the state has something to play: the
// on-court players spend most live-play frames in it and still move.
TEST_F(LocomotionKindsMatch, OnCourtPlayersMoveInTheStateOnceItHasASetTable) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  struct RUN {
    int32_t in_state = 0, total = 0;
    float travel = 0.0f;
    float beyond = -1.0e9f;  // the farthest any player in the state stood past the court's edge
    int32_t cut_off[0x17] = {};  // the defenders' cut-off codes
  };
  // Live-play frames only; a null table keeps the sets the game start
  // installed.
  auto run = [](uint32_t seed, const LOCOMOTION_SET_TABLE* table) {
    RUN r;
    StartLivePossession(seed);
    if (table) MultiAnim_SetLocomotionSets(table);
    for (int32_t f = 0; f < 600; ++f) {
      std::vector<std::pair<float, float>> before;
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
        before.push_back({a->physics->position[0], a->physics->position[2]});
      Player_StepGameFrame(kFrame);
      if (GameType_GetCurrentStateId() != 10) continue;  // live play only
      size_t i = 0;
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
        if (a->kind != ACTOR_KIND_PLAYER || !a->anim_state) continue;
        ++r.total;
        if (a->anim_state->desc != &ANIM_STATE_ACTION) continue;
        ++r.in_state;
        const RULES_STATE* rules = Rules_GetState();
        // Guarding while someone holds the ball: after a made basket the
        // fixture's live play goes on with nobody to guard.
        if (rules && a->team == rules->defence && Ball_GetCurrentBall()->holder)
          ++r.cut_off[std::clamp(MultiAnim_CheckCutOff(a), 0, 0x16)];
        r.travel += std::hypot(a->physics->position[0] - before[i].first, a->physics->position[2] - before[i].second);
        r.beyond = std::max({r.beyond, std::fabs(a->physics->position[0]) - 762.0f,
                             std::fabs(a->physics->position[2]) - 1432.56f});
      }
    }
    return r;
  };
  const RUN shipped = run(71, nullptr);
  EXPECT_GT(shipped.total, 0);
  EXPECT_GT(shipped.in_state, shipped.total / 2) << "shipped sets: " << shipped.in_state << " of " << shipped.total;
  EXPECT_GT(shipped.travel, 1000.0f) << "shipped sets: players in the state move on root motion";
  const RUN writer = run(71, &tables.table);
  EXPECT_GT(writer.in_state, writer.total / 2) << "writer sets: " << writer.in_state << " of " << writer.total;
  EXPECT_GT(writer.travel, 1000.0f) << "writer sets: players in the state move on root motion";
  // Nobody runs off the court: at most an inbounder's few steps out (an
  // idle mark that held a runner's kind took him 5 m out).
  EXPECT_LT(shipped.beyond, 400.0f) << "shipped sets: a player left the court";
  EXPECT_LT(writer.beyond, 400.0f) << "writer sets: a player left the court";
  // The defenders' plant lists take their cut-off test past code 6 (no
  // plant list) to the game state, ball and matchup codes.
  int32_t past_plants = 0;
  for (int32_t k = 0; k < 0x17; ++k)
    if (k != 6) past_plants += shipped.cut_off[k];
  EXPECT_GT(past_plants, shipped.cut_off[6]) << "shipped sets: most cut-off tests find a plant list";
  EXPECT_GT(shipped.cut_off[8], 0) << "an off-ball defender's man is no ball handler";
  std::printf("in the state: shipped %d of %d (%.1f cm, edge %.1f), writer %d of %d (%.1f cm, edge %.1f)\n",
              shipped.in_state, shipped.total, shipped.travel, shipped.beyond, writer.in_state, writer.total,
              writer.travel, writer.beyond);
}

// The stand's turn step turns a resting user toward his assisted facing by
// at most 15 degrees a frame (no turn clip below a stick of 0.7): facing his
// move direction, a stick of 0.55 turns him before he walks off; a stick
// below 0.4 names no facing in that mode and leaves him as he stands.

TEST_F(LocomotionKindsMatch, TheStandsTurnStepTurnsAUserTowardHisStick) {
  default_clips_fixture::LOADED_CLIPS clips;
  struct CASE {
    int32_t turn;
    float stick;
    int32_t turns;
  } cases[] = {{0x4000, 0.55f, 1}, {-0x4000, 0.55f, 1}, {0x4000, 0.05f, 0}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.turn);
    SCOPED_TRACE(c.stick);
    StartLivePossession(93);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GAME_ACTOR* p = Slot(Home(), 2);
    p->controller->user_slot = 0;
    stick::driven = p;
    stick::magnitude = 0.0f;
    Player_SetGameOrderTrace(stick::Hear);
    for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
    ASSERT_EQ(p->anim_state->desc, &ANIM_STATE_ACTION);
    LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(p->anim_state);
    ASSERT_EQ(b->active.kind, 0);
    const int32_t start = p->physics->facing;
    const int32_t goal = Short(start + c.turn);
    stick::angle = goal;
    stick::magnitude = c.stick;
    b->facing_mode = 3;  // facing the move direction
    int32_t stand_steps = 0;
    for (int32_t f = 0; f < 60; ++f) {
      const int32_t before = p->physics->facing, kind = b->active.kind;
      Player_StepGameFrame(kFrame);
      if (kind == 0 && b->active.kind == 0 && Short(p->physics->facing - before) == (c.turn > 0 ? 2731 : -2731))
        ++stand_steps;
    }
    if (c.turns) {
      EXPECT_GT(stand_steps, 0) << "the stand's turn step";
      EXPECT_LT(std::abs(Short(p->physics->facing - goal)), 910) << "facing the stick";
    } else {
      EXPECT_EQ(stand_steps, 0);
      EXPECT_EQ(b->active.kind, 0);
      EXPECT_LT(std::abs(Short(p->physics->facing - start)), 182) << "as he stands";
    }
    stick::driven = nullptr;
    Player_SetGameOrderTrace(nullptr);
  }
}

// Two seeded runs of the stick-free match end with the same bytes.
TEST_F(LocomotionKindsMatch, TwoSeededRunsEndByteIdentical) {
  default_clips_fixture::LOADED_CLIPS clips;
  WRITER_TABLES tables;
  auto run = [&tables]() {
    std::vector<uint8_t> bytes;
    StartLivePossession(17);
    MultiAnim_SetLocomotionSets(&tables.table);
    for (int32_t f = 0; f < 600; ++f) Player_StepGameFrame(kFrame);
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      auto add = [&bytes](const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
      };
      add(a->physics->position, sizeof(float) * 3);
      add(&a->physics->facing, sizeof(a->physics->facing));
      if (a->anim_state && a->anim_state->desc == &ANIM_STATE_ACTION)
        add(MultiAnim_LocomotionBlock(a->anim_state), sizeof(LOCOMOTION_BLOCK));
    }
    return bytes;
  };
  const std::vector<uint8_t> first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace locomotion_kinds_test

namespace locomotion_kinds_test {
// A stick some 160 degrees behind the facing, from a stand or a run: the
// player turns to it and then travels along it on the shipped sets.
TEST_F(LocomotionKindsMatch, AStickBehindTheFacingTurnsThePlayerAndHeGoesThatWay) {
  default_clips_fixture::LOADED_CLIPS clips;
  struct CASE {
    int32_t behind;
    int32_t run_frames;  // frames run straight ahead before the stick turns
  } cases[] = {{0x7100, 0}, {-0x7100, 0}, {0x7100, 60}, {-0x7100, 60}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.behind);
    SCOPED_TRACE(c.run_frames);
    StartLivePossession(93);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GAME_ACTOR* p = Slot(Home(), 2);
    stick::driven = p;
    stick::release_turn = true;
    stick::magnitude = 0.0f;
    Player_SetGameOrderTrace(stick::Hear);
    for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
    stick::angle = Short(p->physics->facing);
    stick::magnitude = c.run_frames ? 1.0f : 0.0f;
    for (int32_t f = 0; f < c.run_frames; ++f) Player_StepGameFrame(kFrame);
    stick::angle = Short(p->physics->facing + c.behind);
    stick::magnitude = 1.0f;
    for (int32_t f = 0; f < 120; ++f) Player_StepGameFrame(kFrame);
    EXPECT_LT(std::abs(Short(p->physics->facing - stick::angle)), 0x200) << "turned to the stick";
    const float x0 = p->physics->position[0], z0 = p->physics->position[2];
    for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
    const float dx = p->physics->position[0] - x0, dz = p->physics->position[2] - z0;
    ASSERT_GT(std::hypot(dx, dz), 200.0f) << "still running";
    const int32_t travel = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    EXPECT_LT(std::abs(Short(travel - stick::angle)), 0x1000) << "travels along the stick";
    stick::driven = nullptr;
    stick::release_turn = false;
  }
}
}  // namespace locomotion_kinds_test
