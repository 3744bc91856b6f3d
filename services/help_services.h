// The settings menu's ways out of the program, in the shape the main
// window takes them (ui::ServiceLinks):
//
//   ui::ProgramOptions options;
//   options.service_links = {services::show_help, services::show_manual, services::start_update};
//
// show_help     writes the help document carried as "EXPLANE" to the
//               temporary folder and opens it with the desktop's program.
// show_manual   fetches the detailed manual from the update server when the
//               server's date file is newer than the copy downloaded before,
//               and opens the newest copy there is.
// start_update  fetches the downloader, starts it only when its detached
//               signature verifies against the public key of the settings,
//               and then ends the program through its normal shutdown.
//
// Each download shows a progress box that can stop it, and is limited in
// time (10 s to connect, 60 s in all), so a dead network never keeps the
// window waiting for long.
#pragma once

#include "platform/sys/download.h"
#include "ui/message_boxes.h"

namespace services {

void show_help(const ui::TaskSite& site);
void show_manual(const ui::TaskSite& site);
void start_update(const ui::TaskSite& site);

// The same with other download limits.
void show_manual_within(const ui::TaskSite& site, const platform::sys::DownloadLimits& limits);
void start_update_within(const ui::TaskSite& site, const platform::sys::DownloadLimits& limits);

}  // namespace services
