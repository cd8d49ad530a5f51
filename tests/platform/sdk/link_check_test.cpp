/*
 * Runs CheckLink over a table of links, each of which must be either turned into an address to
 * open or refused with a reason. An accepted web address comes back letter for letter, upper case
 * included, while a store link is rewritten to the store's web page. A last test covers how links
 * are written to the log.
 */
#include "platform/sdk/webview/link_check.h"

#include <gtest/gtest.h>

#include <string>

namespace td::webview {
namespace {

struct LinkCase {
    std::string link;
    std::string opened;  // empty: refused
};

class LinkCheckTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCheckTable, OpensOnlyPlainWebAddresses) {
    const LinkCase& c = GetParam();
    const LinkCheck check = CheckLink(c.link);
    if (c.opened.empty()) {
        // The message reads *check.url only when this check fails, which is when url holds a
        // value.
        EXPECT_FALSE(check.url) << "opened " << *check.url;
        EXPECT_FALSE(check.refusal.empty());
    } else {
        ASSERT_TRUE(check.url) << check.refusal;
        EXPECT_EQ(*check.url, c.opened);
    }
}

// 24 characters of ordinary address and 2100 more, 2124 in all and none of them forbidden by
// itself, so length is what refuses this row.
const std::string kLong = "https://corvane.example/" + std::string(2100, 'a');

// Some rows differ from an accepted one in a single point: %20 passes but %zz and %4 do not, since
// two hex digits must follow the percent sign, and port 8080 passes but an empty or eight-digit
// port does not. The row with the NUL gives its length, 25, because a plain literal would end
// before the NUL and test only the 24 characters in front of it.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkCheckTable,
    ::testing::Values(
        // accepted
        LinkCase{"https://corvane.example/games", "https://corvane.example/games"},
        LinkCase{"http://127.0.0.1:8080/exit.html", "http://127.0.0.1:8080/exit.html"},
        LinkCase{"HTTPS://Corvane.example/a?b=1&c=%20d#top",
                 "HTTPS://Corvane.example/a?b=1&c=%20d#top"},
        LinkCase{"market://details?id=com.corvane.citytaxi",
                 "https://play.google.com/store/apps/details?id=com.corvane.citytaxi"},
        // other schemes and file paths
        LinkCase{"file:///etc/passwd", ""}, LinkCase{"/etc/passwd", ""},
        LinkCase{"../../prefs.db", ""}, LinkCase{"C:\\Windows\\system32", ""},
        LinkCase{"javascript:alert(1)", ""}, LinkCase{"data:text/html,hi", ""},
        LinkCase{"intent://scan#Intent;end", ""}, LinkCase{"ftp://corvane.example/", ""},
        LinkCase{"corvane.example/games", ""}, LinkCase{"https:corvane.example", ""},
        LinkCase{"", ""},
        // quotes, spaces, newlines and shell characters
        LinkCase{"https://corvane.example/\"; rm -rf ~", ""},
        LinkCase{"https://corvane.example/'$(id)'", ""},
        LinkCase{"https://corvane.example/`id`", ""}, LinkCase{"https://corvane.example/a b", ""},
        LinkCase{"https://corvane.example/\nhttps://x", ""},
        LinkCase{"https://corvane.example/\r", ""}, LinkCase{"https://corvane.example/\t", ""},
        LinkCase{"https://corvane.example/a;b", ""}, LinkCase{"https://corvane.example/a|b", ""},
        LinkCase{"https://corvane.example/a>b", ""}, LinkCase{"https://corvane.example/a\\b", ""},
        LinkCase{"https://corvane.example/${HOME}", ""},
        LinkCase{"https://corvane.example/(x)", ""},
        LinkCase{std::string("https://corvane.example/\0x", 25), ""},
        LinkCase{"https://corvane.example/\xc3\xa9", ""},
        // addresses that are not what they look like
        LinkCase{"https://", ""}, LinkCase{"https:///path", ""}, LinkCase{"https://:80/", ""},
        LinkCase{"https://bank.example@evil.example/", ""}, LinkCase{"https://-x.example/", ""},
        LinkCase{"https://a..example/", ""}, LinkCase{"https://corvane.example:99999999/", ""},
        LinkCase{"https://corvane.example:/", ""}, LinkCase{"https://corvane.example/%zz", ""},
        LinkCase{"https://corvane.example/%4", ""}, LinkCase{kLong, ""},
        // store links must name a package
        LinkCase{"market://details?id=", ""},
        LinkCase{"market://details?id=com.x&url=file:///", ""},
        LinkCase{"market://details?id=.com", ""}, LinkCase{"market://search?q=drift", ""}));

// The backslash is written out as well as the newline, so \x0a in the log stands for a newline and
// not for four characters of the link. Of 200 characters 160 are kept, plus three dots.
TEST(LoggableLink, ControlCharactersAreWrittenOutAndLongLinksCut) {
    EXPECT_EQ(LoggableLink("https://a.example/\nx\\y"), "https://a.example/\\x0ax\\x5cy");
    EXPECT_EQ(LoggableLink(std::string(200, 'a')), std::string(160, 'a') + "...");
}

}  // namespace
}  // namespace td::webview
