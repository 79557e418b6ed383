// The portrait cache over its own services: the default portrait without a
// capture, the two-frame request, the hook's render, the compression on the
// request thread into the front texture (second place for a found player
// while it runs), forgetting, the special portrait's saved form and its
// capture through a popup that may give up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/thread/async_thread.h"
#include "league/records/player_data.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/package_test_fixture.h"
#include "tools/overlay/portrait_writer.h"
#include "ui/scene/texture_export.h"

namespace portrait_cache_test {

// The tests ask for player portraits through the overlay's functions while a table of fake
// services stands in for the front-end model, the renderer and the popup. The fakes share the
// running test's counters and switches through one global pointer. A simulated frame asks for
// pictures, updates the capture and runs the frame hook, in that order. Compression runs on the
// global async thread, so a test waits for its ticket and then updates that thread before it looks
// at the cache. Results are read from the cache's order by index, the capture state and the
// texture bytes.
struct WORLD {
  int32_t poses = 0;
  int32_t renders = 0;
  uint32_t colour = 0xFF3366CCu;
  int32_t popup_open = 0;
  int32_t (*frame)(void*) = nullptr;
  void (*timed_out)(void*) = nullptr;
  int32_t capture_allowed = 1;
  GFX_TEXTURE* second = nullptr;
};
// Set first in SetUp and cleared last in TearDown, because the service lambdas capture nothing and
// dereference it on each call.
WORLD* g = nullptr;

// Treats level 0 as width times height consecutive 32-bit words, so it suits only a target with
// four bytes a pixel and no padding between rows.
void FillTarget(GFX_TEXTURE* colour, uint32_t argb) {
  auto* p = reinterpret_cast<uint32_t*>(Gfx_GetLevelData(colour, 0, 0));
  for (uint32_t i = 0; i < uint32_t{colour->width} * colour->height; ++i) p[i] = argb;
}

// The number and the unique id together tell players apart, and the number selects a package's
// picture. All other fields stay zero.
PLAYERDATA Player(uint16_t number, uint16_t unique, float height = 200.0f) {
  PLAYERDATA p{};
  p.word28 = number;
  p.unique_id = unique;
  p.height_cm = height;
  return p;
}

class PortraitCache : public ::testing::Test {
 protected:
  // The order matters: the texture handler is registered before the package with the textures
  // loads, and the services are in place before the cache starts. A failed ASSERT here skips the
  // test body, but TearDown still runs.
  void SetUp() override {
    g = &world_;
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    // The package is built in memory, so the tests need no file on disk.
    std::vector<uint8_t> package;
    ASSERT_EQ(PortraitWriter_BuildPackage(&package), 1);
    files_.Add("portrait.iff", package);
    work_.resize(1 << 16);
    ASSERT_EQ(package_test::LoadPackage(&context_, kPackage, "portrait.iff", &heap_, &work_), 1);

    OVERLAY_PORTRAIT_SERVICES s;
    s.MenuPlayer_Exists = [] { return 1; };
    s.MenuPlayer_IsReady = [] { return 1; };
    // The comma expression counts the call and then returns 1 for success.
    s.MenuPlayer_Pose = [](const PLAYERDATA*, const OVERLAY_PORTRAIT_PRESET&) { return ++g->poses, 1; };
    // Read at each call, so a test can turn capture off after SetUp.
    s.FrontEnd_IsPortraitCaptureAllowed = [] { return g->capture_allowed; };
    s.Overlay_RenderCapture = [](const PLAYERDATA*, const OVERLAY_PORTRAIT_PRESET&, GFX_TEXTURE* colour,
                                 GFX_TEXTURE*) {
      ++g->renders;
      FillTarget(colour, g->colour);
      return 1;
    };
    // No popup is shown. The two callbacks are kept so that the test can play the popup's frames
    // or its time-out itself.
    s.VelkoMenu_OpenPopup = [](MENU_PROCESS*, uint32_t text, float seconds, int32_t (*frame)(void*),
                               void (*timed_out)(void*), void*) {
      EXPECT_EQ(text, OVERLAY_PORTRAIT_POPUP_TEXT);
      EXPECT_EQ(seconds, 15.0f);
      g->popup_open = 1;
      g->frame = frame;
      g->timed_out = timed_out;
      return 1;
    };
    s.MenuPlayer_GetSecondPicture = [] { return g->second; };
    // Gives the highest value of the range, 3 for a range of 4, so nothing in a test depends on
    // chance.
    s.random = [](uint32_t range) { return range - 1; };
    Overlay_SetPortraitServices(&s);
    Overlay_InitSpecialPortrait();
    Overlay_ClearSpecialPortrait();
    // Ten textures, at places 0 to 9; the test of forgetting looks for the freed one at place 9.
    ASSERT_EQ(Overlay_InitPortraitCache(10), 1);
  }
  // The cache shuts down while the services, the package and g still exist.
  void TearDown() override {
    Overlay_ShutdownPortraitCache();
    Overlay_ClearSpecialPortrait();
    Overlay_SetPortraitServices(nullptr);
    Util_UnloadContextByHash(kPackage);
    g = nullptr;
  }
  // One frame of a screen that shows these players.
  std::vector<GFX_TEXTURE*> Frame(std::initializer_list<const PLAYERDATA*> shown) {
    // The pictures are collected before the update, so they show the state the previous frame
    // left, not what this frame achieves.
    std::vector<GFX_TEXTURE*> got;
    for (const PLAYERDATA* p : shown) got.push_back(Overlay_GetPlayerPortrait(p, 1));
    Overlay_UpdatePortraitCapture(1.0f / 60.0f);
    Overlay_RunPortraitFrameHook();
    return got;
  }
  // The running compression done and its completion run.
  void FinishCompression() {
    // Waiting finishes the worker's part; the Update after it runs the completion on this thread,
    // which gives the front texture its player. A failed ASSERT leaves only this helper, not the
    // test that called it.
    const int64_t ticket = Overlay_GetPortraitCapture().ticket;
    ASSERT_NE(ticket, KZASYNCTHREAD::INVALID_TICKET);
    Util_GetGlobalAsyncThread()->WaitForRequest(ticket);
    Util_GetGlobalAsyncThread()->Update();
  }
  // Frames of the player until his picture is compressed into the cache.
  GFX_TEXTURE* Capture(const PLAYERDATA* p) {
    // Four frames are the normal course: request, pose, render, hand-over to the compression.
    // Eight is a limit, so a capture that never starts fails the check below instead of looping
    // for ever.
    for (int32_t f = 0; f < 8 && !Overlay_IsPortraitCompressing(); ++f) Frame({p});
    EXPECT_EQ(Overlay_IsPortraitCompressing(), 1);
    FinishCompression();
    return Overlay_GetPlayerPortrait(p, 1);
  }

