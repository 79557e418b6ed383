// The movie player over the call-all update: the ready notice, buffer
// sizes, the texture over the pixel area, the sound on an audio stream
// read back from the platform mixer, pause and resume, stop and close,
// and the failures reported through the state callback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <cstring>
#include <vector>

#include "audio/movie/movie_player.h"
#include "audio/system/audio_system.h"
#include "engine/core/hooks.h"
#include "engine/memory/main_heap.h"
#include "engine/time/timer.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tools/movie/movie_writer.h"

namespace movie_player_test {

uint32_t g_ms = 0;
// Time moves only when Frame adds to g_ms, so the players see the same steps on a slow machine as
// on a fast one. The count runs on from one test to the next and is not set back.
uint32_t Ticks() { return g_ms; }

// Codes are kept in order of arrival, and the tests compare the whole list, so a notice that comes
// twice or an extra one fails as surely as a missing one.
struct CODES {
  std::vector<int32_t> state, stop;
};

// The callbacks' user data is 32 bits: an index into these.
CODES g_codes[2];
// `user` must be 0 or 1. The fixture's tests pass 0 and the disk driver test passes 1; each test
// empties its entry before opening, because the lists outlive the tests.
void OnState(MOVIE_PLAYER*, int32_t code, uint32_t user) { g_codes[user].state.push_back(code); }
void OnStop(MOVIE_PLAYER*, int32_t code, uint32_t user) { g_codes[user].stop.push_back(code); }

// A rate of 0 makes a movie without sound. With ten frames to a chunk, 30 frames take three chunks
// and 4 frames fit in one.
std::vector<uint8_t> Movie(int32_t w, int32_t h, int32_t frames, int32_t rate) {
  MOVIE_WRITER_OPTIONS o;
  o.width = w;
  o.height = h;
  o.frame_count = frames;
  o.frames_per_chunk = 10;
  o.sample_rate = rate;
  return MovieWriter_ShapesMovie(o);
}

class MoviePlayerTest : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitStreamSystem();
    Util_SetTimerTickSource(&Ticks, 1);
    Util_InitTimer();
    ASSERT_TRUE(Audio_InitMovieSystem());
  }
  // The players are locals of the test bodies and are gone by now, so the buffers that held their
  // pixels and rings can be freed.
  void TearDown() override {
    for (void* b : buffers) Main_GetMainHeap()->Free(b, 0, __LINE__);
    Util_SetTimerTickSource(nullptr, 0);
    Util_InitTimer();
    VoiceTest::TearDown();
  }
  // One program frame of `ms` milliseconds: the movies, the streams, the
  // voices and the mixer's output.
  std::vector<float> Frame(uint32_t ms = 33) {
    // The clock moves before the updates, so they see the whole step as elapsed time.
    g_ms += ms;
    Audio_UpdateMovies();
    Audio_UpdateStreams();
    Service(float(ms) / 1000.0f);
    // Integer arithmetic: at a mix rate of 48000, 33 ms would give 33 x 48000 / 1000 = 1584 sample
    // pairs.
    return Render(uint32_t(ms) * PLATFORM_AUDIO_MIX_RATE / 1000);
  }
  // The in-memory movie opened on the player with the test's state callback.
  static void OpenImage(MOVIE_PLAYER& p, const std::vector<uint8_t>& file, int loop) {
    // The parameters carry a bare pointer into `file`, so callers keep the vector alive and
    // unchanged for as long as the player is open. The user value is 0, which sends the codes to
    // g_codes[0].
    MOVIE_OPEN_PARAMS params;
    params.image = file.data();
    params.image_size = uint32_t(file.size());
    p.Open(params, &OnState, 0, loop);
  }
  // Aligned to 4 bytes only. The player has to find its own 128-byte boundary inside, which is
  // what the 128 spare bytes in BufferSize pay for.
  void* Buffer(uint32_t bytes) {
    void* b = Util_AllocMemory(bytes, 4, 0, __LINE__);
    buffers.push_back(b);
    return b;
  }
  std::vector<void*> buffers;
};

