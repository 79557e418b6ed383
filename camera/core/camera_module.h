// The camera module's start-up before cameras exist: nothing to set up.
#pragma once

void Camera_InitModule();
