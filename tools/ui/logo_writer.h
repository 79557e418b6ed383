// Writer of the three team logo packages, "logos_small.iff",
// "logos_medium.iff" and "logos_large.iff": for every team a made-up logo
// (a disc in the team's primary colour ringed in its secondary one) named
// by the hash of the team's name text, its watermark (the same disc in
// grey, named by the text and "_wm"), and the default logo (a grey disc)
// that stands for no team. Textures are square A8R8G8B8, 16, 32 and 64
// texels across.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace logo_writer {

struct LOGO_TEAM {
  std::u16string name;
  uint32_t primary;    // 0xAARRGGBB
  uint32_t secondary;
};

constexpr uint32_t LOGOWRITER_SIZES[3] = {16, 32, 64};  // small, medium, large
extern const char* const LOGOWRITER_FILES[3];

// The default league's 30 teams, their names and colours.
std::vector<LOGO_TEAM> LogoWriter_DefaultTeams();
// A logo's texels (row 0 the top): the disc, or its grey watermark.
std::vector<uint32_t> LogoWriter_Texels(uint32_t size, const LOGO_TEAM& team, int32_t watermark);
// One package of logos of the size; 1 with its bytes. With a path it is a
// streamed package opened again by that path (each logo read on demand, as
// the front end loads them), else a plain one. With team ids (one per
// team), each logo is also named "logo%03d" of its team's id, as the
// broadcast's league segments look the large logos up.
int LogoWriter_BuildPackage(uint32_t size, const std::vector<LOGO_TEAM>& teams, std::vector<uint8_t>* out,
                            const char16_t* streamed_path = nullptr, const std::vector<uint16_t>* team_ids = nullptr);
// The default league's team ids, in the order of LogoWriter_DefaultTeams.
std::vector<uint16_t> LogoWriter_DefaultTeamIds();
extern const char16_t* const LOGOWRITER_PATHS[3];

}  // namespace logo_writer
