/*
 * Runs each HTTP GET on its own thread with libcurl and hands the result to the main thread queue.
 * Get checks the address and timeout, Start launches a worker, the worker runs Fetch and then
 * Deliver, and the posted callback calls the completion. One process-wide Transfers object owns
 * the running transfers. Finished ones are joined and removed on the next Start or Count, not when
 * they end.
 */
#include "platform/external/Web_Request.h"

#include "platform/util/Main_Thread_Queue.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace
{
// Larger bodies are not what a connectivity check or a config document looks like.

struct Transfer
{
    std::string Url;
    long Timeout_Ms = 10000;
    // Shared with the posted result, so a cancelled transfer's late result is dropped too.
    std::shared_ptr<std::atomic<bool>> Cancelled = std::make_shared<std::atomic<bool>>(false);
    // Set as the worker's last step, so joining a finished transfer hardly waits.
    std::atomic<bool> Finished{false};
    std::thread Worker;
};

struct Body_Sink
{
    std::string Text;
    // Tells an oversized body apart from other failures, since libcurl reports just a write error
    // when the callback stops it.
    bool Too_Large = false;
};

// Returning fewer bytes than were offered makes libcurl abort the transfer. A body of exactly
// Max_Body_Bytes is accepted; one byte more is refused, even when the server never announced a
// length.
size_t Write_Body(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Body_Sink*>(user);
    size_t bytes = size * count;
    if (sink->Text.size() + bytes > Web_Request::Max_Body_Bytes)
    {
        sink->Too_Large = true;
        return 0;
    }
    sink->Text.append(data, bytes);
    return bytes;
}

class Transfers
{
public:
    Transfers()
    {
        // Created first so it outlives us: workers post into it until they are joined.
        Main_Thread_Queue::Pending_Count();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }

    ~Transfers()
    {
        Cancel_All();
        curl_global_cleanup();
    }

    void Start(std::unique_ptr<Transfer> transfer, Web_Request::Completion done)
    {
        std::lock_guard lock(Mutex);
        Reap_Finished();
        Transfer* raw = transfer.get();
        // Taken on the calling side, before the worker exists, so the result belongs to the epoch
        // in which the request was made.
        uint64_t epoch = Main_Thread_Queue::Epoch();
        auto cancelled = raw->Cancelled;
        try
        {
            // `done` is copied, not moved, because the catch block still needs it if the thread
            // cannot start. The worker's raw pointer stays valid as the Transfer is destroyed only
            // after its thread was joined.
            raw->Worker = std::thread(
                [raw, epoch, cancelled, done]() mutable
                {
                    Web_Request::Result result = Fetch(*raw);
                    Deliver(epoch, cancelled, std::move(done), std::move(result));
                    raw->Finished = true;
                });
        }
        catch (const std::system_error& e)
        {
            Web_Request::Result failed;
            failed.Error = std::string("could not start a web request: ") + e.what();
            Deliver(epoch, cancelled, std::move(done), std::move(failed));
            return;
        }
        Running.push_back(std::move(transfer));
    }

    int Count()
    {
        std::lock_guard lock(Mutex);
        Reap_Finished();
        return static_cast<int>(Running.size());
    }

    // Takes the list under the lock but joins outside it, so other calls are not held up. All
    // flags are set before the first join, letting the workers abort side by side and not one
    // after another.
    void Cancel_All()
    {
        std::list<std::unique_ptr<Transfer>> stopping;
        {
            std::lock_guard lock(Mutex);
            stopping.swap(Running);
        }
        for (auto& transfer : stopping)
            *transfer->Cancelled = true;
        for (auto& transfer : stopping)
        {
            if (transfer->Worker.joinable())
                transfer->Worker.join();
        }
    }

    // Checks the flag twice: here to avoid posting at all, and again when the callback runs, as a
    // cancel or a new epoch may come while the result sits in the queue.
    static void Deliver(uint64_t epoch, std::shared_ptr<std::atomic<bool>> cancelled,
                        Web_Request::Completion done, Web_Request::Result result)
    {
        if (*cancelled)
            return;
        Main_Thread_Queue::Post(
            [epoch, cancelled, done = std::move(done), result = std::move(result)]()
            {
                if (done && !*cancelled && Main_Thread_Queue::Epoch() == epoch)
                    done(result);
            });
    }

private:
    std::mutex Mutex;
    std::list<std::unique_ptr<Transfer>> Running;

    // The caller must hold Mutex. Workers never take it, so joining them here cannot deadlock.
    void Reap_Finished()
    {
        for (auto it = Running.begin(); it != Running.end();)
        {
            if ((*it)->Finished)
            {
                (*it)->Worker.join();
                it = Running.erase(it);
            }
            else
                ++it;
        }
    }

    static int On_Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // Non-zero aborts the transfer, so shutdown never waits for a slow server.
        return *static_cast<const Transfer*>(user)->Cancelled ? 1 : 0;
    }

    // Blocks the worker until the transfer ends. A failing HTTP status such as 404 leaves Ok false
    // but keeps the status and body for the caller.
    static Web_Request::Result Fetch(const Transfer& transfer)
    {
        Web_Request::Result result;
        CURL* curl = curl_easy_init();
        if (!curl)
        {
            result.Error = "could not start a web request";
            return result;
        }
        Body_Sink sink;
        char error_text[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_URL, transfer.Url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Get checks only the first address; this keeps redirects to the same two schemes.
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, transfer.Timeout_Ms);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, transfer.Timeout_Ms);
        // Signals are process-wide; a worker thread must not use them for timeouts.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Stomp_City/0.1");
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write_Body);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // libcurl calls the progress function only when this is switched off, and cancelling
        // depends on it.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, On_Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

        CURLcode code = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);

        result.Status_Code = static_cast<int>(status);
        result.Body = std::move(sink.Text);
        if (code != CURLE_OK)
        {
            // Tested first because libcurl's own text would speak of a write error and not of the
            // size limit.
            if (sink.Too_Large)
                result.Error =
                    "response larger than " + std::to_string(Web_Request::Max_Body_Bytes) + " bytes";
            else
                result.Error = error_text[0] ? error_text : curl_easy_strerror(code);
        }
        else if (status < 200 || status > 299)
            result.Error = "HTTP status " + std::to_string(status);
        else
            result.Ok = true;
        return result;
    }
};

