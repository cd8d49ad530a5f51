// Hostile and broken texts parse to a clear failure or to a document whose
// values are safe to read; none crashes, expands entities or runs long.

#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/xml/xml_parse_job.h"

namespace td {
namespace {

// Reserves the full length first, so that appending a short piece 200,000 times does not keep
// reallocating.
std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(XmlDocument, ReadsElementsAndAttributes) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(R"(<?xml version="1.0"?><GameData><Coins RateCoins=" 25 "/>
        <Desc RateDesc="Rate &amp; win &#x263A;"/></GameData>)"))
        << doc.error();
    XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "GameData");
    // The spaces around 25 are kept: trimming is left to whoever reads the number.
    EXPECT_EQ(root.child("Coins").attribute("RateCoins"), " 25 ");
    // The named entity and the character reference are both decoded, and U+263A comes back as its
    // three UTF-8 bytes.
    EXPECT_EQ(root.child("Desc").attribute("RateDesc"), "Rate & win \xE2\x98\xBA");
    EXPECT_FALSE(root.child("Nothing"));
    // A missing child can still be asked for an attribute and answers with absence, so lookups can
    // be chained without a check at each step.
    EXPECT_FALSE(root.child("Nothing").attribute("x"));
    EXPECT_FALSE(root.child("Coins").attribute("ShareCoins"));
    EXPECT_FALSE(root.child("coins")) << "names compare as written";
}

TEST(XmlDocument, BrokenTextsFailWithAReason) {
    // 200,000 levels come to 1.4 million bytes of tags. Parsing and freeing such a tree must not
    // run out of stack, and the depth alone must not be a reason to refuse it.
    const std::string deep = Repeat("<a>", 200000) + Repeat("</a>", 200000);
    struct Case {
        const char* name;
        std::string text;
    };
    // In the last case the padding alone is kMaxBytes long, so the tags around it carry the text
    // over the limit although it is well formed.
    const Case cases[] = {
        {"empty", ""},
        {"blank", "   \n"},
        {"not XML", "{\"AdDelay\": 30}"},
        {"plain words", "Service Unavailable"},
        {"truncated", "<GameData><Coins RateCoins=\"25\"/><Desc RateDe"},
        {"unclosed root", "<GameData><Coins/>"},
        {"two roots", "<GameData/><GameData/>"},
        {"mismatched", "<GameData></games>"},
        {"deeply nested, unclosed", Repeat("<a>", 100000)},
        {"larger than allowed",
         "<GameData>" + std::string(XmlDocument::kMaxBytes, ' ') + "</GameData>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.text));
        EXPECT_FALSE(doc.error().empty());
        // After a failure the root tests false and can still be searched, so a caller that skips
        // the result of Parse finds nothing rather than half a document.
        EXPECT_FALSE(doc.root());
        EXPECT_FALSE(doc.root().child("Coins"));
    }
    XmlDocument nested;
    EXPECT_TRUE(nested.Parse(deep)) << "deep but well-formed is a document";
    EXPECT_EQ(nested.root().name(), "a");
}

TEST(XmlDocument, FiftyMegabytesAreRefusedUnread) {
    // 50u << 20 is 52,428,800 bytes. The text is not XML and would fail anyway, so the time bound
    // and the wording of the error are what show that its size decided.
    const std::string huge(50u << 20, 'x');
    XmlDocument doc;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(doc.Parse(huge));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_NE(doc.error().find("larger than"), std::string::npos);
}

TEST(XmlDocument, EntitiesOfADocumentTypeAreNeverExpanded) {
    // Each level repeats the one below ten times: lol2 would grow to 30 bytes, lol3 to 300 and
    // lol9 to 3,000. The last entity names a local file, whose content must not turn up in a
    // value.
    const std::string bomb = R"(<?xml version="1.0"?>
<!DOCTYPE GameData [
  <!ENTITY lol "lol">
  <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
  <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
  <!ENTITY lol9 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
  <!ENTITY ext SYSTEM "file:///etc/passwd">
]>
<GameData><Desc RateDesc="&lol9;" ShareDesc="&ext;"/></GameData>)";
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(bomb)) << doc.error();
    XmlElement desc = doc.root().child("Desc");
    // Left as written: a few bytes, nothing read from outside.
    EXPECT_EQ(desc.attribute("RateDesc"), "&lol9;");
    EXPECT_EQ(desc.attribute("ShareDesc"), "&ext;");
}

