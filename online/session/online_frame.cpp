/*
 * Holds one session view that the main loop's calls read and update; calls with nothing to do are
 * empty or return a constant. The view is reset on first access, so the first reader gets the
 * offline defaults without a start-up call. Sending input only updates local bookkeeping, while
 * the peer state handed back is whatever the view holds.
 */
#include "online/session/online_frame.h"

#include <cstring>

namespace online_frame_local {

ONLINE_SESSION_VIEW view;
int32_t view_ready = 0;

ONLINE_SESSION_VIEW& View() {
  if (!view_ready) Online_ResetSessionView();
  return view;
}

}  // namespace online_frame_local

ONLINE_SESSION_VIEW& Online_GetSessionView() { return online_frame_local::View(); }

void Online_ResetSessionView() {
  std::memset(&online_frame_local::view, 0, sizeof(online_frame_local::view));
  // The clear above leaves status 0, which means waiting, so it must be set to 1 afterwards.
  online_frame_local::view.peer_state = {1, 0, 0};
  // Set here too, so that values written after an explicit reset are not wiped by the first View()
  // call.
  online_frame_local::view_ready = 1;
}

void Online_SendLocalInput(uint32_t camera_value, uint8_t random_byte, float, CONTROLLERMANAGER* manager) {
  Online_ReadControllerSlots(manager);
  Online_RecordCameraHeading(camera_value);
  ONLINE_SESSION_VIEW& v = online_frame_local::View();
  ++v.inputs_sent;
  v.last_random_byte = random_byte;
}

void Online_ReceivePeerInput(ONLINE_PEER_STATE* state) {
  if (state) *state = online_frame_local::View().peer_state;
}

void Online_Stalling(int32_t, int32_t, float, int32_t) {}

void Online_CollectPeerLag(float, uint32_t words[ONLINE_MACHINE_SLOTS]) {
  // The array bound in the parameter is not enforced by the language: the caller must pass room
  // for ten words.
  std::memcpy(words, online_frame_local::View().lag_words, sizeof(uint32_t) * ONLINE_MACHINE_SLOTS);
}

int32_t Online_GetPeerLagLimit() { return 360; }
int32_t Online_GetLocalMachineIndex() { return online_frame_local::View().local_machine; }

void Online_RemoveMachine(int32_t slot, int32_t reason) {
  if (slot < 0 || slot >= ONLINE_MACHINE_SLOTS) return;
  ONLINE_SESSION_VIEW& v = online_frame_local::View();
  // A reason of 0 would read as not removed. The lag word is cleared as well, so the slot adds no
  // lag to the next collection.
  v.removed[slot] = reason;
  v.lag_words[slot] = 0;
}

void Online_DropAllMachines() {
  ONLINE_SESSION_VIEW& v = online_frame_local::View();
  v.dropped_all = 1;
  // The removal reasons stay as they were; this path changes just the flag and the lag words.
  std::memset(v.lag_words, 0, sizeof(v.lag_words));
}

void Online_UpdateSessionClock(MENU_PROCESS*) {}
void Online_FlushPendingStats() {}
void Online_UpdatePresence(float) {}
void Online_UpdateMenus(float) {}
void Online_DrawStatusIcon() {}
void Online_MarkSyncPoint(int32_t) {}
int32_t Online_IsSyncPointReached(int32_t) { return 1; }
void Online_ConsumeSyncPoint(int32_t) {}
void Online_SignalSyncPoint(int32_t) {}
int32_t OnlineFranchise_UpdateClient(MENU_PROCESS*) { return 0; }
