// Our own small sound layer. The game speaks to sound through the handful of FSOUND_* calls below
// (effects on chosen channels with per-channel volume, one endlessly looping ambience stream on
// channel 0); they are played through SDL_mixer. When no audio device can be opened (servers, CI)
// every call is a harmless no-op and nothing blocks.
#ifndef ORVANTIS_SOUND_FSOUND_H
#define ORVANTIS_SOUND_FSOUND_H

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;

// Volumes are on the game's 0..255 scale; 0 is silent.
bool FSOUND_Init(int mixrate, int maxchannels, unsigned int flags);
void FSOUND_Close();

// index -1: any slot. Returns null when the file cannot be read as a sound.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* name, unsigned int mode, int offset, int length);
// Samples normally live until the game ends (the sound cache keeps them); tools and tests free theirs.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
bool FSOUND_StopSound(int channel);
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
bool FSOUND_SetVolume(int channel, int volume);

FSOUND_STREAM* FSOUND_Stream_Open(const char* name, unsigned int mode, int offset, int length);
bool FSOUND_Stream_SetLoopCount(FSOUND_STREAM* stream, int count);
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
bool FSOUND_Stream_Stop(FSOUND_STREAM* stream);
bool FSOUND_Stream_Close(FSOUND_STREAM* stream);

// Inspection for tests and tools: whether audio really opened, and what a channel is doing.
namespace sound {
bool audioOpen();
int channelCount();
bool channelPlaying(int channel);
FSOUND_SAMPLE* channelSample(int channel);  // last sample started on the channel (null if none)
int channelVolume(int channel);             // last volume set on the channel, game scale
int toMixerVolume(int volume);              // 0..255 -> 0..128
bool streamPlaying(FSOUND_STREAM* stream);
// The player's levels, 0..100 each, and the mute: every channel's volume is scaled by its level
// (channel 0, the ambience, by the ambience level; the others by the effects level), at once for
// the sounds already playing. 100, 100, false until set.
void setLevels(int effects, int ambience, bool muted);
// The volume the mixer really plays a channel at (0..128), levels and mute included.
int mixerVolumeOf(int channel);
// What the limiter after the mixer has seen since the audio opened (or resetLimiter): frames mixed,
// frames it had to turn down, frames the mixer itself clipped before it, and its loudest output.
struct MixStats {
  long frames = 0, limitedFrames = 0, clippedInside = 0;
  int peak = 0;
};
MixStats mixStats();
// Runs the limiter on stereo 16-bit frames as the mixer hands them over (tests), and starts it
// afresh.
void limitForTest(short* samples, int frames);
void resetLimiter();
// Halts every effect channel and forgets what each last played, at its default volume (tests
// and tools that start a fresh run inside one process).
void resetChannels();
}  // namespace sound

#endif