  static constexpr uint32_t kPackage = 0x0A11CE01u;
  WORLD world_;
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_;
  KZSTATICCONTEXT context_;
};

TEST_F(PortraitCache, WithoutCaptureAPlayerWithoutAPictureGetsTheDefaultPortraitAndNothingIsRequested) {
  GFX_TEXTURE* fallback = Overlay_FindDefaultPortrait();
  ASSERT_NE(fallback, nullptr) << "the package's default portrait";
  const PLAYERDATA unknown = Player(77, 5), known = Player(2, 2);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&unknown, 0), fallback);
  EXPECT_EQ(Overlay_IsPortraitCaptureBusy(), 0);
  // A null player gives null even with capture asked for, not the default portrait.
  EXPECT_EQ(Overlay_GetPlayerPortrait(nullptr, 1), nullptr);
  // The capture switch off is the same as no capture.
  world_.capture_allowed = 0;
  EXPECT_EQ(Overlay_GetPlayerPortrait(&unknown, 1), fallback);
  EXPECT_EQ(Overlay_IsPortraitCaptureBusy(), 0);
  // A package's picture by the player's number, or by a record's bits 8-20.
  GFX_TEXTURE* second = Overlay_FindPackagePortrait(kPackage, &known);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, fallback);
  EXPECT_EQ(Overlay_PackageHasPortrait(kPackage, &known), 1);
  EXPECT_EQ(Overlay_PackageHasPortrait(kPackage, &unknown), 0);
  EXPECT_EQ(Overlay_FindPackagePortrait(kPackage, &unknown), fallback);
  // The value is 0x2FF. Its low eight bits are ignored and bits 8 to 20 hold 2, so it finds the
  // same picture as the player with number 2.
  EXPECT_EQ(Overlay_FindPackagePortraitByNumber(kPackage, (2u << 8) | 0xFFu), second);
  EXPECT_EQ(Overlay_FindPackagePortraitByNumber(kPackage, 1u << 21), fallback) << "bit 21 is not the number's";
}

