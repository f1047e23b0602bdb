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

void Sound::ShowAlarmSound(ModCommon& common) {
    QDialog& dialog = common.Forms->WavSelect();
    dialog.move(Twips::Point(common.Main->LeftTwips() + 5, common.Main->TopTwips() + 885));
    common.Ui.ShowModal(dialog);
}

void Sound::SaveAlarmSound(ModCommon& common, const QString& path) {
    // The file first: if it cannot be written, the sound in use stays the one the data set names.
    TextFiles::WriteField(common.DataDir + Sound::SettingFile, path);
    common.AlarmSoundFile = path;
}
