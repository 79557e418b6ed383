/*
 * Picks a pair record for each stance of a back-down, plays it and binds a contact slot that later
 * decisions read back. The contact block in the post player's anim state holds what the functions
 * share: side, opponent, facing, flags, slot and current record. In
 * MultiAnim_UpdateBackDownControl a slack stick steps, a face-up plays the facing clip, and
 * otherwise the stick turns the pair, with a step where the sector is closed.
 * MultiAnim_DoesDefenderHold decides between the held and the yielding records. Stick facing is a
 * separate path that blends two octant clips by phase.
 */
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/rules/court/post_up_start.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_entry.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/rules/court/back_down_dispatch.h"
#include "league/game_mode/season/match_situation.h"
#include "league/records/player_data.h"

namespace post_stance_local {
// The stance records' short tables of the contact tables.
enum : int32_t {
  // These indices repeat the MULTIANIM_BACKDOWN_TABLE values under which post_tables.cpp fills the
  // records, so the two lists have to change together.
  kEngageHolds = 0,
  kStepFaceUp = 2,
  kStepHolds = 3,
  kStep = 4,
  kSwitchFaceUp = 5,
  kSwitch = 6,
  kEngageAlone = 9,
  kEngageGives = 10,
  kSwitchHolds = 11,
  kShoveFaceUp = 13,
};
constexpr uint32_t kHand22 = 0x400000u;
// A full turn is 65536 units, so this is about 34 degrees; its sign follows the contact side.
constexpr int32_t kFaceUpHeading = 0x182E;

// Null for a null actor or one without an anim state. Callers that pass this test may then use
// post->anim_state directly.
ANIM_BACKDOWN_CONTACT* C(GAME_ACTOR* a) { return a && a->anim_state ? &a->anim_state->backdown : nullptr; }
// Only the row index is checked: an empty table or a row past the count gives null, but the table
// number itself must be valid.
MULTIANIM_PAIR_RECORD* Record(int32_t table, int32_t i) {
  const auto& l = MultiAnim_GetContactTables()->short_tables[table];
  return l.rows && i >= 0 && i < l.count ? &l.rows[i] : nullptr;
}
// Takes one draw from the game's generator, so adding or removing a call shifts the draws that
// follow.
uint32_t RandomBit() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u; }
bool FaceUp(const ANIM_BACKDOWN_CONTACT* c) { return (c->contact_flags & ANIM_CONTACT_FACE_UP) != 0; }
// Both callers pass weights that bring the sum of the four to 1: 0.5 and 0 for the post player,
// 0.25 and 0.25 for the defender. A missing player row counts height and weight as 0.
float Size(GAME_ACTOR* a, float w_weight, float w_r19) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  const float h = p ? static_cast<float>(GameMode_HeightToRating(p->height_cm)) : 0.0f;
  const float w = p ? static_cast<float>(GameMode_ScaleTo99(p->weight_lb)) : 0.0f;
  return 0.25f * MultiAnim_BackDownRating(a, 41) + w_weight * w + 0.25f * h + w_r19 * MultiAnim_BackDownRating(a, 19);
}
float CycleLength(const ANIM_CLIP* c) {
  // Bits 4 to 7 hold the cycle count, and 0 is read as one cycle. A 1.2 s clip with a count of 2
  // has a cycle of 0.6 s.
  int32_t cycles = static_cast<int32_t>((c->word_b >> 4) & 0xFu);
  return c->duration / static_cast<float>(cycles ? cycles : 1);
}
float Wrap(float t, float length) {
  // The negated test also turns away a NaN length, which a plain <= 0 would let through to fmod.
  if (!(length > 0.0f)) return 0.0f;
  t = std::fmod(t, length);
  // fmod keeps the sign of t, so a negative remainder is lifted by one length: -0.2 in a length of
  // 1.0 becomes 0.8.
  return t < 0.0f ? t + length : t;
}
const ANIM_CLIP* LayerClip(const GAME_ACTOR* a, int32_t second) {
  const ANIM_PLAYER* p = a->anim_player;
  const ANIM_LAYER* l = p ? (second ? p->layer_b : p->layer_a) : nullptr;
  return l ? l->clip : nullptr;
}
float LayerTime(const GAME_ACTOR* a, int32_t second) {
  const ANIM_PLAYER* p = a->anim_player;
  const ANIM_LAYER* l = p ? (second ? p->layer_b : p->layer_a) : nullptr;
  return l ? l->time : 0.0f;
}
}  // namespace post_stance_local

