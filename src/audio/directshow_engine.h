/*
 * Declares the media player's shared state and its operations: a flag for whether the loaded file
 * is a video, one for whether that video plays, and five interface holders that LoadMedia fills
 * from a single graph. Each operation returns True on success and False when any step throws.
 * ShutdownDirectShow empties the holders.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "math/vb_numeric.h"
#include "platform/media.h"

namespace DirectShow_Engine {

using namespace vb;

extern Flag MediaIsVideo;
extern Flag VideoPlaying;
// The current graph's interfaces: media control, position, event, basic audio, video window.
extern std::shared_ptr<platform::MediaGraph> MediaControl;
extern std::shared_ptr<platform::MediaGraph> MediaPosition;
extern std::shared_ptr<platform::MediaGraph> MediaEvent;
extern std::shared_ptr<platform::MediaGraph> AudioControl;
extern std::shared_ptr<platform::MediaGraph> VideoWindow;

Flag LoadMedia(const std::string& path);
Flag PlayMedia();
Flag StopMedia();
Flag StopAndRewindMedia();
Flag RewindMediaAtEnd();
Flag CheckMediaLoop();
// percent is clamped to 0..226 and divided by 100, so 150 sets the rate to 1.5.
Flag SetMediaRate(float percent);
Flag SetMediaBalance(int32_t balance);
Flag SetMediaVolume(int32_t volume);
Flag SetMediaPosition(int32_t hours, int32_t minutes, int32_t seconds, float milliseconds);
void ShutdownDirectShow();

}  // namespace DirectShow_Engine
