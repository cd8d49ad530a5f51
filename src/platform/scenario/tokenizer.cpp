/*
 * Splits one scenario line into tokens from left to right, keeping no state between calls.
 * TokenizeLine handles blanks, comments, punctuation and quoted strings itself and cuts everything
 * else at the next ending character. Such a piece becomes a Bool if it reads true or false, a
 * Number if ParseNumber accepts all of it, and otherwise a Word. The first error ends the scan and
 * is returned with its column, along with the tokens found before it. Token::Spelling goes the
 * other way and quotes a string again for messages.
 */
#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/scenario/token.h"

namespace td::scenario {
namespace {

bool IsSpace(char c) {
    // Counting the carriage return as a space keeps it off the last word of a line that ends in CR
    // LF.
    return c == ' ' || c == '\t' || c == '\r';
}
bool EndsWord(char c) {
    // A quote ends the scan so that TokenizeLine can report it. A # does not, which keeps Flag#2
    // in one piece.
    return IsSpace(c) || c == '(' || c == ')' || c == ',' || c == '"';
}

// Decimal only: optional minus, digits, optional fraction. "1e3" and "0x10"
// stay words so that a typo never reads as a number nobody wrote.
bool ParseNumber(std::string_view text, Token& token) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0, fraction = 0;
    bool dot = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            (dot ? fraction : digits)++;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    if (digits == 0 && fraction == 0) return false;
    // A dot needs a digit after it but none before it: ".5" is a number, "5." stays a word.
    if (dot && fraction == 0) return false;
    // std::from_chars takes a minus but no plus, so a leading plus is cut off first. text[0]
    // exists because at least one digit was counted above.
    std::string_view body = text[0] == '+' ? text.substr(1) : text;
    double value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size()) return false;
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double reads as infinite, so that the line's range
        // check names it; too small reads as zero.
        bool large = text.find_first_of("123456789") < text.find('.');
        // The first nonzero digit decides. In a 1 followed by 400 zeros it stands before any dot,
        // giving infinity; in "0." with 400 zeros and a 1 it comes after the dot, giving zero.
        value = large ? HUGE_VAL : 0.0;
        if (text[0] == '-') value = -value;
    } else if (ec != std::errc()) {
        return false;
    }
    // The token is written only after every check has passed, so a rejected text leaves it as it
    // was.
    token.kind = TokenKind::Number;
    token.number = value;
    // Goes by the spelling and not the value: "2" is an integer, "2.0" is not.
    token.isInteger = !dot;
    return true;
}

}  // namespace

std::string Token::Spelling() const {
    if (kind != TokenKind::String) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

TokenizedLine TokenizeLine(std::string_view line) {
    TokenizedLine out;
    auto fail = [&](size_t at, std::string message) {
        out.error = std::move(message);
        out.errorColumn = static_cast<int>(at) + 1;
        return out;
    };
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        // Reached only where a token would begin, since a # inside a word is consumed by the word
        // loop below.
        if (c == '#') break;  // comment to the end of the line
        Token token;
        token.column = static_cast<int>(i) + 1;
        if (c == '(' || c == ')' || c == ',') {
            token.kind = c == '('   ? TokenKind::OpenParen
                         : c == ')' ? TokenKind::CloseParen
                                    : TokenKind::Comma;
            token.text = std::string(1, c);
            out.tokens.push_back(std::move(token));
            ++i;
            continue;
        }
        if (c == '"') {
            token.kind = TokenKind::String;
            // Keeps the place of the opening quote, which is where an unterminated string is
            // reported.
            size_t start = i++;
            bool closed = false;
            while (i < line.size()) {
                char s = line[i++];
                if (s == '"') {
                    closed = true;
                    break;
                }
                if (s != '\\') {
                    token.text += s;
                    continue;
                }
                // A backslash as the last character leaves closed false, so the line is reported
                // as unterminated.
                if (i >= line.size()) break;
                char e = line[i++];
                switch (e) {
                    case '"':
                        token.text += '"';
                        break;
                    case '\\':
                        token.text += '\\';
                        break;
                    case 'n':
                        token.text += '\n';
                        break;
                    case 't':
                        token.text += '\t';
                        break;
                    default:
                        // i has moved past both the backslash and the character after it, so i - 2
                        // points at the backslash.
                        return fail(i - 2, std::string("unknown escape \\") + e + " in a string");
                }
            }
            if (!closed) return fail(start, "unterminated string");
            if (i < line.size() && !EndsWord(line[i]) && line[i] != '#')
                return fail(i, "a string must be followed by a space");
            // EndsWord accepts a quote, so two strings written against each other, as in "a""b",
            // need this test of their own.
            if (i < line.size() && line[i] == '"')
                return fail(i, "a string must be followed by a space");
            out.tokens.push_back(std::move(token));
            continue;
        }
        size_t start = i;
        while (i < line.size() && !EndsWord(line[i])) ++i;
        if (i < line.size() && line[i] == '"') return fail(i, "a quote inside a word");
        token.text = std::string(line.substr(start, i - start));
        if (token.text == "true" || token.text == "false") {
            token.kind = TokenKind::Bool;
            token.boolean = token.text == "true";
        } else if (!ParseNumber(token.text, token)) {
            token.kind = TokenKind::Word;
        }
        out.tokens.push_back(std::move(token));
    }
    return out;
}

}  // namespace td::scenario
