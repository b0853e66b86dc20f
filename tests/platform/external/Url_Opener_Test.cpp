/*
 * Checks which addresses Url_Opener::Open accepts: http and https links in any letter case are
 * recorded, while the malformed and foreign ones tried here return false and log one warning each.
 * Record mode and the list of opened links are static, so the fixture sets them up around every
 * test.
 */
#include "platform/external/Url_Opener.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Never lets a test start a browser.
class Url_Opener_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Url_Opener::Set_Record_Mode(true);
        // Taking the links also empties the list, so nothing left by an earlier test shows up in
        // this one.
        Url_Opener::Take_Opened();
    }
    void TearDown() override { Url_Opener::Take_Opened(); }
};
} // namespace

TEST_F(Url_Opener_Test, Refuses_Anything_But_Plain_Http_Links_With_A_Warning)
{
    // Covers wrong schemes, missing hosts, spaces and control characters; httpx shows that merely
    // starting with "http" is not enough.
    const std::vector<std::string> refused = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/file",
        "http://x y",
        "",
        "http://",
        "https:///path",
        "mailto:someone@example.com",
        "https://example.com/\nrm -rf",
        "https://example.com/\t",
        "https://example.com/\x7f",
        " https://example.com/",
        "example.com",
        "httpx://example.com",
    };
    for (const std::string& url : refused)
    {
        // A new capture per address keeps the count at one.
        Log_Capture capture;
        EXPECT_FALSE(Url_Opener::Open(url)) << url;
        auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u) << url;
        EXPECT_EQ(lines[0].level, "WARNING");
        EXPECT_EQ(lines[0].text.find('\n'), std::string::npos) << "one log line per refusal";
    }
    EXPECT_TRUE(Url_Opener::Take_Opened().empty());
}

TEST_F(Url_Opener_Test, Records_Accepted_Links_In_Record_Mode)
{
    const std::vector<std::string> accepted = {
        "https://example.com/",
        "http://example.com/page?a=1&b=two#top",
        "HTTPS://Example.com/Path",
        "HtTp://127.0.0.1:8080",
    };
    for (const std::string& url : accepted)
        EXPECT_TRUE(Url_Opener::Open(url)) << url;
    EXPECT_EQ(Url_Opener::Take_Opened(), accepted);
    EXPECT_TRUE(Url_Opener::Take_Opened().empty());
}
