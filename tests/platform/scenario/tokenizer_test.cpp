/*
 * Cuts single script lines into tokens and compares the result with tables: kind and text for
 * well-formed lines, message and column for malformed ones. A well-formed line is known by its
 * empty error, which is checked before its tokens are looked at. Two single tests cover what the
 * tables leave out, the numeric value of a token and its spelling back into script form.
 */
#include <gtest/gtest.h>

#include "platform/scenario/token.h"

namespace td::scenario {
namespace {

using K = TokenKind;

struct Expected {
    K kind;
    // For a string token this is the content, with the outer quotes gone and the escapes resolved;
    // for a number it is the characters as written.
    std::string text;
};

struct TokenCase {
    std::string line;
    std::vector<Expected> tokens;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class TokenizeWellFormed : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeWellFormed, GivesTheTokens) {
    const TokenCase& c = GetParam();
    TokenizedLine out = TokenizeLine(c.line);
    ASSERT_EQ(out.error, "") << c.line;
    // The loop below indexes both lists by the same i, so it may only start when their sizes
    // agree.
    ASSERT_EQ(out.tokens.size(), c.tokens.size()) << c.line;
    for (size_t i = 0; i < c.tokens.size(); ++i) {
        EXPECT_EQ(out.tokens[i].kind, c.tokens[i].kind) << c.line << " token " << i;
        EXPECT_EQ(out.tokens[i].text, c.tokens[i].text) << c.line << " token " << i;
    }
}

// A # after a space opens a comment, but Flag#2.hit stays one word and a # inside quotes is text.
// Tab and carriage return separate like a space, so a line with a Windows ending gives no extra
// token.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeWellFormed,
    ::testing::Values(
        TokenCase{"", {}}, TokenCase{"   # only a comment", {}},
        TokenCase{"wait 1.5", {{K::Word, "wait"}, {K::Number, "1.5"}}},
        TokenCase{"expect A.b == -3",
                  {{K::Word, "expect"}, {K::Word, "A.b"}, {K::Word, "=="}, {K::Number, "-3"}}},
        TokenCase{
            "expect Flag#2.hit == true # the second flag",
            {{K::Word, "expect"}, {K::Word, "Flag#2.hit"}, {K::Word, "=="}, {K::Bool, "true"}}},
        TokenCase{R"(echo "say \"hi\"\nthen # not a comment")",
                  {{K::Word, "echo"}, {K::String, "say \"hi\"\nthen # not a comment"}}},
        TokenCase{R"(echo "back\\slash" "")",
                  {{K::Word, "echo"}, {K::String, "back\\slash"}, {K::String, ""}}},
        TokenCase{R"(call M.Play("a b",2))",
                  {{K::Word, "call"},
                   {K::Word, "M.Play"},
                   {K::OpenParen, "("},
                   {K::String, "a b"},
                   {K::Comma, ","},
                   {K::Number, "2"},
                   {K::CloseParen, ")"}}},
        // Not decimal numbers: they stay words, to be rejected where a number is due.
        TokenCase{"1e3 0x10 1. .",
                  {{K::Word, "1e3"}, {K::Word, "0x10"}, {K::Word, "1."}, {K::Word, "."}}},
        TokenCase{"\twait\t2\r", {{K::Word, "wait"}, {K::Number, "2"}}}));

// A leading dot is accepted, .5 being 0.5, while the table above keeps "1." a word.
TEST(Tokenize, NumbersKnowWhetherTheyAreWhole) {
    TokenizedLine out = TokenizeLine("3 0.25 -7 .5");
    ASSERT_EQ(out.tokens.size(), 4u);
    EXPECT_TRUE(out.tokens[0].isInteger);
    EXPECT_DOUBLE_EQ(out.tokens[1].number, 0.25);
    EXPECT_FALSE(out.tokens[1].isInteger);
    EXPECT_DOUBLE_EQ(out.tokens[2].number, -7);
    EXPECT_DOUBLE_EQ(out.tokens[3].number, 0.5);
}

struct BadLine {
    std::string line;
    std::string message;  // a fragment of the error
    // Counted from 1. In echo "a\q" the opening quote is column 6 and the backslash column 8. An
    // unterminated string is reported at its opening quote, not at the end of the line.
    int column;
};

void PrintTo(const BadLine& c, std::ostream* os) {
    *os << '[' << c.line << ']';
}

class TokenizeMalformed : public ::testing::TestWithParam<BadLine> {};

TEST_P(TokenizeMalformed, SaysWhatAndWhere) {
    const BadLine& c = GetParam();
    TokenizedLine out = TokenizeLine(c.line);
    EXPECT_NE(out.error.find(c.message), std::string::npos) << c.line << ": " << out.error;
    EXPECT_EQ(out.errorColumn, c.column) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Lines, TokenizeMalformed,
                         ::testing::Values(BadLine{R"(echo "open)", "unterminated string", 6},
                                           BadLine{R"(echo "a\q")", "unknown escape \\q", 8},
                                           BadLine{R"(echo "a"b)", "followed by a space", 9},
                                           BadLine{R"(expect A.b == x"y")", "quote inside a word",
                                                   16},
                                           BadLine{R"(echo "trailing\)", "unterminated", 6}));

// The token's text has lost the outer quotes and the backslashes; Spelling puts both back and
// gives exactly the input.
TEST(Tokenize, SpellingQuotesStringsAgain) {
    TokenizedLine out = TokenizeLine(R"("a \"b\"")");
    ASSERT_EQ(out.tokens.size(), 1u);
    EXPECT_EQ(out.tokens[0].Spelling(), R"("a \"b\"")");
}

}  // namespace
}  // namespace td::scenario
