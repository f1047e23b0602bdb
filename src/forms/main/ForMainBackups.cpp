// File > Restore from Backup...: the list of backups, a confirmation, the restore. The work is
// the data set routines'.
#include "ForMain.h"

#include "common/ModCommon.h"
#include "common/datasets/Backups.h"
#include "common/datasets/DataSets.h"
#include "forms/dialogs/ForRestoreBackup.h"
#include "platform/Prompts.h"

#include <QTimer>

#include <vector>

// The dialog returns only an index, so the strings shown and the backups vector must keep the same
// order and length: row 2 of the list is backups[2]. The list is read once, before the dialog
// opens, and the same entry then serves the question and the restore.
void ForMain::MenFileRestore_Click() {
    const std::vector<Backups::Listed> backups = Backups::List(common_.DataDir);
    if (backups.empty()) {
        common_.Ui.Inform(this, tr("This data set has no backups yet."));
        return;
    }
    QStringList items;
    for (const Backups::Listed& backup : backups) items << Backups::Describe(backup);
    ForRestoreBackup dialog(items, this);
    common_.Ui.ShowModal(dialog);
    // With three backups, only 0 to 2 go on; -1 or 3 leaves the data set untouched.
    if (dialog.Chosen < 0 || dialog.Chosen >= int(backups.size())) return;
    const Backups::Listed& chosen = backups[size_t(dialog.Chosen)];
    const QString question = tr("Put the data set back as it was in the backup of %1?\n\nWhat it holds now "
                                "is kept as a backup of its own.")
                                 .arg(Backups::Describe(chosen));
    if (common_.Ui.MsgBox(this, question, Prompts::Buttons::OkCancel, Prompts::Icon::Exclamation,
                          tr("Restore from Backup - Quorvin")) != Prompts::Answer::Ok)
        return;
    // Stopped so that no tick runs on the data set while it is being replaced. It starts again
    // only after Reset; when the restore fails it stays stopped, as the program is told to end
    // with exit code 1.
    TimMain->stop();
    if (!DataSets::RestoreBackup(common_, chosen.path)) {
        Q_EMIT EndProgram(1);
        return;
    }
    ShowCaption();
    Reset();
    TimMain->start();
}