TEST_F(MoviePlayerTest, SecondInitDoesNothing) {
  // SetUp made the first call already. A repeated call still reports success and still raises the
  // count, but must not register the update again.
  const int32_t count = Audio_GetMovieSystemCount();
  EXPECT_EQ(Audio_InitMovieSystem(), 1);
  EXPECT_EQ(Audio_GetMovieSystemCount(), count + 1);
  // The update is in the call-all table once.
  EXPECT_EQ(Util_AddCallAllFunction(&Audio_UpdateMovies, 1), 0);
}

TEST_F(MoviePlayerTest, MissingFileIsClosedWithCode4AndNoReadyNotice) {
  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  // Opening returns 1 even for a file that cannot be found; the failure arrives through the state
  // callback during the next update.
  EXPECT_EQ(p.OpenFile(u"NOWHERE:missing.mov", &OnState, 0, 0, nullptr), 1);
  Frame();
  EXPECT_EQ(codes.state, (std::vector<int32_t>{4}));
  EXPECT_EQ(p.GetState(), 4);
  EXPECT_EQ(Audio_FirstMovie(), nullptr);
}

TEST_F(MoviePlayerTest, DamagedMovieIsClosedWithCode3) {
  std::vector<uint8_t> file = Movie(16, 16, 4, 0);
  file[0] = 3;  // version
  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  OpenImage(p, file, 0);
  for (int i = 0; i < 3; ++i) Frame();
  // The callback's code and the player's state are different numbers: the notice says 3 for a
  // damaged movie, while GetState gives 4, as it does for any closed player here.
  EXPECT_EQ(codes.state, (std::vector<int32_t>{3}));
  EXPECT_EQ(p.GetState(), 4);
}

TEST_F(MoviePlayerTest, BufferSizesAndAudioRings) {
  // `extra` is what sound adds to the buffer, `ring` the part of it in use. The ring is cut to a
  // whole number of sample blocks: 524288 / 6 is 87381 and a rest, and 87381 x 6 = 524286. The
  // buffer size stays the same.
  struct CASE {
    int32_t rate;
    uint8_t alignment;
    uint32_t extra, ring;
  };
  const std::vector<uint8_t> silent = Movie(320, 240, 2, 0), sound = Movie(320, 240, 2, 22050);
  for (const CASE& c : {CASE{0, 0, 0, 0}, CASE{22050, 4, 524288, 524288}, CASE{22050, 6, 524288, 524286}}) {
    std::vector<uint8_t> file = c.rate ? sound : silent;
    // Byte 52 of the header holds the block alignment of the sound.
    if (c.rate) file[52] = c.alignment;
    CODES& codes = g_codes[0];
  codes = {};
    MOVIE_PLAYER p;
    OpenImage(p, file, 0);
    for (int i = 0; i < 4 && codes.state.empty(); ++i) Frame();
    ASSERT_EQ(codes.state, (std::vector<int32_t>{2}));
    const uint32_t w = p.work_size;
    EXPECT_EQ(w, 2 * MOVIE_FRAME::Size(320, 240, 16));
    // The pixels take 320 x 240 x 4 = 307200 bytes, already a multiple of 128. To that come the
    // alignment reserve, the two work frames and the ring.
    EXPECT_EQ(p.BufferSize(), 307200 + 128 + w + c.extra);
    // Ready and not started: the player is left alone.
    for (int i = 0; i < 5; ++i) Frame();
    // The reader is streaming, yet no picture may be decoded before Start supplies the memory.
    EXPECT_EQ(p.decoder->reader.GetState(), 5);
    EXPECT_EQ(p.decoder->frames_decoded, 0u);
    p.Start(Buffer(p.BufferSize()), nullptr, 0);
    EXPECT_EQ(p.ring_size, c.ring);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p.pixels) % 128, 0u);
    p.Stop();
    p.Close();
  }
}

