/// Save slots: numbered records, each in a file of its own. The game keeps its one save in `MgrSettings`.
#pragma once

#include "common/core/save_form.h"
#include "platform/base/file_io.h"

#include <functional>

namespace bw {

class Platform;
struct Cfg;

/// Load it before anything else.
class SaveSlot {
public:
    using Callback = std::function<void(const SaveTable& record)>;

    SaveSlot(Platform& platform, const Cfg& cfg) : platform_(platform), cfg_(cfg) {}

    /// Marks a record as ours.
    static std::string_view getKey() { return "BWS"; }
    int idx() const { return idx_; }

    /// A slot that is missing gets a blank record at once. So does a foreign or broken one, which is moved
    /// aside: a file larger than any save, and a link, which is never followed, as well.
    void load(int number, const Callback& onLoaded = {});

    /// False when the file could not be written.
    bool save();
    void clear(const Callback& onCleared = {});

    /// In memory until `save`. False for the key of the mark, and for a number that is not finite.
    bool set(std::string_view key, const std::optional<Value>& value);
    std::optional<Value> get(std::string_view key) const;
    double getInt(std::string_view key) const { return get(key).value_or(0).number().value_or(0); }
    bool getBool(std::string_view key) const { return get(key).value_or(false).flag(); }

private:
    fs::path file() const;
    bool write(Sync sync);

    Platform& platform_;
    const Cfg& cfg_;
    int idx_ = -1;
    SaveTable data_;            ///< Empty for no record.
    bool foreignFile_ = false;  ///< It still has to be moved aside.
};

class MgrSlotManager {
public:
    MgrSlotManager(Platform& platform, const Cfg& cfg) : platform_(platform), cfg_(cfg) {}

    SaveSlot newSlot() const { return {platform_, cfg_}; }

private:
    Platform& platform_;
    const Cfg& cfg_;
};

}  // namespace bw
