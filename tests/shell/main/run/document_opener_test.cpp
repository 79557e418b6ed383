// A saved replay opened from the media load screen by menu input events: the
// file is listed, the down and confirm keys load it, the save manager hands
// the image to the opener, the viewing menu is pushed over the screen and the
// document's stream plays under the replay game type; leaving it gives the
// recorder its own stream back and the screen its place. A damaged document
// is refused with the load-failed box: nothing is viewed, the screen stays
// and the file is left as it was.
#include "shell/main/run/document_opener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/main_heap.h"
#include "frontend/menus/replay_viewing_menus.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/replay/save_file_list.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_snapshot.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/pressbook_viewer.h"
#include "presentation/replay/reel_menus.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "shell/main/run/main_run.h"
#include "shell/main/wiring/overlay_services.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_types.h"
#include "shell/save/save_write.h"
#include "tests/league/roster_fixture.h"
#include "tests/shell/save_files_fixture.h"
#include "tests/support/menu_input_fixture.h"
#include "tests/support/reel_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"

namespace document_opener_test {

constexpr uint32_t kRecorder = 256 * 1024;
constexpr uint32_t kPressbook = 128 * 1024;
REPLAY_CHANNEL g_channel{Replay_ChannelId('D', 'o')};

// A page's blocks and a stream of a few frames of the channel.
uint32_t CopyPage(const PHOTO_RECORD*, uint8_t* blocks, uint8_t* stream, uint32_t room) {
  const uint32_t want = 2048;
  if (room < want) return 0;
  std::memset(blocks, 0x11, PRESSBOOK_PAGE_DATA_SIZE);
  REPLAY_STREAM* s = Replay_InitStream(stream, want);
  if (!s) return 0;
  for (int32_t f = 0; f < 6; ++f) {
    Replay_BeginFrame(s, static_cast<uint32_t>(f), 1.0f / 60);
    Replay_WriteStateRecord(s, &g_channel, &f, 4);
    Replay_EndFrame(s);
  }
  return want;
}

const MENU_DEFINITION kCover = {.name_hash = 0x434F5652u, .hook = &VelkoMenu_StandardScreenHook,
                                .flags = MENU_FLAG_BACK_POPS};

struct DOCUMENT_OPENER : save_files_fixture::SAVE_FILES {
  int32_t id = 0;
  MENU_PROCESS* process = nullptr;
  PRESSBOOK_VIEW_SERVICES kept_view;

  void SetUp() override {
    SAVE_FILES::SetUp();
    // As the shell's start-up hands the save-file table its kinds and scan.
    static const SAVE_FILE_LIST_SERVICES files = {Main_GetSaveTypeBits, Main_FillListModel, nullptr, nullptr};
    Player_SetSaveFileServices(&files);
    RosterData_SetServices(nullptr);
    RosterData_SetInstallSteps(nullptr);
    RosterData_Init();
    RosterData_ClearWriteLocks();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    SAVE_LOAD_SERVICES loads{};
    Main_FillDocumentOpener(&loads);
    Main_SetLoadServices(&loads);
    REPLAY_DOCUMENT_SERVICES docs{};
    docs.Menu_PushViewingMenu = &FrontEnd_PushViewingMenu;
    docs.Menu_PopViewingMenu = &FrontEnd_PopViewingMenu;
    docs.Replay_OpenPressbookViewer = &Replay_OpenPressbookViewer;
    docs.Overlay_CopyPressbookPageData = &CopyPage;
    Replay_SetDocumentServices(&docs);
    REPLAY_RECORDER_SERVICES r{};
    r.Replay_SetInstantReplayStream = &Replay_SetInstantReplayStream;
    Replay_SetRecorderServices(&r);
    Replay_ClearRecorder();
    Replay_LinkChannel(&g_channel, 0);
    VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
    PRESSBOOK_VIEWER_SERVICES viewer{};
    viewer.Menu_PushViewerMenu = &FrontEnd_PushPressbookViewerMenu;
    viewer.Menu_PopViewerMenu = &FrontEnd_PopPressbookViewerMenu;
    viewer.Overlay_GetPageCount = [] {
      const PRESSBOOK_DOCUMENT* d = Replay_GetViewedPressbook();
      return d ? d->page_count : 0;
    };
    viewer.Overlay_IsPageValid = [](int32_t) { return 1; };
    Replay_SetPressbookViewerServices(&viewer);
    // The program's own page view: the viewed document's pages and clips.
    kept_view = Overlay_GetPressbookViewServices();
    Main_InstallPressbookView();
    Overlay_ClearPressbookCapture();
  }
  void TearDown() override {
    if (id) VelkoMenu_DestroyProcess(id);
    Main_SetMainProcess(nullptr);
    VelkoMenu_SetInputServices(nullptr);
    Replay_SetDocumentServices(nullptr);
    Replay_SetPressbookViewerServices(nullptr);
    Overlay_GetPressbookViewServices() = kept_view;
    Overlay_ClearPressbookCapture();
    Replay_SetRecorderServices(nullptr);
    Replay_DestroyRecorder();
    Replay_UnlinkChannel(&g_channel);
    GameType_DestroyCurrent();
    Player_SetSaveFileServices(nullptr);
    SAVE_FILES::TearDown();
  }

