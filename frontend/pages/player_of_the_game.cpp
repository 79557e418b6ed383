#include "frontend/pages/player_of_the_game.h"

namespace player_of_the_game_local {
const PLAYERDATA* pick = nullptr;
}  // namespace player_of_the_game_local

const PLAYERDATA* FrontEnd_PickPlayerOfTheGame() { return player_of_the_game_local::pick; }
void FrontEnd_SetPlayerOfTheGamePick(const PLAYERDATA* player) { player_of_the_game_local::pick = player; }
