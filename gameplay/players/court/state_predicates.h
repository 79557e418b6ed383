// The small questions gameplay code asks about a player's animation state:
// is a bit of its two gameplay flag words set (word A is flag_word1, word B
// flag_word2), does the current state belong to one of a few categories
// (the top byte of the state id), and the three setters of the hand bits
// and the move-bit group. Each is one read, or one read-modify-write that
// writes word B back as it read it (the words are written as a pair). A
// state without a descriptor is in no category. Also the facing the actor's
// root motion leads to. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct GAME_ACTOR;

constexpr uint32_t ANIM_FIRST_HAND_BIT = 0x400000u;
constexpr uint32_t ANIM_SECOND_HAND_BIT = 0x800000u;
constexpr uint32_t ANIM_BUSY_BITS = 0x20u | 0x40u;
constexpr uint32_t ANIM_MOVE_BITS = 0x800003e0u;  // bit 31 and bits 5..9

namespace state_predicates_inline {
inline int32_t AllSetA(const ANIM_STATE* s, uint32_t bits) { return (s->flag_word1 & bits) == bits ? 1 : 0; }
inline int32_t AnySetB(const ANIM_STATE* s, uint32_t bits) { return (s->flag_word2 & bits) != 0 ? 1 : 0; }
inline int32_t InCategory(const ANIM_STATE* s, uint32_t category) {
  return s->desc && s->desc->id - (category << 24) < 0x1000000u ? 1 : 0;
}
// Word A through its setter: word B goes back unchanged with it.
inline void WritePair(ANIM_STATE* s, uint32_t a) {
  const uint32_t b = s->flag_word2;
  s->flag_word1 = a;
  s->flag_word2 = b;
}
}  // namespace state_predicates_inline

// Word A.
inline int32_t Anim_IsStateFlag1Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x1u); }
inline int32_t Anim_IsStateFlag2Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x2u); }
inline int32_t Anim_IsStateFlags1And2Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x3u); }
inline int32_t Anim_IsStateFlag4Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x4u); }
inline int32_t Anim_IsStateFlag10Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x10u); }
inline int32_t Anim_IsStateFlag20Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x20u); }
inline int32_t Anim_IsStateFlag40Clear(const ANIM_STATE* s) { return (s->flag_word1 & 0x40u) ? 0 : 1; }
inline int32_t Anim_IsStateNotBusy(const ANIM_STATE* s) { return (s->flag_word1 & ANIM_BUSY_BITS) ? 0 : 1; }
inline int32_t Anim_IsStateFlags20And80000000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AllSetA(s, 0x80000020u);
}
inline int32_t Anim_IsStateFlag400Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x400u); }
inline int32_t Anim_IsStateFlag800Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x800u); }
inline int32_t Anim_IsStateFlag1000Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x1000u); }
inline int32_t Anim_IsStateFlag20000Set(const ANIM_STATE* s) { return state_predicates_inline::AllSetA(s, 0x20000u); }
inline int32_t Anim_IsStateFlag200000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AllSetA(s, 0x200000u);
}
inline int32_t Anim_IsFirstHandSet(const ANIM_STATE* s) {
  return state_predicates_inline::AllSetA(s, ANIM_FIRST_HAND_BIT);
}
inline int32_t Anim_IsSecondHandSet(const ANIM_STATE* s) {
  return state_predicates_inline::AllSetA(s, ANIM_SECOND_HAND_BIT);
}
inline int32_t Anim_IsEitherHandSet(const ANIM_STATE* s) {
  return (s->flag_word1 & (ANIM_FIRST_HAND_BIT | ANIM_SECOND_HAND_BIT)) ? 1 : 0;
}
inline int32_t Anim_IsStateFlag20000000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AllSetA(s, 0x20000000u);
}

// Word B.
inline int32_t Anim_IsStateFlag2Bit8Set(const ANIM_STATE* s) { return state_predicates_inline::AnySetB(s, 0x8u); }
inline int32_t Anim_IsStateFlag2Bit100Set(const ANIM_STATE* s) { return state_predicates_inline::AnySetB(s, 0x100u); }
inline int32_t Anim_IsStateFlag2Bit400Set(const ANIM_STATE* s) { return state_predicates_inline::AnySetB(s, 0x400u); }
inline int32_t Anim_IsStateFlag2Bit1000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AnySetB(s, 0x1000u);
}
inline int32_t Anim_IsStateFlag2Bit4000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AnySetB(s, 0x4000u);
}
inline int32_t Anim_IsStateFlag2Bit10000Set(const ANIM_STATE* s) {
  return state_predicates_inline::AnySetB(s, 0x10000u);
}

// Setters of word A.
inline void Anim_SetFirstHand(ANIM_STATE* s) {
  state_predicates_inline::WritePair(s, (s->flag_word1 & ~ANIM_SECOND_HAND_BIT) | ANIM_FIRST_HAND_BIT);
}
inline void Anim_SetSecondHand(ANIM_STATE* s) {
  state_predicates_inline::WritePair(s, (s->flag_word1 & ~ANIM_FIRST_HAND_BIT) | ANIM_SECOND_HAND_BIT);
}
// Bit 31 and bits 5..9 come from the value; every other bit is kept.
inline void Anim_SetMoveBits(ANIM_STATE* s, uint32_t value) {
  state_predicates_inline::WritePair(s, (s->flag_word1 & ~ANIM_MOVE_BITS) | (value & ANIM_MOVE_BITS));
}

// Categories of the current state.
inline int32_t Anim_IsInCategory02To04(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x02) | InCategory(s, 0x03) | InCategory(s, 0x04);
}
inline int32_t Anim_IsInCategory0aOr0b(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x0a) | InCategory(s, 0x0b);
}
inline int32_t Anim_IsInCategory14Or15(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x14) | InCategory(s, 0x15);
}
inline int32_t Anim_IsInCategoryGroupC(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x0c) | InCategory(s, 0x15) | InCategory(s, 0x1e) | InCategory(s, 0x1f) | InCategory(s, 0x20);
}
inline int32_t Anim_IsInCategory24Or25(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x24) | InCategory(s, 0x25);
}
inline int32_t Anim_IsInCategoryGroupD(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x26) | InCategory(s, 0x2f) | InCategory(s, 0x34);
}
inline int32_t Anim_IsInCategory29(const ANIM_STATE* s) { return state_predicates_inline::InCategory(s, 0x29); }
inline int32_t Anim_IsInCategory31Or32(const ANIM_STATE* s) {
  using namespace state_predicates_inline;
  return InCategory(s, 0x31) | InCategory(s, 0x32);
}

// Condition slot 8 of the named-script conditions: with argument 0, 1 when
// busy bit 0x40 is clear; with any other argument, 1 when busy bit 0x20 is
// set. 0 for an actor without a state record.
int32_t Player_ScriptCondStateBusy(const GAME_ACTOR* actor, int32_t argument);

// The physics facing plus the turn of the animation player's root
// rotation (the planar heading of its turned forward axis), kept to 16
// bits: the way the body faces once the current clip's root turn is done.
// 0 without a physics record; the physics facing without a pose.
int32_t Anim_GetRootMotionFacing(const GAME_ACTOR* actor);
