// Fills the player models' table (PLAYERMODEL_SERVICES): the create-player
// load batch and shoe records, the game mode's play type and player detail
// level, the uniform record's package name and name, the player's
// localized name, the glyph copy of the number textures.
#pragma once

void Main_InstallPlayerModelServices();
