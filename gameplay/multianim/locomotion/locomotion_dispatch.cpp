// The locomotion state's dispatch, leave, finish and exit, the move
// classification and requests, and the filling of a selection.
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_entries.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"

static_assert(LOCOMOTION_SEL_PICK_FAILED == RULES_RANDOM_HOLD_BIT, "the random hold keeps the failed-pick bit");

namespace locomotion_dispatch_local {

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t AbsShort(int32_t a) {
  const int32_t v = Short(a);
  return v < 0 ? -v : v;
}
int32_t Kind(int32_t k) { return k >= 0 && k < LOCOMOTION_KINDS ? 1 : 0; }
int32_t InEntryList(const LOCOMOTION_ENTRY* list, const LOCOMOTION_ENTRY* e, int32_t depth) {
  if (!list || !e || depth > 4) return 0;
  for (const LOCOMOTION_ENTRY* p = list;; ++p) {
    if (p->flags_a == 0 && p->flags_b == 0) return 0;
    if (p == e) return 1;
    if (p->flags_a == ~0u && p->flags_b == ~0u &&
        InEntryList(reinterpret_cast<const LOCOMOTION_ENTRY_LINK*>(p)->list, e, depth + 1))
      return 1;
  }
}
int32_t GroupInSet(const LOCOMOTION_SET* set, const LOCOMOTION_GROUP* g) {
  if (!set || !set->groups || !g) return 0;
  for (const LOCOMOTION_GROUP* const* p = set->groups; *p; ++p)
    if (*p == g) return 1;
  return 0;
}
}  // namespace locomotion_dispatch_local
namespace LDL = locomotion_dispatch_local;

// ---- Dispatchers.

int32_t MultiAnim_StartPendingKind(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || !LDL::Kind(b->pending.kind)) return 0;
  if (MultiAnim_CallKindStart(b->pending.kind, actor, flags) != flags) return 0;
  b->active.time = 0.0f;
  b->assisted = b->active;
  b->time_in_kind = 0.0f;
  const LOCOMOTION_ENTRY* e = b->active.entry;
  if (e) {
    const uint32_t mask = e->flags_b & LOCOMOTION_ENTRY_SPECIAL ? 0x3c0000u : 0x70000100u;
    if ((e->flags_b & LOCOMOTION_ENTRY_SERVED) || (e->flags_a & mask)) actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  }
  return 1;
}

int32_t MultiAnim_LeaveKind(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || !LDL::Kind(b->active.kind)) return 0;
  b->report_pending = 0;
  if ((b->pending_move & LOCOMOTION_MOVE_KEEP_KIND) && flags) return 0;
  if (MULTIANIM_KIND_LEAVE_TABLE[b->active.kind](actor, flags) == flags) return 1;
  b->pending = b->active;
  return 0;
}

uint32_t MultiAnim_DispatchKindUpdate(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || !LDL::Kind(b->active.kind)) return 0;
  const LOCOMOTION_SELECTION* ref = b->time_in_kind < 1.0f / 12.0f ? &b->assisted : &b->pending;
  return MultiAnim_RunActionStep(actor, b->active.kind, flags | MultiAnim_CompareSelections(&b->active, ref));
}

// ---- Leave handlers.

uint32_t MultiAnim_LeaveKindDefault(GAME_ACTOR* actor, uint32_t flags) { return MultiAnim_LeaveKindCommon(actor, flags); }

uint32_t MultiAnim_LeaveKindOne(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return flags;
  ANIM_STATE* s = actor->anim_state;
  b->report_pending = 1;
  const int32_t keep = b->pending.kind == 1 && flags && b->pending.entry &&
                       !(b->pending.entry->flags_b & LOCOMOTION_ENTRY_SPECIAL);
  if (!keep && (s->state_flags & ANIM_STATE_OWN_FACING)) {
    s->state_flags &= ~ANIM_STATE_OWN_FACING;
    if (!(flags & 0x1401u) && b->pending.kind != 0 && b->active.entry &&
        MultiAnim_GetEntryClip(actor, b->active.entry) == (actor->anim_player && actor->anim_player->layer_a
                                                               ? actor->anim_player->layer_a->clip
                                                               : nullptr))
      Anim_TurnActorBy(actor, LDL::Short(s->own_facing - Anim_GetRootMotionFacing(actor)));
    s->own_facing = Anim_GetActorFacing(actor);
  }
  return MultiAnim_LeaveKindCommon(actor, flags);
}

uint32_t MultiAnim_LeaveKindCommon(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || (flags & 1u)) return flags;
  const LOCOMOTION_ENTRY* e = b->active.entry;
  if (e && (e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) {
    Rules_SetRandomHold(&b->active.flags, &b->idle_deadline, 1);
    if (MultiAnim_IsEntryReleaseStop(e)) b->active.flags &= ~0x300000u;
  }
  b->active.flags &= ~0x6000000u;
  MultiAnim_ReportLeaveMoves(actor, flags);
  b->active.flags &= ~0x10u;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  return flags;
}

