/*
 * Keeps the machine settings in one static block and converts them to and from text. The key table
 * supplies names, hashes, fixed defaults and ranges, and a key's number is its index in the table
 * and in the value arrays. Main_InitConfigDefaults has to run before a read, because
 * Main_ReadConfigText starts by copying the defaults over the current values. Parsed lines then
 * replace single values, and the range checks put bad ones back to their default. The set flags
 * travel with the values and decide which lines the writer emits.
 */
#include "shell/config/config.h"

#include <climits>
#include <cstring>
#include <initializer_list>

#include "engine/hash/name_hash.h"
#include "engine/text/format.h"
#include "platform/process.h"
#include "render/display/display.h"
#include "platform/registry.h"

// The hash is made from the same literal as the name, so the two cannot drift apart. The zero
// minimum and maximum are ignored, because has_range is 0.
#define CONFIG_KEY_ANY(name, value) {name, Util_HashNameConst(name), value, 0, 0, 0}
#define CONFIG_KEY_RANGE(name, value, low, high) {name, Util_HashNameConst(name), value, 1, low, high}

// Row order must match MAIN_CONFIG_KEY, since code indexes this table by key number:
// "VIDEOSETTING_VSYNC" is row 4 because its enumerator is 4. The assertion below counts rows and
// does not notice two that are swapped.
const MAIN_CONFIG_KEY_INFO MAIN_CONFIG_KEYS[] = {
    CONFIG_KEY_ANY("VIDEOSETTING_ADAPTERINDEX", 0),
    CONFIG_KEY_ANY("VIDEOSETTING_WIDTH", 0),
    CONFIG_KEY_ANY("VIDEOSETTING_HEIGHT", 0),
    CONFIG_KEY_ANY("VIDEOSETTING_COLORDEPTH", 0),
    CONFIG_KEY_RANGE("VIDEOSETTING_VSYNC", 1, 0, 16),
    CONFIG_KEY_ANY("VIDEOSETTING_REFRESHRATE", 0),
    CONFIG_KEY_RANGE("VIDEOSETTING_WINDOWMODE", 0, 0, 1),
    CONFIG_KEY_RANGE("VIDEOSETTING_MSAA", 0, 0, 16),
    CONFIG_KEY_RANGE("VIDEOSETTING_MSAAQUALITY", 0, 0, 32),
    CONFIG_KEY_RANGE("VIDEOSETTING_MAXTEXTURESIZE", 4096, 256, 4096),
    CONFIG_KEY_RANGE("VIDEOSETTING_DEPTHOFFIELD", 1, 0, 1),
    CONFIG_KEY_ANY("VIDEOSETTING_FLOORREFLECTION", 1),
    CONFIG_KEY_RANGE("VIDEOSETTING_PLAYERLOD", 0, 0, 2),
    CONFIG_KEY_ANY("VIDEOSETTING_STADIUMLOD", 1),
    CONFIG_KEY_RANGE("VIDEOSETTING_CROWDDETAIL", 1, 0, 2),
    CONFIG_KEY_RANGE("VIDEOSETTING_SHADERDETAIL", 1, 0, 1),
    CONFIG_KEY_RANGE("VIDEOSETTING_SIDELINECHARACTER", 0, 0, 1),
    CONFIG_KEY_ANY("VIDEOSETTING_ANISOTROPICQUALITY", 2),
    CONFIG_KEY_ANY("VIDEOSETTING_PARTICLEFFECT", 0),
    CONFIG_KEY_ANY("VIDEOSETTING_FORCE_HDR_ON_INTEL_GPU", 0),
    CONFIG_KEY_ANY("MAIN_LOGICAL_THREAD", 0),
    CONFIG_KEY_ANY("GPU_LOGICAL_THREAD", 1),
    CONFIG_KEY_ANY("STALL_CPU_ON_END_FRAME", 0),
    CONFIG_KEY_ANY("LIMIT_FLIP_QUEUE_LENGTH", 2),
    CONFIG_KEY_ANY("LIMIT_FLIP_QUEUE_LENGTH_SLEEP", 0),
    CONFIG_KEY_ANY("STICKYKEY", 0),
    CONFIG_KEY_ANY("TOGGLEKEY", 0),
    CONFIG_KEY_ANY("FILTERKEY", 0),
    CONFIG_KEY_ANY("ACCESSIBILITYKEY_SAVED", 0),
    CONFIG_KEY_ANY("LANGUAGE", 0),
    CONFIG_KEY_ANY("WINDOW_X", 0),
    CONFIG_KEY_ANY("WINDOW_Y", 0),
    CONFIG_KEY_ANY("CLOTH_LOGICAL_THREAD_0", 2),
    CONFIG_KEY_ANY("CLOTH_LOGICAL_THREAD_1", 3),
    CONFIG_KEY_ANY("CLOTH_LOGICAL_THREAD_2", -1),
    CONFIG_KEY_ANY("CLOTH_LOGICAL_THREAD_3", -1),
};
static_assert(sizeof(MAIN_CONFIG_KEYS) / sizeof(MAIN_CONFIG_KEYS[0]) == MAIN_CONFIG_KEY_COUNT,
              "one table row per configuration key");
