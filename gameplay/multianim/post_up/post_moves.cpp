#include "gameplay/multianim/post_up/post_moves.h"

#include <algorithm>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_geometry.h"

const MULTIANIM_POST_MOVE_ROW MULTIANIM_POST_MOVE_TABLE[MULTIANIM_POST_MOVE_ROWS] = {
    {0x39, 3, MULTIANIM_DIRECTION_BY_SIDE, 7, 7, 16, MULTIANIM_SET_39},
    {0x3a, 4, MULTIANIM_DIRECTION_BY_SIDE_REVERSED, 4, 4, 16, MULTIANIM_SET_3A},
    {0x3b, 3, MULTIANIM_DIRECTION_BY_SIDE, 9, 9, 16, MULTIANIM_SET_3B},
    {0x3c, 6, 2, 2, 2, 16, MULTIANIM_SET_3C},
    {0x3d, 3, MULTIANIM_DIRECTION_BY_SIDE, 8, 8, 16, MULTIANIM_SET_3D},
    {0x3e, 4, MULTIANIM_DIRECTION_BY_SIDE_REVERSED, 5, 5, 16, MULTIANIM_SET_3E},
    {0x3f, 5, 2, 3, 3, 9, MULTIANIM_SET_3F},  // 16 without the defender
    {0x40, 6, 2, 6, 6, 16, MULTIANIM_SET_40},
    {0x41, 6, 2, 0, 0, 16, MULTIANIM_SET_41},
    {0x42, 3, MULTIANIM_DIRECTION_BY_SIDE, 12, 12, 14, MULTIANIM_SET_42},
    {0x43, 4, MULTIANIM_DIRECTION_BY_SIDE_REVERSED, 13, 13, 14, MULTIANIM_SET_43},
    {0x44, 3, 2, 10, 14, 14, MULTIANIM_SET_44},
    {0x45, 4, 2, 11, 11, 14, MULTIANIM_SET_45},
};
const int32_t MULTIANIM_REACTION_CUE[7] = {1, 1, 0, 0, 0, 0, 0};
const int32_t MULTIANIM_FIRST_ALTERNATIVE[7] = {1, 3, 0, 3, 4, 5, 6};
const int32_t MULTIANIM_SECOND_ALTERNATIVE[7] = {2, 0, 2, 1, 4, 5, 6};
const int32_t MULTIANIM_LEVEL_KEPT[7] = {1, 1, 1, 1, 0, 0, 0};
const float MULTIANIM_TOP_LEVEL_CHANCE[6] = {0.0f, 0.1f, 50.0f, 0.01f, 75.0f, 0.0f};

namespace post_moves_local {
constexpr int32_t kQueueRows = 4;
constexpr uint32_t kNoFollowUp = 0x80u, kQueuedCopy = 0x400u;
constexpr uint32_t kHand22 = 0x400000u, kHand23 = 0x800000u;
// The answer chances of the reaction cue over x = 0.5 (rating 25 + 19).
constexpr float kCueKind5[6] = {50.0f, 0.0f, 75.0f, 0.02f, 100.0f, 0.05f};
constexpr float kCueOther[6] = {50.0f, 0.0f, 75.0f, 0.2f, 100.0f, 0.8f};

ANIM_BACKDOWN_CONTACT* C(GAME_ACTOR* a) { return a && a->anim_state ? &a->anim_state->backdown : nullptr; }
MULTIANIM_REACTION_ROW* Queue() {
  return reinterpret_cast<MULTIANIM_REACTION_ROW*>(MultiAnim_GetContactTables()->scratch);
}
int32_t& Count() { return MultiAnim_GetContactTables()->counters[0]; }

const MULTIANIM_POST_MOVE_ROW* Row(int32_t move) {
  for (const MULTIANIM_POST_MOVE_ROW& r : MULTIANIM_POST_MOVE_TABLE)
    if (r.move == move) return &r;
  return nullptr;
}
int32_t Direction(const GAME_ACTOR* post, int32_t code) {
  const int32_t side = post && post->anim_state ? post->anim_state->backdown.contact_side : 0;
  if (code == MULTIANIM_DIRECTION_BY_SIDE) return side ? 1 : 3;
  if (code == MULTIANIM_DIRECTION_BY_SIDE_REVERSED) return side ? 3 : 1;
  return code;
}
// One row of the list: next random value modulo the count (no draw for one).
MULTIANIM_REACTION_ROW* Draw(const MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>& list) {
  if (!list.rows || list.count <= 0) return nullptr;
  if (list.count == 1) return list.rows;
  const uint32_t v = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next());
  return &list.rows[v % static_cast<uint32_t>(list.count)];
}
bool Empty(const MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>& list) { return !list.rows || list.count <= 0; }
const ANIM_CLIP* RowAnimation(const MULTIANIM_REACTION_ROW* row) {
  return row ? MultiAnim_GetRefAnimation(const_cast<MULTIANIM_REF_HEAD*>(&row->head), 0) : nullptr;
}
uint32_t Flags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
}  // namespace post_moves_local

