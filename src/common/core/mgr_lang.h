/// The language, and its texts by key.
#pragma once

#include "common/core/value.h"
#include "platform/base/signal.h"

#include <map>
#include <vector>

namespace bw {

class Log;
class MgrRes;
class MgrSettings;
struct Locale;

/// The values for "{1}", "{2}" and so on. An absent one leaves its placeholder in place.
using TextParams = std::vector<std::optional<Value>>;

/// The values for placeholders such as "{app_name}".
using NamedParams = std::map<std::string, Value>;

/// Fills the numbers in turn, so a value that holds a later placeholder is filled as well. "{1:cell/cells}"
/// stands for the word that suits the count that fills "{1}": the first for 1, the second for any other.
std::string fillPlaceholders(std::string text, const TextParams& params);

class MgrLang {
public:
    MgrLang(MgrRes& res, const MgrSettings& settings, const Locale& locale, Log& log);
    virtual ~MgrLang() = default;

    /// Decides the language, from the player's choice or else the device, and loads its texts.
    void init();

    /// Reads the language files again.
    void load();

    /// "en", "zh", "zh-Hant_CN", or the device's own code.
    const std::string& getLang() const;
    const std::string& country() const;
    std::vector<std::string> files() const;
    const std::map<std::string, std::string, std::less<>>& strings() const { return strings_; }

    bool stringExists(std::string_view key) const { return strings_.contains(key); }

    /// The empty text for a key that is missing.
    std::string _getString(std::string_view key) const;
    std::string getString(std::string_view key, const TextParams& params = {}) const;
    std::string getNamedString(std::string_view key, const NamedParams& params) const;

    /// The first of the keys that has a text, for use in the calls above.
    std::string firstKey(const std::vector<std::string>& keys) const;

    /// A key was asked for that has no text. Content checks listen to this.
    mutable Signal<std::string_view> missed;

protected:
    /// From what the player chose or the device reports, to the code that files are named by.
    virtual std::string chooseCode(const std::optional<std::string>& saved, const Locale& locale) const;
    void announce(std::string_view code) const;

private:
    MgrRes& res_;
    const MgrSettings& settings_;
    const Locale& locale_;
    Log& log_;
    std::map<std::string, std::string, std::less<>> strings_;
};

/// The older rules for the language code, which know fewer names and give lower case.
class MgrLangBak final : public MgrLang {
public:
    using MgrLang::MgrLang;

private:
    std::string chooseCode(const std::optional<std::string>& saved, const Locale& locale) const override;
};

}  // namespace bw
