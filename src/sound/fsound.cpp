#include "sound/fsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

struct FSOUND_SAMPLE {
  Mix_Chunk* chunk = nullptr;  // null when audio is closed: the handle still stands for the file
};

struct FSOUND_STREAM {
  Mix_Music* music = nullptr;
  int loops = 0;  // mixer loop count: -1 endless
  bool playing = false;
};

namespace {
bool g_open = false;
bool g_triedInit = false;
int g_channels = 0;
struct Channel {
  FSOUND_SAMPLE* sample = nullptr;
  int volume = 255;
};
std::vector<Channel> g_chan(128);
FSOUND_STREAM* g_currentStream = nullptr;
// The player's volumes (0..100) and mute, applied over every volume the game sets.
int g_effectsLevel = 100;
int g_ambienceLevel = 100;
bool g_muted = false;

// What the mixer gets for a game volume on a channel: the game's volume, then the player's level
// for effects (channels 1 and up) or the ambience (channel 0).
int mixerVolume(int channel, int volume) {
  if (g_muted) return 0;
  const int level = channel == 0 ? g_ambienceLevel : g_effectsLevel;
  return sound::toMixerVolume(volume) * level / 100;
}

// --- headroom and the limiter ---
// The mixer adds the channels and clips what passes full scale: a few gunshots and an explosion at
// once did. So each effect is scaled down by HEADROOM before it is added (at full precision, by
// an effect on its channel, the mixer's own volume staying at its maximum), and the sum gets the
// level back after, through a limiter that never lets a sample reach LIMIT: quiet passages sound
// exactly as before, loud ones are turned down for a moment instead of clipped.
constexpr int HEADROOM = 8;
constexpr int LIMIT = 29491;  // 90 % of full scale
// The limiter's gain comes back to 1 over about 100 ms after a peak.
constexpr float RELEASE_PER_FRAME = 1.0f / 4410.0f;
// Per channel gain of the effect stage: volume x level / HEADROOM (a sample played on channel 0
// goes by the ambience's level).
// A fixed table: the mixer's thread reads it while the game's thread sets it, so it is never
// reallocated (channels past its end are scaled by the headroom alone).
constexpr int MAX_GAINS = 1024;
std::atomic<float> g_gain[MAX_GAINS];
float g_limiterGain = 1.0f;  // the audio thread's own
std::atomic<long> g_mixedFrames{0}, g_limitedFrames{0}, g_clippedInside{0};
std::atomic<int> g_peak{0};

float channelGain(int channel, int volume) {
  if (g_muted) return 0.0f;
  const int level = channel == 0 ? g_ambienceLevel : g_effectsLevel;
  const int v = volume < 0 ? 0 : volume > 255 ? 255 : volume;
  return static_cast<float>(v) / 255.0f * static_cast<float>(level) / 100.0f / HEADROOM;
}

// The effect stage of one channel: its samples (16-bit, interleaved) scaled by its gain.
void scaleChannel(int channel, void* stream, int len, void*) {
  if (channel < 0) return;
  const float g = channel < MAX_GAINS ? g_gain[channel].load(std::memory_order_relaxed) : 1.0f / HEADROOM;
  Sint16* s = static_cast<Sint16*>(stream);
  for (int i = 0, n = len / 2; i < n; ++i) s[i] = static_cast<Sint16>(static_cast<float>(s[i]) * g);
}

// After the mixer: the level back, through the limiter (stereo, 16-bit).
void limitMix(void*, Uint8* stream, int len) {
  Sint16* s = reinterpret_cast<Sint16*>(stream);
  const int frames = len / 4;
  float gain = g_limiterGain;
  long limited = 0, clipped = 0;
  int peak = g_peak.load(std::memory_order_relaxed);
  for (int f = 0; f < frames; ++f) {
    const int l = s[2 * f], r = s[2 * f + 1];
    if (l >= 32767 || l <= -32768 || r >= 32767 || r <= -32768) ++clipped;
    const float a = static_cast<float>(std::max(std::abs(l), std::abs(r)) * HEADROOM);
    if (a * gain > LIMIT) {
      gain = LIMIT / a;
      ++limited;
    } else if (gain < 1.0f) {
      gain += RELEASE_PER_FRAME;
      if (gain > 1.0f) gain = 1.0f;
      if (a * gain > LIMIT) gain = LIMIT / a;
    }
    int ol = static_cast<int>(static_cast<float>(l * HEADROOM) * gain);
    int orr = static_cast<int>(static_cast<float>(r * HEADROOM) * gain);
    ol = ol > LIMIT ? LIMIT : ol < -LIMIT ? -LIMIT : ol;
    orr = orr > LIMIT ? LIMIT : orr < -LIMIT ? -LIMIT : orr;
    s[2 * f] = static_cast<Sint16>(ol);
    s[2 * f + 1] = static_cast<Sint16>(orr);
    peak = std::max(peak, std::max(std::abs(ol), std::abs(orr)));
  }
  g_limiterGain = gain;
  g_mixedFrames += frames;
  g_limitedFrames += limited;
  g_clippedInside += clipped;
  g_peak.store(peak, std::memory_order_relaxed);
}

// Hands the channel's volume to the mixer: the effect stage's gain (the mixer itself at 128).
void setChannelVolume(int channel, int volume) {
  if (channel < 0 || channel >= MAX_GAINS) return;
  g_gain[channel].store(channelGain(channel, volume), std::memory_order_relaxed);
  Mix_Volume(channel, MIX_MAX_VOLUME);
}
// The ambience is mixed by the mixer's music stage, before the channels: its volume there.
void setAmbienceVolume(int volume) { Mix_VolumeMusic((mixerVolume(0, volume) + HEADROOM / 2) / HEADROOM); }

bool validChannel(int c) { return c >= 0 && c < static_cast<int>(g_chan.size()); }

// Without a device we still answer consistently: a readable RIFF/WAVE (or Ogg) file gives a handle.
bool looksLikeSound(const char* name) {
  FILE* f = std::fopen(name, "rb");
  if (!f) return false;
  char head[12] = {0};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n >= 12 && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0) return true;
  if (n >= 4 && std::memcmp(head, "OggS", 4) == 0) return true;
  return false;
}
}  // namespace

