/*
 * Creates the date, time, alarm and text controls of a diary dialog, making the dialog their
 * parent and storing the pointers that other code works with in the form, so a caller can pass one
 * object in both roles.
 */
#include "DiaryControls.h"

#include "forms/FormControls.h"

#include "common/editors/DiaryEntries.h"
#include "platform/ClickLabel.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace DiaryControls {

using FormControls::Caption;
using FormControls::Place;
using FormControls::SelectAllOnFocus;
using FormControls::TextBox;

void MakeEntryControls(QDialog& dialog, DiaryEntryForm& form) {
    Caption(&dialog, "LabDateCap", QCoreApplication::translate("DiaryControls", "Date:"), 120, 120, 732, 252);
    form.LabDate = Place(new ClickLabel(&dialog), "LabDate", 960, 120, 1215, 255);
    // White, boxed: the date is chosen in the calendar, not typed.
    QPalette white = form.LabDate->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    form.LabDate->setPalette(white);

    form.CheTime = Place(new QCheckBox(QCoreApplication::translate("DiaryControls", " &Time:"), &dialog), "CheTime",
                         120, 480, 735, 255);
    form.TexTime = TextBox(&dialog, "TexTime", 960, 480, 1215, 285);
    form.CheAlarm = Place(new QCheckBox(QCoreApplication::translate("DiaryControls", "&Alarm:"), &dialog), "CheAlarm",
                          2520, 480, 735, 255);
    form.TexAlarm = TextBox(&dialog, "TexAlarm", 3360, 480, 1215, 285, 3);

    Caption(&dialog, "LabText", QCoreApplication::translate("DiaryControls", "Text:"), 120, 840, 732, 252);
    // The right edge is 960 + 3615 = 4575, inside the 4680 width ForDiaryEdit sets, and the bottom
    // is 840 + 1575 = 2415, above its buttons at 2640.
    form.TexText = Place(new QPlainTextEdit(&dialog), "TexText", 960, 840, 3615, 1575);
    // Tab would otherwise be typed into the text; here it moves on to the next control.
    form.TexText->setTabChangesFocus(true);
    SelectAllOnFocus(form.TexText);
}

}  // namespace DiaryControls