TEST(XmlDocument, EncodingsAreConvertedOrTheBadValueReadsAsAbsent) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> rateDesc;  // nullopt: the value reads as absent
    };
    // Writes each ASCII character as its own byte followed by a zero, the low-byte-first order
    // that the mark FF FE announces. It is built by a loop because a string made from a plain
    // literal would end at the first zero.
    const std::string utf16le = std::string("\xFF\xFE", 2) + [] {
        std::string out;
        for (char c : std::string("<GameData><Desc RateDesc=\"ok\"/></GameData>")) {
            out += c;
            out += '\0';
        }
        return out;
    }();
    // The same letter is E9 in Latin-1 and C3 A9 in UTF-8, so the declared file is converted,
    // while the undeclared E9 is an incomplete sequence. C0 AF spells 2F, a slash, in two bytes
    // where one is enough, and ED A0 80 spells D800, a surrogate, which UTF-8 does not allow.
    const Case cases[] = {
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF<GameData><Desc RateDesc=\"caf\xC3\xA9\"/></GameData>", "caf\xC3\xA9"},
        {"UTF-16 by its byte order mark", utf16le, "ok"},
        {"declared Latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><GameData><Desc RateDesc=\"caf\xE9\"/>"
         "</GameData>",
         "caf\xC3\xA9"},
        {"Latin-1 bytes in a UTF-8 file", "<GameData><Desc RateDesc=\"caf\xE9\"/></GameData>",
         std::nullopt},
        {"an overlong form", "<GameData><Desc RateDesc=\"\xC0\xAF\"/></GameData>", std::nullopt},
        {"a surrogate", "<GameData><Desc RateDesc=\"\xED\xA0\x80\"/></GameData>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        // Parsing has to succeed for the bad values too: a wrong byte costs that one attribute,
        // not the document.
        ASSERT_TRUE(doc.Parse(c.text)) << doc.error();
        std::optional<std::string_view> value = doc.root().child("Desc").attribute("RateDesc");
        if (c.rateDesc) {
            ASSERT_TRUE(value);
            EXPECT_EQ(*value, *c.rateDesc);
        } else {
            EXPECT_FALSE(value);
        }
    }
}

TEST(XmlDocument, ValidUtf8) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x9A\x97"));
    EXPECT_FALSE(IsValidUtf8("\xF0\x9F\x9A"));      // cut short
    // F4 90 80 80 decodes to 110000 hex, the first value beyond the range.
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\xAF"));      // overlong
    // A continuation byte with no lead byte before it.
    EXPECT_FALSE(IsValidUtf8("\x80"));
}

// The second argument of Start is the size in bytes up to which a text is parsed within the call.
// The large text has over 1.2 million bytes against 1024 and goes to a thread, while the 8 bytes
// of "<games/>" are done when Start returns, as is a short text that fails.
TEST(XmlParseJob, ALargeTextIsParsedOnAThreadOfItsOwn) {
    const std::string text =
        "<GameData>" + Repeat("<Pad a=\"1\"/>", 100000) + "<Coins/></GameData>";
    std::shared_ptr<XmlParseJob> job = XmlParseJob::Start(text, 1024);
    // The deadline keeps a job that never finishes from holding the loop for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!job->isDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(job->succeeded()) << job->document()->error();
    // Coins comes after 100,000 other elements, so finding it shows that the text was read to its
    // end.
    EXPECT_TRUE(job->document()->root().child("Coins"));

    std::shared_ptr<XmlParseJob> small = XmlParseJob::Start("<games/>", 1024);
    EXPECT_TRUE(small->isDone()) << "a small text is parsed at once";
    std::shared_ptr<XmlParseJob> broken = XmlParseJob::Start("<games>", 1024);
    EXPECT_TRUE(broken->isDone());
    EXPECT_FALSE(broken->succeeded());
}

TEST(XmlParseJob, DroppedWhileParsingWaitsForItsThread) {
    const std::string text = "<GameData>" + Repeat("<Pad a=\"1\"/>", 100000) + "</GameData>";
    // A limit of 0 sends the text to a thread, and the test's only reference is dropped in the
    // same statement, most likely with the parse still under way.
    XmlParseJob::Start(text, 0).reset();  // no crash, no thread left behind
}

}  // namespace
}  // namespace td
