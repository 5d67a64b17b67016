#pragma once
// What an audio track drives on its bound object: a component that plays
// clips by asset key. Start runs when the playhead enters a clip while the
// director plays, Stop when it leaves, the director pauses or stops.
#include "engine/core/AssetKey.h"

namespace engine {

class ITimelineAudioTarget {
public:
    virtual ~ITimelineAudioTarget() = default;
    // `time`: seconds into the clip's audio (clip-in included).
    virtual void StartTimelineAudio(const AssetKey& clip, double time, float volume, bool loop) = 0;
    virtual void StopTimelineAudio(const AssetKey& clip) = 0;
};

}  // namespace engine