namespace BDSL = post_stance_local;

int32_t MultiAnim_DoesDefenderHold(GAME_ACTOR* post, GAME_ACTOR* defender) {
  // A missing defender never holds, which lets the step and switch code ask without testing for
  // one first.
  if (!post || !defender) return 0;
  float strength = 0.0f;
  int32_t cls = 0;
  MultiAnim_GetContactGeometry(post, defender, &strength, &cls);
  // Holding needs a contact strength of at least 0.8, class 2 and at least 5 s on the clock,
  // whatever the players' sizes.
  if (strength < 0.8f || cls != 2 || Actor_GetClockTimeLeft() < 5.0f) return 0;
  const float a = BDSL::Size(post, 0.5f, 0.0f);
  const float b = BDSL::Size(defender, 0.25f, 0.25f);
  // The post player must lead by more than 0.1 to move him: a lead of 0.08 still holds, one of 0.2
  // does not.
  return a - b > 0.1f ? 0 : 1;
}

void MultiAnim_EngageDefender(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return;
  MultiAnim_ApplyHandFlagMode(post);
  // Follow-ups and alternatives of an earlier contact are dropped before the new record plays, so
  // none of them can carry over into this engagement.
  c->contact_flags &= ~(ANIM_CONTACT_FOLLOW_UP_QUEUED | ANIM_CONTACT_REACTION_CUE);
  c->follow_up_pending = 0;
  c->follow_ups[0] = c->follow_ups[1] = nullptr;
  c->alternatives[0] = c->alternatives[1] = nullptr;
  const int32_t side = c->contact_side;
  // The extra heading applies when the post player faces up, and goes to the lone and the yielding
  // records; the held record is played with 0.
  const int32_t extra = BDSL::FaceUp(c) ? (side ? BDSL::kFaceUpHeading : -BDSL::kFaceUpHeading) : 0;
  GAME_ACTOR* d = c->contact_opponent;
  int32_t slot = 1;
  if (!d) {
    MultiAnim_PlayPairRecord(post, nullptr, side, extra, 0.0f, BDSL::Record(BDSL::kEngageAlone, 0));
  } else if (MultiAnim_DoesDefenderHold(post, d)) {
    const int32_t hand22 = (post->anim_state->flag_word1 & BDSL::kHand22) ? 1 : 0;
    // The mask is matched against the records' value word. The engage rows carry 8, 8 and 4, so a
    // mask of 8 leaves two candidates and 4 leaves one.
    const int32_t m = (side == 0 && !hand22) || (side == 1 && hand22) ? 8 : 4;
    MULTIANIM_PAIR_RECORD* choice = BDSL::Record(BDSL::kEngageHolds, 0);
    for (int32_t i = 0, n = 0; i < 3; ++i) {
      MULTIANIM_PAIR_RECORD* r = BDSL::Record(BDSL::kEngageHolds, i);
      if (!r || !(r->value & m)) continue;
      ++n;
      // An even draw in one pass: the nth match replaces the choice with chance 1/n. With two
      // matches the first is taken for certain and then replaced half the time. If none matches,
      // row 0 stands.
      if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint32_t>(n) == 0) choice = r;
    }
    MultiAnim_PlayPairRecord(post, d, side, 0, 0.0f, choice);
    slot = 2;
  } else {
    MultiAnim_PlayPairRecord(post, d, side, extra, 0.0f, BDSL::Record(BDSL::kEngageGives, 0));
  }
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, d, slot, 0);
}

