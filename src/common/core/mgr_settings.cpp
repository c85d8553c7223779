#include "common/core/mgr_settings.h"

#include "common/core/cfg.h"
#include "common/core/enc.h"
#include "common/core/log.h"
#include "platform/platform.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace bw {
namespace {

constexpr std::string_view kFirstBackup = "settings_bak1.jsn";
constexpr std::string_view kSecondBackup = "settings_bak2.jsn";
constexpr std::string_view kFixedPath = "/data/0/user/";
constexpr std::string_view kCounter = "sync_ver";
constexpr std::string_view kGrant = "remote_update";

std::error_code renamed(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

/// Made anew, so that nothing planted at its name receives the save, and read back whole.
std::error_code writeDraft(const fs::path& draft, std::string_view text, Sync sync) {
    // A folder there would hold up every save to come.
    std::error_code error = entryAt(draft) == Entry::folder ? moveAside(draft) : std::error_code();
    if (!error) error = createFile(draft, text, sync);
    if (!error && readFile(draft, Links::refuse) != text) error = std::make_error_code(std::errc::io_error);
    return error;
}

/// Whole under another name, read back, and only then renamed: the file is at every moment the old save or
/// the new one, and never a new one that the disk took wrongly.
std::error_code writeChecked(const fs::path& file, std::string_view text, Sync sync) {
    const fs::path draft = fs::path(file) += ".new";
    std::error_code error = writeDraft(draft, text, sync);
    // Unsynced, the draft needs no name of its own on the way: it is renamed only once it reads back whole.
    if (!error) error = sync == Sync::yes ? renamed(draft, file) : replaceFile(draft, file);
    if (error) {
        removeFile(draft);
    } else if (sync == Sync::yes) {
        // The save is whole under its name by now; the folder's sync keeps the name through a power cut.
        static_cast<void>(syncFolder(file.parent_path()));
    }
    return error;
}

/// The counter as a whole number within its range, which a save from elsewhere may not keep to.
double counterOf(const SaveTable& table) {
    const double counter = valueIn(table, kCounter).value_or(0).number().value_or(0);
    constexpr auto kHighest = static_cast<double>(MgrSettings::kHighestCounter);
    return std::isnan(counter) ? 0 : std::clamp(std::floor(counter), 0.0, kHighest);
}

double nextCounter(const SaveTable& table) {
    return std::min(counterOf(table) + 1, static_cast<double>(MgrSettings::kHighestCounter));
}

/// Gives the line for the log when it changed the counter.
std::optional<std::string> holdCounter(SaveTable& table) {
    const auto found = table.find(kCounter);
    const auto counter = found == table.end() ? std::nullopt : found->second.number();
    if (!counter || *counter == counterOf(table)) return std::nullopt;
    const double within = counterOf(table);
    std::string line =
        fmt::format("{}: {} is now {}", kCounter, found->second.text(), static_cast<std::int64_t>(within));
    found->second = within;
    return line;
}

/// Through one open, which follows no link, and never beyond the largest save: a file of many GB would not
/// fit in memory, and is not read at all.
FileRead readSave(const fs::path& file) {
    return readFileWithin(file, MgrSettings::kLargestSave, Links::refuse);
}

constexpr std::string_view kTooLarge = "it is larger than any save can be";

}  // namespace

MgrSettings::Batch::Batch(MgrSettings& store)
    : store_(store), undoFrom_(store.undo_.size()), exceptions_(std::uncaught_exceptions()) {
    ++store_.batchDepth_;
}

MgrSettings::Batch::~Batch() {
    if (std::uncaught_exceptions() > exceptions_) {
        for (auto& undo = store_.undo_; undo.size() > undoFrom_; undo.pop_back()) {
            auto& [key, before] = undo.back();
            store_.settings_.erase(key);
            if (before) store_.settings_.emplace(key, std::move(*before));
        }
        store_.replaced.emit();
    }
    if (--store_.batchDepth_ > 0) return;
    const auto owed = std::exchange(store_.owedSave_, std::nullopt);
    if (owed && !store_.undo_.empty()) store_.save(*owed);
    store_.undo_.clear();
}

MgrSettings::MgrSettings(Platform& platform, const Cfg& cfg, Log& log)
    : platform_(platform), cfg_(cfg), log_(log), mainFile_(documentsFile(kFileName)) {}

void MgrSettings::init() {
    firstBackupTime_ = secondBackupTime_ = platform_.loop.now();
    load();
    incInt("launchTimes");
}

void MgrSettings::set(std::string_view key, std::optional<Value> value) {
    if (key.empty()) return;
    if (const auto* number = value ? value->as<double>() : nullptr; number && !std::isfinite(*number)) {
        throw std::invalid_argument(fmt::format("cannot save {} as \"{}\"", *number, key));
    }
    put(key, std::move(value));
    changed({60s, 140s});
}

void MgrSettings::setInt(std::string_view key, const std::optional<Value>& value) {
    set(key, value && value->as<double>() ? *value : 0);
}

void MgrSettings::clear() {
    replace({});
    changed({5s, 32s});
}

const Value* MgrSettings::find(std::string_view key) const {
    const auto found = settings_.find(key);
    return found == settings_.end() ? nullptr : &found->second;
}

std::optional<Value> MgrSettings::get(std::string_view key) const {
    return valueIn(settings_, key);
}

std::string MgrSettings::getStr(std::string_view key) const {
    const Value* value = find(key);
    return value ? value->text() : "";
}

double MgrSettings::getInt(std::string_view key) const {
    const Value* value = find(key);
    return value ? value->number().value_or(0) : 0;
}

bool MgrSettings::getBool(std::string_view key) const {
    const Value* value = find(key);
    return value && value->flag();
}

const std::string& MgrSettings::getKey() const {
    return platform_.device.deviceId;
}

void MgrSettings::put(std::string_view key, std::optional<Value> value) {
    if (batchDepth_ > 0) undo_.emplace_back(key, get(key));
    if (value) {
        settings_.insert_or_assign(std::string(key), std::move(*value));
    } else if (const auto found = settings_.find(key); found != settings_.end()) {
        settings_.erase(found);
    }
}

void MgrSettings::replace(SaveTable table) {
    while (!settings_.empty()) put(std::string(settings_.begin()->first), std::nullopt);
    for (auto& entry : table) put(entry.first, std::move(entry.second));
    replaced.emit();
}

void MgrSettings::changed(BackupAges ages) {
    put(kCounter, nextCounter(settings_));
    if (batchDepth_ > 0) {
        owedSave_ = ages;
    } else {
        save(ages);
    }
}

void MgrSettings::save(BackupAges ages) {
    write(mainFile_, Sync::no);
    const Millis now = platform_.loop.now();
    if (passed(now, firstBackupTime_ + ages.first)) {
        saveTo1(kFirstBackup);
        saveTo(kFirstBackup);
        firstBackupTime_ = now;
    } else if (passed(now, secondBackupTime_ + ages.second)) {
        saveTo(kSecondBackup);
        secondBackupTime_ = now;
    }
}

void MgrSettings::flush() {
    write(mainFile_, Sync::yes);
}

fs::path MgrSettings::documentsFile(std::string_view fileName) const {
    return platform_.files.path(Dir::documents, fileName);
}

fs::path MgrSettings::fixedFile(std::string_view fileName) const {
    return platform_.files.path(Dir::root, fmt::format("{}{}", kFixedPath, fileName));
}

bool MgrSettings::saveTo(std::string_view fileName) {
    return writeNext(documentsFile(fileName), Sync::yes);
}

bool MgrSettings::saveTo1(std::string_view fileName) {
    return writeNext(fixedFile(fileName), Sync::yes);
}

bool MgrSettings::writeNext(const fs::path& file, Sync sync) {
    const auto counter = get(kCounter);
    put(kCounter, nextCounter(settings_));
    if (write(file, sync)) return true;
    put(kCounter, counter);
    return false;
}

bool MgrSettings::write(const fs::path& file, Sync sync) {
    put("key", getKey());
    std::string text = encodeSave(settings_);
    if (cfg_.scramblesSaves()) text = enc::toFileForm(text);

    // What is no file is put aside as well, whether or not a load met it: a rename over a folder would
    // fail at every save, and one over a link would lose it without a word.
    const Entry there = entryAt(file);
    const bool aside = unreadable_.contains(file) || (there != Entry::none && there != Entry::file);
    if (aside && there != Entry::file && !unreadable_.contains(file)) {
        log_.error("cannot save over", file.string(), fmt::format("it is {}", describe(there)));
    }
    std::error_code error;
    if (aside && !(error = moveAside(file))) unreadable_.erase(file);
    if (!error) error = writeChecked(file, text, sync);

    if (!error) {
        failing_.erase(file);
    } else if (failing_.insert(file).second) {
        log_.error("cannot save", file.string(), error.message());
    }
    return !error;
}

void MgrSettings::holdToBounds(Bounds bounds) {
    bounds_ = std::move(bounds);
    holdNow(loadedFrom_.empty() ? "the save" : loadedFrom_);
}

void MgrSettings::holdNow(std::string_view source) {
    SaveTable held = settings_;
    holdWithin(held, source);
    if (held == settings_) return;
    for (auto& [key, value] : held) {
        if (const Value* now = find(key); !now || *now != value) put(key, std::move(value));
    }
    std::vector<std::string> gone;
    for (const auto& entry : settings_) {
        if (!held.contains(entry.first)) gone.push_back(entry.first);
    }
    for (const std::string& key : gone) put(key, std::nullopt);
    replaced.emit();
    changed({60s, 140s});
}

void MgrSettings::holdWithin(SaveTable& table, std::string_view source) {
    std::vector<std::string> held;
    if (auto counter = holdCounter(table)) held.push_back(std::move(*counter));
    if (bounds_) std::ranges::move(bounds_(table), std::back_inserter(held));
    for (const std::string& line : held) log_.error("held to what play can make", source, line);
}

void MgrSettings::load() {
    unreadable_.clear();
    loadedFrom_.clear();
    if (read(mainFile_) || loadFrom(kFirstBackup) || loadFrom(kSecondBackup) || loadFrom1(kFirstBackup))
        return;
    replace({});
    constexpr std::size_t kSources = 4;
    if (unreadable_.size() == kSources) changed({23s, 67s});
}

bool MgrSettings::loadFrom(std::string_view fileName) {
    return read(documentsFile(fileName));
}

bool MgrSettings::loadFrom1(std::string_view fileName) {
    return read(fixedFile(fileName));
}

bool MgrSettings::read(const fs::path& file) {
    const Entry there = entryAt(file);
    if (there == Entry::none) return false;
    std::string problem;
    std::optional<SaveTable> table;
    if (there != Entry::file) {
        // Never opened: a pipe would hold the start up, and a link may lead anywhere.
        problem = fmt::format("it is {}", describe(there));
    } else if (const FileRead read = readSave(file); read.tooLarge()) {
        problem = kTooLarge;
    } else if (!(table = decodeSave(read.bytes.value_or("")))) {
        problem = "it does not decode";
    } else if (!isSave(*table)) {
        problem = "it is no save of this game";
    }
    if (!problem.empty()) {
        log_.error("cannot read the save", file.string(), problem);
        unreadable_.insert(file);
        return false;
    }
    loadedFrom_ = file.string();
    holdWithin(*table, loadedFrom_);
    replace(std::move(*table));
    return true;
}

fs::path MgrSettings::tempFile() const {
    return platform_.files.path(Dir::temp, kFileName);
}

fs::path MgrSettings::clearedTempFile() const {
    const fs::path file = tempFile();
    // A folder at its name would hold up every exchange to come.
    if (entryAt(file) == Entry::folder) static_cast<void>(moveAside(file));
    removeFile(file);
    return file;
}

bool MgrSettings::saveToTemp() {
    put("key", getKey());
    if (!writeFile(clearedTempFile(), encodeSave(settings_))) return true;
    // Whatever lies there is not this save, and must not be uploaded as if it were.
    removeFile(tempFile());
    return false;
}

std::optional<SaveTable> MgrSettings::readTemp() {
    const fs::path file = tempFile();
    const Entry there = entryAt(file);
    if (there == Entry::none) return std::nullopt;
    const FileRead read = there == Entry::file ? readSave(file) : FileRead{};
    const bool large = read.tooLarge();
    auto copy = read.bytes ? decodeSave(*read.bytes) : std::nullopt;
    removeFile(file);
    if (copy && isSentSave(*copy)) return copy;
    log_.error("cannot read the cloud copy", there != Entry::file ? fmt::format("it is {}", describe(there))
                                             : large              ? std::string(kTooLarge)
                                             : copy               ? "it is no save of this game"
                                                                  : "it does not decode");
    return std::nullopt;
}

std::string MgrSettings::beforeCloud(int age) {
    return fmt::format("settings_before_cloud_{}.jsn", age);
}

std::error_code MgrSettings::keepBeforeCloud() {
    put("key", getKey());
    std::string text = encodeSave(settings_);
    if (cfg_.scramblesSaves()) text = enc::toFileForm(text);
    const fs::path newest = documentsFile(beforeCloud(1));
    const fs::path draft = fs::path(newest) += ".new";
    // The new one is whole on the disk before any older one moves on, so that a failure costs none of them.
    std::error_code error = writeDraft(draft, text, Sync::yes);
    for (int age = kKeptBeforeCloud - 1; age >= 1 && !error; --age) {
        const fs::path from = documentsFile(beforeCloud(age)), to = documentsFile(beforeCloud(age + 1));
        // A folder would stop the renames, and a link is no save that was kept: both are put aside.
        for (const fs::path& at : {from, to}) {
            if (const Entry there = entryAt(at); !error && there != Entry::none && there != Entry::file)
                error = moveAside(at);
        }
        if (!error && entryAt(from) == Entry::file) error = renamed(from, to);
    }
    if (!error) error = renamed(draft, newest);
    if (error) {
        removeFile(draft);
        log_.error("cannot save", newest.string(), error.message());
    } else {
        // The kept save is whole under its name either way; only a power cut could still take the name.
        static_cast<void>(syncFolder(newest.parent_path()));
    }
    return error;
}

std::optional<std::string> MgrSettings::merge(SaveTable copy) {
    std::optional<std::string> refused;
    if (counterOf(settings_) < counterOf(copy)) {
        // So that wrong copies cost nothing, however many come.
        const std::error_code error = keepBeforeCloud();
        if (!error) {
            holdWithin(copy, "the cloud copy");
            replace(std::move(copy));
            return std::nullopt;
        }
        refused = fmt::format("The save that the copy would replace cannot be kept: {}.", error.message());
        log_.error("the cloud copy is not taken", *refused);
    }
    put(kGrant, valueIn(copy, kGrant));
    return refused;
}

bool MgrSettings::loadFromTemp() {
    auto copy = readTemp();
    // What went wrong is in the log.
    if (copy) static_cast<void>(merge(std::move(*copy)));
    return copy.has_value();
}

}  // namespace bw
