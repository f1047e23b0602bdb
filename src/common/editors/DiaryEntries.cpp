// New and changed appointments and day-notes.
#include "common/editors/DiaryEntries.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "common/rules/TimeTexts.h"
#include "common/views/Views.h"
#include "platform/ClickLabel.h"
#include "platform/FlexGrid.h"
#include "platform/Prompts.h"
#include "storage/SearchIndex.h"

#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QCoreApplication>
#include <filesystem>
#include <system_error>

using TimeTexts::AlarmText;

namespace {

const QString Appointments = QStringLiteral("appointments");
const QString DayNotes = QStringLiteral("day_notes");

// A dynaset that reads no row of table: the saves only add to it, and the whole table may
// hold a million rows.
Recordset AddingTo(Database& db, const QString& table) {
    return db.OpenRecordset(QStringLiteral("select * from ") + table + QStringLiteral(" where code = 0"),
                            RecordsetType::Dynaset);
}

// A check that failed: its message over the dialog, the focus in the box at fault.
void Refuse(ModCommon& common, DiaryEntryForm& form, QWidget* box, const QString& message) {
    common.Ui.Warn(&form.Dialog(), message);
    box->setFocus();
}

// What the checks both dialogs make first found: the time of day when the time is on, and the
// lead when the alarm is on too (otherwise it was not checked).
struct EntryChecks {
    std::optional<QTime> time;
    std::optional<int> lead;
};

// The checks in their order; nothing when one failed and said so.
std::optional<EntryChecks> CheckEntry(ModCommon& common, DiaryEntryForm& form) {
    EntryChecks checked;
    form.TexTime->setText(TimeTexts::DotsToColons(form.TexTime->text()));
    if (form.CheTime->isChecked()) {
        checked.time = TimeTexts::ReadTime(form.TexTime->text());
        if (!checked.time) {
            Refuse(common, form, form.TexTime, QCoreApplication::translate("DiaryEditor", "Invalid time."));
            return std::nullopt;
        }
        if (form.CheAlarm->isChecked()) {
            checked.lead = TimeTexts::WholeNumber(form.TexAlarm->text(), 0);
            if (!checked.lead) {
                Refuse(common, form, form.TexAlarm, QCoreApplication::translate("DiaryEditor", "Invalid alarm."));
                return std::nullopt;
            }
        }
    }
    if (form.TexText->toPlainText().isEmpty()) {
        Refuse(common, form, form.TexText, QCoreApplication::translate("DiaryEditor", "Please supply text."));
        return std::nullopt;
    }
    return checked;
}

// The time, alarm and alarm flag of an appointment. alarm is left out when it is empty.
void SetAppointmentFields(Recordset& rs, const QTime& time, const QString& alarm, bool alarmed) {
    rs.SetField(u"time", time);
    if (!alarm.isEmpty()) rs.SetField(u"alarm", alarm);
    rs.SetField(u"alarmed", alarmed);
}

void RenameFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), error);
    if (error)
        throw Error(Error::PathAccess,
                    QCoreApplication::translate("DiaryEditor", "The Info Plus note '%1' cannot be renamed to '%2': %3.")
                        .arg(from, to, QString::fromStdString(error.message())));
}

// An entry moved between the appointments and the day-notes: the old row deleted, a new one
// added to the other table, the note's words indexed under the new entry and its file renamed
// to the new name. One transaction: until Commit has succeeded, nothing of it stays, the note
// file included.
class DiaryMove {
public:
    DiaryMove(Database& db, QString dataDir, bool fromAppointments) :
          db_(db),
          transaction_(db),
          dataDir_(std::move(dataDir)),
          from_(fromAppointments ? Appointments : DayNotes),
          to_(fromAppointments ? DayNotes : Appointments) {}

    // Deletes the old row; the new one is added and left for the caller to fill and Update.
    Recordset Begin(int oldCode) {
        oldCode_ = oldCode;
        db_.Execute(QStringLiteral("delete from ") + from_ + QStringLiteral(" where code = ?"), {oldCode});
        Recordset moved = AddingTo(db_, to_);
        moved.AddNew();
        return moved;
    }

    // The note follows the entry to newCode, then the transaction ends; a failed commit puts
    // the note back under its old name.
    void Commit(int newCode) {
        const QString oldNote = Notes::NoteFileName(dataDir_, from_, oldCode_);
        const QString newNote = Notes::NoteFileName(dataDir_, to_, newCode);
        const bool hasNote = QFileInfo::exists(oldNote);
        if (hasNote) {
            QString words;
            try {
                words = Notes::ReadNote(oldNote);
            } catch (const Error&) {
                // one that cannot be read is not indexed; Info Plus reports it when it is opened
            }
            SearchIndex::SetNote(db_, SearchIndex::KindOf(to_), newCode, words);
            RenameFile(oldNote, newNote);
        }
        try {
            transaction_.Commit();
        } catch (const Error& e) {
            if (!hasNote) throw;
            try {
                RenameFile(newNote, oldNote);
            } catch (const Error& back) {
                throw Error(e.number(), e.description() + QLatin1Char(' ') + back.description());
            }
            throw;
        }
    }

private:
    Database& db_;
    Transaction transaction_;
    QString dataDir_;
    QString from_;
    QString to_;
    int oldCode_ = 0;
};

}  // namespace

