// Presentation telemetry: how users meet the broadcast presentation and a
// few front-end features, counted into one 1024-byte record buffer and
// sent to the online service as one ".ptb" file. A recording spans a match
// presentation or one front-end action; it runs only when the online
// configuration enables it and a user is signed in. Off, every accessor
// answers null, so writers do nothing.
//
// The file: format byte 0x66, then records (a kind byte 1..13 and that
// kind's payload, each kind at most once, in the order of first touch),
// then zeros to 1024 bytes. Payloads start zeroed; writers update them in
// place. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

constexpr int32_t OVERLAY_TELEMETRY_BYTES = 1024;
constexpr int32_t OVERLAY_TELEMETRY_KINDS = 14;  // kind ids 1..13
constexpr uint8_t OVERLAY_TELEMETRY_FORMAT = 0x66;
constexpr uint32_t OVERLAY_TELEMETRY_ENABLE_KEY = "ENABLE_PRESENTATION_TELEMETRY"_kzhash;

enum OVERLAY_TELEMETRY_KIND : int32_t {
  TELEMETRY_TEASER = 1,
  TELEMETRY_BALL_LAUNCH = 2,
  TELEMETRY_POPUP = 3,
  TELEMETRY_HALFTIME = 4,
  TELEMETRY_END = 5,
  TELEMETRY_SPARK = 6,
  TELEMETRY_MENU = 7,
  TELEMETRY_LINEUP = 8,
  TELEMETRY_PAGE = 9,
  TELEMETRY_FRONT_END = 10,
  TELEMETRY_SCRIPT = 11,
  TELEMETRY_PLAY_CALL = 12,
  TELEMETRY_SUMMARY = 13,
};

// Bits of the kind-10 word.
constexpr uint32_t TELEMETRY_SCREENSHOT_FIRST = 1u << 14;
constexpr uint32_t TELEMETRY_SCREENSHOT_SECOND = 1u << 13;
constexpr uint32_t TELEMETRY_SCREENSHOT_THIRD = 1u << 12;
// Bit 0 of the kind-3 word at byte 12, mirrored from the rules' bound flag.
constexpr int32_t TELEMETRY_POPUP_FLAG_BYTE = 12;

struct OVERLAY_TELEMETRY_KIND_ENTRY {
  int32_t kind;
  int32_t size;
};

// What the recording asks of the online services and the shell; null
// entries read 0 (never enabled, nobody signed in, nothing sent, no game
// running).
struct OVERLAY_TELEMETRY_SERVICES {
  uint64_t (*Tangler_GetServiceValue)(uint32_t name_hash) = nullptr;
  uint64_t (*Online_GetSignedInUserId)() = nullptr;
  int32_t (*Online_UploadContent)(uint32_t content_kind, uint32_t word0, uint32_t word1, uint32_t content_type,
                                  const char16_t* name, const char16_t* description, uint32_t word,
                                  const void* data, uint32_t size) = nullptr;
  int32_t (*Main_IsMatchRunning)() = nullptr;
};
OVERLAY_TELEMETRY_SERVICES& Overlay_GetTelemetryServices();

struct OVERLAY_TELEMETRY_STATE {
  int32_t recording;
  int32_t upload_on_end;
  uint8_t* buffer;
  uint8_t* write;
  OVERLAY_TELEMETRY_KIND_ENTRY kinds[OVERLAY_TELEMETRY_KINDS];
  int32_t written[15];
  const char16_t* platform_name;
};
const OVERLAY_TELEMETRY_STATE& Overlay_GetTelemetryState();

// Start-up: zero state, the buffer from the main heap, the platform name.
void Overlay_InitTelemetry();
// The first field of the file name; "WIN32DX" unless set.
void Overlay_SetTelemetryPlatformName(const char16_t* name);
void Overlay_BeginTelemetry();
void Overlay_EndTelemetry();
int32_t Overlay_IsTelemetryRecording();
// The payload of a kind's record, appended on first touch; null when not
// recording, for a kind outside 1..13 or when it does not fit.
uint8_t* Overlay_GetTelemetryRecord(int32_t kind);
int32_t Overlay_GetTelemetryModeCode();
// The upload's file name (at most 64 wide characters with the null) for a
// date: month 0..11 as the engine's split gives it, day 1..31.
void Overlay_FormatTelemetryFileName(char16_t out[64], int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second);

uint8_t* Overlay_GetTeaserTelemetryRecord();
uint8_t* Overlay_GetBallLaunchTelemetryRecord();
uint8_t* Overlay_GetPopupTelemetryRecord();
uint8_t* Overlay_GetHalftimeTelemetryRecord();
uint8_t* Overlay_GetEndTelemetryRecord();
uint8_t* Overlay_GetSparkTelemetryRecord();
uint8_t* Overlay_GetMenuTelemetryRecord();
uint8_t* Overlay_GetLineupTelemetryRecord();
uint8_t* Overlay_GetPageTelemetryRecord();
uint8_t* Overlay_GetFrontEndTelemetryRecord();
uint8_t* Overlay_GetScriptTelemetryRecord();
uint8_t* Overlay_GetPlayCallTelemetryRecord();

// Writers whose record is one flag or word.
// Sets bit 0 of the pop-up record's word at byte 12 (the rules' bound flag).
void Overlay_SetTelemetryFlag();
// A screenshot or photo capture's kind-10 bits: written into a running
// recording, or a recording of its own.
void Overlay_RecordCaptureTelemetry(uint32_t bits);
// The instant replay's use in a running recording: bits 6-8 of the kind-10
// word := value (1 the whole window kept, 2 a marked span kept, 4 a saved
// replay reviewed). Nothing without a recording.
constexpr uint32_t TELEMETRY_REPLAY_SHIFT = 6;
constexpr uint32_t TELEMETRY_REPLAY_MASK = 0x7u << TELEMETRY_REPLAY_SHIFT;
void Overlay_MarkReplayTelemetry(int32_t value);