void MultiAnim_StepBackDown(GAME_ACTOR* post, GAME_ACTOR** defender, int32_t side) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return;
  GAME_ACTOR* d = defender ? *defender : nullptr;
  // The lane side is where the post player ought to be; a difference from the side passed in is
  // what makes a switch possible.
  const int32_t lane = MultiAnim_GetLaneSide(post, c->lane_reference);
  int32_t slot = 4;
  const MULTIANIM_PAIR_RECORD* r = nullptr;
  // A switch also needs enough distance to the basket and no follow-up move waiting; otherwise the
  // step keeps the side.
  if (lane != side && MultiAnim_GetBackDownBasketDistance(post) > MULTIANIM_SWITCH_SIDES_DISTANCE &&
      c->follow_up_move == 0) {
    if (BDSL::FaceUp(c)) r = BDSL::Record(BDSL::kSwitchFaceUp, static_cast<int32_t>(BDSL::RandomBit()));
    else if (MultiAnim_DoesDefenderHold(post, d)) r = BDSL::Record(BDSL::kSwitchHolds, 0);
    else r = BDSL::Record(BDSL::kSwitch, d ? 1 : 0);
    MultiAnim_PlayPairRecord(post, d, side, 0, 0.0f, r);
    // The side changes only after the record has been played, because the switch animation starts
    // from the old side.
    c->contact_side = lane;
    slot = 6;
  } else {
    if (BDSL::FaceUp(c)) {
      if (d) {
        MultiAnim_FreeFromBackDown(d);
        // Both the local and the caller's pointer are cleared, so neither the record nor the
        // binding below takes in a defender who was just freed.
        d = nullptr;
        if (defender) *defender = nullptr;
      }
      r = BDSL::Record(BDSL::kStepFaceUp, 0);
    } else if (MultiAnim_DoesDefenderHold(post, d)) {
      r = BDSL::Record(BDSL::kStepHolds, static_cast<int32_t>(BDSL::RandomBit()));
      slot = 5;
    } else {
      r = BDSL::Record(BDSL::kStep, d ? 1 : 0);
    }
    MultiAnim_PlayPairRecord(post, d, side, 0, 0.0f, r);
  }
  MultiAnim_BindContact(post, d, slot, 1);
}

// A closed sector with step_allowed 0 plays nothing and leaves the stick-hold flag as it was. The
// flag is cleared only when a turn is played.
void MultiAnim_TurnBackDown(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t step_allowed, int32_t level) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return;
  const int32_t sector = MultiAnim_GetStickSector(post, nullptr, 1);
  if (MultiAnim_IsSectorOpen(post, sector)) {
    MultiAnim_PlayTurnStep(post, defender, sector, level);
    c->contact_flags &= ~ANIM_CONTACT_STICK_HOLD;
  } else if (step_allowed) {
    MultiAnim_StepBackDown(post, &defender, c->contact_side);
  }
}

int32_t MultiAnim_TryRealign(GAME_ACTOR* post, GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return 0;
  int32_t rel = 0;
  const int32_t sector = MultiAnim_GetStickSector(post, &rel, 0);
  // Two tests keep the pair from turning again and again: the stick must be at least 0x1000 (22.5
  // degrees, half a sector) from the stored angle, and the stored angle must not already be the
  // centre of the stick's sector. Sector 3 is centred on 0 and sector 4 on 0x2000.
  if (std::abs(MultiAnim_Signed16(c->stored_sector_angle - rel)) >= 0x1000 &&
      c->stored_sector_angle != (sector - 3) * 0x2000) {
    MultiAnim_PlayTurnStep(post, defender, sector, -1);
    return 1;
  }
  return 0;
}