namespace BDML = post_moves_local;

MULTIANIM_LEVEL_SET* MultiAnim_GetPostLevelSet(int32_t index) {
  if (index < 0 || index >= MULTIANIM_LEVEL_SETS) return nullptr;
  return &MultiAnim_GetContactTables()->level_sets[index];
}

MULTIANIM_REACTION_ROW* MultiAnim_AppendQueuedReaction() {
  int32_t& n = BDML::Count();
  if (n < 0 || n >= BDML::kQueueRows) return nullptr;
  return &BDML::Queue()[n++];
}
MULTIANIM_REACTION_ROW* MultiAnim_GetQueuedReaction(int32_t index) {
  return index >= 0 && index < BDML::Count() && index < BDML::kQueueRows ? &BDML::Queue()[index] : nullptr;
}
int32_t MultiAnim_GetQueuedReactionCount() { return BDML::Count(); }
void MultiAnim_StartReactionQueue() { BDML::Count() = 1; }

int32_t MultiAnim_PickWeightedLevel(const float w[7]) {
  int32_t result = 1;
  float total = 0.0f;
  for (int32_t i = 0; i < 7; ++i) {
    if (!(w[i] > 0.0f)) continue;
    total += w[i];
    if (MultiAnim_RandomFloat() < w[i] / total) result = i;
  }
  return result;
}

int32_t MultiAnim_GetContactLevel(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t kind, int32_t direction,
                                  int32_t* out_side_code) {
  if (out_side_code) *out_side_code = 1;
  if (!defender) return 0;
  const int32_t forced = MultiAnim_GetForcedContactOutcome();
  if (forced == 0 || forced == 1 || forced == 3) return forced;
  const float x = MultiAnim_GetReachRating(post, kind, 1);
  const float p = Util_EvalPointTable(MULTIANIM_TOP_LEVEL_CHANCE, 3, x);
  if (p != 0.0f && MultiAnim_RandomFloat() < p) return 6;
  const int32_t side = MultiAnim_GetPairSideCode(post, defender, kind, direction);
  if (out_side_code) *out_side_code = side;
  // The side code picks the column of the three-row table.
  const int32_t level = MultiAnim_DrawContactLevel(kind, post, std::clamp(side, 0, 2), defender,
                                                   MULTIANIM_HOLD_LEVEL_TABLE, 3);
  return MULTIANIM_LEVEL_KEPT[std::clamp(level, 0, 6)] ? level : 1;
}

