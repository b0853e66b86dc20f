/*
 * Simulates playback with one flag and one delayed callback. A request made while an ad is playing
 * is dropped: it is not recorded and its `finished` never runs, so a caller must not wait for it.
 */
#include "platform/external/Stand_In_Audio_Ad_Service.h"

#include "platform/util/Log.h"
#include "platform/util/Main_Thread_Queue.h"

#include <utility>

void Stand_In_Audio_Ad_Service::Play_Skippable_Ad(bool show_picture, float skip_countdown_seconds,
                                                  std::function<void()> finished)
{
    if (Playing)
    {
        Log::Warning("Audio ads: an ad is already playing; request ignored");
        return;
    }
    Playing = true;
    Played.push_back({show_picture, skip_countdown_seconds});
    std::weak_ptr<int> alive = Alive;
    Main_Thread_Queue::Post_After_Frames(Default_Finish_Delay_Frames,
                                         [this, alive, finished = std::move(finished)]()
                                         {
                                             // The token dies with the service, so a callback
                                             // arriving later leaves `this` untouched.
                                             if (!alive.lock())
                                                 return;
                                             // Cleared before the callback so that `finished` can
                                             // start the next ad straight away.
                                             Playing = false;
                                             if (finished)
                                                 finished();
                                         });
}

std::vector<Stand_In_Audio_Ad_Service::Play_Request> Stand_In_Audio_Ad_Service::Take_Plays()
{
    return std::exchange(Played, {});
}
