/*
 * Keeps one heap block laid out as a replay document and steers recording into its stream.
 * Creation builds the document, resets the stream and leaves recording off; starting sets
 * recording_enabled, and the next Replay_BeginRecordedFrame sets frames_recorded, which opens the
 * event, state and keyframe wrappers. Setup records are taken only between a reset and the first
 * frame. Hold reasons are bits kept outside the recorder, and releasing the last one resumes
 * recording. The document in the slot can be swapped and its stream detached, so it need not be
 * the recorder's own.
 */
#include "presentation/replay/replay_recorder.h"

#include <cstring>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "gameplay/coach/capture_marks.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/roster/roster_snapshot.h"
#include "league/roster/uniform_lookup.h"
#include "presentation/replay/replay_stream.h"

namespace replay_recorder_local {

REPLAY_RECORDER g_recorder{};
REPLAY_RECORDER_SERVICES g_services{};
// One bit for each hold reason. Clearing or destroying the recorder leaves these bits as they are.
uint32_t g_holds = 0;
constexpr uint32_t kFileHash = 0x52524543u;  // this file's allocations

void SetSynced(int32_t on) {
  if (g_services.GameMode_SetReplayRecording) g_services.GameMode_SetReplayRecording(on);
}
void SetInstantStream(REPLAY_STREAM* s) {
  if (g_services.Replay_SetInstantReplayStream) g_services.Replay_SetInstantReplayStream(s);
}
void CancelClipRead() {
  if (g_services.Replay_CancelClipRead) g_services.Replay_CancelClipRead();
}
// Rounds up to a multiple of 4, so 130 becomes 132 and 132 stays; this keeps the roster and the
// stream on 4-byte offsets.
uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

// The wrappers write only between a begun and an ended recorded frame.
REPLAY_STREAM* Recording() { return g_recorder.frames_recorded ? g_recorder.stream : nullptr; }

const REPLAY_RECORD_SERVICES kRecordServices = [] {
  REPLAY_RECORD_SERVICES s;
  s.link = &Replay_LinkChannel;
  s.unlink = &Replay_UnlinkChannel;
  s.is_capturing = &Replay_IsCapturing;
  s.record_setup = &Replay_RecordSetup;
  s.record_event = &Replay_RecordEvent;
  s.record_state = &Replay_RecordState;
  s.reserve_state = &Replay_ReserveState;
  s.reserve_keyframe = &Replay_ReserveKeyframe;
  s.record_unchanged = &Replay_RecordUnchanged;
  return s;
}();

}  // namespace replay_recorder_local

namespace RRL = replay_recorder_local;

const REPLAY_RECORDER& Replay_GetRecorder() { return RRL::g_recorder; }
void Replay_SetRecorderServices(const REPLAY_RECORDER_SERVICES* services) {
  RRL::g_services = services ? *services : REPLAY_RECORDER_SERVICES{};
}
const REPLAY_RECORDER_SERVICES& Replay_GetRecorderServices() { return RRL::g_services; }
const REPLAY_RECORD_SERVICES& Replay_GetRecordServices() { return RRL::kRecordServices; }

// Lays the block out as header, settings, roster, stream. Both sizes are measured before anything
// is written, so a block that is too small is refused untouched.
REPLAY_DOCUMENT* Replay_BuildDocument(void* memory, uint32_t size) {
  if (!memory || size <= REPLAY_DOCUMENT_HEADER_SIZE) return nullptr;
  const TEAMDATA* home = GameMode_GetHomeTeam();
  const TEAMDATA* away = GameMode_GetAwayTeam();
  const UNIFORMDATA* home_uniform = home ? RosterData_GetDefaultTeamUniform(0, home) : nullptr;
  const UNIFORMDATA* away_uniform = away ? RosterData_GetDefaultTeamUniform(1, away) : nullptr;
  const STADIUMDATA* venue = GameMode_GetVenue();
  const uint32_t settings = RRL::Round4(GameMode_GetSettingsBlockSize());
  const uint32_t roster = RRL::Round4(RosterData_GetSnapshotSize(home, away, home_uniform, away_uniform, venue));
  // Worked out in 64 bits so that a shortage comes out negative instead of wrapping: 1000 bytes
  // with 600 of settings and 500 of roster give -156.
  const int64_t stream_size = static_cast<int64_t>(size) - settings - roster - REPLAY_DOCUMENT_HEADER_SIZE;
  if (stream_size <= 0) return nullptr;
  uint8_t* base = static_cast<uint8_t*>(memory);
  REPLAY_DOCUMENT* d = static_cast<REPLAY_DOCUMENT*>(memory);
  std::memset(d, 0, sizeof *d);
  d->total_size = size;
  d->settings_size = settings;
  d->settings = base + REPLAY_DOCUMENT_HEADER_SIZE;
  d->roster_size = roster;
  d->roster = base + REPLAY_DOCUMENT_HEADER_SIZE + settings;
  uint8_t* stream_at = base + REPLAY_DOCUMENT_HEADER_SIZE + settings + roster;
  d->block_a = stream_at;
  d->block_b = stream_at;
  d->stream_size = static_cast<uint32_t>(stream_size);
  std::memset(d->settings.get(), 0, settings);
  GameMode_WriteSettingsBlock(d->settings.get());
  RosterData_BuildSnapshot(home, away, home_uniform, away_uniform, venue, d->roster.get());
  REPLAY_STREAM* stream = Replay_InitStream(stream_at, d->stream_size);
  if (!stream) return nullptr;
  Replay_SetDocumentStream(d, stream);
  d->historic = 0;
  return d;
}

