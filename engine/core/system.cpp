/*
 * Turns the environment's locale into a language name hash and keeps a UTC millisecond clock
 * moving from timer ticks. The language takes two steps: locale text becomes a Windows language
 * id, and the id indexes a table of name hashes; both steps fall back to English for input they do
 * not recognise. The start-up hook stores the result, sets the clock and then registers the
 * per-frame hook, which adds the ticks elapsed since the previous pass. Both hooks work on the
 * single object behind Util_GetSystem. StartClock has to run before the first AdvanceClock, which
 * measures from the tick it stored.
 */
#include "engine/core/system.h"

#include <cstdlib>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/time/datetime.h"
#include "engine/time/timer.h"
#include "platform/time.h"

namespace system_local {

// Indexed by the Windows primary language id: the name hash (no case
// folding) of the language's English name.
constexpr uint32_t LANGUAGE_TABLE[] = {
    "Neutral"_kzhash,  // 0x00
    "Arabic"_kzhash,  // 0x01
    "Bulgarian"_kzhash,  // 0x02
    "Catalan"_kzhash,  // 0x03
    KZLANGUAGE_CHINESE,  // 0x04, traditional; the simplified sublanguage has its own hash
    "Czech"_kzhash,  // 0x05
    "Danish"_kzhash,  // 0x06
    "German"_kzhash,  // 0x07
    "Greek"_kzhash,  // 0x08
    "English"_kzhash,  // 0x09
    "Spanish"_kzhash,  // 0x0A
    "Finnish"_kzhash,  // 0x0B
    "French"_kzhash,  // 0x0C
    "Hebrew"_kzhash,  // 0x0D
    "Hungarian"_kzhash,  // 0x0E
    "Icelandic"_kzhash,  // 0x0F
    "Italian"_kzhash,  // 0x10
    "Japanese"_kzhash,  // 0x11
    "Korean"_kzhash,  // 0x12
    "Dutch"_kzhash,  // 0x13
    "Norwegian"_kzhash,  // 0x14
    "Polish"_kzhash,  // 0x15
    "Portuguese"_kzhash,  // 0x16
    "Romansh"_kzhash,  // 0x17
    "Romanian"_kzhash,  // 0x18
    "Russian"_kzhash,  // 0x19
    "Croatian"_kzhash,  // 0x1A
    "Slovak"_kzhash,  // 0x1B
    "Albanian"_kzhash,  // 0x1C
    "Swedish"_kzhash,  // 0x1D
    "Thai"_kzhash,  // 0x1E
    "Turkish"_kzhash,  // 0x1F
    "Urdu"_kzhash,  // 0x20
    "Indonesian"_kzhash,  // 0x21
    "Ukrainian"_kzhash,  // 0x22
    "Belarusian"_kzhash,  // 0x23
    "Slovenian"_kzhash,  // 0x24
    "Estonian"_kzhash,  // 0x25
    "Latvian"_kzhash,  // 0x26
    "Lithuanian"_kzhash,  // 0x27
    "Tajik"_kzhash,  // 0x28
    "Farsi"_kzhash,  // 0x29
    "Vietnamese"_kzhash,  // 0x2A
    "Armenian"_kzhash,  // 0x2B
    "Azeri"_kzhash,  // 0x2C
    "Basque"_kzhash,  // 0x2D
    "Sorbian"_kzhash,  // 0x2E
    "Macedonian"_kzhash,  // 0x2F
    "Sotho"_kzhash,  // 0x30
    "Tsonga"_kzhash,  // 0x31
    "Tswana"_kzhash,  // 0x32
    "Venda"_kzhash,  // 0x33
    "Xhosa"_kzhash,  // 0x34
    "Zulu"_kzhash,  // 0x35
    "Afrikaans"_kzhash,  // 0x36
    "Georgian"_kzhash,  // 0x37
    "Faeroese"_kzhash,  // 0x38
    "Hindi"_kzhash,  // 0x39
    "Maltese"_kzhash,  // 0x3A
    "Sami"_kzhash,  // 0x3B
    "Irish"_kzhash,  // 0x3C
    "Yiddish"_kzhash,  // 0x3D
    "Malay"_kzhash,  // 0x3E
    "Kazakh"_kzhash,  // 0x3F
    "Kyrgyz"_kzhash,  // 0x40
    "Swahili"_kzhash,  // 0x41
    "Turkmen"_kzhash,  // 0x42
    "Uzbek"_kzhash,  // 0x43
    "Tatar"_kzhash,  // 0x44
    "Bengali"_kzhash,  // 0x45
    "Punjabi"_kzhash,  // 0x46
    "Gujarati"_kzhash,  // 0x47
    "Oriya"_kzhash,  // 0x48
    "Tamil"_kzhash,  // 0x49
    "Telugu"_kzhash,  // 0x4A
    "Kannada"_kzhash,  // 0x4B
    "Malayalam"_kzhash,  // 0x4C
    "Assamese"_kzhash,  // 0x4D
    "Marathi"_kzhash,  // 0x4E
    "Sanskrit"_kzhash,  // 0x4F
    "Mongolian"_kzhash,  // 0x50
    "Tibetan"_kzhash,  // 0x51
    "Welsh"_kzhash,  // 0x52
    "Khmer"_kzhash,  // 0x53
    "Lao"_kzhash,  // 0x54
    "Burmese"_kzhash,  // 0x55
    "Galician"_kzhash,  // 0x56
    "Konkani"_kzhash,  // 0x57
    "Manipuri"_kzhash,  // 0x58
    "Sindhi"_kzhash,  // 0x59
    "Syriac"_kzhash,  // 0x5A
    "Sinhalese"_kzhash,  // 0x5B
};
// Util_LanguageFromId checks its index against KZLANGUAGE_TABLE_SIZE, so the table must have
// exactly that many rows: 0x00 to 0x5B is 92.
static_assert(sizeof LANGUAGE_TABLE / sizeof LANGUAGE_TABLE[0] == KZLANGUAGE_TABLE_SIZE, "one entry per id");
// A row's position is its id, so a row out of place would give languages the wrong hash without
// any error; these spot checks stop the build when one of the tested rows moves.
static_assert(LANGUAGE_TABLE[9] == KZLANGUAGE_ENGLISH && LANGUAGE_TABLE[7] == 0xA5984597u &&
                  LANGUAGE_TABLE[10] == 0xFBA5CCA8u && LANGUAGE_TABLE[12] == 0xA8D9CB68u &&
                  LANGUAGE_TABLE[16] == 0x98045053u && LANGUAGE_TABLE[17] == 0xF3E12338u &&
                  LANGUAGE_TABLE[25] == 0x24DBC8E9u,
              "language hashes");

constexpr uint32_t SUBLANG_DEFAULT = 1;
// Sublanguage 1 and primary 0x09: (1 << 10) | 9 = 0x0409.
constexpr uint32_t ENGLISH_US = 0x0409;

// ISO 639-1 language codes of the locale to Windows primary language ids.
struct LOCALE_LANGUAGE {
  // Three letters at most, as in "hsb", plus the terminator that strcmp needs.
  char code[4];
  uint16_t primary;
};

// Several codes may share one id: "nb", "nn" and "no" all give 0x14, and "sr" and "bs" give 0x1A,
// whose table row is Croatian.
constexpr LOCALE_LANGUAGE LOCALE_LANGUAGES[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"nn", 0x14},
    {"no", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"rm", 0x17}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A},
    {"sr", 0x1A}, {"bs", 0x1A}, {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},
    {"ur", 0x20}, {"id", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24}, {"et", 0x25}, {"lv", 0x26},
    {"lt", 0x27}, {"tg", 0x28}, {"fa", 0x29}, {"vi", 0x2A}, {"hy", 0x2B}, {"az", 0x2C}, {"eu", 0x2D},
    {"hsb", 0x2E}, {"mk", 0x2F}, {"st", 0x30}, {"ts", 0x31}, {"tn", 0x32}, {"ve", 0x33}, {"xh", 0x34},
    {"zu", 0x35}, {"af", 0x36}, {"ka", 0x37}, {"fo", 0x38}, {"hi", 0x39}, {"mt", 0x3A}, {"se", 0x3B},
    {"ga", 0x3C}, {"yi", 0x3D}, {"ms", 0x3E}, {"kk", 0x3F}, {"ky", 0x40}, {"sw", 0x41}, {"tk", 0x42},
    {"uz", 0x43}, {"tt", 0x44}, {"bn", 0x45}, {"pa", 0x46}, {"gu", 0x47}, {"or", 0x48}, {"ta", 0x49},
    {"te", 0x4A}, {"kn", 0x4B}, {"ml", 0x4C}, {"as", 0x4D}, {"mr", 0x4E}, {"sa", 0x4F}, {"mn", 0x50},
    {"bo", 0x51}, {"cy", 0x52}, {"km", 0x53}, {"lo", 0x54}, {"my", 0x55}, {"gl", 0x56}, {"kok", 0x57},
    {"mni", 0x58}, {"sd", 0x59}, {"syr", 0x5A}, {"si", 0x5B},
};