TEST_F(MoviePlayerTest, PlaysIntoItsTextureWithItsToneAndEnds) {
  const std::vector<uint8_t> file = Movie(32, 32, 30, 22050);
  std::vector<MOVIE_PICTURE> pictures;
  // A second build with the same size, frame count and chunking, made only to collect the pictures
  // the player should show. The sample rate stays at its default, as the sound is not used.
  MOVIE_WRITER_OPTIONS o;
  o.width = o.height = 32;
  o.frame_count = 30;
  o.frames_per_chunk = 10;
  MovieWriter_Build(o, [](int32_t i) { return MovieWriter_ShapesPicture(32, 32, i); }, &pictures);

  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  OpenImage(p, file, 0);
  while (codes.state.empty()) Frame();
  ASSERT_EQ(codes.state, (std::vector<int32_t>{2}));
  p.Start(Buffer(p.BufferSize()), &OnStop, 0);
  EXPECT_EQ(p.GetState(), 0);
  EXPECT_EQ(Gfx_GetTextureData(&p.texture), p.pixels);
  Frame();  // frames allocated
  EXPECT_EQ(p.GetState(), 0);
  double energy = 0;
  int crossings = 0, samples = 0;
  float last = 0;
  bool paused_checked = false;
  // The limit of 200 steps, 6.6 s of program time, turns a movie that never ends into a failed
  // check instead of a hang.
  for (int i = 0; i < 200 && p.state == MOVIE_PLAYER_PLAYING; ++i) {
    const std::vector<float> out = Frame();
    // Frame may have ended the movie, so the state is tested again before the decoder is touched.
    if (p.state == MOVIE_PLAYER_PLAYING && p.decoder->frames_decoded) {
      EXPECT_EQ(p.GetState(), 1);
      // The texture's pixels are the decoded picture, bottom row first.
      const MOVIE_PICTURE& pic = pictures[p.decoder->frames_decoded - 1];
      uint32_t word;
      // Row 5 from the top is stored as row 31 - 5 = 26. A row is 32 x 4 = 128 bytes, so the pixel
      // at x = 7 starts at 26 x 128 + 28 = 3356.
      std::memcpy(&word, p.pixels + (31 - 5) * 128 + 7 * 4, 4);
      EXPECT_EQ((word >> 8) & 0xFF, pic.y[5 * 32 + 7]);
    }
    // The first eleven outputs are left out, so that the silence before the sound starts does not
    // lower the measured level and pitch.
    if (i > 10)
      for (size_t s = 0; s < out.size(); s += 2) {
        // The output is interleaved in pairs; stepping by 2 measures the first channel alone.
        energy += double(out[s]) * out[s];
        crossings += (last < 0) != (out[s] < 0);
        last = out[s];
        ++samples;
      }
    if (!paused_checked && p.decoder && p.decoder->frames_decoded >= 10) {
      paused_checked = true;
      const uint32_t at = p.decoder->frames_decoded;
      EXPECT_EQ(p.Pause(), 1);
      EXPECT_EQ(p.Pause(), 0);
      // The output of these steps is dropped, which keeps the silence of the pause out of the
      // energy and the sample count.
      for (int k = 0; k < 5; ++k) Frame();
      // One frame already under way may still be finished after the pause.
      EXPECT_LE(p.decoder->frames_decoded, at + 1);
      EXPECT_EQ(p.Resume(), 1);
      EXPECT_EQ(p.Resume(), 0);
    }
  }
  EXPECT_TRUE(paused_checked);
  EXPECT_EQ(codes.stop, (std::vector<int32_t>{4}));
  EXPECT_EQ(p.GetState(), 4);
  ASSERT_GT(samples, 0);
  EXPECT_GT(std::sqrt(energy / samples), 0.02) << "the tone is heard";
  // A tone crosses zero twice per cycle, so half the crossings divided by the measured seconds is
  // its frequency: 880 crossings in one second give 440 Hz.
  const double hz = crossings / 2.0 / (double(samples) / PLATFORM_AUDIO_MIX_RATE);
  EXPECT_NEAR(hz, 440.0, 60.0);
  p.Close();
  EXPECT_EQ(Gfx_GetTextureData(&p.texture), nullptr) << "close after stop releases the texture";
}

