// crash_driver: the program's own data set routines in a process of their own, so that tests can
// kill it in the middle of a write, run it on a full disk or beside another copy, and check
// what is left. Messages the routines show are printed as "message: <text>".
//
//   open FOLDER            opens the data set as the program does; exit 0 when it opened
//   locate FOLDER          start-up without a command line, in FOLDER: def_dir.dat, then open
//   create BASE [COUNT]    makes data sets BASE/set1/, BASE/set2/, ... one after the other
//   write FOLDER [COUNT]   holds the data set open and writes in a loop (repeat runs, moves,
//                          note saves, range deletions, category deletions), printing
//                          "committed <what>" after each; SIGTERM ends it cleanly
//   check FOLDER           reopens the data set and checks what write promises (see Check)
//   add FOLDER CHARS       adds one day-note of CHARS characters
//   appointment FOLDER YYYY-MM-DD HH:MM LEAD TEXT  adds an appointment whose alarm rings LEAD
//                          minutes before it
//   note FOLDER CHARS      saves a note of CHARS characters to the first day-note, as Info Plus does
//   readnote FILE          reads a note file as Info Plus does
//   field FILE VALUE       writes VALUE into the one-line FILE
//   digest FOLDER          prints a digest of every row of the data set
//   tasks FOLDER           prints each task: priority, text, info_plus and its note
//   diary FOLDER           prints each day-note and appointment: time, alarm, text
// --file-size-limit=BYTES before the command: no file may grow beyond BYTES (a full disk).

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/categories/CategoryStore.h"
#include "common/datasets/DataSets.h"
#include "common/datasets/TextFiles.h"
#include "common/deletion/Deletion.h"
#include "common/notes/Notes.h"
#include "common/rules/DateFormats.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "storage/Database.h"
#include "storage/Recordset.h"
#include "storage/Schema.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// Prompts on the terminal: every message is printed, every dialog refused.
class PrintedPrompts final : public Prompts {
public:
    Answer MsgBox(QWidget*, const QString& text, Buttons, Icon, const QString&) override {
        std::printf("message: %s\n", qPrintable(text));
        std::fflush(stdout);
        return Answer::Ok;
    }
    std::optional<QString> InputBox(QWidget*, const QString& prompt, const QString&, const QString&,
                                    std::optional<QPoint>) override {
        std::printf("input box refused: %s\n", qPrintable(prompt));
        return std::nullopt;
    }
    void Beep() override {}
    void ShowModal(QDialog&) override {
        std::printf("dialog refused\n");
        std::fflush(stdout);
    }
};

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

void Committed(const QString& what) {
    std::printf("committed %s\n", qPrintable(what));
    std::fflush(stdout);
}

QString Unique() { return QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFF, 36); }

// ---- what write does, and what check expects of it

constexpr int RunLength = 99;
constexpr int RangeLength = 20;
constexpr int CategoryTasks = 5;
const QDate RangeDay(2040, 1, 15);

QString NoteFile(const QString& folder, const QString& table, qint64 code) {
    return Notes::NoteFileName(folder, table, code);
}

// A note that tells whether it is whole: its first line names its length, its last is "end".
QString NoteText(qint64 code, int version) {
    const QString body(qsizetype(version % 40) * 997, QChar(u'a' + version % 26));
    const QString tail = body + QStringLiteral("\nend");
    return QStringLiteral("note %1 %2\n").arg(code).arg(tail.size()) + tail;
}

bool NoteWhole(const QString& path, qint64 code) {
    QString text;
    try {
        text = Notes::ReadNote(path);
    } catch (const Error&) {
        return false;
    }
    const qsizetype eol = text.indexOf(QLatin1Char('\n'));
    if (eol < 0) return false;
    const QStringList head = text.left(eol).split(QLatin1Char(' '));
    if (head.size() != 3 || head[0] != QLatin1String("note") || head[1].toLongLong() != code) return false;
    return text.size() - eol - 1 == head[2].toLongLong() && text.endsWith(QLatin1String("\nend"));
}

