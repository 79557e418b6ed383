// Replay captures: which moments of the recorded game become clips, and
// their descriptors. A notable play starts a live play capture (a request
// with a post-roll and a window timer around an embedded capture); once its
// post-roll has run out the whole live recording is stored as a clip file
// of the clip store under a numbered play slot (300 of them, reused by
// lowest score once all are used, the file number moving on by 200). Quiet
// moments become ambient clips (50 slots) from the gameplay action records;
// pressbook pages become photo captures; a kept capture (2 at most) stays
// in memory. One static block, built once; main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/capture_records.h"

struct DIRECTOR_EVENT;
struct GAME_ACTOR;
struct PHOTO_RECORD;
struct TEAMDATA;

constexpr int32_t REPLAY_CAPTURE_REQUESTS = 8;
constexpr int32_t REPLAY_PLAY_SLOTS = 300;
constexpr int32_t REPLAY_AMBIENT_SLOTS = 50;
constexpr int32_t REPLAY_PHOTO_SLOTS = 256;
constexpr int32_t REPLAY_KEPT_SLOTS = 2;
constexpr int32_t REPLAY_CAPTURE_PARTICIPANTS = 16;
constexpr int32_t REPLAY_CAPTURE_ACTION_RECORDS = 8;
constexpr int32_t REPLAY_FILE_NONE = 0x7FF;
constexpr int32_t REPLAY_CATEGORY_QUARTER = 22;
constexpr int32_t REPLAY_CATEGORY_AMBIENT = 23;
constexpr int32_t REPLAY_CATEGORY_PHOTO = 24;
constexpr float REPLAY_NO_SCORE = -3.4028235e38f;

// The state word: bit 0 complete (stored in a file), bit 1 in memory,
// bits 2-4 kind, bits 5-15 file number, bits 16-31 category.
constexpr uint32_t REPLAY_CAPTURE_COMPLETE = 1u;
constexpr uint32_t REPLAY_CAPTURE_IN_MEMORY = 2u;
enum REPLAY_CAPTURE_KIND : int32_t {
  REPLAY_CAPTURE_KIND_PLAY = 0,
  REPLAY_CAPTURE_KIND_AMBIENT = 1,
  REPLAY_CAPTURE_KIND_KEPT = 2,
  REPLAY_CAPTURE_KIND_PHOTO = 3,
};

struct REPLAY_CAPTURE_PLAY;
struct REPLAY_CAPTURE_AMBIENT;

struct REPLAY_CAPTURE {
  virtual ~REPLAY_CAPTURE() = default;
  virtual void Reset();
  // The capture as its class, none for another: cheaper than a cast where
  // every stored clip is asked.
  virtual const REPLAY_CAPTURE_PLAY* AsPlay() const { return nullptr; }
  virtual const REPLAY_CAPTURE_AMBIENT* AsAmbient() const { return nullptr; }

  uint32_t state = 0;
  uint16_t possession = 996;
  uint16_t reserved = 0;
  uint32_t size = 0;
  float length = 0.0f;
  int32_t period = 0;
  float game_clock = 0.0f;
  float shot_distance = 0.0f;

  int32_t Kind() const { return static_cast<int32_t>(state >> 2 & 7u); }
  // The 11-bit number, negative when bit 10 is set.
  int32_t FileNumber() const;
  int32_t Category() const { return static_cast<int32_t>(state >> 16); }
  void SetKind(int32_t kind) { state = (state & ~(7u << 2)) | (static_cast<uint32_t>(kind) & 7u) << 2; }
  void SetFileNumber(int32_t number) { state = (state & ~(0x7FFu << 5)) | (static_cast<uint32_t>(number) & 0x7FFu) << 5; }
  void SetCategory(int32_t category) { state = (state & 0xFFFFu) | static_cast<uint32_t>(category) << 16; }
};

struct REPLAY_CAPTURE_PARTICIPANT {
  int32_t key;
  const void* object;
  const TEAMDATA* team;
  float value;
};

struct REPLAY_CAPTURE_PLAY : REPLAY_CAPTURE {
  void Reset() override;
  const REPLAY_CAPTURE_PLAY* AsPlay() const override { return this; }

  GAME_ACTOR* player = nullptr;
  const TEAMDATA* team = nullptr;
  int32_t player_id = -1;
  float gameplay_timer = -1.0f;
  float event_clock = -1.0f;
  float elapsed_time = -1.0f;
  float value = -1.0f;
  const void* event = nullptr;  // a director-event node or the rule system's event
  uint16_t participant_count = 0;
  uint16_t record_count = 0;
  REPLAY_CAPTURE_PARTICIPANT participants[REPLAY_CAPTURE_PARTICIPANTS] = {};
  REPLAY_CAPTURE_RECORD records[REPLAY_CAPTURE_ACTION_RECORDS] = {};
};

struct REPLAY_CAPTURE_AMBIENT : REPLAY_CAPTURE {
  void Reset() override;
  const REPLAY_CAPTURE_AMBIENT* AsAmbient() const override { return this; }

