/*
 * Carries out the script commands that play clips and steer the flow, and dispatches commands and
 * conditions through two tables. An operation gets the script's record and takes its inline
 * operands through Player_ScriptReadWord, which moves the shared cursor r->next. A failed read or
 * a bad jump leaves that cursor null, which is how a script ends, so an operation returns at once
 * after a failed read. Playing decodes the operands, picks a clip slot, writes the clip times into
 * the record and starts the clip on the animation player. Player_ResolveNamedScripts ties the
 * named rows to the loaded blob and has to run again after a blob is loaded.
 */
#include "gameplay/players/scripts/script_operations.h"

#include <cmath>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/modules/script_commands.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/records/small_accessors.h"

namespace script_operations_local {

// Fits the one-argument predicate to the table's signature; the script's second and third
// arguments are dropped.
int32_t CondStateBusy(GAME_ACTOR* actor, int32_t a, int32_t, int32_t) { return Player_ScriptCondStateBusy(actor, a); }

// Margin in seconds kept before the end of a clip that does not loop: a 2 s clip is played to
// 1.833 s at the latest.
const float kSixth = 1.0f / 6.0f;

}  // namespace script_operations_local

namespace sol = script_operations_local;

const uint32_t SCRIPT_PLAYER_HASHES[SCRIPT_PLAYER_HASH_COUNT] = {};

// The position in the table is the operation number in the command word, so moving an entry
// changes what existing scripts do.
const SCRIPT_OPERATION SCRIPT_OPERATION_TABLE[SCRIPT_OPERATION_COUNT] = {
    Player_ScriptOpPlay,                    // 0
    Player_ScriptOpPlayToTime,              // 1
    Player_ScriptOpPlayToTimeProportional,  // 2
    Player_ScriptOrFlags,                   // 3
    Player_ScriptSetLowFlags,               // 4
    Player_ScriptClearFlags,                // 5
    Player_ScriptOpPending,                 // 6
    Player_ScriptClearStatus8,              // 7
    Player_ScriptOpJump,                    // 8
    Player_ScriptOpEnd,                     // 9
    Player_ScriptOpJumpAtBasket,            // 10
    Player_ScriptOpLaunchToClipTarget,      // 11
    Player_ScriptOpClearVelocity,           // 12
    Player_ScriptOpLaunchWithVelocity,      // 13
    Player_ScriptOpScaleVelocity,           // 14
    Player_ScriptSetWait,                   // 15
    Player_ScriptSetValue,                  // 16
    Player_ScriptOpLaunchUpward,            // 17
    Player_ScriptOpVelocityByAngle,         // 18
    Player_ScriptOpReadAngle,               // 19
    Player_ScriptSetLockBits,               // 20
    Player_ScriptOpCallCondition,           // 21
    Player_ScriptOpJumpIf,                  // 22
    Player_ScriptOpJumpIfNot,               // 23
    Player_ScriptJumpIf,                    // 24
    Player_ScriptOpAlignWithHeight,         // 25
    Player_ScriptOpAlign,                   // 26
    Player_ScriptOpStopAligning,            // 27
    Player_ScriptSetLowFlags2,              // 28
    Player_ScriptWaitSkip,                  // 29
    Player_ScriptOpCall,                    // 30
    Player_ScriptOpReturn,                  // 31
    Player_ScriptOpCompare,                 // 32
};

// The first operand of a conditional jump is the index here. Entry 7 takes the four-argument
// overload of Player_StickTest, chosen by the table's element type.
const SCRIPT_CONDITION SCRIPT_CONDITION_TABLE[SCRIPT_CONDITION_COUNT] = {
    Player_ScriptCondPending, Player_ScriptCondPending, Player_ScriptCondBallDirection, Player_ScriptCondPending,
    Player_ScriptCondPending, Player_ScriptCondPending, Player_ScriptCondPending, Player_StickTest,
    sol::CondStateBusy,       Player_ScriptCondPending, Player_ScriptCondPlayerIs, Player_ScriptCondPending,
    Player_ScriptCondPending, Player_ScriptCondPending, Player_ScriptCondPending,  Player_ScriptCondPending,
};

// Both bounds are tested before the word is read, because the cursor may stand at the very end of
// the area after the last command. On failure *out keeps its old value.
int32_t Player_ScriptReadWord(NAMED_SCRIPT_RECORD* r, uint32_t* out) {
  if (!r->next || r->next < Player_GetScriptCommandArea() || r->next >= Player_GetScriptCommandEnd()) {
    r->next = nullptr;
    return 0;
  }
  *out = *r->next++;
  return 1;
}

