// Writer of the on-screen keyboard's two layouts that go into
// "VelkoFrontend.iff": layout A (alphabetical) and layout B (QWERTY), each a
// rectangle element per key the keyboard can focus, named "key_NN" by its
// key index, in four rows of 48-unit cells, with the text line above them.
// Places are screen units from the canvas's centre, y down.
#pragma once
#include <vector>

#include "tools/ui/layout_writer.h"

struct PACKAGE_DESCRIPTION;

namespace keyboard_writer {

struct KEYBOARD_LAYOUT {
  uint32_t name_hash;
  layout_writer::LAYOUT layout;
};
std::vector<KEYBOARD_LAYOUT> KeyboardWriter_Layouts();
// Adds both layouts in a block of their own (1).
int KeyboardWriter_AddLayouts(PACKAGE_DESCRIPTION* d);

}  // namespace keyboard_writer
