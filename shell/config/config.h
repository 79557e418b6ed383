// The machine settings in "Config.cfg" on "SAVES:": 36 numbered keys, each
// with a default and a current value and a set flag for both. The file is
// 8-bit text, one "%s = %d\r\n" line per key whose current value is set, in
// key order; the reader takes any white space around names, "=" and
// values, lines in any order and unknown names.
//
// The reader and the writer work on a character source and a byte buffer,
// so the text rules are the same whether the bytes come from the file
// system or from memory. The file is written to a temporary file beside it
// and renamed over it, so a failed write keeps the previous settings.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "league/roster/config_reader.h"

enum MAIN_CONFIG_KEY : int32_t {
  MAIN_CONFIG_VIDEOSETTING_ADAPTERINDEX = 0,
  MAIN_CONFIG_VIDEOSETTING_WIDTH = 1,
  MAIN_CONFIG_VIDEOSETTING_HEIGHT = 2,
  MAIN_CONFIG_VIDEOSETTING_COLORDEPTH = 3,
  MAIN_CONFIG_VIDEOSETTING_VSYNC = 4,
  MAIN_CONFIG_VIDEOSETTING_REFRESHRATE = 5,
  MAIN_CONFIG_VIDEOSETTING_WINDOWMODE = 6,
  MAIN_CONFIG_VIDEOSETTING_MSAA = 7,
  MAIN_CONFIG_VIDEOSETTING_MSAAQUALITY = 8,
  MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE = 9,
  MAIN_CONFIG_VIDEOSETTING_DEPTHOFFIELD = 10,
  MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION = 11,
  MAIN_CONFIG_VIDEOSETTING_PLAYERLOD = 12,
  MAIN_CONFIG_VIDEOSETTING_STADIUMLOD = 13,
  MAIN_CONFIG_VIDEOSETTING_CROWDDETAIL = 14,
  MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL = 15,
  MAIN_CONFIG_VIDEOSETTING_SIDELINECHARACTER = 16,
  MAIN_CONFIG_VIDEOSETTING_ANISOTROPICQUALITY = 17,
  MAIN_CONFIG_VIDEOSETTING_PARTICLEFFECT = 18,
  MAIN_CONFIG_VIDEOSETTING_FORCE_HDR_ON_INTEL_GPU = 19,
  MAIN_CONFIG_MAIN_LOGICAL_THREAD = 20,
  MAIN_CONFIG_GPU_LOGICAL_THREAD = 21,
  MAIN_CONFIG_STALL_CPU_ON_END_FRAME = 22,
  MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH = 23,
  MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH_SLEEP = 24,
  MAIN_CONFIG_STICKYKEY = 25,
  MAIN_CONFIG_TOGGLEKEY = 26,
  MAIN_CONFIG_FILTERKEY = 27,
  MAIN_CONFIG_ACCESSIBILITYKEY_SAVED = 28,
  MAIN_CONFIG_LANGUAGE = 29,
  MAIN_CONFIG_WINDOW_X = 30,
  MAIN_CONFIG_WINDOW_Y = 31,
  MAIN_CONFIG_CLOTH_LOGICAL_THREAD_0 = 32,
  MAIN_CONFIG_CLOTH_LOGICAL_THREAD_1 = 33,
  MAIN_CONFIG_CLOTH_LOGICAL_THREAD_2 = 34,
  MAIN_CONFIG_CLOTH_LOGICAL_THREAD_3 = 35,
  MAIN_CONFIG_KEY_COUNT = 36,
};

// One key of the table: its name, the name's hash (plain, no folding), the
// fixed default and the valid range (has_range 0: any value).
struct MAIN_CONFIG_KEY_INFO {
  const char* name;
  uint32_t name_hash;
  int32_t default_value;
  int32_t has_range;
  int32_t minimum;
  int32_t maximum;
};

extern const MAIN_CONFIG_KEY_INFO MAIN_CONFIG_KEYS[];
extern const int32_t MAIN_CONFIG_KEY_TABLE_LENGTH;

