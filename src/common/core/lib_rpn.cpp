/*
 * Evaluates a formula in three passes: splitExpr cuts it into tokens, toRPN reorders them so that
 * operators follow their operands, and calculateRPN runs the result over a stack of values. The
 * table kOperations drives the last two passes: it says which tokens are operators or functions,
 * how tightly they bind and what they compute. A token that is not in the table, and is no
 * parenthesis or comma, is an operand; its value is looked up as late as the calculation.
 * Mismatched parentheses and missing or surplus operands end in std::invalid_argument.
 */
#include "common/core/lib_rpn.h"

#include "common/core/sptools.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace bw::lib_rpn {
namespace {

constexpr std::string_view kBlanks = " \t\n\r\f\v";
constexpr std::string_view kSigns = "+-*/^()";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kAlphanumerics = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

double number(const Value& value) {
    if (const auto* held = value.as<double>()) return *held;
    throw std::invalid_argument("Attempt to do arithmetic on a truth value!");
}

// A flag and a number both serve as a condition: false and 0 fail it, other values such as -1
// pass.
bool truth(const Value& value) {
    return value != Value(false) && value != Value(0);
}

using Operands = std::span<const Value>;

struct Operation {
    std::string_view token;
    std::size_t operands;
    int precedence;  ///< 0 for a function.
    Value (*apply)(Operands);
    // Lets equal operators to the right be applied first, as goesBefore works out.
    bool rightToLeft = false;
};

// The one-character signs "=", "&", "|" and "~" are missing from kSigns, so tokenLength takes a
// run of them as a single token: "& ~" needs its blank to be read as two operators.
constexpr Operation kOperations[] = {
    {"~", 1, 5, [](Operands v) -> Value { return !truth(v[0]); }},
    {"^", 2, 4, [](Operands v) -> Value { return std::pow(number(v[0]), number(v[1])); }, true},
    {"*", 2, 3, [](Operands v) -> Value { return number(v[0]) * number(v[1]); }},
    {"/", 2, 3, [](Operands v) -> Value { return number(v[0]) / number(v[1]); }},
    {"=", 2, 3, [](Operands v) -> Value { return v[0] == v[1]; }},
    {"&", 2, 3, [](Operands v) -> Value { return truth(v[0]) && truth(v[1]); }},
    {"|", 2, 3, [](Operands v) -> Value { return truth(v[0]) || truth(v[1]); }},
    {"+", 2, 1, [](Operands v) -> Value { return number(v[0]) + number(v[1]); }},
    {"-", 2, 1, [](Operands v) -> Value { return number(v[0]) - number(v[1]); }},
    {"sqrt", 1, 0, [](Operands v) -> Value { return std::sqrt(number(v[0])); }},
    {"sin", 1, 0, [](Operands v) -> Value { return std::sin(number(v[0])); }},
    {"cos", 1, 0, [](Operands v) -> Value { return std::cos(number(v[0])); }},
    {"exp", 1, 0, [](Operands v) -> Value { return std::exp(number(v[0])); }},
};

// Gives null for operands, parentheses and commas; the callers use that to tell them from
// operators.
const Operation* operationOf(std::string_view token) {
    const auto* found = std::ranges::find(kOperations, token, &Operation::token);
    return found == std::end(kOperations) ? nullptr : found;
}

bool isFunction(std::string_view token) {
    return operationOf(token) && operationOf(token)->precedence == 0;
}

// Tells whether an operator on the stack must be output before the next one is pushed. In "5 - 2 -
// 1" the test is 1 >= 1, so the first minus goes first and the result is 2. In "2 ^ 3 ^ 2" it is 4
// >= 5, so the first power waits and the result is 2 ^ 9 = 512. An open parenthesis has no
// operation, so it holds back whatever lies below it.
bool goesBefore(const Operation* waiting, const Operation& next) {
    return waiting && waiting->precedence >= next.precedence + next.rightToLeft;
}

/// Of the token at the start of a text that begins with no blank.
std::size_t tokenLength(std::string_view text) {
    const auto isIn = [&](std::string_view set, std::size_t at) {
        return at < text.size() && set.find(text[at]) != std::string_view::npos;
    };
    if (isIn(kSigns, 0)) return 1;

    // A point belongs to the token when a digit follows it. For "1.5+2", digits is 1 and wordFrom
    // is 2, so the token ends at 3 as "1.5"; for ".5" the word starts at 1. Names consist of
    // letters and digits alone: "a_b" falls into three tokens.
    const std::size_t digits = std::min(text.find_first_not_of(kDigits), text.size());
    const std::size_t wordFrom = isIn(".", digits) && isIn(kDigits, digits + 1) ? digits + 1 : 0;
    if (isIn(kAlphanumerics, wordFrom))
        return std::min(text.find_first_not_of(kAlphanumerics, wordFrom), text.size());

    // Starts at 1 so that a token is never empty, which the loop in splitExpr needs in order to
    // advance.
    std::size_t end = 1;
    while (end < text.size() && !isIn(kSigns, end) && !isIn(kAlphanumerics, end)) ++end;
    return end;
}

// A variable wins over the number that its name may spell. One that holds false is treated like an
// unknown name, and what cannot be read as a number becomes false.
Value operandOf(const std::string& token, const Variables& variables) {
    const auto variable = variables.find(token);
    const bool named = variable != variables.end() && variable->second != Value(false);
    const auto read = named ? variable->second.number() : toNumber(token);
    return read ? Value(*read) : Value(false);
}

}  // namespace

