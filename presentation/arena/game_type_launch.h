// The pending game-type launch record that the arena keeps for a contest or
// drill about to start. Until game types launch from the arena none is
// pending (null).
#pragma once

const void* Arena_GetGameTypeLaunch();