void RepeatRun(Database& db, int serial) {
    const QString id = Unique();
    Transaction work(db);
    const QDate first = QDate(2030, 1, 1).addDays(serial % 365);
    for (int k = 0; k < RunLength; ++k) {
        db.Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values (?, ?, ?, ?, ?)"),
                   {first.addMonths(k), QTime(9, 0), false, QStringLiteral("01/Jan/2030 08:50 am"),
                    QStringLiteral("run %1 %2").arg(id).arg(k)});
    }
    work.Commit();
    Committed(QStringLiteral("run ") + id);
}

void MoveBetweenTables(Database& db) {
    const QString text = QStringLiteral("single ") + Unique();
    db.Execute(QStringLiteral("insert into day_notes (date, text) values (#03/01/2030#, ?)"), {text});
    Committed(QStringLiteral("single ") + text);
    Transaction move(db);
    db.Execute(QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) "
                              "select date, '10:00:00', 0, '01/Mar/2030 09:50 am', text from day_notes where text = ?"),
               {text});
    db.Execute(QStringLiteral("delete from day_notes where text = ?"), {text});
    move.Commit();
    Committed(QStringLiteral("moved ") + text);
}

void SaveNote(Database& db, const QString& folder, int version) {
    Recordset rs = db.OpenRecordset(QStringLiteral("select code from appointments where text like 'run %' "
                                                   "order by code desc"),
                                    RecordsetType::ForwardOnly);
    if (rs.AtEOF()) return;
    const qint64 code = rs.Int(u"code");
    rs.Close();
    // As the Info Plus dialog saves: the file first, so a row that says "Not empty" has its note.
    Notes::WriteNote(NoteFile(folder, QStringLiteral("appointments"), code), NoteText(code, version));
    db.Execute(QStringLiteral("update appointments set info_plus = 'Not empty' where code = ?"), {code});
    Committed(QStringLiteral("note %1").arg(code));
}

void AddAndDeleteRange(Database& db, const QString& folder) {
    const QString id = Unique();
    {
        Transaction add(db);
        for (int k = 0; k < RangeLength; ++k)
            db.Execute(QStringLiteral("insert into day_notes (date, text) values (?, ?)"),
                       {RangeDay.addDays(k % 5), QStringLiteral("range %1 %2").arg(id).arg(k)});
        add.Commit();
    }
    Committed(QStringLiteral("range ") + id);
    // One of them with a note, which goes with its row.
    Recordset rs = db.OpenRecordset(QStringLiteral("select code from day_notes where text = ?"),
                                    RecordsetType::ForwardOnly, {QStringLiteral("range %1 0").arg(id)});
    const qint64 code = rs.Int(u"code");
    rs.Close();
    Notes::WriteNote(NoteFile(folder, QStringLiteral("day_notes"), code), NoteText(code, 7));
    db.Execute(QStringLiteral("update day_notes set info_plus = 'Not empty' where code = ?"), {code});
    Deletion::DeleteRange(db, folder, QStringLiteral("day_notes"), RangeDay, RangeDay.addDays(4));
    Committed(QStringLiteral("range deleted"));
}

void AddAndDeleteCategory(Database& db, const QString& folder) {
    const QString id = Unique();
    const QString name = QStringLiteral("cat ") + id;
    CategoryStore::Add(db, CategoryKind::Task, name);
    {
        const int code = CategoryStore::Code(db, CategoryKind::Task, name);
        Transaction add(db);
        for (int k = 0; k < CategoryTasks; ++k)
            db.Execute(QStringLiteral("insert into tasks (cat_code, priority, completed, text) values (?, 5, 0, ?)"),
                       {code, QStringLiteral("cattask %1 %2").arg(id).arg(k)});
        add.Commit();
    }
    Committed(QStringLiteral("category ") + id);
    CategoryStore::Delete(db, folder, CategoryKind::Task, name, QStringLiteral("Tasks"));
    Committed(QStringLiteral("category deleted ") + id);
}

