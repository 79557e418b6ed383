// The league save image: one flat byte image per save kind that the save
// manager writes to and reads from a file of fixed size, made of sections
// in a fixed order, each written and read by the module that owns its
// data; and the three temporary season files parked on "TMP:".
//
// Sections, in the order of the league save image (kinds 0 and 1):
// schedule (the installed schedule's own size), roster (4 + the roster
// capacity, 0 without a roster), settings 46,568, camera 696, sliders 476,
// league header 364, league state 490,840, brackets 8,136, game type 512,
// match record 2,288 and team AI (its owner's size, at most 52,224). The
// other kinds wrap or reorder these (GAMEMODE_SAVE_KIND below).
//
// A save image is outside input. Reading validates the whole image first,
// every section through its owner's check (schedule, roster, header, state,
// brackets, camera, career block and every handed-down section that has a
// check), plus the list section's count (at most 12,000) and a historic
// matchup index (at most 14); only an image that passes every check is
// applied, so a refused image leaves the running league untouched and the
// reader answers 0. Writing asks nothing of the buffer but its size.
//
// What lies above the league (camera, game type, match record, team AI,
// career data, portrait and picture, online-franchise state, presence, the
// franchise engine's exit, the bracket league's quit, the historic matchup
// set-up, the wait dialog) comes through GAMEMODE_SAVE_SERVICES; a null
// entry writes zeros, reads nothing, has no check and answers 0 (the team
// AI then has size 0). Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// ------------------------------------------------------------ sizes

constexpr uint32_t GAMEMODE_SAVE_SETTINGS_SIZE = 46568;
constexpr uint32_t GAMEMODE_SAVE_CAMERA_SIZE = 696;
constexpr uint32_t GAMEMODE_SAVE_SLIDERS_SIZE = 476;
constexpr uint32_t GAMEMODE_SAVE_HEADER_SIZE = 364;
constexpr uint32_t GAMEMODE_SAVE_STATE_SIZE = 490840;
constexpr uint32_t GAMEMODE_SAVE_BRACKETS_SIZE = 8136;
constexpr uint32_t GAMEMODE_SAVE_GAME_TYPE_SIZE = 512;
constexpr uint32_t GAMEMODE_SAVE_MATCH_RECORD_SIZE = 2288;
constexpr uint32_t GAMEMODE_SAVE_TEAM_AI_MAX = 52224;
// Sections 3 to 10 of the league save image.
constexpr uint32_t GAMEMODE_SAVE_FIXED_SIZE = 549880;
// Kind 2's list section: a 32-bit count, then up to 12,000 16-bit values.
constexpr uint32_t GAMEMODE_SAVE_LIST_SIZE = 24004;
constexpr uint32_t GAMEMODE_SAVE_LIST_MAX = 12000;
// Career saves.
constexpr uint32_t GAMEMODE_SAVE_CAREER_DATA_SIZE = 2419848;
constexpr uint32_t GAMEMODE_SAVE_CAREER_PLAYER_SIZE = 952;
constexpr uint32_t GAMEMODE_SAVE_CAREER_VALUES_SIZE = 8;
constexpr uint32_t GAMEMODE_SAVE_PORTRAIT_SIZE = 131076;
constexpr uint32_t GAMEMODE_SAVE_PICTURE_SIZE = 524308;
// Online-franchise state blocks 0..3, in image order (two before the
// league save image, two after it).
constexpr uint32_t GAMEMODE_SAVE_ONLINE_SIZES[4] = {20, 4, 105072, 4952};
// The highest historic matchup index a kind-6 image may name.
constexpr int32_t GAMEMODE_SAVE_MATCHUP_MAX = 14;

enum GAMEMODE_SAVE_KIND : int32_t {
  SAVE_KIND_FRANCHISE = 0,         // league save image; presence 9
  SAVE_KIND_SEASON = 1,            // league save image; presence 7
  SAVE_KIND_BRACKET = 2,           // schedule, list, league image, game type, match record, team AI; 8
  SAVE_KIND_CAREER = 3,            // career block, data, player, values, league image, portrait, picture, tail; 10
  SAVE_KIND_EXHIBITION = 4,        // roster, sliders, settings, camera, game type, match record, team AI; 1
  SAVE_KIND_CAREER_LIGHT = 5,      // career block, values, league image, tail; 11
  SAVE_KIND_HISTORIC = 6,          // matchup index byte, then the kind-4 image; 17
  SAVE_KIND_ONLINE_FRANCHISE = 7,  // online blocks 0-1, league image, online blocks 2-3; 16
  SAVE_KIND_NONE = 8,              // nothing
  SAVE_KIND_COUNT = 9,
};

