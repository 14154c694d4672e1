#include "app/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace app {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t SampleCount(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::lround(seconds * std::max(sampleRate, 1)));
}

// Scales the clip so its loudest sample is peak.
void Normalize(SoundClip& clip, float peak) {
  float loudest = 0.0f;
  for (float s : clip.samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  const float k = peak / loudest;
  for (float& s : clip.samples) s *= k;
}

// Attack-release envelope: rises over attack seconds, falls over the last release seconds.
double Envelope(double t, double length, double attack, double release) {
  double e = 1.0;
  if (attack > 0.0 && t < attack) e = t / attack;
  if (release > 0.0 && t > length - release) e = std::min(e, std::max(0.0, (length - t) / release));
  return e;
}

}  // namespace

double SoundSynth::NoteHz(int midiNote) {
  return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

SoundClip SoundSynth::Click(int sampleRate) {
  SoundClip clip{"click", sampleRate, {}, false};
  const std::size_t n = SampleCount(0.04, sampleRate);
  clip.samples.resize(n);
  std::uint32_t noise = 12345u;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    noise = noise * 1664525u + 1013904223u;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    const double tone = std::sin(kTwoPi * 1800.0 * t);
    clip.samples[i] = static_cast<float>((0.7 * tone + 0.3 * white) * std::exp(-t * 120.0));
  }
  Normalize(clip, 0.8f);
  return clip;
}

SoundClip SoundSynth::Horn(int sampleRate) {
  SoundClip clip{"horn", sampleRate, {}, false};
  const double length = 0.7;
  const std::size_t n = SampleCount(length, sampleRate);
  clip.samples.resize(n);
  // Two reeds a minor third apart, each a band-limited square (odd harmonics).
  const std::array<double, 2> reeds{311.0, 370.0};
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double s = 0.0;
    for (double f : reeds) {
      for (int h = 1; h <= 7; h += 2) s += std::sin(kTwoPi * f * h * t) / h;
    }
    clip.samples[i] = static_cast<float>(s * Envelope(t, length, 0.02, 0.08));
  }
  Normalize(clip, 0.85f);
  return clip;
}

SoundClip SoundSynth::EngineLoop(int sampleRate) {
  SoundClip clip{"engine", sampleRate, {}, true};
  const std::size_t n = SampleCount(1.0, sampleRate);
  clip.samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // Fundamental 30 Hz with falling harmonics, pulsed at 15 Hz like cylinders firing.
    double s = std::sin(kTwoPi * 30.0 * t) + 0.6 * std::sin(kTwoPi * 60.0 * t) +
               0.35 * std::sin(kTwoPi * 90.0 * t) + 0.2 * std::sin(kTwoPi * 120.0 * t) +
               0.1 * std::sin(kTwoPi * 240.0 * t);
    s *= 0.75 + 0.25 * std::sin(kTwoPi * 15.0 * t);
    clip.samples[i] = static_cast<float>(s);
  }
  Normalize(clip, 0.7f);
  return clip;
}

SoundClip SoundSynth::MusicLoop(int sampleRate) {
  SoundClip clip{"music", sampleRate, {}, true};
  constexpr double kChordLength = 2.0;
  // C major, G major, A minor, F major as MIDI notes around middle C.
  const std::array<std::array<int, 3>, 4> chords{{{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
  const std::array<int, 4> roots{48, 43, 45, 41};
  const std::size_t perChord = SampleCount(kChordLength, sampleRate);
  clip.samples.assign(perChord * chords.size(), 0.0f);
  for (std::size_t c = 0; c < chords.size(); ++c) {
    // The chord's pitches once, not four pow calls a sample (a quarter of the synthesis time).
    std::array<double, 3> chordHz{}, arpeggioHz{};
    for (std::size_t k = 0; k < 3; ++k) {
      chordHz[k] = NoteHz(chords[c][k]);
      arpeggioHz[k] = NoteHz(chords[c][k] + 12);
    }
    const double rootHz = NoteHz(roots[c]);
    for (std::size_t i = 0; i < perChord; ++i) {
      const double t = static_cast<double>(i) / sampleRate;
      const double pad = Envelope(t, kChordLength, 0.25, 0.35);
      double s = 0.0;
      for (const double f : chordHz) {
        s += 0.22 * pad * (std::sin(kTwoPi * f * t) + 0.25 * std::sin(kTwoPi * 2.0 * f * t));
      }
      s += 0.35 * pad * std::sin(kTwoPi * rootHz * t);
      // Arpeggio: eighth notes at 120 beats a minute walking up the chord an octave higher.
      const double eighth = 0.25;
      const auto step = static_cast<std::size_t>(t / eighth);
      const double local = t - static_cast<double>(step) * eighth;
      s += 0.18 * std::exp(-local * 9.0) * Envelope(local, eighth, 0.0, 0.01) *
           std::sin(kTwoPi * arpeggioHz[step % 3] * local);
      clip.samples[c * perChord + i] = static_cast<float>(s);
    }
  }
  Normalize(clip, 0.6f);
  return clip;
}

}  // namespace app
