/*
 * Runs commands of a named script against one record and, for some of them, the actor it drives. A
 * handler takes its options from the operand flags and pulls further operands through the record's
 * cursor, so the order of reads has to match the order of words in the script. Plain commands
 * change a word of the record or the actor's animation state; the angle operand combines a base
 * facing with an offset in degrees. The two waiting jumps work on the cursor itself, moving it
 * ahead, back onto their own command, or to null, which ends the script.
 */
#include "gameplay/behavior/modules/script_commands.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/small_accessors.h"

namespace script_commands_local {

// These masks belong to different words: kLowHalf to the record's two flag words, kLockBits to the
// animation state's state_flags, kLockOnKey to the operand flags, kHandBit and kScriptEndFlags to
// flag_word1, and kScriptAssistBit to the controller's assist_flags.
constexpr uint32_t kLowHalf = 0xFFFFu;
constexpr uint32_t kLockBits = 3u;
constexpr uint32_t kLockOnKey = 1u << 3;
constexpr uint32_t kHandBit = 1u << 1;
constexpr uint32_t kScriptAssistBit = 0x4000u;
constexpr uint32_t kScriptEndFlags = (1u << 12) | (1u << 30);
constexpr int32_t kScriptEndCategory = 0x41;

// The command this operation runs for: the interpreter moved the cursor
// past its two words.
const uint32_t* CommandOf(const NAMED_SCRIPT_RECORD* r) { return r->next ? r->next - 2 : nullptr; }

// The cursor byte 2 x 4 bytes past the command; the script ends when that
// leaves no room for a command.
void SkipFrom(NAMED_SCRIPT_RECORD* r, const uint32_t* command, uint32_t word) {
  // A command takes two words, hence the + 2: a skip of 6 needs at least 8 words between the
  // command and the end of the area. A null command ends the script too.
  const uint32_t skip = (word >> 16) & 0xFFu;
  const uint32_t* end = Player_GetScriptCommandEnd();
  r->next = command && static_cast<uint32_t>(end - command) >= skip + 2 ? command + skip : nullptr;
}

// Back onto the command, which runs again next frame.
void WaitOn(NAMED_SCRIPT_RECORD* r, const uint32_t* command) {
  // Rewinding also gives back the operands already read, so the next run reads them afresh.
  r->next = command;
  r->wait = 1;
  r->budget = 0.0f;
}

int32_t ReadInt(NAMED_SCRIPT_RECORD* r, int32_t* out) {
  uint32_t w = 0;
  if (!Player_ScriptReadWord(r, &w)) return 0;
  *out = static_cast<int32_t>(w);
  return 1;
}

// One angle value as the flags read it: a float or a signed integer.
int32_t ReadValue(NAMED_SCRIPT_RECORD* r, uint32_t flags, float* out) {
  uint32_t w = 0;
  if (!Player_ScriptReadWord(r, &w)) return 0;
  // The float is the word's bit pattern, not its number: 0x3F800000 gives 1.0 with the flag and
  // 1065353216 without it.
  if (flags & SCRIPT_ANGLE_FLOAT) std::memcpy(out, &w, 4);
  else *out = static_cast<float>(static_cast<int32_t>(w));
  return 1;
}

// Both callers' branches check the actor's physics first; it is dereferenced here unchecked.
int32_t HeadingTo(const GAME_ACTOR* actor, float x, float z) {
  return static_cast<int32_t>(
      Util_Atan2Angle16(x - actor->physics->position[0], z - actor->physics->position[2]));
}

// Null without a team, an opposing team or an opponent with physics. The actor's own physics must
// exist. Squared planar distances are enough for the comparison, and on a tie the earlier player
// in the list stays.
GAME_ACTOR* NearestOpponent(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* o = other ? other->first_player : nullptr; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics) continue;
    const float dx = o->physics->position[0] - actor->physics->position[0];
    const float dz = o->physics->position[2] - actor->physics->position[2];
    const float d = dx * dx + dz * dz;
    if (!best || d < best_d) {
      best = o;
      best_d = d;
    }
  }
  return best;
}

