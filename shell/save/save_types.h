// The kinds of save file and their on-device format.
//
// Thirty-two kinds, each named by a three-letter code that is also the
// file's extension (compared case-sensitively: "tga" is lower case). Every
// file but the empty "TPT" starts with an 8-byte header: the CRC-32 of
// every byte from offset 4 to the end (padding included), then the format
// version 1; the payload follows, and the file is padded with zeros to a
// multiple of 32 bytes. A file's size rule comes from its content's owner
// (the save services of save_services.h), so an owner with no routine gives
// size 0.
//
// Names: the user's part before the first full stop may use only letters,
// digits and the space; ':', '/' and '\' are refused anywhere, since they
// would name another device or folder. The extension is the text after the
// last full stop. Main thread only, except the pure table and header
// operations, which any thread may call.
#pragma once
#include <cstdint>

constexpr int32_t SAVE_TYPE_COUNT = 32;

enum SAVE_TYPE : int32_t {
  SAVE_TYPE_DAMAGED = 0,    // "NNN"
  SAVE_TYPE_SETTINGS = 1,   // "STG"
  SAVE_TYPE_PROFILE = 2,    // "USR"
  SAVE_TYPE_REPLAY = 3,     // "REP"
  SAVE_TYPE_PRESSBOOK = 4,  // "PRE"
  SAVE_TYPE_ROSTER = 5,     // "ROS"
  SAVE_TYPE_EXHIBITION = 6,   // "EXG"
  SAVE_TYPE_PLAYOFF = 7,      // "PMG"
  SAVE_TYPE_FRANCHISE = 8,    // "FXG"
  SAVE_TYPE_ONLINE_FRANCHISE = 9,  // "OFG"
  SAVE_TYPE_TEAM = 10,        // "TMM"
  SAVE_TYPE_SEASON = 11,      // "RFG"
  SAVE_TYPE_REEL = 12,        // "HCR"
  SAVE_TYPE_SNAPSHOT = 13,    // "tga"
  SAVE_TYPE_RECORDS = 14,     // "REC"
  SAVE_TYPE_SLIDERS = 15,     // "SLD"
  SAVE_TYPE_PLAYBOOK = 16,    // "CPB"
  SAVE_TYPE_CAREER = 17,      // "CMG"
  SAVE_TYPE_ONLINE_PROFILE = 18,  // "OUS"
  SAVE_TYPE_ONLINE_ROSTER = 19,   // "ORS"
  SAVE_TYPE_SHARE_ROSTER = 20,    // "SRO"
  SAVE_TYPE_SHARE_SETTINGS = 21,  // "SST"
  SAVE_TYPE_SHARE_SLIDERS = 22,   // "SSL"
  SAVE_TYPE_DRAFT_CLASS = 23,     // "FDC"
  SAVE_TYPE_ONLINE_ROSTERS = 24,  // "ORG"
  SAVE_TYPE_BILLBOARD = 25,       // "TPT"
  SAVE_TYPE_LEAGUE_TODAY = 26,    // "LSF"
  SAVE_TYPE_GREATEST = 27,        // "JCF"
  SAVE_TYPE_CAL = 28,             // "SMG"
  SAVE_TYPE_LIVING_ROSTER = 29,   // "LRF"
  SAVE_TYPE_HOME = 30,            // "LND"
  SAVE_TYPE_SHOWCASE = 31,        // "LSC"
};

// Check policies.
constexpr int32_t SAVE_POLICY_DAMAGED = 0;
constexpr int32_t SAVE_POLICY_SIZED = 1;
constexpr int32_t SAVE_POLICY_VARIABLE = 2;

// What the expected size and the size check are made of.
enum SAVE_SIZE_RULE : int32_t {
  SAVE_SIZE_NONE = 0,          // 0; anything passes
  SAVE_SIZE_SETTINGS,          // settings snapshot + camera settings + 8
  SAVE_SIZE_PROFILE,           // 47,044
  SAVE_SIZE_MEDIA_IMAGE,       // 4,194,304
  SAVE_SIZE_ROSTER,            // roster save size + 8
  SAVE_SIZE_LEAGUE,            // L(kind) + 8
  SAVE_SIZE_TEAM,              // team file size + 8
  SAVE_SIZE_REEL,              // reel file size
  SAVE_SIZE_SNAPSHOT,          // snapshot file size
  SAVE_SIZE_HEADER_ONLY,       // 8; the check wants exactly 32
  SAVE_SIZE_SLIDERS,           // sliders size + 8
  SAVE_SIZE_EMPTY,             // 0; the check wants exactly 0
  SAVE_SIZE_ONLINE_ROSTER,     // 8; the check wants R(roster save size + 8)
  SAVE_SIZE_DRAFT_CLASS,       // draft class size + 8
  SAVE_SIZE_LEAGUE_TODAY,      // size + 8, or 0 when the size is 0
  SAVE_SIZE_LIVING_ROSTER,     // 2,227,208
  SAVE_SIZE_HOME,              // size + 8, or 0 when the size is 0
  SAVE_SIZE_SHOWCASE,          // size + 8, or 0 when the size is 0
};

