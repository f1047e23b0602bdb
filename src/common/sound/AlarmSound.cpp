// Options > Alarm Sound...: the dialog that picks the sound, and the data set's record of it.
#include "AlarmSound.h"

#include "common/ModCommon.h"
#include "common/datasets/TextFiles.h"
#include "platform/Prompts.h"
#include "platform/Twips.h"

#include <QDialog>

namespace Sound {

QString FullPath(const QString& folder, const QString& fileName) { return Paths::WithSeparator(folder) + fileName; }

}  // namespace Sound

void ModCommon::ShowAlarmSound() {
    QDialog& dialog = Forms->WavSelect();
    dialog.move(Twips::Point(Main->LeftTwips() + 5, Main->TopTwips() + 885));
    Ui.ShowModal(dialog);
}

void ModCommon::SaveAlarmSound(const QString& path) {
    // The file first: if it cannot be written, the sound in use stays the one the data set names.
    TextFiles::WriteField(DataDir + Sound::SettingFile, path);
    AlarmSoundFile = path;
}
