/// A copy of the shipped resources that a test may damage.
#pragma once

#include "support/game.h"
#include "support/test_core.h"

#include <nlohmann/json.hpp>

namespace bw::test {

class OwnResources {
public:
    /// Links, not bytes: a file is replaced, never written into.
    explicit OwnResources(const TempDir& dir) : dir_(dir) {
        for (const auto& entry : fs::recursive_directory_iterator(BRASSWARDEN_RES)) {
            if (entry.is_regular_file()) borrowShipped(dir, entry.path().lexically_relative(BRASSWARDEN_RES));
        }
    }

    AppOptions options() const { return {platformOptions(dir_)}; }

    void remove(const fs::path& name) const { fs::remove(dir_ / "res" / name); }

    void write(const fs::path& name, std::string_view bytes) const {
        remove(name);
        dir_.write("res" / name, bytes);
    }

    void edit(const fs::path& name, const std::function<void(Json&)>& change) const {
        Json json = Json::parse(dir_.read("res" / name));
        change(json);
        write(name, json.dump());
    }

private:
    const TempDir& dir_;
};

}  // namespace bw::test
