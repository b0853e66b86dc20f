/*
 * Checks Web_Request against a loopback server: Get starts a transfer, the result waits in
 * Main_Thread_Queue, and the completion runs when that queue is pumped. Fetch bundles these steps
 * for tests that only care about the result. Tests about timing, clearing or cancelling call Get
 * themselves, and Wait_For_Workers lets them separate the end of a transfer from its delivery.
 */
#include "Service_Test_Fixture.h"
#include "support/Loopback_Http_Server.h"

#include "platform/external/Web_Request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace
{
class Web_Request_Test : public Service_Test_Fixture
{
protected:
    Loopback_Http_Server Server;

    void SetUp() override
    {
        Service_Test_Fixture::SetUp();
        // A proxy set for the machine must not stand between us and the loopback server.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
    }

    // Starts a request and waits for its result; the completion must never run inside Get.
    Web_Request::Result Fetch(const std::string& url, double timeout_seconds = 10.0)
    {
        // Stays empty until the completion runs, which tells "no answer yet" apart from an answer
        // holding default values.
        std::optional<Web_Request::Result> result;
        Web_Request::Get(
            url, [&](const Web_Request::Result& r) { result = r; }, timeout_seconds);
        EXPECT_FALSE(result) << "delivered inside Get";
        EXPECT_TRUE(Pump_Until([&] { return result.has_value(); })) << url;
        // If nothing arrived, the expectation above has already failed; the default result merely
        // lets the caller carry on.
        return result.value_or(Web_Request::Result{});
    }

    // Sleeps without pumping, so a finished transfer stays undelivered. It gives up after 10
    // seconds, leaving the caller's own checks to notice a stuck request.
    static void Wait_For_Workers()
    {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Web_Request::In_Flight() > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};
} // namespace

TEST_F(Web_Request_Test, A_Page_That_Answers_200_Is_Delivered_With_Its_Body)
{
    Server.Set_Route("/ping", 200, "pong body");
    Web_Request::Result result = Fetch(Server.Url("/ping"));
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.Status_Code, 200);
    EXPECT_EQ(result.Body, "pong body");
    EXPECT_EQ(result.Error, "");
    EXPECT_EQ(Server.Requested_Paths(), (std::vector<std::string>{"/ping"}));
}

TEST_F(Web_Request_Test, The_Result_Waits_For_The_Frame_Loop_Even_When_The_Transfer_Is_Done)
{
    Server.Set_Route("/ping", 200, "pong");
    bool delivered = false;
    Web_Request::Get(Server.Url("/ping"), [&](const Web_Request::Result&) { delivered = true; });
    Wait_For_Workers();
    // The transfer is over, yet nothing has been pumped, so the completion must not have run.
    EXPECT_FALSE(delivered);
    Main_Thread_Queue::Pump();
    EXPECT_TRUE(delivered);
}

TEST_F(Web_Request_Test, Failed_Fetches_Are_Not_Ok_And_Say_Why)
{
    Server.Set_Route("/broken", 500, "oops");
    struct Case
    {
        std::string Url;
        // 0 means that no HTTP answer came back at all.
        int Status;
        std::string Error_Part;
    };
    // Nothing listens on the unused port, so that case has no status to report. Its empty
    // Error_Part is found in any text, which leaves the check for a non-empty error as the one
    // that counts.
    for (const Case& c :
         {Case{Server.Url("/missing"), 404, "404"}, Case{Server.Url("/broken"), 500, "500"},
          Case{"http://127.0.0.1:" + std::to_string(Loopback_Http_Server::Unused_Port()) + "/", 0, ""}})
    {
        Web_Request::Result result = Fetch(c.Url);
        EXPECT_FALSE(result.Ok) << c.Url;
        EXPECT_EQ(result.Status_Code, c.Status) << c.Url;
        EXPECT_FALSE(result.Error.empty()) << c.Url;
        EXPECT_NE(result.Error.find(c.Error_Part), std::string::npos) << result.Error;
    }
}

TEST_F(Web_Request_Test, A_Server_That_Never_Answers_Times_Out)
{
    Server.Set_Silent("/hang");
    // Replaces the default of 10 seconds, so the request ends soon by its own limit.
    Web_Request::Result result = Fetch(Server.Url("/hang"), 0.3);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Status_Code, 0);
    EXPECT_FALSE(result.Error.empty());
}

TEST_F(Web_Request_Test, Other_Schemes_Are_Refused_Without_A_Transfer_Yet_Answered_Later)
{
    for (std::string url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "javascript:alert(1)", "",
                            "http://", "gopher://127.0.0.1/"})
    {
        // Going through Fetch also proves that a refusal is not delivered inside Get, just like a
        // real answer.
        Web_Request::Result result = Fetch(url);
        EXPECT_FALSE(result.Ok) << url;
        EXPECT_NE(result.Error.find("http"), std::string::npos) << result.Error;
        EXPECT_EQ(Web_Request::In_Flight(), 0) << url;
    }
    EXPECT_TRUE(Server.Requested_Paths().empty());
}

TEST_F(Web_Request_Test, Upper_Case_Schemes_Are_Fetched)
{
    Server.Set_Route("/ping", 200, "pong");
    std::string url = Server.Url("/ping");
    url.replace(0, 4, "HTTP");
    EXPECT_TRUE(Fetch(url).Ok);
}

TEST_F(Web_Request_Test, A_Result_Arriving_After_The_Queue_Was_Cleared_Is_Dropped)
{
    Server.Set_Route("/ping", 200, "pong");
    bool delivered = false;
    Web_Request::Get(Server.Url("/ping"), [&](const Web_Request::Result&) { delivered = true; });
    Main_Thread_Queue::Clear(); // a restart while the request runs
    // The transfer may end before or after the clear; in both cases the pumps below must find
    // nothing to run.
    Wait_For_Workers();
    Pump(3);
    EXPECT_FALSE(delivered);
}

TEST_F(Web_Request_Test, Cancel_All_Stops_A_Hanging_Transfer_At_Once_And_Drops_Its_Result)
{
    Server.Set_Silent("/hang");
    bool delivered = false;
    Web_Request::Get(
        Server.Url("/hang"), [&](const Web_Request::Result&) { delivered = true; }, 60.0);
    // Let the transfer reach the server before it is cancelled.
    Pump_Until([&] { return !Server.Requested_Paths().empty(); });
    auto started = std::chrono::steady_clock::now();
    Web_Request::Cancel_All();
    // The request's own limit is 60 seconds, so a cancel that waited for it would break this
    // bound, while a slow machine still has ample room.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    // Checked without waiting: no transfer may still be counted once Cancel_All returns.
    EXPECT_EQ(Web_Request::In_Flight(), 0);
    Pump(3);
    EXPECT_FALSE(delivered);
}
