// Web_Request in a browser: the page's own fetch (emscripten_fetch), which runs beside the page
// with no thread of ours. Results still arrive later on the main thread through
// Main_Thread_Queue, as on the desktop; an address the page may not reach (no CORS answer)
// fails as an unreachable host does.
#include "platform/external/Web_Request.h"

#include "platform/util/Main_Thread_Queue.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <memory>
#include <string_view>
#include <utility>

namespace
{
struct Transfer
{
    uint64_t Epoch = 0;
    Web_Request::Completion Done;
    emscripten_fetch_t* Fetch = nullptr;
};

std::list<std::unique_ptr<Transfer>>& Running()
{
    static std::list<std::unique_ptr<Transfer>> running;
    return running;
}

void Deliver(uint64_t epoch, Web_Request::Completion done, Web_Request::Result result)
{
    Main_Thread_Queue::Post(
        [epoch, done = std::move(done), result = std::move(result)]()
        {
            if (done && Main_Thread_Queue::Epoch() == epoch)
                done(result);
        });
}

// Called by the browser once a transfer ends, either way.
void Finished(emscripten_fetch_t* fetch)
{
    auto& running = Running();
    auto it = std::find_if(running.begin(), running.end(),
                           [fetch](const std::unique_ptr<Transfer>& t) { return t->Fetch == fetch; });
    if (it == running.end())
    {
        emscripten_fetch_close(fetch);
        return;
    }
    Web_Request::Result result;
    result.Status_Code = fetch->status;
    if (fetch->numBytes > Web_Request::Max_Body_Bytes)
        result.Error = "the answer is larger than " + std::to_string(Web_Request::Max_Body_Bytes) + " bytes";
    else if (fetch->status >= 200 && fetch->status < 300)
    {
        result.Ok = true;
        result.Body.assign(fetch->data, size_t(fetch->numBytes));
    }
    else if (fetch->status == 0)
        result.Error = "the address could not be reached from this page";
    else
        result.Error = "HTTP status " + std::to_string(fetch->status);
    Deliver((*it)->Epoch, std::move((*it)->Done), std::move(result));
    running.erase(it);
    emscripten_fetch_close(fetch);
}

} // namespace

void Web_Request::Get(const std::string& url, Completion done, double timeout_seconds)
{
    if (!Is_Http_Url(url))
    {
        Result refused;
        refused.Error = "only http:// and https:// addresses can be fetched: \"" + url + "\"";
        Deliver(Main_Thread_Queue::Epoch(), std::move(done), std::move(refused));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->Epoch = Main_Thread_Queue::Epoch();
    transfer->Done = std::move(done);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const double seconds =
        std::isfinite(timeout_seconds) && timeout_seconds > 0 ? timeout_seconds : Default_Timeout_Seconds;
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, seconds * 1000.0));
    attr.onsuccess = Finished;
    attr.onerror = Finished;
    Transfer* raw = transfer.get();
    Running().push_back(std::move(transfer));
    raw->Fetch = emscripten_fetch(&attr, url.c_str());
    if (!raw->Fetch)
    {
        Result failed;
        failed.Error = "could not start a web request";
        Deliver(raw->Epoch, std::move(raw->Done), std::move(failed));
        Running().remove_if([raw](const std::unique_ptr<Transfer>& t) { return t.get() == raw; });
    }
}

int Web_Request::In_Flight()
{
    return static_cast<int>(Running().size());
}

void Web_Request::Cancel_All()
{
    // Closing a transfer aborts it in the browser; its result is never delivered.
    auto running = std::move(Running());
    Running().clear();
    for (auto& transfer : running)
        if (transfer->Fetch)
            emscripten_fetch_close(transfer->Fetch);
}