// ------------------------------------------------------------ handed-down services

struct GAMEMODE_SAVE_SERVICES {
  // Camera settings block (696 bytes); read answers 0 for a refused block.
  void (*write_camera)(void* buffer);
  int32_t (*validate_camera)(const void* buffer);
  int32_t (*read_camera)(const void* buffer);
  // Game-type state block (512 bytes).
  void (*write_game_type)(void* buffer);
  int32_t (*validate_game_type)(const void* buffer);
  int32_t (*read_game_type)(const void* buffer);
  // Match record section (2,288 bytes: team setting bytes, match record).
  void (*write_match_record)(void* buffer);
  int32_t (*read_match_record)(const void* buffer, uint32_t size);
  // Team-AI data image.
  uint32_t (*team_ai_size)();
  void (*write_team_ai)(void* buffer);
  void (*read_team_ai)(const void* buffer);
  // Career data of the career scenes (2,419,848 bytes).
  void (*write_career_data)(void* buffer);
  int32_t (*validate_career_data)(const void* buffer);
  int32_t (*read_career_data)(const void* buffer);
  // Portrait (131,076) and picture (524,308) images.
  void (*write_portrait)(void* buffer);
  int32_t (*read_portrait)(const void* buffer);
  void (*write_picture)(void* buffer);
  int32_t (*read_picture)(const void* buffer);
  // Online-franchise state blocks by index 0..3 (GAMEMODE_SAVE_ONLINE_SIZES).
  void (*write_online_block)(int32_t block, void* buffer);
  int32_t (*validate_online_block)(int32_t block, const void* buffer);
  int32_t (*read_online_block)(int32_t block, const void* buffer);
  // Online presence value after a read.
  void (*set_presence_context)(int32_t value);
  // Leaving a mode: the franchise engine's exit (process, keep, no menu),
  // the bracket league's quit, the career's leave.
  void (*exit_league_mode)(void* process, int32_t keep, int32_t no_menu);
  void (*quit_league)(void* process);
  void (*leave_career)(void* process);
  // Sets a historic matchup up again (kind 6) before its image is read.
  void (*set_up_historic_matchup)(int32_t index);
  // A created player's saved 952-byte record installed into the roster
  // (null when refused), for the career-player import.
  PLAYERDATA* (*import_saved_player)(const void* record);
  // A modal wait dialog over menu: runs frames until done (user) answers
  // nonzero and answers the dialog's result. Null: the wait runs the file
  // thread's completions itself and answers 1.
  int32_t (*run_wait_dialog)(void* menu, uint32_t dialog_hash, int32_t (*done)(void* user), void* user);
};
// Copies the table; null restores the empty world.
void GameMode_SetSaveServices(const GAMEMODE_SAVE_SERVICES* services);
const GAMEMODE_SAVE_SERVICES& GameMode_GetSaveServices();

// ------------------------------------------------------------ images

// The league save image (kinds 0 and 1).
uint32_t GameMode_GetLeagueSaveSize();
void GameMode_WriteLeagueSave(void* buffer);
// 1 when read; 0 for a refused image, nothing changed.
int32_t GameMode_ReadLeagueSave(const void* buffer);

// Any kind; a kind outside 0..8 has size 0 and reads 0. GameMode_ReadSave
// sets the kind's presence value after a read that succeeded.
uint32_t GameMode_GetSaveSize(int32_t kind);
void GameMode_WriteSave(int32_t kind, void* buffer);
int32_t GameMode_ReadSave(int32_t kind, const void* buffer);
// The check GameMode_ReadSave makes first: 1 when the image may be read.
int32_t GameMode_ValidateSave(int32_t kind, const void* buffer);

