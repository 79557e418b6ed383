// The save manager's rows of the settings ("STG", "SST": the settings
// snapshot, then the camera settings) and of the sliders ("SLD", "SSL":
// the 476-byte slider section): their sizes and writers, and their
// readers. A payload shorter than the row's size is refused; a snapshot
// whose camera settings the camera refuses keeps the current camera
// settings. Main thread only.
#pragma once

struct SAVE_SERVICES;
struct SAVE_LOAD_SERVICES;

// Sets the settings and slider entries of the manager's table.
void Main_FillSettingsSaveRows(SAVE_SERVICES* services);
// Sets the settings and slider readers of the loads' table where it has
// none (a table a test hands in keeps its own).
void Main_FillSettingsLoadRows(SAVE_LOAD_SERVICES* services);
