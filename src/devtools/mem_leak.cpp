/*
 * Compares two censuses and prints the objects that only the later one holds, then the older
 * objects that lead to them. The snapshots wait in caches_, and printResult counts each holder in
 * parentsValue_ as it prints, so printRelation has something to show only after a listing.
 * clearCache empties both. Every line goes through prints, to the log and to the output if one is
 * set.
 */
#include "devtools/mem_leak.h"

#include "common/core/memory_check.h"
#include "common/services/services.h"

#include <fmt/core.h>

#include <malloc.h>

#include <fstream>

namespace bw {

void MemLeak::cacheMemory() {
    if (caches_.size() == 2) return prints({"You had two caches, please differ them!"});
    caches_.push_back(takeCensus(services_));
    prints({"cache stage: ", std::to_string(caches_.size()),
            " time: ", numberText(services_.platform.loop.now() / 1s)});
    prints({"cacheMemory over!"});
}

void MemLeak::differCache() {
    if (caches_.size() < 2) return prints({fmt::format("you don't have cache{}", caches_.size() + 1)});
    Census added = caches_[1], holders;
    // Only the identity decides: an object in both snapshots is not new, even if its holders have
    // changed.
    std::erase_if(added, [this](const auto& entry) { return caches_[0].contains(entry.first); });
    for (const auto& [identity, mark] : added) collectHolders(mark, holders);

    prints({"\nnew objects list: "});
    printAll(added);
    prints({"object count: ", std::to_string(added.size()), "\n"});
    prints({"parents list: "});
    printAll(holders);
    prints({"\n"});
    printRelation();
    flushOutput();
    clearCache();
    prints({"differCache over!"});
}

// Climbs from a new object through its holders in the first snapshot. A holder missing there is
// passed over, and one already inserted is not climbed again, which ends the recursion when two
// objects hold each other.
void MemLeak::collectHolders(const Mark& mark, Census& holders) const {
    for (const std::string& identity : mark.holders) {
        const auto old = caches_[0].find(identity);
        if (old != caches_[0].end() && holders.insert(*old).second) collectHolders(old->second, holders);
    }
}

void MemLeak::printAll(const Census& marks) {
    for (const char* kind : {"table", "function", "userdata"}) {
        for (const auto& [identity, mark] : marks) {
            if (mark.kind == kind) printResult(identity, mark);
        }
    }
}

void MemLeak::printResult(const std::string& identity, const Mark& mark) {
    std::string parents;
    for (const std::string& holder : mark.holders) {
        // A holder named twice counts twice. Each goes to the front of the text, so holders 0 and
        // 5 print as 5, then 0.
        ++parentsValue_[holder];
        parents.insert(0, holder + '\t');
    }
    prints({fmt::format("object:{}\tdesc:{}\ttype:{}\tref:{}\tparent:{}", identity, mark.desc, mark.kind,
                        mark.holders.size(), parents)});
}

void MemLeak::printRelation() {
    prints({"value count list:"});
    for (const auto& [holder, count] : parentsValue_)
        prints({"parent:" + holder, "value count:", std::to_string(count)});
    prints({"\n"});
}

// Counts from 1, and null means there is no such snapshot. The pointer lasts until the next
// cacheMemory or clearCache changes the vector.
const Census* MemLeak::getCacheByIndex(int index) const {
    return index >= 1 && index <= std::ssize(caches_) ? &caches_[index - 1] : nullptr;
}

const Census* MemLeak::requireCache(int index) {
    const Census* cache = getCacheByIndex(index);
    if (!cache) prints({"error index!", std::to_string(index)});
    return cache;
}

void MemLeak::showCache(int index) {
    const Census* cache = requireCache(index);
    if (!cache) return;
    prints({"show cache index: ", std::to_string(index)});
    printAll(*cache);
    markedCount(index);
}

void MemLeak::markedCount(int index) {
    if (const Census* cache = requireCache(index)) prints({"object count: ", std::to_string(cache->size())});
}

void MemLeak::clearCache() {
    caches_.clear();
    parentsValue_.clear();
}

void MemLeak::memCount() {
    prints({numberText(sptools::heapKilobytes())});
}

void MemLeak::memCollect() {
    prints({"before collect: ", numberText(sptools::heapKilobytes())});
    // malloc_trim answers 1 if memory went back to the system and 0 if not.
    prints({std::to_string(::malloc_trim(0))});
    prints({"after collect: ", numberText(sptools::heapKilobytes())});
}

void MemLeak::createOutfile(const std::filesystem::path& file) {
    // Opened aside first, so that when the file will not open the output in use stays as it was.
    auto opened = std::make_shared<std::ofstream>(file);
    if (!*opened) throw std::runtime_error("cannot write " + file.string());
    output_ = std::move(opened);
}

void MemLeak::setOutput(std::shared_ptr<std::ostream> output) {
    if (!output) return prints({"error output!"});
    output_ = std::move(output);
}

void MemLeak::flushOutput() {
    if (output_) output_->flush();
}

void MemLeak::prints(std::initializer_list<std::string> texts) {
    std::string line;
    for (const std::string& text : texts) line += text + '\t';
    services_.log.print(line);
    if (output_) *output_ << line << '\n';
}

}  // namespace bw
