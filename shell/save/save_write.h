// Saving and deleting save files, the messages they share with loading,
// and the Keep/Delete prompt for damaged files.
//
// A save never loses the file it replaces: nothing is deleted before the
// new image is written, the save device stages the write (a temporary file
// renamed over the old one on close), and a failed save removes only a
// file that it created itself. Every outcome ends in one message box and a
// rescanned list. Main thread only; operations answer 1 for success and 0
// for failure or cancellation unless stated.
#pragma once
#include <cstdint>

#include "shell/save/save_manager.h"
#include "ui/menu/dialogs/dialogs.h"

class KZFILEDEVICE;

// Messages.
constexpr uint32_t SAVE_TEXT_CONFIRM_OVERWRITE = 0x7EB47135;
constexpr uint32_t SAVE_TEXT_REFUSE_FOREIGN = 0x395FEC0B;
constexpr uint32_t SAVE_TEXT_REFUSE_OTHER = 0x904AF907;
constexpr uint32_t SAVE_TEXT_SAVING = 0xD34598CF;
constexpr uint32_t SAVE_TEXT_SAVED = 0x58F66663;
constexpr uint32_t SAVE_TEXT_WRITE_FAILED = 0x9058B187;
constexpr uint32_t SAVE_TEXT_NAME_TAKEN = 0x4C1CE961;
constexpr uint32_t SAVE_TEXT_SAVE_FAILED = 0x9B4C21DD;
constexpr uint32_t SAVE_TEXT_EMPTY_NAME = 0x1D5D81BB;
constexpr uint32_t SAVE_TEXT_CONFIRM_DELETE = 0x93862421;
constexpr uint32_t SAVE_TEXT_DELETING = 0xBA2CCEC1;
constexpr uint32_t SAVE_TEXT_DELETED = 0x93A4EA81;
constexpr uint32_t SAVE_TEXT_DELETE_FAILED = 0x83F8B78D;
constexpr uint32_t SAVE_TEXT_LOAD_FAILED = 0xABE2B333;
constexpr uint32_t SAVE_TEXT_DAMAGED = 0x61E45947;
constexpr uint32_t SAVE_TEXT_PROGRESS_FRAME = 0x2649DEEF;
constexpr uint32_t SAVE_TEXT_NO_USER_SLOT = 0x165469DD;
constexpr uint32_t SAVE_TEXT_TEAM_TOO_SMALL = 0x0F685D6A;
constexpr uint32_t SAVE_TEXT_DEVICE_CHECK = 0x13A3C2B1;
constexpr uint32_t SAVE_TEXT_SCANNING = 0xD9242740;
constexpr uint32_t SAVE_TEXT_ENTRY_REQUEST = 0x0049EFFA;
constexpr uint32_t SAVE_TEXT_HISTORIC_NAME = 0xA7E8A8E7;
constexpr int32_t SAVE_TEAM_MIN_PLAYERS = 12;

// One piece of a file image; a save writes its pieces in order.
struct SAVE_IMAGE {
  const void* address;
  uint32_t length;
};

int32_t Main_SaveByType(MENU_PROCESS* owner, int32_t rescan, const char16_t* name, int32_t type);
int32_t Main_PrepareSave(uint32_t image_size, int32_t type, int32_t index, TEXT_VALUE* saving_text,
                         char16_t* name, int32_t capacity, const char16_t* proposed, int32_t fixed_name);
void Main_WriteSave(int32_t type, const char16_t* name, const SAVE_IMAGE* images, TEXT_VALUE* saving_text,
                    int32_t image_count, int32_t silent);
// Completion callback of every file command of the manager.
void Main_OnSaveCommandDone(KZFILEDEVICE* device, uintptr_t subject, uintptr_t user);
// Opens the progress box; returns when no command is pending and the
// minimum display time has run out.
void Main_WaitForSaveCommand(const TEXT_VALUE* saving_text);
// The progress box of a delete or of a load: text and arguments, for the
// current minimum display time.
void Main_ShowProgressFor(uint32_t text, const TEXT_VALUE* arguments, int32_t count, float seconds);
int32_t Main_DeleteSaveAt(int32_t index);
int32_t Main_DeleteSaveByName(MENU_PROCESS* owner, int32_t rescan, const char16_t* name);
int32_t Main_HandleDamagedSave(const char16_t* name);
void Main_ShowSaveError(const char16_t* name, uint32_t missing);
void Main_ShowLoadError(const char16_t* name);
void Main_RecordSavedFile(int32_t type, const char16_t* name, int32_t user_slot, int32_t value);

// A league save's content: the save summary (its sections refreshed from
// the league first), then the league's payload of the kind, which is
// returned.
uint8_t* Main_WriteLeagueContent(int32_t kind, uint8_t* out);

// League saves: the type and kind the league state selects for a save of
// any league type (written), and the type the screens and automatic saves
// use (0 outside the league modes and historic games).
int32_t Main_GetLeagueSaveType();
void Main_SelectLeagueSave(int32_t* type, int32_t* kind);
// Names.
void Main_MakeHistoricSaveName(char16_t* out, int32_t capacity);
void Main_MakeUniqueSaveName(char16_t* out, int32_t capacity, const char16_t* proposed, int32_t type,
                             int32_t fixed_name);
// The device's name limit (at most 20).
int32_t Main_GetSaveNameLimit();

// The scan's busy-dialog task.
class DEVICE_CHECK_DIALOG_TASK : public DIALOG_TASK {
 public:
  void Begin(DIALOG_REQUEST* request) override;
  void End(DIALOG_REQUEST*) override {}
  int32_t Update(DIALOG_REQUEST* request, float seconds) override;
};
DEVICE_CHECK_DIALOG_TASK* Main_GetDeviceCheckTask();
