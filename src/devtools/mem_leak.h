/// Finds what stays behind between two moments of a run: call `cacheMemory` at each, then `differCache`.
/// It reports on the console.
#pragma once

#include "devtools/census.h"

#include <filesystem>
#include <memory>
#include <ostream>

namespace bw {

class MemLeak {
public:
    explicit MemLeak(Services& services) : services_(services) {}

    /// Takes the next of two snapshots.
    void cacheMemory();

    /// Reports what is new in the second, and who holds it; then forgets both.
    void differCache();

    void showCache(int index);
    void markedCount(int index);
    const Census* getCacheByIndex(int index) const;
    void clearCache();

    /// The heap in use, in kilobytes.
    void memCount();

    /// Hands free memory back to the system.
    void memCollect();

    /// A copy of every line goes to the output. These throw `std::runtime_error` when the file will not open.
    void init(const std::filesystem::path& file) { createOutfile(file); }
    void createOutfile(const std::filesystem::path& file);
    void setOutput(std::shared_ptr<std::ostream> output);
    void flushOutput();
    void closeOutput() { output_.reset(); }

    /// Each is followed by a tab.
    void prints(std::initializer_list<std::string> texts);
    void printResult(const std::string& identity, const Mark& mark);
    void printRelation();

private:
    void collectHolders(const Mark& mark, Census& holders) const;
    void printAll(const Census& marks);
    const Census* requireCache(int index);

    Services& services_;
    std::vector<Census> caches_;
    std::map<std::string, int> parentsValue_;  ///< How many of the objects printed each one holds.
    std::shared_ptr<std::ostream> output_;
};

}  // namespace bw
