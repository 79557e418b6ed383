/*
 * Owns the static pools behind the actors' animation and maps requested moves to state
 * descriptors. Index n selects an actor's state, player and physics records alike, so the pools
 * are reset together and attached together, in that order. A controller's requested move is looked
 * up first among the entries handed down by higher modules and then in the move table, and the
 * descriptor found goes to Anim_SwitchState, which runs the old state's exit and the new state's
 * enter. The small setters further down change single groups of fields and do nothing for an actor
 * without a record.
 */
#include "gameplay/anim/state/anim_state.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/courtside/courtside_states.h"
#include "gameplay/anim/pairs/group_moments.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/reactions/tracker_ball.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"

namespace anim_state_local {
// The arrays are static and reset in place, so a record's address stays the same from game to game
// while its contents do not.
ANIM_STATE states[ANIM_STATE_POOL];
ANIM_PLAYER_RECORDS players[ANIM_STATE_POOL];
ACTOR_PHYSICS physics[ANIM_STATE_POOL];

// Tells a player taken from the pool from one the game start supplied, by testing whether the
// address lies inside the array. Null lies outside it, so the caller tests for null separately.
int32_t IsPoolPlayer(const ANIM_PLAYER* p) {
  const void* v = p;
  return v >= static_cast<const void*>(&players[0]) && v < static_cast<const void*>(&players[ANIM_STATE_POOL]);
}
}  // namespace anim_state_local

// Routines no module gives are null; the shared finish and the common exit
// are those of the many rows that name them. The states of moves 0, 17,
// 112, 134, 149, 157, 158 and 167 are defined with the routines and
// predicates that name them.
namespace anim_state_local {
constexpr auto kFinish = &Anim_DefaultFinish;
constexpr auto kExit = &Actor_ExitAnimState;
}  // namespace anim_state_local

// The top byte is the category: 0x1f000000 >> 24 is 31. Bits 0 and 1 are clear here, so the
// per-actor step is not asked to play the selected choice every frame.
const ANIM_STATE_DESC StateMoves1 = {0x1f000000u, nullptr, nullptr, anim_state_local::kFinish, nullptr};
const ANIM_STATE_DESC StateMove7 = {0x0c000000u, nullptr, nullptr, anim_state_local::kFinish, nullptr};
const ANIM_STATE_DESC StateMove94 = {0x4c000000u, nullptr, nullptr, anim_state_local::kFinish, nullptr};
// Move 95: the ball module's default-state enter faces the nearest opponent ahead.
const ANIM_STATE_DESC StateMove95 = {0x00000000u, Ball_EnterDefaultState, nullptr, nullptr, nullptr};
// With no routines at all, moves 99 and 114 do nothing of their own until a rebound_jump entry is
// handed down.
const ANIM_STATE_DESC StateMoves99 = {0x34000000u, nullptr, nullptr, nullptr, nullptr};
// Shares id 0 with move 95's state, so the id cannot tell the two apart; compare descriptor
// addresses for that.
const ANIM_STATE_DESC StateMove110 = {0x00000000u, nullptr, nullptr, nullptr, nullptr};
const ANIM_STATE_DESC StateMove121 = {0x08000000u, nullptr, nullptr, anim_state_local::kFinish, nullptr};
// Has the same id as the state of moves 1 to 6 but no finish routine. Code that tests the category
// treats both alike.
const ANIM_STATE_DESC StateMove122 = {0x1f000000u, nullptr, nullptr, nullptr, nullptr};
// Move 126: a defender's reach at the ball holder (gameplay/reactions/reaction_extra_states.h).
const ANIM_STATE_DESC StateMove126 = {0x54000000u, GameType_EnterReach, GameType_UpdateReach, anim_state_local::kFinish,
                                      anim_state_local::kExit};
