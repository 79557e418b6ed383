/*
 * Tracks a caller-owned capture buffer that Replay_StopCapture lends out and
 * Replay_RelinkStorePiece takes back. The linked flag tells who holds it, and Replay_ResumeCapture
 * refuses while it is clear.
 */
#include "presentation/replay/capture_store.h"

#include "presentation/replay/replay_recorder.h"

namespace capture_store_local {
REPLAY_CAPTURE_STORE store = {};
}  // namespace capture_store_local

namespace CSL = capture_store_local;

void Replay_AttachCaptureStore(uint8_t* buffer, uint32_t size) {
  // Recording stops before the store is replaced, so it does not run on across the change of
  // buffer.
  Replay_StopRecording();
  CSL::store = {};
  if (!buffer || size == 0) return;
  CSL::store.buffer = buffer;
  CSL::store.size = size;
  CSL::store.linked = 1;
}

const REPLAY_CAPTURE_STORE& Replay_GetCaptureStore() { return CSL::store; }

uint8_t* Replay_StopCapture() {
  Replay_StopRecording();
  if (!CSL::store.buffer || !CSL::store.linked) return nullptr;
  CSL::store.linked = 0;
  ++CSL::store.stops;
  return CSL::store.buffer;
}

uint32_t Replay_GetCaptureBufferSize() { return CSL::store.buffer ? CSL::store.size : 0; }

int32_t Replay_RelinkStorePiece() {
  if (!CSL::store.buffer || CSL::store.linked) return 1;
  CSL::store.linked = 1;
  ++CSL::store.relinks;
  return 1;
}

int32_t Replay_EndCapture() {
  // Read before the stop, which ends the very state it reports.
  const int32_t ran = Replay_IsCapturing();
  Replay_StopRecording();
  return ran;
}

// Capture into a buffer another owner holds would write over its data.
int32_t Replay_ResumeCapture() {
  if (!CSL::store.buffer || !CSL::store.linked) return 0;
  Replay_StartRecording();
  return 1;
}