  uint16_t record_count = 0;
  REPLAY_CAPTURE_RECORD records[REPLAY_CAPTURE_ACTION_RECORDS] = {};
};

struct REPLAY_CAPTURE_PRESSBOOK_PHOTO : REPLAY_CAPTURE {
  REPLAY_CAPTURE_PRESSBOOK_PHOTO() { Reset(); }
  void Reset() override;

  const PHOTO_RECORD* page = nullptr;
};

struct REPLAY_CAPTURE_REQUEST {
  virtual ~REPLAY_CAPTURE_REQUEST() = default;
  virtual void Reset();
  virtual REPLAY_CAPTURE* Capture() = 0;

  int32_t active = 0;
  float post_roll = 3030.0f;
  float window_remaining = 3030.0f;
  float clip_length = 0.0f;
};

struct REPLAY_CAPTURE_PLAY_REQUEST : REPLAY_CAPTURE_REQUEST {
  void Reset() override;
  REPLAY_CAPTURE* Capture() override { return &capture; }
  REPLAY_CAPTURE_PLAY capture;
};

struct REPLAY_CAPTURE_AMBIENT_REQUEST : REPLAY_CAPTURE_REQUEST {
  void Reset() override;
  REPLAY_CAPTURE* Capture() override { return &capture; }
  REPLAY_CAPTURE_AMBIENT capture;
};

struct REPLAY_CAPTURE_STORE_BLOCK {
  int32_t active;
  int32_t play_started, play_refused, play_storing, next_play_request, play_request_storing;
  REPLAY_CAPTURE_PLAY_REQUEST play_requests[REPLAY_CAPTURE_REQUESTS];
  int32_t ambient_started, ambient_refused, ambient_storing, next_ambient_request, ambient_request_storing;
  REPLAY_CAPTURE_AMBIENT_REQUEST ambient_requests[REPLAY_CAPTURE_REQUESTS];
  int32_t play_wrapped, last_play_slot, next_play_slot;
  REPLAY_CAPTURE_PLAY plays[REPLAY_PLAY_SLOTS];
  int32_t ambient_wrapped, last_ambient_slot, next_ambient_slot;
  float ambient_threshold;
  REPLAY_CAPTURE_AMBIENT ambients[REPLAY_AMBIENT_SLOTS];
  REPLAY_CAPTURE_PRESSBOOK_PHOTO photos[REPLAY_PHOTO_SLOTS];
  int32_t kept_count;
  REPLAY_CAPTURE_PLAY kept[REPLAY_KEPT_SLOTS];
  int32_t window_cached;
  float window_length, longest_window;
  float since_play_store, since_ambient_store;
};
REPLAY_CAPTURE_STORE_BLOCK& Replay_GetCaptureBlock();

// What captures ask of their neighbours. Empty entries: no reel loading or
// using a capture, no override, no online game, no saved replay playing,
// period 0 and clock 0, no rule event, no subjects, no side teams, ids -1.
struct REPLAY_CAPTURE_SERVICES {
  int32_t (*Replay_IsReelLoading)() = nullptr;
  int32_t (*Replay_IsCaptureInReel)(const REPLAY_CAPTURE* capture) = nullptr;
  void (*Replay_ClearMomentSubjects)() = nullptr;
  int32_t (*Replay_IsSavedReplayPlaying)() = nullptr;
  int32_t (*GameMode_IsOverrideEnabled)() = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  int32_t (*Rules_GetPeriod)() = nullptr;
  float (*Rules_GetGameClock)() = nullptr;
  float (*Main_GetGameplayTimer)() = nullptr;
  // The director event the running rule was raised from (none without).
  const void* (*Script_GetCurrentRuleEvent)() = nullptr;
  GAME_ACTOR* (*Overlay_GetSubjectActor)(int32_t subject) = nullptr;
  const TEAMDATA* (*Overlay_GetSubjectTeam)(int32_t subject) = nullptr;
  int32_t (*Player_GetActorPlayerId)(const GAME_ACTOR* actor) = nullptr;
  // The team of an object's side: away when its side bits say so.
  const TEAMDATA* (*Player_GetSideTeam)(const void* object) = nullptr;
  int32_t (*Team_GetTeamId)(const TEAMDATA* team) = nullptr;
  const TEAMDATA* (*GameMode_GetHomeTeam)() = nullptr;
  const TEAMDATA* (*GameMode_GetAwayTeam)() = nullptr;
};
void Replay_SetCaptureServices(const REPLAY_CAPTURE_SERVICES* services);
const REPLAY_CAPTURE_SERVICES& Replay_GetCaptureServices();

// Lifecycle.
void Replay_StartCaptures();
void Replay_StopCaptures();
void Replay_ResetCaptures();
void Replay_UpdateCaptures(float seconds);
void Replay_ResetLiveRequests();
void Replay_StoreAllRequests();
void Replay_FlushLiveRequests();
// 1 when a capture may start or be stored now.
int32_t Replay_IsCaptureGateOpen();