void MultiAnim_PlayContactReaction(GAME_ACTOR* post, GAME_ACTOR* defender, MULTIANIM_LEVEL_SET* set, int32_t direction,
                                   int32_t slot_code, int32_t kind, int32_t event_code) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  if (!c || !set) return;
  int32_t side_code = 1;
  int32_t level = std::clamp(MultiAnim_GetContactLevel(post, defender, kind, direction, &side_code), 0, 6);
  MultiAnim_StartReactionQueue();
  MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>* row = defender ? set->partnered : set->alone;
  if (!defender) {
    if ((c->contact_flags & ANIM_CONTACT_FACE_UP) && !BDML::Empty(row[1]) && level < 1) level = 1;
  } else if (BDML::Empty(row[level])) {
    if (level == 2) level = 0;
    else if (level == 3 || level == 6) level = 1;
  }
  if (BDML::Empty(row[level])) return;
  MULTIANIM_REACTION_ROW* drawn = BDML::Draw(row[level]);
  MULTIANIM_REACTION_ROW* queued = &BDML::Queue()[0];
  *queued = *drawn;
  queued->behaviour_flags |= BDML::kQueuedCopy;
  c->chain_index = 0;
  MultiAnim_PlayReactionRow(queued, post, defender, 0, kind);
  const MULTIANIM_REACTION_ROW* f0 = BDML::Draw(row[4]);
  const MULTIANIM_REACTION_ROW* f1 = f0 ? BDML::Draw(row[5]) : nullptr;
  MULTIANIM_LAST_CONTACT* last = MultiAnim_GetLastContact();
  *last = {level, kind, side_code, event_code, direction, defender};
  c->contact_flags |= ANIM_CONTACT_NOTICE_PENDING;
  c->contact_flags = MULTIANIM_REACTION_CUE[level] ? c->contact_flags | ANIM_CONTACT_REACTION_CUE
                                                   : c->contact_flags & ~ANIM_CONTACT_REACTION_CUE;
  if (defender && defender->anim_state && slot_code != 14)
    defender->anim_state->backdown.contact_immune_until = GameTimer_GetRootSeconds() + 1.0f;
  const int32_t alt[2] = {MULTIANIM_FIRST_ALTERNATIVE[level], MULTIANIM_SECOND_ALTERNATIVE[level]};
  for (int32_t k = 0; k < 2; ++k)
    c->alternatives[k] = alt[k] != level && !BDML::Empty(row[alt[k]]) ? BDML::Draw(row[alt[k]]) : nullptr;
  if (!(queued->behaviour_flags & BDML::kNoFollowUp) && f0 && BDML::RowAnimation(f0) && level != 6) {
    c->contact_flags |= ANIM_CONTACT_FOLLOW_UP_QUEUED;
    c->follow_up_pending = 1;
    c->pending_count = MultiAnim_GetQueuedReactionCount();
    c->follow_ups[0] = f0, c->follow_ups[1] = f1;
  } else {
    c->contact_flags &= ~ANIM_CONTACT_FOLLOW_UP_QUEUED;
    c->follow_up_pending = 0;
    c->follow_ups[0] = c->follow_ups[1] = nullptr;
  }
}

void MultiAnim_PlayReactionAndBind(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t variant, int32_t kind,
                                   MULTIANIM_LEVEL_SET* set_a, MULTIANIM_LEVEL_SET* set_b, int32_t direction,
                                   int32_t slot, int32_t event_code) {
  MultiAnim_PlayContactReaction(post, defender, variant ? set_b : set_a, direction, slot, kind, event_code);
  MultiAnim_BindContact(post, defender, slot, 0);
  if (ANIM_BACKDOWN_CONTACT* c = BDML::C(post)) c->follow_up_move = 0;
}

int32_t MultiAnim_HandlePostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move, int32_t variant) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  const MULTIANIM_POST_MOVE_ROW* r = BDML::Row(move);
  if (!c || !r) return 0;
  const uint32_t f = BDML::Flags(post);
  if ((f & 0x4u) && !(f & 0x100u)) return 0;
  MULTIANIM_LEVEL_SET* a = MultiAnim_GetPostLevelSet(r->set_a);
  MULTIANIM_LEVEL_SET* b = r->move == 0x3c ? a : MultiAnim_GetPostLevelSet(r->set_a + 1);
  const int32_t direction = BDML::Direction(post, r->direction);
  const int32_t event = variant ? r->variant_event_code : r->event_code;
  if (move == 0x3c) {
    if (!variant) {
      MultiAnim_PlayHandChange(post, defender, 1);
      return 1;
    }
    MultiAnim_PlayReactionAndBind(post, defender, 0, r->kind, a, a, direction, 16, event);
    c->contact_flags |= ANIM_CONTACT_MOVE_3C;
    return 1;
  }
  if (move == 0x44 || move == 0x45) {
    if (!MultiAnim_CanStartPostMove(post->anim_state)) return 0;
    MultiAnim_PlayReactionAndBind(post, defender, variant, r->kind, a, b, direction, 14, event);
    return 1;
  }
  if (f & 0x40u) return 0;
  if (move == 0x3f) {
    if (c->contact_slot == 9) return 0;
    if (MultiAnim_GetBackDownBasketDistance(post) < MULTIANIM_SECTOR_OPEN_DISTANCE) {
      c->follow_up_move = 0;
      return 0;
    }
    MultiAnim_PlayReactionAndBind(post, defender, variant, r->kind, a, b, direction, defender ? 9 : 16, event);
    return 1;
  }
  if ((move == 0x42 || move == 0x43) && !MultiAnim_CanStartPostMove(post->anim_state)) return 0;
  MultiAnim_PlayReactionAndBind(post, defender, variant, r->kind, a, b, direction, r->slot, event);
  return 1;
}