struct SAVE_FILE_TYPE {
  const char16_t* code;
  const char* name;
  int32_t bit;  // bit of the 64-bit type mask; -1 for none
  uint32_t type_name_text;
  uint32_t default_name_text;
  uint32_t wrong_kind_text;
  uint32_t notice_text;
  int32_t size_rule;
  int32_t league_kind;  // kind of a league save, else -1
  int32_t policy;
  int32_t foreign;  // selects the refusal text when overwriting another type
};

extern const SAVE_FILE_TYPE SAVE_FILE_TYPES[SAVE_TYPE_COUNT];

struct SAVE_FILE_HEADER {
  uint32_t crc;      // CRC-32 of bytes 4 to the end of the file
  uint32_t version;  // SAVE_FILE_VERSION
};
static_assert(sizeof(SAVE_FILE_HEADER) == 8, "the save header is 8 bytes");

constexpr uint32_t SAVE_FILE_VERSION = 1;
constexpr uint32_t SAVE_HEADER_SIZE = 8;
constexpr uint32_t SAVE_IMAGE_ALIGN = 32;
constexpr uint32_t SAVE_MEDIA_IMAGE_SIZE = 0x400000;
constexpr uint32_t SAVE_PROFILE_BLOCK_SIZE = 34744;
constexpr uint32_t SAVE_USER_TABLE_SIZE = 12292;
constexpr uint32_t SAVE_PROFILE_FILE_SIZE = SAVE_PROFILE_BLOCK_SIZE + SAVE_USER_TABLE_SIZE + 8;  // 47,044
constexpr uint32_t SAVE_LIVING_ROSTER_BLOB = 2227200;
constexpr int32_t SAVE_NAME_LIMIT = 20;
constexpr int32_t SAVE_NAME_CHARS = 64;  // scratch names, terminator included

// R(n): n rounded up to a multiple of 32.
constexpr uint32_t Save_RoundSize(uint32_t n) { return (n + 31u) & ~31u; }

// The 63 characters a name may use before its first full stop.
extern const char16_t SAVE_NAME_CHARACTERS[];

// Table rows; an index outside 0..31 gives type 0's row.
const SAVE_FILE_TYPE* Main_GetSaveType(int32_t type);
// Type of a code (case-sensitive); null or unknown gives 0.
int32_t Main_GetSaveTypeFromCode(const char16_t* code);
// Type of a file name by its extension (after the last full stop).
int32_t Main_GetSaveTypeFromName(const char16_t* name);
uint64_t Main_GetSaveTypeBits(int32_t type);
uint32_t Main_GetSaveNoticeText(int32_t type);

// Expected size (header included) and the size check of a type.
int32_t Main_GetSaveFileSize(int32_t type);
bool Main_IsSaveSizeValid(uint32_t length, int32_t type);

// League saves carry the save summary between the header and the league's
// payload: its size for a league type, else 0. A league save of the size
// without it was written before saves carried it and loads as it is.
uint32_t Main_GetSaveSummaryBytes(int32_t type);
// The size a listed file of the type is read with: the expected size, or
// for a league save written before the summary the size without it.
int32_t Main_GetListedSaveFileSize(int32_t type, uint64_t file_size);

// Header over an image of length bytes (at least 8).
void Main_StampSaveHeader(void* image, uint32_t length);
bool Main_CheckSaveHeader(const void* image, uint32_t length);

// Names (UTF-16, terminated).
bool Main_IsValidSaveName(const char16_t* name);
// The extension after the last full stop, or null when there is none.
const char16_t* Main_FindSaveExtension(const char16_t* name);
// Leaves a name whose extension is the type's code; otherwise drops the
// text from the last full stop and appends "." and the code. 0 when the
// result does not fit in capacity characters (the name is left alone).
int Main_AppendSaveExtension(char16_t* name, int32_t capacity, int32_t type);
// Copies name into out (at most capacity - 1 characters) cut at its last
// full stop.
void Main_CopySaveStem(char16_t* out, int32_t capacity, const char16_t* name);
