/*
 * Lets the person enter a sync account, try it against the server, and pick a calendar and an
 * address book from what the server offers. Fill has to run before each showing, since it loads
 * the settings and resets the last answer; Chosen then reads the controls back over the copy Fill
 * kept. A test works on values copied from the controls, on a thread of its own, and refills the
 * two lists from the result. Nothing is stored here: the caller checks accepted and saves what
 * Chosen returns.
 */
#include "ForSyncSettings.h"

#include "base/Error.h"
#include "common/ModCommon.h"
#include "common/sync/Sync.h"
#include "forms/Wire.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Each entry carries the collection's URL as its data, and "(none)" carries an empty one. A chosen
// URL that is not among those found is added under its own address, so refilling the list never
// drops the person's choice: with two found and a third chosen, it lands at index 3 and is
// selected. An empty choice selects "(none)" at index 0.
void Offer(QComboBox* list, const QList<Sync::Found>& found, const QString& chosen) {
    list->clear();
    list->addItem(QCoreApplication::translate("ForSyncSettings", "(none)"), QString());
    for (const Sync::Found& f : found) list->addItem(f.name, f.url);
    if (!chosen.isEmpty() && list->findData(chosen) < 0) list->addItem(chosen, chosen);
    list->setCurrentIndex(std::max(0, list->findData(chosen)));
}

}  // namespace

ForSyncSettings::ForSyncSettings(ModCommon& common, QWidget* parent) :
      QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      common_(common) {
    setObjectName(QStringLiteral("ForSyncSettings"));
    setWindowTitle(tr("Sync Settings - Quorvin"));
    TxtUrl = new QLineEdit(this);
    TxtUrl->setObjectName(QStringLiteral("TxtUrl"));
    TxtUrl->setPlaceholderText(QStringLiteral("https://"));
    TxtUser = new QLineEdit(this);
    TxtUser->setObjectName(QStringLiteral("TxtUser"));
    TxtPassword = new QLineEdit(this);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    ComTest = new QPushButton(tr("&Test"), this);
    ComTest->setObjectName(QStringLiteral("ComTest"));
    CmbCalendar = new QComboBox(this);
    CmbCalendar->setObjectName(QStringLiteral("CmbCalendar"));
    CmbAddressBook = new QComboBox(this);
    CmbAddressBook->setObjectName(QStringLiteral("CmbAddressBook"));
    LabResult = new QLabel(this);
    LabResult->setObjectName(QStringLiteral("LabResult"));
    LabResult->setWordWrap(true);
    ComOkay = new QPushButton(tr("OK"), this);
    ComOkay->setObjectName(QStringLiteral("ComOkay"));
    ComOkay->setDefault(true);
    ComCancel = new QPushButton(tr("Cancel"), this);
    ComCancel->setObjectName(QStringLiteral("ComCancel"));

    auto* form = new QFormLayout;
    // The buddy lets a caption's mnemonic move the focus to its field.
    const auto row = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // Room for the caption as written, its mnemonic's "&" included.
        label->setMinimumWidth(label->fontMetrics().size(0, caption).width() + 2);
        form->addRow(label, field);
    };
    row(tr("&Server address:"), TxtUrl);
    row(tr("&User name:"), TxtUser);
    row(tr("&Password:"), TxtPassword);
    form->addRow(QString(), ComTest);
    row(tr("&Calendar:"), CmbCalendar);
    row(tr("&Address book:"), CmbAddressBook);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ComOkay);
    buttons->addWidget(ComCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addWidget(LabResult);
    all->addLayout(buttons);
    // At least 520 pixels wide; the height is what the layout asks for.
    setFixedSize(sizeHint().expandedTo(QSize(520, 0)));

    Wire(common_, ComTest, &QPushButton::clicked, this, &ForSyncSettings::ComTest_Click);
    // Both buttons only hide the dialog, so its controls can still be read afterwards. Closing it
    // by the title bar leaves accepted false, as Fill set it.
    connect(ComOkay, &QPushButton::clicked, this, [this] {
        accepted = true;
        hide();
    });
    connect(ComCancel, &QPushButton::clicked, this, [this] {
        accepted = false;
        hide();
    });
}