void MultiAnim_ReportLeaveMoves(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return;
  const LOCOMOTION_ENTRY* e = b->active.entry;
  auto tagged = [](const LOCOMOTION_ENTRY* x) {
    return x && ((x->flags_b & LOCOMOTION_ENTRY_SERVED) || (x->flags_b & LOCOMOTION_ENTRY_SPECIAL)) ? 1 : 0;
  };
  if (tagged(e)) {
    int32_t orientation = 0;
    const int32_t row = MultiAnim_ClassifyLeaveMove(e, b->active.kind, &orientation);
    MultiAnim_PostLocomotionEvent(actor, row, orientation);
  }
  if (MultiAnim_IsEntryReleaseStop(e)) {
    MultiAnim_PostLocomotionEvent(actor, 3, 0);
    const RULES_STATE* rules = Rules_GetState();
    if (rules && rules->defence && actor->team == rules->defence) MultiAnim_NoteDefenderRelease(actor);
  }
  if (flags & 2u) {
    const uint32_t lo = b->pending.set ? b->pending.set->mask_low : 0;
    if ((lo & 0x302u) == 0x102u) MultiAnim_PostLocomotionEvent(actor, 1, 0);
    else if ((lo & 0x80001002u) == 0x80000002u) MultiAnim_PostLocomotionEvent(actor, 2, 0);
  }
  const uint32_t lo = b->active.set ? b->active.set->mask_low : 0;
  if ((lo & 0x80001001u) == 0x80000001u) {
    MultiAnim_ReleasePlayerSlot(actor);
    return;
  }
  if ((lo & 0x80001002u) == 0x80000002u) {
    b->active.flags &= ~0x300000u;
    const RULES_STATE* rules = Rules_GetState();
    const float dir = rules && rules->offence ? static_cast<float>(Actor_GetAttackDirection(rules->offence)) : 0.0f;
    const float z = actor->physics ? actor->physics->position[2] : 0.0f;
    if (z * dir < 0.0f && GameType_GetCurrentStateId() == 10 && MultiAnim_GetStateTenTime() > 1.5f &&
        actor->controller)
      MultiAnim_RequestActorControl(actor->controller->user_slot, 13, 1.0f);
  }
}

// ---- Classification and requests.

uint64_t MultiAnim_GetEntryTagMask(uint32_t a, uint32_t b) {
  const LOCOMOTION_TAG_ROW* rows = LOCOMOTION_TAG_TABLES[b & LOCOMOTION_ENTRY_SPECIAL ? 1 : 0];
  uint64_t m = 0;
  for (int32_t i = 0; i < 16; ++i) {
    const LOCOMOTION_TAG_ROW& r = rows[i];
    if ((r.a || r.b) && (a & r.a) == r.a && (b & r.b) == r.b) m |= 1ull << i;
  }
  return m;
}

uint64_t MultiAnim_TagMaskToEntryBits(uint64_t tags) {
  uint64_t bits = 0;
  for (int32_t i = 0; i < 16; ++i)
    if (tags & (1ull << i))
      bits |= (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[0][i].b) << 32) | LOCOMOTION_TAG_TABLES[0][i].a;
  return bits;
}

int32_t MultiAnim_IsEntryReleaseStop(const LOCOMOTION_ENTRY* e) {
  if (!e || !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL)) return 0;
  const uint32_t v = e->flags_a & 0xc0000u;
  return v == 0x40000u || v == 0x80000u ? 1 : 0;
}

int32_t MultiAnim_ClassifyLeaveMove(const LOCOMOTION_ENTRY* e, int32_t kind, int32_t* out_orientation) {
  if (out_orientation) *out_orientation = 0;
  if (!e || !LDL::Kind(kind)) return 0;
  const uint32_t m = static_cast<uint32_t>(MultiAnim_GetEntryTagMask(e->flags_a, e->flags_b));
  for (int32_t row = 0; row < LOCOMOTION_LEAVE_MOVES; ++row) {
    const LOCOMOTION_LEAVE_MOVE& r = LOCOMOTION_LEAVE_MOVE_TABLE[row];
    const uint32_t required = r.tags & 0x3fe0u, direction = r.tags & 0x1eu;
    if (!(r.kinds & (1u << kind)) || !required || (m & required) != required) continue;
    if ((m & 0xc000u) != (r.tags & 0xc000u)) continue;
    if (direction && !(m & direction)) continue;
    const uint32_t d = direction ? m & direction : m;
    const int32_t mirrored = MultiAnim_IsMirroredLeaveRow(row);
    int32_t o = 0;
    if (d & 0x2u) o = mirrored ? 3 : 1;
    else if (d & 0x4u) o = mirrored ? 2 : 4;
    else if (d & 0x10u) o = mirrored ? 4 : 2;
    else if (d & 0x8u) o = mirrored ? 1 : 3;
    if (out_orientation) *out_orientation = o;
    return row;
  }
  return 0;
}