const int32_t MAIN_CONFIG_KEY_TABLE_LENGTH = sizeof(MAIN_CONFIG_KEYS) / sizeof(MAIN_CONFIG_KEYS[0]);

#undef CONFIG_KEY_ANY
#undef CONFIG_KEY_RANGE

// The order of the range checks; the device's shader capability follows
// the shader-detail check.
const int32_t MAIN_CONFIG_VALIDATION_ORDER[MAIN_CONFIG_VALIDATION_COUNT] = {
    MAIN_CONFIG_VIDEOSETTING_VSYNC,          MAIN_CONFIG_VIDEOSETTING_WINDOWMODE,
    MAIN_CONFIG_VIDEOSETTING_MSAA,           MAIN_CONFIG_VIDEOSETTING_MSAAQUALITY,
    MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE, MAIN_CONFIG_VIDEOSETTING_DEPTHOFFIELD,
    MAIN_CONFIG_VIDEOSETTING_CROWDDETAIL,    MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL,
    MAIN_CONFIG_VIDEOSETTING_PLAYERLOD,      MAIN_CONFIG_VIDEOSETTING_SIDELINECHARACTER,
};

namespace config_local {

// Static storage starts as zeros, so until defaults are set and copied in, each value reads 0 and
// the writer finds no set key.
MAIN_CONFIG_VALUES values;

int IsKey(int32_t key) { return key >= 0 && key < MAIN_CONFIG_KEY_COUNT; }

constexpr char kSpace[] = " \t\r\n";
constexpr char kNameStop[] = " \t\r\n=";

// Skips white space; 1 with the next character in c, 0 at the end.
int SkipSpace(MAIN_CONFIG_READER* reader, char* c) {
  while (Main_ConfigPeekChar(reader, c)) {
    // strchr also matches the terminating zero of kSpace, so without the second test a zero byte
    // in the text would be skipped as white space.
    if (!std::strchr(kSpace, *c) || *c == 0) return 1;
    ++reader->position;
  }
  return 0;
}

// Compares hashes only, not names; -1 means the name is unknown.
int32_t FindKey(uint32_t hash) {
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
    if (MAIN_CONFIG_KEYS[key].name_hash == hash) return key;
  return -1;
}

// Both limits are valid values. A value outside them goes back to the default and is not clamped:
// a VSYNC of 20 becomes 1 under the table default, not 16. The key is not checked here, so callers
// must pass a valid one.
void CheckRange(int32_t key) {
  const MAIN_CONFIG_KEY_INFO& info = MAIN_CONFIG_KEYS[key];
  int32_t value = values.values[key];
  if (!info.has_range || (value >= info.minimum && value <= info.maximum)) return;
  values.values[key] = values.defaults[key];
  // The flag follows the value, so a key whose default was never set also drops out of the written
  // text.
  values.value_set[key] = values.default_set[key];
}

struct MEMORY_SOURCE {
  const char* bytes;
  int64_t length;
};

// Copies the smaller of what is left and the capacity: with length 10, offset 8 and capacity 64 it
// returns 2. The length must not be negative, because the cast would turn it into a huge unsigned
// number.
int32_t ReadMemory(void* context, uint64_t offset, uint8_t* buffer, int32_t capacity) {
  const MEMORY_SOURCE* source = static_cast<const MEMORY_SOURCE*>(context);
  if (offset >= static_cast<uint64_t>(source->length)) return 0;
  uint64_t left = static_cast<uint64_t>(source->length) - offset;
  int32_t count = left < static_cast<uint64_t>(capacity) ? static_cast<int32_t>(left) : capacity;
  std::memcpy(buffer, source->bytes + offset, static_cast<size_t>(count));
  return count;
}

}  // namespace config_local

MAIN_CONFIG_VALUES& Main_GetConfigValues() { return config_local::values; }

// Changes the default only; the current value follows at the next Main_ResetConfigToDefaults.
void Main_SetConfigDefault(int32_t key, int32_t value) {
  if (!config_local::IsKey(key)) return;
  config_local::values.defaults[key] = value;
  config_local::values.default_set[key] = 1;
}

