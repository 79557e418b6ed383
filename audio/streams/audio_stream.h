// Audio streams: long sound played from files or memory without holding it
// whole. A stream plays a queue of items (file regions, memory regions and
// pause marks) back to back: reads land in the read buffer (file reads on
// the global request thread, memory copies at once), are dealt out to
// per-channel buffers, and a voice chain loops over those buffers while
// the head voice's available byte count says how far it may play. The
// stream holds its voices until enough is buffered, notices when playback
// overtakes the data (code 1), rebuffers and resumes (code 2).
//
// Everything runs on the main thread except the read request's Execute and
// its completion, which touch only the read state word (compare-exchange),
// the request's fields and the read buffer region of the running read.
// Channel states change by compare-exchange where stopping races a fill.
// No allocation happens while streaming: items, read records and segments
// come from fixed pools inside the stream.
#pragma once
#include <atomic>
#include <cstdint>

#include "audio/voice/voice_engine.h"
#include "engine/file/file_handle.h"
#include "engine/thread/async_thread.h"

constexpr int32_t AUDIO_STREAM_MAX_CHANNELS = 6;
constexpr int32_t AUDIO_STREAM_RECORDS = 32;
constexpr int32_t AUDIO_STREAM_SEGMENT_COUNT = 32;
constexpr int32_t AUDIO_STREAM_ITEM_COUNT = 41;
constexpr uint32_t AUDIO_STREAM_UNSET = 0x7FFFFFFFu;
constexpr int32_t AUDIO_STREAM_PATH_CHARS = 260;
constexpr uint32_t AUDIO_STREAM_PACKET_SIZE = 2230;
constexpr float AUDIO_STREAM_NO_URGENCY = 2147483648.0f;
constexpr float AUDIO_STREAM_RESET_URGENCY = 3.4028235e38f;

// Read states.
enum : int32_t {
  AUDIO_READ_IDLE = 0,
  AUDIO_READ_PLANNED = 1,
  AUDIO_READ_IN_FLIGHT = 2,
  AUDIO_READ_FINISHED = 3,
  AUDIO_READ_FAILED = 4,
  AUDIO_READ_CANCEL = 5,
};

// Channel states.
enum : int32_t {
  AUDIO_CHANNEL_IDLE = 0,
  AUDIO_CHANNEL_FILLING = 1,
  AUDIO_CHANNEL_FILLED = 2,
  AUDIO_CHANNEL_ABANDONED = 3,
  AUDIO_CHANNEL_ABANDON = 4,
};

// Item kinds and statuses.
enum : int32_t { AUDIO_ITEM_PAUSE = 0, AUDIO_ITEM_FILE = 1, AUDIO_ITEM_DATA = 2 };
enum : int32_t {
  AUDIO_ITEM_FINISHED = 0,
  AUDIO_ITEM_PLAYING = 1,
  AUDIO_ITEM_BUFFERED = 2,
  AUDIO_ITEM_BUFFERING = 3,
  AUDIO_ITEM_PENDING = 4,
};

// Owner callback codes.
enum : int32_t { AUDIO_STREAM_STARTED = 0, AUDIO_STREAM_RAN_DRY = 1, AUDIO_STREAM_RESUMED = 2 };

struct KZAUDIOSTREAM;
struct AUDIO_STREAM_ITEM;

// A read record (bytes read, item, channel) or a channel segment (bytes in
// the channel buffer, raw bytes taken from the read buffer, item).
struct AUDIO_STREAM_SEGMENT {
  AUDIO_STREAM_SEGMENT* prev;
  AUDIO_STREAM_SEGMENT* next;
  uint32_t bytes;
  uint32_t word;  // read record: channel; channel segment: raw bytes
  AUDIO_STREAM_ITEM* item;
};

// A list of segments, oldest first.
struct AUDIO_STREAM_SEGMENT_LIST {
  AUDIO_STREAM_SEGMENT* head;
  AUDIO_STREAM_SEGMENT* tail;
};

struct AUDIO_STREAM_ITEM {
  AUDIO_STREAM_ITEM* prev;
  AUDIO_STREAM_ITEM* next;
  KZAUDIOSTREAM* owner;
  int32_t kind;
  int64_t id;
  uint32_t total;
  uint32_t play_bytes;
  uint32_t requested;  // D
  uint32_t buffered;  // S
  uint32_t played;  // P
  uint32_t channel;
  uint32_t offset;  // within the current interleave block
  uint32_t block;  // current block size; 0 until the first plan
  const uint8_t* data;  // memory region
  uint32_t start;  // file region
  int32_t failed;  // damaged data: no more is read or dealt
  char16_t path[AUDIO_STREAM_PATH_CHARS];
};

struct AUDIO_STREAM_ITEM_LIST {
  AUDIO_STREAM_ITEM* head;
  AUDIO_STREAM_ITEM* tail;
};