int32_t MultiAnim_RequestMove(GAME_ACTOR* actor, int32_t type, int32_t orientation) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return 0;
  uint32_t& f = b->active.flags;
  if (f & LOCOMOTION_SEL_KIND_CHANGED) {
    if (!(f & 0x60d0000u)) f &= ~0x300000u;
    f &= ~0x70d0000u;
  }
  switch (type) {
    case 1: f |= 0x40000u; return 1;
    case 2: f |= 0x80000u; return 1;
    case 5: f |= 0x20000u; return 1;
    case 20: f |= 0x10000u; return 1;
    case 4: {
      const uint32_t want = orientation == 4 ? 0x4000000u : 0x2000000u;
      const LOCOMOTION_ENTRY* e = b->active.entry;
      if (!(e && (e->flags_a & 0x7000000u) == want && !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL))) f |= want;
      return 1;
    }
    default: break;
  }
  if (type < 6 || type > 19) return type == 0 || type == 3 || type > 20 || type < 0 ? 0 : 1;
  const int32_t mirrored = MultiAnim_IsMirroredLeaveRow(type);
  uint32_t bit = 0;
  switch (orientation) {
    case 1: bit = mirrored ? 0x8u : 0x2u; break;
    case 2: bit = mirrored ? 0x10u : 0x4u; break;
    case 3: bit = mirrored ? 0x2u : 0x8u; break;
    case 4: bit = mirrored ? 0x4u : 0x10u; break;
    default: return 1;
  }
  Rules_StoreContestCode(&b->pending_move, LOCOMOTION_LEAVE_MOVE_TABLE[type].tags | bit);
  return 1;
}

void MultiAnim_ClearTurnLockBits(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return;
  b->active.flags &= ~0x10u;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

// ---- Selections.

const LOCOMOTION_GROUP* Anim_ChooseLocomotionGroup(const LOCOMOTION_SET* set, float speed,
                                                   const LOCOMOTION_GROUP* candidate) {
  if (!set || !set->groups) return nullptr;
  auto fits = [speed](const LOCOMOTION_GROUP* g) { return speed >= g->speed_low && speed <= g->speed_high; };
  if (candidate && fits(candidate)) return candidate;
  for (const LOCOMOTION_GROUP* const* p = set->groups; *p; ++p)
    if (fits(*p)) return *p;
  return nullptr;
}

int32_t MultiAnim_GetEntryChoiceAngle(GAME_ACTOR* actor, int32_t k, const LOCOMOTION_GROUP* g) {
  const LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || k < 0 || k > 3) return 0;
  if (!g || (g->flags & 6u) != 2u) return b->measure[k].facing;
  return b->measure[2].facing;
}

void MultiAnim_FillSelection(GAME_ACTOR* actor, const LOCOMOTION_SET* set, int32_t k, LOCOMOTION_SELECTION* out,
                             const uint64_t* ball_side) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b || !out || k < 0 || k > 3) return;
  const LOCOMOTION_SET_TABLE* table = MultiAnim_GetLocomotionSets();
  if (!set) set = MultiAnim_ChooseSet(actor, b->active.set);
  const LOCOMOTION_GROUP* candidate = nullptr;
  if (set && b->active.set && set->groups == b->active.set->groups) candidate = b->active.group;
  else if (LDL::GroupInSet(set, b->active.group)) candidate = b->active.group;
  const float speed = b->measure[k].speed;
  const LOCOMOTION_GROUP* g = Anim_ChooseLocomotionGroup(set, speed, candidate);
  if (!g && table->default_row) {
    set = table->default_row;
    g = Anim_ChooseLocomotionGroup(set, speed, nullptr);
  }
  const LOCOMOTION_ENTRY* entry_candidate =
      g && g == b->active.group ? b->active.entry
                                : (g && LDL::InEntryList(g->lists[0], b->active.entry, 0) ? b->active.entry : nullptr);
  const int32_t wanted = static_cast<int16_t>(
      static_cast<uint16_t>(b->measure[k].direction - MultiAnim_GetEntryChoiceAngle(actor, k, g)));
  const LOCOMOTION_ENTRY* e = MultiAnim_PickGroupEntry(actor, wanted, g, entry_candidate, ball_side);
  out->set = set;
  out->group = g;
  out->entry = e;
  out->time = 0.0f;
  const uint32_t a = e ? e->flags_a & 0xc200u : 0u;
  if (a == 0x200u) out->kind = 0;
  else if (a == 0x4000u) out->kind = 1;
  else if (a == 0x8000u) out->kind = 2;
  else {
    const uint32_t src = g ? g->flags & 7u : 0u;
    out->kind = src == 1u ? 0 : src == 4u ? 2 : 1;
  }
  out->flags = b->active.flags;
}

