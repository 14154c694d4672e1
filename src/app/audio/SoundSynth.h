#pragma once

#include "app/audio/SoundClip.h"

namespace app {

/// Makes the game's sounds from oscillators and envelopes at start-up, so no sound files ship.
/// Every clip is deterministic (same samples on every run) and peaks below 1.
class SoundSynth {
 public:
  /// Short UI click, about 40 ms.
  static SoundClip Click(int sampleRate = 44100);
  /// Two-tone bus horn, about 0.7 s, with soft attack and release.
  static SoundClip Horn(int sampleRate = 44100);
  /// One second of diesel idle; every partial is a whole number of hertz so it loops without a seam.
  /// Play faster (pitch > 1) for higher revs.
  static SoundClip EngineLoop(int sampleRate = 44100);
  /// Eight seconds of music: the chords C, G, A minor, F (two seconds each) as a soft pad with
  /// bass and an arpeggio; loops seamlessly.
  static SoundClip MusicLoop(int sampleRate = 44100);

  /// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
  static double NoteHz(int midiNote);
};

}  // namespace app
