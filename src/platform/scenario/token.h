#pragma once
// Tokens of one scenario line. Tokens are separated by spaces; a `#` at the
// start of a token opens a comment (inside a word it addresses an instance:
// `Flag#2`); strings are double-quoted with \" \n \t \\ escapes; `(`, `)` and
// `,` stand alone so that `Menu.Play("a b", 2)` needs no spaces.

#include <string>
#include <string_view>
#include <vector>

namespace td::scenario {

enum class TokenKind { Word, String, Number, Bool, OpenParen, CloseParen, Comma };

struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;        // words: as written; strings: unescaped content
    double number = 0;       // Number
    bool isInteger = false;  // Number written without a fraction
    bool boolean = false;    // Bool
    int column = 0;          // 1-based, for messages

    bool IsWord(std::string_view w) const { return kind == TokenKind::Word && text == w; }
    // The token as it reads in a message: strings quoted again.
    std::string Spelling() const;
};

struct TokenizedLine {
    std::vector<Token> tokens;
    std::string error;  // empty when the line is well formed
    int errorColumn = 0;
};

TokenizedLine TokenizeLine(std::string_view line);

}  // namespace td::scenario
