/*
 * Hands links to SystemBrowser with a small shell script in place of the real opener, and checks
 * what the script was given. The script records its arguments in a file, which the tests then
 * read. They poll for that file, because the opener runs as a process of its own and may finish
 * after Open returns.
 */
#include "platform/sdk/webview/system_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace td::webview {
namespace {

namespace fs = std::filesystem;

// A stand-in opener that writes its argument count and each argument on a line.
class FakeOpener : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/td_opener_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        script = dir / "opener";
        out = dir / "args";
        // The script writes to args.tmp and then renames it, so the file the tests wait for
        // appears only when complete. The stream closes at the end of the statement, before the
        // script is run.
        std::ofstream(script)
            << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" +
                   (dir / "args.tmp").string() + "\"\nmv \"" + (dir / "args.tmp").string() +
                   "\" \"" + out.string() + "\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Waits up to 5 s, 500 tries of 10 ms, and returns an empty string if the file never comes.
    std::string WaitForArgs() {
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir, script, out;
};

TEST_F(FakeOpener, ReceivesTheAddressAsItsOneArgument) {
    const std::string url = "https://corvane.example/games?a=1&b=2#x";
    ASSERT_TRUE(SystemBrowser(script.string()).Open(url));
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
}

TEST_F(FakeOpener, AStoreLinkArrivesAsItsWebPage) {
    ASSERT_TRUE(SystemBrowser(script.string()).Open("market://details?id=com.corvane.citytaxi"));
    EXPECT_EQ(WaitForArgs(),
              "1\nhttps://play.google.com/store/apps/details?id=com.corvane.citytaxi\n");
}

TEST_F(FakeOpener, ARefusedLinkStartsNothing) {
    EXPECT_FALSE(SystemBrowser(script.string()).Open("https://corvane.example/\"; touch pwned"));
    EXPECT_FALSE(SystemBrowser(script.string()).Open("file:///etc/passwd"));
    // Gives a wrongly started script time to leave its file.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(out));
}

TEST(SystemBrowser, AMissingOpenerIsReportedNotThrown) {
    EXPECT_FALSE(SystemBrowser("/nonexistent/opener").Open("https://corvane.example/"));
}

}  // namespace
}  // namespace td::webview
