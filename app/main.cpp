#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backup/backup_run.h"
#include "platform/sys/process_age.h"
#include "platform/sys/process_signals.h"
#include "platform/text/codec.h"
#include "platform/win/gtk/gtk_backend.h"
#include "platform/win/window_system.h"
#include "services/help_services.h"
#include "ui/program.h"

namespace {

// With QUIRELTA4817_FIRST_FRAME set, the time from the start of the process
// to the first frame of the first folder on the screen is printed, so that
// the whole start-up can be timed from outside. The wall clock time lets a
// caller that noted when it started the program take the difference itself
// (the process start is known only in steps of 1/100 s).
void report_first_frame(ui::ProgramSession&) {
    const double age = platform::sys::process_age_seconds();
    const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "first frame: %.1f ms after start, wall clock %.6f\n", age * 1000, wall);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    platform::sys::keep_running_past_file_size_limit();
    ui::ProgramOptions options;
    options.backup_runner = backup::run_backup;
    // The whole command line is one folder path (spaces included).
    for (int i = 1; i < argc; ++i) {
        if (i > 1) options.command_line += ' ';
        options.command_line += platform::text::to_cp932(argv[i]);
    }
    options.service_links = {services::show_help, services::show_manual, services::start_update};
    options.install_backend = [](std::string& error) {
        auto backend = platform::win::gtk::GtkBackend::create(error);
        if (!backend) {
            std::fprintf(stderr, "quirelta4817: %s\n", error.c_str());
            return false;
        }
        platform::win::install_backend(std::move(backend));
        return true;
    };
    const char* first_frame = std::getenv("QUIRELTA4817_FIRST_FRAME");
    if (first_frame != nullptr && *first_frame != '\0') options.on_first_frame = report_first_frame;
    return ui::run_program(options);
}
