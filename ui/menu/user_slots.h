// The users of this machine: ten USER_SLOT records per table (local, and
// the synchronised one of an online game), slots 0..7 for the users that
// play, 8 and 9 lent as spare records to temporary owners. A record is a
// stored format (save files, peers), little-endian with fixed offsets; its
// save image is the record followed by the slot's 33,192-byte extension.
//
// What the online layer and the arena know (a controller's user index,
// whether its slot is free, the controller port of a machine's user,
// whether an online game runs or the state is restored) comes through
// VELKOMENU_USER_SLOT_SERVICES, filled by the shell; without it no online
// game runs, no controller has a user and no port takes settings.
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct MENU_PROCESS;
struct TEAMDATA;

constexpr int32_t USER_SLOT_COUNT = 10;
constexpr int32_t USER_SLOT_PLAYING = 8;  // slots 0..7; 8 and 9 are the spares
constexpr int32_t USER_SLOT_NAME_UNITS = 17;
constexpr int32_t USER_SLOT_NAME_CHARS = 16;
constexpr uint32_t USER_SLOT_BYTES = 1552;
constexpr uint32_t USER_SLOT_EXTENSION_BYTES = 33192;
constexpr uint32_t USER_SLOT_IMAGE_BYTES = USER_SLOT_BYTES + USER_SLOT_EXTENSION_BYTES;  // 34,744
constexpr int32_t USER_SLOT_PLAY_BLOCK_WORDS = 28;
constexpr int32_t USER_SLOT_COMMENTARY_ENTRIES = 128;
constexpr int32_t USER_SLOT_TEAM_ENTRIES = 30;
constexpr int32_t USER_SLOT_FLAG_SET = 15;  // bits 0..14 tested together
constexpr int32_t USER_SLOT_NO_INDEX = 10;  // a record outside the current table
constexpr int32_t USER_SLOT_ONLINE_NO_USER = 100;

// Localized texts.
constexpr uint32_t USER_TEXT_DEFAULT_NAME = 0x7F965BCCu;  // followed by a number
constexpr uint32_t USER_TEXT_NO_USER = 0x07F3A63Bu;
constexpr uint32_t USER_TEXT_ENTRY_TITLE = 0x4070EBDFu;
constexpr uint32_t USER_TEXT_BLANK_NAME = 0x7693E377u;
constexpr uint32_t USER_TEXT_NAME_TAKEN = 0x48E7B440u;
constexpr int32_t USER_LABEL_COUNT = 15;
extern const uint32_t USER_LABEL_TEXTS[USER_LABEL_COUNT];
// The characters a user name may be typed with.
extern const char16_t USER_NAME_CHARACTERS[];

struct USER_OPTION_BLOCK {
  int32_t set;
  int32_t value;
  uint8_t data[24];
};
static_assert(sizeof(USER_OPTION_BLOCK) == 32);

struct USER_SLOT {
  uint32_t identifier;                    // 0: random, never 0
  char16_t name[USER_SLOT_NAME_UNITS];    // 4
  uint8_t reserved_38[2];
  int32_t time_word;                      // 40: seconds played
  int32_t experience;                     // 44: the user level follows from it
  uint8_t reserved_48[8];
  int32_t match_word;                     // 56
  uint8_t reserved_60[4];
  uint8_t flags[8];                       // 64: bit n in byte n / 8
  float value_a;                          // 72
  float value_b;                          // 76
  uint8_t reserved_80[24];
  int32_t reference_a;                    // 104
  int32_t reference_b;                    // 108
  int32_t setting1;                       // 112: USER_SETUP word 3
  int32_t setting2;                       // 116: word 2
  int32_t setting3;                       // 120: word 6
  int32_t spare_word;                     // 124
  USER_OPTION_BLOCK option_a;             // 128
  USER_OPTION_BLOCK option_b;             // 160
  int32_t favourite_team;                 // 192: 16-bit team id, -1 none
  uint8_t commentary[USER_SLOT_COMMENTARY_ENTRIES][8];  // 196
  int32_t home_index;                     // 1220: own index below 8, else -1
  uint32_t extension;                     // 1224: handle of the extension block, in memory only
  int32_t play_block[USER_SLOT_PLAY_BLOCK_WORDS];  // 1228: handed to gameplay
  int32_t word_c;                         // 1340
  int32_t word_d;
  int32_t word_e;
  float value_c;                          // 1352
  float value_d;
  int32_t word_f;                         // 1360
  int32_t word_g;
  uint32_t wide_word[2];                  // 1368: one 64-bit value, low word first
  int32_t word_h;                         // 1376
  uint8_t record_block[124];              // 1380: tallies at 1416 and 1420
  int32_t game_settings[4];               // 1504: USER_SETUP words 7..10
  float game_setting5;                    // 1520: word 11
  int32_t game_settings_rest[6];          // 1524: words 12..17
  uint8_t reserved_1548[4];
};
static_assert(sizeof(USER_SLOT) == USER_SLOT_BYTES, "a user slot is 1,552 bytes");
static_assert(offsetof(USER_SLOT, flags) == 64);
static_assert(offsetof(USER_SLOT, favourite_team) == 192);
static_assert(offsetof(USER_SLOT, home_index) == 1220);
static_assert(offsetof(USER_SLOT, play_block) == 1228);
static_assert(offsetof(USER_SLOT, wide_word) == 1368);
static_assert(offsetof(USER_SLOT, record_block) == 1380);
static_assert(offsetof(USER_SLOT, game_setting5) == 1520);