int32_t MultiAnim_HandleSideMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move, int32_t variant) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  if (!c || (BDML::Flags(post) & 0x44u) || (move != 0x37 && move != 0x38)) return 0;
  const int32_t matching = move == 0x37 ? c->contact_side == 1 : c->contact_side == 0;
  const int32_t set = MULTIANIM_SET_SIDE + (matching ? 0 : 2) + (variant ? 0 : 1);
  MultiAnim_PlayContactReaction(post, defender, MultiAnim_GetPostLevelSet(set), move == 0x37 ? 3 : 1, 15, 7, 0);
  MultiAnim_BindContact(post, defender, 15, 0);
  c->follow_up_move_argument = 0;
  if (MultiAnim_GetBackDownBasketDistance(post) > 304.8f) c->follow_up_move = 0x15;
  else if (post->controller && (post->controller->buttons & 0x4u)) c->follow_up_move = 0x19;
  else c->follow_up_move = move == 0x37 ? 0x16 : 0x17;
  return 1;
}

int32_t MultiAnim_TryPostMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move) {
  const int32_t variant = (BDML::Flags(post) & 0x20u) ? 1 : 0;
  return MultiAnim_HandlePostMove(post, defender, move, variant) || MultiAnim_HandleSideMove(post, defender, move, variant)
             ? 1
             : 0;
}

int32_t MultiAnim_HandleReverseMove(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t move) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  if (!c || (move != 0x47 && move != 0x48)) return 0;
  const int32_t matching = move == 0x47 ? c->contact_side == 1 : c->contact_side == 0;
  const auto& list = MultiAnim_GetContactTables()->short_tables[12];
  MultiAnim_ApplyHandFlagMode(post);
  MultiAnim_PlayPairRecord(post, defender, c->contact_side, 0, 0.0f, &list.rows[matching ? 1 : 0]);
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, defender, 13, 0);
  c->follow_up_move = 0;
  MultiAnim_GetLastContact()->event_code = 15;
  return 1;
}

void MultiAnim_PlayHandChange(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t variant) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  if (!c) return;
  ANIM_STATE* s = post->anim_state;
  const int32_t side = c->contact_side;
  if (!(s->flag_word1 & (BDML::kHand22 | BDML::kHand23))) s->flag_word1 |= side ? BDML::kHand22 : BDML::kHand23;
  const int32_t matching = (side == 0 && (s->flag_word1 & BDML::kHand22)) || (side == 1 && (s->flag_word1 & BDML::kHand23));
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  const MULTIANIM_PAIR_RECORD* r = nullptr;
  if (variant && matching) {
    r = &t->short_tables[1].rows[0];
  } else {
    const uint32_t bit = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u;
    r = variant ? &t->short_tables[1].rows[1 + bit] : &t->short_tables[matching ? 7 : 8].rows[bit];
  }
  MultiAnim_PlayPairRecord(post, defender, side, 0, 0.0f, r);
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, defender, 21, 0);
  MultiAnim_ApplyHandFlagMode(post);
  MultiAnim_GetLastContact()->event_code = variant + 1;
}