  // Team 3 at home to team 4, recorded for 30 frames; the live document's
  // saved form as the 4 MB image of a "REP" file, its header stamped over
  // the document's reserved words.
  static std::string RecordedImage(int32_t home = 3, int32_t away = 4) {
    GameMode_SetHomeTeam(RosterData_GetTeam(home));
    GameMode_SetAwayTeam(RosterData_GetTeam(away));
    EXPECT_EQ(Replay_CreateRecorder(kRecorder, Main_GetMainHeap()), 1);
    Replay_StartRecording();
    for (int32_t f = 0; f < 30; ++f) {
      EXPECT_EQ(Replay_BeginRecordedFrame(static_cast<uint32_t>(f), 1.0f / 60), 1);
      Replay_RecordState(&g_channel, &f, 4);
      Replay_EndRecordedFrame();
    }
    REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
    EXPECT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
    std::string image(SAVE_MEDIA_IMAGE_SIZE, '\0');
    std::memcpy(image.data(), live, kRecorder);
    EXPECT_EQ(Replay_FixReplayDocument(live, kRecorder), 1);
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }
  // Two pages of the recorded match as the image of a "PRE" file.
  static std::string PressbookImage() {
    RecordedImage();
    std::vector<PRESSBOOK_SAVE_ENTRY> pages(2);
    for (int32_t i = 0; i < 2; ++i) pages[i].record.clip_id = i + 1;
    Overlay_LoadPressbookPages(2, pages.data());
    auto* memory = static_cast<uint8_t*>(
        Main_GetMainHeap()->Alloc(kPressbook, 32, KZHEAP_PLACEMENT_DEFAULT, 0x54455354u, __LINE__));
    std::memset(memory, 0, kPressbook);
    PRESSBOOK_DOCUMENT* d = Replay_BuildPressbookDocument(memory, kPressbook);
    EXPECT_NE(d, nullptr);
    EXPECT_EQ(d ? Replay_UnfixPressbookDocument(d, 0) : 0, 1);
    std::string image(SAVE_MEDIA_IMAGE_SIZE, '\0');
    std::memcpy(image.data(), memory, kPressbook);
    Main_GetMainHeap()->Free(memory, 0x54455354u, __LINE__);
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }
  static std::string Damaged(std::string image) {
    uint32_t stream_size;
    std::memcpy(&stream_size, image.data() + 44, 4);
    stream_size += 4;
    std::memcpy(image.data() + 44, &stream_size, 4);
    Main_StampSaveHeader(image.data(), static_cast<uint32_t>(image.size()));
    return image;
  }

  void Frame(uint32_t buttons) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
  }
  // Down to the named row from the first, then confirm.
  void Choose(const char16_t* name) {
    const SAVE_SCREEN_STATE& s = Main_GetSaveScreenState();
    const uint32_t lo = static_cast<uint32_t>(s.type_mask), hi = static_cast<uint32_t>(s.type_mask >> 32);
    int32_t row = -1;
    for (int32_t r = 0; r < Player_CountSaveFiles(lo, hi); ++r)
      if (std::u16string(Player_GetSaveFileName(r, lo, hi)) == name) row = r;
    ASSERT_GE(row, 0);
    while (Main_GetMediaLoadRow() != row) Frame(MENU_BUTTON_DOWN);
    Frame(MENU_BUTTON_CONFIRM);
  }
};