void ForSyncSettings::Fill(const Sync::Settings& settings, const QString& password) {
    shown_ = settings;
    accepted = false;
    TxtUrl->setText(settings.url);
    TxtUser->setText(settings.user);
    TxtPassword->setText(password);
    // No server has been asked yet, so the lists hold just "(none)" and the saved choice.
    Offer(CmbCalendar, {}, settings.calendar);
    Offer(CmbAddressBook, {}, settings.addressBook);
    LabResult->clear();
    TxtUrl->setFocus();
}

Sync::Settings ForSyncSettings::Chosen() const {
    // Starts from the copy given to Fill, so that settings without a control here come back
    // unchanged.
    Sync::Settings s = shown_;
    s.url = TxtUrl->text().trimmed();
    s.user = TxtUser->text();
    s.calendar = CmbCalendar->currentData().toString();
    s.addressBook = CmbAddressBook->currentData().toString();
    // The certificate was accepted for one address, so that trust does not carry over to another.
    if (s.url != shown_.url) s.trusted.clear();
    return s;
}

void ForSyncSettings::ComTest_Click() {
    // Read once, before the event loop below lets the person type again; the worker and the
    // questions afterwards use these copies, not the controls.
    const Sync::Settings s = Chosen();
    const QString password = TxtPassword->text();
    {
        Sync::Collections found;
        QString failure, untrusted;
        // The window still takes clicks during the test, so the button is off to keep a second
        // test from starting inside this one.
        ComTest->setEnabled(false);
        LabResult->setText(tr("Looking for the calendars and address books..."));
        QEventLoop loop;
        // The thread writes found, failure and untrusted by reference. They are read only after
        // wait has returned, so no lock is needed, and this block must not be left before then.
        QThread* worker = QThread::create([&] {
            Sync::DavClient client(s.user, password, s.trusted, Sync::Limits{});
            try {
                found = Sync::Discover(client, QUrl(s.url));
            } catch (const Error& e) {
                failure = e.description();
                untrusted = client.UntrustedFingerprint();
            }
        });
        // The loop belongs to this thread and the signal comes from the worker, so the quit is
        // queued: a worker that ends before exec begins still ends the loop.
        connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        worker->wait();
        delete worker;
        ComTest->setEnabled(true);
        // Asked only when the failure text itself names the fingerprint; another kind of failure
        // goes straight to the result label.
        if (!untrusted.isEmpty() && failure.contains(untrusted)) {
            // The system does not trust the certificate; the person may, for this server.
            if (common_.Ui.MsgBox(
                    this,
                    tr("The server's certificate is not trusted by the system.\n\nSHA-256 fingerprint:\n%1"
                       "\n\nTrust this certificate for %2?")
                        .arg(untrusted, QUrl(s.url).host()),
                    Prompts::Buttons::OkCancel, Prompts::Icon::Exclamation,
                    QStringLiteral("Quorvin")) == Prompts::Answer::Ok) {
                // The address is set along with the fingerprint, because Chosen clears the trust
                // when the two addresses differ. The test then runs again from the start with the
                // certificate accepted.
                shown_.trusted = untrusted;
                shown_.url = s.url;
                ComTest_Click();
                return;
            }
        }
        if (!failure.isEmpty()) {
            LabResult->setText(failure);
            return;
        }
        // A collection already chosen stays; where "(none)" was selected, Sync::Choose picks from
        // those found.
        Offer(CmbCalendar, found.calendars, s.calendar.isEmpty() ? Sync::Choose(found.calendars, {}) : s.calendar);
        Offer(CmbAddressBook, found.addressBooks,
              s.addressBook.isEmpty() ? Sync::Choose(found.addressBooks, {}) : s.addressBook);
        LabResult->setText(tr("Connected: %1 calendar(s), %2 address book(s).")
                               .arg(found.calendars.size())
                               .arg(found.addressBooks.size()));
    }
}
