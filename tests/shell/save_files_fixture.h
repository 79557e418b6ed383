// A save device over a temporary folder whose disk records the file
// commands it runs (and can fail reads or report a full volume), a user
// that answers boxes by text id, and the frame the progress boxes run at
// the pacer's fixed step.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_thread.h"
#include "engine/file/file_system.h"
#include "engine/file/save_device.h"
#include "render/display/display.h"
#include "shell/main/run/frame.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"
#include "shell/save/save_write.h"
#include "tests/support/file_helpers_test.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/user_slots.h"

namespace save_files_fixture {

// Each override puts its line in the trace before it hands over to the real disk, so a command
// that then fails is still recorded. The trace is therefore a record of what was asked for, in
// order, not of what succeeded.
class TRACE_DISK : public KZWIN32FILEDEVICE {
 public:
  // The fixture's SetUp ends with a rescan and does not empty this list, so whatever that rescan
  // recorded stands ahead of the test's own commands.
  std::vector<std::string> trace;
  bool fail_read = false;
  bool full = false;
  bool trace_notice = false;  // what the menu shows while a file is created
  uint64_t GetFreeSpaceAt(const char16_t* folder) override {
    // Zero free bytes makes the volume look full while the real folder still has room. The folder
    // argument plays no part in that case.
    return full ? 0 : KZWIN32FILEDEVICE::GetFreeSpaceAt(folder);
  }

 protected:
  int DoCreateForWrite(KZFILEHANDLE* handle, const char16_t* path) override {
    if (trace_notice) {
      // The longest line is 7 + 8 + 6 + 11 characters, so 64 bytes hold it with room to spare.
      // Text 0x1A2B with type 3 gives "notice 00001A2B type 3"; type -1 stands for a state whose
      // flag is not set.
      char line[64];
      const AUTOSAVE_INGAME_STATE s = Autosave_GetInGameSaveState();
      std::snprintf(line, sizeof(line), "notice %08X type %d", VelkoMenu_GetNoticeText(), s.flag ? s.type : -1);
      trace.push_back(line);
    }
    trace.push_back("create");
    return KZWIN32FILEDEVICE::DoCreateForWrite(handle, path);
  }
  int DoWrite(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) override {
    trace.push_back("write " + std::to_string(count));
    return KZWIN32FILEDEVICE::DoWrite(handle, buffer, offset, count);
  }
  int DoClose(KZFILEHANDLE* handle) override {
    // Closing a handle opened for reading leaves no entry, so "close" in the trace belongs to a
    // file that was being written.
    if (handle->mode != KZFILEHANDLE_MODE_READ) trace.push_back("close");
    return KZWIN32FILEDEVICE::DoClose(handle);
  }
  int DoRead(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) override {
    trace.push_back("read " + std::to_string(count));
    // The read is already in the trace here. The error goes on the handle and 0 comes back without
    // the base class being called, so the buffer keeps its old contents.
    if (fail_read) {
      SetHandleError(handle, "TRACE_DISK read");
      return 0;
    }
    return KZWIN32FILEDEVICE::DoRead(handle, buffer, offset, count);
  }
};

struct USER {
  // Results to give per text id, used up from the front. With {5: {2, 1}} the first box with text
  // 5 is answered 2, the second 1, and later ones get their first button's result.
  std::map<uint32_t, std::vector<int32_t>> answers;
  std::vector<uint32_t> seen;
  std::u16string typed;
  bool typing = false;
  // The table carries this object's address, which comes back as the first argument of the three
  // functions. A copied USER would still point its table at the original, so the object has to
  // stay where it was built.
  MENU_DIALOG_ANSWERS table{this, Shown, Choose, Enter};

  static void Shown(void* u, const MENU_BOX* box) {
    USER* user = static_cast<USER*>(u);
    uint32_t text = box->text;
    // A progress frame with one argument wraps another text. The wrapped id is what gets recorded,
    // so Saw() finds the message itself and not the frame around it.
    if (text == SAVE_TEXT_PROGRESS_FRAME && box->argument_count == 1)
      text = static_cast<uint32_t>(box->arguments[0].word);
    // A box without buttons that is shown again and again counts once: A, A, A leaves one A, while
    // A, B, A leaves three entries. A box with buttons is recorded at each showing, since each one
    // is a new question.
    if (user->seen.empty() || user->seen.back() != text || box->buttons) user->seen.push_back(text);
  }
  static int32_t Choose(void* u, const MENU_BOX* box) {
    USER* user = static_cast<USER*>(u);
    auto it = user->answers.find(box->text);
    // The lookup uses the box's own text, not the wrapped one that Shown records. Without a
    // scripted answer the first button is taken, so the box must have at least one.
    if (it == user->answers.end() || it->second.empty()) return box->buttons[0].result;
    const int32_t r = it->second.front();
    it->second.erase(it->second.begin());
    return r;
  }
  static int32_t Enter(void* u, char16_t* buffer, int32_t capacity) {
    USER* user = static_cast<USER*>(u);
    // With typing off the buffer is left untouched and the answer is 2; text that was entered is
    // answered with 1.
    if (!user->typing) return 2;
    int32_t n = 0;
    // One place is kept for the terminator: a capacity of 4 turns "HELLO" into "HEL". The capacity
    // must be at least 1, because the terminator is written in any case.
    for (; n < static_cast<int32_t>(user->typed.size()) && n < capacity - 1; ++n) buffer[n] = user->typed[n];
    buffer[n] = 0;
    return 1;
  }
  bool Saw(uint32_t text) const { return std::find(seen.begin(), seen.end(), text) != seen.end(); }
};

inline const MENU_FRAME_SERVICES kFrame{[] { File_DeliverFileCommandCompletion(); }, Main_GetFrameTime};

// Members are built in this order and destroyed in reverse, which the fixture relies on: root is
// made from temp's path, and saves sits on top of disk, so disk must outlive it.
struct SAVE_FILES : ::testing::Test {
  file_test::TEMP_FOLDER temp;
  TRACE_DISK disk;
  KZSAVEGAMEDEVICE saves;
  std::u16string root = file_test::W(temp.path + "/");
  USER user;
  SAVE_SERVICES services{};

