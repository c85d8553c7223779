#include "common/core/text_codecs.h"

#include "common/core/sptools.h"

#include <fmt/format.h>

#include <cctype>
#include <sstream>

namespace bw::sptools {
namespace {

std::string hexOf(char byte) {
    return fmt::format("{:02X}", static_cast<unsigned char>(byte));
}

/// The byte that the first two characters spell.
std::optional<char> byteOf(std::string_view digits) {
    const auto isDigit = [&](std::size_t i) { return std::isxdigit(static_cast<unsigned char>(digits[i])); };
    if (digits.size() < 2 || !isDigit(0) || !isDigit(1)) return std::nullopt;
    return static_cast<char>(std::stoi(std::string(digits.substr(0, 2)), nullptr, 16));
}

std::optional<KeyValue> entryOf(std::string_view entry) {
    const Texts fields = *split(":", entry, 2);
    if (fields.size() < 2) return std::nullopt;
    return KeyValue{fields[0], fields[1]};
}

}  // namespace

std::string escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool special =
            c == '&' || c == '=' || c == '+' || c == ' ' || std::iscntrl(static_cast<unsigned char>(c));
        out += special ? '%' + hexOf(c) : std::string(1, c);
    }
    return out;
}

std::string escapeall(std::string_view text) {
    std::string out;
    for (const char c : text) out += "%%" + hexOf(c);
    return out;
}

std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto escaped = text[i] == '%' ? byteOf(text.substr(i + 1)) : std::nullopt;
        out += escaped.value_or(text[i] == '+' ? ' ' : text[i]);
        if (escaped) i += 2;
    }
    return out;
}

std::string StrtoHex(std::string_view text) {
    std::string hex;
    for (const char c : text) hex += hexOf(c);
    return hex;
}

std::optional<std::string> HextoStr(std::string_view hex) {
    std::string text;
    for (; hex.size() >= 2; hex.remove_prefix(2)) {
        const auto byte = byteOf(hex);
        if (!byte) return std::nullopt;
        text += *byte;
    }
    return text;
}

std::string Encrypt(std::string_view key, std::string_view text) {
    if (key.empty()) throw std::invalid_argument("Encrypt needs a key");
    std::string mixed(text);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<char>(mixed[i] ^ key[i % key.size()]);
    return StrtoHex(mixed);
}

TextMap decodeTable(std::string_view text) {
    TextMap table;
    for (const auto& entry : decodeTable2(text)) {
        if (entry) table[entry->key] = entry->value;
    }
    return table;
}

std::vector<std::optional<KeyValue>> decodeTable2(std::string_view text) {
    std::vector<std::optional<KeyValue>> entries;
    for (const std::string& entry : splitString(text, ",")) entries.push_back(entryOf(entry));
    return entries;
}

TextMap decodeEquipeditemTable(std::string_view text) {
    TextMap table;
    for (const std::string& entry : splitString(text, ",")) {
        if (entry.empty()) continue;
        const auto [key, value] = entryOf(entry).value_or(KeyValue{entry.substr(0, 2), entry});
        table[key] = value;
    }
    return table;
}

std::string encodeEquipeditem(const TextMap& table) {
    std::vector<std::string_view> values;
    for (const auto& [key, value] : table) values.push_back(value);
    return fmt::format("{}", fmt::join(values, ","));
}

TextMap TQLoadString(std::string_view text) {
    TextMap table;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) {
        for (auto equals = word.find('=', 1); equals < word.size() - 1; equals = word.find('=', equals + 1)) {
            const auto start = word.find_last_of("^=", equals - 1) + 1;
            if (start == equals) continue;
            table[word.substr(start, equals - start)] = word.substr(equals + 1);
            break;
        }
    }
    return table;
}

}  // namespace bw::sptools