int32_t MultiAnim_SetRowMatches(const LOCOMOTION_SET* row, uint64_t mask) {
  if (!row) return 0;
  const uint64_t bits = (static_cast<uint64_t>(row->mask_high) << 32) | row->mask_low;
  if ((bits & mask) != mask) return 0;
  const uint32_t classes = (mask >> 32) & 0x70u ? 0x80005f80u : 0x80005fc0u;
  return (row->mask_low & classes) == (static_cast<uint32_t>(mask) & classes) ? 1 : 0;
}

const LOCOMOTION_SET* MultiAnim_ScanLocomotionSets(GAME_ACTOR* actor, uint64_t mask) {
  const LOCOMOTION_SET_TABLE* table = MultiAnim_GetLocomotionSets();
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  const LOCOMOTION_SET* remembered = nullptr;
  for (int32_t i = 0; table->rows && i < table->count; ++i) {
    const LOCOMOTION_SET* row = &table->rows[i];
    if (MultiAnim_SetRowMatches(row, mask)) {
      const uint32_t lo = row->mask_low;
      if (b && ((lo & 0x80001002u) == 0x80000002u || (lo & 0x80001001u) == 0x80000001u))
        b->pending_move &= ~LOCOMOTION_MOVE_KEEP_KIND;
      return row;
    }
    if (!remembered && MultiAnim_SetRowMatches(row, mask & ~0x400ull)) remembered = row;
  }
  return remembered ? remembered : table->default_row;
}

// ---- Finish and exit.

void MultiAnim_OnLocomotionAnimEnd(GAME_ACTOR* actor, const ANIM_CLIP* ended, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return;
  if (b->active.flags & 0x2u) b->facing_mode = b->facing_angle = 0;
  if (b->overlay && MultiAnim_GetEntryClip(actor, b->overlay) == ended) {
    b->overlay = nullptr;
    b->overlay_weight = 1.0f;
    Anim_StopOverlayLayer(actor->anim_player);
    b->pending_move &= ~LOCOMOTION_MOVE_BLANK_OVERLAY;
    return;
  }
  b->active.flags &= ~0x3u;
  b->glide[0] = b->glide[1] = b->glide[2] = 0.0f;
  b->glide[3] = 1.0f;
  const int32_t was_special = b->active.entry && (b->active.entry->flags_b & LOCOMOTION_ENTRY_SPECIAL) ? 1 : 0;
  MultiAnim_FillSelection(actor, nullptr, 0, &b->desired);
  b->time_in_kind = 0.4f;
  b->settled.time = 0.4f;
  b->assisted = b->settled;
  b->settled = b->active;
  const int32_t pk = b->pending.kind;
  if (pk >= 0 && pk <= 2) {
    int32_t test = 0;
    const int32_t facing_off = LDL::AbsShort(b->measure[2].facing - b->measure[0].facing);
    const int32_t dir_off = LDL::AbsShort(b->measure[2].facing - b->measure[0].direction);
    if (pk == 0) test = b->desired.kind != pk || b->active.kind == 5;
    else
      test = b->desired.kind != pk || (pk == 1 && facing_off >= 0x3555) || dir_off > 0x4000 || was_special ||
             b->active.kind == 5;
    b->pending = b->desired;
    if (test) MultiAnim_DispatchKindUpdate(actor, flags & 0x60u);
  }
  MultiAnim_LeaveKind(actor, flags | 0x200u) && MultiAnim_StartPendingKind(actor, flags | 0x200u);
}

void MultiAnim_OnFinishLocomotion(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  MultiAnim_OnLocomotionAnimEnd(actor, ended, 0x20u);
}

void MultiAnim_OnExitLocomotion(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LDL::Block(actor);
  if (!b) return;
  ANIM_STATE* s = actor->anim_state;
  Anim_SaveLocomotionSnapshot(s);
  s->history_time = GameTimer_GetRootSeconds();
  s->history_move = actor->controller ? actor->controller->requested_move : 0;
  MultiAnim_LeaveKind(actor, 0);
  Anim_ClearPlaybackBits(actor);
}

int32_t MultiAnim_SelectionsDisjoint(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b) {
  if (!a || !b || a->group == b->group) return 0;
  return MultiAnim_GetSpeedClass(a, 0) & MultiAnim_GetSpeedClass(b, 0) ? 0 : 1;
}
