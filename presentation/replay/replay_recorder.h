// The replay recorder: the one live replay document of a match (a 4 MB
// block from the main heap holding the game settings, a roster snapshot of
// the two teams and the stream that records the game), the once-a-frame
// bracket the match opens and closes around its updates, the wrappers every
// recording subsystem writes through (they refuse while nothing is being
// recorded), and the hold reasons that stop and restart recording.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/util/replay_channel.h"

class KZHEAPINTERFACE;
struct REPLAY_STREAM;

constexpr uint32_t REPLAY_RECORDER_SIZE = 0x400000;
constexpr uint32_t REPLAY_DOCUMENT_HEADER_SIZE = 56;
constexpr int32_t REPLAY_CAPTURE_HOLD_REASONS = 32;

// Saved in replay files and handed to the reel maker; pointer fields are
// self-relative in the saved form.
struct REPLAY_DOCUMENT {
  uint32_t reserved[2];
  uint32_t total_size;
  uint32_t settings_size;
  KZPTR32<uint8_t> settings;
  uint32_t roster_size;
  KZPTR32<uint8_t> roster;
  uint32_t block_a_size;
  KZPTR32<uint8_t> block_a;
  uint32_t block_b_size;
  KZPTR32<uint8_t> block_b;
  uint32_t stream_size;
  KZPTR32<REPLAY_STREAM> stream;
  uint32_t historic;  // bit 0 a historic matchup, bits 1-31 its game index
};
static_assert(sizeof(REPLAY_DOCUMENT) == REPLAY_DOCUMENT_HEADER_SIZE, "replay document header");
static_assert(offsetof(REPLAY_DOCUMENT, stream) == 48, "stream pointer");

struct REPLAY_RECORDER {
  uint8_t* buffer;
  uint32_t buffer_size;
  REPLAY_DOCUMENT* document;
  uint8_t* stream_memory;
  uint32_t stream_size;
  int32_t frames_recorded;
  int32_t recording_enabled;
  REPLAY_STREAM* stream;
  uint32_t frame_value;
  int32_t key_channel_count;
  uint16_t key_channels[16];
  KZHEAPINTERFACE* heap;
};
const REPLAY_RECORDER& Replay_GetRecorder();

// What the recorder tells the parts of the replays built later (the
// instant replay, the captures, the clip store); null entries do nothing.
struct REPLAY_RECORDER_SERVICES {
  void (*Replay_SetInstantReplayStream)(REPLAY_STREAM* stream) = nullptr;
  void (*Replay_SetInstantReplayCaptureHeld)(int32_t held) = nullptr;
  void (*Replay_WriteInstantReplaySetup)() = nullptr;
  void (*Replay_ResetCaptureRequests)() = nullptr;
  void (*Replay_CancelClipRead)() = nullptr;
  // The synced replay-recording setting of the game settings.
  void (*GameMode_SetReplayRecording)(int32_t on) = nullptr;
};
void Replay_SetRecorderServices(const REPLAY_RECORDER_SERVICES* services);
const REPLAY_RECORDER_SERVICES& Replay_GetRecorderServices();

// Document building over n bytes: settings, roster snapshot of the match's
// teams, uniforms and venue, and the stream over the rest; null when the
// stream would get no bytes or refuses.
REPLAY_DOCUMENT* Replay_BuildDocument(void* memory, uint32_t size);

void Replay_ClearRecorder();
int32_t Replay_CreateRecorder(int32_t size, KZHEAPINTERFACE* heap);
void Replay_DestroyRecorder();

void Replay_ResetRecording();
void Replay_RestartRecording(int32_t no_marks);
void Replay_StartRecording();
void Replay_StopRecording();
int32_t Replay_IsCapturing();
int32_t Replay_BeginRecordedFrame(uint32_t value, float seconds);
int32_t Replay_EndRecordedFrame();
uint32_t Replay_GetRecordedFrameValue();

int32_t Replay_RecordSetup(REPLAY_CHANNEL* channel, const void* data, uint32_t length);
void* Replay_RecordEvent(REPLAY_CHANNEL* channel, const void* data, uint32_t length);
void* Replay_RecordState(REPLAY_CHANNEL* channel, const void* data, uint32_t length);
void* Replay_ReserveState(REPLAY_CHANNEL* channel, uint32_t length);
void* Replay_ReserveKeyframe(REPLAY_CHANNEL* channel, uint32_t length);
int32_t Replay_RecordUnchanged(REPLAY_CHANNEL* channel);
// The wrappers and the channel list as the lower areas get them.
const REPLAY_RECORD_SERVICES& Replay_GetRecordServices();

REPLAY_DOCUMENT* Replay_GetLiveDocument();
REPLAY_STREAM* Replay_GetLiveStream();
uint32_t Replay_GetLiveDocumentSize();
uint32_t Replay_GetStreamCapacity();
REPLAY_STREAM* Replay_GetDocumentStream(const REPLAY_DOCUMENT* document);
uint8_t* Replay_GetDocumentRoster(const REPLAY_DOCUMENT* document);
uint32_t Replay_GetDocumentSettingsSize(const REPLAY_DOCUMENT* document);
uint32_t Replay_GetDocumentSize(const REPLAY_DOCUMENT* document);
uint32_t Replay_GetDocumentHeaderSize();
void Replay_SetDocumentStream(REPLAY_DOCUMENT* document, REPLAY_STREAM* stream);
uint8_t* Replay_DetachLiveStream();
int32_t Replay_AttachLiveStream();
// Puts a document into the recorder's slot (its stream becomes the live
// stream, nothing is initialised); null gives the recorder its own
// document back. The document that was in the slot.
REPLAY_DOCUMENT* Replay_PutRecorderDocument(REPLAY_DOCUMENT* document);

// Hold reasons 0..31 (others are ignored).
void Replay_HoldCapture(int32_t reason);
void Replay_ReleaseCapture(int32_t reason);
void Replay_ClearCaptureHolds();
uint32_t Replay_GetCaptureHolds();
