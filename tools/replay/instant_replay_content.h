// The instant-replay viewer's made-up content: the timeline's resident
// layout (named 0x21b8be35, in "overlay_loaded.iff": its presence lets the
// viewer build its timeline), and "instant_replay.iff", the viewer's
// element package the overlay directory names for each of its elements:
// the timeline bar 0x8875cac and the markers 0x8135de1a (a strip of
// 560 x 20 canvas units whose top-left corner is (-280, -250)), the four
// marker items (8 x 20 boxes on the strip's left end, moved by the
// markers' parameters) and the viewer's legend element 1255496239 (a
// 560 x 40 box under the strip). Each element's layout is its box and a
// timed scene of one text part whose animation lasts one 60th of a second.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/ui/layout_writer.h"

namespace instant_replay_content {

constexpr uint32_t kTimelineLayout = 0x21b8be35u;
constexpr uint32_t kBar = 0x8875cacu;
constexpr uint32_t kMarkers = 0x8135de1au;
constexpr uint32_t kMarkerItems[4] = {0x32950766u, 0xebc03ef0u, 0xd4249dfcu, 0x1e24047cu};
constexpr uint32_t kViewerElement = 1255496239u;
constexpr const char16_t* kPackageName = u"instant_replay.iff";
constexpr float kStripLeft = -280.0f, kStripTop = -250.0f;
constexpr int32_t kStripWidth = 560, kStripHeight = 20;

// The resident timeline layout.
layout_writer::LAYOUT InstantReplayContent_TimelineLayout();
// The overlay directory's entries: each element's name and the package.
std::vector<std::pair<uint32_t, std::u16string>> InstantReplayContent_DirectoryEntries();
// "instant_replay.iff"; 0 when it cannot be built.
int InstantReplayContent_BuildPackage(std::vector<uint8_t>* out);

}  // namespace instant_replay_content