// Ignores a bad key number but stores any value. Ranges are enforced later, by the validation
// functions.
void Main_SetConfigValue(int32_t key, int32_t value) {
  if (!config_local::IsKey(key)) return;
  config_local::values.values[key] = value;
  config_local::values.value_set[key] = 1;
}

int32_t Main_GetConfigValue(int32_t key) {
  return config_local::IsKey(key) ? config_local::values.values[key] : 0;
}

void Main_ResetConfigToDefaults() {
  MAIN_CONFIG_VALUES& v = config_local::values;
  std::memcpy(v.values, v.defaults, sizeof(v.values));
  std::memcpy(v.value_set, v.default_set, sizeof(v.value_set));
}

// Mask 0xF gives main 3, GPU 2 and cloth 1, 0, -1, -1. Mask 0x1 gives main, GPU and the first
// cloth key 0, the other cloth keys -1, and a player detail default of 1.
void Main_SetConfigThreadDefaults(uint64_t mask) {
  static constexpr int32_t kThreadKeys[6] = {
      MAIN_CONFIG_MAIN_LOGICAL_THREAD,    MAIN_CONFIG_GPU_LOGICAL_THREAD,
      MAIN_CONFIG_CLOTH_LOGICAL_THREAD_0, MAIN_CONFIG_CLOTH_LOGICAL_THREAD_1,
      MAIN_CONFIG_CLOTH_LOGICAL_THREAD_2, MAIN_CONFIG_CLOTH_LOGICAL_THREAD_3,
  };
  int32_t threads[6];
  int32_t filled = 0;
  // Highest processor first: the main thread takes the top one.
  for (; filled < 6 && mask; ++filled) {
    // The loop condition keeps mask nonzero here, which __builtin_clzll requires.
    int32_t highest = 63 - __builtin_clzll(mask);
    threads[filled] = highest;
    mask &= ~(uint64_t{1} << highest);
  }
  // With too few processors, the GPU and first cloth keys share the main thread's processor and
  // the other cloth keys get -1. An empty mask puts the main thread on 0.
  for (int32_t i = filled; i < 6; ++i) {
    if (i == 0) threads[i] = 0;
    else if (i <= 2) threads[i] = threads[0];
    else threads[i] = -1;
  }
  for (int32_t i = 0; i < 6; ++i) Main_SetConfigDefault(kThreadKeys[i], threads[i]);
  Main_SetConfigDefault(MAIN_CONFIG_VIDEOSETTING_PLAYERLOD, threads[0] == threads[1] ? 1 : 0);
}

// Only the low 16 bits are compared, so 0x10007 selects the row for 7. An id without a row gives
// the English hash.
uint32_t Main_GetSetupLanguageHash(uint32_t setup_language) {
  struct ROW {
    uint32_t id;
    uint32_t hash;
  };
  static constexpr ROW kRows[] = {
      {4, "Chinese"_kzhash},     {7, "German"_kzhash},  {10, "Spanish"_kzhash},
      {12, "French"_kzhash},     {16, "Italian"_kzhash}, {25, "Russian"_kzhash},
      {1028, "TChinese"_kzhash}, {1041, "Japanese"_kzhash},
  };
  for (const ROW& row : kRows)
    if (row.id == (setup_language & 0xFFFFu)) return row.hash;
  return "English"_kzhash;
}

// The table goes in first so that the two queries can override it. If the affinity query fails,
// the thread defaults stay at the table's 0, 1, 2, 3, -1, -1.
void Main_InitConfigDefaults() {
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key)
    Main_SetConfigDefault(key, MAIN_CONFIG_KEYS[key].default_value);
  uint64_t process_mask = 0;
  uint64_t system_mask = 0;
  if (Platform_GetProcessAffinityMask(&process_mask, &system_mask)) Main_SetConfigThreadDefaults(process_mask);
  uint32_t setup_language = 0;
  if (PlatformRegistry_ReadDword(MAIN_CONFIG_REGISTRY_KEY, "SetupLanguage", &setup_language))
    Main_SetConfigDefault(MAIN_CONFIG_LANGUAGE, static_cast<int32_t>(Main_GetSetupLanguageHash(setup_language)));
}

int32_t Main_FormatConfigPath(char16_t* output, int32_t capacity) {
  static constexpr char kPrefix[] = "SAVES:";
  int32_t length = 0;
  if (!output || capacity <= 0) return 0;
  for (const char* part : {kPrefix, MAIN_CONFIG_FILE_NAME}) {
    for (const char* c = part; *c; ++c) {
      // Keeps one unit for the terminator: the path has 16 characters and needs a capacity of 17.
      // A path that does not fit is emptied, not cut short.
      if (length + 1 >= capacity) {
        output[0] = 0;
        return 0;
      }
      output[length++] = static_cast<char16_t>(*c);
    }
  }
  output[length] = 0;
  return length;
}