// The court-side states from here on share id 0x01000000, so a category test finds the group and
// the address finds the single state.
const ANIM_STATE_DESC ANIM_STATE_BENCH_STAND_UP = {0x01000000u, Anim_EnterBenchStandUp, Anim_UpdateBenchStandUp, Anim_FinishBenchStandUp,
                                       Anim_ExitBenchStandUp};
const ANIM_STATE_DESC ANIM_STATE_BENCH_SEAT_POSE = {0x01000000u, Anim_EnterBenchSeatPose, Anim_UpdateStateMoves152, anim_state_local::kFinish,
                                       Anim_ExitBenchSeatPose};
const ANIM_STATE_DESC ANIM_STATE_SPECTATOR_FIDGET = {0x01000000u, Anim_EnterSpectatorFidget, Anim_UpdateStateMoves155,
                                       anim_state_local::kFinish, anim_state_local::kExit};
const ANIM_STATE_DESC ANIM_STATE_PERFORMER_ROUTINE = {0x01000000u, Anim_EnterPerformerRoutine, Anim_UpdatePerformerRoutine,
                                       Anim_FinishTurnToSavedFacing, anim_state_local::kExit};
const ANIM_STATE_DESC StateMove161 = {0x01000000u, nullptr, nullptr, anim_state_local::kFinish, nullptr};
const ANIM_STATE_DESC StateMoves164 = {0x01000000u, Anim_EnterPerformerGroup, Anim_UpdateTurnAndLeave,
                                       Anim_FinishTurnToSavedFacing, Anim_ExitPerformerGroup};

