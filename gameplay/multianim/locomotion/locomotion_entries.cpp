#include "gameplay/multianim/locomotion/locomotion_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_bands.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/players/court/player_queries.h"

namespace locomotion_entries_local {
constexpr int32_t kMaxDepth = 4;
int32_t AbsShort(int32_t v) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(v)))); }
int32_t IsLink(const LOCOMOTION_ENTRY* e) { return e->flags_a == ~0u && e->flags_b == ~0u; }
int32_t IsEnd(const LOCOMOTION_ENTRY* e) { return e->flags_a == 0u && e->flags_b == 0u; }
const LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }

struct SEARCH {
  const GAME_ACTOR* actor;
  int32_t wanted;
  uint64_t required, excluded;
  const LOCOMOTION_ENTRY* const* refs;
  int32_t any;
  float speed_class, height;
  // The references' clips and the first's turn, the same for every entry.
  const ANIM_CLIP* ref_clips[2];
  int32_t ref_turn;
  const LOCOMOTION_ENTRY* best;
  int32_t best_error, best_served, best_anim, ties;
  float best_height, best_score;
};

void PrepareReferences(SEARCH& s) {
  for (int32_t i = 0; i < 2; ++i)
    s.ref_clips[i] = s.refs && s.refs[i] ? MultiAnim_GetEntryClip(s.actor, s.refs[i]) : nullptr;
  s.ref_turn = s.refs && s.refs[0] ? MultiAnim_GetEntryTurn(s.refs[0]) : 0;
}

// 0 same clip as the first reference, 1 neither, 2 the second's.
int32_t AnimRank(const SEARCH& s, const LOCOMOTION_ENTRY* e) {
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(s.actor, e);
  if (clip && clip == s.ref_clips[0]) return 0;
  if (clip && clip == s.ref_clips[1]) return 2;
  return 1;
}

void Consider(SEARCH& s, const LOCOMOTION_ENTRY* e) {
  const uint64_t bits = MultiAnim_EntryMask(e);
  if (bits & s.excluded) return;
  if (!s.any && !e->clip) return;
  if (e->speed != 0.0f && e->speed != s.speed_class) return;
  const uint32_t want_served = static_cast<uint32_t>(s.required >> 32) & LOCOMOTION_ENTRY_SERVED;
  const int32_t served = (e->flags_b & (LOCOMOTION_ENTRY_SERVED | LOCOMOTION_ENTRY_SPECIAL)) ? 1 : 0;
  if (want_served && (e->flags_b & want_served) != want_served && s.best_served) return;
  const int32_t turn = MultiAnim_GetEntryTurn(e);
  int32_t error = AbsShort(turn - s.wanted);
  if (s.refs && s.refs[0]) error += std::max(0, AbsShort(turn - s.ref_turn) - 0xaab);
  const float height = std::fabs(MultiAnim_GetEntryHeight(e) - s.height);
  // The clip rank and the mask score only break ties of turn and height:
  // worked out when a tie or a take needs them.
  int32_t anim = 0;
  float score = 0.0f;
  int32_t ranked = 0;
  auto rank = [&] {
    if (ranked) return;
    anim = AnimRank(s, e);
    score = MultiAnim_ScoreMask(s.required, bits);
    ranked = 1;
  };
  int32_t take = 0;
  if (!s.best) {
    take = 1;
  } else if (error != s.best_error) {
    if (error < s.best_error) take = !(s.best_served && !served && s.best_error <= 0x2000);
    else take = served && !s.best_served && error <= 0x2000;
  } else if (height != s.best_height) {
    take = height < s.best_height;
  } else {
    rank();
    if (anim != s.best_anim) {
      take = anim < s.best_anim;
    } else if (score != s.best_score) {
      take = score > s.best_score;
    } else {
      // A fair draw among the tied entries seen so far.
      ++s.ties;
      take = Util_GetGameRandomGenerator().Next() % static_cast<uint64_t>(s.ties) == 0;
    }
  }
  if (!take) return;
  rank();
  if (!s.best || error != s.best_error || height != s.best_height || anim != s.best_anim || score != s.best_score)
    s.ties = 1;
  s.best = e;
  s.best_error = error;
  s.best_served = served;
  s.best_height = height;
  s.best_anim = anim;
  s.best_score = score;
}

void Walk(SEARCH& s, const LOCOMOTION_ENTRY* list, int32_t depth) {
  if (!list || depth > kMaxDepth) return;
  for (const LOCOMOTION_ENTRY* p = list; !IsEnd(p); ++p) {
    if (IsLink(p)) Walk(s, reinterpret_cast<const LOCOMOTION_ENTRY_LINK*>(p)->list, depth + 1);
    else Consider(s, p);
  }
}
}  // namespace locomotion_entries_local
namespace LEL = locomotion_entries_local;

const LOCOMOTION_ENTRY* MultiAnim_SearchRestingEntry(const GAME_ACTOR* actor, int32_t wanted,
                                                     const LOCOMOTION_ENTRY* first, uint64_t required,
                                                     uint64_t excluded, const LOCOMOTION_ENTRY* const refs[2],
                                                     int32_t any) {
  LEL::SEARCH s{};
  s.actor = actor;
  s.wanted = wanted;
  s.required = required;
  s.excluded = excluded;
  s.refs = refs;
  s.any = any;
  const LOCOMOTION_BLOCK* b = LEL::Block(actor);
  s.speed_class = b && b->active.entry ? b->active.entry->speed : 0.0f;
  s.height = Player_GetHeight(actor);
  LEL::PrepareReferences(s);
  LEL::Walk(s, first, 0);
  return s.best;
}

const LOCOMOTION_ENTRY* MultiAnim_PickGroupEntry(const GAME_ACTOR* actor, int32_t wanted, const LOCOMOTION_GROUP* g,
                                                 const LOCOMOTION_ENTRY* candidate, const uint64_t* ball_side) {
  if (!g) return nullptr;
  const int32_t human = actor && Actor_IsUnassistedHuman(actor->controller);
  const uint64_t side = ball_side ? *ball_side : MultiAnim_GetBallSideMask(actor, 0);
  const uint64_t required = side | (human ? 0x8000000u : 0x80000000u);
  const LOCOMOTION_BLOCK* b = LEL::Block(actor);
  const LOCOMOTION_ENTRY* refs[2] = {candidate, b ? b->settled.entry : nullptr};
  return MultiAnim_SearchRestingEntry(actor, wanted, g->lists[0], required, 0, refs, 0);
}

const LOCOMOTION_ENTRY* MultiAnim_PickEntryNearFacing(const GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LEL::Block(actor);
  if (!b) return nullptr;
  const int32_t start = b->measure[2].facing;
  int32_t d = static_cast<int16_t>(static_cast<uint16_t>(b->measure[0].facing - start));
  d = std::clamp(d, -0x2000, 0x2000);
  return MultiAnim_PickGroupEntry(actor, d, b->active.group, b->active.entry);
}