struct AUDIO_STREAM_CHANNEL {
  std::atomic<int32_t> state;
  uint8_t* buffer;
  uint32_t size;
  uint32_t read_position;
  uint32_t queued;
  AUDIO_STREAM_SEGMENT* filling;
  AUDIO_STREAM_SEGMENT_LIST queue;
  AUDIO_STREAM_SEGMENT_LIST free_list;
  AUDIO_STREAM_SEGMENT segments[AUDIO_STREAM_SEGMENT_COUNT];
  float urgency;
  KZAUDIOSTREAM* owner;
};

using AUDIO_STREAM_CALLBACK = void (*)(KZAUDIOSTREAM* stream, int32_t code, void* user_data, int32_t zero);
using AUDIO_STREAM_READ_DONE = void (*)(void* user_data, uint32_t error_code);

class KZAUDIOSTREAM_ASYNCTHREADREQUEST final : public KZASYNCTHREAD::REQUEST {
 public:
  void Execute() override;
  void Complete() override {}

  KZAUDIOSTREAM* owner = nullptr;
  KZFILEHANDLE* handle = nullptr;
  uint8_t* destination = nullptr;
  uint32_t size = 0;
  uint64_t offset = 0;
  AUDIO_STREAM_READ_DONE completion = nullptr;
  void* user_data = nullptr;
};

struct KZAUDIOSTREAM {
  KZAUDIOSTREAM();
  ~KZAUDIOSTREAM();
  KZAUDIOSTREAM(const KZAUDIOSTREAM&) = delete;
  KZAUDIOSTREAM& operator=(const KZAUDIOSTREAM&) = delete;

  AUDIO_STREAM_CHANNEL channels[AUDIO_STREAM_MAX_CHANNELS];

  std::atomic<int32_t> read_state;
  uint8_t* read_buffer;
  uint32_t read_size;
  uint32_t read_position;
  uint32_t used;
  uint32_t total_read;
  AUDIO_STREAM_SEGMENT_LIST plan;
  uint32_t plan_position;
  uint32_t plan_length;
  AUDIO_STREAM_SEGMENT_LIST chunks;
  AUDIO_STREAM_SEGMENT_LIST free_records;
  AUDIO_STREAM_SEGMENT records[AUDIO_STREAM_RECORDS];
  float schedule_key;

  KZFILEHANDLE file;
  uint32_t file_hash;

  KZAUDIOSTREAM* prev;
  KZAUDIOSTREAM* next;

  int32_t busy;
  float pitch;
  int32_t started;
  int32_t paused;
  int32_t waiting;
  int32_t resync;

  uint32_t channel_count;
  uint32_t interleave;
  uint32_t sample_rate;
  uint32_t kind;
  uint32_t packet_size;
  uint32_t chunk_size;
  uint32_t max_read;
  float start_threshold;

  AUDIO_STREAM_CALLBACK callback;
  void* callback_data;
  int32_t started_notified;

  int64_t id_counter;
  AUDIO_STREAM_ITEM_LIST items;
  AUDIO_STREAM_ITEM_LIST free_items;
  AUDIO_STREAM_ITEM item_pool[AUDIO_STREAM_ITEM_COUNT];

  int32_t bus;
  AUDIO_VOICE* voices;
  AUDIO_SAMPLE_SET sample_set;
  AUDIO_SAMPLE_DESC sample_descs[AUDIO_STREAM_MAX_CHANNELS];

  uint8_t* channel_memory;
  uint32_t channel_memory_size;

  uint32_t starve_count;

  KZAUDIOSTREAM_ASYNCTHREADREQUEST request;
};

// Set-up.
void Audio_InitStreamSystem();
void Audio_ResetStream(KZAUDIOSTREAM* stream);
void Audio_CloseStream(KZAUDIOSTREAM* stream);

// Configuration, before start.
void Audio_SetStreamChannels(KZAUDIOSTREAM* stream, uint32_t count);
uint32_t Audio_GetStreamChannels(const KZAUDIOSTREAM* stream);
void Audio_SetStreamInterleave(KZAUDIOSTREAM* stream, uint32_t bytes);
void Audio_SetStreamRate(KZAUDIOSTREAM* stream, uint32_t rate);
void Audio_SetStreamKind(KZAUDIOSTREAM* stream, uint32_t kind);
void Audio_SetStreamPacketSize(KZAUDIOSTREAM* stream, uint32_t bytes);
void Audio_SetStreamChunkSize(KZAUDIOSTREAM* stream, uint32_t bytes);
void Audio_SetStreamBus(KZAUDIOSTREAM* stream, int32_t bus);
int32_t Audio_GetStreamBus(const KZAUDIOSTREAM* stream);
void Audio_SetStreamCallback(KZAUDIOSTREAM* stream, AUDIO_STREAM_CALLBACK callback, void* user_data);
void Audio_SetStreamPitch(KZAUDIOSTREAM* stream, float octaves);
void Audio_SetStreamStartTime(KZAUDIOSTREAM* stream, float seconds);