namespace anim_state_local {
// Both ends are included, so a single move is written with first equal to last.
struct MOVE_RANGE {
  int32_t first, last;
  const ANIM_STATE_DESC* state;
};
// Every move not listed leads to move 0's state.
constexpr MOVE_RANGE kMoveRanges[] = {
    {1, 6, &StateMoves1},     {7, 7, &StateMove7},       {8, 16, &StateMoves1},     {17, 17, &StateMoves17},
    {19, 41, &StateMoves17},  {94, 94, &StateMove94},    {95, 95, &StateMove95},    {99, 99, &StateMoves99},
    {110, 110, &StateMove110}, {112, 112, &StateMove112}, {114, 114, &StateMoves99}, {121, 121, &StateMove121},
    {122, 122, &StateMove122}, {126, 126, &StateMove126}, {134, 148, &ANIM_STATE_REACTION},
    {149, 149, &ANIM_STATE_BENCH_SIT_DOWN}, {150, 151, &ANIM_STATE_BENCH_STAND_UP}, {152, 154, &ANIM_STATE_BENCH_SEAT_POSE}, {155, 156, &ANIM_STATE_SPECTATOR_FIDGET},
    {157, 157, &ANIM_STATE_SEQUENCE_A}, {158, 158, &ANIM_STATE_SEQUENCE_B}, {159, 160, &ANIM_STATE_PERFORMER_ROUTINE}, {161, 161, &StateMove161},
    {162, 163, &ANIM_STATE_PERFORMER_ROUTINE}, {164, 165, &StateMoves164}, {166, 166, &ANIM_STATE_PERFORMER_ROUTINE}, {167, 167, &ANIM_STATE_TWIN_CLIP},
};
// Fills the whole table with move 0's state and then lays the ranges over it, so no slot is left
// null. Move 18, for example, falls between the ranges 17..17 and 19..41 and keeps the default.
// Ranges must stay within 0..167, and where two overlap the later one wins.
constexpr std::array<const ANIM_STATE_DESC*, ANIM_MOVE_COUNT> BuildMoveTable() {
  std::array<const ANIM_STATE_DESC*, ANIM_MOVE_COUNT> t{};
  for (auto& e : t) e = &ANIM_STATE_MOVE;
  for (const MOVE_RANGE& r : kMoveRanges)
    for (int32_t m = r.first; m <= r.last; ++m) t[static_cast<size_t>(m)] = r.state;
  return t;
}

// The landing candidates of values 1..5: the records are the chooser's; none
// carries content before animation content (the default clip set) does.
constexpr int32_t kCandidateCounts[5] = {8, 5, 5, 7, 7};
// Running sums of the counts: 0, 8, 8+5=13, 13+5=18, 18+7=25, and 25+7=32 is the number of
// records. Change a count and the later starts and the array size must follow.
constexpr int32_t kCandidateFirst[5] = {0, 8, 13, 18, 25};
alignas(4) const uint8_t kCandidates[32][ANIM_CANDIDATE_BYTES] = {};

// Writes the start values of a freshly attached actor. Fields not named here keep what
// Anim_ResetStatePools left, so attaching without that reset would carry old values over. The
// actor's state pointer must already be set.
void AttachRecord(GAME_ACTOR* a) {
  ANIM_STATE* s = a->anim_state;
  // Marks that no move was requested yet; 0 would be a real move.
  s->move_index = -1;
  // Set directly and not through Anim_SwitchState, so neither an exit nor an enter runs and the
  // previous descriptor is not touched.
  s->desc = &ANIM_STATE_MOVE;
  s->flag_word1 = 2u;
  s->flag_word2 = 0u;
  s->attach_zero = 0;
  s->attach_max = ANIM_NO_END_TIME;
  s->attach_one1 = s->attach_one2 = 1;
  s->kind_copy = a->kind;
  s->attach_zero2 = 0;
  for (float& f : s->attach_floats3) f = 0.0f;
  for (float& f : s->attach_floats4) f = 0.0f;
  for (float& f : s->attach_tail4) f = 0.0f;
  s->attach_last = 0.0f;
  // The aim starts in the centre cell; no contact flag.
  s->aim = {};
  // Cells run from 0 to 2, so 1 is the centre. This must follow the clearing above, which leaves
  // both at 0.
  s->aim.column = s->aim.row = 1;
  s->stance_side = s->stance_depth = 1;
  s->contact_flag = 0;
  s->contact_flag_stamp = ANIM_NO_END_TIME;
  Anim_ResetMoveSpring(a);
  s->hold_mark_time = ANIM_NO_END_TIME;
  s->contact_stamp = ANIM_NO_END_TIME;
  // Points into the same record, so copying a whole ANIM_STATE to another slot would leave the
  // copy counting in the original.
  s->repeat_counter = a->kind == ACTOR_KIND_PLAYER ? &s->repeat_record : nullptr;
  // A kind outside 0..15 gets no row, and with it no choice table and no hook, but the rest of the
  // record is still set up.
  const ANIM_KIND_ATTACH* row =
      a->kind >= 0 && a->kind < ANIM_ACTOR_KINDS ? &ANIM_KIND_ATTACH_TABLE[a->kind] : nullptr;
  // Kind 0 has a row without a table: it selects no choice and its kind value stays as it was.
  if (row && row->choice_table) {
    Anim_SelectBySpeedAndAngle(a, row->choice_table);
    s->kind_value = row->kind_value;
    Anim_ResetStride(a);
  }
  // Assigned even when null, so an actor does not keep the hook of a former owner of the record.
  s->pre_update_hook = row ? row->pre_update_hook : nullptr;
}
}  // namespace anim_state_local

const std::array<const ANIM_STATE_DESC*, ANIM_MOVE_COUNT> ANIM_MOVE_TABLE = anim_state_local::BuildMoveTable();