TEST_F(PortraitCache, APlayerAskedOnOneFrameOnlyIsNeverRendered) {
  const PLAYERDATA once = Player(40, 40), other = Player(41, 41);
  Frame({&once});
  // The gap must drop the first request. Otherwise the later single frame of the same player would
  // count as his second and pose him.
  for (int32_t f = 0; f < 6; ++f) Frame({});
  Frame({&other});
  Frame({});
  Frame({&once});
  // Enough frames for a pose and a render, had any of the single requests survived.
  for (int32_t f = 0; f < 4; ++f) Frame({});
  EXPECT_EQ(world_.poses, 0);
  EXPECT_EQ(world_.renders, 0);
  EXPECT_EQ(Overlay_GetPortraitCapture().posed, nullptr);
}

TEST_F(PortraitCache, TwoFramesPoseTheHookRendersTheTargetShowsAndTheCompressionLandsInFront) {
  const PLAYERDATA p = Player(50, 9);
  EXPECT_EQ(Frame({&p})[0], nullptr);
  EXPECT_EQ(Overlay_IsPortraitCaptureRequested(), 1);
  EXPECT_EQ(Frame({&p})[0], nullptr);
  EXPECT_EQ(world_.poses, 1) << "posed on his second frame";
  // The capture holds the caller's pointer itself, so the player record has to outlive the
  // capture.
  EXPECT_EQ(Overlay_GetPortraitCapture().posed, &p);
  EXPECT_EQ(world_.renders, 0);
  // Asked again: the hook goes in, renders at the frame's end, and the
  // next update hands the target to a compression.
  EXPECT_EQ(Overlay_GetPlayerPortrait(&p, 1), nullptr);
  // This frame is written out step by step because the hook flag is set only between the request
  // and the hook's run.
  EXPECT_NE(Overlay_GetPortraitCapture().flags & OVERLAY_CAPTURE_HOOK, 0u);
  Overlay_UpdatePortraitCapture(1.0f / 60.0f);
  Overlay_RunPortraitFrameHook();
  EXPECT_EQ(world_.renders, 1);
  EXPECT_EQ(Overlay_GetPortraitCapture().flags & OVERLAY_CAPTURE_HOOK, 0u);
  Frame({&p});
  ASSERT_EQ(Overlay_IsPortraitCompressing(), 1);
  EXPECT_EQ(Overlay_GetPortraitCapture().pending, &p);
  // The place has no player until the completion runs, so a lookup cannot hand out a half-written
  // texture.
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), nullptr) << "the front texture is being filled";
  EXPECT_EQ(Overlay_GetPlayerPortrait(&p, 1), Overlay_GetPortraitCaptureTarget()) << "shown uncompressed meanwhile";
  FinishCompression();
  EXPECT_EQ(Overlay_IsPortraitCompressing(), 0);
  EXPECT_EQ(Overlay_GetPortraitCapture().ticket, KZASYNCTHREAD::INVALID_TICKET);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), &p);
  GFX_TEXTURE* front = Overlay_GetPortraitCacheTexture(0);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&p, 1), front);
  EXPECT_EQ(world_.renders, 1) << "rendered once";
  // The front texture holds the target's picture as DXT1 blocks.
  std::vector<uint8_t> expected(OVERLAY_PORTRAIT_BYTES);
  // Compresses the target a second time on this thread for comparison. This works because the
  // target still holds the rendered colour.
  Gfx_CompressDxt1(Overlay_GetPortraitCaptureTarget(), expected.data(), nullptr);
  EXPECT_EQ(std::memcmp(Gfx_GetLevelData(front, 0, 0), expected.data(), expected.size()), 0);
  // The first two bytes of a DXT1 block are its first end colour. Without this check, two all-zero
  // buffers would also compare equal.
  EXPECT_NE(expected[0] | expected[1], 0) << "a coloured block";
  // The same number with another unique id is another player.
  const PLAYERDATA twin = Player(50, 10);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&twin, 1), nullptr);
}

TEST_F(PortraitCache, WhileACompressionRunsAFoundPlayerMovesToTheSecondPlace) {
  const PLAYERDATA a = Player(60, 1), b = Player(61, 2), c = Player(62, 3);
  GFX_TEXTURE* ta = Capture(&a);
  GFX_TEXTURE* tb = Capture(&b);
  ASSERT_NE(ta, nullptr);
  ASSERT_NE(tb, nullptr);
  // Each finished capture takes the front, so b's pushed a to place 1.
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), &b);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(1), &a);
  // Idle: a found player goes to the front.
  EXPECT_EQ(Overlay_GetPlayerPortrait(&a, 1), ta);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), &a);
  // c's compression running: the front is his, a found player goes second.
  for (int32_t f = 0; f < 8 && !Overlay_IsPortraitCompressing(); ++f) Frame({&c});
  ASSERT_EQ(Overlay_IsPortraitCompressing(), 1);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&b, 1), tb);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), nullptr);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(1), &b);
  // With c's texture at the front the order was a, b; asking for b swaps them and leaves the front
  // alone.
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(2), &a);
  FinishCompression();
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(0), &c);
  // Forgetting sends his texture to the end without a player.
  Overlay_ForgetPlayerPortrait(&b);
  // The order before was c, b, a. b's texture is kept for reuse at the last place, and a moves up
  // from 2 to 1.
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(9), nullptr);
  EXPECT_EQ(Overlay_GetPortraitCacheTexture(9), tb);
  EXPECT_EQ(Overlay_GetPortraitCachePlayer(1), &a);
}

