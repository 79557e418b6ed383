// Writer of the coach's clipboard content: the clipboard scene "CCT" and
// the quick-menu scene, each an element tree with its plates in a package
// of its own ("coachsclipboard.iff", "quickmenus.iff", listed in the
// UI-scene overlay directory), and the five lineup pictures of
// "gamedata.iff".
//
// The clipboard tree: the root shows on the clipboard's "Show" event, hides
// on "Hide" and passes "Refresh" down; five panel groups, one per layout
// group of the binding table (wide away, wide home, single, narrow away,
// narrow home), each asking the game whether it shows (event 0xBD33B18F)
// on "Refresh"; under each group the panel parts the game shows by panel
// (heat check, match-ups, coach settings, settings or options,
// substitutions, inbounding, the board), each with its texts (the timeout
// clock, the current tab, the rows' players, fouls, statistics, settings,
// options and inbound plays). Every element the binding table
// names is a material of a plate scene element, so the game's material
// callback decides whether it shows and where its animation stands.
// Plates are flat squares in canvas units (y up), one scene a plate kind,
// shared by every element of that kind; the board and the panels' backings
// are images of one-colour textures. The quick-menu tree shows its menus'
// backings on the menus' own "Show" and "Hide" events, and holds the
// substitution menu's energy segments of both sides.
// The same bytes on every run.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/players/player_content_writer.h"
#include "tools/ui/ui_writer.h"

struct PACKAGE_DESCRIPTION;

namespace clipboard_writer {

constexpr const char16_t* kClipboardPackageFile = u"coachsclipboard.iff";
constexpr const char16_t* kQuickMenuPackageFile = u"quickmenus.iff";
// The board's colour (0xAARRGGBB as drawn) and its size in canvas units.
constexpr uint32_t kBoardColour = 0xFFC89A5Au;
constexpr float kBoardWidth = 300.0f, kBoardHeight = 220.0f;

ui_writer::ELEMENT ClipboardWriter_ClipboardTree();
// The quick-menu tree of that scene name: the main one (0x6A7E945F) or
// league mode 4's (0xE270CD40).
ui_writer::ELEMENT ClipboardWriter_QuickMenuTree(uint32_t scene);
// The packages: the tree and the plate scenes it names. 0 when one cannot
// be built.
int ClipboardWriter_BuildClipboardPackage(std::vector<uint8_t>* out);
int ClipboardWriter_BuildQuickMenuPackage(std::vector<uint8_t>* out);
// The strings of the clipboard tree's texts {id, text}: each one token of
// the clipboard's namespace.
std::vector<std::pair<uint32_t, std::u16string>> ClipboardWriter_Texts();
// The play-call overlay ("play_call"), resident with the overlays: a
// layout of its box and its three scenes ("play_call", "play_call_offense",
// "play_call_defense") one over another, each a column of the text parts
// its binding rows name.
constexpr float kPlayCallLeft = -620.0f, kPlayCallTop = 200.0f;
constexpr int32_t kPlayCallWidth = 260;
void ClipboardWriter_AddPlayCallItems(PACKAGE_DESCRIPTION* d);
// The UI-scene directory's entries {scene name hash, package}.
std::vector<std::pair<uint32_t, std::u16string>> ClipboardWriter_DirectoryEntries();
// The five lineup pictures (16 x 16 made-up badges) in "GAMEDATA".
int ClipboardWriter_PictureItems(std::vector<PLAYER_CONTENT_ITEM>* items);

}  // namespace clipboard_writer