// Values are stored as they are read, so a failure halfway keeps the keys before it, and a name
// that occurs twice ends with its last value.
int Main_ParseConfig(MAIN_CONFIG_READER* reader) {
  using namespace config_local;
  // The name hash reads its text 16 bytes at a time; the slack keeps those
  // reads inside the buffer.
  char name[MAIN_CONFIG_TOKEN_LIMIT + 16] = {};
  char value[MAIN_CONFIG_TOKEN_LIMIT + 1];
  reader->failed = 0;
  for (;;) {
    char c = 0;
    // The text may end only here, between entries; ending after a name but before "=" is a
    // failure.
    if (!SkipSpace(reader, &c)) return reader->failed ? 0 : 1;
    if (!Main_ConfigReadToken(reader, kSpace, kNameStop, name, MAIN_CONFIG_TOKEN_LIMIT + 1) || reader->failed)
      return 0;
    uint32_t hash = Util_HashString(name, MAIN_CONFIG_TOKEN_LIMIT);
    if (!SkipSpace(reader, &c) || c != '=') return 0;
    ++reader->position;
    if (!Main_ConfigReadToken(reader, kSpace, kSpace, value, MAIN_CONFIG_TOKEN_LIMIT + 1) || reader->failed)
      return 0;
    // The lookup comes after the value is consumed, so an unknown name is skipped with its value
    // and the next token is again a name.
    int32_t key = FindKey(hash);
    if (key >= 0) Main_SetConfigValue(key, Main_ParseDecimal(value));
  }
}

// Null bytes or a negative length count as an empty text. Validation runs even when the parse
// failed, because the values stored before the failure remain in use.
int Main_ReadConfigText(const char* bytes, int64_t length) {
  config_local::MEMORY_SOURCE source{bytes, bytes ? (length > 0 ? length : 0) : 0};
  MAIN_CONFIG_READER reader;
  Main_ResetConfigToDefaults();
  std::memset(&reader, 0, sizeof(reader));
  reader.source = config_local::ReadMemory;
  reader.context = &source;
  reader.result = Main_ParseConfig(&reader);
  Main_ValidateConfig();
  return reader.result;
}

int32_t Main_FormatConfigText(char* output, int32_t capacity) {
  if (!output || capacity <= 0) return -1;
  output[0] = 0;
  int32_t at = 0;
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
    if (config_local::values.value_set[key] != 1) continue;
    // The longest name has 35 characters and the longest value 11, so with " = " and the line end
    // a line takes at most 51.
    char line[96];
    int32_t length =
        Util_FormatNarrow(line, sizeof(line), "%s = %d\r\n", MAIN_CONFIG_KEYS[key].name, config_local::values.values[key]);
    // Strict, to leave room for the terminator: a single line of 24 characters needs a capacity of
    // 25. On overflow the whole text is dropped, so no partial settings are returned.
    if (at + length >= capacity) {
      output[0] = 0;
      return -1;
    }
    std::memcpy(output + at, line, static_cast<size_t>(length));
    at += length;
    output[at] = 0;
  }
  return at;
}

// Covers all keys whether set or not. Shifting out the bytes fixes their order on any processor:
// 4096 becomes 00 10 00 00.
uint32_t Main_ComputeConfigChecksum() {
  uint8_t bytes[MAIN_CONFIG_KEY_COUNT * 4];
  for (int32_t key = 0; key < MAIN_CONFIG_KEY_COUNT; ++key) {
    uint32_t word = static_cast<uint32_t>(config_local::values.values[key]);
    for (int32_t i = 0; i < 4; ++i) bytes[key * 4 + i] = static_cast<uint8_t>(word >> (8 * i));
  }
  return Util_Crc32(bytes, sizeof(bytes));
}

void Main_ValidateConfig() {
  for (int32_t key : MAIN_CONFIG_VALIDATION_ORDER) {
    config_local::CheckRange(key);
    // The device's answer replaces the shader detail even when the value read was in range, so a 0
    // from the text becomes 1 where shader model 3 is supported.
    if (key == MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL)
      config_local::values.values[key] = Gfx_SupportsShaderModel3() ? 1 : 0;
  }
}

void Main_ValidateShaderDetail() {
  config_local::CheckRange(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL);
  config_local::values.values[MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL] = Gfx_SupportsShaderModel3() ? 1 : 0;
}

void Main_ValidatePlayerDetail() { config_local::CheckRange(MAIN_CONFIG_VIDEOSETTING_PLAYERLOD); }

// Being in range is not enough: 1024 passes validation but applies as 4096.
int32_t Main_GetAppliedMaxTextureSize(int32_t value) {
  return value == 256 || value == 512 ? value : 4096;
}