TEST_F(PortraitCache, TheSpecialPortraitSavesOnlyForItsPlayerAndRefusesADamagedBlock) {
  const PLAYERDATA career = Player(7, 7), other = Player(8, 8);
  // The first player to ask takes the one slot; the next line but one shows that another player
  // then gets null.
  GFX_TEXTURE* slot = Overlay_GetSpecialPortraitSlot(&career);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(Overlay_GetSpecialPortraitSlot(&other), nullptr) << "taken by the career player";
  uint8_t* pixels = Gfx_GetLevelData(slot, 0, 0);
  // The bytes run 3, 10, 17 and so on, so shifted or missing data would not compare equal.
  for (uint32_t i = 0; i < OVERLAY_PORTRAIT_BYTES; ++i) pixels[i] = static_cast<uint8_t>(i * 7 + 3);
  Overlay_SetSpecialPortraitValid(&career, 1);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&career, 0), slot);
  EXPECT_EQ(Overlay_HasPlayerPortrait(&career), 1);

  // A four-byte size word plus 0x20000, or 131072, bytes of DXT1 data for 512 x 512 pixels.
  EXPECT_EQ(Overlay_GetSpecialPortraitSaveSize(), 131076u);
  // The 0xEE filling shows which bytes a save leaves untouched.
  std::vector<uint8_t> saved(OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE, 0xEE), theirs(OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE, 0xEE);
  ASSERT_EQ(Overlay_SaveSpecialPortrait(saved.data(), &career), 1);
  ASSERT_EQ(Overlay_SaveSpecialPortrait(theirs.data(), &other), 1);
  uint32_t word = 0;
  std::memcpy(&word, saved.data(), 4);
  EXPECT_EQ(word, 0x20000u);
  EXPECT_EQ(std::memcmp(saved.data() + 4, pixels, OVERLAY_PORTRAIT_BYTES), 0);
  std::memcpy(&word, theirs.data(), 4);
  EXPECT_EQ(word, 0u) << "another player's save is a zero size word";
  EXPECT_EQ(theirs[4], 0xEE) << "and only that";

  const std::vector<uint8_t> kept = saved;
  // Wiped so that the comparison after the load can succeed only with bytes from the saved block.
  std::memset(pixels, 0, OVERLAY_PORTRAIT_BYTES);
  Overlay_ClearSpecialPortrait();
  ASSERT_EQ(Overlay_LoadSpecialPortrait(saved.data(), static_cast<uint32_t>(saved.size()), &career), 1);
  EXPECT_EQ(Overlay_IsSpecialPortraitValid(), 1);
  EXPECT_EQ(std::memcmp(Gfx_GetLevelData(Overlay_GetSpecialPortrait(), 0, 0), kept.data() + 4, OVERLAY_PORTRAIT_BYTES),
            0);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&career, 1), Overlay_GetSpecialPortrait());

  // The cases are a size word off by one, the zero word that another player's save writes, a block
  // one byte short, and a block too short to hold the size word.
  struct DAMAGE {
    uint32_t word;
    uint32_t size;
  } damages[] = {{0x20001u, OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE}, {0u, OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE},
                 {0x20000u, OVERLAY_SPECIAL_PORTRAIT_SAVE_SIZE - 1}, {0x20000u, 3}};
  for (const DAMAGE& d : damages) {
    // A good load comes first in each round, so the portrait is valid and the bad load must be
    // what empties it.
    ASSERT_EQ(Overlay_LoadSpecialPortrait(saved.data(), static_cast<uint32_t>(saved.size()), &career), 1);
    std::vector<uint8_t> bad = saved;
    std::memcpy(bad.data(), &d.word, 4);
    EXPECT_EQ(Overlay_LoadSpecialPortrait(bad.data(), d.size, &career), 0) << d.word << " / " << d.size;
    EXPECT_EQ(Overlay_IsSpecialPortraitValid(), 0) << "a wrong block empties it";
    EXPECT_EQ(Overlay_HasPlayerPortrait(&career), 0);
  }
  // Forgetting the player invalidates it.
  ASSERT_EQ(Overlay_LoadSpecialPortrait(saved.data(), static_cast<uint32_t>(saved.size()), &career), 1);
  Overlay_ForgetPlayerPortrait(&career);
  EXPECT_EQ(Overlay_IsSpecialPortraitValid(), 0);
}

