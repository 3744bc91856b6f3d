// The backup run the dialog asks for: the copy engine with its popups, the
// delete pass in mirror mode, then the copy pass. The program installs it
// as the main window's backup runner.
#pragma once

#include "ui/backup_request.h"

namespace backup {

ui::BackupOutcome run_backup(const ui::BackupRequest& request);

}  // namespace backup