// Forgets the block without freeing it; Replay_DestroyRecorder is the call that gives the memory
// back.
void Replay_ClearRecorder() { RRL::g_recorder = REPLAY_RECORDER{}; }

// With no size or no heap nothing is allocated, and the answer is whether a block already exists.
// A failed build frees the block again and answers 0.
int32_t Replay_CreateRecorder(int32_t size, KZHEAPINTERFACE* heap) {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (size <= 0 || !heap) return r.buffer ? 1 : 0;
  r.heap = heap;
  r.buffer_size = static_cast<uint32_t>(size);
  r.buffer = static_cast<uint8_t*>(heap->Alloc(r.buffer_size, 4, KZHEAP_PLACEMENT_DEFAULT, RRL::kFileHash, __LINE__));
  r.document = r.buffer ? Replay_BuildDocument(r.buffer, r.buffer_size) : nullptr;
  if (!r.document) {
    if (r.buffer) heap->Free(r.buffer, RRL::kFileHash, __LINE__);
    r.buffer = nullptr;
    r.buffer_size = 0;
    return 0;
  }
  r.stream_memory = reinterpret_cast<uint8_t*>(r.document->stream.get());
  r.stream_size = r.document->stream_size;
  r.stream = r.document->stream.get();
  // The game index sits above the flag bit: index 3 is stored as 1 | 3 << 1 = 7.
  if (GameMode_GetPlayType() == 8)
    r.document->historic = 1u | static_cast<uint32_t>(GameMode_GetHistoricGameIndex()) << 1;
  RRL::SetInstantStream(r.stream);
  Replay_ResetRecording();
  return 1;
}

void Replay_DestroyRecorder() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  // The instant replay lets go of the stream before its memory is freed. The free goes by
  // r.buffer, since r.document may be a document someone else put in the slot.
  RRL::SetInstantStream(nullptr);
  if (r.buffer && r.heap) r.heap->Free(r.buffer, RRL::kFileHash, __LINE__);
  r = REPLAY_RECORDER{};
}

void Replay_ResetRecording() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (RRL::g_services.Replay_ResetCaptureRequests) RRL::g_services.Replay_ResetCaptureRequests();
  r.frames_recorded = 0;
  r.recording_enabled = 0;
  REPLAY_STREAM* s = r.document ? r.document->stream.get() : nullptr;
  Replay_ResetStream(s);
  // Resetting the stream wipes its key channel list, and the stream takes key channels only in its
  // setup phase, so they are added again here. An id with no linked channel is skipped.
  for (int32_t i = 0; s && i < r.key_channel_count; ++i) {
    REPLAY_CHANNEL* ch = Replay_FindChannel(r.key_channels[i]);
    if (ch) Replay_AddKeyChannel(s, ch);
  }
  RRL::SetSynced(0);
  RRL::CancelClipRead();
}

// The setup hook runs after the reset, which erases earlier setup records and reopens the setup
// phase.
void Replay_RestartRecording(int32_t no_marks) {
  Replay_ResetRecording();
  if (!no_marks && RRL::g_services.Replay_WriteInstantReplaySetup) RRL::g_services.Replay_WriteInstantReplaySetup();
}