struct USER_TEAM_ENTRY {
  int32_t team_id;  // -1 empty
  uint8_t data[8];
};

// The user's statistics; also found outside the extension.
struct USER_STATS_BLOCK {
  uint8_t head[3088];
  USER_TEAM_ENTRY teams[USER_SLOT_TEAM_ENTRIES];  // extension byte 31120
  uint8_t tail[1712];
};
static_assert(sizeof(USER_STATS_BLOCK) == 5160);
// Zeroes the first two words of the block's 9 entries of 216 bytes from
// byte 288 and of its 12 entries of 88 bytes from byte 2104.
void UserStats_Reset(USER_STATS_BLOCK* block);

struct USER_SLOT_EXTENSION {
  uint32_t size;  // USER_SLOT_EXTENSION_BYTES
  char16_t name[USER_SLOT_NAME_CHARS];  // at most 15 characters
  uint8_t profile[28032 - 36];
  USER_STATS_BLOCK stats;  // 28032
};
static_assert(sizeof(USER_SLOT_EXTENSION) == USER_SLOT_EXTENSION_BYTES, "an extension block is 33,192 bytes");
static_assert(offsetof(USER_SLOT_EXTENSION, stats) + offsetof(USER_STATS_BLOCK, teams) == 31120);

struct VELKOMENU_USER_SLOT_SERVICES {
  int32_t (*Online_GetControllerUser)(int32_t controller);  // the controller's user index
  int32_t (*Online_IsControllerSlotFree)(int32_t controller);
  int32_t (*Online_IsGameInProgress)();
  int32_t (*Online_GetLocalMachineIndex)();
  int32_t (*Online_GetControllerPort)(int32_t machine, int32_t user);  // -1 none
  int32_t (*Arena_IsStateRestored)();
  int32_t (*GameMode_GetPlayType)();
};
void VelkoMenu_SetUserSlotServices(const VELKOMENU_USER_SLOT_SERVICES* services);  // null: none
const VELKOMENU_USER_SLOT_SERVICES& VelkoMenu_GetUserSlotServices();

// Tables.
int32_t VelkoMenu_InitUserSlots();  // 1; once per run
// The state of the program start again (tests and the fuzz targets):
// every record of both tables zero and inactive, no current user, then the
// start-up's init and the spares' (slots 8 and 9 active and free).
void VelkoMenu_ResetUserSlotTables();
void VelkoMenu_SelectUserSlotTable(int32_t synchronised);
int32_t VelkoMenu_IsSynchronisedTable();
USER_SLOT* VelkoMenu_SetSynchronisedUserSlot(int32_t index, const USER_SLOT* source, USER_SLOT_EXTENSION* extension);
USER_SLOT* VelkoMenu_GetUserSlot(int32_t index);  // active slots only
int32_t VelkoMenu_IsUserSlotActive(int32_t index);
int32_t VelkoMenu_GetUserSlotIndex(const USER_SLOT* record);  // 10 outside the current table
USER_SLOT* VelkoMenu_GetFirstUserSlot();
USER_SLOT* VelkoMenu_GetNextUserSlot(const USER_SLOT* record);
int32_t VelkoMenu_CountUserSlots();
USER_SLOT* VelkoMenu_GetNthUserSlot(int32_t n, int32_t* passed);
int32_t VelkoMenu_GetCurrentUserSlotIndex();
USER_SLOT* VelkoMenu_GetPendingUserSlot();
void VelkoMenu_SetPendingUserSlot(USER_SLOT* record);
USER_SLOT* VelkoMenu_ActivateExtraUserSlot(int32_t k);
USER_SLOT_EXTENSION* VelkoMenu_GetUserSlotExtension(int32_t index);
USER_SLOT_EXTENSION* UserSlot_GetExtension(const USER_SLOT* record);
constexpr uint32_t VelkoMenu_GetUserSlotSize() { return USER_SLOT_BYTES; }
constexpr uint32_t VelkoMenu_GetUserSlotImageSize() { return USER_SLOT_IMAGE_BYTES; }

