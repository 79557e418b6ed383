// Named animation scripts: the 44-row table that gameplay starts scripts
// by, the script blob, the start operations, the interpreter and the
// per-frame playback pass of the on-court players.
//
// The blob is a table file written by the project's script assembler: a
// 32-bit entry count, that many 8-byte entries {name hash, command offset},
// then the command area of 8-byte commands {command word, second word}
// with inline 32-bit operands between them. A blob is checked whole before
// it replaces the loaded one; a damaged one is refused and the loaded one
// stays. Without a blob (or with one that names no row) every row stays
// unresolved and every start returns 0.
//
// A script's end (a command clears the cursor) runs the behaviour modules'
// end call (Player_OnScriptEnd) with the record's scratch word.
//
// One interpreter call runs at most 51 commands and 51 passes, so a script
// that loops by jumps without waiting, or waits on a timed play that uses
// no time, ends the frame's pass instead of hanging it.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct NAMED_SCRIPT_RECORD;

constexpr int32_t NAMED_SCRIPT_COUNT = 44;
constexpr int32_t NAMED_SCRIPT_COMMAND_LIMIT = 51;
constexpr uint32_t NAMED_SCRIPT_BLOB_LIMIT = 64 * 1024;
constexpr const char16_t* NAMED_SCRIPT_FILE = u"DVD:namedscripts.dat";

struct NAMED_SCRIPT_ROW {
  const char16_t* name;
  int32_t script_offset;  // -1 until resolved
  uint32_t name_hash;
};

struct NAMED_SCRIPT_ENTRY {
  uint32_t name_hash;
  uint32_t command_offset;
};
static_assert(sizeof(NAMED_SCRIPT_ENTRY) == 8, "blob entry");

NAMED_SCRIPT_ROW* Player_GetNamedScriptRow(int32_t index);  // null outside 0..43

// 1 when the blob is whole (count, entries and a command area of whole
// words inside size) and now the loaded one; 0 with the old one kept.
// Rows are resolved again by Player_ResolveNamedScripts.
int32_t Player_LoadNamedScriptBlob(const uint8_t* bytes, uint32_t size);
// The same from a file; a missing file leaves no blob loaded.
int32_t Player_LoadNamedScriptFile(const char16_t* path);
const char* Player_GetNamedScriptError();
// The loaded blob: its count word (the idle return slot), its entries and
// its command area [begin, end). Without a blob the count word reads 0.
const uint32_t* Player_GetScriptBlobCountWord();
const NAMED_SCRIPT_ENTRY* Player_GetScriptBlobEntries();
const uint32_t* Player_GetScriptCommandArea();
const uint32_t* Player_GetScriptCommandEnd();
// The command-area position at a byte offset; null when the offset is not a
// whole word or leaves no room for one command.
const uint32_t* Player_GetScriptCommandAt(uint32_t offset);

int32_t Player_StartNamedScript(GAME_ACTOR* actor, int32_t index);
int32_t Player_StartNamedScriptWithTarget(GAME_ACTOR* actor, const struct ANIM_CLIP* clip, float a, float b,
                                          float rate, int32_t mode, int32_t index);
void Player_RunNamedScript(GAME_ACTOR* actor, NAMED_SCRIPT_RECORD* record, float slice);
// Runs the actor's script with the time when one runs, evaluates the pose
// from the animation player (the script's flight step as the layered
// evaluation's per-layer step, else after it) and aligns the actor.
void Player_StepNamedScript(GAME_ACTOR* actor, float time);
void Player_AdvancePlayerAnimations();