int Write(ModCommon& common, const QString& folder, qint64 count) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    Database& db = *common.Db;
    for (qint64 i = 0; (count <= 0 || i < count) && !stopRequested; ++i) {
        switch (i % 5) {
            case 0:
                RepeatRun(db, int(i));
                break;
            case 1:
                MoveBetweenTables(db);
                break;
            case 2:
                SaveNote(db, folder, int(i));
                break;
            case 3:
                AddAndDeleteRange(db, folder);
                break;
            default:
                AddAndDeleteCategory(db, folder);
                break;
        }
    }
    common.Db->Close();
    std::printf("stopped\n");
    return 0;
}

QStringList Problems(Database& db, const QString& folder) {
    QStringList problems;
    {
        Recordset rs =
            db.OpenRecordset(QStringLiteral("select * from pragma_integrity_check"), RecordsetType::ForwardOnly);
        const QString verdict = rs.AtEOF() ? QString() : rs.Text(u"integrity_check");
        if (verdict != QLatin1String("ok")) problems << QStringLiteral("integrity_check: ") + verdict;
    }
    // Groups of rows written in one transaction: all there or none.
    const auto groups = [&](const QString& table, const QString& prefix, int size) {
        Recordset rs = db.OpenRecordset(QStringLiteral("select text from %1 where text like '%2 %'").arg(table, prefix),
                                        RecordsetType::ForwardOnly);
        QHash<QString, int> counts;
        for (; !rs.AtEOF(); rs.MoveNext()) counts[rs.Text(u"text").section(QLatin1Char(' '), 0, 1)] += 1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() != size)
                problems << QStringLiteral("%1 has %2 of %3 rows").arg(it.key()).arg(it.value()).arg(size);
    };
    groups(QStringLiteral("appointments"), QStringLiteral("run"), RunLength);
    groups(QStringLiteral("day_notes"), QStringLiteral("range"), RangeLength);
    groups(QStringLiteral("tasks"), QStringLiteral("cattask"), CategoryTasks);
    {
        // A moved entry is in one table or the other, never both, never neither.
        Recordset rs = db.OpenRecordset(QStringLiteral("select text, count(*) as n from (select text from day_notes "
                                                       "union all select text from appointments) where text like "
                                                       "'single %' group by text having count(*) <> 1"),
                                        RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext())
            problems << QStringLiteral("%1 is there %2 times").arg(rs.Text(u"text")).arg(rs.Int(u"n"));
    }
    {
        Recordset rs =
            db.OpenRecordset(QStringLiteral("select code from tasks where cat_code not in (select code from task_cat)"),
                             RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) problems << QStringLiteral("task %1 has no category").arg(rs.Int(u"code"));
    }
    // Notes: every "Not empty" row has its file, and every file is whole.
    for (const QString& table : {QStringLiteral("day_notes"), QStringLiteral("appointments")}) {
        Recordset rs = db.OpenRecordset(QStringLiteral("select code from %1 where info_plus = 'Not empty'").arg(table),
                                        RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext()) {
            const qint64 code = rs.Int(u"code");
            const QString note = NoteFile(folder, table, code);
            if (!QFileInfo::exists(note))
                problems << QStringLiteral("%1 %2 has no note file").arg(table).arg(code);
            else if (!NoteWhole(note, code))
                problems << QStringLiteral("the note of %1 %2 is cut").arg(table).arg(code);
        }
    }
    return problems;
}

int Check(ModCommon& common, const QString& folder) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    const QStringList problems = Problems(*common.Db, folder);
    for (const QString& problem : problems) std::printf("problem: %s\n", qPrintable(problem));
    std::printf("checked\n");
    return problems.isEmpty() ? 0 : 4;
}

// A data set that opens must be a whole one: every table, and the two built-in categories.
int OpenWhole(ModCommon& common, const QString& folder) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    for (const Schema::TableDef& table : Schema::Tables()) {
        try {
            Recordset rs =
                common.Db->OpenRecordset(QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table.name)),
                                         RecordsetType::ForwardOnly);
            if (table.initialName && rs.Int(u"n") != 1) {
                std::printf("problem: %s has no built-in row\n", table.name);
                return 4;
            }
        } catch (const Error& e) {
            std::printf("problem: %s\n", e.what());
            return 4;
        }
    }
    std::printf("opened\n");
    return 0;
}

