// The process-wide system object: the user's language, a running clock of
// the current UTC date and time, and counters of live operating-system
// objects.
//
// The clock is set from the system time when the system module's start-up
// hook runs and advanced by its per-frame hook from the engine timer. It
// carries the part of a millisecond that a frame leaves over, so it keeps
// real time however short the frames are. The counters are statistics only,
// updated from several threads, so they are relaxed atomics rather than
// locks.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/core/hooks.h"
#include "engine/time/datetime.h"

// Name hash of "English", the language until start-up finds another.
constexpr uint32_t KZLANGUAGE_ENGLISH = 0xE33E3B9Cu;
constexpr uint32_t KZLANGUAGE_CHINESE = 0xE47181F5u;
constexpr uint32_t KZLANGUAGE_CHINESE_SIMPLIFIED = 0xEEB488ECu;
constexpr int KZLANGUAGE_TABLE_SIZE = 92;

struct KZSYSTEM_COUNTERS {
  std::atomic<int32_t> open_file_handles{0};
  std::atomic<int32_t> open_sockets{0};
  std::atomic<int32_t> live_threads{0};
  std::atomic<int32_t> mutexes{0};     // never changed
  std::atomic<int32_t> semaphores{0};  // never changed
  std::atomic<int32_t> live_events{0};
};

class KZSYSTEM_COMMON {
 public:
  virtual ~KZSYSTEM_COMMON() = default;
  // Local time minus UTC in seconds, written to *out; returns out.
  virtual int64_t* GetTimeZoneBias(int64_t* out) = 0;
  virtual int IsDaylightSaving() = 0;
  virtual int ReservedTrue() = 0;
  virtual int ReservedFalse() = 0;
};

class KZSYSTEM : public KZSYSTEM_COMMON {
 public:
  int64_t* GetTimeZoneBias(int64_t* out) override;
  int IsDaylightSaving() override;
  int ReservedTrue() override { return 1; }
  int ReservedFalse() override { return 0; }
  virtual void AdvanceClock();

  // Sets the clock from the system's UTC time and starts its tick now.
  void StartClock();

  int32_t platform_words[2] = {2, 2};  // the audio code tests the second > 1
  uint32_t user_language = KZLANGUAGE_ENGLISH;
  int32_t reserved_word = 0;
  KZDATETIME clock = 0;  // UTC
  KZSYSTEM_COUNTERS counters;
  uint64_t last_clock_tick = 0;
  // Tick-milliseconds (ticks x 1000) not yet worth a whole millisecond.
  uint64_t clock_remainder = 0;
};

KZSYSTEM* Util_GetSystem();
KZSYSTEM_COUNTERS& Util_GetSystemCounters();

// The system module's hooks. The start-up hook sets the language and the
// clock and registers the per-frame hook, which advances the clock.
class KZSYSTEM_WIN32DX_INIT_MODULE final : public KZLIBRARY::INIT_FUNCTION {
 public:
  void Init() override;
};

class KZSYSTEM_WIN32DX_UPDATE_MODULE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
};

KZSYSTEM_WIN32DX_INIT_MODULE& Util_GetSystemInitModule();
KZSYSTEM_WIN32DX_UPDATE_MODULE& Util_GetSystemUpdateModule();

// Language ids are Windows language ids: primary language in the low 10
// bits, sublanguage above. The user's comes from the locale (LC_ALL, then
// LC_MESSAGES, then LANG); an unset, "C" or "POSIX" locale is English (US).
uint32_t Util_GetUserDefaultLanguageId();
uint32_t Util_LanguageIdFromLocale(const char* locale);
// The name hash for a language id; English when the table has none.
uint32_t Util_LanguageFromId(uint32_t language_id);