void MultiAnim_GetFacingBlend(GAME_ACTOR* post, int32_t facing, MULTIANIM_FACING_BLEND* out) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c || !out) return;
  out->basket_angle = MultiAnim_GetBackDownBasketAngle(post, post);
  // The mask wraps a negative difference into one turn, and 8192 units make an octant. A facing
  // 0x3000 past the basket gives 1.5: octant 1, next octant 2, fraction 0.5.
  const float u = static_cast<float>(static_cast<uint32_t>(facing - out->basket_angle) & 0xFFFFu) * (1.0f / 8192.0f);
  out->octant = std::clamp(static_cast<int32_t>(u), 0, 7);
  out->fraction = u - static_cast<float>(out->octant);
  out->next = (out->octant + 1) & 7;
  MULTIANIM_BLEND_ROW* rows = MultiAnim_GetContactTables()->blend;
  const int32_t side = c->contact_side ? 1 : 0;
  out->clips[0] = MultiAnim_GetRefAnimation(&rows[out->octant].head, side);
  out->clips[1] = MultiAnim_GetRefAnimation(&rows[out->next].head, side);
  // Asking for a blend also stores the facing. MultiAnim_UpdateBackDownFacing measures its next
  // step from this value, so a call made only to look would move the stance.
  c->facing = facing;
}

float MultiAnim_MapPhase(const ANIM_CLIP* a, const ANIM_CLIP* b, float t, float offset) {
  if (!a || !b) return 0.0f;
  const float la = BDSL::CycleLength(a), lb = BDSL::CycleLength(b);
  // A clip of length 0 has no phase to map.
  if (!(la > 0.0f) || !(b->duration > 0.0f)) return 0.0f;
  // The offset counts in cycles of B. With cycles of 1.0 s and 0.5 s, t 0.4 and offset 0.2 give
  // 0.2 + 0.1 = 0.3 s. The result wraps over B's whole length, not one cycle.
  return BDSL::Wrap(lb / la * t + lb * offset, b->duration);
}
float MultiAnim_MapPhaseInverse(const ANIM_CLIP* a, const ANIM_CLIP* b, float tb, float offset) {
  if (!a || !b) return 0.0f;
  const float la = BDSL::CycleLength(a), lb = BDSL::CycleLength(b);
  if (!(lb > 0.0f) || !(a->duration > 0.0f)) return 0.0f;
  // Takes the offset off before scaling, undoing the mapping above: 0.3 s in B gives (0.3 - 0.1) *
  // 1.0 / 0.5 = 0.4 s in A.
  return BDSL::Wrap((tb - lb * offset) * la / lb, a->duration);
}

void MultiAnim_UpdateBackDownFacing(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  const ACTOR_CONTROLLER* k = post ? post->controller : nullptr;
  if (!c || !k || k->stick_magnitude < 0.7f) return;
  // The rate is about 910 units for a 1/60 s step, some 5 degrees. The cap of one octant takes
  // over once a step lasts about 0.15 s.
  const float limit = std::min(static_cast<float>(MULTIANIM_FACING_TURN_LIMIT),
                               GameTimer_GetLastStep() * MULTIANIM_FACING_TURN_RATE);
  // As a signed 16-bit angle the difference goes the shorter way round: from 0xFF00 to 0x0100 is
  // +0x200, not nearly a full turn back.
  const int32_t want = MultiAnim_Signed16(k->stick_angle - c->facing);
  const int32_t step = static_cast<int32_t>(std::clamp(static_cast<float>(want), -limit, limit));
  const int32_t facing = (c->facing + step) & 0xFFFF;
  MULTIANIM_FACING_BLEND f{};
  MultiAnim_GetFacingBlend(post, facing, &f);
  const float offset = MultiAnim_GetContactTables()->blend[f.octant].value;
  const ANIM_CLIP* primary = BDSL::LayerClip(post, 0);
  const ANIM_CLIP* secondary = BDSL::LayerClip(post, 1);
  float ta = BDSL::LayerTime(post, 0), tb = BDSL::LayerTime(post, 1);
  if (primary && primary == f.clips[0]) {
    tb = MultiAnim_MapPhase(f.clips[0], f.clips[1], ta, offset);
  } else if (secondary && secondary == f.clips[0]) {
    // The new leading clip was running on the second layer, so its time moves to the first layer
    // before the other clip's time is worked out.
    ta = tb;
    tb = MultiAnim_MapPhaseInverse(f.clips[1], f.clips[0], ta, offset);
  } else if (!(primary && primary == f.clips[1])) {
    // The running layers give no phase to carry on from, so the pair starts afresh with a turn, or
    // a step if the sector is closed. The new facing is already stored by now.
    MultiAnim_TurnBackDown(post, c->contact_opponent, 1, -1);
    return;
  }
  if (post->anim_player && f.clips[0])
    Anim_SetLayerPair(post->anim_player, f.clips[0], f.clips[1], ta, tb, 1.0f, 1.0f, f.fraction);
  const int32_t heading = post->anim_player ? post->anim_player->heading : 0;
  Ball_TurnActorBy(post, MultiAnim_Signed16(facing - heading), 65536);
}

