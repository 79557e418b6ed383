// The clipboard's in-match coaching values: six coach settings (0..100, the
// coach-settings panel's rows), six on/off coach options (the coach-options
// panel's rows), and the offensive and defensive strategies the strategy
// quick menus choose, which also write settings and the defensive
// instructions against each opponent. The values live in gameplay's coach
// block; the clipboard keeps the snapshots that put them back. Main thread
// only.
#pragma once
#include <cstdint>

class CoachsClipboardPanel_CoachOptions;
class CoachsClipboardPanel_CoachSettings;

constexpr int32_t CLIPBOARD_COACH_SETTINGS = 6;
constexpr int32_t CLIPBOARD_COACH_OPTIONS = 6;
// A setting moves by 0.93 x the frame time x 100 (its whole part) per call.
constexpr float CLIPBOARD_SETTING_RATE = 0.93f;

// The gameplay coach block's setting of clipboard setting 0..5 (settings
// 0..4 and 6; 7 is the strategy snapshot's extra defensive byte).
int32_t Overlay_GetCoachBlockSetting(int32_t setting);
// The side's setting as a float; 0 for a side above 1 or a setting above 5.
float Overlay_GetCoachSetting(int32_t side, int32_t setting);
float Overlay_GetControllerCoachSetting(int32_t controller, int32_t setting);
// Stores the value truncated, through the block's clamping setter.
void Overlay_SetControllerCoachSetting(int32_t controller, int32_t setting, float value);
// The setting of the panel's row (0..5), moved and clamped to 0..100.
void Overlay_RaiseCoachSetting(CoachsClipboardPanel_CoachSettings* panel, int32_t controller);
void Overlay_LowerCoachSetting(CoachsClipboardPanel_CoachSettings* panel, int32_t controller);
void Overlay_SnapshotCoachSettings(CoachsClipboardPanel_CoachSettings* panel, int32_t side);
int32_t Overlay_HaveCoachSettingsChanged(const CoachsClipboardPanel_CoachSettings* panel, int32_t side);
// The same on the side's coach-settings panel (slot 6 + side); 0 without it.
int32_t Overlay_HaveSideCoachSettingsChanged(int32_t side);

// The side's option word o (0..5); 0 for an option or side out of range.
int32_t Overlay_GetCoachOption(int32_t side, int32_t option);
// Row 0 flips option 0 unless presentation is blocked; rows 1..5 step
// their option (forward: 0 or less + 1, positive to 0; back: positive - 1,
// 0 or less to 1).
void Overlay_ToggleCoachOptionForward(CoachsClipboardPanel_CoachOptions* panel, int32_t controller);
void Overlay_ToggleCoachOptionBack(CoachsClipboardPanel_CoachOptions* panel, int32_t controller);

// The strategy snapshot (the quick-menu block's 12 floats): per side the
// offensive group (settings 3, 0, 4) then the defensive group (setting 1,
// block byte 7, setting 2). Taken at the quick menus' start.
void Overlay_SnapshotStrategySettings();
// Writes one group of the side back from the snapshot.
void Overlay_RestoreSettingsGroup(int32_t offence, int32_t side);
// The strategy menus' entries; 1 when handled (the menu then closed).
int32_t Overlay_OnOffensiveStrategyEntry(int32_t entry, int32_t controller, int32_t side);
int32_t Overlay_OnDefensiveStrategyEntry(int32_t entry, int32_t side, int32_t controller);
// Writes the instruction words of defensive choice 0..4 for side s.
void Overlay_ApplyDefensiveStrategy(int32_t side, int32_t choice);
