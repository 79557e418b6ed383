// The game promo's clip package "animations_promo_crawl.iff": for each
// animation the promo's camera layouts name, a one-actor group clip
// (0x39f61d57) under that name made from a standing clip of the default
// set, looping, the actor at the origin facing +z.
#pragma once
#include <cstdint>
#include <vector>

int PromoClips_BuildPackage(std::vector<uint8_t>* out);