void MultiAnim_PlayFaceUp(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  const ACTOR_CONTROLLER* k = post ? post->controller : nullptr;
  if (!c) return;
  MULTIANIM_FACING_BLEND f{};
  // Without a controller the stick angle counts as 0, and the face-up still plays.
  MultiAnim_GetFacingBlend(post, k ? k->stick_angle : 0, &f);
  if (const ANIM_CLIP* clip = f.clips[0]) {
    const float offset = MultiAnim_GetContactTables()->blend[f.octant].value;
    const float phase = BDSL::Wrap(offset * BDSL::CycleLength(clip), clip->duration);
    // Turns to the start of the octant, not to the stick itself: a stick 1.5 octants past the
    // basket turns the actor to 0x2000 past it.
    const int32_t turn = MultiAnim_Signed16(f.basket_angle + f.octant * 0x2000 - Anim_GetActorFacing(post));
    // Root-driven (turn flag 1) and looping (user word 1).
    Anim_PlayOnActor(post, clip, nullptr, phase, 0.0f, 0.0f, 1.0f, 1.0f, turn, 1, 0.0f, 1, 0xffffffffu, nullptr);
  }
  // The defender is freed here, but the notice and the binding are left to the caller, which binds
  // slot 10 with no defender.
  if (GAME_ACTOR* d = c->contact_opponent) MultiAnim_FreeFromBackDown(d);
}

void MultiAnim_PlayShove(GAME_ACTOR* post, GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return;
  const MULTIANIM_PAIR_RECORD* r = nullptr;
  if (BDSL::FaceUp(c)) {
    r = BDSL::Record(BDSL::kShoveFaceUp, 0);
  } else {
    const uint32_t bit = BDSL::RandomBit();
    // Entries 0 and 1 are the shoves without a defender, 2 and 3 those with him; the random bit
    // picks within the pair.
    r = &MultiAnim_GetContactTables()->square[(defender ? 2 : 0) + static_cast<int32_t>(bit)];
  }
  MultiAnim_PlayPairRecord(post, defender, c->contact_side, 0, 0.0f, r);
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, defender, 20, 0);
}

void MultiAnim_PlayRelease(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  if (!c) return;
  // Cleared first, so the stance that follows a release does not start as a face-up.
  c->contact_flags &= ~ANIM_CONTACT_FACE_UP;
  MultiAnim_PlayPairRecord(post, nullptr, c->contact_side, 0, 0.0f, MultiAnim_GetContactTables()->singles[0]);
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, nullptr, 11, 0);
}