// The hooks of kinds 2, 3, 4, 5, 7 and 12 are choosers' routines not
// built yet: those kinds run none.
const ANIM_KIND_ATTACH ANIM_KIND_ATTACH_TABLE[ANIM_ACTOR_KINDS] = {
    {nullptr, 0, nullptr},                 // 0
    {&Anim_KindChoiceTableA, 0, nullptr},  // 1
    {&Anim_KindChoiceTableA, 0, nullptr},  // 2
    {&Anim_KindChoiceTableB, 0, nullptr},  // 3
    {&Anim_KindChoiceTableB, 0, nullptr},  // 4
    {&Anim_KindChoiceTableC, 0, nullptr},  // 5
    {&Anim_KindChoiceTableB, 0, &Anim_HookCheerleader},  // 6
    {&Anim_KindChoiceTableD, 0, nullptr},  // 7
    {&Anim_KindChoiceTableE, 2, &Anim_HookCameraOperator},  // 8
    {&Anim_KindChoiceTableF, 0, &Anim_HookMopBoy},  // 9
    {&Anim_KindChoiceTableA, 0, nullptr},  // 10
    {&Anim_KindChoiceTableG, 0, &Anim_HookNothing},  // 11
    {&Anim_KindChoiceTableH, 0, nullptr},  // 12
    {&Anim_KindChoiceTableA, 0, nullptr},  // 13
    {&Anim_KindChoiceTableI, 1, &Anim_HookSpectator},  // 14
    {&Anim_KindChoiceTableA, 0, nullptr},  // 15
};

// Renews the records but does not visit the actors, whose pointers still lead into the pools.
// Until Anim_AttachStates has run, those records have a null descriptor.
void Anim_ResetStatePools() {
  for (int32_t i = 0; i < ANIM_STATE_POOL; ++i) {
    // Members with default initialisers take them, such as the turn lean spring's stiffness 100
    // and damping 20; plain members without one become zero.
    anim_state_local::states[i] = ANIM_STATE{};
    Anim_SetUpPlayer(&anim_state_local::players[i], 21, 0x7FFFFFu, nullptr);
    anim_state_local::physics[i] = ACTOR_PHYSICS{};
  }
  // The pair stamps are kept by pool index, so they go with the pool.
  Anim_ResetPairStamps();
  // The receive rolls and the placement word last for one game.
  Anim_ResetReceiveRolls();
  Anim_ClearPlacementWord();
  // Moment slots name actors and end times of the game that made them.
  Anim_ResetGroupMoments();
}

// Walks the actor list and gives out records from index first, treating a negative index as 0.
// With first 100 and ten actors, seven get records 100 to 106, three get none, and 107 is
// returned.
int32_t Anim_AttachStates(int32_t first) {
  int32_t n = first < 0 ? 0 : first;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // The walk goes on past a full pool so that the remaining actors lose their old pointers too;
    // stopping here would leave them sharing records with others. Even a player supplied by the
    // game start is dropped.
    if (n >= ANIM_STATE_POOL) {
      a->anim_state = nullptr;
      a->anim_player = nullptr;
      a->physics = nullptr;
      continue;
    }
    a->anim_state = &anim_state_local::states[n];
    // An actor that the game start gave its own animation player keeps it.
    if (!a->anim_player || anim_state_local::IsPoolPlayer(a->anim_player)) {
      // A pool player from an earlier attach is replaced as well, since the actor may now stand at
      // another index. An actor with a player of its own leaves slot n of this pool unused.
      a->anim_player = Anim_SetUpPlayer(&anim_state_local::players[n], 21, 0x7FFFFFu, nullptr);
    }
    a->physics = &anim_state_local::physics[n];
    // The fourth component is 1 for a point; the pool reset leaves it 0.
    a->physics->position[3] = 1.0f;
    Anim_ResetRootModifier(&a->physics->root_modifier);
    // Comes after the pointers are set, because the attach step reads the actor's state record
    // through them.
    anim_state_local::AttachRecord(a);
    ++n;
  }
  return n;
}

ANIM_STATE* Anim_GetStateRecord(int32_t n) {
  return n >= 0 && n < ANIM_STATE_POOL ? &anim_state_local::states[n] : nullptr;
}

// Zero is a real category (moves 95 and 110), so test for a negative result to detect an actor
// without a state.
int32_t Anim_GetStateCategory(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_state->desc) return -1;
  return static_cast<int32_t>(actor->anim_state->desc->id >> 24);
}

