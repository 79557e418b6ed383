// The highlight exporter's made-up overlay, resident in "overlay_loaded.iff":
// the layout the exporter lays over every captured frame, its corner mark
// (a scene item 24 units square whose top-left corner is 10 units inside
// the 4:3 canvas's top-left corner; the exporter's draw row fills it) and
// its line of text beside the mark (a scene of one text part the exporter
// prints the export's text into).
#pragma once
#include <cstdint>
#include <vector>

struct PACKAGE_DESCRIPTION;

namespace export_overlay_content {

constexpr float kMarkLeft = -310.0f, kMarkTop = 230.0f;
constexpr float kLineLeft = -280.0f, kLineWidth = 400.0f;

// Adds the layout and its two scenes to a package being described.
void ExportOverlayContent_AddItems(PACKAGE_DESCRIPTION* d);

}  // namespace export_overlay_content
