// The arena's model kinds in the match: what they ask of the layers above
// them (the sideline setting, the camera's position and override, the play
// state) and the frame input each gets from its gameplay actor. Main
// thread only.
#pragma once
#include <cstdint>

void Main_InstallArenaModelServices();
// Every gameplay referee, ball boy, mop boy and mascot hands its model this
// frame's channels and transform (scaled by the kind), the n-th actor of a
// kind the n-th model; run before the draw's pass 0.
void Main_PlaceArenaModels();
// The first of the match frame's actor draws (the mascot's hook): pass 0
// places every model first.
void Main_DrawMascotModel(int32_t pass);
