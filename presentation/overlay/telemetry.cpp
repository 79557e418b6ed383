/*
 * Collects small presentation records in one fixed buffer during a session and hands the buffer to
 * an upload service at the end. Init provides the buffer, Begin resets it and decides whether to
 * record, the record getters hand out payload pointers while recording, and End writes the
 * summary, uploads and stops. The buffer holds a format byte followed by records of one kind byte
 * and a fixed-size payload, at most one per kind. When recording is off the getters return null,
 * so callers must test the pointer before writing.
 */
#include "presentation/overlay/telemetry.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/system.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/time/datetime.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/presentation_gate.h"

namespace telemetry_local {

constexpr uint32_t kFileHash = "TELEMETRY.CPP"_kzhash;
constexpr uint32_t kContentKind = "DEBUGLOG"_kzhash;
constexpr uint32_t kContentType = "PRESENTATION_TELEMETRY"_kzhash;
// Payload bytes per kind, without the leading kind byte; index 0 is not a valid kind. The sizes
// add up to 104, so one record of each kind takes 1 format byte + 13 kind bytes + 104 = 118 bytes.
// The walk in Overlay_GetTelemetryRecord steps by these sizes, so a wrong one would misplace every
// later record.
constexpr int32_t kSizes[OVERLAY_TELEMETRY_KINDS] = {0, 4, 4, 16, 8, 4, 4, 4, 8, 16, 4, 4, 20, 8};

OVERLAY_TELEMETRY_STATE state = {};
// Callbacks filled in from outside through Overlay_GetTelemetryServices. Each is tested before
// use, so an unset one turns its feature off.
OVERLAY_TELEMETRY_SERVICES services;
const char16_t* platform_name = u"WIN32DX";

// Needs a buffer, which Begin checks first. Clearing the bytes means each new payload starts as
// zeros, which the code that ORs bits into records depends on.
void Reset() {
  std::memset(state.buffer, 0, OVERLAY_TELEMETRY_BYTES);
  state.write = state.buffer;
  for (int32_t& w : state.written) w = 0;
  for (int32_t k = 0; k < OVERLAY_TELEMETRY_KINDS; ++k) state.kinds[k] = {k, kSizes[k]};
}

uint8_t* End() { return state.buffer + OVERLAY_TELEMETRY_BYTES; }

void Upload() {
  // Without the upload service the session's data is dropped silently. With it, the whole
  // fixed-size buffer is sent, including the unused zero bytes after the last record.
  if (!services.Online_UploadContent) return;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  Util_MillisecondsToDate(Util_GetSystem()->clock, &year, &month, &day, &hour, &minute, &second, nullptr, nullptr);
  char16_t name[64];
  Overlay_FormatTelemetryFileName(name, year, month, day + 1, hour, minute, second);
  // The request copies the bytes as they stand; a later reset cannot reach it.
  services.Online_UploadContent(kContentKind, 0, 0, kContentType, name, u"Presentation Telemetry", 0, state.buffer,
                                OVERLAY_TELEMETRY_BYTES);
}

// Must run while recording is still on, since Overlay_GetTelemetryRecord gives null otherwise. It
// also returns without writing when the buffer has no room left for the summary.
void WriteSummary() {
  uint8_t* r = Overlay_GetTelemetryRecord(TELEMETRY_SUMMARY);
  if (!r) return;
  r[0] = static_cast<uint8_t>(Overlay_GetTelemetryModeCode());
  const int32_t period = Rules_GetCurrentPeriod();
  const int32_t period_minutes = static_cast<int32_t>(std::lround(Rules_GetPeriodLength() / 60.0f));
  r[1] = static_cast<uint8_t>(period);
  r[3] = static_cast<uint8_t>(period_minutes);
  if (services.Main_IsMatchRunning && services.Main_IsMatchRunning()) {
    // With no regulation time left the stored period is one lower, provided it is above 0.
    if (Rules_GetRegulationTimeLeft() == 0.0f && period > 0) r[1] = static_cast<uint8_t>(period - 1);
    // Whole minutes played in the period, cut rather than rounded: a 12-minute period with 450
    // seconds on the clock gives 12 - 7.5 = 4.5, stored as 4.
    r[2] = static_cast<uint8_t>(static_cast<int32_t>(static_cast<float>(period_minutes) - Rules_GetGameClock() / 60.0f));
  }
  // Replaces only the lowest bit and keeps the other seven.
  r[4] = static_cast<uint8_t>((r[4] & ~1u) | (GameMode_IsLivingSeasonGame() ? 1u : 0u));
}

}  // namespace telemetry_local

