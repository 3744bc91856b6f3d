// The simple help: the help document compiled into the program, written to
// the temporary folder anew on every request and opened there.
#include <string>
#include <string_view>

#include "platform/fs/fs.h"
#include "platform/text/codec.h"
#include "resources/embedded_resources.h"
#include "services/help_services.h"
#include "services/update_server.h"

namespace services {

void show_help(const ui::TaskSite& site) {
    const auto bytes = resources::find_embedded_resource("EXPLANE");
    if (!bytes || bytes->empty()) return;
    const std::string path = site.temp_dir + "quirelta_help.pdf";
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!platform::fs::write_file_atomic(path, data)) return;
    open_pdf(site, path, platform::text::to_cp932("ヘルプ"));
}

}  // namespace services
