// The save reader takes whatever bytes a disk or a cloud copy holds. What it makes of them must write back
// as a file that reads as the same save.

#include "common/core/save_form.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto table = bw::decodeSave(std::string(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;
    const std::string written = bw::encodeSave(*table);
    const auto again = bw::decodeSave(written);
    if (again != table) {
        std::fprintf(stderr, "The save does not read back as it was written:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