// ---- enabling rules

void DiaryEntryForm::SetEntryDate(const QDate& date) {
    entryDate_ = date;
    LabDate->setText(DateFormats::Format(date, DateFormats::ShortDate));
}

void DiaryEntryForm::CheTime_Click() {
    const bool on = CheTime->isChecked();
    TexTime->setEnabled(on);
    CheAlarm->setEnabled(on);
    TexAlarm->setEnabled(on && CheAlarm->isChecked());
    if (on && FormActive) TexTime->setFocus();
}

void DiaryEntryForm::CheAlarm_Click() {
    const bool on = CheAlarm->isChecked();
    TexAlarm->setEnabled(on);
    if (on && FormActive) TexAlarm->setFocus();
}

void DiaryNewForm::CheRepeat_Click() {
    const bool on = CheRepeat->isChecked();
    OptMonthly->setEnabled(on);
    OptDays->setEnabled(on);
    TexTotal->setEnabled(on);
    TexDays->setEnabled(on && OptDays->isChecked());
}

void DiaryNewForm::OptMonthly_Click() { TexDays->setEnabled(false); }

void DiaryNewForm::OptDays_Click() {
    TexDays->setEnabled(true);
    if (FormActive) TexDays->setFocus();
}

// ---- New Diary Entry

void Editors::NewDiaryEntry(ModCommon& common) {
    DiaryNewForm& f = common.Forms->DiaryNew();
    f.SetEntryDate(common.Window.CurrentDate);
    f.CheTime->setChecked(false);
    f.TexTime->setText(DateFormats::Format(QTime(9, 30), DateFormats::ShortTime));
    f.TexTime->setEnabled(false);
    f.CheAlarm->setChecked(false);
    f.CheAlarm->setEnabled(false);
    f.TexAlarm->setText(QStringLiteral("10"));
    f.TexAlarm->setEnabled(false);
    f.TexText->clear();
    f.CheRepeat->setChecked(false);
    f.OptMonthly->setChecked(true);
    f.OptMonthly->setEnabled(false);
    f.OptDays->setEnabled(false);
    f.TexDays->setText(QStringLiteral("7"));
    f.TexDays->setEnabled(false);
    f.TexTotal->setText(QStringLiteral("5"));
    f.TexTotal->setEnabled(false);
    common.Ui.ShowModal(f.Dialog());
}

bool Editors::SaveNewDiaryEntry(ModCommon& common) {
    DiaryNewForm& f = common.Forms->DiaryNew();
    const std::optional<EntryChecks> checked = CheckEntry(common, f);
    if (!checked) return false;
    const bool repeat = f.CheRepeat->isChecked();
    int period = 0;
    if (repeat && f.OptDays->isChecked()) {
        const auto days = TimeTexts::WholeNumber(f.TexDays->text(), 1);
        if (!days) {
            Refuse(common, f, f.TexDays, QCoreApplication::translate("DiaryEditor", "Invalid repeat period."));
            return false;
        }
        period = *days;
    }
    int total = 1;
    if (repeat) {
        const auto entries = TimeTexts::WholeNumber(f.TexTotal->text(), 2);
        if (!entries) {
            Refuse(common, f, f.TexTotal, QCoreApplication::translate("DiaryEditor", "Invalid repeat total."));
            return false;
        }
        total = *entries;
    }

    try {
        const std::optional<QTime>& time = checked->time;
        // With the alarm off the lead was not checked, but the alarm text is still written.
        int lead = 0;
        if (time) lead = checked->lead ? *checked->lead : TimeTexts::LeadMinutes(f.TexAlarm->text());
        const bool alarmed = time && f.CheAlarm->isChecked();
        const QString text = f.TexText->toPlainText();

        // A run is stored whole or not at all.
        Transaction run(*common.Db);
        Recordset rs = AddingTo(*common.Db, time ? Appointments : DayNotes);
        QDate day = f.EntryDate();
        for (int entry = 1; entry <= total; ++entry) {
            rs.AddNew();
            rs.SetField(u"date", day);
            rs.SetField(u"text", text);
            rs.SetField(u"info_plus", QStringLiteral(""));
            if (time) {
                // Typed seconds are dropped: the time is stored as hours and minutes.
                SetAppointmentFields(rs, QTime(time->hour(), time->minute()), AlarmText(day, *time, lead), alarmed);
            }
            rs.Update();
            if (repeat) day = period > 0 ? day.addDays(period) : day.addMonths(1);
        }
        rs.Close();
        run.Commit();
    } catch (const Error& e) {
        common.Ui.Warn(&f.Dialog(), e.description());
        return false;
    }
    Views::ShowDiary(common, common.Window.CurrentDate);
    f.Dialog().hide();
    return true;
}

// ---- Edit Diary Entry

