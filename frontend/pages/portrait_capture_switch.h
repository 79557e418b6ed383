// The front end's switch for live portrait capture: on while the front end
// is up unless a screen turns it off, and held off while the loading
// service works (a menu scene or package on its way in, which a capture's
// render would wait on). A match shows stored pictures only.
#pragma once
#include <cstdint>

void FrontEnd_SetPortraitCaptureAllowed(int32_t allowed);
int32_t FrontEnd_IsPortraitCaptureAllowed();
