// The roster database as the rest of the game reaches it before rosters
// are built: no roster buffer exists and no roster is installed, so no
// address lies inside the roster and there is nothing to mark edited. No
// roster handler is registered, so a loaded "roster.iff" installs nothing.
#pragma once
#include <cstdint>

// 1 when the address lies in the roster buffer (start up to start +
// capacity); always 0 without a buffer.
int32_t RosterData_ContainsAddress(const void* address);
// Marks the installed roster as edited; nothing without one.
void RosterData_MarkRosterChanged();

// Starts the roster module: clears the roster state.
void RosterData_Init();
// 1 once a roster has been installed from a loaded package; 0 here.
int32_t RosterData_IsLoaded();
void RosterData_InitAccessors();