// Memory. The setters wait for a running read or fill before replacing.
void Audio_SetStreamChannelMemory(KZAUDIOSTREAM* stream, uint8_t* memory, uint32_t size);
int Audio_GetStreamChannelMemory(const KZAUDIOSTREAM* stream, uint8_t** memory, uint32_t* size);
void Audio_SetStreamReadBuffer(KZAUDIOSTREAM* stream, uint8_t* buffer, uint32_t size);
int Audio_GetStreamReadBuffer(const KZAUDIOSTREAM* stream, uint8_t** buffer, uint32_t* size);
void* Audio_AllocStreamMemory(uint32_t size);
void Audio_FreeStreamMemory(void* memory);
void* Audio_StreamHeapAlloc(uint32_t size);
void Audio_StreamHeapFree(void* memory);

// Items. The offsets' low 32 bits are used; total = end - start.
int Audio_QueueStreamFile(KZAUDIOSTREAM* stream, const char16_t* path, uint64_t start, uint64_t end, int64_t* id);
int Audio_QueueStreamData(KZAUDIOSTREAM* stream, const void* data, uint32_t size, int64_t* id);
int Audio_QueueStreamPause(KZAUDIOSTREAM* stream, int64_t* id);
int Audio_RemoveStreamItem(KZAUDIOSTREAM* stream, int64_t id);
int32_t Audio_GetStreamItemStatus(const KZAUDIOSTREAM* stream, int64_t id);
// The nine-character names of the statuses.
const char* Audio_GetStreamItemStatusName(int32_t status);

// Playback.
int Audio_StartStream(KZAUDIOSTREAM* stream);
void Audio_StopStream(KZAUDIOSTREAM* stream);
void Audio_PauseStream(KZAUDIOSTREAM* stream);
void Audio_ResumeStream(KZAUDIOSTREAM* stream);
void Audio_DestroyStream(KZAUDIOSTREAM* stream);
void Audio_DestroyAllStreams();
// After a voice-layer restart: every started stream drops the records it
// held (now free) and takes a new voice list.
void Audio_RetakeStreamVoices();
AUDIO_VOICE* Audio_GetStreamVoices(const KZAUDIOSTREAM* stream);
uint32_t Audio_GetStreamStarveCount(const KZAUDIOSTREAM* stream);
// Why the last item was ended as damaged ("" when none was).
const char* Audio_GetStreamLastError();

float Audio_StreamBytesToSeconds(uint32_t kind, uint32_t bytes, uint32_t rate);

// The per-frame update and its seven steps.
void Audio_UpdateStreams();
void Audio_CompleteStreamReads();
void Audio_CommitStreamFills();
void Audio_UpdateStreamStarts();
void Audio_UpdateStreamConsumption();
void Audio_ScheduleStreamReads();
void Audio_DistributeStreamData();

// The steps' parts, one stream or channel at a time.
int Audio_PlanStreamRead(KZAUDIOSTREAM* stream);
void Audio_IssueStreamRead(KZAUDIOSTREAM* stream);
int Audio_OpenAndReadStream(KZAUDIOSTREAM* stream, AUDIO_STREAM_ITEM* item);
void Audio_OnStreamReadDone(void* user_data, uint32_t error_code);
float Audio_GetChannelUrgency(AUDIO_STREAM_CHANNEL* channel);
void Audio_FillStreamChannel(AUDIO_STREAM_CHANNEL* channel);
// 1 when the chunk was copied; 0 when it must wait; -1 when the record is
// damaged (the item is then ended).
int Audio_CopyStreamChunk(AUDIO_STREAM_CHANNEL* channel, AUDIO_STREAM_SEGMENT* segment, uint32_t amount,
                          uint32_t write_position);
void Audio_ConsumeChannel(AUDIO_STREAM_CHANNEL* channel, uint32_t played);
void Audio_StreamUnderrun(KZAUDIOSTREAM* stream);

// The stream debug display's text lines for one stream, each handed to
// `line` (the starvation line, one per item, per waiting chunk, per record
// of the running read and per channel segment).
void Audio_FormatStreamDebug(const KZAUDIOSTREAM* stream, void (*line)(const char* text, void* user), void* user);

// While the audio debug switch is on: each stream's lines and its channel
// and read buffers' bars, under the voice rows, in back-buffer pixels.
void Audio_DrawStreamDebug();

// The first stream of the global list, for walking it (next ends at null).
KZAUDIOSTREAM* Audio_GetFirstStream();