void Editors::EditDiaryEntry(ModCommon& common) {
    DiaryEditForm& f = common.Forms->DiaryEdit();
    const bool prepared = common.Trapped([&] {
        if (common.Window.SelectedRow < 0)
            throw Error(Error::NoCurrentRecord, QCoreApplication::translate("DiaryEditor", "No entry is selected."));
        const QString first = common.Main->FGrPaper->TextMatrix(common.Window.SelectedRow, 0);
        common.EditingAppointment =
            !first.isEmpty() && first.front() >= QLatin1Char('0') && first.front() <= QLatin1Char('9');
        const QString table = common.EditingAppointment ? Appointments : DayNotes;
        bool isCode = false;
        const int code = common.Main->FGrPaper->TextMatrix(common.Window.SelectedRow, 2).toInt(&isCode);
        if (!isCode)
            throw Error(Error::NoCurrentRecord,
                        QCoreApplication::translate("DiaryEditor", "The selected row holds no entry."));
        // Only the entry's own row is read, however large the table.
        common.EditRecordset = common.Db->OpenRecordset(
            QStringLiteral("select * from %1 where code = %2").arg(table).arg(code), RecordsetType::Dynaset);
        common.EditRecordset.FindFirst(QStringLiteral("code = %1").arg(code));
        if (common.EditRecordset.NoMatch() || common.EditRecordset.AtEOF())
            throw Error(
                Error::NoCurrentRecord,
                QCoreApplication::translate("DiaryEditor", "The entry cannot be found; it may have been deleted."));

        const QDate day = common.EditRecordset.Date(u"date");
        f.SetEntryDate(day);
        f.TexText->setPlainText(common.EditRecordset.Text(u"text"));
        if (common.EditingAppointment) {
            const QTime time = common.EditRecordset.Time(u"time");
            f.CheTime->setChecked(true);
            f.TexTime->setText(DateFormats::Format(time, DateFormats::ShortTime));
            if (common.EditRecordset.Bool(u"alarmed")) {
                f.TexAlarm->setText(QString::number(TimeTexts::LeadOf(common.EditRecordset.Text(u"alarm"), day, time)));
                f.CheAlarm->setChecked(true);
            } else {
                f.CheAlarm->setChecked(false);
                f.TexAlarm->setText(QStringLiteral("10"));
            }
            f.CheTime_Click();
        } else {
            f.CheTime->setChecked(false);
            f.TexTime->setText(QStringLiteral("09:30"));
            f.CheAlarm->setChecked(false);
            f.TexAlarm->setText(QStringLiteral("10"));
            f.CheTime_Click();
        }
    });
    if (!prepared) {
        common.EditRecordset.Close();
        return;
    }
    common.Ui.ShowModal(f.Dialog());
}

bool Editors::SaveDiaryEdit(ModCommon& common) {
    DiaryEditForm& f = common.Forms->DiaryEdit();
    const std::optional<EntryChecks> checked = CheckEntry(common, f);
    if (!checked) return false;

    const std::optional<QTime>& time = checked->time;
    const QDate day = f.EntryDate();
    const QString text = f.TexText->toPlainText();
    const bool alarmed = time && f.CheAlarm->isChecked();
    QString alarm;  // empty: the stored alarm text stays as it is
    if (time) {
        if (checked->lead) {
            alarm = AlarmText(day, *time, *checked->lead);
        } else {
            try {
                alarm = AlarmText(day, *time, TimeTexts::LeadMinutes(f.TexAlarm->text()));
            } catch (const Error&) {
                // An unchecked lead that is no number leaves the alarm text alone.
            }
        }
    }

    try {
        if (time.has_value() != common.EditingAppointment) {
            const QString infoPlus = common.EditRecordset.Text(u"info_plus");
            DiaryMove move(*common.Db, common.DataDir, common.EditingAppointment);
            Recordset moved = move.Begin(common.EditRecordset.Int(u"code"));
            const int newCode = moved.Int(u"code");
            moved.SetField(u"date", day);
            moved.SetField(u"text", text);
            moved.SetField(u"info_plus", infoPlus);
            if (time) SetAppointmentFields(moved, *time, alarm, alarmed);
            moved.Update();
            moved.Close();
            move.Commit(newCode);
        } else {
            common.EditRecordset.Edit();
            common.EditRecordset.SetField(u"date", day);
            common.EditRecordset.SetField(u"text", text);
            if (time) SetAppointmentFields(common.EditRecordset, *time, alarm, alarmed);
            Transaction save(*common.Db);
            common.EditRecordset.Update();
            save.Commit();
        }
    } catch (const Error& e) {
        if (common.EditRecordset.IsOpen()) common.EditRecordset.CancelUpdate();
        common.Ui.Warn(&f.Dialog(), e.description());
        return false;
    }
    common.EditRecordset.Close();
    Views::ShowDiary(common, common.Window.CurrentDate);
    f.Dialog().hide();
    return true;
}

void Editors::CancelDiaryEdit(ModCommon& common) {
    common.EditRecordset.Close();
    common.Forms->DiaryEdit().Dialog().hide();
}
