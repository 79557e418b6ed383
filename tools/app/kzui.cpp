// kzui: writes the front end's UI package "VelkoFrontend.iff" and the
// navigation package "iconnav.iff" into a folder:
// the made-up title tree and menu tree (tools/ui/ui_writer.h), the menu and bracket
// layouts and their scenes (tools/ui/layout_writer.h), the dialog layouts
// (tools/ui/dialog_writer.h), the keyboard's layouts
// (tools/ui/keyboard_writer.h); with --fuzz-seeds, the text-table,
// layout and sheet-tree fuzz targets' seeds into a second folder.
//   kzui <folder> [--fuzz-seeds <folder>]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/app/staged_file.h"
#include "tools/ui/dialog_writer.h"
#include "tools/ui/keyboard_writer.h"
#include "tools/ui/layout_writer.h"
#include "tools/ui/ui_writer.h"

int main(int argc, char** argv) {
  const bool seeds = argc == 4 && std::strcmp(argv[2], "--fuzz-seeds") == 0;
  if (argc != 2 && !seeds) {
    std::fprintf(stderr, "usage: kzui <folder> [--fuzz-seeds <folder>]\n");
    return 2;
  }
  if (seeds) {
    const std::vector<std::vector<uint8_t>> s = ui_writer::UiWriter_TextTableSeeds();
    const char* names[] = {"font_table", "icon_table"};
    for (size_t i = 0; i < s.size() && i < 2; ++i)
      if (!Tool_WriteStagedFile(std::string(argv[3]) + "/" + names[i], s[i], "kzui")) return 1;
    // The sheet-tree fuzz target's seed: the set-up screen's roster sheet.
    if (!Tool_WriteStagedFile(std::string(argv[3]) + "/roster_sheet",
                              ui_writer::UiWriter_BuildTree(ui_writer::UiWriter_RosterSheetTree()), "kzui"))
      return 1;
  }
  ui_writer::UiWriter_AddFrontEndPart(&layout_writer::LayoutWriter_AddFrontEnd);
  ui_writer::UiWriter_AddFrontEndPart(&dialog_writer::DialogWriter_AddLayouts);
  ui_writer::UiWriter_AddFrontEndPart(&keyboard_writer::KeyboardWriter_AddLayouts);
  if (seeds) {
    std::vector<std::vector<uint8_t>> s = layout_writer::LayoutWriter_FuzzSeeds();
    for (const dialog_writer::HASHED_LAYOUT& l : dialog_writer::DialogWriter_Layouts())
      s.push_back(layout_writer::LayoutWriter_Build(l.layout));
    for (const keyboard_writer::KEYBOARD_LAYOUT& l : keyboard_writer::KeyboardWriter_Layouts())
      s.push_back(layout_writer::LayoutWriter_Build(l.layout));
    for (size_t i = 0; i < s.size(); ++i)
      if (!Tool_WriteStagedFile(std::string(argv[3]) + "/layout_" + std::to_string(i), s[i], "kzui")) return 1;
  }
  std::vector<uint8_t> bytes;
  // The text tables ship in the localisation set, resident through a match.
  if (!ui_writer::UiWriter_BuildFrontEnd(&bytes, 0)) return 1;
  if (!Tool_WriteStagedFile(std::string(argv[1]) + "/VelkoFrontend.iff", bytes, "kzui")) return 1;
  std::vector<uint8_t> navigation;
  if (!layout_writer::LayoutWriter_BuildNavigation(&navigation)) return 1;
  return Tool_WriteStagedFile(std::string(argv[1]) + "/iconnav.iff", navigation, "kzui") ? 0 : 1;
}