// The keys with a range, in the order validation checks them.
constexpr int32_t MAIN_CONFIG_VALIDATION_COUNT = 10;
extern const int32_t MAIN_CONFIG_VALIDATION_ORDER[MAIN_CONFIG_VALIDATION_COUNT];

// The four parallel arrays.
struct MAIN_CONFIG_VALUES {
  int32_t defaults[MAIN_CONFIG_KEY_COUNT];
  int32_t default_set[MAIN_CONFIG_KEY_COUNT];
  int32_t values[MAIN_CONFIG_KEY_COUNT];
  int32_t value_set[MAIN_CONFIG_KEY_COUNT];
};
MAIN_CONFIG_VALUES& Main_GetConfigValues();

// The reader (its character source, buffer and position) is the roster
// module's configuration text reader.
// Longest token plus one: a token that reaches this length is malformed.
constexpr int32_t MAIN_CONFIG_TOKEN_LIMIT = 255;

// Sized for 36 lines of the longest name and value.
constexpr int32_t MAIN_CONFIG_TEXT_CAPACITY = 4096;
constexpr int32_t MAIN_CONFIG_PATH_CAPACITY = 512;
constexpr const char* MAIN_CONFIG_FILE_NAME = "Config.cfg";
// The registry key that holds "SetupLanguage" (and the user folders).
constexpr const char* MAIN_CONFIG_REGISTRY_KEY = "Software\\RI Radadi\\KAV ZQ12";

// Defaults, the processor assignment and the setup language.
void Main_InitConfigDefaults();
void Main_SetConfigDefault(int32_t key, int32_t value);
void Main_SetConfigValue(int32_t key, int32_t value);
// 0 for a key number outside the table.
int32_t Main_GetConfigValue(int32_t key);
void Main_ResetConfigToDefaults();

// The processor assignment part of the defaults, from an affinity mask
// (bit i: processor i). Fills MAIN, GPU and the four CLOTH keys and the
// player level-of-detail default.
void Main_SetConfigThreadDefaults(uint64_t mask);
// "LANGUAGE"'s default from the installer's "SetupLanguage" value.
uint32_t Main_GetSetupLanguageHash(uint32_t setup_language);

// "SAVES:Config.cfg"; returns its length (0 when it does not fit).
int32_t Main_FormatConfigPath(char16_t* output, int32_t capacity);

// The text rules. Main_ParseConfig runs the token loop over a reader whose
// source is set; it returns 1 when the whole text parsed. Main_ReadConfigText
// is the read of a file's bytes: defaults first, then the parse, then
// validation. Main_FormatConfigText writes the lines of the set keys and
// returns their length, or -1 when they do not fit.
int Main_ParseConfig(MAIN_CONFIG_READER* reader);
int Main_ReadConfigText(const char* bytes, int64_t length);
int32_t Main_FormatConfigText(char* output, int32_t capacity);

// The file on a device path (null: "Config.cfg" on the default device).
// A read that fails for any reason but a missing file (no permission, an
// I/O error) says so in one line (Main_Report), leaves the defaults and
// keeps the file: until the next read, writes of that path answer 0 and
// leave it as it is. A write that fails says so in one line, naming the
// file and the error; the old file stays.
int Main_DeleteConfigFile(const char16_t* path);
int Main_ReadConfigFile(const char16_t* path);
int Main_WriteConfigFile(const char16_t* path);
// The settings checksum that the write hands to the game mode: CRC-32 of
// the 36 current values as 144 little-endian bytes.
uint32_t Main_ComputeConfigChecksum();

void Main_ValidateConfig();
void Main_ValidateShaderDetail();
void Main_ValidatePlayerDetail();

// The values to the renderer and back.
// 256, 512 or 4096: what "VIDEOSETTING_MAXTEXTURESIZE" applies as.
int32_t Main_GetAppliedMaxTextureSize(int32_t value);
void Main_ApplyVideoSettings();
void Main_StoreDisplayModeInConfig();
void Main_SyncAccessibilityKeys();
uint32_t Main_StoreLanguageInConfig();
