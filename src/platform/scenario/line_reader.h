#pragma once
// Reading the tokens of one scenario line from left to right, for the parser
// and its command table. A mismatch throws LineError (with the column of the
// token at fault), caught once per line by ParseScript.

#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/address.h"
#include "platform/scenario/extension.h"
#include "platform/scenario/script.h"
#include "platform/scenario/token.h"

namespace td::scenario {

struct LineError {
    int column;
    std::string message;
};

// "1.5", "3600": a bound as a message writes it.
std::string FormatNumber(double n);

class LineReader {
  public:
    // `lineLength` places the column of "missing ..." just past the end.
    LineReader(const std::vector<Token>& tokens, int lineLength)
        : tokens_(tokens), end_(lineLength + 1) {}

    bool AtEnd() const { return pos_ >= tokens_.size(); }
    size_t remaining() const { return tokens_.size() - pos_; }
    const Token& Peek() const { return tokens_[pos_]; }
    int Column() const { return AtEnd() ? end_ : tokens_[pos_].column; }
    const std::vector<Token>& tokens() const { return tokens_; }
    size_t position() const { return pos_; }

    [[noreturn]] void Fail(std::string message) const { throw LineError{Column(), message}; }
    // Reports at the token just read.
    [[noreturn]] void Back(std::string message) const {
        throw LineError{tokens_[pos_ - 1].column, message};
    }

    const Token& Next(std::string_view what);
    std::string Word(std::string_view what);
    std::string WordOrString(std::string_view what);
    std::string String(std::string_view what);
    double Number(std::string_view what, bool allowNegative = false);
    // A number within ±max (0..max unless signed), named in the message.
    double Bounded(std::string_view what, double max, std::string_view unit,
                   bool allowNegative = false);
    Address Reference(std::string_view what);
    CompareOp Op();
    Operand ValueOperand();
    // A literal value of the game (number, string, boolean), range-checked.
    Value Literal(const Token& t) const;
    void End() const;

    // Reads the arguments of `command` by their specs. A Rest spec takes the
    // remaining tokens into `rest` when `takeRest`, else leaves them unread.
    CommandArgs Read(std::string_view command, const std::vector<ArgSpec>& specs, bool takeRest);

  private:
    const std::vector<Token>& tokens_;
    size_t pos_ = 0;
    int end_;
};

// The space-separated spelling of tokens [from, to).
std::string JoinText(const std::vector<Token>& tokens, size_t from, size_t to);

}  // namespace td::scenario
