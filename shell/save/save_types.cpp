/*
 * Turns a save type, a code or a file name into one row of a constant table, and from that row
 * works out the expected file size, the size check, the header and the name on the device. The
 * size rule in the row selects the arithmetic, and both the expected size and the check of a found
 * file switch on it, so a new rule has to be handled in both. Content sizes are asked from the
 * save services and the roster at each call and nothing is cached here. Results are written only
 * into buffers the caller owns.
 */
#include "shell/save/save_types.h"

#include <cstring>

#include "engine/hash/name_hash.h"
#include "league/roster/roster_data.h"
#include "presentation/replay/export/save_summary.h"
#include "shell/save/save_services.h"

// clang-format off
const SAVE_FILE_TYPE SAVE_FILE_TYPES[SAVE_TYPE_COUNT] = {
  {u"NNN", "Damaged",             -1, 0xF00A2020, 0xA9147339, 0x1012F532, 0x7B8C7545, SAVE_SIZE_NONE,           -1, 0, 0},
  {u"STG", "Settings",             0, 0x5F2002E2, 0x35B1A9DE, 0xCB5228F7, 0x5BB5FBEC, SAVE_SIZE_SETTINGS,       -1, 1, 0},
  {u"USR", "User Profile",         2, 0xA544223D, 0xFDD91194, 0xEFE40C8D, 0x30A847F2, SAVE_SIZE_PROFILE,        -1, 1, 0},
  {u"REP", "Replay",               3, 0x4D05D247, 0xF7E6175B, 0x2F29450E, 0xC98C0EB5, SAVE_SIZE_MEDIA_IMAGE,    -1, 2, 0},
  {u"PRE", "Pressbook",           29, 0xA68CA223, 0xF666AB0A, 0xCB8BBDE9, 0x4ECA5570, SAVE_SIZE_MEDIA_IMAGE,    -1, 2, 0},
  {u"ROS", "Roster",               4, 0x38A46671, 0xE8DE0B8E, 0xBDED9EC2, 0x029BA477, SAVE_SIZE_ROSTER,         -1, 1, 0},
  {u"EXG", "Exhibition",           5, 0xF850AC4C, 0xC3FA8090, 0xDEC38B28, 0x4C3D3408, SAVE_SIZE_LEAGUE,          4, 1, 1},
  {u"PMG", "Playoff",              7, 0xD714C1FA, 0xB828823A, 0x92C0BAF4, 0x672C0534, SAVE_SIZE_LEAGUE,          2, 1, 0},
  {u"FXG", "Front Office",         8, 0xBE2B3B8E, 0x83A3BC37, 0x0B7008CB, 0x5E148FA7, SAVE_SIZE_LEAGUE,          0, 1, 0},
  {u"OFG", "Front Office Online", 28, 0xBD83AB21, 0xFCF83DBE, 0x98D33508, 0xC290DE4F, SAVE_SIZE_LEAGUE,          7, 1, 0},
  {u"TMM", "Team",                 9, 0x2370C7AE, 0xC4F96B15, 0x729C64DB, 0xD79F0022, SAVE_SIZE_TEAM,           -1, 1, 0},
  {u"RFG", "Season",              10, 0xED7929A8, 0x7A148091, 0x0B7008CB, 0xBF959955, SAVE_SIZE_LEAGUE,          1, 1, 0},
  {u"HCR", "User Reel",           11, 0x991D146E, 0x8595A589, 0xDD317ADD, 0xD248BC57, SAVE_SIZE_REEL,           -1, 2, 0},
  {u"tga", "Snapshot",            26, 0x29FB4351, 0xFFCA6BA6, 0xFE8CF15D, 0x5CB5D8AC, SAVE_SIZE_SNAPSHOT,       -1, 2, 0},
  {u"REC", "Game Records",        21, 0xEA318960, 0x23CDFD60, 0x0976D8A9, 0x9AF14851, SAVE_SIZE_HEADER_ONLY,    -1, 1, 0},
  {u"SLD", "Game Sliders",        22, 0xB4684ECE, 0xFD31A6CA, 0x4B10562B, 0x1DCFE829, SAVE_SIZE_SLIDERS,        -1, 1, 0},
  {u"CPB", "Custom Playbook",     19, 0x24F16939, 0x7AA2CD42, 0x150DEFA3, 0x3BF58E26, SAVE_SIZE_EMPTY,          -1, 1, 0},
  {u"CMG", "Career Player",       18, 0x53657941, 0x4ED004B5, 0x84CCA36F, 0xA8D56027, SAVE_SIZE_LEAGUE,          3, 1, 0},
  {u"OUS", "Online Profile",      13, 0x35603ED9, 0xC7B560CC, 0xB80A871F, 0xABA932FD, SAVE_SIZE_HEADER_ONLY,    -1, 1, 0},
  {u"ORS", "Online Roster",       14, 0x148ABE7C, 0x57E2A5C9, 0x786E70F0, 0xF5DD22C9, SAVE_SIZE_ONLINE_ROSTER,  -1, 2, 1},
  {u"SRO", "Share Roster",        23, 0xAA406B4E, 0xFD382CCD, 0x1337B9D6, 0x341800BB, SAVE_SIZE_ROSTER,         -1, 1, 0},
  {u"SST", "Share Settings",      24, 0x794FC687, 0x4BEF1595, 0xADCDCCD0, 0xED4132DC, SAVE_SIZE_SETTINGS,       -1, 1, 0},
  {u"SSL", "Share Game Sliders",  27, 0x1E5E85F6, 0xEEE55263, 0x3AB9CC25, 0x21488F47, SAVE_SIZE_SLIDERS,        -1, 1, 0},
  {u"FDC", "Draft Class",          6, 0xB2BE405E, 0xEF4D106F, 0xD3D5505D, 0x7D74676C, SAVE_SIZE_DRAFT_CLASS,    -1, 1, 0},
  {u"ORG", "Online Rosters",      17, 0x28B24A2E, 0x890B8E99, 0x56AD9327, 0xCECDA1ED, SAVE_SIZE_HEADER_ONLY,    -1, 2, 1},
  {u"TPT", "Billboard",           12, 0x0948F838, 0xE035F6CA, 0xC52B6E9E, 0x808B02D9, SAVE_SIZE_EMPTY,          -1, 1, 0},
  {u"LSF", "KAV Today",           20, 0x26AE045A, 0x534A093E, 0xB5F8F08E, 0x090BE7E5, SAVE_SIZE_LEAGUE_TODAY,   -1, 1, 0},
  {u"JCF", "KAVs Greatest",       25, 0xCDA15D55, 0xA7E8A8E7, 0x1579F949, 0x0864D720, SAVE_SIZE_LEAGUE,          6, 1, 0},
  {u"SMG", "KAV CAL",             16, 0x0EEA7F0C, 0xACAAC1A4, 0xE912C782, 0x4FC82FDD, SAVE_SIZE_LEAGUE,          5, 1, 0},
  {u"LRF", "Living Roster",        1, 0x84050912, 0x527A2105, 0x03F4E55B, 0xC577DDC6, SAVE_SIZE_LIVING_ROSTER,  -1, 1, 0},
  {u"LND", "Home",                30, 0x3E722AD0, 0x69D378A2, 0x1C4284D5, 0x62621A32, SAVE_SIZE_HOME,           -1, 1, 0},
  {u"LSC", "Legends Showcase",    32, 0x579DEA49, 0x2E912C01, 0xC5A053D9, 0x8B607DA1, SAVE_SIZE_SHOWCASE,       -1, 1, 0},
};
// clang-format on
static_assert(sizeof(SAVE_FILE_TYPES) / sizeof(SAVE_FILE_TYPES[0]) == SAVE_TYPE_COUNT, "32 save types");