// Only permits recording: the wrappers go on refusing until Replay_BeginRecordedFrame sets
// frames_recorded. Frames already in the stream are kept.
void Replay_StartRecording() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (r.document && r.document->stream) {
    r.recording_enabled = 1;
    RRL::SetSynced(1);
  }
  RRL::CancelClipRead();
}

// The open frame is thrown away, while finished frames stay in the stream. With frames_recorded
// cleared, a later Replay_EndRecordedFrame for that frame answers 0.
void Replay_StopRecording() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  Replay_AbortFrame(r.stream);
  r.frame_value = 0;
  r.recording_enabled = 0;
  r.frames_recorded = 0;
  RRL::SetSynced(0);
}

int32_t Replay_IsCapturing() { return RRL::g_recorder.recording_enabled; }

// frames_recorded is a flag, not a count. The result tells that recording is on, not that a frame
// opened: the stream refuses a length that isn't positive, and the wrappers then return null.
int32_t Replay_BeginRecordedFrame(uint32_t value, float seconds) {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (r.recording_enabled) r.frames_recorded = 1;
  else if (!r.frames_recorded) return 0;
  Replay_BeginFrame(r.stream, value, seconds);
  r.frame_value = value;
  return r.frames_recorded;
}

int32_t Replay_EndRecordedFrame() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (!r.frames_recorded) return 0;
  Replay_EndFrame(r.stream);
  r.frame_value = 0;
  return r.frames_recorded;
}

uint32_t Replay_GetRecordedFrameValue() { return RRL::g_recorder.frame_value; }

// Skips the Recording() test because setup records come before the first frame; the stream itself
// refuses them once that frame has begun.
int32_t Replay_RecordSetup(REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  return Replay_WriteSetupRecord(RRL::g_recorder.stream, channel, data, length) ? 1 : 0;
}
// The address returned lies in the ring, so it holds only until later records overwrite it.
void* Replay_RecordEvent(REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  REPLAY_STREAM* s = RRL::Recording();
  return s ? Replay_WriteEventRecord(s, channel, data, length) : nullptr;
}
void* Replay_RecordState(REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  REPLAY_STREAM* s = RRL::Recording();
  return s ? Replay_WriteStateRecord(s, channel, data, length) : nullptr;
}
// Passing null data makes the stream zero the payload, which the caller then fills in place.
void* Replay_ReserveState(REPLAY_CHANNEL* channel, uint32_t length) {
  REPLAY_STREAM* s = RRL::Recording();
  return s ? Replay_WriteStateRecord(s, channel, nullptr, length) : nullptr;
}
void* Replay_ReserveKeyframe(REPLAY_CHANNEL* channel, uint32_t length) {
  REPLAY_STREAM* s = RRL::Recording();
  return s ? Replay_WriteKeyframeRecord(s, channel, nullptr, length) : nullptr;
}
// Playback looks back past unchanged records for the last keyframe. Unless it is a key channel, a
// channel with neither record in a frame on the way gets no pair, so it has to write one or the
// other every frame.
int32_t Replay_RecordUnchanged(REPLAY_CHANNEL* channel) {
  REPLAY_STREAM* s = RRL::Recording();
  return s ? Replay_WriteUnchangedRecord(s, channel) : 0;
}

REPLAY_DOCUMENT* Replay_GetLiveDocument() {
  REPLAY_DOCUMENT* d = RRL::g_recorder.document;
  return d && d->stream ? d : nullptr;
}
REPLAY_STREAM* Replay_GetLiveStream() {
  REPLAY_DOCUMENT* d = RRL::g_recorder.document;
  return d ? d->stream.get() : nullptr;
}
uint32_t Replay_GetLiveDocumentSize() {
  const REPLAY_DOCUMENT* d = Replay_GetLiveDocument();
  return d ? d->total_size : 0;
}
// Reports the recorder's own stream memory, even while the stream is detached or another document
// is in the slot.
uint32_t Replay_GetStreamCapacity() { return RRL::g_recorder.stream_memory ? RRL::g_recorder.stream_size : 0; }
REPLAY_STREAM* Replay_GetDocumentStream(const REPLAY_DOCUMENT* d) { return d ? d->stream.get() : nullptr; }
uint8_t* Replay_GetDocumentRoster(const REPLAY_DOCUMENT* d) { return d ? d->roster.get() : nullptr; }
uint32_t Replay_GetDocumentSettingsSize(const REPLAY_DOCUMENT* d) { return d ? d->settings_size : 0; }
uint32_t Replay_GetDocumentSize(const REPLAY_DOCUMENT* d) { return d ? d->total_size : 0; }
uint32_t Replay_GetDocumentHeaderSize() { return REPLAY_DOCUMENT_HEADER_SIZE; }

