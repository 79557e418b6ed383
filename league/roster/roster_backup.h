// The pristine roster backup: an optional second 2,227,200-byte buffer
// holding a roster as it was before the user changed it, taken while the
// installed roster is still pristine (or forced) or loaded from a stored
// roster, and handed out as copies in stored (self-relative) form. While
// valid the buffer's pointers are fixed up for the buffer itself.
//
// Without a valid backup a copy leaves its destination untouched: callers
// still test RosterData_IsRosterBackupValid first. A stored blob that
// fails the roster check is refused and leaves the backup invalid. The
// buffer comes from the main heap. Main thread only.
#pragma once
#include <cstdint>

struct ROSTERDATA;

uint32_t RosterData_GetBlobSize();
// A new buffer starts invalid; an existing one is kept as it is.
void RosterData_AllocRosterBackup();
void RosterData_FreeRosterBackup();
int32_t RosterData_IsRosterBackupValid();
// Copies a stored blob in and fixes it up: valid 1 on success, else 0.
void RosterData_LoadRosterBackup(const void* stored_blob);
// 0 without buffer, without an installed roster, or (unless force) when
// the installed roster is no longer pristine; else 1 with a valid backup.
int32_t RosterData_TakeRosterBackup(int32_t force);
// The backup's 2,227,200 bytes in stored form; first taken from the
// installed roster when none is valid and that roster is pristine.
void RosterData_CopyRosterBackup(void* destination);