namespace sound {
bool audioOpen() { return g_open; }
int channelCount() { return g_channels; }
bool channelPlaying(int c) {
  if (!validChannel(c)) return false;
  if (c == 0) return g_currentStream && g_currentStream->playing;
  return g_open ? Mix_Playing(c) != 0 : false;
}
FSOUND_SAMPLE* channelSample(int c) { return validChannel(c) ? g_chan[c].sample : nullptr; }
int channelVolume(int c) { return validChannel(c) ? g_chan[c].volume : 0; }
int toMixerVolume(int v) {
  if (v <= 0) return 0;
  if (v >= 255) return MIX_MAX_VOLUME;
  return (v * MIX_MAX_VOLUME + 127) / 255;
}
bool streamPlaying(FSOUND_STREAM* s) { return s && s->playing; }
void setLevels(int effects, int ambience, bool muted) {
  g_effectsLevel = effects < 0 ? 0 : effects > 100 ? 100 : effects;
  g_ambienceLevel = ambience < 0 ? 0 : ambience > 100 ? 100 : ambience;
  g_muted = muted;
  if (!g_open) return;
  for (int c = 0; c < static_cast<int>(g_chan.size()); ++c) setChannelVolume(c, g_chan[c].volume);
  setAmbienceVolume(g_chan[0].volume);
}
int mixerVolumeOf(int channel) {
  return validChannel(channel) ? mixerVolume(channel, g_chan[channel].volume) : 0;
}
MixStats mixStats() {
  MixStats m;
  m.frames = g_mixedFrames.load();
  m.limitedFrames = g_limitedFrames.load();
  m.clippedInside = g_clippedInside.load();
  m.peak = g_peak.load();
  return m;
}
void limitForTest(short* samples, int frames) {
  limitMix(nullptr, reinterpret_cast<Uint8*>(samples), frames * 4);
}
void resetLimiter() {
  g_limiterGain = 1.0f;
  g_mixedFrames = 0;
  g_limitedFrames = 0;
  g_clippedInside = 0;
  g_peak = 0;
}
void resetChannels() {
  if (g_open) Mix_HaltChannel(-1);
  for (int c = 1; c < static_cast<int>(g_chan.size()); ++c) g_chan[c] = Channel{};
}
}  // namespace sound