// Controllers and users.
USER_SLOT* VelkoMenu_GetUserSlotForController(int32_t controller);
USER_SLOT* VelkoMenu_GetLocalUserSlot(int32_t controller);
int32_t VelkoMenu_GetUserNumber(int32_t controller);
int32_t VelkoMenu_GetControllerUser(int32_t controller);
// The record's name; for none the localized no-user text (empty when the
// localisation lacks it).
const char16_t* VelkoMenu_GetDefaultText(const USER_SLOT* record);
uint32_t VelkoMenu_GetUserLabelId(int32_t index);
uint32_t VelkoMenu_GetControllerLabelId(int32_t controller);
int32_t VelkoMenu_UseLocalUserSettings();
// 1 while an online game runs (the names are then the online members').
int32_t VelkoMenu_IsOnline();

// Record fields.
int32_t UserSlot_GetTimeWord(const USER_SLOT* r);
int32_t UserSlot_GetMatchWord(const USER_SLOT* r);
void UserSlot_SetMatchWord(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetFlag(const USER_SLOT* r, int32_t n);
void UserSlot_SetFlag(USER_SLOT* r, int32_t n, int32_t on);
float UserSlot_GetValueA(const USER_SLOT* r);
void UserSlot_SetValueA(USER_SLOT* r, float v);
float UserSlot_GetValueB(const USER_SLOT* r);
void UserSlot_SetValueB(USER_SLOT* r, float v);
void UserSlot_SetReferenceA(USER_SLOT* r, int32_t v);
void UserSlot_SetReferenceB(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetSetting3(const USER_SLOT* r);
USER_OPTION_BLOCK* UserSlot_GetOptionBlocks(USER_SLOT* r);
void UserSlot_GetCommentaryEntry(const USER_SLOT* r, int32_t i, uint8_t out[8]);
void UserSlot_SetCommentaryEntry(USER_SLOT* r, int32_t i, const uint8_t entry[8]);
int32_t UserSlot_GetHomeIndex(const USER_SLOT* r);
void UserSlot_SetHomeIndex(USER_SLOT* r, int32_t v);
uint32_t UserSlot_GetExtensionWord(const USER_SLOT* r);
void UserSlot_SetExtensionWord(USER_SLOT* r, uint32_t v);
int32_t* UserSlot_GetPlayBlock(USER_SLOT* r);
int32_t UserSlot_GetWordC(const USER_SLOT* r);
void UserSlot_SetWordC(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetWordD(const USER_SLOT* r);
void UserSlot_SetWordD(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetWordE(const USER_SLOT* r);
void UserSlot_SetWordE(USER_SLOT* r, int32_t v);
void UserSlot_SetValueC(USER_SLOT* r, float v);
float UserSlot_GetValueD(const USER_SLOT* r);
void UserSlot_SetValueD(USER_SLOT* r, float v);
int32_t UserSlot_GetWordF(const USER_SLOT* r);
void UserSlot_SetWordF(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetWordG(const USER_SLOT* r);
void UserSlot_SetWordG(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetWordH(const USER_SLOT* r);
void UserSlot_SetWordH(USER_SLOT* r, int32_t v);
uint64_t UserSlot_GetWideWord(const USER_SLOT* r);
void UserSlot_SetWideWord(USER_SLOT* r, uint64_t v);
uint8_t* UserSlot_GetRecordBlock(USER_SLOT* r);
int32_t UserSlot_GetTally1(const USER_SLOT* r);  // 0 for none
int32_t UserSlot_GetTally2(const USER_SLOT* r);
int32_t UserSlot_GetTallySum(const USER_SLOT* r);
// The eleven game settings; the fifth is a float.
void UserSlot_SetGameSetting1(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting2(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting3(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting4(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting5(USER_SLOT* r, float v);
void UserSlot_SetGameSetting6(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting7(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting8(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting9(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting10(USER_SLOT* r, int32_t v);
void UserSlot_SetGameSetting11(USER_SLOT* r, int32_t v);
int32_t UserSlot_GetGameSetting(const USER_SLOT* r, int32_t n);  // 0 for 5 or outside 1..11
float UserSlot_GetGameSetting5(const USER_SLOT* r);

// Record operations.
void UserSlot_SetName(USER_SLOT* r, const char16_t* text);
void UserSlot_SetOptionBlock(USER_SLOT* r, int32_t value, const uint8_t data[24], int32_t which);
int32_t UserSlot_AllFlagsSet(const USER_SLOT* r, int32_t* out_sum);
int32_t UserSlot_HasFavouriteTeam(const USER_SLOT* r);
TEAMDATA* UserSlot_GetFavouriteTeam(USER_SLOT* r);
void UserSlot_SetFavouriteTeam(USER_SLOT* r, const TEAMDATA* team);
TEAMDATA* UserSlot_GetTeamEntry(const USER_SLOT* r, int32_t i);

// Life cycle.
void UserSlot_Clear(USER_SLOT* r);
void UserSlot_ResetSettings(USER_SLOT* r);
void UserSlot_AttachExtension(USER_SLOT* r);
int32_t VelkoMenu_CreateUserSlot(int32_t index, MENU_PROCESS* owner, int32_t keep_default_name, int32_t may_cancel);
int32_t VelkoMenu_CreateNamedUserSlot(int32_t index, const char16_t* name, int32_t check_name);
void VelkoMenu_ReleaseUserSlot(int32_t index, int32_t force);
void VelkoMenu_MoveUserSlot(int32_t to, int32_t from);
int32_t VelkoMenu_SwapUserSlots(int32_t a, int32_t b);
// Writes USER_SLOT_IMAGE_BYTES; 1 written, 0 nothing (see the rules).
int32_t VelkoMenu_SaveUserSlotImage(void* buffer, int32_t index, int32_t allow_spare);
// 1 when the image (USER_SLOT_IMAGE_BYTES read) is whole: its name and its
// extension's name terminated, its extension size 33,192 (or the whole
// extension zero), its favourite team -1 or a 16-bit id.
int32_t VelkoMenu_IsUserSlotImageValid(const void* image);
// Nonzero restored; a damaged image is refused (0) and nothing changes.
int32_t VelkoMenu_RestoreUserSlot(const void* buffer, int32_t index, const char16_t* name);
void VelkoMenu_RefreshUserSlotSettings(int32_t index);
void UserSlot_PushSettings(const USER_SLOT* r, int32_t port);
void UserSlot_PullSettings(USER_SLOT* r, int32_t port);
int32_t VelkoMenu_IsUserNameTaken(const char16_t* text);
int32_t VelkoMenu_IsUserNameValid(const char16_t* text);
int32_t VelkoMenu_IsUserIdTaken(uint32_t id, int32_t except);
void VelkoMenu_MakeUniqueUserName(char16_t* buffer, int32_t capacity);
int32_t VelkoMenu_ListFavouriteTeams(TEAMDATA** out, int32_t capacity, int32_t controller);

// The two spare records (slots 8 and 9), lent by owner key.
constexpr int32_t USER_SPARE_NO_OWNER = 3;
void VelkoMenu_InitSpareUserSlots();
USER_SLOT* VelkoMenu_AcquireSpareUserSlot(int32_t key);
USER_SLOT* VelkoMenu_FindSpareUserSlot(int32_t key);
int32_t VelkoMenu_GetSpareUserSlotKey(const USER_SLOT* record);
int32_t VelkoMenu_ReleaseSpareUserSlot(int32_t key);
void VelkoMenu_ResetSpareUserSlots();