int32_t MultiAnim_GetSideAngle(const GAME_ACTOR* post, const GAME_ACTOR* defender, int32_t direction) {
  static constexpr int32_t kMirror[4] = {0, 3, 2, 1};
  static constexpr int32_t kOffsets[4] = {0x8000, 0x4000, 0, -0x4000};
  int32_t c = std::clamp(direction, 0, 3);
  const int32_t in = MultiAnim_InBackDownState(post);
  if ((in && post->anim_state->backdown.contact_side == 1) || (!in && MultiAnim_GetLaneSide(post, nullptr)))
    c = kMirror[c];
  return MultiAnim_GetBackDownBasketAngle(defender, post) + 0x8000 + kOffsets[c];
}

int32_t MultiAnim_UpdateReactionCue(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDML::C(post);
  if (!c || !(c->contact_flags & ANIM_CONTACT_REACTION_CUE) || !c->contact_opponent) return 0;
  GAME_ACTOR* d = c->contact_opponent;
  MULTIANIM_LAST_CONTACT* last = MultiAnim_GetLastContact();
  int32_t side = last->side_code;
  if (MultiAnim_IsComputerControlled(d)) {
    if (d->anim_state) d->anim_state->backdown.contact_immune_until = GameTimer_GetRootSeconds() + 1.0f;
    c->contact_flags &= ~ANIM_CONTACT_REACTION_CUE;
    if (last->side_code == 0) return 0;
    const float x = 0.5f * (MultiAnim_BackDownRating(d, 25) + MultiAnim_BackDownRating(d, 19));
    const float p = Util_EvalPointTable(last->reaction_kind == 5 ? BDML::kCueKind5 : BDML::kCueOther, 3, x);
    if (!(MultiAnim_RandomFloat() < p)) return 0;
    if (d->controller) {
      d->controller->stick_magnitude = 1.0f;
      if (last->reaction_kind == 5) {
        d->controller->stick_angle = MultiAnim_GetBackDownBasketAngle(d, post) & 0xFFFF;
        side = 2;
      } else {
        d->controller->stick_angle = MultiAnim_GetSideAngle(post, d, last->direction_code) & 0xFFFF;
        side = 0;
      }
    }
    const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
    if (s.Actor_CopyControllerInput) s.Actor_CopyControllerInput(d);
  } else {
    side = MultiAnim_GetPairSideCode(post, d, last->reaction_kind, last->direction_code);
  }
  if (side == last->side_code) return 0;
  if (!MultiAnim_IsComputerControlled(d) && (!d->controller || d->controller->stick_magnitude <= 0.5f)) return 0;
  c->contact_flags &= ~ANIM_CONTACT_REACTION_CUE;
  int32_t level = 0;
  const MULTIANIM_REACTION_ROW* row = nullptr;
  const bool special = side == 2 && last->reaction_kind == 5 && !GameType_IsDrillRunning();
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  if (special) {
    level = 3;
    if (GameType_TestRuleBit(0, 11)) {
      const uint32_t v = static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u;
      row = &t->plain[3].rows[v];
    } else {
      row = t->plain[6].rows;
    }
  } else {
    if (side >= last->side_code) return 0;
    level = MULTIANIM_FIRST_ALTERNATIVE[std::clamp(last->level, 0, 6)];
    row = c->alternatives[0];
    if (!row) return 0;
  }
  const ANIM_CLIP* clip = BDML::RowAnimation(row);
  const ANIM_EVENT* cue = clip ? Anim_FindEvent(clip, 0x0b) : nullptr;
  if ((!special && level == last->level) || !cue) return 0;
  c->contact_flags &= ~ANIM_CONTACT_FOLLOW_UP_QUEUED;
  last->level = level;
  MultiAnim_StartReactionQueue();
  MULTIANIM_REACTION_ROW* queued = &BDML::Queue()[0];
  *queued = *row;
  queued->start_time = cue->time;
  c->chain_index = 0;
  MultiAnim_PlayReactionRow(queued, post, d, 0, last->reaction_kind);
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (s.Player_NoteContactLevel) s.Player_NoteContactLevel(post, level);
  if (s.GameType_NoteDrillContactLevel) s.GameType_NoteDrillContactLevel(level);
  if (special) {
    MultiAnim_DeliverContactNotice(post);
    MultiAnim_BindContact(post, d, 23, 0);
  }
  return 1;
}
