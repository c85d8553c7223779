/*
 * Puts file, line and problem into the one message that the exception carries.
 */
#include "bake/job.h"

#include <fmt/core.h>

namespace bw::bake {

SourceError::SourceError(const fs::path& file, int line, const std::string& problem)
    : std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem)) {}

}  // namespace bw::bake
