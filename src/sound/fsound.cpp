#include "sound/fsound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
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
  for (int c = 1; c < static_cast<int>(g_chan.size()); ++c) Mix_Volume(c, mixerVolume(c, g_chan[c].volume));
  Mix_VolumeMusic(mixerVolume(0, g_chan[0].volume));
}
int mixerVolumeOf(int channel) {
  return validChannel(channel) ? mixerVolume(channel, g_chan[channel].volume) : 0;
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
  g_open = true;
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
    Mix_Volume(channel, mixerVolume(channel, g_chan[channel].volume));
    return Mix_PlayChannel(channel, sample->chunk, 0);
  }
  return channel;
}

bool FSOUND_SetVolume(int channel, int volume) {
  if (!validChannel(channel)) return false;
  if (volume < 0) volume = 0;
  if (volume > 255) volume = 255;
  g_chan[channel].volume = volume;
  if (!g_open) return true;
  if (channel == 0)
    Mix_VolumeMusic(mixerVolume(0, volume));  // channel 0 carries the ambience stream
  else
    Mix_Volume(channel, mixerVolume(channel, volume));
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
    Mix_VolumeMusic(mixerVolume(0, g_chan[0].volume));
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