int32_t Player_ScriptReadFloat(NAMED_SCRIPT_RECORD* r, float* out) {
  uint32_t w = 0;
  if (!Player_ScriptReadWord(r, &w)) return 0;
  // The word holds the float's bits, so it is copied and not converted: 0x3F800000 reads as 1.0.
  std::memcpy(out, &w, 4);
  return 1;
}

void Player_ScriptJumpTo(NAMED_SCRIPT_RECORD* r, uint32_t offset) { r->next = Player_GetScriptCommandAt(offset); }

void Player_ScriptOpPending(GAME_ACTOR*, NAMED_SCRIPT_RECORD*, uint32_t, uint32_t) {}
int32_t Player_ScriptCondPending(GAME_ACTOR*, int32_t, int32_t, int32_t) { return 0; }

// ------------------------------------------------------------ clip slots

namespace script_operations_local {

// The own-clip slot is answered before the clamp, which would turn its negative number into slot
// 0. Other numbers are forced into the table, so a slot of -1 also ends up at 0 and a caller has
// to rule out "no slot" itself. In a multi-actor resource the record's sub_index picks the actor's
// clip; an index outside the resource gives null.
const ANIM_CLIP* ClipOfSlot(const NAMED_SCRIPT_RECORD* r, int32_t slot) {
  if (!r) return nullptr;
  if (slot == SCRIPT_OWN_CLIP_SLOT) return r->own_clip;
  slot = slot < 0 ? 0 : (slot >= SCRIPT_CLIP_SLOT_COUNT ? SCRIPT_CLIP_SLOT_COUNT - 1 : slot);
  const SCRIPT_CLIP_SLOT& s = Player_GetScriptClipSlots()[slot];
  if (!s.resource) return nullptr;
  if (!s.multi_actor) return static_cast<const ANIM_CLIP*>(s.resource);
  const ANIM_MULTI_CLIP* m = static_cast<const ANIM_MULTI_CLIP*>(s.resource);
  if (r->sub_index < 0 || static_cast<uint32_t>(r->sub_index) >= m->actor_count) return nullptr;
  return Anim_MultiClipEntries(m)[r->sub_index].clip.get();
}

}  // namespace script_operations_local

const ANIM_CLIP* Player_GetScriptClip(const NAMED_SCRIPT_RECORD* r) {
  return r ? sol::ClipOfSlot(r, r->clip_slot) : nullptr;
}
// Ask only while pending_slot is not -1; the clamp in ClipOfSlot would otherwise answer with the
// clip of slot 0.
const ANIM_CLIP* Player_GetPendingScriptClip(const NAMED_SCRIPT_RECORD* r) {
  return r ? sol::ClipOfSlot(r, r->pending_slot) : nullptr;
}

// Starts from the first event each time, not from the last time played. The break relies on the
// events being in time order: with events at 0.1, 0.5 and 0.7 and t = 0.5, the first two run.
void Player_RunScriptClipEvents(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t) {
  if (!clip) return;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->id != ANIM_EVENT_END_ID; e = Anim_NextEvent(e)) {
    if (e->time > t) break;
    if (e->id == 42 || e->id == 43) continue;
    const ANIM_EVENT_KIND* kind = Anim_GetEventKind(e->id);
    if (kind && kind->handler) kind->handler(e, clip, actor);
  }
}

// ------------------------------------------------------------------ play

int32_t Player_DecodePlayOperands(NAMED_SCRIPT_RECORD* r, uint32_t f, SCRIPT_PLAY_OPERANDS* out) {
  // Inline operands lie in the blob in the order start, time, slot, other slot, and a preset bit
  // means that its word is absent. So f = 5 (bits 0 and 2) reads just the time, and f = 16 reads
  // all four words. *out is written only on success.
  SCRIPT_PLAY_OPERANDS o{};
  if (f & 1u) {
    o.start = r->preset_a;
  } else if (!Player_ScriptReadFloat(r, &o.start)) {
    return 0;
  }
  // The first matching bit wins, in the order 1, 6, 7, 8; the inline time is read only when none
  // of them is set.
  if (f & 2u) {
    o.time = r->preset_b;
  } else if (f & (1u << 6)) {
    o.time = r->preset_time1;
  } else if (f & (1u << 7)) {
    o.time = r->preset_time2;
  } else if (f & (1u << 8)) {
    o.time = r->preset_time3;
  } else if (!Player_ScriptReadFloat(r, &o.time)) {
    return 0;
  }
  o.slot = o.other_slot = SCRIPT_OWN_CLIP_SLOT;
  if (!(f & 4u)) {
    uint32_t w = 0;
    if (!Player_ScriptReadWord(r, &w)) return 0;
    o.slot = o.other_slot = static_cast<int32_t>(w);
    // One extra word is read even if both bits are set, and bit 4 then wins over bit 5.
    if (f & (1u << 4) || f & (1u << 5)) {
      if (!Player_ScriptReadWord(r, &w)) return 0;
      o.other_slot = static_cast<int32_t>(w);
      o.alternative = (f & (1u << 4)) ? 1 : 0;
      o.handed = o.alternative ? 0 : 1;
    }
  }
  o.part = (f & (1u << 9)) ? 1 : (f & (1u << 10)) ? 2 : (f & (1u << 11)) ? 3 : 0;
  o.extra = (f & 8u) ? r->extra_play_word : 0;
  if (o.slot < 0 && o.slot != SCRIPT_OWN_CLIP_SLOT) o.slot = 0;
  if (o.other_slot < 0 && o.other_slot != SCRIPT_OWN_CLIP_SLOT) o.other_slot = 0;
  *out = o;
  return 1;
}