TEST_F(MoviePlayerTest, InMemoryAudioStartsWithTheFirstFrame) {
  const std::vector<uint8_t> file = Movie(16, 16, 30, 0);
  // 20 bytes of format (the rate at byte 4, the sample kind at byte 12),
  // then a second of 16-bit mono samples of 660 Hz.
  std::vector<uint8_t> audio(20 + 22050 * 2, 0);
  const uint32_t rate = 22050, kind = 1;
  std::memcpy(&audio[4], &rate, 4);
  std::memcpy(&audio[12], &kind, 4);
  for (uint32_t i = 0; i < 22050; ++i) {
    // A peak of 9000 out of 32768 has an effective level of about 0.19, far above the 0.02 asked
    // for below.
    const int16_t v = int16_t(std::lround(9000.0 * std::sin(2.0 * 3.14159265358979 * 660.0 * i / 22050.0)));
    std::memcpy(&audio[20 + 2 * i], &v, 2);
  }
  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  MOVIE_OPEN_PARAMS params;
  params.image = file.data();
  params.image_size = uint32_t(file.size());
  params.audio = audio.data();
  params.audio_size = uint32_t(audio.size());
  p.Open(params, &OnState, 0, 0);
  EXPECT_TRUE(p.flags & MOVIE_FLAG_MEMORY_AUDIO);
  while (codes.state.empty()) Frame();
  // 16 x 16 x 4 = 1024 is a multiple of 128 already, so rounding up leaves it unchanged.
  EXPECT_EQ(p.BufferSize(), ((16u * 16 * 4 + 127) & ~127u) + 128 + p.work_size) << "no ring of its own";
  p.Start(Buffer(p.BufferSize()), nullptr, 0);
  EXPECT_TRUE(p.stream.paused) << "until the first frame";
  double energy = 0;
  int crossings = 0, samples = 0;
  float last = 0;
  for (int i = 0; i < 25; ++i) {
    const std::vector<float> out = Frame();
    // Sound begins only with the first picture, so the first eight outputs are skipped. All 25
    // steps cover 0.825 s, less than the second of samples supplied, so the tone cannot run out
    // while it is measured.
    if (i < 8) continue;
    for (size_t s = 0; s < out.size(); s += 2) {
      energy += double(out[s]) * out[s];
      crossings += (last < 0) != (out[s] < 0);
      last = out[s];
      ++samples;
    }
  }
  EXPECT_FALSE(p.stream.paused);
  EXPECT_GT(std::sqrt(energy / samples), 0.02);
  EXPECT_NEAR(crossings / 2.0 / (double(samples) / PLATFORM_AUDIO_MIX_RATE), 660.0, 60.0);
  p.Stop();
  p.Close();
}

TEST_F(MoviePlayerTest, CloseWhilePlayingKeepsTheTexture) {
  const std::vector<uint8_t> file = Movie(16, 16, 10, 0);
  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  // Looping keeps the ten-frame movie from ending by itself before Close is called.
  OpenImage(p, file, 1);
  while (codes.state.empty()) Frame();
  p.Start(Buffer(p.BufferSize()), nullptr, 0);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(p.GetState(), 1);
  p.Close();
  EXPECT_EQ(p.GetState(), 4);
  EXPECT_EQ(Gfx_GetTextureData(&p.texture), p.pixels);
  // Close while playing left the texture to the caller. It goes now, before TearDown frees the
  // buffer its pixels lie in.
  Gfx_ReleaseTexture(&p.texture);
}

TEST_F(MoviePlayerTest, AudioStraddlingTheRingEndIsWrittenInTwoPieces) {
  const std::vector<uint8_t> file = Movie(16, 16, 4, 22050);
  CODES& codes = g_codes[0];
  codes = {};
  MOVIE_PLAYER p;
  OpenImage(p, file, 0);
  while (codes.state.empty()) Frame();
  p.Start(Buffer(p.BufferSize()), nullptr, 0);
  // With 100 bytes left before the end, a block of 300 splits into 100 at the end and 200 at the
  // start, which leaves the write position at 200.
  p.ring_write = p.ring_size - 100;
  std::vector<uint8_t> bytes(300);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
  // The decoder's audio callback is called directly with no update in between, so nothing else
  // moves the write position.
  ASSERT_TRUE(p.decoder->on_audio_data(bytes.data(), 300, p.decoder));
  EXPECT_EQ(0, std::memcmp(p.ring + p.ring_size - 100, bytes.data(), 100));
  EXPECT_EQ(0, std::memcmp(p.ring, bytes.data() + 100, 200));
  EXPECT_EQ(p.ring_write, 200u);
  p.Stop();
  p.Close();
}

