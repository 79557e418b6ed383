// The reel maker's made-up English texts, shipped in the localisation
// package: the tools' names and the help lines, the pickers' titles and
// rows (captions, sounds, cameras, sides, overlays, fades), the sliders'
// labels, the play and pause label, the status line's formats and the
// messages and questions the reel maker shows.
#pragma once
#include <cstdint>
#include <vector>

namespace reel_maker_texts {

struct TEXT {
  uint32_t id;
  const char16_t* text;
};
std::vector<TEXT> ReelMakerContent_Texts();

}  // namespace reel_maker_texts
