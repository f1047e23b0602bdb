#pragma once

#include "FakeClipboard.h"
#include "ScriptedPrompts.h"
#include "common/ModCommon.h"
#include "common/alarms/AlarmScan.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The alert window for the tests of the scan: the list and how often it was asked to ring again.
class TestAlert final : public QDialog, public AlertForm {
public:
    TestAlert();
    QDialog& Dialog() override { return *this; }
    void RingAgain() override { ++ringsAgain; }
    int ringsAgain = 0;
};

// Dialogs for the tests of the routines, which link no form: each is a bare window that the
// scripted modal action fills in for the real one (setting DataDir or PickedDate).
class TestDialogs final : public Dialogs {
public:
    QDialog& NameDataDir() override { return nameDataDir; }
    void HideNameDataDirHelp() override { ++helpHidden; }
    QDialog& Calendar() override { return calendar; }
    InfoPlusForm& InfoPlus() override { qFatal("the routine tests open no note editor"); }
    DeleteForm& Delete() override { qFatal("the routine tests open no range deletion"); }
    QDialog& Alphabet() override { return alphabet; }
    ContactsForm& Contacts() override { qFatal("the contact editor is tested with the forms"); }
    AnniversaryForm& Anniversaries() override { qFatal("the anniversary editor needs the forms"); }
    CategoriesForm& Categories() override { qFatal("the categories dialog needs the forms"); }
    CategoryDeleteForm& CategoryDelete() override { qFatal("the category delete dialog needs the forms"); }
    TaskForm& Tasks() override { qFatal("the routine tests open no task editor"); }
    QDialog& WavSelect() override { qFatal("the sound dialog is tested with the forms"); }
    DiaryNewForm& DiaryNew() override { qFatal("the tests of the routines open no New Diary Entry"); }
    DiaryEditForm& DiaryEdit() override { qFatal("the tests of the routines open no Edit Diary Entry"); }
    AlertForm& Quorvin() override { return alert; }

    QDialog nameDataDir;
    QDialog calendar;
    QDialog alphabet;
    TestAlert alert;
    int helpHidden = 0;
};

// What every test of the program starts from: a pinned locale and time zone, a temporary
// folder that stands for the process's current folder, scripted prompts, a fixed clock and a
// clipboard of its own.
// Make one in init() and check it in cleanup(), so no state leaks from one test into the next.
struct TestEnv {
    TestEnv();
    ~TestEnv();

    // A new data set in a subfolder of the temporary folder; returns its path with separator.
    QString MakeDataSet(const QString& name = QStringLiteral("data"));
    // The path of name inside the temporary folder.
    QString PathOf(const QString& name) const;

    // Fails the current test when a prompt nobody scripted was shown, a scripted answer was
    // never asked for, or a message box was left unchecked.
    void Check();

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeClock clock;
    FakeClipboard clipboard;
    std::unique_ptr<ModCommon> common;
    // Registered by the tests that need dialogs without the forms.
    TestDialogs dialogs;
};

// Once per test program: offscreen platform, English (UK) locale, UTC.
void PinTestEnvironment();

// main() of a test program of the forms: the environment pinned before the application exists.
#define QUORVIN_TEST_MAIN(TestClass)            \
    int main(int argc, char* argv[]) {          \
        PinTestEnvironment();                   \
        QApplication app(argc, argv);           \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