  void SetUp() override {
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x1234, nullptr, ""};
    // The disk is mounted first because the save device's record below points at it, with the
    // temporary folder as its root.
    disk.Mount(&disk_record);
    KZSAVEGAMEDEVICE_MOUNT record{{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()},
                                  KZSAVEGAMEDEVICE_MOUNT_CHECK, u"SAVES"};
    ASSERT_TRUE(saves.Mount(&record));
    saves.StoreCurrentFolder(u"");
    // Listed in the file system, so that a rescan selects it again.
    File_GetFileSystem().RegisterDevice(&saves);
    Main_FillLoadEntries(&services);
    Main_SetSaveServices(&services);
    Main_SetLoadServices(nullptr);
    Main_InitSaveManager();
    Autosave_SetServices(nullptr);
    Main_ResetSaveRegistry();
    Autosave_ResetRunState();
    VelkoMenu_SetFrameServices(&kFrame);
    Gfx_BeginFixedFrameRate(60.0f);
    VelkoMenu_SetDialogAnswers(&user.table);
    VelkoMenu_ResetUserSlotTables();
    // The manager gets its device before the rescan, which comes last so that it runs with the
    // services, registry and dialog answers of this test in place.
    Main_GetSaveManager().device = &saves;
    Main_RescanSaves();
  }
  // The globals were given the addresses of this fixture's members, so they are cleared before
  // those members are destroyed. The frame services may stay set, because kFrame lives as long as
  // the program.
  void TearDown() override {
    VelkoMenu_SetDialogAnswers(nullptr);
    Gfx_EndFixedFrameRate();
    Main_SetSaveServices(nullptr);
    Main_SetLoadServices(nullptr);
    Autosave_SetServices(nullptr);
    Main_ResetSaveRegistry();
    Autosave_ResetRunState();
    Main_GetSaveManager().device = nullptr;
    File_GetFileSystem().UnregisterDevice(&saves);
  }
  // Installs the services after a test changed them.
  void Use() { Main_SetSaveServices(&services); }
  // The registry asks the save services in use; with the local option A on
  // every entry may be queued.
  void AllowAutosaves() {
    services.local_option_a = [] { return 1; };
    Use();
    Main_InstallAutosaveRegistry();
  }
  // The entry's file name, empty when it names none.
  static std::u16string EntryFile(int32_t entry) {
    const SAVE_ENTRY_INFO* e = Main_GetSaveEntryInfo(entry);
    return e && e->file_name ? std::u16string(e->file_name) : std::u16string();
  }
  std::string Path(const std::string& name) const { return temp / name; }
  bool Exists(const std::string& name) const { return access(Path(name).c_str(), F_OK) == 0; }
  // The rescan after the write brings the manager's list up to date, so that Index() can find the
  // new file.
  void Put(const std::string& name, const std::string& bytes) {
    file_test::PutFile(Path(name), bytes);
    Main_RescanSaves();
  }
  // A file image of R(8 + payload) bytes that passes its header check.
  static std::string Image(const std::string& payload) {
    // The first 8 bytes are left for the header, the payload follows and zeros fill the rest. A
    // payload of 100 bytes takes up bytes 8 to 107 of an image of Save_RoundSize(108) bytes. The
    // stamp comes last and is given the whole rounded size.
    std::string image(Save_RoundSize(static_cast<uint32_t>(8 + payload.size())), '\0');
    image.replace(8, payload.size(), payload);
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }
  int32_t Index(const char16_t* name) const { return Main_FindSaveByName(name); }
  bool Read() const {
    // Finding "read" at position 0 is a prefix test, so "read 512" matches whatever the count is.
    // Reads that were made to fail count too.
    return std::any_of(disk.trace.begin(), disk.trace.end(), [](const std::string& s) { return s.rfind("read", 0) == 0; });
  }
};

}  // namespace save_files_fixture
