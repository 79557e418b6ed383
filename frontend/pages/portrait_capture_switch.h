// The front end's switch for live portrait capture: on unless a screen
// turns it off, and held off while the loading service works (a menu
// scene or package on its way in, which a capture's render would wait on).
#pragma once
#include <cstdint>

void FrontEnd_SetPortraitCaptureAllowed(int32_t allowed);
int32_t FrontEnd_IsPortraitCaptureAllowed();