void Anim_ResetHandOverWords() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!a->anim_state) continue;
    // A player without a controller cannot carry the keep flag, so his words are reset too.
    if (a->controller && (a->controller->assist_flags & ANIM_KEEP_HAND_OVER)) continue;
    int32_t* w = a->anim_state->hand_over_words;
    w[0] = w[1] = 1;
    w[2] = w[3] = w[4] = 0;
  }
}

// The mode is stored unchecked; callers pass 0 to 3. Setting the mode already in force still
// clears the pivot words.
void Anim_SetFootLockMode(GAME_ACTOR* actor, int32_t mode) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->foot_lock_mode = mode;
  actor->anim_state->pivot_foot_a = actor->anim_state->pivot_foot_b = 0;
}

void Anim_ClearContactScratch(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  for (int32_t& w : s->history_block) w = 0;
  s->history_time = 0.0f;
  s->history_move = 0;
}

void Anim_SetStrideFlag(GAME_ACTOR* actor, int32_t value) {
  if (!actor || !actor->anim_state) return;
  uint32_t& f = actor->anim_state->stride_flags;
  // Takes only the lowest bit of the value: 3 sets bit 1, while 2 clears it. The higher bits
  // survive, so flags 0x1C with value 1 become 0x1F.
  f = (f & ~2u) | 1u | ((static_cast<uint32_t>(value) & 1u) << 1);
}

void Anim_ClearStrideFlags(GAME_ACTOR* actor) {
  // Bits 2 to 4, the speeding-up, slowing-down and settled marks, are kept.
  if (actor && actor->anim_state) actor->anim_state->stride_flags &= ~3u;
}

void Anim_FillStateParams(ANIM_STATE* state) {
  // The fill is not zero: a 32-bit word reads 0x4E4E4E4E afterwards and a pointer reads as
  // non-null. A state must write its words before it tests them.
  if (state) std::memset(state->params, ANIM_STATE_PARAMS_FILL, sizeof(state->params));
}

void Anim_LoadStateParams(ANIM_STATE* state, const void* block) {
  if (!state) return;
  // Copies all 496 bytes whatever the size of the family's view, so the block must be that long
  // and must not overlap the state's own parameters.
  if (block) std::memcpy(state->params, block, sizeof(state->params));
  else Anim_FillStateParams(state);
}

namespace anim_state_local {
constexpr int32_t kJumpBlockMove = 112;
constexpr int32_t kPassToActorMove = 122;
// Starts with null entries, which leaves the table's own rows in force.
ANIM_MOVE_STATE_ENTRIES move_entries = {};

// Null means that nothing replaces the move's row. Move 7 is left out between 6 and 8 on purpose
// of the grouping: it has its own state and keeps it when a pass_request entry is set.
const ANIM_STATE_DESC* HandedDown(int32_t move) {
  const ANIM_MOVE_STATE_ENTRIES& e = move_entries;
  switch (move) {
    case kJumpBlockMove: return e.jump_block;
    case kPassToActorMove: return e.pass_to_actor;
    case 1: case 2: case 3: case 4: case 5: case 6:
    case 8: case 9: case 10: case 11: case 12: case 13: case 14: case 15: case 16: return e.pass_request;
    case 94: return e.turn_to_basket;
    case 99:
    case 114: return e.rebound_jump;
    case 121: return e.advance_playback;
    case 110: return e.on_ball_decision;
    default: return nullptr;
  }
}
}  // namespace anim_state_local

void Anim_SetMoveStateEntries(const ANIM_MOVE_STATE_ENTRIES* entries) {
  // Replaces the whole set, so a module that fills in a fresh record would wipe the entries of the
  // others; it has to start from a copy of the current one. The descriptors themselves are not
  // copied and must outlive their use.
  anim_state_local::move_entries = entries ? *entries : ANIM_MOVE_STATE_ENTRIES{};
}
const ANIM_MOVE_STATE_ENTRIES* Anim_GetMoveStateEntries() { return &anim_state_local::move_entries; }

