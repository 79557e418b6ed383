// The named-script commands whose code belongs to the behaviour modules:
// the flag, status, wait, value and lock commands, the angle operand, the
// condition call and the two waiting jumps. Each is an entry of the
// interpreter's operation table (script_operations.h), called with (actor,
// record, operand flags = the command's second word, command word) after
// the cursor has moved past the command; byte 2 of the command word is a
// skip length in words, counted from the command. The first flag word of
// commands 3-5 is the record's modes word, the second (command 28) its
// flag_word2.
//
// Operands are read with Player_ScriptReadWord, so a script whose operands
// or skip leave the command area ends. A waiting jump whose condition is
// false steps back onto its own command, sets the wait mark and clears the
// time left in the pass (the record's budget, with the step time after it
// for command 29), so the command runs again next frame. A condition index
// outside the 16-entry table ends the script. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct NAMED_SCRIPT_RECORD;

constexpr uint32_t SCRIPT_STATUS_SKIP_WAITS = 1u << 4;
constexpr uint32_t SCRIPT_STATUS_BIT3 = 1u << 3;
constexpr float SCRIPT_WAIT_MIN = 0.001f;
constexpr float SCRIPT_WAIT_MAX = 100.0f;

// Operand flags of the angle operand.
constexpr uint32_t SCRIPT_ANGLE_TO_BASKET = 0x4u;
constexpr uint32_t SCRIPT_ANGLE_TO_ASSIGNMENT = 0x8u;
constexpr uint32_t SCRIPT_ANGLE_TO_NEAREST_OPPONENT = 0x10u;
constexpr uint32_t SCRIPT_ANGLE_TO_BALL_HOLDER = 0x20u;
constexpr uint32_t SCRIPT_ANGLE_FACING = 0x40u;
constexpr uint32_t SCRIPT_ANGLE_ROOT_FACING = 0x80u;
constexpr uint32_t SCRIPT_ANGLE_STORED = 0x100u;
constexpr uint32_t SCRIPT_ANGLE_STICK = 0x200u;
constexpr uint32_t SCRIPT_ANGLE_ZERO = 0x400u;
constexpr uint32_t SCRIPT_ANGLE_ABSOLUTE = 0x800u;
constexpr uint32_t SCRIPT_ANGLE_ALT_UNLESS_HAND = 0x1000u;
constexpr uint32_t SCRIPT_ANGLE_ALT_RIGHT_HANDED = 0x2000u;
constexpr uint32_t SCRIPT_ANGLE_ALT_SIDE = 0x4000u;
constexpr uint32_t SCRIPT_ANGLE_REGISTER_1 = 0x8000u;
constexpr uint32_t SCRIPT_ANGLE_REGISTER_2 = 0x10000u;
constexpr uint32_t SCRIPT_ANGLE_REGISTER_3 = 0x20000u;
constexpr uint32_t SCRIPT_ANGLE_FLOAT = 0x40000u;

void Player_ScriptOrFlags(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);      // 3
void Player_ScriptSetLowFlags(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 4
void Player_ScriptClearFlags(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);   // 5
void Player_ScriptClearStatus8(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 7
// The time left in the pass := preset time 1 (flag bit 0), 2 (bit 1) or
// the next word, held to [0.001, 100].
void Player_ScriptSetWait(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 15
void Player_ScriptSetValue(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 16
// One angle operand in degrees as a 16-bit angle (rounded half away from
// zero); with SCRIPT_ANGLE_ABSOLUTE the base facing plus the angle, also
// stored as the record's requested facing.
int32_t Player_ScriptReadAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags);
void Player_ScriptOpReadAngle(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 19
void Player_ScriptSetLockBits(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 20
// Reads the condition index and its three arguments and answers the
// condition; 0 with the script ended for an index outside the table.
int32_t Player_ScriptCallCondition(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record);
void Player_ScriptOpCallCondition(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 21
void Player_ScriptJumpIf(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 24
void Player_ScriptSetLowFlags2(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 28
void Player_ScriptWaitSkip(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t flags, uint32_t word);  // 29

// The interpreter's call at a script's end: the word is zeroed, assist bit
// 0x4000 and state flag bits 12 and 30 cleared, the behaviour hint 0; in
// category 0x41 the stack's event time becomes now and its companion now +
// 5 s (+ 3 s on the defence).
void Player_OnScriptEnd(GAME_ACTOR* actor, int32_t* word);