// Built on first use, which also puts libcurl's global setup before any transfer.
Transfers& All_Transfers()
{
    static Transfers transfers;
    return transfers;
}
} // namespace

void Web_Request::Get(const std::string& url, Completion done, double timeout_seconds)
{
    Transfers& transfers = All_Transfers();
    if (!Is_Http_Url(url))
    {
        Result refused;
        refused.Error = "only http:// and https:// addresses can be fetched: \"" + url + "\"";
        // The flag is a fresh one that Cancel_All does not know, so only a changed epoch drops a
        // refusal.
        Transfers::Deliver(Main_Thread_Queue::Epoch(), std::make_shared<std::atomic<bool>>(false),
                           std::move(done), std::move(refused));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->Url = url;
    // 2.5 seconds gives 2500 ms. A tiny value such as 0.0004 would truncate to 0, which libcurl
    // takes as no limit, hence the minimum of 1. Zero, negative, infinite or NaN keeps the
    // Transfer's default.
    if (std::isfinite(timeout_seconds) && timeout_seconds > 0)
        transfer->Timeout_Ms = std::max(1L, static_cast<long>(timeout_seconds * 1000.0));
    transfers.Start(std::move(transfer), std::move(done));
}

int Web_Request::In_Flight()
{
    return All_Transfers().Count();
}

void Web_Request::Cancel_All()
{
    All_Transfers().Cancel_All();
}
