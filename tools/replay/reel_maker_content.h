// The reel maker's made-up editing-screen package "HighlightCreate.iff":
// each layout element the editing screen finds by name (the bars with the
// timeline's playhead item, markers,
// picker list, help layout with the photo zoom item, slider with its bar,
// the caption graphic with its two item sets and the scene of its two
// colour nodes, the safe frame's two corners) and the five overlay styles'
// elements, each of those a timed scene of one text lasting its style's
// duration; the editing screen's own layout (the preview element, the
// grid's eleven cells, the tool-name line and the play or pause label).
// Element boxes are in canvas units around the screen's centre.
#pragma once
#include <cstdint>
#include <vector>

namespace reel_maker_content {

constexpr const char16_t* kPackageName = u"HighlightCreate.iff";
// The overlay styles' durations in seconds.
constexpr float kOverlayDurations[5] = {2.0f, 1.0f, 2.0f, 2.0f, 2.0f};

// "HighlightCreate.iff"; 0 when it cannot be built.
int ReelMakerContent_BuildPackage(std::vector<uint8_t>* out);

}  // namespace reel_maker_content