// The flags are tried in a fixed order and the first one set decides, so 0x4 with 0x400 aims at
// the basket. When its target is missing the result is the current facing; later flags are not
// tried.
int32_t BaseFacing(GAME_ACTOR* actor, const NAMED_SCRIPT_RECORD* r, uint32_t flags) {
  const int32_t facing = Anim_GetActorFacing(actor);
  const bool placed = actor->physics != nullptr;
  if (flags & SCRIPT_ANGLE_TO_BASKET)
    return placed ? HeadingTo(actor, 0.0f, static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z)
                  : facing;
  if (flags & SCRIPT_ANGLE_TO_ASSIGNMENT) {
    const GAME_ACTOR* a = actor->assignment;
    return placed && a && a->physics ? HeadingTo(actor, a->physics->position[0], a->physics->position[2]) : facing;
  }
  if (flags & SCRIPT_ANGLE_TO_NEAREST_OPPONENT) {
    const GAME_ACTOR* o = placed ? NearestOpponent(actor) : nullptr;
    return o ? HeadingTo(actor, o->physics->position[0], o->physics->position[2]) : facing;
  }
  if (flags & SCRIPT_ANGLE_TO_BALL_HOLDER) {
    const GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
    return placed && h && h->physics ? Player_GetAngleTo(actor, h) : facing;
  }
  if (flags & SCRIPT_ANGLE_FACING) return facing;
  if (flags & SCRIPT_ANGLE_ROOT_FACING) return Anim_GetRootMotionFacing(actor);
  if (flags & SCRIPT_ANGLE_STORED) return r->stored_facing;
  if (flags & SCRIPT_ANGLE_STICK) return actor->controller ? actor->controller->stick_angle : facing;
  if (flags & SCRIPT_ANGLE_ZERO) return 0;
  return facing;
}

}  // namespace script_commands_local

namespace scl = script_commands_local;

void Player_ScriptOrFlags(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  uint32_t w = 0;
  if (Player_ScriptReadWord(r, &w)) r->modes |= w;
}

void Player_ScriptSetLowFlags(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  uint32_t w = 0;
  // The upper half survives and the operand's upper half is dropped: 0x00050003 with operand
  // 0x12340008 becomes 0x00050008.
  if (Player_ScriptReadWord(r, &w)) r->modes = (r->modes & ~scl::kLowHalf) | (w & scl::kLowHalf);
}

void Player_ScriptClearFlags(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  uint32_t w = 0;
  if (Player_ScriptReadWord(r, &w)) r->modes &= ~w;
}

void Player_ScriptClearStatus8(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  r->status &= ~SCRIPT_STATUS_BIT3;
}

void Player_ScriptSetWait(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  float t = 0.0f;
  // Bit 0 wins over bit 1, and neither consumes a word. Presets are held to the range as well, so
  // 250 becomes 100 and 0 becomes 0.001. A failed read leaves the budget as it was.
  if (f & 1u) t = r->preset_time1;
  else if (f & 2u) t = r->preset_time2;
  else if (!Player_ScriptReadFloat(r, &t)) return;
  // Not a number is held to the floor as well.
  r->budget = t >= SCRIPT_WAIT_MIN ? (t <= SCRIPT_WAIT_MAX ? t : SCRIPT_WAIT_MAX) : SCRIPT_WAIT_MIN;
}

void Player_ScriptSetValue(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  if (f & 1u) {
    r->value = r->preset_value;
    return;
  }
  int32_t v = 0;
  if (scl::ReadInt(r, &v)) r->value = v;
}

// Returns 0 for a null argument or a failed read, which a caller can't tell from a true angle of
// 0.
int32_t Player_ScriptReadAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t f) {
  if (!actor || !r) return 0;
  const bool floats = (f & SCRIPT_ANGLE_FLOAT) != 0;
  float value = 0.0f;
  if (f & (SCRIPT_ANGLE_REGISTER_1 | SCRIPT_ANGLE_REGISTER_2 | SCRIPT_ANGLE_REGISTER_3)) {
    // Register 3 wins over 1, and 1 over 2. A register operand takes no word from the script.
    const int32_t reg = (f & SCRIPT_ANGLE_REGISTER_3) ? 2 : (f & SCRIPT_ANGLE_REGISTER_1) ? 0 : 1;
    value = floats ? r->float_registers[reg] : static_cast<float>(r->int_registers[reg]);
  } else if (!scl::ReadValue(r, f, &value)) {
    return 0;
  }
  float alternate = 0.0f;
  // The alternate is read before its condition is tested, so the cursor moves equally far
  // whichever value is used. Only the first of the three flags set counts, and at most one
  // alternate is read. Here an actor without an animation state gets the alternate.
  if (f & SCRIPT_ANGLE_ALT_UNLESS_HAND) {
    if (!scl::ReadValue(r, f, &alternate)) return 0;
    if (!(actor->anim_state && (actor->anim_state->flag_word1 & scl::kHandBit))) value = alternate;
  } else if (f & SCRIPT_ANGLE_ALT_RIGHT_HANDED) {
    if (!scl::ReadValue(r, f, &alternate)) return 0;
    const PLAYER_ACTOR* p = actor->kind == ACTOR_KIND_PLAYER ? Actor_AsPlayer(actor) : nullptr;
    // Only a player with a roster record whose handedness is 0 takes the alternate; everyone else
    // keeps the first value.
    if (p && p->player && !RosterRecord_GetHandedness(p->player)) value = alternate;
  } else if (f & SCRIPT_ANGLE_ALT_SIDE) {
    if (!scl::ReadValue(r, f, &alternate)) return 0;
    if (r->side_word == 1) value = alternate;
  }
  // An operand beyond any turn (or not a number) is wrapped (or 0) before
  // the conversion, whose integer it would overflow.
  if (!std::isfinite(value)) value = 0.0f;
  else if (std::fabs(value) > 1.0e6f) value = std::fmod(value, 360.0f);
  const int32_t delta = Util_DegreesToAngle16(value);
  if (!(f & SCRIPT_ANGLE_ABSOLUTE)) return delta;
  // The return value is not wrapped but the stored one is: a sum of 46384 is returned as such and
  // stored as -19152, the same direction in 16 bits.
  const int32_t angle = scl::BaseFacing(actor, r, f) + delta;
  r->facing_target_set = 1;
  r->facing_target = static_cast<int16_t>(static_cast<uint16_t>(angle));
  return angle;
}

