// The controller manager as the main loop drives it. There are no input
// devices before the controller system is built: the ten user slots stay
// empty and no recorded input plays.
#pragma once
#include <cstdint>

struct MENU_PROCESS;

struct CONTROLLERMANAGER {
  int32_t poll_wanted;     // set by Controller_RequestPoll, taken by the update
  uint32_t frames_updated;
};

CONTROLLERMANAGER& Controller_GetManager();
void Controller_UpdateManager(MENU_PROCESS* process);
void Controller_UpdateRecordedInput(float seconds);
// Only when the controller system exists; it does not yet.
void Controller_RequestPoll();

// Start-up calls of controller management: no profile, bot filter, device
// or user slot exists yet, so the manager's reset clears only its own words.
void Controller_InitProfiles();
void Controller_InitBotFilter();
void Controller_InitManager();
void Controller_InitUserSlots(MENU_PROCESS* process);
