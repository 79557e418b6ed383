// The in-game event pages in the match frames: raised over a table whose
// player has a line of this match, the frame's update picks him and keeps
// their time, the overlay pass draws his name and line (their overlay
// tokens read the pages' line), and a button pressed on a later frame
// closes them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/window.h"
#include "frontend/pages/event_pages.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"

namespace event_page_frame_test {

uint32_t g_pressed = 0;
uint32_t Pressed(int32_t port) { return port == 2 ? g_pressed : 0; }

class EVENT_PAGE_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table));
    size_ = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
    block_ = static_cast<uint8_t*>(Window_AllocPages(size_, 1));
    std::memcpy(block_, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block_, static_cast<uint32_t>(table.size())), 1);
    Overlay_SetTokenServices(nullptr);
    Main_InstallPanelWiring();  // the tokens read the pages as the program wires them
    Overlay_InstallTextHandler();
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    Main_StartMatch(1);
    FrontEndPage_SetEventPageInput(&Pressed);
  }
  void TearDown() override {
    FrontEndPage_SetEventPageInput(nullptr);
    FrontEndPage_CloseEventPages();
    Main_EndMatch();
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    Overlay_RemoveTextHandler();
    Overlay_SetTokenServices(nullptr);
    Util_GetLocalize().UnbindTable(block_);
    Window_FreePages(block_, size_);
    GAME_START_TEST::TearDown();
  }
  // A drawn text as the overlay pass printed it.
  static std::u16string Expanded(uint32_t text_id) {
    char16_t out[256];
    KZSTRINGBUFFER pipe(out, 256);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    Util_GetLocalize().FormatString(&pipe, text_id, &list);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
  uint8_t* block_ = nullptr;
  uint32_t size_ = 0;
};

TEST_F(EVENT_PAGE_FRAME, TheFramesShowThePagesPlayerAndHisLineAndALaterPressClosesThem) {
  PLAYERDATA* star = Player_GetAwayFirstPlayer();
  ASSERT_NE(star, nullptr);
  // The name form LAST reads the row's first name word in its own spelling.
  const PLAYERDATA kept = *star;
  auto* names = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  std::memcpy(names, u"Quill", sizeof u"Quill");
  star->first_name = names;
  star->first_name_text_id = 0;
  FRONTEND_EVENT_PAGE_ENTRY table[FRONTEND_EVENT_PAGE_PLAYERS] = {};
  table[1].player = star;
  table[1].line[18] = 31;
  table[1].line[19] = 12;
  FrontEndPage_OpenEventPages(table);
  g_pressed = 0x4;  // the press that raised them
  Main_UpdateMatch(process);
  ASSERT_EQ(FrontEndPage_IsEventPageActive(), 1) << "the frame's update picks the pages' player";
  g_pressed = 0;
  Main_UpdateMatch(process);
  EXPECT_GT(FrontEndPage_GetEventPageTime(), 0.0f);

  GameText_ClearDrawnTexts();
  Main_DrawMatchOverlays();
  int32_t count = 0;
  const GAMETEXT_DRAWN* drawn = GameText_GetDrawnTexts(&count);
  int32_t title = -1, line = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (drawn[i].text_id == FRONTEND_EVENT_PAGE_TITLE_TEXT) title = i;
    if (drawn[i].text_id == FRONTEND_EVENT_PAGE_LINE_TEXT) line = i;
  }
  ASSERT_GE(title, 0) << "the overlay pass draws the page";
  ASSERT_GT(line, title);
  EXPECT_EQ(Expanded(FRONTEND_EVENT_PAGE_TITLE_TEXT), u"Quill");
  EXPECT_EQ(Expanded(FRONTEND_EVENT_PAGE_LINE_TEXT), u"31 points, 12 rebounds");

  g_pressed = 0x1;
  Main_UpdateMatch(process);
  EXPECT_EQ(FrontEndPage_IsEventPageActive(), 0) << "a press on a later frame closes them";
  GameText_ClearDrawnTexts();
  Main_DrawMatchOverlays();
  GameText_GetDrawnTexts(&count);
  for (int32_t i = 0; i < count; ++i) EXPECT_NE(drawn[i].text_id, FRONTEND_EVENT_PAGE_TITLE_TEXT);
  g_pressed = 0;
  *star = kept;
  Window_FreePages(names, KZWINDOW_GRANULE);
}

}  // namespace event_page_frame_test
