// The temporary clip store: replay clips and the parked live recording as
// files on "TMP:" while a match runs. One work buffer as large as the live
// replay document plus the director-event history holds what a file step
// writes or reads; one output file per clip kind is created ahead of its
// clip; a small state machine runs one file operation at a time as
// commands of the file thread, whose completions arrive on the main thread
// (its per-frame poll, or the store's own waits). In an online game every
// step waits at synchronisation point 2 for the other machines.
//
// Clip files: a whole-document clip is the history block in its saved form
// followed by the live document byte for byte (its references are the live
// document's own addresses, so only this running program can read it back);
// a span clip is a replay stream built in the work buffer. A file read back
// is outside bytes: before anything is restored, a whole document's header
// must name the live document's own blocks, its stream must pass the
// stream checks where it will lie, and its history must pass the history's
// checks; a span stream must pass them in the work buffer. A clip that
// fails restores nothing (read state 1). Main thread only.
#pragma once
#include <cstdint>

class KZHEAPINTERFACE;
struct REPLAY_STREAM;

constexpr int32_t REPLAY_CLIP_KINDS = 4;
constexpr int32_t REPLAY_CLIP_MAX_FILES = 1024;
constexpr int32_t REPLAY_CLIP_SYNC_POINT = 2;
constexpr float REPLAY_CLIP_SYNC_SECONDS = 2.0f;

// File kinds: 0 play clips, 1 ambient clips, 2 kept clips (never written),
// 3 pressbook clips.
enum REPLAY_CLIP_KIND : int32_t {
  REPLAY_CLIP_PLAY = 0,
  REPLAY_CLIP_AMBIENT = 1,
  REPLAY_CLIP_KEPT = 2,
  REPLAY_CLIP_PRESSBOOK = 3,
};

// A clip write's completion: (file number, or -1 when nothing was stored;
// kind).
using REPLAY_CLIP_COMPLETION = void (*)(int32_t file_number, int32_t kind);

struct REPLAY_CLIP_STORE {
  int32_t open;
  int32_t sync_active, in_wait;
  float sync_timer;
  int32_t use_count;
  KZHEAPINTERFACE* heap;
  int32_t document_index;
  // 0 idle, 1 synchronising after opening, 2 preparing a kind's file,
  // 3 writing, 4 reading, 5 parking, 6 unparking, 7 closing a kind's file.
  int32_t state;
  // 0 create needed, 1 creating, 2 ready, 3 writing, 4 closing, 5 done,
  // 6 waiting, 7 failed.
  int32_t write_state;
  // 0 done or idle, 1 failed, 2 reading, 3 read done, 4 waiting,
  // 5 cancelled.
  int32_t read_state;
  // 0 none, 1 parked, 2 busy, 3 writing, 4 closing, 5 done, 6 waiting,
  // 7 failed.
  int32_t parked_state;
  int32_t current_kind;
  REPLAY_CLIP_COMPLETION completion;
  int32_t sweep_number, sweep_kind, sweep_state;
  uint8_t* buffer;
  uint32_t bytes;
  uint32_t buffer_size;
  int32_t apply_after_read;
  // 0 none, 3 write clip, 4 read clip, 5 park, 6 unpark, 7 close kind.
  int32_t pending;
  struct {
    REPLAY_CLIP_COMPLETION completion;
    int32_t kind, file_number, next_file_number;
    int32_t size;
    float start, end;
    int32_t value;  // the read's no-wait flag, the unpark's apply
    int32_t apply;
  } args;
  int32_t next_file_number[REPLAY_CLIP_KINDS];
  int32_t last_written[REPLAY_CLIP_KINDS];
  uint32_t largest_size[REPLAY_CLIP_KINDS];
  int32_t written_number;  // the write in flight's file number
};
const REPLAY_CLIP_STORE& Replay_GetClipStoreState();

// What the store asks of the online session and the engine; empty entries:
// no online game (every synchronisation point reached) and a wait pumps
// only the file thread's completions.
struct REPLAY_CLIP_STORE_SERVICES {
  int32_t (*Online_IsGameInProgress)() = nullptr;
  void (*Online_ConsumeSyncPoint)(int32_t point) = nullptr;
  int32_t (*Online_IsSyncPointReached)(int32_t point) = nullptr;
  void (*Online_SignalSyncPoint)(int32_t point) = nullptr;
  // The engine's update pass (it runs the file thread's poll).
  void (*Main_RunUpdatePass)() = nullptr;
};
void Replay_SetClipStoreServices(const REPLAY_CLIP_STORE_SERVICES* services);
const REPLAY_CLIP_STORE_SERVICES& Replay_GetClipStoreServices();

// The file name of a kind's file number ("TMP:tr0000012.iff"); false for a
// kind out of range.
bool Replay_FormatClipFileName(int32_t kind, int32_t file_number, char16_t* out, int32_t capacity);

void Replay_OpenClipStore(KZHEAPINTERFACE* heap, int32_t document_index);
void Replay_CloseClipStore();
void Replay_UpdateClipStore(float seconds);
void Replay_WaitClipStore();
void Replay_WriteClip(int32_t kind, REPLAY_CLIP_COMPLETION completion, int32_t file_number, int32_t next_file_number,
                      float start, float end);
int32_t Replay_ReadClip(int32_t kind, int32_t file_number, int32_t size, int32_t no_wait, int32_t apply);
int32_t Replay_ParkRecording(int32_t no_wait);
void Replay_UnparkRecording(int32_t no_wait, int32_t apply);
int32_t Replay_CloseClipKind(int32_t kind);
// A read in flight is closed without restoring anything (the recorder's
// reset calls it).
void Replay_CancelClipRead();

// Restores bytes read from a clip file into the live recording: a whole
// document (history + live document size) or a span stream; the live
// stream's cursor then stands at 0 s. 0, and nothing changed, when the
// bytes fail their checks.
int32_t Replay_RestoreClipBytes(uint8_t* bytes, uint32_t count);

uint8_t* Replay_GetClipBuffer();
uint32_t Replay_GetClipBufferBytes();
uint32_t Replay_GetClipKindMaxSize(int32_t kind);
// The history block's saved form, the first part of a whole-document clip.
uint32_t Replay_GetClipHistorySize();
// A whole-document clip's size: the history's and the live document's.
uint32_t Replay_GetClipFileSize();
int32_t Replay_IsClipSyncOk();
int32_t Replay_IsClipStoreBusy();
int32_t Replay_IsClipReadDone();
int32_t Replay_IsRecordingParked();
int32_t Replay_GetParkCount();
REPLAY_STREAM* Replay_GetClipStoreStream();
int32_t Replay_GetClipStoreDocumentIndex();
int32_t Replay_IsClipDeviceReady();
