// The replay store's capture buffer: the piece of the store that capture
// writes into, and the control that lets another owner borrow it. Stopping
// capture unlinks the buffer from the store and hands it out; while it is
// out the store does not touch it, capture cannot resume (the resume is
// refused) and the kept pieces stay as they are; re-linking gives it back
// to the store. Capture runs while the mark capture is switched on
// (capture_mark_ops.h): stopping switches it off and a resume switches it
// on again.
//
// No match creates a capture store yet: without one there is no buffer to
// hand out (null, size 0), re-linking has nothing to do (1) and capture
// has nothing to resume into (refused). Main thread only.
#pragma once
#include <cstdint>

struct REPLAY_CAPTURE_STORE {
  uint8_t* buffer;   // the capture buffer; null: no store
  uint32_t size;
  int32_t linked;    // 0 while handed out by Replay_StopCapture
  uint32_t written;  // bytes captured into the buffer so far
  int32_t stops;     // buffers handed out
  int32_t relinks;   // buffers taken back
};

// The store over a caller-owned buffer (linked, nothing written, capture
// off); null or size 0 removes it.
void Replay_AttachCaptureStore(uint8_t* buffer, uint32_t size);
const REPLAY_CAPTURE_STORE& Replay_GetCaptureStore();

// Stops capture; the linked buffer, unlinked, or null (no store, or the
// buffer is out already).
uint8_t* Replay_StopCapture();
uint32_t Replay_GetCaptureBufferSize();
// Links a handed-out buffer back; 1 on success or when nothing was out.
int32_t Replay_RelinkStorePiece();
// Ends capture where it stands (the buffer stays linked); 1 when it ran.
int32_t Replay_EndCapture();
// 1 when capture runs afterwards; 0 without a store or while the buffer
// is out.
int32_t Replay_ResumeCapture();