// Chinese regions to their Windows sublanguages; 2 is simplified (PRC).
struct CHINESE_REGION {
  char region[3];
  uint16_t sublanguage;
};

constexpr CHINESE_REGION CHINESE_REGIONS[] = {
    {"TW", 1}, {"CN", 2}, {"HK", 3}, {"SG", 4}, {"MO", 5},
};

// The registry links these objects through their own prev and next fields and makes no copies, so
// they need static lifetime.
KZSYSTEM_WIN32DX_INIT_MODULE init_module;
KZSYSTEM_WIN32DX_UPDATE_MODULE update_module;

// The first variable that is set and not empty, or null. An empty LC_ALL therefore does not hide
// LANG. The text belongs to the C library's environment; use it before the environment changes and
// do not free it.
const char* FirstSet(const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    const char* value = std::getenv(names[i]);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace system_local

// Built on the first call, so callers do not depend on the order of static constructors.
KZSYSTEM* Util_GetSystem() {
  static KZSYSTEM instance;
  return &instance;
}

KZSYSTEM_COUNTERS& Util_GetSystemCounters() { return Util_GetSystem()->counters; }

int64_t* KZSYSTEM::GetTimeZoneBias(int64_t* out) {
  PLATFORM_TIME_ZONE zone{};
  int state = Platform_GetTimeZoneInformation(&zone);
  // The bias is in minutes and is what must be added to local time to get UTC, hence the negative
  // factor below. With bias 300 and daylight_bias -60, daylight time gives 240 and a result of
  // -14400 seconds. In any other state the plain bias stands.
  int64_t bias = zone.bias;
  if (state == PLATFORM_TIME_ZONE_STANDARD) bias += zone.standard_bias;
  if (state == PLATFORM_TIME_ZONE_DAYLIGHT) bias += zone.daylight_bias;
  *out = -60 * bias;
  return out;
}

int KZSYSTEM::IsDaylightSaving() {
  PLATFORM_TIME_ZONE zone{};
  return Platform_GetTimeZoneInformation(&zone) == PLATFORM_TIME_ZONE_DAYLIGHT ? 1 : 0;
}

void KZSYSTEM::StartClock() {
  PLATFORM_SYSTEMTIME now{};
  Platform_GetSystemTime(&now);
  // Month and day are passed counting from 0: 15 March goes in as 2 and 14.
  Util_DateToMilliseconds(&clock, now.year, now.month - 1, now.day - 1, now.hour, now.minute, now.second,
                          now.milliseconds, 0);
  // The clock counts from here, not from the timer's origin.
  last_clock_tick = Util_ReadTimer();
  clock_remainder = 0;
}

void KZSYSTEM::AdvanceClock() {
  uint64_t now = Util_ReadTimer();
  int64_t delta = static_cast<int64_t>(now - last_clock_tick);
  // Stored before the early return, so after a backward step of the timer the clock stands still
  // for one pass and then counts on from the new reading.
  last_clock_tick = now;
  if (delta <= 0) return;
  uint64_t frequency = Util_TimerFrequency ? Util_TimerFrequency : 1000;
  // Whole milliseconds go to the clock; what is left over stays in
  // tick-milliseconds for the next frame.
  unsigned __int128 scaled = static_cast<unsigned __int128>(delta) * 1000u + clock_remainder;
  // At 1,000,000 ticks per second, a frame of 16,667 ticks gives 16,667,000: 16 ms, with 667,000
  // kept. The next equal frame gives 17,334,000: 17 ms, with 334,000 kept. The product is 128 bits
  // wide because a large delta times 1000 can exceed 64 bits; the remainder stays below the
  // frequency and fits.
  clock += static_cast<int64_t>(scaled / frequency);
  clock_remainder = static_cast<uint64_t>(scaled % frequency);
}

void KZSYSTEM_WIN32DX_INIT_MODULE::Init() {
  KZSYSTEM* system = Util_GetSystem();
  system->user_language = Util_LanguageFromId(Util_GetUserDefaultLanguageId());
  // Must precede the registration: with last_clock_tick still 0, the first pass would add the
  // timer's whole reading to the clock.
  system->StartClock();
  KZLIBRARY::RegisterUpdateFunction(&Util_GetSystemUpdateModule(), 0);
}

void KZSYSTEM_WIN32DX_UPDATE_MODULE::Update() { Util_GetSystem()->AdvanceClock(); }

KZSYSTEM_WIN32DX_INIT_MODULE& Util_GetSystemInitModule() { return system_local::init_module; }
KZSYSTEM_WIN32DX_UPDATE_MODULE& Util_GetSystemUpdateModule() { return system_local::update_module; }

uint32_t Util_LanguageFromId(uint32_t language_id) {
  uint32_t primary = language_id & 0x3FFu;
  if (primary >= KZLANGUAGE_TABLE_SIZE) return KZLANGUAGE_ENGLISH;
  uint32_t hash = system_local::LANGUAGE_TABLE[primary];
  if (hash == 0) return KZLANGUAGE_ENGLISH;
  // 0x0804 >> 10 is 2 and gives the simplified hash; 0x0404 >> 10 is 1 and keeps the table's
  // traditional one.
  if (hash == KZLANGUAGE_CHINESE && (language_id >> 10) == 2) return KZLANGUAGE_CHINESE_SIMPLIFIED;
  return hash;
}

uint32_t Util_LanguageIdFromLocale(const char* locale) {
  if (!locale || !*locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0) {
    return system_local::ENGLISH_US;
  }
  // language[_REGION][.codeset][@modifier]
  char code[4] = {};
  int n = 0;
  const char* p = locale;
  while (*p >= 'a' && *p <= 'z') {
    // A fourth lowercase letter cannot belong to a known code; stopping here also keeps code[3] as
    // the terminator.
    if (n == 3) return system_local::ENGLISH_US;
    code[n++] = *p++;
  }
  if (n < 2 || (*p && *p != '_' && *p != '.' && *p != '@' && *p != '-')) return system_local::ENGLISH_US;
  char region[3] = {};
  // Testing p[1] before p[2] keeps the read inside the string when the text ends right after the
  // separator.
  if ((*p == '_' || *p == '-') && p[1] && p[2]) {
    region[0] = p[1];
    region[1] = p[2];
  }
  // The region counts only for Chinese: "de_AT.UTF-8" gives 0x0407, while "zh_TW" gives 0x0404 and
  // "zh_CN" 0x0804.
  for (const system_local::LOCALE_LANGUAGE& entry : system_local::LOCALE_LANGUAGES) {
    if (std::strcmp(entry.code, code) != 0) continue;
    uint32_t sublanguage = system_local::SUBLANG_DEFAULT;
    if (entry.primary == 0x04) {
      sublanguage = 2;  // plain "zh" reads as simplified
      for (const system_local::CHINESE_REGION& r : system_local::CHINESE_REGIONS) {
        if (region[0] == r.region[0] && region[1] == r.region[1]) sublanguage = r.sublanguage;
      }
    }
    return (sublanguage << 10) | entry.primary;
  }
  return system_local::ENGLISH_US;
}

uint32_t Util_GetUserDefaultLanguageId() {
  static const char* const NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // When none is set, FirstSet returns null, which the parser accepts and reads as English (US).
  return Util_LanguageIdFromLocale(system_local::FirstSet(NAMES, 3));
}