namespace TEL = telemetry_local;

OVERLAY_TELEMETRY_SERVICES& Overlay_GetTelemetryServices() { return TEL::services; }
const OVERLAY_TELEMETRY_STATE& Overlay_GetTelemetryState() { return TEL::state; }

void Overlay_InitTelemetry() {
  // The buffer pointer is saved across the state reset, so a second call reuses the memory instead
  // of allocating again. If the allocation fails the pointer stays null and Begin does nothing.
  uint8_t* buffer = TEL::state.buffer;
  TEL::state = {};
  if (!buffer) buffer = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(OVERLAY_TELEMETRY_BYTES, 4, 0, TEL::kFileHash, __LINE__));
  TEL::state.buffer = buffer;
  if (buffer) std::memset(buffer, 0, OVERLAY_TELEMETRY_BYTES);
  TEL::state.write = buffer;
  TEL::state.platform_name = TEL::platform_name;
}

// The name is kept outside the state as well, so one set before Init survives the state reset
// there. Only the pointer is stored: the string must outlive its use.
void Overlay_SetTelemetryPlatformName(const char16_t* name) {
  TEL::platform_name = name ? name : u"WIN32DX";
  TEL::state.platform_name = TEL::platform_name;
}

void Overlay_BeginTelemetry() {
  if (!TEL::state.buffer) return;
  TEL::Reset();
  // Recording needs both a nonzero service value and a signed-in user. A missing callback counts
  // as 0, so by default nothing is recorded.
  const uint64_t enabled =
      TEL::services.Tangler_GetServiceValue ? TEL::services.Tangler_GetServiceValue(OVERLAY_TELEMETRY_ENABLE_KEY) : 0;
  const uint64_t user = TEL::services.Online_GetSignedInUserId ? TEL::services.Online_GetSignedInUserId() : 0;
  TEL::state.upload_on_end = enabled != 0 && user != 0 ? 1 : 0;
  if (!TEL::state.upload_on_end) {
    TEL::state.recording = 0;
    return;
  }
  TEL::state.recording = 1;
  // The format byte takes offset 0, which is why the record walk starts at offset 1.
  if (TEL::state.write + 1 < TEL::End()) *TEL::state.write++ = OVERLAY_TELEMETRY_FORMAT;
}

// The summary comes first so that it is part of the upload, and recording is cleared last because
// the summary needs it. A second call in a row does nothing.
void Overlay_EndTelemetry() {
  if (TEL::state.recording) {
    TEL::WriteSummary();
    if (TEL::state.upload_on_end) TEL::Upload();
  }
  TEL::state.recording = 0;
}

int32_t Overlay_IsTelemetryRecording() { return TEL::state.recording; }

uint8_t* Overlay_GetTelemetryRecord(int32_t kind) {
  OVERLAY_TELEMETRY_STATE& s = TEL::state;
  if (!s.recording || kind < 1 || kind >= OVERLAY_TELEMETRY_KINDS) return nullptr;
  // Each kind is written once; later requests return the same payload, so several callers can add
  // to one record. The walk reads a kind byte and skips its payload: a 4-byte record at offset 1
  // puts the next kind byte at offset 6. A kind byte out of range ends the search with null.
  if (s.written[kind]) {
    for (uint8_t* p = s.buffer + 1; p < s.write;) {
      const int32_t found = *p;
      if (found == kind) return p + 1;
      if (found < 1 || found >= OVERLAY_TELEMETRY_KINDS) return nullptr;
      p += 1 + s.kinds[found].size;
    }
    return nullptr;
  }
  const int32_t size = s.kinds[kind].size;
  // The strict comparison leaves at least the last byte of the buffer unused. A record that does
  // not fit is refused whole and its kind stays unmarked, so a smaller kind may still fit later.
  if (!(s.write + 1 + size < TEL::End())) return nullptr;
  *s.write = static_cast<uint8_t>(kind);
  uint8_t* payload = s.write + 1;
  s.write += 1 + size;
  s.written[kind] = 1;
  return payload;
}

