// Message boxes in place of the Win32 MessageBox: one OK button. Without a
// display the text goes to stderr, so the user still learns why.
#pragma once

// caption may be null (no caption). 1 when a box was shown.
int PlatformMessageBox_Show(const char* caption, const char* text);
