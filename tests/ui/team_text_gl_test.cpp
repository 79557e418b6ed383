// A team bound to a team slot, drawn on the OpenGL device (EGL surfaceless)
// through the menu texts with the program's shipped texts, and read back:
// the slot's name and record tokens, and a bound player's rating named by
// its field descriptor, draw the same pixels as the plain texts they stand
// for. Skips without an OpenGL 3.3 core context.
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/font/font_services.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_registry.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "render/resource/gpu_resource.h"
#include "render/resource/texture.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/ui/front_end_font_gl_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/localize/default_texts.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/draw/text_draw.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/record_parameters.h"

namespace team_text_gl_test {

using gl_draw_fixture::kSize;
using text_token_fixture::TokenName;
constexpr uint32_t kContext = "TEAM_TEXT_GL_TEST"_kzhash;
constexpr uint32_t kNameText = 0x5A5A1001u, kRecordText = 0x5A5A1002u, kRatingText = 0x5A5A10A7u;

struct TEAM_IN_WINDOW {
  TEAM_IN_WINDOW() {
    std::memset(&team, 0, sizeof team);
    team.name = name;
    team.abbreviation = short_name;
    team.bytes356[0] = 9;      // split 0 wins
    team.bytes356[8] = 3;      // and losses
    std::memset(&player, 0, sizeof player);
  }
  PLAYERDATA player;
  char16_t name[16] = u"Comets";
  char16_t short_name[8] = u"CMT";
  TEAMDATA team;
};

class TeamTextGl : public front_end_font_gl::FRONT_END_FONT_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    if (!device) return;
    LoadFrontEndFont(kContext);
    if (HasFatalFailure()) return;
    // The shipped texts, and a screen's two texts naming team slot 0.
    const std::u16string slot = TokenName(GameText_TeamNamespaces[0]);
    std::vector<LOCALIZE_WRITER_TEXT> texts = LocalizeWriter_DefaultTexts();
    texts.push_back({kNameText, u"{0:" + slot + u":NAME:SHORT}"});
    texts.push_back({kRecordText, u"{0:" + slot + u":RECORD:" + TokenName(0xF99CA3C4u) + u"}"});
    // A player slot's rating named by its field descriptor.
    texts.push_back({kRatingText, u"{0:" + TokenName(GameText_PlayerNamespaces[0]) + u":" + TokenName(0xBEB8F114u) +
                                      u":RATING17:" + TokenName(0xEA239A84u) + u"}"});
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build(texts, &table));
    pages = (table.size() + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE;
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE * pages, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, table.size()), 1);
    team_block = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(team_block, nullptr);
    team = new (team_block) TEAM_IN_WINDOW();
  }
  void TearDown() override {
    if (device) {
      GameText_ClearTeamParameters();
      if (block) {
        Util_GetLocalize().UnbindTable(block);
        Window_FreePages(block, KZWINDOW_GRANULE * pages);
      }
      if (team_block) Window_FreePages(team_block, KZWINDOW_GRANULE);
      ReleaseFrontEndFont();
    }
    GL_DRAW_TEST::TearDown();
  }
  // One frame: row 0 the text by hash, row 1 the plain string.
  std::vector<uint32_t> Frame(uint32_t text, const char16_t* plain) {
    NewFrame(0xFF000000u);
    GFX_VIEW screen;
    Gfx_InitScreenView(&screen, Gfx_GetBackBuffer());
    Gfx_SetView(&screen);
    MENU_DRAW_TEXT r;
    VelkoMenu_InitDrawText(&r);
    VelkoMenu_SetDrawTextFont(&r, GAMETEXT_DEFAULT_FONT);
    VelkoMenu_SetDrawTextColour(&r, 0xFF00FF00u);
    VelkoMenu_SetDrawTextAnchor(&r, MENU_TEXT_ANCHOR_BASELINE);
    VelkoMenu_SetDrawTextPosition(&r, 0.0f, 0.0f, 0.0f);
    VelkoMenu_DrawTextByHash(&r, text);
    VelkoMenu_SetDrawTextPosition(&r, 0.0f, 16.0f, 0.0f);
    VelkoMenu_DrawTextStringUnlimited(&r, plain);
    std::vector<uint32_t> p = ReplayAndRead();
    Gfx_SetView(nullptr);
    return p;
  }
  // Row 0 against row 1: equal, and something lit.
  static void ExpectRowsMatch(const std::vector<uint32_t>& p, const char* what) {
    int32_t lit = 0, differ = 0;
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < kSize; ++x) {
        const uint32_t a = p[y * kSize + x] & 0xFFFFFFu, b = p[(y + 16) * kSize + x] & 0xFFFFFFu;
        lit += a != 0;
        differ += a != b;
      }
    EXPECT_GT(lit, 16) << what;
    EXPECT_EQ(differ, 0) << what;
  }
  uint8_t* block = nullptr;
  uint64_t pages = 1;
  void* team_block = nullptr;
  TEAM_IN_WINDOW* team = nullptr;
};

TEST_F(TeamTextGl, TheBoundTeamsNameAndRecordDrawAsTheirTexts) {
  GameText_SetTeamParameterData(0, &team->team);
  ExpectRowsMatch(Frame(kNameText, u"CMT"), "the short name");
  ExpectRowsMatch(Frame(kRecordText, u"9-3"), "the split record");
  // Unbound, the slot's token draws nothing.
  GameText_ClearTeamParameters();
  const std::vector<uint32_t> p = Frame(kNameText, u"");
  int32_t lit = 0;
  for (uint32_t px : p) lit += (px & 0xFFFFFFu) != 0;
  EXPECT_EQ(lit, 0);
}

TEST_F(TeamTextGl, ABoundPlayersRatingByFieldNameDrawsAsItsNumber) {
  RosterRecord_SetFieldByIndex(&team->player, 17, 73);
  GameText_SetPlayerParameterData(0, &team->player);
  ExpectRowsMatch(Frame(kRatingText, u"73"), "rating 17");
  GameText_SetPlayerParameterData(0, nullptr);
}

}  // namespace team_text_gl_test