bool FSOUND_Init(int mixrate, int maxchannels, unsigned int) {
  if (g_triedInit) return g_open;
  g_triedInit = true;
  if (maxchannels > 0) g_chan.assign(static_cast<size_t>(maxchannels), Channel{});
  g_channels = static_cast<int>(g_chan.size());
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(mixrate > 0 ? mixrate : 44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
  Mix_AllocateChannels(g_channels);
  Mix_SetPostMix(&limitMix, nullptr);
  g_open = true;
  // The device is closed at exit, before the libraries are unloaded: the SDL 1.2 compatibility
  // library unloads SDL 2 at exit while SDL 2's mixing thread may still be calling back into it
  // (a crash once the program has finished).
  static const bool closedAtExit = std::atexit([] { FSOUND_Close(); }) == 0;
  (void)closedAtExit;
  return true;
}

void FSOUND_Close() {
  if (g_open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
  }
  g_open = false;
  g_triedInit = false;
  g_currentStream = nullptr;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* name, unsigned int, int, int) {
  if (!name) return nullptr;
  if (g_open) {
    Mix_Chunk* c = Mix_LoadWAV(name);
    if (!c) return nullptr;
    FSOUND_SAMPLE* s = new FSOUND_SAMPLE;
    s->chunk = c;
    return s;
  }
  return looksLikeSound(name) ? new FSOUND_SAMPLE : nullptr;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  if (!sample) return;
  for (auto& c : g_chan)
    if (c.sample == sample) {
      c.sample = nullptr;
    }
  if (g_open && sample->chunk) {
    Mix_HaltChannel(-1);
    Mix_FreeChunk(sample->chunk);
  }
  delete sample;
}

bool FSOUND_StopSound(int channel) {
  if (!validChannel(channel)) return false;
  if (g_open && channel != 0) Mix_HaltChannel(channel);
  return true;
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) {
  if (!validChannel(channel) || !sample) return -1;
  g_chan[channel].sample = sample;
  if (g_open && sample->chunk) {
    // The effect stage goes with the sound: the mixer drops a channel's effects when it ends.
    SDL_LockAudio();
    setChannelVolume(channel, g_chan[channel].volume);
    const int played = Mix_PlayChannel(channel, sample->chunk, 0);
    if (played >= 0) Mix_RegisterEffect(channel, &scaleChannel, nullptr, nullptr);
    SDL_UnlockAudio();
    return played;
  }
  return channel;
}

bool FSOUND_SetVolume(int channel, int volume) {
  if (!validChannel(channel)) return false;
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  g_chan[channel].volume = volume;
  if (!g_open) return true;
  if (channel == 0) setAmbienceVolume(volume);  // channel 0 carries the ambience stream
  setChannelVolume(channel, volume);
  return true;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int mode, int, int) {
  if (!name) return nullptr;
  FSOUND_STREAM* s = nullptr;
  if (g_open) {
    Mix_Music* m = Mix_LoadMUS(name);
    if (!m) return nullptr;
    s = new FSOUND_STREAM;
    s->music = m;
  } else {
    if (!looksLikeSound(name)) return nullptr;
    s = new FSOUND_STREAM;
  }
  s->loops = (mode & 2) ? -1 : 0;
  return s;
}

bool FSOUND_Stream_SetLoopCount(FSOUND_STREAM* s, int count) {
  if (!s) return false;
  s->loops = count < 0 ? -1 : count;
  return true;
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM* s) {
  if (!s || channel != 0) return -1;
  if (g_currentStream && g_currentStream != s) g_currentStream->playing = false;
  g_currentStream = s;
  s->playing = true;
  if (g_open && s->music) {
    setAmbienceVolume(g_chan[0].volume);
    Mix_PlayMusic(s->music, s->loops);
  }
  return 0;
}

bool FSOUND_Stream_Stop(FSOUND_STREAM* s) {
  if (!s) return false;
  if (s == g_currentStream) {
    if (g_open) Mix_HaltMusic();
    g_currentStream = nullptr;
  }
  s->playing = false;
  return true;
}

bool FSOUND_Stream_Close(FSOUND_STREAM* s) {
  if (!s) return false;
  FSOUND_Stream_Stop(s);
  if (s->music) Mix_FreeMusic(s->music);
  delete s;
  return true;
}