// Replay_BuildDocument points both blocks at the stream's start as empty blocks; setting a stream
// clears those pointers.
void Replay_SetDocumentStream(REPLAY_DOCUMENT* d, REPLAY_STREAM* stream) {
  if (!d) return;
  d->stream = stream;
  d->block_a = nullptr;
  d->block_b = nullptr;
}

uint8_t* Replay_DetachLiveStream() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  // Acts only when the slot's stream is the recorder's own memory, so a document put in from
  // elsewhere keeps its stream. The memory's address is returned either way.
  if (r.document && r.stream_memory &&
      reinterpret_cast<uint8_t*>(r.document->stream.get()) == r.stream_memory) {
    Replay_AbortFrame(r.document->stream.get());
    r.frame_value = 0;
    r.recording_enabled = 0;
    r.frames_recorded = 0;
    RRL::SetSynced(0);
    RRL::SetInstantStream(nullptr);
    r.document->stream = nullptr;
    r.stream = nullptr;
  }
  return r.stream_memory;
}

// Starts the stream anew over the recorder's memory, so nothing recorded before the detach
// survives. Answers 1 without doing anything when there is no document or a stream is already
// attached.
int32_t Replay_AttachLiveStream() {
  REPLAY_RECORDER& r = RRL::g_recorder;
  if (!r.document || r.document->stream) return 1;
  REPLAY_STREAM* s = Replay_InitStream(r.stream_memory, r.stream_size);
  if (!s) return 0;
  r.document->stream = s;
  // Needs the document's stream set first, since the reset finds the stream through the document.
  Replay_ResetRecording();
  r.stream = s;
  RRL::SetInstantStream(s);
  return 1;
}

REPLAY_DOCUMENT* Replay_PutRecorderDocument(REPLAY_DOCUMENT* document) {
  REPLAY_RECORDER& r = RRL::g_recorder;
  REPLAY_DOCUMENT* was = r.document;
  // The recorder's own document starts at the first byte of its buffer, so it can always be found
  // again from there.
  REPLAY_DOCUMENT* own = r.buffer ? reinterpret_cast<REPLAY_DOCUMENT*>(r.buffer) : nullptr;
  r.document = document ? document : own;
  r.stream = r.document ? r.document->stream.get() : nullptr;
  RRL::SetInstantStream(r.stream);
  return was;
}

// Reasons 1 and 2 drop only the open frame, 5 turns recording off, and the others close the open
// capture marks. Holding a reason twice still takes one release, as each is a single bit.
void Replay_HoldCapture(int32_t reason) {
  if (reason < 0 || reason >= REPLAY_CAPTURE_HOLD_REASONS) return;
  RRL::g_holds |= 1u << reason;
  if (RRL::g_services.Replay_SetInstantReplayCaptureHeld) RRL::g_services.Replay_SetInstantReplayCaptureHeld(1);
  if (reason == 1 || reason == 2) {
    Replay_AbortFrame(Replay_GetLiveStream());
  } else if (reason == 5) {
    Replay_StopRecording();
    Replay_AbortFrame(Replay_GetLiveStream());
  } else {
    GameType_CloseOpenCaptureMarks(1);
  }
  // The players' recorder writes its cut marker two gameplay steps on.
  Player_SetReplayFlag(1);
}

void Replay_ReleaseCapture(int32_t reason) {
  if (reason < 0 || reason >= REPLAY_CAPTURE_HOLD_REASONS) return;
  RRL::g_holds &= ~(1u << reason);
  // Holds 2 and 5 make 4 | 32 = 36; releasing 5 leaves 4, so capture stays held until 2 goes too.
  if (RRL::g_holds) return;
  if (RRL::g_services.Replay_SetInstantReplayCaptureHeld) RRL::g_services.Replay_SetInstantReplayCaptureHeld(0);
  // Recording is off here after reason 5, for example; it carries on in the same stream without a
  // reset.
  if (!RRL::g_recorder.recording_enabled) Replay_StartRecording();
}

// Drops the bits only: the instant replay isn't told and recording isn't restarted.
void Replay_ClearCaptureHolds() { RRL::g_holds = 0; }
uint32_t Replay_GetCaptureHolds() { return RRL::g_holds; }
