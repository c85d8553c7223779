/*
 * Chooses the language code, loads the texts for it and hands them out with their placeholders
 * filled. The code comes from the save or else from the device's locale, is reduced to the
 * spelling used in file names and is stored in the resource manager, from where files() reads it
 * back. Texts from several files are merged into one map in which later files override earlier
 * ones. A lookup that fails gives an empty text and emits the key through missed.
 */
#include "common/core/mgr_lang.h"

#include "common/core/log.h"
#include "common/core/mgr_res.h"
#include "common/core/mgr_settings.h"
#include "common/core/sptools.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace bw {
namespace {

constexpr const char* kSimplified = "zh";
constexpr const char* kTraditional = "zh-Hant_CN";
constexpr std::string_view kChineseByName = "Chinese (Simplified, PRC)";

bool isOneOf(std::string_view code, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), code) != names.end();
}

bool namesSimplified(std::string_view code) {
    return isOneOf(code, {"zh_CN", "zh-Hans_CN", "zh-Hans-CN"});
}

bool namesTraditional(std::string_view code) {
    return isOneOf(code, {"zh-Hant-HK", "zh-Hant-CN", "zh-Hant_CN", "zh-Hant_HK"});
}

/// A count of exactly one takes the singular; any other number, or a text, the plural.
constexpr std::string_view kOne = "1";

/// Fills "{name}" with the value, and settles each "{name:one/many}" by it. The choices are settled first,
/// so that a value which holds one of them is inserted as it stands.
std::string fillPlaceholder(std::string text, std::string_view name, const std::string& value) {
    // Doubled braces print as one, so the name "1" gives "{1:".
    const std::string choice = fmt::format("{{{}:", name);
    for (auto open = text.find(choice); open != std::string::npos; open = text.find(choice, open)) {
        const auto close = text.find('}', open);
        const auto slash = text.find('/', open);
        // A choice without a slash before its closing brace, or without that brace, stays as it
        // is; the search goes on behind its opening.
        if (close == std::string::npos || slash > close) {
            open += choice.size();
            continue;
        }
        // With "{1} {1:file/files}", the value "1" takes the part before the slash and ends as "1
        // file", while "3" ends as "3 files".
        const auto first = open + choice.size();
        const std::string chosen =
            value == kOne ? text.substr(first, slash - first) : text.substr(slash + 1, close - slash - 1);
        text.replace(open, close + 1 - open, chosen);
        // Continues behind the inserted words, so they are not searched again.
        open += chosen.size();
    }
    return sptools::replaceAll(std::move(text), fmt::format("{{{}}}", name), value);
}

}  // namespace

std::string fillPlaceholders(std::string text, const TextParams& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        // Parameters count from 0 and placeholders from 1. An absent parameter leaves its
        // placeholder standing.
        if (params[i]) text = fillPlaceholder(std::move(text), std::to_string(i + 1), params[i]->text());
    }
    return text;
}

MgrLang::MgrLang(MgrRes& res, const MgrSettings& settings, const Locale& locale, Log& log)
    : res_(res), settings_(settings), locale_(locale), log_(log) {}

void MgrLang::init() {
    // The code becomes part of file names, and the save may have come from anywhere.
    const std::string saved = settings_.getStr("lang");
    // A saved code with a slash or a zero byte is ignored in favour of the locale. The explicit
    // length 2 is needed because the zero byte would otherwise end the set after the slash.
    const bool usable =
        !saved.empty() && saved.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
    // Must be set before load(), whose file names contain it.
    res_.language = chooseCode(usable ? std::optional(saved) : std::nullopt, locale_);
    load();
}

std::string MgrLang::chooseCode(const std::optional<std::string>& saved, const Locale& locale) const {
    std::string code = saved.value_or(locale.language);
    // The plain name of the language does not tell the script, so the country decides: TW and HK
    // take the traditional one, others the simplified. A code that no branch knows, such as "en",
    // passes unchanged.
    if (isOneOf(code, {kChineseByName, "中文"})) {
        code = isOneOf(locale.country, {"TW", "HK"}) ? kTraditional : kSimplified;
    } else if (namesSimplified(code)) {
        code = kSimplified;
    } else if (namesTraditional(code) || isOneOf(code, {"zh-HK", "zh-TW"})) {
        code = kTraditional;
    }
    announce(code);
    return code;
}

// Differs from the base version: the country is not consulted, "zh-HK" and "zh-TW" are not mapped,
// and the result is in lower case, so "zh-Hant-HK" ends as "zh-hant_cn". The code is announced
// after each step.
std::string MgrLangBak::chooseCode(const std::optional<std::string>& saved, const Locale& locale) const {
    announce(saved.value_or("nil"));
    std::string code = saved.value_or(locale.language);
    announce(code);
    if (code == kChineseByName) code = kSimplified;
    announce(code);
    if (namesSimplified(code)) code = kSimplified;
    announce(code);
    if (namesTraditional(code)) code = kTraditional;
    announce(code);
    return sptools::lowerCase(code);
}

void MgrLang::announce(std::string_view code) const {
    log_.print(fmt::format("current lang\t{}", code));
}

void MgrLang::load() {
    strings_.clear();
    res_.rescan();
    std::vector<std::string> resolved;
    // Keeps the order of files(), since the next loop matches names and paths by index.
    for (const std::string& name : files()) resolved.push_back(res_.getFileName(name));

    for (std::size_t i = 0; const std::string& name : files()) {
        // A file that a later name resolves to as well would only be overridden by itself.
        const auto rest = resolved.begin() + static_cast<std::ptrdiff_t>(++i);
        // rest begins behind the current entry, so of several names with the same path the last
        // one is read, which keeps its place in the override order.
        if (std::find(rest, resolved.end(), *std::prev(rest)) != resolved.end()) continue;

        const auto texts = res_.readObjfromFile(name);
        // A missing or unsuitable file is passed over, and the texts loaded so far stay.
        if (!texts || !texts->is_object()) continue;
        for (const auto& [key, text] : texts->items()) {
            // Entries that are no strings are skipped and leave an earlier text for the key in
            // force.
            if (text.is_string()) strings_[key] = sptools::replaceAll(text.get<std::string>(), "<br>", "\n");
        }
    }
}

const std::string& MgrLang::getLang() const {
    return res_.language;
}

const std::string& MgrLang::country() const {
    return locale_.country;
}

std::vector<std::string> MgrLang::files() const {
    // The order is the precedence: files for the chosen language come after the general ones and
    // win.
    return {"lang/lang.jsn", "lang/clang.jsn", "lang/lang_" + getLang() + ".jsn",
            "lang/clang_" + getLang() + ".jsn"};
}

std::string MgrLang::_getString(std::string_view key) const {
    if (const auto found = strings_.find(key); found != strings_.end()) return found->second;
    missed.emit(key);
    return "";
}

std::string MgrLang::getString(std::string_view key, const TextParams& params) const {
    return fillPlaceholders(_getString(key), params);
}

std::string MgrLang::getNamedString(std::string_view key, const NamedParams& params) const {
    std::string text = _getString(key);
    for (const auto& [name, value] : params) text = fillPlaceholder(std::move(text), name, value.text());
    return text;
}

std::string MgrLang::firstKey(const std::vector<std::string>& keys) const {
    const auto found =
        std::ranges::find_if(keys, [this](const std::string& key) { return stringExists(key); });
    if (found != keys.end()) return *found;
    // When none exists, the first key is returned, so looking it up reports that one as missed.
    return keys.empty() ? "" : keys.front();
}

}  // namespace bw
