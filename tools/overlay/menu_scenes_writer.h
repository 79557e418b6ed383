// Writer of the in-game menus' scenes, which the match's static overlay
// package ("overlay_static.iff", and the street venue's
// "overlay_street_static.iff") carries: the camera settings menu's layout,
// named by the menu's own hash. A dark panel holds the heading, the camera
// type's name and the two hints; a light cursor bar stands behind the
// current row; each of the seven row elements places one row scene (its
// label on the left, its value on the right) on its row. The rows' feedback
// animations are short segments of the layout. Made-up sizes in canvas
// units (y up, the layout's origin at the picture's centre).
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PACKAGE_DESCRIPTION;

namespace menu_scenes_writer {

// The panel's box (left, top, right, bottom; y up).
constexpr float kCameraPanel[4] = {-170.0f, 28.0f, 170.0f, -176.0f};
// The cursor bar's half width and half height around its place.
constexpr float kCursorHalfWidth = 160.0f, kCursorHalfHeight = 8.0f;

// Adds the camera menu's layout and its scenes, each in a block of its own.
// 0 when a scene cannot be written.
int MenuScenesWriter_AddCameraMenu(PACKAGE_DESCRIPTION* d);
// The menu's made-up texts: the row labels (by the row elements' hashes),
// the values, hints, heading, the save question and the camera types'
// names.
std::vector<std::pair<uint32_t, std::u16string>> MenuScenesWriter_Texts();

}  // namespace menu_scenes_writer
