// The replays' module start: the recorder and its hold reasons cleared, and
// the raw-data handler (audio/system/response_resources.h: its bind checks
// the item's second word lands inside the item before it turns it into a
// window offset) linked at the front of the handler list.
#pragma once

void Replay_InitState();
void Replay_RegisterRawDataHandler();
