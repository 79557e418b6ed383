/*
 * Checks the animation state machine from its move table up to the records attached to a full
 * match's actors. A move index selects a descriptor, a switch runs the old descriptor's exit and
 * the new one's enter, and the record keeps the previous descriptor with the time spent in it. The
 * switching tests use a stand-alone actor whose routines write into a shared trace, so the order
 * of calls can be compared as a list of strings. The later tests cover the setters, the candidate
 * lists, the raw parameter block, the field order and the values that attaching gives each kind of
 * actor.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "tests/support/match_fixture.h"

namespace anim_state_test {

using match_fixture::MATCH_TEST;

// A small actor with its own records; the trace hears every routine.
std::vector<std::string>* g_trace = nullptr;
void Note(const char* what) {
  // The pointer is null while no SOLO is alive, and the routines then record nothing.
  if (g_trace) g_trace->push_back(what);
}

void EnterA(GAME_ACTOR*) { Note("enter A"); }
int32_t UpdateA(GAME_ACTOR*) {
  Note("update A");
  return 7;
}
void ExitA(GAME_ACTOR*) { Note("exit A"); }
void EnterB(GAME_ACTOR*) { Note("enter B"); }
void ExitB(GAME_ACTOR*) { Note("exit B"); }
const ANIM_STATE_DESC kStateA = {0x05000000u, EnterA, UpdateA, nullptr, ExitA};
const ANIM_STATE_DESC kStateB = {0x06000000u, EnterB, nullptr, nullptr, ExitB};
// Only the id is given; aggregate initialization leaves the routine pointers null, which makes
// this the descriptor with nothing to call.
const ANIM_STATE_DESC kBare = {0x07000000u};

// The actor points at the records inside the same object, so a SOLO must stay where it was built:
// a copy would still refer to the original's state and controller. The trace pointer is global, so
// just one SOLO may be alive at a time; the loops build a new one on each pass, after the last has
// been destroyed.
struct SOLO {
  GAME_ACTOR actor{};
  ANIM_STATE state{};
  ACTOR_CONTROLLER controller{};
  std::vector<std::string> trace;
  SOLO() {
    actor.kind = ACTOR_KIND_REFEREE;
    actor.anim_state = &state;
    actor.controller = &controller;
    // This is the default hook; it uses up the requested move and leaves 0, so a test that needs
    // another move to survive the switch has to install its own hook.
    controller.on_state_switch = Actor_ConsumeMove;
    g_trace = &trace;
  }
  ~SOLO() { g_trace = nullptr; }
};

// The move table: 168 moves over 23 descriptors, the ids and the moves of
// each, and which descriptors share the finish and the exit.
TEST(AnimMoveTable, GivesEachMoveItsState) {
  // Descriptors are counted by address because ids repeat: 0x01000000 belongs to several of them,
  // and moves 95 and 110 both have id 0.
  std::set<const ANIM_STATE_DESC*> distinct;
  for (int32_t m = 0; m < ANIM_MOVE_COUNT; ++m) {
    ASSERT_NE(ANIM_MOVE_TABLE[static_cast<size_t>(m)], nullptr) << m;
    distinct.insert(ANIM_MOVE_TABLE[static_cast<size_t>(m)]);
  }
  EXPECT_EQ(distinct.size(), 23u);
  struct CASE {
    int32_t move;
    const ANIM_STATE_DESC* state;
    uint32_t id;
  };
  const CASE cases[] = {
      {0, &ANIM_STATE_MOVE, 0x01000001u},   {18, &ANIM_STATE_MOVE, 0x01000001u}, {93, &ANIM_STATE_MOVE, 0x01000001u},
      {133, &ANIM_STATE_MOVE, 0x01000001u}, {1, &StateMoves1, 0x1f000000u},      {16, &StateMoves1, 0x1f000000u},
      {7, &StateMove7, 0x0c000000u},        {17, &StateMoves17, 0x16000000u},    {41, &StateMoves17, 0x16000000u},
      {94, &StateMove94, 0x4c000000u},      {95, &StateMove95, 0u},              {110, &StateMove110, 0u},
      {99, &StateMoves99, 0x34000000u},     {114, &StateMoves99, 0x34000000u},   {112, &StateMove112, 0x0d000000u},
      {121, &StateMove121, 0x08000000u},    {122, &StateMove122, 0x1f000000u},   {126, &StateMove126, 0x54000000u},
      {134, &ANIM_STATE_REACTION, 0x3a000000u}, {148, &ANIM_STATE_REACTION, 0x3a000000u},
      {149, &ANIM_STATE_BENCH_SIT_DOWN, 0x01000000u},    {151, &ANIM_STATE_BENCH_STAND_UP, 0x01000000u},  {154, &ANIM_STATE_BENCH_SEAT_POSE, 0x01000000u},
      {156, &ANIM_STATE_SPECTATOR_FIDGET, 0x01000000u},   {157, &ANIM_STATE_SEQUENCE_A, 0x01000000u},   {158, &ANIM_STATE_SEQUENCE_B, 0x01000000u},
      {159, &ANIM_STATE_PERFORMER_ROUTINE, 0x01000000u},   {163, &ANIM_STATE_PERFORMER_ROUTINE, 0x01000000u},  {166, &ANIM_STATE_PERFORMER_ROUTINE, 0x01000000u},
      {161, &StateMove161, 0x01000000u},    {165, &StateMoves164, 0x01000000u},  {167, &ANIM_STATE_TWIN_CLIP, 0x01000000u},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(ANIM_MOVE_TABLE[static_cast<size_t>(c.move)], c.state) << c.move;
    EXPECT_EQ(Anim_GetMoveState(c.move)->id, c.id) << c.move;
  }
  EXPECT_NE(&StateMove95, &StateMove110) << "two id-0 descriptors";
  // Indices just outside the table on either side give null instead of reading past it.
  EXPECT_EQ(Anim_GetMoveState(-1), nullptr);
  EXPECT_EQ(Anim_GetMoveState(ANIM_MOVE_COUNT), nullptr);
  // The default finish and the common exit where the rows name them.
  for (const ANIM_STATE_DESC* d : {&StateMoves1, &StateMove7, &StateMove94, &StateMove112, &StateMove121,
                                   &StateMove126, &ANIM_STATE_REACTION, &ANIM_STATE_BENCH_SEAT_POSE, &ANIM_STATE_SPECTATOR_FIDGET,
                                   &ANIM_STATE_SEQUENCE_A, &ANIM_STATE_SEQUENCE_B, &StateMove161, &ANIM_STATE_TWIN_CLIP})
    EXPECT_EQ(d->finish, &Anim_DefaultFinish) << std::hex << d->id;
  for (const ANIM_STATE_DESC* d : {&StateMove126, &ANIM_STATE_SPECTATOR_FIDGET, &ANIM_STATE_SEQUENCE_A, &ANIM_STATE_SEQUENCE_B, &ANIM_STATE_TWIN_CLIP})
    EXPECT_EQ(d->exit, &Actor_ExitAnimState) << std::hex << d->id;
}

TEST(AnimSwitchState, RunsExitThenEnterAndKeepsThePreviousPair) {
  SOLO s;
  // The descriptor is set directly, so no enter A appears in the trace and the first entry is the
  // exit.
  s.state.desc = &kStateA;
  s.state.time_in_state = 1.5f;
  EXPECT_EQ(Anim_SwitchState(&s.actor, &kStateB), 1);
  EXPECT_EQ(s.trace, (std::vector<std::string>{"exit A", "enter B"}));
  EXPECT_EQ(s.state.desc, &kStateB);
  EXPECT_EQ(s.state.prev_desc, &kStateA);
  EXPECT_EQ(s.state.prev_time_in_state, 1.5f);
  EXPECT_EQ(s.state.time_in_state, 0.0f);

  // Entered this frame: with keep the pair still describes A; without it B
  // (time 0) overwrites it.
  EXPECT_EQ(Anim_SwitchState(&s.actor, &kStateA, 1), 1);
  // B was left with time 0, so keep preserved the pair (A, 1.5) where a plain switch would have
  // stored (B, 0).
  EXPECT_EQ(s.state.prev_desc, &kStateA);
  EXPECT_EQ(s.state.prev_time_in_state, 1.5f);
  Anim_SwitchState(&s.actor, &kStateB, 0);
  // The state being left is A again, so the descriptor looks the same as before; only the time, 0
  // instead of 1.5, shows that the pair was overwritten.
  EXPECT_EQ(s.state.prev_desc, &kStateA);
  EXPECT_EQ(s.state.prev_time_in_state, 0.0f);
  // Keep with time in the state behaves as a plain switch.
  s.state.time_in_state = 0.25f;
  // Keep applies just to a state left at time 0. B has run for 0.25 s here, so it becomes the
  // previous state in spite of the argument.
  Anim_SwitchState(&s.actor, &kStateA, 1);
  EXPECT_EQ(s.state.prev_desc, &kStateB);
  EXPECT_EQ(s.state.prev_time_in_state, 0.25f);

  // A descriptor without routines is entered and left calling nothing.
  s.trace.clear();
  s.state.desc = &kBare;
  Anim_SwitchState(&s.actor, &StateMove95);
  Anim_SwitchState(&s.actor, &kBare);
  EXPECT_TRUE(s.trace.empty());
  // A null target is refused with 0 and the current descriptor stays in place.
  EXPECT_EQ(Anim_SwitchState(&s.actor, nullptr), 0);
  EXPECT_EQ(s.state.desc, &kBare);
}

// The trace of the requested-move switch: hook, exit, enter, hook, and the
// move index read after the second hook.
struct HOOK_SCRIPT {
  // The first value decides which descriptor is entered, the second which index is stored as
  // move_index.
  int32_t first_move, second_move;
};
HOOK_SCRIPT g_hooks{};
int32_t g_hook_calls = 0;
void ScriptedHook(ACTOR_CONTROLLER* c, void*) {
  Note(g_hook_calls == 0 ? "hook 1" : "hook 2");
  // The counter is global and picks the script entry, so it has to be zeroed before each switch;
  // calls after the first all use the second move.
  c->requested_move = g_hook_calls++ == 0 ? g_hooks.first_move : g_hooks.second_move;
}

TEST(AnimSwitchToRequestedMove, TraceReadsTheMoveAfterEachHook) {
  SOLO s;
  s.state.desc = &kStateA;
  s.state.time_in_state = 0.75f;
  // Neither result shows 50, because the first hook replaces it before the table is read.
  s.controller.requested_move = 50;
  s.controller.on_state_switch = ScriptedHook;
  g_hook_calls = 0;
  g_hooks = {99, 17};
  Anim_SwitchToRequestedMove(&s.actor);
  // Entering StateMoves99 leaves no line here, since only the routines of this test write to the
  // trace.
  EXPECT_EQ(s.trace, (std::vector<std::string>{"hook 1", "exit A", "hook 2"}));
  EXPECT_EQ(s.state.desc, &StateMoves99) << "the move the first hook left";
  // The descriptor and the index come from separate reads and can disagree: the state is that of
  // move 99 while the index says 17, whose own entry in the table is StateMoves17.
  EXPECT_EQ(s.state.move_index, 17) << "the move the second hook left";
  EXPECT_EQ(s.state.prev_desc, &kStateA);
  EXPECT_EQ(s.state.prev_time_in_state, 0.75f);
  EXPECT_EQ(s.state.time_in_state, 0.0f);
}

TEST(AnimSwitchToRequestedMove, TheDefaultHookEndsInMoveZero) {
  // The requests differ but end alike, because the hook sets the move to 0 before the table is
  // read. Move 0 maps to ANIM_STATE_MOVE, and by the end of the call the actor has gone on to
  // ANIM_STATE_LOCOMOTION.
  for (const int32_t move : {0, 1, 17, 94, 134, 167}) {
    SOLO s;
    s.state.desc = &kStateA;
    s.controller.requested_move = move;
    Anim_SwitchToRequestedMove(&s.actor);
    EXPECT_EQ(s.state.desc, &ANIM_STATE_LOCOMOTION) << move << ": move 0's state hands on";
    EXPECT_EQ(s.state.move_index, 0) << move;
    EXPECT_EQ(s.controller.requested_move, 0) << move;
  }
}

TEST(AnimDefaultFinish, ClearsAPlayersScratchPairThenTakesTheRequestedMove) {
  for (const int32_t kind : {ACTOR_KIND_PLAYER, ACTOR_KIND_REFEREE}) {
    SOLO s;
    s.actor.kind = kind;
    s.state.desc = &kStateA;
    // The 9 is a marker: it must turn to 0 for a player and survive for a referee, which shows
    // that the clearing depends on the kind.
    s.state.routine_words[0] = s.state.routine_words[1] = 9;
    s.controller.requested_move = 7;
    Anim_DefaultFinish(&s.actor, nullptr);
    // Move 7 has a descriptor of its own, StateMove7, but it is not entered because the request is
    // already 0 when the table is read.
    EXPECT_EQ(s.state.desc, &ANIM_STATE_LOCOMOTION) << "the default hook consumed the move";
    EXPECT_EQ(s.state.routine_words[0], kind == ACTOR_KIND_PLAYER ? 0 : 9);
    EXPECT_EQ(s.state.routine_words[1], kind == ACTOR_KIND_PLAYER ? 0 : 9);
  }
}

TEST(AnimStateSetters, StrideFlagsAndFootLockMode) {
  SOLO s;
  struct CASE {
    uint32_t before;
    int32_t value;
    uint32_t after;
  };
  // Setting turns bit 0 on and copies the value's lowest bit into bit 1, leaving the higher bits
  // alone. So 0x12 with value 2 gives 0x11: bit 1 goes off because 2 is even, bit 0 comes on, and
  // 0x10 stays.
  for (const CASE& c : {CASE{0x10u, 1, 0x13u}, CASE{0x13u, 0, 0x11u}, CASE{0x12u, 2, 0x11u}, CASE{0u, 3, 0x3u}}) {
    s.state.stride_flags = c.before;
    Anim_SetStrideFlag(&s.actor, c.value);
    EXPECT_EQ(s.state.stride_flags, c.after) << c.before << " " << c.value;
  }
  s.state.stride_flags = 0x1fu;
  Anim_ClearStrideFlags(&s.actor);
  // Clearing removes both low bits, 0x1f to 0x1c, and keeps the rest.
  EXPECT_EQ(s.state.stride_flags, 0x1cu);
  s.state.pivot_foot_a = 2;
  s.state.pivot_foot_b = 3;
  // Choosing a mode also drops both pivot feet, so a pivot from the earlier mode does not carry
  // over.
  Anim_SetFootLockMode(&s.actor, 3);
  EXPECT_EQ(s.state.foot_lock_mode, 3);
  EXPECT_EQ(s.state.pivot_foot_a, 0);
  EXPECT_EQ(s.state.pivot_foot_b, 0);
}

TEST(AnimCandidateList, ValuesOneToFiveOnly) {
  struct CASE {
    int32_t value, count;
  };
  const uint8_t* previous_end = nullptr;
  for (const CASE& c : {CASE{1, 8}, CASE{2, 5}, CASE{3, 5}, CASE{4, 7}, CASE{5, 7}}) {
    const uint8_t* list = nullptr;
    int32_t count = -1;
    Anim_GetCandidateList(c.value, &list, &count);
    EXPECT_EQ(count, c.count) << c.value;
    ASSERT_NE(list, nullptr) << c.value;
    if (previous_end) {
      // List 2, for example, must start 8 entries of ANIM_CANDIDATE_BYTES after the start of list
      // 1.
      EXPECT_EQ(list, previous_end) << "the lists are consecutive";
    }
    previous_end = list + c.count * ANIM_CANDIDATE_BYTES;
  }
  for (const int32_t value : {0, 6, -1}) {
    // The outputs start as a non-null pointer and 9 so that the test sees them being written: a
    // value outside 1 to 5 must store null and 0, not leave the caller's variables alone. The
    // pointer is never dereferenced.
    const uint8_t* list = reinterpret_cast<const uint8_t*>(1);
    int32_t count = 9;
    Anim_GetCandidateList(value, &list, &count);
    EXPECT_EQ(list, nullptr) << value;
    EXPECT_EQ(count, 0) << value;
  }
}

TEST(AnimStateParams, FillAndBlockCopyAreBytesSeenThroughAView) {
  SOLO s;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(s.state.params) % 16, 0u);
  Anim_FillStateParams(&s.state);
  for (const uint8_t b : s.state.params) ASSERT_EQ(b, 0x4E);
  // Four fill bytes of 0x4E read through a 32-bit field give 0x4E4E4E4E, so a field that was never
  // loaded is easy to recognize.
  EXPECT_EQ(Anim_PostWords(&s.state)->post_phase, 0x4E4E4E4E);
  EXPECT_EQ(Anim_MoveWords(&s.state)->move_mask_word, 0x4E4E4E4Eu) << "every family's view reads the same bytes";
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  for (int32_t i = 0; i < ANIM_STATE_PARAMS_BYTES; ++i) block[i] = static_cast<uint8_t>(i);
  Anim_LoadStateParams(&s.state, block);
  // The block holds 0, 1, 2, 3 and so on, and post_step covers its first four bytes; in
  // little-endian order these read as 0x03020100.
  EXPECT_EQ(Anim_PostWords(&s.state)->post_step, 0x03020100);
  EXPECT_EQ(s.state.params[ANIM_STATE_PARAMS_BYTES - 1], static_cast<uint8_t>(ANIM_STATE_PARAMS_BYTES - 1));
  Anim_LoadStateParams(&s.state, nullptr);
  // Loading from null fills the block again, so nothing of the counting pattern remains.
  EXPECT_EQ(s.state.params[0], 0x4E);
  // The named words around the block are untouched by it.
  s.state.attach_floats4[3] = 5.0f;
  s.state.kind_value = 6;
  Anim_FillStateParams(&s.state);
  EXPECT_EQ(s.state.attach_floats4[3], 5.0f);
  EXPECT_EQ(s.state.kind_value, 6);
}

// The record's fields come in the declared order.
TEST(AnimStateRecord, FieldsInDeclaredOrder) {
  const size_t order[] = {
      offsetof(ANIM_STATE, move_index),     offsetof(ANIM_STATE, desc),         offsetof(ANIM_STATE, time_in_state),
      offsetof(ANIM_STATE, facing_target),  offsetof(ANIM_STATE, own_facing),   offsetof(ANIM_STATE, choice_fresh),
      offsetof(ANIM_STATE, choice_table),   offsetof(ANIM_STATE, choice_row),   offsetof(ANIM_STATE, choice_entry),
      offsetof(ANIM_STATE, chained_clip),   offsetof(ANIM_STATE, state_flags),  offsetof(ANIM_STATE, prev_desc),
      offsetof(ANIM_STATE, prev_time_in_state), offsetof(ANIM_STATE, last_choice_kind), offsetof(ANIM_STATE, speed),
      offsetof(ANIM_STATE, move_angle),     offsetof(ANIM_STATE, move_spring),  offsetof(ANIM_STATE, hard_turn_time),
      offsetof(ANIM_STATE, foot_lock_points), offsetof(ANIM_STATE, stride_flags), offsetof(ANIM_STATE, foot_lock_mode),
      offsetof(ANIM_STATE, pivot_foot_a),   offsetof(ANIM_STATE, pivot_foot_b), offsetof(ANIM_STATE, stride_time),
      offsetof(ANIM_STATE, stride_angle),   offsetof(ANIM_STATE, lean_spring),  offsetof(ANIM_STATE, bob_spring),
      offsetof(ANIM_STATE, flag_word1),     offsetof(ANIM_STATE, flag_word2),   offsetof(ANIM_STATE, pre_update_hook),
      offsetof(ANIM_STATE, attach_one1),    offsetof(ANIM_STATE, attach_one2),  offsetof(ANIM_STATE, attach_zero),
      offsetof(ANIM_STATE, attach_max),     offsetof(ANIM_STATE, params),       offsetof(ANIM_STATE, kind_value),
      offsetof(ANIM_STATE, attach_zero2),   offsetof(ANIM_STATE, kind_copy),    offsetof(ANIM_STATE, attach_last),
  };
  // Offsets must rise strictly, so swapping two listed fields fails here, while padding or a new
  // field between them does not.
  for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i) EXPECT_LT(order[i - 1], order[i]) << i;
}

TEST_F(MATCH_TEST, AttachGivesEveryActorItsRecordAndKindValues) {
  Start();
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++n) {
    // Records are handed out by position in the actor list, so the n-th actor owns record n.
    ASSERT_EQ(a->anim_state, Anim_GetStateRecord(n)) << "list order";
    const ANIM_STATE* s = a->anim_state;
    // No move has been taken yet: -1 is outside the move table, although the descriptor already
    // points at ANIM_STATE_MOVE.
    EXPECT_EQ(s->move_index, -1);
    EXPECT_EQ(s->desc, &ANIM_STATE_MOVE);
    EXPECT_EQ(s->flag_word1, 2u);
    EXPECT_EQ(s->flag_word2, 0u);
    EXPECT_EQ(s->attach_one1, 1);
    EXPECT_EQ(s->attach_one2, 1);
    EXPECT_EQ(s->attach_zero, 0);
    // This is the largest finite float.
    EXPECT_EQ(s->attach_max, 3.4028235e38f);
    EXPECT_EQ(s->kind_copy, a->kind);
    EXPECT_EQ(s->move_spring.stiffness, 100.0f);
    EXPECT_EQ(s->move_spring.damping, 20.0f);
    const ANIM_KIND_ATTACH& row = ANIM_KIND_ATTACH_TABLE[a->kind];
    EXPECT_EQ(s->choice_table, row.choice_table) << a->kind;
    EXPECT_EQ(s->kind_value, row.kind_value) << a->kind;
    EXPECT_EQ(s->pre_update_hook, row.pre_update_hook);
    // The stride block is checked only for kinds that have a choice table.
    if (row.choice_table) {
      EXPECT_EQ(s->stride_flags, 0x10u) << "the stride block is reset";
      EXPECT_EQ(s->foot_lock_points[1][3], 1.0f);
      EXPECT_EQ(s->lean_spring.stiffness, 750.0f);
    }
  }
  EXPECT_GT(n, 0);
  // The kind values of the rows that have them.
  EXPECT_EQ(ANIM_KIND_ATTACH_TABLE[8].kind_value, 2);
  EXPECT_EQ(ANIM_KIND_ATTACH_TABLE[14].kind_value, 1);
  EXPECT_EQ(ANIM_KIND_ATTACH_TABLE[0].choice_table, nullptr);
  EXPECT_EQ(ANIM_KIND_ATTACH_TABLE[3].choice_table, ANIM_KIND_ATTACH_TABLE[6].choice_table);
  // The hooks that exist, one table for the attach and the kind setter.
  for (int32_t kind = 0; kind < ANIM_ACTOR_KINDS; ++kind) {
    const bool hooked = kind == 6 || kind == 8 || kind == 9 || kind == 11 || kind == 14;
    EXPECT_EQ(ANIM_KIND_ATTACH_TABLE[kind].pre_update_hook != nullptr, hooked) << kind;
    // The lookup by kind must agree with the table for hooked and unhooked kinds alike, null
    // included.
    EXPECT_EQ(Anim_GetKindHook(kind), ANIM_KIND_ATTACH_TABLE[kind].pre_update_hook) << kind;
  }
  // Table A's speed bands; every row's entries run round the whole circle,
  // and without a package they name no clip that loads.
  const ANIM_CHOICE_TABLE& a = Anim_KindChoiceTableA;
  ASSERT_EQ(a.row_count, 4);
  const float highs[] = {0.1f, 0.55f, 0.8f, 1.0f};
  for (int32_t i = 0; i < 4; ++i) {
    const ANIM_CHOICE_BAND& row = a.rows[i];
    EXPECT_EQ(row.high_speed, highs[i]) << i;
    ASSERT_GT(row.entry_count, 0);
    // Angles are 1/65536 of a turn, so -32768 to 32768 is a full circle. The upper end is one more
    // than a signed 16-bit value can hold.
    EXPECT_EQ(row.entries[0].min_angle, -32768);
    EXPECT_EQ(row.entries[row.entry_count - 1].max_angle, 32768);
    for (int32_t e = 0; e < row.entry_count; ++e) EXPECT_EQ(Anim_GetChoiceClip(&row.entries[e]), nullptr);
  }
}

TEST_F(MATCH_TEST, AttachWithAnEmptyListReturnsItsArgument) {
  Start();
  match_fixture::ReleaseActors();
  // Attaching walks the actor list, so the list is emptied after the normal start to leave it
  // nothing to visit.
  Actor_ClearActorList();
  EXPECT_EQ(Anim_AttachStates(0), 0);
  // A second value, 12, shows that the argument itself comes back; 0 alone could also be a count
  // of the actors attached.
  EXPECT_EQ(Anim_AttachStates(12), 12);
}

}  // namespace anim_state_test
