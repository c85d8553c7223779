/// The lists that the record keeps as texts: entries between bars, each with a few fields.
#pragma once

#include "common/core/sptools.h"
#include "common/core/tinyutils.h"

namespace bw::saved_list {

/// One entry, cut into its fields. A field that it lacks reads as the empty text.
class Fields {
public:
    Fields(std::string_view entry, std::string_view separator)
        : fields_(sptools::splitString(entry, separator)) {}

    std::string text(std::size_t index) const { return index < fields_.size() ? fields_[index] : ""; }

    /// 0 for what is no number.
    double number(std::size_t index) const { return toNumber(text(index)).value_or(0); }

private:
    sptools::Texts fields_;
};

/// Empty entries are left out.
inline std::vector<Fields> read(std::string_view text, std::string_view separator) {
    std::vector<Fields> entries;
    for (const std::string& entry : sptools::splitString(text, "|")) {
        if (!entry.empty()) entries.emplace_back(entry, separator);
    }
    return entries;
}

/// `fieldsOf` gives an entry's fields as a `std::vector<Value>`.
template <class Entry, class FieldsOf>
std::string write(const std::vector<Entry>& entries, std::string_view separator, FieldsOf fieldsOf) {
    std::vector<Value> texts;
    texts.reserve(entries.size());
    for (const Entry& entry : entries) texts.emplace_back(tinyutils::list2Str(fieldsOf(entry), separator));
    return tinyutils::list2Str(texts, "|");
}

/// For the lists that are only row numbers. Those only grow, and begin with a bar: "|3|7".
inline bool holdsNumber(std::string_view text, int number) {
    for (const std::string& entry : sptools::splitString(text, "|")) {
        if (toNumber(entry) == number) return true;
    }
    return false;
}

inline std::string withNumber(const std::string& text, int number) {
    return text + '|' + std::to_string(number);
}

/// Positions count from 1; null where there is none.
template <class Entry>
Entry* at(std::vector<Entry>& entries, int position) {
    return position >= 1 && position <= std::ssize(entries) ? &entries[position - 1] : nullptr;
}

/// False where there is none.
template <class Entry>
bool eraseAt(std::vector<Entry>& entries, int position) {
    if (!at(entries, position)) return false;
    entries.erase(entries.begin() + position - 1);
    return true;
}

}  // namespace bw::saved_list