// The space at the end belongs to the set. The same array is handed to the text entry when a new
// save is named, so what can be typed and what Main_IsValidSaveName accepts before the first full
// stop stay the same.
const char16_t SAVE_NAME_CHARACTERS[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ";
// 26 + 26 letters, 10 digits and the space make 63; the terminator that ends the scan in
// IsNameCharacter is the 64th.
static_assert(sizeof(SAVE_NAME_CHARACTERS) / sizeof(char16_t) == 64, "63 name characters");

namespace save_types_local {

// The loop stops at the first terminator of either text, and the last comparison then asks whether
// both ended together. "ST" against "STG" compares 0 with 'G' and is false, so a prefix never
// counts as the code.
bool SameCode(const char16_t* a, const char16_t* b) {
  int32_t i = 0;
  for (; a[i] && b[i]; ++i)
    if (a[i] != b[i]) return false;
  return a[i] == b[i];
}

// Save services are optional function pointers; one that is not set counts as size 0, which the
// savers read as nothing to save.
uint32_t Ask(uint32_t (*f)()) { return f ? f() : 0; }
uint32_t AskType(uint32_t (*f)(int32_t), int32_t type) { return f ? f(type) : 0; }

// The rule's data size before the header is added (0 when the owner has
// nothing), for the rules of the form "size + 8".
uint32_t ContentSize(int32_t type) {
  // The type is used as an index without a check, so a caller has to test its range first, as
  // Main_GetSaveFileSize does.
  const SAVE_SERVICES& s = Main_GetSaveServices();
  const SAVE_FILE_TYPE& row = SAVE_FILE_TYPES[type];
  switch (row.size_rule) {
    case SAVE_SIZE_SETTINGS: return Ask(s.settings_snapshot_size) + Ask(s.camera_settings_size);
    case SAVE_SIZE_ROSTER:
    case SAVE_SIZE_ONLINE_ROSTER: return RosterData_GetSaveSize();
    case SAVE_SIZE_LEAGUE: {
      if (!s.league_save_size) return 0;
      // Kind 1 asks for the size of kind 0, so both share one payload length. The writer is still
      // given kind 1, and what it writes has to fit that length.
      const uint32_t league = s.league_save_size(row.league_kind == 1 ? 0 : row.league_kind);
      // The summary is added only to a league that has a size. Otherwise an owner with nothing
      // would seem to have a payload made of the summary alone.
      return league ? league + Replay_GetSaveSummarySize() : 0;
    }
    case SAVE_SIZE_TEAM: return Ask(s.team_file_size);
    case SAVE_SIZE_SLIDERS:
    case SAVE_SIZE_DRAFT_CLASS:
    case SAVE_SIZE_LEAGUE_TODAY:
    case SAVE_SIZE_HOME:
    // These rules pass the type on, not the rule, so one service tells the kinds apart; two types
    // with the same rule may have different sizes.
    case SAVE_SIZE_SHOWCASE: return AskType(s.payload_size, type);
    default: return 0;
  }
}

bool IsNameCharacter(char16_t c) {
  for (const char16_t* p = SAVE_NAME_CHARACTERS; *p; ++p)
    if (*p == c) return true;
  return false;
}

int32_t Length(const char16_t* s) {
  int32_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace save_types_local

// Never gives null, which is why callers read a field straight from the result.
const SAVE_FILE_TYPE* Main_GetSaveType(int32_t type) {
  if (type < 0 || type >= SAVE_TYPE_COUNT) type = 0;
  return &SAVE_FILE_TYPES[type];
}

int32_t Main_GetSaveTypeFromCode(const char16_t* code) {
  if (!code) return 0;
  // The search starts at 1 because 0 is also the answer for an unknown code: "NNN" matches no row
  // from 1 on and falls through to the same 0.
  for (int32_t t = 1; t < SAVE_TYPE_COUNT; ++t)
    if (save_types_local::SameCode(SAVE_FILE_TYPES[t].code, code)) return t;
  return 0;
}

// The result points into the caller's name and lives only as long as that buffer. "a.b.ROS" gives
// "ROS", while "abc." gives an empty text, not null.
const char16_t* Main_FindSaveExtension(const char16_t* name) {
  if (!name) return nullptr;
  const char16_t* dot = nullptr;
  for (const char16_t* p = name; *p; ++p)
    if (*p == u'.') dot = p;
  return dot ? dot + 1 : nullptr;
}

int32_t Main_GetSaveTypeFromName(const char16_t* name) {
  const char16_t* ext = Main_FindSaveExtension(name);
  return Main_GetSaveTypeFromCode(ext ? ext : u"NNN");
}

uint64_t Main_GetSaveTypeBits(int32_t type) {
  int32_t bit = Main_GetSaveType(type)->bit;
  // The one must be 64 bits wide before the shift, since the table goes up to bit 32: that row
  // gives 0x100000000, which a 32-bit shift could not hold.
  return bit < 0 ? 0 : (uint64_t{1} << bit);
}

uint32_t Main_GetSaveNoticeText(int32_t type) { return Main_GetSaveType(type)->notice_text; }

// Gives the size before padding; a caller that compares it with a file or allocates an image has
// to round it with Save_RoundSize.
int32_t Main_GetSaveFileSize(int32_t type) {
  namespace L = save_types_local;
  if (type < 0 || type >= SAVE_TYPE_COUNT) return 0;
  const SAVE_SERVICES& s = Main_GetSaveServices();
  switch (SAVE_FILE_TYPES[type].size_rule) {
    case SAVE_SIZE_PROFILE: return static_cast<int32_t>(SAVE_PROFILE_FILE_SIZE);
    case SAVE_SIZE_MEDIA_IMAGE: return static_cast<int32_t>(SAVE_MEDIA_IMAGE_SIZE);
    case SAVE_SIZE_REEL: return static_cast<int32_t>(L::AskType(s.media_file_size, SAVE_TYPE_REEL));
    case SAVE_SIZE_SNAPSHOT: return static_cast<int32_t>(L::AskType(s.media_file_size, SAVE_TYPE_SNAPSHOT));
    case SAVE_SIZE_HEADER_ONLY:
    // The online roster reports the bare header here although its size check wants a whole roster,
    // so this value must not be used to judge such a file.
    case SAVE_SIZE_ONLINE_ROSTER: return static_cast<int32_t>(SAVE_HEADER_SIZE);
    case SAVE_SIZE_NONE:
    case SAVE_SIZE_EMPTY: return 0;
    case SAVE_SIZE_LIVING_ROSTER: return static_cast<int32_t>(SAVE_LIVING_ROSTER_BLOB + SAVE_HEADER_SIZE);
    case SAVE_SIZE_LEAGUE_TODAY:
    case SAVE_SIZE_HOME:
    case SAVE_SIZE_SHOWCASE: {
      uint32_t n = L::ContentSize(type);
      // Zero stays zero for these rules, so an owner with nothing is not mistaken for a file
      // holding only a header.
      return n ? static_cast<int32_t>(n + SAVE_HEADER_SIZE) : 0;
    }
    // Here an owner with nothing gives 8, the header alone. Code that looks for a payload has to
    // test for more than 8, not for more than 0.
    default: return static_cast<int32_t>(L::ContentSize(type) + SAVE_HEADER_SIZE);
  }
}

bool Main_IsSaveSizeValid(uint32_t length, int32_t type) {
  if (type < 0 || type >= SAVE_TYPE_COUNT) return false;
  // Both sides of each comparison are rounded, so a length with or without its padding passes. A
  // living roster of 2,227,208 bytes rounds to 2,227,232, and a length from 2,227,201 to 2,227,232
  // is accepted.
  const uint32_t rounded = Save_RoundSize(length);
  switch (SAVE_FILE_TYPES[type].size_rule) {
    case SAVE_SIZE_NONE: return true;
    case SAVE_SIZE_HEADER_ONLY: return rounded == 32;
    case SAVE_SIZE_EMPTY: return rounded == 0;
    case SAVE_SIZE_ONLINE_ROSTER:
      return rounded == Save_RoundSize(RosterData_GetSaveSize() + SAVE_HEADER_SIZE);
    default: {
      const uint32_t full = static_cast<uint32_t>(Main_GetSaveFileSize(type));
      const uint32_t summary = Main_GetSaveSummaryBytes(type);
      // A league file may have either of two sizes. With a league of 1000 bytes and a summary of
      // 100, full is 1108 and rounds to 1120, while the form without the summary is 1008 and
      // rounds to 1024. Testing full > summary keeps the unsigned subtraction from wrapping.
      return rounded == Save_RoundSize(full) || (summary && full > summary && rounded == Save_RoundSize(full - summary));
    }
  }
}

uint32_t Main_GetSaveSummaryBytes(int32_t type) {
  if (type < 0 || type >= SAVE_TYPE_COUNT || SAVE_FILE_TYPES[type].size_rule != SAVE_SIZE_LEAGUE) return 0;
  return Replay_GetSaveSummarySize();
}

int32_t Main_GetListedSaveFileSize(int32_t type, uint64_t file_size) {
  const int32_t full = Main_GetSaveFileSize(type);
  const uint32_t summary = Main_GetSaveSummaryBytes(type);
  // Types without a summary leave here, and so does a league whose owner gave no size, where the
  // subtraction below would wrap.
  if (!summary || full <= static_cast<int32_t>(summary)) return full;
  const uint32_t without = static_cast<uint32_t>(full) - summary;
  // Both the bare and the padded length select the shorter form: with a full size of 1108 and a
  // summary of 100, a file of 1008 or 1024 bytes is read as 1008 and any other as 1108.
  return file_size == without || file_size == Save_RoundSize(without) ? static_cast<int32_t>(without) : full;
}

// Must run after the payload is complete and over the full padded length, since a byte changed
// later, or a check made with another length, no longer matches the CRC.
void Main_StampSaveHeader(void* image, uint32_t length) {
  if (!image || length < SAVE_HEADER_SIZE) return;
  uint8_t* bytes = static_cast<uint8_t*>(image);
  const uint32_t version = SAVE_FILE_VERSION;
  // The version goes in before the CRC is taken, because the CRC covers it. The CRC's own four
  // bytes are left out of the sum.
  std::memcpy(bytes + 4, &version, 4);
  const uint32_t crc = Util_Crc32(bytes + 4, length - 4);
  std::memcpy(bytes, &crc, 4);
}

// Needs the same length the stamp was given. Both words are copied out with memcpy, so the image
// needs no particular alignment.
bool Main_CheckSaveHeader(const void* image, uint32_t length) {
  if (!image || length < SAVE_HEADER_SIZE) return false;
  const uint8_t* bytes = static_cast<const uint8_t*>(image);
  uint32_t stored, version;
  std::memcpy(&stored, bytes, 4);
  std::memcpy(&version, bytes + 4, 4);
  return version == SAVE_FILE_VERSION && stored == Util_Crc32(bytes + 4, length - 4);
}

// An empty name passes, as does one that is only an extension; a caller that needs a visible name
// tests for that itself.
bool Main_IsValidSaveName(const char16_t* name) {
  if (!name) return false;
  bool stem = true;
  for (const char16_t* p = name; *p; ++p) {
    // A device prefix or a folder anywhere would write outside the list.
    if (*p == u':' || *p == u'/' || *p == u'\\') return false;
    // From the first full stop on, only the separators are refused: "a.b_c" passes, while "a_b.c"
    // fails on the underscore.
    if (*p == u'.') stem = false;
    if (stem && !save_types_local::IsNameCharacter(*p)) return false;
  }
  return true;
}

int Main_AppendSaveExtension(char16_t* name, int32_t capacity, int32_t type) {
  namespace L = save_types_local;
  if (!name || type <= 0 || type >= SAVE_TYPE_COUNT) return 0;
  const char16_t* ext = Main_FindSaveExtension(name);
  if (ext && Main_GetSaveTypeFromCode(ext) == type) return 1;
  // ext points one past the full stop, so ext - 1 - name is the length of the part that stays.
  int32_t n = ext ? static_cast<int32_t>(ext - 1 - name) : L::Length(name);
  const char16_t* code = SAVE_FILE_TYPES[type].code;
  const int32_t code_length = L::Length(code);
  // Counts the full stop, the code and the terminator before anything is written. Turning
  // "Week1.STG" into a roster name keeps 5 characters and needs 5 + 1 + 3 + 1 = 10.
  if (n + 1 + code_length + 1 > capacity) return 0;
  name[n++] = u'.';
  for (int32_t i = 0; i < code_length; ++i) name[n++] = code[i];
  name[n] = 0;
  return 1;
}

void Main_CopySaveStem(char16_t* out, int32_t capacity, const char16_t* name) {
  if (!out || capacity <= 0) return;
  int32_t n = 0;
  if (name)
    for (; name[n] && n < capacity - 1; ++n) out[n] = name[n];
  out[n] = 0;
  // The cut looks at the shortened copy, so a full stop lost to a small capacity is not found and
  // the text stays as it was copied. Only the last one counts: "My.Team.ROS" gives "My.Team", and
  // a second pass would give "My".
  for (int32_t i = n - 1; i >= 0; --i)
    if (out[i] == u'.') {
      out[i] = 0;
      break;
    }
}