int Create(ModCommon& common, const QString& base, int count) {
    for (int i = 1; count <= 0 || i <= count; ++i) {
        const QString folder = base + QStringLiteral("set%1/").arg(i);
        if (!QDir().mkpath(folder)) return 1;
        if (!DataSets::CreateDataSet(common, folder)) return 1;
        Committed(QStringLiteral("set%1").arg(i));
    }
    return 0;
}

int Add(ModCommon& common, const QString& folder, int chars) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    try {
        Transaction work(*common.Db);
        common.Db->Execute(QStringLiteral("insert into day_notes (date, text) values (#05/01/2030#, ?)"),
                           {QString(chars, QLatin1Char('x'))});
        work.Commit();
    } catch (const Error& e) {
        common.Warn(e.description());
        return 1;
    }
    Committed(QStringLiteral("day-note"));
    return 0;
}

int AddAppointment(ModCommon& common, const QString& folder, const QStringList& args) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    const QDateTime at(QDate::fromString(args[2], Qt::ISODate), QTime::fromString(args[3], QStringLiteral("hh:mm")));
    if (!at.isValid()) return 2;
    const QString alarm = DateFormats::Format(at.addSecs(-60 * args[4].toInt()), u"dd/mmm/yyyy hh:nn am/pm");
    try {
        Transaction work(*common.Db);
        common.Db->Execute(
            QStringLiteral("insert into appointments (date, time, alarmed, alarm, text) values (?, ?, -1, ?, ?)"),
            {at.date().toString(Qt::ISODate), at.time().toString(QStringLiteral("hh:mm:ss")), alarm,
             args.mid(5).join(QLatin1Char(' '))});
        work.Commit();
    } catch (const Error& e) {
        common.Warn(e.description());
        return 1;
    }
    return 0;
}

int SaveNoteOfFirstDayNote(ModCommon& common, const QString& folder, int chars) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    try {
        Recordset rs = common.Db->OpenRecordset(QStringLiteral("select code from day_notes order by code"),
                                                RecordsetType::ForwardOnly);
        if (rs.AtEOF()) throw Error(Error::NoCurrentRecord, QStringLiteral("There is no day-note."));
        const qint64 code = rs.Int(u"code");
        rs.Close();
        Notes::WriteNote(NoteFile(folder, QStringLiteral("day_notes"), code), QString(chars, QLatin1Char('n')));
        common.Db->Execute(QStringLiteral("update day_notes set info_plus = 'Not empty' where code = ?"), {code});
    } catch (const Error& e) {
        common.Warn(e.description());
        return 1;
    }
    Committed(QStringLiteral("note"));
    return 0;
}

int ReadNoteFile(ModCommon& common, const QString& path) {
    try {
        std::printf("read %lld characters\n", qlonglong(Notes::ReadNote(path).size()));
    } catch (const Error& e) {
        common.Warn(e.description());
        return 1;
    }
    return 0;
}

int Digest(ModCommon& common, const QString& folder) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const Schema::TableDef& table : Schema::Tables()) {
        Recordset rs =
            common.Db->OpenRecordset(QStringLiteral("select * from %1 order by code").arg(QLatin1String(table.name)),
                                     RecordsetType::ForwardOnly);
        for (; !rs.AtEOF(); rs.MoveNext())
            for (const Schema::FieldDef& field : table.fields)
                hash.addData(rs.Field(QString::fromLatin1(field.name)).toString().toUtf8() + '\x1f');
        hash.addData(QByteArray(table.name) + '\x1e');
    }
    std::printf("digest %s\n", hash.result().toHex().constData());
    return 0;
}

int PrintTasks(ModCommon& common, const QString& folder) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    Recordset rs =
        common.Db->OpenRecordset(QStringLiteral("select * from tasks order by code"), RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext()) {
        const QString note = NoteFile(folder, QStringLiteral("tasks"), rs.Int(u"code"));
        std::printf("task %d %s | %s | %s\n", rs.Int(u"priority"), qPrintable(rs.Text(u"text")),
                    qPrintable(rs.Text(u"info_plus")),
                    QFileInfo::exists(note) ? qPrintable(Notes::ReadNote(note)) : "");
    }
    return 0;
}

