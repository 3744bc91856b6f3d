#include <cstdio>
#include <string>

#include "backup/backup_run.h"
#include "platform/text/codec.h"
#include "platform/win/gtk/gtk_backend.h"
#include "platform/win/window_system.h"
#include "services/help_services.h"
#include "ui/program.h"

int main(int argc, char** argv) {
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
    return ui::run_program(options);
}
