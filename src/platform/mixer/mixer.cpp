/*
 * Keeps fixed tables of effect voices and stream pointers and sums them into one stereo float
 * block per mix call. A voice is a slot claimed by addVoice and named by its index; every
 * per-voice call goes through live, which throws for an index out of range or a free slot. mix
 * zeroes the block, adds each playing voice, then each stream, then clamps every sample to [-1,
 * 1]. The stream table holds raw pointers that the caller must keep alive until removeStream.
 */
#include "platform/mixer/mixer.h"

#include <algorithm>
#include <string>

#include "platform/error.h"

namespace platform::mixer {

int Mixer::addVoice(const float* samples, size_t frames) {
  if (!samples) throw Error("a sound voice needs samples");
  // The lowest free slot wins, so the id of a removed voice is handed out again.
  for (int i = 0; i < kMaxVoices; ++i)
    if (!voices_[size_t(i)].samples) {
      // A new voice starts at frame 0, stopped and not looping.
      voices_[size_t(i)] = Voice{samples, frames, 0, false, false};
      return i;
    }
  throw Error("too many sound buffers: the mixer holds at most " + std::to_string(kMaxVoices));
}

Mixer::Voice& Mixer::live(int voice) {
  if (voice < 0 || voice >= kMaxVoices || !voices_[size_t(voice)].samples)
    throw Error("no sound voice " + std::to_string(voice));
  return voices_[size_t(voice)];
}

// Shares the non-const check and its error message.
const Mixer::Voice& Mixer::live(int voice) const { return const_cast<Mixer*>(this)->live(voice); }

// The default Voice has null samples, which frees the slot for addVoice.
void Mixer::removeVoice(int voice) { live(voice) = Voice{}; }

void Mixer::setVoicePosition(int voice, size_t frame) {
  Voice& v = live(voice);
  // Clamped to the length: with 100 frames, a request for 250 sets 100, and the next mix either
  // stops the voice or rewinds it if looping.
  v.position = std::min(frame, v.frames);
}

void Mixer::playVoice(int voice, bool looping) {
  Voice& v = live(voice);
  v.playing = true;
  v.looping = looping;
}

void Mixer::stopVoice(int voice) { live(voice).playing = false; }

bool Mixer::voicePlaying(int voice) const { return live(voice).playing; }

size_t Mixer::voicePosition(int voice) const { return live(voice).position; }

void Mixer::addStream(StreamSource* stream) {
  // The slot is taken by reference so the assignment lands in the table; adding the same stream
  // twice fills two slots and mixes it twice.
  for (StreamSource*& slot : streams_)
    if (!slot) {
      slot = stream;
      return;
    }
  throw Error("too many media streams: the mixer holds at most " + std::to_string(kMaxStreams));
}

void Mixer::removeStream(StreamSource* stream) {
  for (StreamSource*& slot : streams_)
    if (slot == stream) slot = nullptr;
}

// A voice in the background still advances, as a muted DirectSound buffer does, so it ends
// (or loops) on time.
void Mixer::mixVoice(Voice& v, float* out, size_t frames, bool audible) {
  size_t done = 0;
  while (done < frames && v.playing) {
    if (v.position >= v.frames) {
      // Without the length check, a looping voice of 0 frames would rewind forever with n at 0.
      if (v.looping && v.frames > 0) {
        v.position = 0;
      } else {
        // A buffer played once stops at its end with its cursor back at the start.
        v.playing = false;
        v.position = 0;
        break;
      }
    }
    // With a 512-frame block and a 1000-frame voice at 800, n is 200; a looping voice then rewinds
    // and supplies the other 312.
    const size_t n = std::min(frames - done, v.frames - v.position);
    if (audible) {
      const float* src = v.samples + v.position * kOutputChannels;
      float* dst = out + done * kOutputChannels;
      for (size_t i = 0; i < n * kOutputChannels; ++i) dst[i] += src[i];
    }
    v.position += n;
    done += n;
  }
}

void Mixer::mix(float* out, size_t frames) {
  const size_t samples = frames * kOutputChannels;
  std::fill(out, out + samples, 0.0f);
  // Read once per block, so every voice in one block shares the same audibility.
  const bool audible = foreground();
  for (Voice& v : voices_)
    if (v.samples && v.playing) mixVoice(v, out, frames, audible);
  for (StreamSource* stream : streams_)
    if (stream) stream->mixInto(out, frames);
  // Clipping comes after all sources are summed, so loud sources still add before the limit.
  for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform::mixer