// Changes clip and time at once, without a timed play. The order matters: the sub-index is set
// before the clip is looked up, and previous_time is taken before the pending slot and the current
// time are overwritten.
void Player_ScriptOpPlay(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  SCRIPT_PLAY_OPERANDS o{};
  if (!Player_DecodePlayOperands(r, f, &o)) return;
  const float s = o.start;
  float t = o.time;
  const int32_t m = o.slot;
  const int32_t l = o.other_slot;
  const int32_t alternative = o.alternative;
  const int32_t handed = o.handed;
  const int32_t p = o.part;
  const int32_t x = o.extra;

  int32_t slot = m;
  if (alternative) {
    const uint32_t w1 = actor->anim_state ? actor->anim_state->flag_word1 : 0u;
    // The alternative slot is taken when the low two bits of the state's flag word are exactly 1;
    // without a state the first slot stays.
    if ((w1 & 3u) == 1u) slot = l;
  } else if (handed) {
    const PLAYER_ACTOR* pa = Actor_AsPlayer(actor);
    // A handedness of zero takes the other slot; an actor without a player record keeps the first.
    if (pa && pa->player && !RosterRecord_GetHandedness(pa->player)) slot = l;
  }
  // Parts count from 1 and sub-indices from 0: part 2 selects sub_index 1. Part 0 leaves the
  // earlier choice in force.
  if (p > 0) r->sub_index = p - 1;

  const ANIM_CLIP* clip = sol::ClipOfSlot(r, slot);
  const float duration = clip ? clip->duration : 0.0f;
  if (t < 0.0f) t = 0.0f;
  if (t > duration) t = duration;
  // Player_ApplyScriptMotion measures the next root step from here. With a clip still pending, the
  // step starts at the time that clip was to be reached.
  r->previous_time = r->pending_slot == -1 ? r->current_time : r->target_time;
  r->clip_slot = slot;
  r->pending_slot = -1;
  if (clip && !(clip->word_b & ANIM_CLIP_LOOPS)) {
    const float limit = duration - sol::kSixth;
    if (t > limit) t = limit;
  }
  r->current_time = r->target_time = t;
  // A proxy copy runs no events, so its run has no effects through their handlers.
  if (!(r->flags & SCRIPT_FLAG_PROXY_COPY) && (r->modes & SCRIPT_MODE_CLIP_EVENTS)) {
    Player_RunScriptClipEvents(actor, clip, t);
  }
  const float blend = s < 0.0f ? -s : 0.0f;
  (void)blend;
  int32_t turn = 0;
  if (r->facing_target_set) {
    turn = static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(r->facing_target - Anim_GetActorFacing(actor))));
  }
  (void)turn;
  (void)x;
  // Layer A takes the clip, time and rate; the blend, the turn and the
  // second play's words come with the animation player's full play.
  if (actor->anim_player && clip) Anim_PlayerStartClip(actor->anim_player, clip, t, r->rate);
  r->root_scale[0] = r->root_scale[1] = actor->scale;
  r->flags |= SCRIPT_FLAG_RAMP;
  r->ramp_timers[0] = r->ramp_timers[1] = 0.0f;
  // The test on the duration keeps an absent or empty clip from causing a division by zero.
  r->play_rate_ratio = clip && duration > 0.0f ? clip->time_scale / duration : 0.0f;
}

// ---------------------------------------------------------- flow control