int32_t Overlay_GetTelemetryModeCode() {
  const int32_t league_mode = GameMode_GetLeagueMode();
  // The blocked state is decided first, so codes 11 to 13 take precedence over the play type.
  if (Overlay_IsPresentationBlocked()) {
    if (GameType_TestRuleBit(6, 3)) return 12;
    return league_mode == 1 ? 13 : 11;
  }
  switch (GameMode_GetPlayType()) {
    case 0: return GameMode_IsLivingSeasonGame() ? 3 : 2;
    case 1:
      if (league_mode == 1) return GameMode_GetFranchiseOption0() ? 4 : 6;
      if (league_mode == 3) return GameMode_IsCareerFlagSet() ? 8 : 7;
      return 0;
    case 2: return 5;
    case 3:
    case 5:
    case 7: return 1;
    case 4: return 9;
    case 6: return 14;
    case 8: return 10;
    default: return 0;
  }
}

void Overlay_FormatTelemetryFileName(char16_t out[64], int32_t year, int32_t month, int32_t day, int32_t hour,
                                     int32_t minute, int32_t second) {
  // Copies at most 31 characters and replaces those outside ASCII with '?'. The zero-filled array
  // keeps the text terminated.
  char platform[32] = {};
  const char16_t* p = TEL::platform_name;
  for (int32_t i = 0; p && p[i] && i < 31; ++i) platform[i] = p[i] < 0x80 ? static_cast<char>(p[i]) : '?';
  // Formatted in full, then cut to the name's 63 characters.
  char narrow[160];
  // The part after the platform is 47 characters long with a four-digit year, so a platform of up
  // to 16 characters fits whole; a longer one loses the end of the suffix.
  std::snprintf(narrow, sizeof narrow, "%s.%04d.%02d.%02d.%02d.%02d.%02d.PRESENTATION_TELEMETRY.ptb", platform, year,
                month, day, hour, minute, second);
  int32_t i = 0;
  for (; narrow[i] && i < 63; ++i) out[i] = static_cast<unsigned char>(narrow[i]);
  out[i] = 0;
}

uint8_t* Overlay_GetTeaserTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_TEASER); }
uint8_t* Overlay_GetBallLaunchTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_BALL_LAUNCH); }
uint8_t* Overlay_GetPopupTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_POPUP); }
uint8_t* Overlay_GetHalftimeTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_HALFTIME); }
uint8_t* Overlay_GetEndTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_END); }
uint8_t* Overlay_GetSparkTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_SPARK); }
uint8_t* Overlay_GetMenuTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_MENU); }
uint8_t* Overlay_GetLineupTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_LINEUP); }
uint8_t* Overlay_GetPageTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_PAGE); }
uint8_t* Overlay_GetFrontEndTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_FRONT_END); }
uint8_t* Overlay_GetScriptTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_SCRIPT); }
uint8_t* Overlay_GetPlayCallTelemetryRecord() { return Overlay_GetTelemetryRecord(TELEMETRY_PLAY_CALL); }

void Overlay_SetTelemetryFlag() {
  if (uint8_t* r = Overlay_GetPopupTelemetryRecord()) r[TELEMETRY_POPUP_FLAG_BYTE] |= 1u;
}

// Outside a session this opens one just for these bits and closes it again, which uploads at once.
// Inside a running session it only adds the bits and leaves the ending to the session's owner. If
// Begin declines to record, the record is null and End does nothing.
void Overlay_RecordCaptureTelemetry(uint32_t bits) {
  const int32_t own = Overlay_IsTelemetryRecording() ? 0 : 1;
  if (own) Overlay_BeginTelemetry();
  if (uint8_t* r = Overlay_GetFrontEndTelemetryRecord()) {
    uint32_t word;
    // Copied through a local word because the payload follows a single kind byte and may not be
    // aligned for a 32-bit access.
    std::memcpy(&word, r, 4);
    word |= bits;
    std::memcpy(r, &word, 4);
  }
  if (own) Overlay_EndTelemetry();
}

// Unlike the capture bits, this never opens a session: outside one the value is dropped.
void Overlay_MarkReplayTelemetry(int32_t value) {
  uint8_t* r = Overlay_GetFrontEndTelemetryRecord();
  if (!r) return;
  uint32_t word;
  std::memcpy(&word, r, 4);
  // Clears the field before setting it, so the latest value replaces the earlier one, while the
  // mask keeps an oversized value from spilling into the other bits of the word.
  word = (word & ~TELEMETRY_REPLAY_MASK) | ((static_cast<uint32_t>(value) << TELEMETRY_REPLAY_SHIFT) & TELEMETRY_REPLAY_MASK);
  std::memcpy(r, &word, 4);
}