Tokens string_split(std::string_view text, std::string_view separator, Tokens list) {
    if (!separator.empty()) {
        std::ranges::move(sptools::splitString(text, separator), std::back_inserter(list));
        return list;
    }
    // A run of blanks makes one cut, but blanks at either end leave an empty piece there: " a"
    // gives "" and "a". splitExpr passes over such pieces.
    for (auto end = text.find_first_of(kBlanks); end != std::string_view::npos;
         end = text.find_first_of(kBlanks)) {
        list.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(text.find_first_not_of(kBlanks, end), text.size()));
    }
    list.emplace_back(text);
    return list;
}

Tokens splitExpr(std::string_view formula) {
    Tokens tokens;
    for (const std::string& word : string_split(formula)) {
        // The step uses the length of the token that the body has just appended, so the body must
        // append exactly one per round.
        for (std::string_view rest = word; !rest.empty(); rest.remove_prefix(tokens.back().size())) {
            tokens.emplace_back(rest.substr(0, tokenLength(rest)));
        }
    }
    return tokens.empty() ? Tokens{""} : tokens;
}

Tokens toRPN(std::string_view formula) {
    Tokens output, stack;
    // Moves tokens from the top of the stack to the output until the condition fails or the stack
    // is empty.
    const auto popWhile = [&](const auto& condition) {
        for (; !stack.empty() && condition(stack.back()); stack.pop_back()) output.push_back(stack.back());
    };
    // Leaves the parenthesis itself on the stack and tells whether there was one. Without one, the
    // whole stack has gone to the output.
    const auto popToParenthesis = [&] {
        popWhile([](const std::string& top) { return top != "("; });
        return !stack.empty();
    };

    const Tokens tokens = splitExpr(formula);
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        if (isFunction(*token)) {
            // The closing parenthesis is what sends a function to the output, so a function must
            // have an opening one right behind it.
            if (token + 1 == tokens.end() || token[1] != "(")
                throw std::invalid_argument("Attempt to use function as variable!");
            stack.push_back(*token);
        } else if (const Operation* operation = operationOf(*token)) {
            popWhile([&](const std::string& top) { return goesBefore(operationOf(top), *operation); });
            stack.push_back(*token);
        } else if (*token == "(") {
            stack.push_back(*token);
        } else if (*token == ",") {
            // Finishes the argument before the comma; the parenthesis stays for the next argument.
            if (!popToParenthesis()) throw std::invalid_argument("Expected ( before argument separator!");
        } else if (*token == ")") {
            if (!popToParenthesis()) throw std::invalid_argument("Mismatched parentheses!");
            // With the parenthesis gone, a function that stood before it is on top and follows its
            // argument: "sqrt(4) * 1.5 + 2" becomes "4 sqrt 1.5 * 2 +".
            stack.pop_back();
            popWhile(isFunction);
        } else {
            output.push_back(*token);
        }
    }
    // Also flushes the operators still waiting; a parenthesis found here was never closed.
    if (popToParenthesis()) throw std::invalid_argument("Mismatched parentheses!");
    return output;
}

Value calculateRPN(std::string_view formula, const Variables& variables) {
    std::vector<Value> stack;
    for (const std::string& token : toRPN(formula)) {
        const Operation* operation = operationOf(token);
        if (!operation) {
            stack.push_back(operandOf(token, variables));
            continue;
        }
        if (stack.size() < operation->operands) throw std::invalid_argument("Missing operand!");
        // The operands are a view into the stack in the order they were written, so the result
        // must be computed before they are erased.
        const Value result = operation->apply(Operands(stack).last(operation->operands));
        stack.erase(stack.end() - static_cast<std::ptrdiff_t>(operation->operands), stack.end());
        stack.push_back(result);
    }
    // "()" leaves nothing on the stack, and "2 3" leaves two values.
    if (stack.size() != 1)
        throw std::invalid_argument(stack.empty() ? "Missing operand!" : "Operands left over!");
    return stack.back();
}

}  // namespace bw::lib_rpn
