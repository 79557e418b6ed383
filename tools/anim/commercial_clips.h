// The shoe commercial's clip package "shoecommercialsequence.iff": one
// made-up clip per group step on the default skeleton, made from the
// default set's standing clips (each once, not looping), with the ball
// events where the groups throw (18, the release), catch (21) and score
// (31, with the net animation's flag word); group 1's step is a shared
// record giving its three slots their clips and offsets. Items are named
// by the commercial's step hashes. Then the closing menu's layout
// (0x178D1E0D) with its prompt scene and answer box, and the music, a short
// tone phrase of the sound-set writer named 0x68BFF6AF.
#pragma once
#include <cstdint>
#include <vector>

int ShoeCommercialClips_BuildPackage(std::vector<uint8_t>* out);
