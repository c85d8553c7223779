/*
 * Brings the output folder up to date from a cache of finished job results. `runJobs` shares the
 * jobs among worker threads; `fetchOrRun` looks for a cache folder named after the job's digest
 * and, failing that, runs the job in a `WorkFolder` and renames the result into place. `outcomeOf`
 * turns exceptions into text, so one failed job does not stop the others. Back on the calling
 * thread, the outcomes are merged in job order, and `install` runs only when no error was
 * collected. Pruning comes last, because `install` still reads from the cache.
 */
#include "bake/runner.h"

#include "bake/files.h"
#include "bake/source.h"

#include <fmt/core.h>
#include <md5.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace bw::bake {
namespace {

constexpr auto kCacheLife = std::chrono::days(3);
// Finished entries and work folders both carry it, so `prune` also clears work folders that a
// killed bake left behind, and leaves anything else in the cache alone.
constexpr std::string_view kEntryPrefix = "baked-";

struct Outcome {
    // Empty when `error` is set.
    fs::path folder;  ///< In the cache; holds the job's files.
    // False for a job that failed as well as for one found in the cache.
    bool ran = false;
    std::string error;
};

/// A folder of a unique name that is gone afterwards.
class WorkFolder {
public:
    explicit WorkFolder(const fs::path& parent) {
        // `mkdtemp` writes the unique letters over the six X's, hence the mutable string. The
        // folder lies inside the cache so that `fetchOrRun` can move its result with a plain
        // rename.
        std::string pattern = parent / fmt::format("{}XXXXXX", kEntryPrefix);
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + parent.string());
        path_ = pattern;
    }
    ~WorkFolder() {
        // The error code keeps this from throwing while another exception unwinds the stack.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    fs::path makeFolder(const char* name) const {
        fs::create_directory(path_ / name);
        return path_ / name;
    }

private:
    fs::path path_;
};

std::string digestOf(const Job& job) {
    MD5_CTX context;
    MD5Init(&context);
    const auto add = [&](const std::string& bytes) {
        // The length in front keeps neighbouring fields apart: "ab" and "c" give `2:ab1:c`, while
        // "a" and "bc" give `1:a2:bc`.
        const std::string framed = fmt::format("{}:{}", bytes.size(), bytes);
        MD5Update(&context, reinterpret_cast<const std::uint8_t*>(framed.data()), framed.size());
    };
    add(job.name);
    add(job.code);
    for (const fs::path& source : job.sources) {
        // The file name without its folder, so that checkouts in different places reach the same
        // digest.
        add(source.filename());
        add(readFile(source));
    }
    char digest[MD5_DIGEST_STRING_LENGTH];
    return MD5End(&context, digest);
}

Outcome fetchOrRun(const Job& job, const fs::path& cache) {
    const std::string digest = digestOf(job);
    const fs::path folder = cache / fmt::format("{}{}", kEntryPrefix, digest);
    if (fs::exists(folder)) {
        // Restarts the entry's life, since `prune` goes by this time.
        fs::last_write_time(folder, fs::file_time_type::clock::now());
        return {folder};
    }

    const WorkFolder work(cache);
    const fs::path out = work.makeFolder("out");
    job.run(out, work.makeFolder("scratch"));
    // Without this second digest, a source edited during the run could leave its result filed
    // under the digest of the earlier text.
    if (digestOf(job) != digest) throw std::runtime_error("a source changed while it was baked");

    std::error_code error;
    fs::rename(out, folder, error);
    // Another bake may have got there first, with the same bytes.
    if (!fs::exists(folder)) throw fs::filesystem_error("cannot keep the result", folder, error);
    return {folder, true};
}

Outcome outcomeOf(const Job& job, const fs::path& cache) {
    try {
        return fetchOrRun(job, cache);
    } catch (const SourceError& mistake) {
        // No job name in front, so that the same mistake met by two jobs gives equal text, which
        // `runJobs` reports once.
        return {.error = mistake.what()};
    } catch (const std::exception& failure) {
        return {.error = fmt::format("{}: {}", job.name, failure.what())};
    }
}

std::vector<Outcome> runSideBySide(const std::vector<Job>& jobs, const RunOptions& options) {
    std::vector<Outcome> outcomes(jobs.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    for (unsigned n = 0; n < std::max(1U, options.threads); ++n) {
        workers.emplace_back([&] {
            // `next++` is atomic, so no two workers get the same index, and each writes its own
            // element of `outcomes` without a lock.
            for (auto i = next++; i < jobs.size(); i = next++)
                outcomes[i] = outcomeOf(jobs[i], options.cache);
        });
    }
    // Joins the threads; `outcomes` must not be returned while they may still write to it.
    workers.clear();
    return outcomes;
}

struct Product {
    const Job* job;
    fs::path cached;
};

/// Touches only files that differ, and removes only files that an earlier bake put there.
void install(const std::map<std::string, Product>& products, const fs::path& out) {
    // Joining an empty name first makes `res` and `res/` both lead to `res.files`.
    const fs::path listFile = (out / "").parent_path() += ".files";
    if (fs::exists(listFile)) {
        for (const std::string& name : splitAt(readFile(listFile), '\n'))
            if (!name.empty() && !products.contains(name)) fs::remove(out / name);
    }

    std::string list;
    for (const auto& [name, product] : products) list += name + '\n';
    // Written before the files themselves, so that a bake interrupted while copying leaves no file
    // that a later one does not know as its own.
    writeFile(listFile, list);

    for (const auto& [name, product] : products) {
        const std::string bytes = readFile(product.cached);
        if (!fs::exists(out / name) || readFile(out / name) != bytes) writeFile(out / name, bytes);
    }
}

void prune(const fs::path& cache) {
    const auto limit = fs::file_time_type::clock::now() - kCacheLife;
    for (const auto& entry : fs::directory_iterator(cache)) {
        if (!entry.path().filename().string().starts_with(kEntryPrefix)) continue;
        std::error_code gone;
        const auto used = entry.last_write_time(gone);
        if (!gone && used < limit) fs::remove_all(entry, gone);
    }
}

}  // namespace

RunReport runJobs(const std::vector<Job>& jobs, const RunOptions& options) {
    fs::create_directories(options.cache);
    const std::vector<Outcome> outcomes = runSideBySide(jobs, options);

    RunReport report;
    const auto complain = [&](const std::string& error) {
        // Jobs that share a source trip over the same mistake.
        if (std::find(report.errors.begin(), report.errors.end(), error) == report.errors.end())
            report.errors.push_back(error);
    };
    std::map<std::string, Product> products;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const Outcome& outcome = outcomes[i];
        if (outcome.ran) report.ran.push_back(jobs[i].name);
        if (!outcome.error.empty()) complain(outcome.error);
        for (const fs::path& file : filesUnder(outcome.folder)) {
            const std::string name = file.lexically_relative(outcome.folder);
            // `emplace` keeps the first maker of a name, so the message can tell both jobs.
            const auto [first, isNew] = products.emplace(name, Product{&jobs[i], file});
            if (!isNew)
                complain(fmt::format("{} and {} both make {}", first->second.job->name, jobs[i].name, name));
        }
    }

    if (report.errors.empty()) install(products, options.out);
    prune(options.cache);
    return report;
}

}  // namespace bw::bake
