// The video boards' "SQ" records and the court-side figures' "Sl" states
// as a damaged replay delivers them: the input is split into two board
// records and a state payload. A short record or a clip past a board's count
// is ignored; whatever is applied, the boards then run on live for half a
// second and every board keeps a clip inside its count.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/figures/media_figures.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_records.h"

namespace {

// Clip scenes of every slot: empty scenes, looping, 24 s long.
GFX_SCENE_INSTANCE g_clips[ARENA_BOARDS][ARENA_BOARD_CLIP_SLOTS];

void StartBoards() {
  ARENA_BOARD_SCENES scenes{};
  for (int b = 0; b < ARENA_BOARDS; ++b)
    for (int c = 0; c < ARENA_BOARD_CLIP_SLOTS; ++c) {
      GFX_SCENE_INSTANCE& s = g_clips[b][c];
      std::memset(static_cast<void*>(&s), 0, sizeof s);
      s.start_time = 0.0f;
      s.end_time = 24.0f;
      s.flags = GFX_INSTANCE_LOOPING;
      if (c % 3) scenes.clips[b][c] = &s;  // some slots stay empty
    }
  Arena_SetUpVideoBoards(scenes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 4096) return 0;
  // Byte 0: the first record's length; byte 1: the blend factor; then the
  // first record, the second, and the rest as the figures' state.
  const size_t rest = size - 2;
  const size_t size_a = data[0] % (rest + 1);
  const size_t size_b = (rest - size_a) / 2;
  const std::vector<uint8_t> a(data + 2, data + 2 + size_a);
  const std::vector<uint8_t> b(data + 2 + size_a, data + 2 + size_a + size_b);
  const std::vector<uint8_t> state(data + 2 + size_a + size_b, data + size);
  const float f = static_cast<float>(data[1]) / 255.0f;
  StartBoards();
  const int32_t applied = Arena_ApplyBoardSample(a.empty() ? nullptr : a.data(), static_cast<int32_t>(a.size()),
                                                 b.empty() ? nullptr : b.data(), static_cast<int32_t>(b.size()), f);
  if (applied && (a.size() < sizeof(ARENA_BOARD_KEYFRAME) || b.size() < sizeof(ARENA_BOARD_KEYFRAME))) abort();
  for (int i = 0; i < 30; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  const VideoBoardState& s = Arena_GetBoardState();
  for (int board = 0; board < ARENA_BOARDS; ++board) {
    if (s.current_clip[board] < 0 || s.current_clip[board] >= ARENA_BOARD_TABLE[board].clips) abort();
    const float brightness = Arena_GetBoardBrightness(board);
    if (brightness < 0.0f || brightness > 1.0f) abort();
  }
  // A state with no figure set built is not kept.
  Arena_SetMediaFiguresSample(state.empty() ? nullptr : state.data(), static_cast<uint32_t>(state.size()));
  if (Arena_GetMediaFiguresState().pending) abort();
  Arena_DrawMediaFigures(1);
  Arena_ReleaseVideoBoards();
  return 0;
}
