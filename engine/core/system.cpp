#include "engine/core/system.h"

#include <cstdlib>
#include <cstring>

#include "engine/time/timer.h"
#include "platform/time.h"

namespace system_local {

// Indexed by the Windows primary language id: the name hash (no case
// folding) of the language's English name.
constexpr uint32_t LANGUAGE_TABLE[] = {
    0x6B99DC6Cu,  // 0x00 Neutral
    0x5E99A4E1u,  // 0x01 Arabic
    0x5FB46954u,  // 0x02 Bulgarian
    0x33CE9EF1u,  // 0x03 Catalan
    0xE47181F5u,  // 0x04 Chinese
    0x9E564DB9u,  // 0x05 Czech
    0x5ADD04E4u,  // 0x06 Danish
    0xA5984597u,  // 0x07 German
    0x613135AAu,  // 0x08 Greek
    0xE33E3B9Cu,  // 0x09 English
    0xFBA5CCA8u,  // 0x0A Spanish
    0x68CABB43u,  // 0x0B Finnish
    0xA8D9CB68u,  // 0x0C French
    0x13AA2954u,  // 0x0D Hebrew
    0x5D05F2E3u,  // 0x0E Hungarian
    0x3C15F7F4u,  // 0x0F Icelandic
    0x98045053u,  // 0x10 Italian
    0xF3E12338u,  // 0x11 Japanese
    0x96F9CCF5u,  // 0x12 Korean
    0x69F148B8u,  // 0x13 Dutch
    0xF28B53C6u,  // 0x14 Norwegian
    0xD7A33283u,  // 0x15 Polish
    0x74DC1336u,  // 0x16 Portuguese
    0x378E9C80u,  // 0x17 Romansh
    0x55F43381u,  // 0x18 Romanian
    0x24DBC8E9u,  // 0x19 Russian
    0x9180E9CAu,  // 0x1A Croatian
    0xF2A55037u,  // 0x1B Slovak
    0x677EAD01u,  // 0x1C Albanian
    0x7C9DBAB4u,  // 0x1D Swedish
    0x6B675E6Bu,  // 0x1E Thai
    0x7E517EF5u,  // 0x1F Turkish
    0xAB1CB7A2u,  // 0x20 Urdu
    0xB797F314u,  // 0x21 Indonesian
    0x3523C29Du,  // 0x22 Ukrainian
    0x5A0CA3B4u,  // 0x23 Belarusian
    0x91D69022u,  // 0x24 Slovenian
    0x181D103Bu,  // 0x25 Estonian
    0x0E8343D5u,  // 0x26 Latvian
    0xB22181E6u,  // 0x27 Lithuanian
    0xA33428B8u,  // 0x28 Tajik
    0xF5028565u,  // 0x29 Farsi
    0x0F5A5A41u,  // 0x2A Vietnamese
    0x54495E87u,  // 0x2B Armenian
    0xC0480D5Fu,  // 0x2C Azeri
    0x14294148u,  // 0x2D Basque
    0xF524FBEAu,  // 0x2E Sorbian
    0x86287E6Du,  // 0x2F Macedonian
    0xF905F8B9u,  // 0x30 Sotho
    0xA9AADC8Cu,  // 0x31 Tsonga
    0xE6995F88u,  // 0x32 Tswana
    0x04E4D300u,  // 0x33 Venda
    0x4DFF5B1Du,  // 0x34 Xhosa
    0x3EE93B79u,  // 0x35 Zulu
    0x7B7724C4u,  // 0x36 Afrikaans
    0xD25F5053u,  // 0x37 Georgian
    0x68A92F68u,  // 0x38 Faeroese
    0x9F39CD69u,  // 0x39 Hindi
    0xB4510C96u,  // 0x3A Maltese
    0x55D41251u,  // 0x3B Sami
    0x528A96C2u,  // 0x3C Irish
    0xDC51AFA1u,  // 0x3D Yiddish
    0xF1295AB9u,  // 0x3E Malay
    0xF8F8BF18u,  // 0x3F Kazakh
    0xE21C369Du,  // 0x40 Kyrgyz
    0x79969DC4u,  // 0x41 Swahili
    0x8CA3C6CBu,  // 0x42 Turkmen
    0xBBEACF22u,  // 0x43 Uzbek
    0x193E840Au,  // 0x44 Tatar
    0x22017F11u,  // 0x45 Bengali
    0xBD7F053Eu,  // 0x46 Punjabi
    0x020935DEu,  // 0x47 Gujarati
    0x5EF9334Cu,  // 0x48 Oriya
    0x381FAB9Eu,  // 0x49 Tamil
    0x5E1689ACu,  // 0x4A Telugu
    0x97023564u,  // 0x4B Kannada
    0x235BCD2Au,  // 0x4C Malayalam
    0xCAEB6FC9u,  // 0x4D Assamese
    0xB122CC2Eu,  // 0x4E Marathi
    0x47C331DFu,  // 0x4F Sanskrit
    0xF51F0482u,  // 0x50 Mongolian
    0x0F13B961u,  // 0x51 Tibetan
    0x465F12ECu,  // 0x52 Welsh
    0xF11D9628u,  // 0x53 Khmer
    0x272A8B99u,  // 0x54 Lao
    0x289F0D04u,  // 0x55 Burmese
    0x38D6372Au,  // 0x56 Galician
    0x6EE2C49Eu,  // 0x57 Konkani
    0x4CC5FCBDu,  // 0x58 Manipuri
    0xA2971559u,  // 0x59 Sindhi
    0xE177ABF8u,  // 0x5A Syriac
    0xFF28C86Du,  // 0x5B Sinhalese
};
static_assert(sizeof LANGUAGE_TABLE / sizeof LANGUAGE_TABLE[0] == KZLANGUAGE_TABLE_SIZE, "one entry per id");

constexpr uint32_t SUBLANG_DEFAULT = 1;
constexpr uint32_t ENGLISH_US = 0x0409;

// ISO 639-1 language codes of the locale to Windows primary language ids.
struct LOCALE_LANGUAGE {
  char code[4];
  uint16_t primary;
};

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

KZSYSTEM_WIN32DX_INIT_MODULE init_module;
KZSYSTEM_WIN32DX_UPDATE_MODULE update_module;

// Stand-in for the calendar conversion until the date-and-time module is
// in: milliseconds since the Julian-date epoch of a UTC date (month and day
// from 0), through days since 1970-01-01 (midnight 210,866,760,000,000).
int64_t DateToMilliseconds(int y, int month_index, int day_index, int hour, int minute, int second, int ms) {
  int m = month_index + 1;
  y -= m <= 2;
  int era = (y >= 0 ? y : y - 399) / 400;
  int yoe = y - era * 400;
  int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day_index;
  int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
  return 210866760000000LL + days * 86400000LL + hour * 3600000LL + minute * 60000LL + second * 1000LL + ms;
}

const char* FirstSet(const char* const* names, int count) {
  for (int i = 0; i < count; ++i) {
    const char* value = std::getenv(names[i]);
    if (value && *value) return value;
  }
  return nullptr;
}

}  // namespace system_local

