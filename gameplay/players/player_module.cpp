#include "gameplay/players/player_module.h"

#include "engine/resource/resource_registry.h"

namespace player_module_local {
ANIMGRAPHRESOURCEHANDLER anim_graph_handler;
}  // namespace player_module_local

void Player_RegisterAnimGraphHandler() { Util_RegisterResourceHandler(&player_module_local::anim_graph_handler); }
