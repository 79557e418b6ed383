// The club packages ("team_%03d.iff" and the "_lo" form the loader asks for
// at the low player detail), loaded by the match into the club context:
// the mascot's scene with its nine costume parts on a 24-bone skeleton,
// its trim scene, its cape's cloth scene and cloth item and the mascot's
// own textures. Every club of the default league carries the same made-up
// mascot.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 1 on success.
int ClubWriter_BuildPackage(std::vector<uint8_t>* out);
// The file name of a club's package: "team_007.iff", "team_007_lo.iff".
std::string ClubWriter_FileName(int32_t team_id, int32_t low);