// Starting.
int32_t Replay_StartPlayCapture(int32_t category, GAME_ACTOR* player, const TEAMDATA* team, float value,
                                float post_roll, int32_t kind);
int32_t Replay_ScriptStartPlayCapture(int32_t category, int32_t subject, float value, float post_roll);
REPLAY_CAPTURE_AMBIENT_REQUEST* Replay_StartAmbientCapture(float post_roll);
void Replay_ScriptAddParticipant(int32_t key, int32_t subject, float value);
void Replay_ScriptAddParticipantToLast(int32_t key, int32_t subject, float value);
void Replay_ScriptAddParticipantToCategory(int32_t category, int32_t subject, float value);
void Replay_AddParticipant(const void* object, const TEAMDATA* team, float value, REPLAY_CAPTURE* capture,
                           int32_t key);
void Replay_ClearNextParticipants();
// The rules' capture natives: row 54 (key, subject id, value) adds a
// participant to the next play request, row 55 (the same) to the last
// stored play, row 56 (category, post-roll seconds, subject id, value)
// starts a play capture; each does nothing while the gate is closed.
// Installs them in both registries' tables.
void Replay_ScriptNatives();
REPLAY_CAPTURE_PRESSBOOK_PHOTO* Replay_AddPressbookPhoto(int32_t page_index);
// The clip store's completion of a play or ambient clip write.
void Replay_OnClipStored(int32_t file_number, int32_t kind);

// Queries.
REPLAY_CAPTURE* Replay_FindCapture(int32_t kind, int32_t index);
REPLAY_CAPTURE* Replay_FindAmbientCapture(int32_t index);
REPLAY_CAPTURE* Replay_GetBestCapture();
int32_t Replay_GetRecentCapture();
int32_t Replay_CountCaptures(int32_t kind);
int32_t Replay_CountAmbientCaptures();
int32_t Replay_CountValidCaptures(int32_t kind);
int32_t Replay_CountLiveRequests();
int32_t Replay_CountLiveRequestsOfKind(int32_t kind);
int32_t Replay_GetCaptureIndex(const REPLAY_CAPTURE* capture);
int32_t Replay_IsCaptureValid(const REPLAY_CAPTURE* capture);
int32_t Replay_IsCaptureNumbered(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCaptureKind(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCaptureFileNumber(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCaptureCategory(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCapturePeriod(const REPLAY_CAPTURE* capture);
GAME_ACTOR* Replay_GetCapturePlayer(const REPLAY_CAPTURE* capture);
const TEAMDATA* Replay_GetCaptureTeam(const REPLAY_CAPTURE* capture);
const void* Replay_GetCaptureEvent(const REPLAY_CAPTURE* capture);
float Replay_GetCaptureEventClock(const REPLAY_CAPTURE* capture);
float Replay_GetCaptureElapsedTime(const REPLAY_CAPTURE* capture);
float Replay_GetCaptureScore(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCaptureParticipantCount(const REPLAY_CAPTURE* capture);
int32_t Replay_GetCaptureParticipantKey(const REPLAY_CAPTURE* capture, int32_t index);
const void* Replay_GetCaptureParticipantObject(const REPLAY_CAPTURE* capture, int32_t index);
const TEAMDATA* Replay_GetCaptureParticipantTeam(const REPLAY_CAPTURE* capture, int32_t index);
int32_t Replay_FindCaptureParticipant(const REPLAY_CAPTURE* capture, int32_t key);
int32_t Replay_HasCaptureParticipant(const REPLAY_CAPTURE* capture, int32_t key);
int32_t Replay_GetCaptureActionRecordCount(const REPLAY_CAPTURE* capture);
const REPLAY_CAPTURE_RECORD* Replay_GetCaptureActionRecord(const REPLAY_CAPTURE* capture, int32_t index);
const REPLAY_CAPTURE_RECORD* Replay_FindCaptureActionRecord(const REPLAY_CAPTURE* capture, int32_t kind,
                                                            const void* object);
const REPLAY_CAPTURE_RECORD* Replay_FindCaptureActionRecordOfTeam(const REPLAY_CAPTURE* capture, int32_t kind,
                                                                  const void* object);
float Replay_GetCaptureStart(const REPLAY_CAPTURE* capture);
float Replay_GetCaptureEnd(const REPLAY_CAPTURE* capture);
DIRECTOR_EVENT* Replay_FindCaptureEventBefore(const REPLAY_CAPTURE* capture, int32_t event_id);
DIRECTOR_EVENT* Replay_FindCategoryEvent(const REPLAY_CAPTURE* capture);
// The event id a category seeks (0 for none).
int32_t Replay_GetCategoryEventId(int32_t category);
// Writes at most length characters, the terminator included.
void Replay_FormatCaptureDescriptor(const REPLAY_CAPTURE* capture, char16_t* buffer, int32_t length);
const char16_t* Replay_GetCaptureDescriptor(int32_t slot);
int32_t Replay_LoadCaptureClip(const REPLAY_CAPTURE* capture, int32_t no_wait, int32_t apply);
