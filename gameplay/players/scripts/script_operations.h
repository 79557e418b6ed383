// The named-script operation table (33 entries, chosen by bits 24..31 of
// the command word) and the condition table (16 entries), the play and
// flow-control operations, the clip-slot lookups, the resolution of the
// named-script table and two timing helpers of the movement operations.
//
// The behaviour modules' commands (flags, status, wait, value, angle, lock,
// condition call and the waiting jumps) are theirs (behavior/
// script_commands.h); the entry of the decision code's operation (6, not
// built) does nothing; a command word beyond the table ends the script.
// Every inline operand and every jump target is checked against the
// command area: a script that would read or jump outside it ends.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct ANIM_CLIP;
struct NAMED_SCRIPT_RECORD;

constexpr int32_t SCRIPT_OPERATION_COUNT = 33;
constexpr int32_t SCRIPT_CONDITION_COUNT = 16;
constexpr int32_t SCRIPT_PLAYER_HASH_COUNT = 51;

typedef void (*SCRIPT_OPERATION)(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
typedef int32_t (*SCRIPT_CONDITION)(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);

extern const SCRIPT_OPERATION SCRIPT_OPERATION_TABLE[SCRIPT_OPERATION_COUNT];
extern const SCRIPT_CONDITION SCRIPT_CONDITION_TABLE[SCRIPT_CONDITION_COUNT];
// Player-name hashes for the player condition; the shipped set names none.
extern const uint32_t SCRIPT_PLAYER_HASHES[SCRIPT_PLAYER_HASH_COUNT];

// The next inline word at the cursor, which moves past it: 1, or 0 with the
// script ended (cursor null) when the word lies outside the command area.
int32_t Player_ScriptReadWord(NAMED_SCRIPT_RECORD* record, uint32_t* out);
int32_t Player_ScriptReadFloat(NAMED_SCRIPT_RECORD* record, float* out);
// Moves the cursor to a command-area offset, or ends the script when the
// offset leaves no room for a command.
void Player_ScriptJumpTo(NAMED_SCRIPT_RECORD* record, uint32_t offset);

// The operands of a play command by its argument bits f: the start s and
// time t (presets or inline floats), the slot m and the other slot l
// (inline words unless bit 2; l is an alternative slot with bit 4, a
// handedness slot with bit 5, else m; without slots both are the own clip's
// -2, and other negative slots become 0), the multi-actor part (1..3 for
// bits 9..11, else 0) and the extra play word (bit 3). 1, or 0 when an
// inline read ended the script.
struct SCRIPT_PLAY_OPERANDS {
  float start;
  float time;
  int32_t slot;
  int32_t other_slot;
  int32_t alternative;  // other_slot is the alternative slot
  int32_t handed;       // other_slot is the handedness slot
  int32_t part;
  int32_t extra;
};
int32_t Player_DecodePlayOperands(NAMED_SCRIPT_RECORD* record, uint32_t f, SCRIPT_PLAY_OPERANDS* out);
void Player_ScriptOpPlay(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t f, uint32_t word);
void Player_ScriptOpJump(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpClearVelocity(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpJumpIf(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpJumpIfNot(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpCall(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpReturn(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);
void Player_ScriptOpCompare(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t f, uint32_t word);
// The entry of the operations left to the player AI: nothing happens.
void Player_ScriptOpPending(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, uint32_t argument, uint32_t word);

int32_t Player_ScriptCondPlayerIs(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);
// The entry of the conditions left to the player AI and the court
// evaluation, and of the slots nothing fills: never holds. (The
// animation layer's two conditions, Anim_ScriptCondAlways and
// Anim_ScriptCondSideOfTeam, have no slot of their own in the table.)
int32_t Player_ScriptCondPending(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);

const ANIM_CLIP* Player_GetScriptClip(const NAMED_SCRIPT_RECORD* record);
const ANIM_CLIP* Player_GetPendingScriptClip(const NAMED_SCRIPT_RECORD* record);
// Runs the handlers of the clip's events at or before t (not 42 and 43).
void Player_RunScriptClipEvents(GAME_ACTOR* actor, const ANIM_CLIP* clip, float t);

// Every row: -1, then the offset of the first blob entry of its hash whose
// offset lies inside the command area.
void Player_ResolveNamedScripts();
float Player_GetScriptRateForSpeed(const NAMED_SCRIPT_RECORD* record, const GAME_ACTOR* actor);
void Player_SetScriptApexHeight(NAMED_SCRIPT_RECORD* record, const GAME_ACTOR* target, int32_t use_target);