TEST_F(PortraitCache, TheSpecialCaptureRendersForItsWorkerAndAPopupThatGivesUpLetsTheRequestThreadGo) {
  const PLAYERDATA career = Player(7, 7, 201.0f);
  // The second picture of the front-end model: a 512 x 512 DXT1 texture.
  void* block = Window_AllocPages(sizeof(GFX_TEXTURE) + OVERLAY_PORTRAIT_BYTES, 1);
  ASSERT_NE(block, nullptr);
  auto* second = new (block) GFX_TEXTURE{};
  uint8_t* second_pixels = static_cast<uint8_t*>(block) + sizeof(GFX_TEXTURE);
  // Zeroed so that non-zero bytes later prove that the capture wrote a picture here.
  std::memset(second_pixels, 0, OVERLAY_PORTRAIT_BYTES);
  ASSERT_EQ(Gfx_CreateTexture(second, Overlay_GetSpecialPortrait()->format, OVERLAY_PORTRAIT_SIZE,
                              OVERLAY_PORTRAIT_SIZE, 1, 1, 1, second_pixels, 0, 0, nullptr, 0),
            1);
  world_.second = second;

  ASSERT_EQ(Overlay_CaptureSpecialPortrait(nullptr, &career), 1);
  EXPECT_EQ(world_.popup_open, 1);
  EXPECT_EQ(Overlay_CaptureSpecialPortrait(nullptr, &career), 0) << "one at a time";
  // The popup's frames render what the worker waits for, head then action.
  for (int32_t f = 0; f < 20000 && Overlay_IsSpecialCapturePending(); ++f) {
    // The first render gets one colour and the second another, so the two pictures can be told
    // apart.
    world_.colour = world_.renders == 0 ? 0xFFCC3311u : 0xFF11CC33u;
    world_.frame(nullptr);
    Util_GetGlobalAsyncThread()->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Overlay_IsSpecialCapturePending(), 0);
  EXPECT_EQ(world_.renders, 2);
  EXPECT_EQ(world_.frame(nullptr), 0) << "the popup closes once the request finished";
  EXPECT_EQ(Overlay_IsSpecialPortraitValid(), 1);
  EXPECT_EQ(Overlay_GetPlayerPortrait(&career, 0), Overlay_GetSpecialPortrait());
  std::vector<uint8_t> head(OVERLAY_PORTRAIT_BYTES);
  // Eight bytes are one DXT1 block, which is enough because each picture has a single colour.
  std::memcpy(head.data(), Gfx_GetLevelData(Overlay_GetSpecialPortrait(), 0, 0), 8);
  EXPECT_NE(std::memcmp(head.data(), second_pixels, 8), 0) << "two pictures of their own colours";
  EXPECT_NE(second_pixels[0] | second_pixels[1], 0);

  // A popup that times out before any render: the worker is let go and the
  // request thread takes the next request.
  Overlay_ClearSpecialPortrait();
  world_.renders = 0;
  ASSERT_EQ(Overlay_CaptureSpecialPortrait(nullptr, &career), 1);
  world_.timed_out(nullptr);
  for (int32_t f = 0; f < 20000 && Overlay_IsSpecialCapturePending(); ++f) {
    Util_GetGlobalAsyncThread()->Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(Overlay_IsSpecialCapturePending(), 0);
  EXPECT_EQ(world_.renders, 0);
  EXPECT_EQ(Overlay_IsSpecialPortraitValid(), 0);
  const PLAYERDATA next = Player(90, 90);
  // An ordinary capture compresses on the same thread, so it could not finish if the worker still
  // waited for a render.
  EXPECT_NE(Capture(&next), nullptr) << "the request thread is free";

  // The service stops handing out the texture first, then the texture is released, and last the
  // pages that hold its header are freed.
  world_.second = nullptr;
  Gfx_ReleaseTexture(second);
  Window_FreePages(block, sizeof(GFX_TEXTURE) + OVERLAY_PORTRAIT_BYTES);
}

}  // namespace portrait_cache_test
