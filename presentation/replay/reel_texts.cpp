/*
 * Turns the reel maker's session state into the values its texts show. Replay_UpdateStatusValues
 * stores derived numbers in the session, such as the help index, megabytes and clip position, and
 * Expand later matches a token's name hash and writes the stored value to the pipe. Output
 * duration, shortfall, event name and help text are instead worked out during expansion. The
 * session is the state both share, so most tokens show what the last update left there.
 */
#include "presentation/replay/reel_texts.h"

#include <cmath>

#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_stream.h"
#include "ui/menu/reel/reel_timeline.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace reel_texts_local {
REELMAKER_PARAMETER_HANDLER g_handler;
constexpr uint32_t kIntFormat = 0xD05CC4AFu;
// Used for the megabyte values as well as for times.
constexpr uint32_t kSecondsFormat = 0x681581CAu;
constexpr uint32_t kSliderFormat = 0xB22F76EBu;
constexpr uint32_t kTitleFormat = 0xC586BBFDu;  // "{0}"
}  // namespace reel_texts_local

namespace REELTX = reel_texts_local;

REELMAKER_PARAMETER_HANDLER& Replay_GetReelMakerTextHandler() { return REELTX::g_handler; }

REEL_SHORTFALL_TEXT Replay_GetShortfallText(int32_t bytes) {
  // The size picks the unit, in decimal steps: 200000 gives the float 0.2, 50000 gives the whole
  // number 50, and 1024 or less is passed on as bytes. The integer division drops the remainder,
  // so 1999 gives 1.
  if (bytes > 131072) return {0x9B751872u, 1, 0, static_cast<float>(bytes) * 0.000001f};
  if (bytes < 1025) return {0x54EA3731u, 0, bytes, 0.0f};
  return {0xC23B116Eu, 0, bytes / 1000, 0.0f};
}

void Replay_UpdateStatusValues(float frame_time) {
  ReelMakerSession& s = Replay_GetReelMaker();
  // Stops once it reaches -1 or just below, so it does not keep falling.
  if (s.help_fade > -1.0f) s.help_fade -= frame_time;
  const uint32_t marks = s.timeline.flags;
  // Marking takes precedence over the page and tool checks. When no branch applies, the index
  // keeps its earlier value.
  if (marks & (REEL_MARKING | REEL_AWAITING)) {
    const bool start = s.timeline.mark_start >= 0.0f, end = s.timeline.mark_end >= 0.0f;
    s.help_index = end ? 15 : start ? 14 : 13;
  } else if (s.page == REEL_PAGE_CUT && Replay_GetGridTool() == REEL_TOOL_ADD_CLIP) {
    s.help_index = s.in_mark < 0.0f ? 13 : 14;
  } else if (Replay_GetConfiguredTool() == REEL_TOOL_CAMERA && (s.flags & REEL_FLAG_FREE_CAMERA)) {
    s.help_index = 24;
  }
  const float out = Replay_GetReelOutputDuration();
  s.reel_minutes = out / 60.0f;
  // The remainder after whole minutes, with the fraction cut off: 125.7 gives 5.
  s.reel_seconds = static_cast<int32_t>(out) % 60;
  s.used_clip_mb = s.clip_area_base ? static_cast<float>(s.clip_write - s.clip_area_base) * 0.000001f : 0.0f;
  // Only what the buffer holds beyond the working area counts as room for clips.
  s.clip_capacity_mb = static_cast<float>(s.buffer_size - static_cast<int64_t>(REEL_WORKING_AREA)) * 0.000001f;
  if (s.page == REEL_PAGE_CUT) {
    const REPLAY_STREAM* w = Replay_GetWorkingStream();
    s.clip_position = w ? Replay_GetPlayPosition(w) : 0.0f;
    s.clip_length = w ? Replay_GetWindowLength(w) : 0.0f;
  } else if (s.current_clip >= 0 && s.current_clip < s.clip_count) {
    // Time within the clip: playhead 12 in a clip starting at 10 gives 2. Without a valid current
    // clip both values stay as they were.
    s.clip_position = s.playhead - s.save.clips[s.current_clip].start;
    s.clip_length = s.save.clips[s.current_clip].length;
  }
}

intptr_t REELMAKER_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                              const char16_t** cursor) {
  const ReelMakerSession& s = Replay_GetReelMaker();
  auto real = [&](uint32_t format, float v) { GAMETEXT_ARGS().Real(v).Write(pipe, format); };
  auto whole = [&](int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, REELTX::kIntFormat); };
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x095D5876u: real(REELTX::kSliderFormat, s.slider_value); break;
    case 0x5A402474u: real(REELTX::kSecondsFormat, s.clip_position); break;
    case 0xA6EEADF6u: real(REELTX::kSecondsFormat, s.clip_length); break;
    case 0x517974EFu:
    case 0x5CB2AF33u: real(REELTX::kSecondsFormat, Replay_GetReelOutputDuration()); break;
    case 0x7755BCD0u: real(REELTX::kSecondsFormat, s.used_clip_mb); break;
    case 0x78F667AFu: real(REELTX::kSecondsFormat, s.clip_capacity_mb); break;
    // A zero-based index shown counting from one: 0 is written as 1.
    case 0xAFD43634u: whole(s.label_clip + 1); break;
    case 0xD265B290u: {
      // The helper chooses the format together with the number, and is_float tells which of its
      // two value fields to pass.
      const REEL_SHORTFALL_TEXT t = Replay_GetShortfallText(s.shortfall);
      if (t.is_float) GAMETEXT_ARGS().Real(t.real).Write(pipe, t.text);
      else GAMETEXT_ARGS().Int(t.whole).Write(pipe, t.text);
      break;
    }
    // The selected event's kind name and the help line's text.
    case 0x70085438u: {
      const ReelEditEvent* e = Replay_GetEvent(s.selected_event);
      // With no event found, the token expands to nothing.
      if (e) GameText_WriteTextId(pipe, VelkoMenu_ReelGetEffectNameHash(e->type));
      break;
    }
    case 0xFB02A3B7u: GameText_WriteTextId(pipe, Replay_GetHelpText(s.help_index)); break;
    // The overlay picker's row being written: the rest is a player token.
    case 0x31233252u: {
      const PLAYERDATA* player = Replay_GetWrittenPickerPlayer();
      GameText_ExpandPlayerToken(pipe, &player, cursor);
      break;
    }
    // The save block's two title fields (nothing fills them).
    case 0x7F70D917u: GAMETEXT_ARGS().Wide(s.save.first_title).Write(pipe, REELTX::kTitleFormat); break;
    case 0xDC62BADBu: GAMETEXT_ARGS().Wide(s.save.second_title).Write(pipe, REELTX::kTitleFormat); break;
    // Numbers nothing in the system sets.
    case 0x36DD678Eu:
    case 0x41DA5718u:
    case 0xD8D306A2u: whole(0); break;
    default: break;
  }
  return reinterpret_cast<intptr_t>(this);
}
