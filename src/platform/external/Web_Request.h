#pragma once

#include <functional>
#include <string>

// Asynchronous HTTP(S) GET. The transfer runs on a worker thread; the result is always delivered
// later on the main thread through Main_Thread_Queue, never inside Get. Results that would land
// after Main_Thread_Queue::Clear (a restart) are dropped.
class Web_Request
{
public:
    // The largest body a request (or a local document standing in for one) may bring.
    static constexpr size_t Max_Body_Bytes = 8 * 1024 * 1024;

    struct Result
    {
        bool Ok = false;     // transfer finished with a 2xx status
        int Status_Code = 0; // 0 when no HTTP answer came
        std::string Body;
        std::string Error; // empty when Ok
    };

    using Completion = std::function<void(const Result&)>;

    static constexpr double Default_Timeout_Seconds = 10.0;

    // Only http:// and https:// addresses are fetched; anything else fails with an error result.
    static void Get(const std::string& url, Completion done,
                    double timeout_seconds = Default_Timeout_Seconds);

    // Transfers still running (their results may not have been delivered yet).
    static int In_Flight();
    // Aborts every running transfer and waits for its worker; their results are not delivered.
    static void Cancel_All();

    static bool Is_Http_Url(const std::string& url);
};
