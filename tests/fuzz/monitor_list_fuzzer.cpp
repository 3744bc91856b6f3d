// A monitor folder's list file "quirelta4817_monitor.txt" in any bytes: the
// folder it names is taken only when it is a folder, and always with its
// closing slash.
#include <cstdint>
#include <string>

#include "shelf/shelf.h"
#include "shelf/shelf_item.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz::scratch_folder();
    fuzz::put_old_file(folder + std::string(shelf::kMonitorFileName),
                       std::string(reinterpret_cast<const char*>(data), size));
    const shelf::CHoldTana::MonitorList list = shelf::CHoldTana::read_monitor_target(folder);
    const std::string& target = list.target;
    FUZZ_CHECK(list.found);
    FUZZ_CHECK(target.empty() || target.back() == '/');
    FUZZ_CHECK(target.size() <= 1024);
    return 0;
}