void MultiAnim_UpdateBackDownControl(GAME_ACTOR* post, GAME_ACTOR* defender) {
  ANIM_BACKDOWN_CONTACT* c = BDSL::C(post);
  const ACTOR_CONTROLLER* k = post ? post->controller : nullptr;
  if (!c || !k) return;
  if (k->stick_magnitude < 0.7f) {
    // The address is that of this function's own parameter, so a defender freed in the step
    // becomes null here only, not in the caller.
    MultiAnim_StepBackDown(post, &defender, c->contact_side);
    return;
  }
  if (MultiAnim_UpdateFaceUpFlag(post, GameTimer_GetRootSeconds())) {
    MultiAnim_PlayFaceUp(post);
    MultiAnim_DeliverContactNotice(post);
    MultiAnim_BindContact(post, nullptr, 10, 0);
    return;
  }
  if (MultiAnim_TryRealign(post, defender)) return;
  const int32_t sector = MultiAnim_GetStickSector(post, nullptr, 1);
  const int32_t level = MultiAnim_GetHoldLevel(post, defender);
  const int32_t last = MultiAnim_GetLastTurnLevel();
  // The current clip may run on only if the post player is on his lane side or cannot switch.
  // Otherwise the turn is played at once.
  if (MultiAnim_GetLaneSide(post, c->lane_reference) == c->contact_side || !MultiAnim_CanSwitchSides(post)) {
    MULTIANIM_PAIR_RECORD* grid = MultiAnim_GetContactTables()->grid[1];
    const int32_t with = defender ? 1 : 0;
    auto clip = [&](int32_t l) {
      // Level 2 shares the row of level 0, and a level below 0 lands there too. Level 3 with a
      // defender in sector 4 reads entry 42 + 7 + 4 = 53.
      l = std::clamp(l == 2 ? 0 : l, 0, 6);
      return MultiAnim_GetRefAnimation(&grid[l * 14 + with * 7 + sector].head, c->contact_side);
    };
    // A changed level alone does not restart the turn: where both levels name the same animation,
    // a restart would only break its motion.
    if (!(level == last || clip(level) == clip(last))) {
      MultiAnim_TurnBackDown(post, defender, 1, level);
      return;
    }
  } else {
    MultiAnim_TurnBackDown(post, defender, 1, level);
    return;
  }
  const int32_t slot = c->contact_slot;
  // Slot 6 is the one bound by a side switch; after it, as after 8 and 9, a new turn is played
  // instead of continuing the current record.
  if (slot == 6 || slot == 8 || slot == 9) {
    MultiAnim_TurnBackDown(post, defender, 1, level);
    return;
  }
  if (!MultiAnim_IsSectorOpen(post, sector)) {
    MultiAnim_StepBackDown(post, &defender, c->contact_side);
    return;
  }
  const int32_t offset = MultiAnim_GetTurnOffset(post, defender, sector);
  auto* current = const_cast<MULTIANIM_PAIR_RECORD*>(c->current_pair_record);
  // With no record, or none that has an animation for this side, there is nothing to continue, and
  // the step gives the pair a new one.
  if (!current || !MultiAnim_GetRefAnimation(&current->head, c->contact_side)) {
    MultiAnim_StepBackDown(post, &defender, c->contact_side);
    return;
  }
  // Plays the same record again with the first layer's present time and a new turn offset, so the
  // heading follows the stick without the clip going back to its start.
  MultiAnim_PlayPairRecord(post, defender, c->contact_side, offset, BDSL::LayerTime(post, 0), current);
}

int32_t MultiAnim_PostAllowsDouble(const GAME_ACTOR* holder) {
  if (!holder || !holder->anim_state) return 0;
  const int32_t c = Anim_GetStateCategory(holder);
  if (c != 0x24 && c != 0x25) return 0;
  return holder->anim_state->time_in_state >= MULTIANIM_POST_DOUBLE_TIME ? 1 : 0;
}

void MultiAnim_InstallPostServices() {
  // Read, changed and written back whole; starting from an empty struct would wipe the entries
  // other code has installed.
  PLAYER_POST_SERVICES s = Player_GetPostServices();
  s.MultiAnim_CanLeavePost = MultiAnim_IsBackDownBroken;
  s.MultiAnim_ReleasePostActor = MultiAnim_PlayRelease;
  s.MultiAnim_ChoosePostMove = MultiAnim_UpdateBackDownControl;
  s.Post_UpdatePhase = Rules_UpdateBackDown;
  s.Post_RunPhaseRule = Rules_RunBackDownPhaseRule;
  Player_SetPostServices(&s);
  MultiAnim_InstallPostEntry();
  Rules_InstallPostUpStart();
  // A post-up left running by the last game (its state never exited).
  Player_ClearPostStartedThisFrame();
}
