// The replays' start-up before replays exist: no replay state to clear.
// The module start links the raw-data handler (audio/system/
// response_resources.h) at the front of the handler list.
#pragma once

void Replay_InitState();
void Replay_RegisterRawDataHandler();
