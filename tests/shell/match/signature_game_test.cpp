// The players' autographs in the program's own game: the shipped
// "signatures.iff" comes with the resident overlay packages, so a card's
// request for a default player's signature (made here as a card makes it)
// is taken, and the presentation's own frame update plays the autograph
// through the frame-animation reader into the slot's texture, stroke by
// stroke, to its end. A player without an autograph gets no slot.
#include <gtest/gtest.h>

#include "league/game_mode/state/exit_request.h"
#include "league/records/player_data.h"
#include "presentation/hud/signature_slots.h"
#include "presentation/teaser/teaser.h"
#include "render/resource/pixel_convert.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace signature_game_test {

constexpr int64_t kAskAt = 5, kFrames = 90;

int32_t Lit(GFX_TEXTURE* t) {
  int32_t n = 0;
  for (uint32_t y = 0; y < SIGNATURE_TEXTURE_SIDE; ++y)
    for (uint32_t x = 0; x < SIGNATURE_TEXTURE_SIDE; ++x) n += (Gfx_GetTexel(t, x, y, 0, 0, 0, 0) & 0xFFu) == 255u;
  return n;
}

struct WATCH {
  int64_t frames = 0;
  PLAYERDATA player{}, stranger{};
  int32_t has = -1, stranger_has = -1, requested = 0, first_lit = -1, last_lit = -1, grew = 0, never_less = 1;
  int32_t done = 0;
  static void OnFrame(int64_t, void* context) {
    auto* w = static_cast<WATCH*>(context);
    if (w->frames >= kFrames || Presentation_IsTeaserActive()) return;
    const int64_t frame = ++w->frames;
    if (frame == kAskAt) {
      w->has = Presentation_HasSignature(&w->player);
      w->stranger_has = Presentation_HasSignature(&w->stranger);
      w->requested = Presentation_RequestSignature(&w->player, 1) != nullptr;
    }
    if (frame > kAskAt) {
      if (GFX_TEXTURE* t = Presentation_GetSignatureTexture(&w->player)) {
        const int32_t lit = Lit(t);
        if (w->first_lit < 0) w->first_lit = lit;
        if (w->last_lit >= 0 && lit < w->last_lit) w->never_less = 0;
        if (w->last_lit >= 0 && lit > w->last_lit) ++w->grew;
        w->last_lit = lit;
      }
      for (int32_t i = 0; i < SIGNATURE_SLOT_COUNT; ++i)
        if (const SIGNATURE_SLOT* s = Presentation_GetSignatureSlot(i);
            s && s->player_id == int16_t(w->player.unique_id) && s->state == SIGNATURE_DONE)
          w->done = 1;
    }
    if (frame == kFrames) GameMode_RequestMatchExit(GAMEMODE_EXIT_END, 0);
  }
};

class SIGNATURE_GAME : public program_game::PROGRAM_GAME {};

TEST_F(SIGNATURE_GAME, ACardsRequestPlaysTheShippedAutographOfADefaultPlayerIntoItsSlot) {
  WATCH watch;
  watch.player.unique_id = 1;
  watch.stranger.unique_id = 31000;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 3;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_EQ(watch.frames, kFrames) << result.reason;
  EXPECT_EQ(watch.has, 1) << "the shipped package is loaded under the signature context";
  EXPECT_EQ(watch.stranger_has, 0);
  EXPECT_EQ(watch.requested, 1);
  EXPECT_GT(watch.first_lit, 0) << "the first stroke";
  EXPECT_GT(watch.grew, 2) << "the stroke grows over the frames";
  EXPECT_EQ(watch.never_less, 1);
  EXPECT_EQ(watch.done, 1) << "played to its end";
}

}  // namespace signature_game_test