const ANIM_STATE_DESC* Anim_GetMoveState(int32_t move) {
  // While an entry is in force the actor's descriptor is that entry and not the table's row, so
  // comparing with &StateMove112, for instance, would not match.
  if (const ANIM_STATE_DESC* d = anim_state_local::HandedDown(move)) return d;
  return move >= 0 && move < ANIM_MOVE_COUNT ? ANIM_MOVE_TABLE[move] : nullptr;
}

// Does not filter a switch to the state already running: its exit and enter both run again. The
// actor's move_index is not changed here, so after a direct switch it still names the last move
// requested through the controller.
int32_t Anim_SwitchState(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, int32_t keep) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !state) return 0;
  // Runs while the descriptor and the time still describe the old state, so an exit handler can
  // read how long the state lasted.
  if (s->desc && s->desc->exit) s->desc->exit(actor);
  // With keep, a state entered this same frame does not become the
  // previous one: the pair keeps describing the state before it.
  if (!keep || s->time_in_state > 0.0f) {
    // Example with keep set: A has run 2.0 s, then B and C are entered in one frame. The switch to
    // B stores A and 2.0; at the switch to C, B's time is 0, so A and 2.0 remain.
    s->prev_desc = s->desc;
    s->prev_time_in_state = s->time_in_state;
  }
  // Zeroed before the enter handler runs, so the handler sees time 0 and its own descriptor.
  s->time_in_state = 0.0f;
  s->desc = state;
  // The default state ends every reaction's busy flag.
  if (state == &ANIM_STATE_LOCOMOTION || state == &ANIM_STATE_MOVE) GameType_SetReactionBusy(actor, 0);
  // A shooting state's contest begins as it is entered, before its enter
  // handler may read the block.
  if (MultiAnim_IsInContestState(actor)) MultiAnim_InitContestBlock(s, actor);
  // The handler may switch states again, so the record can already hold another descriptor when it
  // returns. The category test below uses the state asked for and is not affected.
  if (state->enter) state->enter(actor);
  // An intercept attempt is the entry into category 41, by either switch.
  if ((state->id >> 24) == 41u) GameType_OnInterceptAttempt(actor);
  return 1;
}

// Works from the controller's request, and the order matters because the hook may change that
// request. An actor without a controller or a record is left alone.
void Anim_SwitchToRequestedMove(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !actor->anim_state) return;
  if (c->on_state_switch) c->on_state_switch(c, actor);
  // A move outside the table has no state: the actor keeps its own.
  const ANIM_STATE_DESC* next = Anim_GetMoveState(c->requested_move);
  // The enter handler runs before move_index is updated below, so during it the record still names
  // the earlier move.
  if (next) Anim_SwitchState(actor, next, 0);
  if (c->on_state_switch) c->on_state_switch(c, actor);
  // Reads the request a second time: if the closing hook call changed it, the index records the
  // new value while the state stays the one just entered.
  if (next) actor->anim_state->move_index = c->requested_move;
}

void Anim_GetCandidateList(int32_t value, const uint8_t** out_list, int32_t* out_count) {
  const uint8_t* list = nullptr;
  int32_t count = 0;
  if (value >= 1 && value <= 5) {
    // Value 3 gives first index 13 and count 5, records 13 to 17. The pointer addresses bytes, so
    // the next record lies ANIM_CANDIDATE_BYTES further on.
    list = anim_state_local::kCandidates[anim_state_local::kCandidateFirst[value - 1]];
    count = anim_state_local::kCandidateCounts[value - 1];
  }
  // Either output may be null when the caller wants just the other.
  if (out_list) *out_list = list;
  if (out_count) *out_count = count;
}