int PrintDiary(ModCommon& common, const QString& folder) {
    if (!DataSets::OpenDataSet(common, folder)) return 1;
    Recordset notes =
        common.Db->OpenRecordset(QStringLiteral("select * from day_notes order by code"), RecordsetType::ForwardOnly);
    for (; !notes.AtEOF(); notes.MoveNext()) std::printf("day-note | %s\n", qPrintable(notes.Text(u"text")));
    Recordset rs = common.Db->OpenRecordset(QStringLiteral("select * from appointments order by code"),
                                            RecordsetType::ForwardOnly);
    for (; !rs.AtEOF(); rs.MoveNext())
        std::printf("appointment %s %s %s | %s\n", qPrintable(rs.Time(u"time").toString(QStringLiteral("HH:mm"))),
                    rs.Bool(u"alarmed") ? "alarm" : "no-alarm", qPrintable(rs.Text(u"alarm").mid(12)),
                    qPrintable(rs.Text(u"text")));
    return 0;
}

int Usage() {
    std::fputs(
        "usage: crash_driver [--file-size-limit=BYTES] "
        "open|locate|create|write|check|add|note|readnote|field|digest|tasks|diary ARGS\n"
        "(see the head of tests/tools/crash_driver.cpp)\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Start-up reaches the dialogs (bare windows of the tests, on no screen); the rest needs no
    // GUI, and starts faster without one.
    const bool locate =
        argc > 1 && std::strcmp(argv[argc > 2 && std::strncmp(argv[1], "--", 2) == 0 ? 2 : 1], "locate") == 0;
    if (locate && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(locate ? new QApplication(argc, argv) : new QCoreApplication(argc, argv));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty() && args.front().startsWith(QLatin1String("--file-size-limit="))) {
        const rlim_t limit = rlim_t(args.takeFirst().section(QLatin1Char('='), 1).toLongLong());
        const rlimit size{limit, limit};
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
        if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
    }
    if (args.size() < 2 || args.front() == QLatin1String("--help"))
        return args.value(0) == QLatin1String("--help") ? (Usage(), 0) : Usage();
    const QString command = args[0];
    const QString path = args[1];
    const QString folder = Paths::WithSeparator(QFileInfo(path).absoluteFilePath());

    PrintedPrompts prompts;
    SystemClock clock;
    std::unique_ptr<TestDialogs> dialogs(locate ? new TestDialogs : nullptr);
    ModCommon common(prompts, clock);
    common.Forms = dialogs.get();
    std::signal(SIGTERM, RequestStop);
    try {
        if (command == QLatin1String("open")) return OpenWhole(common, folder);
        if (command == QLatin1String("locate")) {
            common.CurrentFolder = folder;
            if (!DataSets::LocateDataSet(common)) return 1;
            return OpenWhole(common, common.DataDir);
        }
        if (command == QLatin1String("create")) return Create(common, folder, args.value(2).toInt());
        if (command == QLatin1String("write")) return Write(common, folder, args.value(2).toLongLong());
        if (command == QLatin1String("check")) return Check(common, folder);
        if (command == QLatin1String("add") && args.size() == 3) return Add(common, folder, args[2].toInt());
        if (command == QLatin1String("appointment") && args.size() >= 6) return AddAppointment(common, folder, args);
        if (command == QLatin1String("digest")) return Digest(common, folder);
        if (command == QLatin1String("tasks")) return PrintTasks(common, folder);
        if (command == QLatin1String("diary")) return PrintDiary(common, folder);
        if (command == QLatin1String("note") && args.size() == 3)
            return SaveNoteOfFirstDayNote(common, folder, args[2].toInt());
        if (command == QLatin1String("readnote")) return ReadNoteFile(common, QFileInfo(path).absoluteFilePath());
        if (command == QLatin1String("field") && args.size() == 3) {
            try {
                TextFiles::WriteField(QFileInfo(path).absoluteFilePath(), args[2]);
            } catch (const Error& e) {
                common.Warn(e.description());
                return 1;
            }
            Committed(QStringLiteral("field"));
            return 0;
        }
    } catch (const Error& e) {
        std::printf("error: %s\n", e.what());
        return 5;
    }
    return Usage();
}
