// The game-type snapshot: a 512-byte buffer with the rules (bytes 0-31),
// the current state entry (32-43) and the previous one (44-55), the rest 0.
// The league save copies it out and in; a resumed match reads it back into
// its game type at game start. Main thread only.
#pragma once
#include <cstdint>

constexpr uint32_t GAMETYPE_SNAPSHOT_SIZE = 512;

uint32_t GameType_GetSnapshotSize();
// The current game type into the buffer (nothing without one).
void GameType_SaveSnapshot();
// The buffer into the current game type when the local restore option is
// set: the rules into its block and the saved entries into its current and
// previous slots. 1 when read; 0 when not asked for, without a game type,
// or for a buffer that fails the checks (then nothing changes).
int32_t GameType_RestoreSnapshot();
// The started flag, then the restore.
void GameType_StartAndRestore();
void GameType_ExportSnapshot(void* destination);
// Refuses the whole block (0, the buffer kept) when it fails
// GameType_CheckSnapshot; else copies it in (1).
int32_t GameType_ImportSnapshot(const void* source);
// 1 for a block the import takes: all zeros (the buffer of a program that
// has ended no match yet, which restores nothing), or one that passes
// GameType_IsSnapshotValid. 0 for null.
int32_t GameType_CheckSnapshot(const void* source);
// What a block restored into a game type must be: 0 when it is null, a
// state id lies outside 0..20, a seconds value is not finite or negative,
// word 4 (players per side) is outside 1..5 or word 5 (presentation style)
// is above 12.
int32_t GameType_IsSnapshotValid(const uint8_t* block);