TEST_F(DOCUMENT_OPENER, ASavedReplayChosenOnTheMediaScreenIsViewedAndADamagedOneIsRefused) {
  const std::string image = RecordedImage();
  Put("Game.REP", image);
  Put("Broken.REP", Damaged(image));
  id = VelkoMenu_CreateProcess(0x44434F50u, Main_GetMediaLoadScreen());
  process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  Main_SetMainProcess(process);
  REPLAY_STREAM* own = Replay_GetLiveStream();
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  ASSERT_EQ(Main_SaveScreenRowCount(), 2);

  // Damaged: refused with the box, nothing viewed, the file kept.
  Choose(u"Broken.REP");
  EXPECT_TRUE(user.Saw(SAVE_TEXT_LOAD_FAILED));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_EQ(Replay_GetLiveStream(), own);
  EXPECT_EQ(file_test::GetFile(Path("Broken.REP")), Damaged(image));

  // The good one: its stream is what the recorder and the viewer play.
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  Choose(u"Game.REP");
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetViewingMenu(0));
  ASSERT_EQ(Replay_IsReplayViewingActive(), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 5);
  REPLAY_STREAM* viewed = Replay_GetLiveStream();
  ASSERT_NE(viewed, own);
  EXPECT_EQ(Replay_GetInstantReplayStream(), viewed);
  EXPECT_EQ(Replay_GetFrameCount(viewed), 30);
  EXPECT_EQ(Replay_CanViewStream(viewed), 1);
  ASSERT_EQ(Replay_Seek(viewed, 0.26f), 1);
  EXPECT_EQ(Replay_GetPlayFrame(viewed)->value, 15u);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, RosterData_GetTeam(3)->team_id) << "the recorded match's teams";

  // A menu over the viewing (as the playback's match screen is) left by its
  // back key ends the viewing: the recorder's stream and the screen return.
  VelkoMenu_PushMenu(process, &kCover);
  EXPECT_EQ(Replay_IsLeaveRequested(0), 1);
  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  EXPECT_EQ(Replay_GetLiveStream(), own);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
}

TEST_F(DOCUMENT_OPENER, ASavedPressbookChosenOnTheMediaScreenOpensTheViewerOverItsViewing) {
  Put("Book.PRE", PressbookImage());
  id = VelkoMenu_CreateProcess(0x44434F50u, Main_GetMediaLoadScreen());
  process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  Main_SetMainProcess(process);
  Frame(0);
  Choose(u"Book.PRE");
  // The viewer's menu over the pressbook viewing menu, over the screen.
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetPressbookViewerMenu());
  EXPECT_EQ(VelkoMenu_IsMenuOnStack(process, FrontEnd_GetViewingMenu(1)), 1);
  EXPECT_EQ(Replay_IsPressbookViewingActive(), 1);
  EXPECT_EQ(GameType_GetCurrentKind(), 5);
  const PRESSBOOK_DOCUMENT* d = Replay_GetViewedPressbook();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->page_count, 2);
  EXPECT_EQ(Replay_GetFrameCount(d->pages[1].stream.get()), 6);
  const PRESSBOOK_VIEWER& v = Replay_GetPressbookViewer();
  EXPECT_EQ(Replay_IsPressbookViewerOpen(), 1);
  EXPECT_EQ(v.shown, 1) << "a saved document's pages are shown";
  EXPECT_EQ(v.current_page, 0);
  // The viewer's frames give the first page to its front renderer: the
  // document's page record and a copy of its stream in the current buffer.
  for (int32_t f = 0; f < 10 && v.view_state != PRESSBOOK_VIEW_SHOWING; ++f) Frame(0);
  ASSERT_EQ(v.view_state, PRESSBOOK_VIEW_SHOWING);
  const PRESSBOOK_RENDER* front = Overlay_GetPressbookRenderer(2 + v.front);
  EXPECT_EQ(front->page, Overlay_GetPressbookSaveFetcher()->Page(0));
  ASSERT_EQ(front->clip, v.buffers[v.current_buffer]);
  EXPECT_EQ(Replay_GetFrameCount(static_cast<const REPLAY_STREAM*>(front->clip)), 6);
  // Leaving the viewer ends the viewing: the screen is back.
  FrontEnd_PopPressbookViewerMenu(process);
  EXPECT_EQ(Replay_IsPressbookViewingActive(), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetMediaLoadScreen());
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
}

}  // namespace document_opener_test