void Player_ScriptOpJump(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  // The operand is a byte offset from the start of the command area, not from this command.
  uint32_t offset = 0;
  if (!Player_ScriptReadWord(r, &offset)) return;
  Player_ScriptJumpTo(r, offset);
}

// Height, gravity and the ballistic mode stay, so an actor in the air begins to fall from rest.
void Player_ScriptOpClearVelocity(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  r->velocity[0] = r->velocity[1] = r->velocity[2] = r->velocity[3] = 0.0f;
}

namespace script_operations_local {

// The operands are the condition number, its three arguments and the jump target. All five are
// read before the test, so that when no jump is taken the cursor already stands at the next
// command.
void JumpOnCondition(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, int32_t wanted) {
  uint32_t w[5] = {};
  for (uint32_t& v : w) {
    if (!Player_ScriptReadWord(r, &v)) return;
  }
  // The number comes from the script and indexes a table of 16, so a larger one ends the script.
  if (w[0] >= static_cast<uint32_t>(SCRIPT_CONDITION_COUNT)) {
    r->next = nullptr;
    return;
  }
  const int32_t answer = SCRIPT_CONDITION_TABLE[w[0]](actor, static_cast<int32_t>(w[1]), static_cast<int32_t>(w[2]),
                                                      static_cast<int32_t>(w[3]));
  // Conditions may answer with any nonzero value, so both sides are reduced to yes or no before
  // they are compared.
  if ((answer != 0) == (wanted != 0)) Player_ScriptJumpTo(r, w[4]);
}

}  // namespace script_operations_local

void Player_ScriptOpJumpIf(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  sol::JumpOnCondition(actor, r, 1);
}
void Player_ScriptOpJumpIfNot(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  sol::JumpOnCondition(actor, r, 0);
}

void Player_ScriptOpCall(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  uint32_t offset = 0;
  if (!Player_ScriptReadWord(r, &offset)) return;
  // Saved after the operand is read, so the return continues behind it. There is one return place:
  // a call made inside a called part replaces the outer one.
  r->variables = r->next;
  Player_ScriptJumpTo(r, offset);
}

void Player_ScriptOpReturn(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t word) {
  const uint32_t* idle = Player_GetScriptBlobCountWord();
  // Holding the blob's count word means that no call is open. The return then only steps over the
  // words counted in bits 16..23: word 0x1F020000 skips two.
  if (r->variables == idle || !r->variables) {
    const uint32_t skip = (word >> 16) & 0xffu;  // in words
    const uint32_t* end = Player_GetScriptCommandEnd();
    // Comparing the words left avoids forming a pointer beyond the end of the area.
    r->next = static_cast<uint32_t>(end - r->next) >= skip ? r->next + skip : nullptr;
    return;
  }
  const uint32_t* back = r->variables;
  // Back to idle, so that the next return does not go to the same place again.
  r->variables = idle;
  const uint32_t* area = Player_GetScriptCommandArea();
  // The place must leave room for a whole two-word command; a call that was the last thing in the
  // area therefore ends the script on return.
  r->next = back >= area && back + 2 <= Player_GetScriptCommandEnd() ? back : nullptr;
}

// Jumps when the comparison fails and falls through when it holds. Any of bits 8..15 selects a
// float register, otherwise bits 0..7 select an integer one; the lowest set bit wins, and without
// a bit the value is compared with 0. Bits 17..20 are tests that must all hold, so 17 and 18
// together mean equal, and none of them always passes. With bits 17 and 2, value 10 and register
// 12, 10 >= 12 fails and the script jumps.
void Player_ScriptOpCompare(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  uint32_t offset = 0;
  uint32_t value = 0;
  if (!Player_ScriptReadWord(r, &offset) || !Player_ScriptReadWord(r, &value)) return;
  int32_t pass = 1;
  if (!(f & 0xff00u)) {
    int32_t reg = 0;
    for (int32_t b = 0; b < 8; ++b) {
      if (f & (1u << b)) {
        reg = r->int_registers[b];
        break;
      }
    }
    const int32_t v = static_cast<int32_t>(value);
    if ((f & (1u << 17)) && !(v >= reg)) pass = 0;
    if ((f & (1u << 18)) && !(reg >= v)) pass = 0;
    if ((f & (1u << 19)) && !(v != reg)) pass = 0;
    if ((f & (1u << 20)) && !(v == reg)) pass = 0;
  } else {
    float reg = 0.0f;
    for (int32_t b = 8; b < 16; ++b) {
      if (f & (1u << b)) {
        reg = r->float_registers[b - 8];
        break;
      }
    }
    float v = 0.0f;
    std::memcpy(&v, &value, 4);
    // The negated form makes a NaN fail the ordered and equality tests instead of slipping
    // through.
    if ((f & (1u << 17)) && !(v >= reg)) pass = 0;
    if ((f & (1u << 18)) && !(reg >= v)) pass = 0;
    if ((f & (1u << 19)) && !(v != reg)) pass = 0;
    if ((f & (1u << 20)) && !(v == reg)) pass = 0;
  }
  if (!pass) Player_ScriptJumpTo(r, offset);
}

