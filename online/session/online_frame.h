// The online services as the main loop calls them. Without an online
// session this machine plays alone: its input is always present (status 1,
// "in step"), no slot but none is in use, no game is in progress, every
// sync point is reached at once, nothing is pending, shown or drawn.
#pragma once
#include <cstdint>

#include "online/input/controller_slots.h"

struct MENU_PROCESS;
class CONTROLLERMANAGER;

struct ONLINE_PEER_STATE {
  int32_t status;  // 1 all input present, 0 waiting, else out of step
  int32_t first;
  int32_t second;
};

constexpr int32_t ONLINE_MACHINE_SLOTS = 10;

// Reads this machine's controller slots through the manager first.
void Online_SendLocalInput(uint32_t camera_value, uint8_t random_byte, float seconds,
                           CONTROLLERMANAGER* manager);
void Online_ReceivePeerInput(ONLINE_PEER_STATE* state);
void Online_Stalling(int32_t waiting, int32_t first, float seconds, int32_t second);
void Online_CollectPeerLag(float seconds, uint32_t words[ONLINE_MACHINE_SLOTS]);
int32_t Online_GetPeerLagLimit();
int32_t Online_GetLocalMachineIndex();
void Online_RemoveMachine(int32_t slot, int32_t reason);
void Online_DropAllMachines();
void Online_UpdateSessionClock(MENU_PROCESS* process);
void Online_FlushPendingStats();
void Online_UpdatePresence(float seconds);
void Online_UpdateMenus(float seconds);
void Online_DrawStatusIcon();
void Online_MarkSyncPoint(int32_t index);
int32_t Online_IsSyncPointReached(int32_t index);
// Offline every sync point is reached: consuming and signalling keep nothing.
void Online_ConsumeSyncPoint(int32_t index);
void Online_SignalSyncPoint(int32_t index);
int32_t OnlineFranchise_UpdateClient(MENU_PROCESS* process);

// The session's peer table as the exchange reads it. A session in progress
// (the online layer, or a test) sets what its machines report; without
// one the answers above hold.
struct ONLINE_SESSION_VIEW {
  ONLINE_PEER_STATE peer_state;
  uint32_t lag_words[ONLINE_MACHINE_SLOTS];
  int32_t local_machine;
  int32_t removed[ONLINE_MACHINE_SLOTS];  // reason, 0 when not removed
  int32_t dropped_all;
  uint32_t inputs_sent;
  uint8_t last_random_byte;
};
ONLINE_SESSION_VIEW& Online_GetSessionView();
void Online_ResetSessionView();