// The running program's path to the speakers: the voice layer on SDL's
// disk driver, the movie's tone read back from the file it writes.
TEST(MovieDiskAudio, TheMoviesToneIsOnTheDiskDriversOutput) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/kz_movie_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/mix.raw";
  // Both variables must be set before the voice system opens its device, since SDL reads them from
  // the environment.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Audio_InitVoiceSystem();
  ASSERT_NE(Audio_GetEngine(), nullptr) << "the disk driver opens";
  Audio_SetStreamHeap(Main_GetMainHeap());
  Audio_InitStreamSystem();
  ASSERT_TRUE(Audio_InitMovieSystem());

  const std::vector<uint8_t> file = Movie(16, 16, 45, 22050);
  CODES& codes = g_codes[1];
  codes = {};
  MOVIE_PLAYER p;
  MOVIE_OPEN_PARAMS params;
  params.image = file.data();
  params.image_size = uint32_t(file.size());
  p.Open(params, &OnState, 1, 0);
  for (int i = 0; i < 10 && codes.state.empty(); ++i) Audio_UpdateMovies();
  ASSERT_EQ(codes.state, (std::vector<int32_t>{2}));
  void* buffer = Util_AllocMemory(p.BufferSize(), 4, 0, __LINE__);
  p.Start(buffer, nullptr, 0);
  // 120 passes of about 16.7 ms are 2 s, enough for 45 frames lasting 1.5 s.
  for (int frame = 0; frame < 120 && p.state == MOVIE_PLAYER_PLAYING; ++frame) {
    Audio_UpdateMovies();
    Audio_UpdateStreams();
    for (int i = 0; i < AUDIO_VOICE_COUNT; ++i) Audio_ServiceVoice(&Audio_GetVoices()[i], 1.0f / 60.0f);
    for (int i = 0; i < Audio_GetSubmixBusCount(); ++i) Audio_ServiceSubmixBus(i);
    // The test's tick source is not installed here and the device takes its samples in real time,
    // so the loop really has to wait.
    usleep(16667);
  }
  EXPECT_EQ(p.state, MOVIE_PLAYER_STOPPED) << "a 1.5 s movie ends";
  p.Close();
  Audio_ShutdownVoiceSystem();  // closes the device: the file is complete
  PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
  Main_GetMainHeap()->Free(buffer, 0, __LINE__);
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::vector<float> mix;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    float chunk[4096];
    for (size_t n; (n = std::fread(chunk, sizeof(float), 4096, f)) > 0;) mix.insert(mix.end(), chunk, chunk + n);
    std::fclose(f);
  }
  std::remove(path.c_str());
  rmdir(folder);
  size_t first = 0;
  while (first < mix.size() && mix[first] == 0.0f) ++first;
  // Rounded down to an even index so that it falls on the first channel: 1001 becomes 1000.
  first -= first % 2;
  const size_t frames = PLATFORM_AUDIO_MIX_RATE / 2;  // half a second of the tone
  ASSERT_GT(mix.size(), first + 2 * frames) << "the tone is in the file";
  double energy = 0;
  int crossings = 0;
  // Starts at 1 because each sample is compared with the one before it in the same channel, two
  // floats back.
  for (size_t i = 1; i < frames; ++i) {
    const float a = mix[first + 2 * (i - 1)], b = mix[first + 2 * i];
    energy += double(b) * b;
    crossings += (a < 0) != (b < 0);
  }
  EXPECT_GT(std::sqrt(energy / double(frames)), 0.02);
  // Half the crossings divided by the half second measured: 440 crossings give 440 Hz.
  EXPECT_NEAR(crossings / 2.0 / 0.5, 440.0, 40.0);
}

}  // namespace movie_player_test
