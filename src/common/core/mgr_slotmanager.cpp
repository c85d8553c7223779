#include "common/core/mgr_slotmanager.h"

#include "common/core/cfg.h"
#include "common/core/enc.h"
#include "common/core/mgr_settings.h"
#include "platform/platform.h"

#include <fmt/core.h>

#include <cmath>

namespace bw {

void SaveSlot::load(int number, const Callback& onLoaded) {
    idx_ = number;
    // As the save is read: never whole beyond the largest that there can be, and never through a link.
    const FileRead read = readFileWithin(file(), MgrSettings::kLargestSave, Links::refuse);
    data_ = decodeSave(read.bytes.value_or("")).value_or(SaveTable());
    foreignFile_ = get("key") != Value(getKey());
    // Lost to a power cut, the blank record would be made again just so: it need not wait for the disk.
    if (foreignFile_) {
        data_.clear();
        write(Sync::no);
    }
    data_.insert_or_assign("lasttime", platform_.calendar.now());
    if (onLoaded) onLoaded(data_);
}

bool SaveSlot::save() {
    return write(Sync::yes);
}

bool SaveSlot::write(Sync sync) {
    if (idx_ < 0) throw std::logic_error("a save slot was used before it was loaded");
    if (data_.empty()) {
        data_ = {{"blank", true}, {"savedTimes", 0}};
    } else {
        data_.insert_or_assign("savedTimes", getInt("savedTimes") + 1);
    }
    data_.insert_or_assign("key", getKey());

    if (foreignFile_ && moveAside(file())) return false;
    foreignFile_ = false;
    const std::string text = encodeSave(data_, ",");
    return !writeFile(file(), cfg_.scramblesSaves() ? enc::toFileForm(text) : text, sync);
}

void SaveSlot::clear(const Callback& onCleared) {
    data_.clear();
    save();
    if (onCleared) onCleared(data_);
}

bool SaveSlot::set(std::string_view key, const std::optional<Value>& value) {
    if (key == "key" || (value && value->as<double>() && !std::isfinite(*value->as<double>()))) return false;
    data_.erase(std::string(key));
    if (value) data_.emplace(key, *value);
    data_.insert_or_assign("blank", false);
    return true;
}

std::optional<Value> SaveSlot::get(std::string_view key) const {
    return valueIn(data_, key);
}

fs::path SaveSlot::file() const {
    return platform_.files.path(Dir::documents, fmt::format("save_{}.jsn", idx_));
}

}  // namespace bw