namespace document_opener_test {

// The reel maker's entry menu opens a session whose opening picker lists the
// saved replays it takes (a damaged document is left out of the list); a file
// damaged after it was listed is refused on confirm with the load-failed box,
// the session still choosing and the file as it was; the good one opens the
// session over it: its front taken, its replay viewed, the editing screen
// named. Back on the picker before a choice leaves the reel maker.
struct REEL_PICKER : DOCUMENT_OPENER {
  static std::vector<uint32_t>& Messages() {
    static std::vector<uint32_t> m;
    return m;
  }
  static std::vector<uint32_t>& Named() {
    static std::vector<uint32_t> n;
    return n;
  }
  void SetUp() override {
    DOCUMENT_OPENER::SetUp();
    Main_FillReelEditorState(&services);
    Use();
    Messages().clear();
    Named().clear();
    REEL_MAKER_SERVICES v{};
    v.Ui_ShowMessage = [](uint32_t text) { Messages().push_back(text); };
    v.Ui_PushMenu = [](MENU_PROCESS* p, uint32_t name) {
      return name == REEL_MENU_OPENING_PICKER ? (VelkoMenu_PushMenu(p, Main_GetReelOpeningPicker()), 1) : 0;
    };
    Replay_SetReelMakerServices(&v);
    REPLAY_DOCUMENT_SERVICES docs = Replay_GetDocumentServices();
    docs.Menu_PushNamedMenu = [](MENU_PROCESS*, uint32_t name) { Named().push_back(name); };
    Replay_SetDocumentServices(&docs);
    Replay_ResetReelMaker();
  }
  void TearDown() override {
    if (id) VelkoMenu_DestroyProcess(id);
    id = 0;
    Replay_CloseReplaySession();
    Replay_ReleaseReelReplayBuffer();
    Replay_ResetReelMaker();
    Replay_SetReelMakerServices(nullptr);
    DOCUMENT_OPENER::TearDown();
  }
};

TEST_F(REEL_PICKER, TheOpeningPickerListsTheReplaysTheReelMakerTakesAndOpensTheChosenOne) {
  const std::string image = RecordedImage();
  Put("Game.REP", image);
  Put("Broken.REP", Damaged(image));
  id = VelkoMenu_CreateProcess(0x5245454Cu, Replay_GetReelMakerEntryMenu());
  process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  Main_SetMainProcess(process);
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
  EXPECT_EQ(Messages(), std::vector<uint32_t>{0x2F583FC7u}) << "the no-clips hint, once";
  ASSERT_EQ(Main_SaveScreenRowCount(), 1) << "the damaged document is not listed";
  EXPECT_EQ(std::u16string(Player_GetSaveFileName(0, 1u << 3, 0)), u"Game.REP");

  // Damaged behind the list's back: refused, nothing opened, the file kept.
  Put("Game.REP", Damaged(image));
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_TRUE(user.Saw(SAVE_TEXT_LOAD_FAILED));
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
  EXPECT_EQ(Replay_GetLoadedDocument(), nullptr);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(file_test::GetFile(Path("Game.REP")), Damaged(image));

  // Sound again: the session's front is the recorded match's and its replay
  // is viewed, the editing screen named as the menu to show.
  Put("Game.REP", image);
  const int32_t index = Main_FindSaveByName(u"Game.REP");
  GameMode_SetHomeTeam(RosterData_GetTeam(0));
  Frame(MENU_BUTTON_CONFIRM);
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_LOADING);
  EXPECT_EQ(Replay_GetReelMaker().save_index, index);
  ASSERT_NE(Replay_GetLoadedDocument(), nullptr);
  const auto* front = reinterpret_cast<const REPLAY_DOCUMENT*>(Replay_GetLoadedDocument());
  const auto& teams = reinterpret_cast<const ROSTERDATA*>(front->roster.get())->header.tables[ROSTER_TABLE_TEAMS];
  EXPECT_EQ(reinterpret_cast<const TEAMDATA*>(teams.records.get())->team_id, RosterData_GetTeam(3)->team_id);
  EXPECT_EQ(Named(), std::vector<uint32_t>{REEL_MENU_EDITING});
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), FrontEnd_GetViewingMenu(0));
  EXPECT_EQ(Replay_IsReplayViewingActive(), 1);
  EXPECT_EQ(Replay_GetFrameCount(Replay_GetLiveStream()), 30);
  EXPECT_EQ(GameMode_GetHomeTeam()->team_id, RosterData_GetTeam(3)->team_id);
  // The editing screen reads the chosen file again through the same index.
  std::vector<uint8_t> again(SAVE_MEDIA_IMAGE_SIZE);
  EXPECT_EQ(Main_ReadReelReplay(index, again.data(), SAVE_MEDIA_IMAGE_SIZE), SAVE_MEDIA_IMAGE_SIZE);
  EXPECT_EQ(std::memcmp(again.data(), image.data(), image.size()), 0);
  EXPECT_EQ(Main_ReadReelReplay(index, again.data(), SAVE_MEDIA_IMAGE_SIZE - 4), 0u) << "never past the memory";
  // Popping the viewing's menu ends the viewing and only that menu goes.
  VelkoMenu_PopMenu(process);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
}

