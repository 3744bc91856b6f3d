/*
 * Turns the request into popups and an engine that reports to them, then runs the passes before
 * returning; the popups come first because the engine keeps a pointer to them.
 */
#include "backup/backup_run.h"

#include "backup/copy_engine.h"
#include "backup/copy_popups.h"

namespace backup {

ui::BackupOutcome run_backup(const ui::BackupRequest& request) {
    CopyPopupSetup setup;
    setup.owner = request.owner;
    setup.look = request.look;
    setup.at = request.at;
    setup.sides = {request.from, request.to, request.to_is_here};
    setup.redraw_owner = request.redraw_owner;
    CopyPopups popups(std::move(setup));

    CCopy4i engine(request.from, request.to, &popups);
    engine.set_copy_program_data(request.copy_program_data);
    ui::BackupOutcome outcome;
    outcome.ran = true;
    // A delete pass refused over overlapping folders also ends as stopped, so nothing is copied
    // then either.
    if (request.mirror && engine.delete_pass() == CCopy4i::PassEnd::stopped) {
        outcome.delete_pass_stopped = true;
        return outcome;
    }
    engine.copy_pass(request.mirror);
    return outcome;
}

}  // namespace backup
