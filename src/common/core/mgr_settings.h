/// The save store: everything that is kept between runs, as one flat table. A change is on disk when it
/// returns, two backups trail behind, and no file is ever left half written.
#pragma once

#include "common/core/save_form.h"
#include "platform/base/file_io.h"
#include "platform/base/signal.h"
#include "platform/base/time.h"

#include <cstdint>
#include <functional>
#include <set>

namespace bw {

class Log;
class Platform;
struct Cfg;

class MgrSettings {
public:
    static constexpr std::string_view kFileName = "settings.jsn";

    /// The save counter is a whole number from 0 to this, the largest at which +1 still gives a new
    /// number. A counter beyond it is held to it as a save is read, and the raise at a write stops there.
    static constexpr std::int64_t kHighestCounter = (std::int64_t{1} << 53) - 1;

    /// No save comes near it (one is some KB): a file larger than this is no save, and is never read whole.
    static constexpr std::uintmax_t kLargestSave = std::uintmax_t{4} << 20;

    /// How many of the saves that cloud copies replaced are kept, the newest first.
    static constexpr int kKeptBeforeCloud = 5;

    /// Changes made while a batch lives reach the disk as one, when the outermost batch ends. A batch that
    /// ends by an exception takes its changes back.
    class [[nodiscard]] Batch {
    public:
        explicit Batch(MgrSettings& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        MgrSettings& store_;
        std::size_t undoFrom_;
        int exceptions_;
    };

    MgrSettings(Platform& platform, const Cfg& cfg, Log& log);

    /// Loads the store and counts the launch.
    void init();

    Batch batch() { return Batch(*this); }

    /// No value removes the key. Throws `std::invalid_argument` for a number that is not finite.
    void set(std::string_view key, std::optional<Value> value);

    /// Stores 0 for what is no number.
    void setInt(std::string_view key, const std::optional<Value>& value);
    void incInt(std::string_view key) { set(key, getInt(key) + 1); }
    void decInt(std::string_view key) { set(key, getInt(key) - 1); }
    void clear();

    std::optional<Value> get(std::string_view key) const;
    std::string getStr(std::string_view key) const;
    double getInt(std::string_view key) const;  ///< A fraction stays a fraction.
    bool getBool(std::string_view key) const;
    std::string getBoolStr(std::string_view key) const { return Value(getBool(key)).text(); }

    /// As `get` without the copy; good until the next change.
    const Value* find(std::string_view key) const;
    const SaveTable& all() const { return settings_; }

    /// The device's id, which every file carries.
    const std::string& getKey() const;

    /// Holds a save that came from a disk or the cloud to what play can make, and gives a line for the log
    /// for each value that it changed. The store knows no tables: the game hands it this once they are
    /// loaded.
    using Bounds = std::function<std::vector<std::string>(SaveTable& save)>;

    /// Holds the store to the bounds at once, and every save and cloud copy read from now on.
    void holdToBounds(Bounds bounds);

    /// Holds the store to the bounds as it stands, once values from outside have been put into it, so that
    /// the next start finds it as it is now. `source` names them in the log.
    void holdNow(std::string_view source);

    /// Takes the first of the main file, the two backups and the fixed-path copy that is a save of this
    /// game. What stands in the place of one and is none (a file that does not decode or is not one of
    /// ours, a folder, a link, a pipe) is logged and put aside as NAME.bad before anything is written there.
    void load();

    /// One file of the documents folder, or (`1`) under the fixed path. True when it went well.
    bool loadFrom(std::string_view fileName);
    bool loadFrom1(std::string_view fileName);
    bool saveTo(std::string_view fileName);
    bool saveTo1(std::string_view fileName);

    /// Waits until the disk really has the main file. For when the app may not come back.
    void flush();

    /// The temporary copy, by which saves travel to and from the cloud.
    fs::path tempFile() const;
    /// Its name, with nothing left standing at it: a folder there is put aside, and an old copy removed.
    fs::path clearedTempFile() const;
    bool saveToTemp();

    /// The temporary copy, when it is a save of this game; nothing when there is none or it is no save, which
    /// is logged. It is deleted in any case.
    std::optional<SaveTable> readTemp();

    /// A copy with a higher counter takes the store's place, held to the bounds; the save that it replaces
    /// is kept whole first, as the newest of `beforeCloud`. If that cannot be written the store stays and
    /// the reason is given. The copy's pending grant comes in any case. Nothing else is written.
    [[nodiscard]] std::optional<std::string> merge(SaveTable copy);

    /// Both. False, and nothing changed, when there was no copy or it was no save.
    bool loadFromTemp();

    /// Where the saves that cloud copies replaced are kept, beside the backups: 1 is the last one replaced,
    /// and so on up to `kKeptBeforeCloud`, the oldest, which is given up when another comes.
    static std::string beforeCloud(int age);

    /// The whole table is another: what was worked out from it no longer holds.
    Signal<> replaced;

private:
    /// How long each backup may trail.
    struct BackupAges {
        Millis first, second;
    };

    fs::path documentsFile(std::string_view fileName) const;
    fs::path fixedFile(std::string_view fileName) const;
    void put(std::string_view key, std::optional<Value> value);
    void holdWithin(SaveTable& table, std::string_view source);
    std::error_code keepBeforeCloud();
    void replace(SaveTable table);
    void changed(BackupAges ages);
    void save(BackupAges ages);
    bool read(const fs::path& file);
    bool write(const fs::path& file, Sync sync);
    bool writeNext(const fs::path& file, Sync sync);

    Platform& platform_;
    const Cfg& cfg_;
    Log& log_;
    const fs::path mainFile_;
    SaveTable settings_;
    Millis firstBackupTime_{}, secondBackupTime_{};

    int batchDepth_ = 0;
    std::optional<BackupAges> owedSave_;
    std::vector<std::pair<std::string, std::optional<Value>>> undo_;  ///< Of the open batches, oldest first.

    std::set<fs::path> unreadable_;  ///< Moved aside before anything is written in their place.
    std::set<fs::path> failing_;     ///< Already in the log.
    Bounds bounds_;
    std::string loadedFrom_;  ///< The file that gave the store, for the log.
};

}  // namespace bw
