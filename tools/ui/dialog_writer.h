// Writer of the dialog layouts that go into "VelkoFrontend.iff": the
// default and larger dialog boxes, the two-record box, the message box's
// background, the autosave icon with its 15 frame textures, the loading
// screen, the backdrop behind a dialog with no menus under it and the
// franchise notice with its segment element and four text parts. Every
// layout is stored under the name hash the painters look it up by; the
// boxes hold the text box element (its segment opens and closes the box),
// the button bar and the background element.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/ui/layout_writer.h"

struct PACKAGE_DESCRIPTION;

namespace dialog_writer {

struct HASHED_LAYOUT {
  uint32_t name_hash;
  layout_writer::LAYOUT layout;
};
std::vector<HASHED_LAYOUT> DialogWriter_Layouts();
// Adds the layouts, their scenes and the autosave frames ("autosave_00" to
// "autosave_14", 8 x 8 texels each) in blocks of their own. 0 when a scene
// or a texture cannot be written.
int DialogWriter_AddLayouts(PACKAGE_DESCRIPTION* d);
constexpr int32_t DIALOG_AUTOSAVE_FRAMES = 15;
// The name hash of autosave frame 0..14 ("autosave_%02d" hashed as wide
// text) and the one colour of its texels.
uint32_t DialogWriter_AutosaveFrameHash(int32_t frame);
uint32_t DialogWriter_AutosaveFrameColour(int32_t frame);

}  // namespace dialog_writer