void Player_ScriptOpReadAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  Player_ScriptReadAngle(actor, r, f);
}

void Player_ScriptSetLockBits(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t f, uint32_t) {
  if (f & scl::kLockOnKey) {
    uint32_t key = 0;
    // The key is read ahead of the actor test, so its word is consumed even when nothing is
    // changed.
    if (!Player_ScriptReadWord(r, &key) || key != r->key_word) return;
  }
  if (!actor || !actor->anim_state) return;
  // Flag bits 0 and 1 map crosswise onto lock bits 1 and 0, and bit 2 sets both. With none of the
  // three, as for flags 0 or 8, the result is 2.
  uint32_t bits = 0;
  if (f & 1u) bits |= 2u;
  if (f & 2u) bits |= 1u;
  if (f & 4u) bits |= 3u;
  if (!(f & 7u)) bits = 2u;
  actor->anim_state->state_flags = (actor->anim_state->state_flags & ~scl::kLockBits) | bits;
}

int32_t Player_ScriptCallCondition(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r) {
  uint32_t w[4] = {};
  for (uint32_t& v : w)
    if (!Player_ScriptReadWord(r, &v)) return 0;
  // The unsigned comparison also rejects negative indices, since 0xFFFFFFFF is far above the
  // count.
  if (w[0] >= static_cast<uint32_t>(SCRIPT_CONDITION_COUNT)) {
    r->next = nullptr;
    return 0;
  }
  return SCRIPT_CONDITION_TABLE[w[0]](actor, static_cast<int32_t>(w[1]), static_cast<int32_t>(w[2]),
                                      static_cast<int32_t>(w[3]));
}

void Player_ScriptOpCallCondition(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  Player_ScriptCallCondition(actor, r);
}

void Player_ScriptJumpIf(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t word) {
  // Taken before the condition is read, because its four operands move the cursor on. With them
  // the command spans six words, so a skip of 6 continues right behind it.
  const uint32_t* command = scl::CommandOf(r);
  if (r->status & SCRIPT_STATUS_SKIP_WAITS) {
    scl::SkipFrom(r, command, word);
    return;
  }
  const int32_t holds = Player_ScriptCallCondition(actor, r);
  // The cursor is null when the condition call ended the script; waiting here would set it back to
  // the command and revive it.
  if (!r->next) return;
  if (holds) scl::SkipFrom(r, command, word);
  else scl::WaitOn(r, command);
}

void Player_ScriptSetLowFlags2(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t) {
  uint32_t w = 0;
  if (Player_ScriptReadWord(r, &w)) r->flag_word2 = (r->flag_word2 & ~scl::kLowHalf) | (w & scl::kLowHalf);
}

// No condition is tested: the command repeats each frame until the skip status is set on the
// record, and then jumps by its skip length.
void Player_ScriptWaitSkip(GAME_ACTOR*, NAMED_SCRIPT_RECORD* r, uint32_t, uint32_t word) {
  const uint32_t* command = scl::CommandOf(r);
  if (r->status & SCRIPT_STATUS_SKIP_WAITS) {
    scl::SkipFrom(r, command, word);
    return;
  }
  scl::WaitOn(r, command);
  r->step_time = 0.0f;
}

void Player_OnScriptEnd(GAME_ACTOR* actor, int32_t* word) {
  // Cleared ahead of the actor test, so the caller's word is reset even without an actor.
  if (word) *word = 0;
  if (!actor) return;
  if (actor->controller) actor->controller->assist_flags &= ~scl::kScriptAssistBit;
  if (actor->anim_state) {
    actor->anim_state->flag_word1 &= ~scl::kScriptEndFlags;
    actor->anim_state->behavior_hint = 0;
  }
  BEHAVIOR_STACK* stack = actor->behavior_stack;
  if (!stack || Anim_GetStateCategory(actor) != scl::kScriptEndCategory) return;
  const float now = GameTimer_GetRootSeconds();
  // The team test keeps an actor without a team from matching a null defence. From now = 100 the
  // companion time becomes 105, or 108 on the defence.
  const bool defence = actor->team && actor->team == Rules_GetState()->defence;
  stack->event_time = now;
  stack->event_value = now + 5.0f + (defence ? 3.0f : 0.0f);
}
