// The player loaders of the sequence scenes that dress a player in a
// uniform of their own choosing (the boot-up, promo and shoe-commercial
// casts): the game's loader whose team slot also holds that uniform's
// package, which leaves with the player's own packages.
//
// Main thread only, like the game's loader.
#pragma once
#include <cstdint>

#include "render/playermodel/player_loader.h"

// The unload the sequence loaders share: the game's, then the team slot's
// package by its context name hash when the loader asked for one (its
// derived word), never the side's uniform context the slot names before. The boot-up scene's own request (the
// package of its player's asset name) is its scene's.
class BOOTUPSEQUENCE_PLAYERLOADER : public PLAYERLOADER_GAME {
 public:
  int32_t Unload() override;
};

// The package of the uniform a sequence gives its player ("%s_lo.iff" of
// the uniform record's code when `low_detail`, else "%s.iff") into the
// loader's team slot under the context "uni{0:X}" of the slot, which is
// then his uniform key; marks the loader's own request. 1 when asked for
// (its file must exist; a code that does not fit the path asks for
// nothing).
int32_t PlayerLoader_RequestSequenceUniform(BOOTUPSEQUENCE_PLAYERLOADER* loader, const MATCH_PLAYER* player,
                                            int32_t low_detail);

// The shoe commercial's cast member: after the game's request, the team
// package of the uniform the commercial gives him ("%s.iff" of the uniform
// record's code, "%s_lo.iff" at detail level 2) into the team slot under
// the context "uni{0:X}" of the slot, which is then his uniform key.
class SHOECOMMERCIALSEQUENCE_PLAYERLOADER : public BOOTUPSEQUENCE_PLAYERLOADER {
 public:
  // The game's result; the uniform package is asked for even when the
  // game's request made none (its file must exist; a code that does not
  // fit the path asks for nothing).
  int32_t RequestLoad(MATCH_PLAYER* player, int32_t argument) override;
};