TEST_F(REEL_PICKER, BackOnThePickerBeforeAChoiceLeavesTheReelMakerForTheMenuBeneath) {
  Put("Game.REP", RecordedImage());
  id = VelkoMenu_CreateProcess(0x5245454Cu, &kCover);
  process = VelkoMenu_FindProcess(id);
  Main_SetMainProcess(process);
  VelkoMenu_PushMenu(process, Replay_GetReelMakerEntryMenu());
  Frame(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelOpeningPicker());
  ASSERT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
  Frame(MENU_BUTTON_BACK);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kCover);
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_NONE) << "the entry menu's exit closed the session";
  EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace document_opener_test

namespace document_opener_test {

// Over a session's own heap: the editing screen's activation reads the
// chosen replay again by its index and cuts it whole as clip 1; adding a clip
// pushes the add-clip picker, which lists only the replays of the session's
// game, and the one chosen becomes clip 2, the picker gone.
TEST_F(REEL_PICKER, TheEditingScreenCutsTheChosenReplayAndTheAddClipPickerListsOnlyItsGame) {
  const std::string image = RecordedImage();
  Put("Game.REP", image);
  Put("Again.REP", image);
  Put("Other.REP", RecordedImage(5, 6));
  reel_fixture::REEL_HEAP reel;
  reel.heap.Init(0, nullptr, 0, nullptr);
  ASSERT_EQ(reel.heap.AddRegion(reel.region, reel_fixture::REEL_HEAP::kRegion, 1, __LINE__), 1);
  static reel_fixture::REPORTING_HEAP* heap = &reel.heap;
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  v.GameMode_GetReelHeap = []() -> KZHEAPINTERFACE* { return heap; };
  v.Gfx_GetBackBufferSize = [](int32_t* w, int32_t* h) { *w = 1280, *h = 720; };
  v.Replay_IsExportHeapReady = [] { return 1; };
  v.SaveFile_ReadReplay = &Main_ReadReelReplay;
  v.Ui_PushMenu = [](MENU_PROCESS* p, uint32_t name) {
    const MENU_DEFINITION* m = name == REEL_MENU_OPENING_PICKER ? Main_GetReelOpeningPicker()
                               : name == REEL_MENU_ADD_PICKER   ? Main_GetReelAddClipPicker()
                                                                : nullptr;
    if (m) VelkoMenu_PushMenu(p, m);
    return m ? 1 : 0;
  };
  Replay_SetReelMakerServices(&v);
  id = VelkoMenu_CreateProcess(0x5245454Cu, Replay_GetReelMakerEntryMenu());
  process = VelkoMenu_FindProcess(id);
  Main_SetMainProcess(process);
  Frame(0);
  ASSERT_EQ(Main_SaveScreenRowCount(), 3) << "every sound replay opens a session";
  Choose(u"Game.REP");
  ASSERT_EQ(Replay_GetReelMakerState(), REEL_STATE_LOADING);
  const int32_t chosen = Replay_GetReelMaker().save_index;

  // The match is up: the entry menu's step to editing, the editing screen's
  // activation.
  Replay_StartReelMaker(process);
  ASSERT_EQ(Replay_GetReelMakerState(), REEL_STATE_EDITING);
  Replay_ReelMakerActivated(process);
  ReelMakerSession& s = Replay_GetReelMaker();
  ASSERT_EQ(s.clip_count, 1);
  EXPECT_EQ(s.save_index, chosen);
  EXPECT_EQ(Replay_GetFrameCount(s.save.clips[0].stream.get()), 30);

  s.user_slot = 0;
  Replay_StartAddClip(0);
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), Main_GetReelAddClipPicker());
  Frame(0);
  const SAVE_SCREEN_STATE& st = Main_GetSaveScreenState();
  std::vector<std::u16string> rows;
  for (int32_t r = 0; r < Main_SaveScreenRowCount(); ++r)
    rows.push_back(Player_GetSaveFileName(r, static_cast<uint32_t>(st.type_mask), 0));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"Again.REP", u"Game.REP"})) << "only the session's game";
  Choose(u"Again.REP");
  EXPECT_EQ(s.clip_count, 2);
  EXPECT_EQ(Replay_GetFrameCount(s.save.clips[1].stream.get()), 30);
  EXPECT_NE(VelkoMenu_GetCurrentMenu(process), Main_GetReelAddClipPicker()) << "the picker has gone";
  Replay_EndReplayViewing();
  Replay_ReleaseReelMakerMemory();
}

}  // namespace document_opener_test