// ------------------------------------------------------------ conditions

int32_t Player_ScriptCondPlayerIs(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t) {
  // A negative a asks by name: b below 0 accepts any listed player, otherwise the first match must
  // be entry b. A hash of 0 counts as no name and never matches.
  if (a < 0) {
    const PLAYER_ACTOR* pa = Actor_AsPlayer(actor);
    const uint32_t hash = pa ? Player_GetNameHash(pa->player) : 0u;
    if (!hash) return 0;
    for (int32_t k = 0; k < SCRIPT_PLAYER_HASH_COUNT; ++k) {
      if (SCRIPT_PLAYER_HASHES[k] == hash) return b < 0 || b == k ? 1 : 0;
    }
    return 0;
  }
  // Court slots 0..4 and 5..9 are the two teams, so a = 2 holds for slots 2 and 7.
  const int32_t s = Actor_GetCourtSlot(actor);
  return (s < 5 && s == a) || (s >= 5 && s == a + 5) ? 1 : 0;
}

// ------------------------------------------------------------ resolution

void Player_ResolveNamedScripts() {
  const uint32_t count = *Player_GetScriptBlobCountWord();
  const NAMED_SCRIPT_ENTRY* entries = Player_GetScriptBlobEntries();
  for (int32_t i = 0; i < NAMED_SCRIPT_COUNT; ++i) {
    NAMED_SCRIPT_ROW* row = Player_GetNamedScriptRow(i);
    row->script_offset = -1;
    for (uint32_t e = 0; e < count; ++e) {
      // The search stops at the first entry with the row's hash, even if its offset is refused; a
      // later duplicate is not tried. Offsets must also fit the signed field, where -1 stands for
      // unresolved.
      if (entries[e].name_hash != row->name_hash) continue;
      // An entry that points outside the command area leaves the row unresolved.
      if (Player_GetScriptCommandAt(entries[e].command_offset) && entries[e].command_offset <= 0x7fffffffu) {
        row->script_offset = static_cast<int32_t>(entries[e].command_offset);
      }
      break;
    }
  }
}

// Gives the rate at which the clip's root keeps pace with the actor's ground speed, held between
// 0.7 and 1.25. The root is measured over the next 1/15 s: 20 units there are 300 per second, so
// an actor moving at 270 gets 0.9.
float Player_GetScriptRateForSpeed(const NAMED_SCRIPT_RECORD* r, const GAME_ACTOR* actor) {
  const ANIM_CLIP* clip = Player_GetScriptClip(r);
  if (!clip || !actor || !actor->physics) return 1.0f;
  const float vx = actor->physics->velocity[0];
  const float vz = actor->physics->velocity[2];
  ANIM_ROOT_DELTA d = {};
  Anim_SampleRootDelta(clip, r->current_time, r->current_time + 1.0f / 15.0f, &d);
  const float root = std::sqrt(d.dx * d.dx + d.dz * d.dz) * 14.999999f;
  // A clip whose root stands still has no speed to match and gets the upper limit.
  const float rate = root > 0.0f ? std::sqrt(vx * vx + vz * vz) / root : 1.25f;
  if (!(rate >= 0.7f)) return 0.7f;
  return rate >= 1.25f ? 1.25f : rate;
}

// Takes the root height at event 41, scaled by the actor, as the apex; a negative event time
// samples at 0. The offset is the actor's height less that apex: position 100 and apex 90 give 10.
void Player_SetScriptApexHeight(NAMED_SCRIPT_RECORD* r, const GAME_ACTOR* target, int32_t use_target) {
  if (!r || !target) return;
  const ANIM_CLIP* clip =
      use_target ? (target->anim_player ? target->anim_player->layer_a->clip : nullptr) : Player_GetScriptClip(r);
  if (!clip) return;
  const float t = Anim_GetEventTime(clip, 41);
  const float h = target->scale * Anim_SampleRootHeight(clip, t < 0.0f ? 0.0f : t);
  r->apex_height = h;
  r->apex_offset = (target->physics ? target->physics->position[1] : 0.0f) - h;
}
