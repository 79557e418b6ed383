// Writer of the front end's user-interface sounds: one short made-up tone
// for each sound the menus play by name (the move, next and previous
// steps, the screen actions, backing out, a closing cascade level and the
// cascade's select), each a macro of one layer over its tone, added to the
// shared package "global.iff" that stays loaded for the life of the
// program.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/audio/sound_set_writer.h"
#include "tools/package/package_writer.h"

struct UI_SOUND_ROW {
  uint32_t macro_hash;  // the name the menus play
  const char* sound;    // its tone's base name
  float pitch;          // Hz
  float seconds;
};
// The rows, in the menus' table order (the table's repeats once).
std::vector<UI_SOUND_ROW> UiSoundWriter_Rows();
// The tones of the rows (items named sound + "_01").
std::vector<SOUND_SET_SOUND> UiSoundWriter_Sounds();
// The macro bank's item name.
uint32_t UiSoundWriter_BankName();
// Adds the tones' items (their sample sets in the package's first block,
// which holds data of kind 0xBB05A9C1, their samples in a block of their
// own) and the macro bank to a package. 0 when the first block is of
// another kind or a sample block is there already.
int UiSoundWriter_AddToPackage(PACKAGE_DESCRIPTION* package);