// Per-kind writers and readers.
uint32_t GameMode_GetBracketSaveSize();
void GameMode_WriteBracketSave(void* buffer);
int32_t GameMode_ReadBracketSave(const void* buffer);
uint32_t GameMode_GetCareerSaveImageSize();
void GameMode_WriteCareerSaveImage(void* buffer);
int32_t GameMode_ReadCareerSaveImage(const void* buffer);
uint32_t GameMode_GetCareerLightSaveSize();
void GameMode_WriteCareerLightSave(void* buffer);
int32_t GameMode_ReadCareerLightSave(const void* buffer);
uint32_t GameMode_GetOnlineFranchiseSaveSize();
void GameMode_WriteOnlineFranchiseSave(void* buffer);
int32_t GameMode_ReadOnlineFranchiseSave(const void* buffer);
uint32_t GameMode_GetExhibitionSaveSize();
void GameMode_WriteExhibitionSave(void* buffer);
int32_t GameMode_ReadExhibitionSave(const void* buffer);
uint32_t GameMode_GetHistoricSaveSize();
// The chosen matchup index (GameMode_SetSavedHistoricMatchup) then kind 4.
void GameMode_WriteHistoricSave(void* buffer);
int32_t GameMode_ReadHistoricSave(const void* buffer);
// The matchup index a kind-6 image carries (0..14; others store 0).
void GameMode_SetSavedHistoricMatchup(int32_t index);
int32_t GameMode_GetSavedHistoricMatchup();

// Career-player import: while the flag is set a career image gives only
// its player's record, installed as a created player; the result is kept
// until the flag is cleared.
void GameMode_SetCareerImportFlag(int32_t flag);
int32_t GameMode_GetCareerImportFlag();
PLAYERDATA* GameMode_GetImportedCareerPlayer();

// The save probe: whether the image's team-AI section holds data.
int32_t GameMode_SaveHasTeamAI(int32_t kind, const void* image);
int32_t GameMode_SaveHasLeagueTeamAI(int32_t kind, const void* image);

// Leaves the league mode that belongs to a save kind.
void GameMode_LeaveModeOfSaveKind(int32_t kind, void* process);

// ------------------------------------------------------------ temporary season files

constexpr int32_t GAMEMODE_SEASON_SLOTS = 3;
enum GAMEMODE_SEASON_SLOT_STATE : int32_t {
  SEASON_SLOT_PREPARING = 0,
  SEASON_SLOT_WRITTEN = 2,  // open, data being written
  SEASON_SLOT_WRITE_DONE = 4,
  SEASON_SLOT_READ_DONE = 7,  // read and applied
  SEASON_SLOT_IDLE = 8,       // failed or idle
};
constexpr uint32_t GAMEMODE_PARK_DIALOG = 0xb5f21c2e;
constexpr uint32_t GAMEMODE_RESTORE_DIALOG = 0x7366c9a0;

// A slot's operations; null available means always available, null size
// or fill means nothing to park.
struct GAMEMODE_SEASON_SLOT_ROW {
  int32_t (*available)();
  uint32_t (*data_size)();
  void (*fill)(void* buffer);
  void (*apply)(const void* buffer, uint32_t size);
  void (*before_read)();
};
// Installs a slot's row (null: an empty row); 0..2.
void GameMode_SetSeasonSlotRow(int32_t slot, const GAMEMODE_SEASON_SLOT_ROW* row);
void GameMode_SetSeasonSlotEnabled(int32_t slot, int32_t enabled);
int32_t GameMode_IsSeasonSlotEnabled(int32_t slot);
int32_t GameMode_GetSeasonSlotState(int32_t slot);
const char16_t* GameMode_GetSeasonSlotPath(int32_t slot);

// heap null: the main heap; dialog_hash 0: the default hash.
class KZHEAPINTERFACE;
int32_t GameMode_ParkSeasonSlot(void* menu, int32_t slot, KZHEAPINTERFACE* heap, uint32_t dialog_hash);
int32_t GameMode_RestoreSeasonSlot(void* menu, int32_t slot, KZHEAPINTERFACE* heap, uint32_t dialog_hash);
int32_t GameMode_ParkAllSeasonSlots(void* menu);
int32_t GameMode_RestoreAllSeasonSlots(void* menu);
