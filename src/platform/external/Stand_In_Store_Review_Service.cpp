/*
 * Imitates a store's two-step review flow with delayed answers. A request's answer sets
 * Flow_Granted, and a launch uses that grant up, so the order is request, wait for the answer,
 * then launch. Callbacks go through the main thread queue and are dropped once the service, and
 * with it Alive, is gone.
 */
#include "platform/external/Stand_In_Store_Review_Service.h"

#include "platform/util/Log.h"
#include "platform/util/Main_Thread_Queue.h"

#include <utility>

void Stand_In_Store_Review_Service::Request_Review(std::function<void(bool flow_available)> done)
{
    ++Requests;
    // Fixed at the time of the request, so a Set_Flow_Available during the delay does not change
    // an answer already on its way.
    bool available = Flow_Available;
    std::weak_ptr<int> alive = Alive;
    Main_Thread_Queue::Post_After_Frames(Result_Delay_Frames,
                                         [this, alive, available, done = std::move(done)]()
                                         {
                                             if (!alive.lock())
                                                 return;
                                             // Stored before `done` runs, so `done` may call
                                             // Launch_Review directly. A false answer also
                                             // withdraws a grant left from an earlier request.
                                             Flow_Granted = available;
                                             if (done)
                                                 done(available);
                                         });
}

void Stand_In_Store_Review_Service::Launch_Review(std::function<void()> done)
{
    std::weak_ptr<int> alive = Alive;
    if (!Flow_Granted)
    {
        // Like the store's: launching without a granted request fails, and the caller goes on.
        Log::Warning("Store review: launch without a granted review request");
        // The caller still gets its `done`, queued without the result delay, and Launches is not
        // raised.
        Main_Thread_Queue::Post(
            [alive, done = std::move(done)]()
            {
                if (alive.lock() && done)
                    done();
            });
        return;
    }
    // A granted request is good for one launch.
    Flow_Granted = false;
    ++Launches;
    Main_Thread_Queue::Post_After_Frames(Result_Delay_Frames,
                                         [alive, done = std::move(done)]()
                                         {
                                             if (alive.lock() && done)
                                                 done();
                                         });
}

void Stand_In_Store_Review_Service::Set_Result_Delay_Frames(int frames)
{
    // Zero or less becomes 1, so an answer takes at least one frame.
    Result_Delay_Frames = frames < 1 ? 1 : frames;
}