KZSYSTEM* Util_GetSystem() {
  static KZSYSTEM instance;
  return &instance;
}

KZSYSTEM_COUNTERS& Util_GetSystemCounters() { return Util_GetSystem()->counters; }

int64_t* KZSYSTEM::GetTimeZoneBias(int64_t* out) {
  PLATFORM_TIME_ZONE zone{};
  int state = Platform_GetTimeZoneInformation(&zone);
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
  clock = system_local::DateToMilliseconds(now.year, now.month - 1, now.day - 1, now.hour, now.minute, now.second,
                                           now.milliseconds);
  // The clock counts from here, not from the timer's origin.
  last_clock_tick = Util_ReadTimer();
  clock_remainder = 0;
}

void KZSYSTEM::AdvanceClock() {
  uint64_t now = Util_ReadTimer();
  int64_t delta = static_cast<int64_t>(now - last_clock_tick);
  last_clock_tick = now;
  if (delta <= 0) return;
  uint64_t frequency = Util_TimerFrequency ? Util_TimerFrequency : 1000;
  // Whole milliseconds go to the clock; what is left over stays in
  // tick-milliseconds for the next frame.
  unsigned __int128 scaled = static_cast<unsigned __int128>(delta) * 1000u + clock_remainder;
  clock += static_cast<int64_t>(scaled / frequency);
  clock_remainder = static_cast<uint64_t>(scaled % frequency);
}

void KZSYSTEM_WIN32DX_INIT_MODULE::Init() {
  KZSYSTEM* system = Util_GetSystem();
  system->user_language = Util_LanguageFromId(Util_GetUserDefaultLanguageId());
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
    if (n == 3) return system_local::ENGLISH_US;
    code[n++] = *p++;
  }
  if (n < 2 || (*p && *p != '_' && *p != '.' && *p != '@' && *p != '-')) return system_local::ENGLISH_US;
  char region[3] = {};
  if ((*p == '_' || *p == '-') && p[1] && p[2]) {
    region[0] = p[1];
    region[1] = p[2];
  }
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
  return Util_LanguageIdFromLocale(system_local::FirstSet(NAMES, 3));
}
