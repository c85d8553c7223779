/// Texts turned into other texts and back: percent escapes, hexadecimal, and lists of keys and values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw::sptools {

using TextMap = std::map<std::string, std::string>;

/// Percent-encodes "&", "=", "+", blanks and control characters.
std::string escape(std::string_view text);

/// Every byte as "%%" and two digits.
std::string escapeall(std::string_view text);
std::string unescape(std::string_view text);

std::string StrtoHex(std::string_view text);

/// An odd last digit is dropped. Nothing when a pair is no hexadecimal number.
std::optional<std::string> HextoStr(std::string_view hex);

/// Exclusive-or with the repeated key, in hexadecimal. It hides a text from a glance, no more.
std::string Encrypt(std::string_view key, std::string_view text);

struct KeyValue {
    std::string key, value;

    bool operator==(const KeyValue&) const = default;
};

/// "a:1,b:2", each entry cut at its first colon. One without a colon is skipped, leaves its place empty, or
/// is stored whole under its first two characters.
TextMap decodeTable(std::string_view text);
std::vector<std::optional<KeyValue>> decodeTable2(std::string_view text);
TextMap decodeEquipeditemTable(std::string_view text);

/// The values, joined by commas.
std::string encodeEquipeditem(const TextMap& table);

/// Every "key=value" among words parted by white space.
TextMap TQLoadString(std::string_view text);

}  // namespace bw::sptools
