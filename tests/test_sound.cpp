// The sound layer: effects on exactly the channel asked with their volume, one looping ambience on
// channel 0, and harmless behaviour for missing files.
#include <gtest/gtest.h>

#include "sound/fsound.h"
#include "support/Sandbox.h"

using namespace testsupport;

TEST(SoundLayer, VolumeScaleMapsOntoTheMixer) {
  struct Case {
    int game, mixer;
  } cases[] = {{-4, 0}, {0, 0}, {1, 1}, {128, 64}, {255, 128}, {999, 128}};
  for (auto c : cases) EXPECT_EQ(sound::toMixerVolume(c.game), c.mixer) << c.game;
}

TEST(SoundLayer, EffectsAndStreamOnTheirChannels) {
  Sandbox box;
  ASSERT_TRUE(writeWAV("Armes/tir.wav", 200));
  ASSERT_TRUE(writeBytes("broken.wav", "not a sound at all"));
  FSOUND_Init(44100, 128, 0);  // may fail without a device: everything below must still hold
  sound::resetChannels();      // what other tests played earlier in this process is forgotten
  EXPECT_EQ(sound::channelCount(), 128);

  FSOUND_SAMPLE* s = FSOUND_Sample_Load(-1, "Armes/tir.wav", 0, 0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(FSOUND_Sample_Load(-1, "missing.wav", 0, 0, 0), nullptr);
  EXPECT_EQ(FSOUND_Sample_Load(-1, "broken.wav", 0, 0, 0), nullptr);

  FSOUND_StopSound(42);
  FSOUND_PlaySound(42, s);
  FSOUND_SetVolume(42, 77);
  EXPECT_EQ(sound::channelSample(42), s);
  EXPECT_EQ(sound::channelVolume(42), 77);
  EXPECT_EQ(sound::channelSample(43), nullptr) << "an effect plays on exactly the channel asked";
  if (sound::audioOpen()) {
    EXPECT_TRUE(sound::channelPlaying(42));
  }

  // Out-of-range channels and null samples are ignored.
  EXPECT_EQ(FSOUND_PlaySound(128, s), -1);
  EXPECT_EQ(FSOUND_PlaySound(-1, s), -1);
  EXPECT_EQ(FSOUND_PlaySound(11, nullptr), -1);
  EXPECT_FALSE(FSOUND_SetVolume(500, 3));

  FSOUND_STREAM* amb = FSOUND_Stream_Open("Armes/tir.wav", 2, 0, 0);
  ASSERT_NE(amb, nullptr);
  EXPECT_EQ(FSOUND_Stream_Open("missing.wav", 2, 0, 0), nullptr);
  FSOUND_Stream_SetLoopCount(amb, -1);
  EXPECT_EQ(FSOUND_Stream_Play(0, amb), 0);
  FSOUND_SetVolume(0, 128);
  EXPECT_TRUE(sound::streamPlaying(amb));
  EXPECT_TRUE(sound::channelPlaying(0));
  FSOUND_Stream_Stop(amb);
  EXPECT_FALSE(sound::streamPlaying(amb));
  FSOUND_Stream_Close(amb);
  FSOUND_SetVolume(0, 0);
  EXPECT_FALSE(FSOUND_Stream_Stop(nullptr));
  EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
  FSOUND_StopSound(42);
  FSOUND_Sample_Free(s);
  EXPECT_EQ(sound::channelSample(42), nullptr);
}
