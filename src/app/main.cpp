#include "common/ModCommon.h"
#include "forms/main/ForMain.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Without this check Qt prints a page of plugin warnings and aborts.
bool NoDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
    if (NoDisplay()) {
        std::fputs("quorvin: no display to show its window on (DISPLAY is not set); start it from a desktop session.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvin"));

    // The whole command-line text names the data set folder, blanks included.
    QStringList words = QApplication::arguments();
    words.removeFirst();
    const QString folder = words.join(QLatin1Char(' '));

    QtPrompts prompts;
    SystemClock clock;
    ModCommon common(prompts, clock);
    ForMain window(common);
    int exitCode = EXIT_SUCCESS;
    QObject::connect(&window, &ForMain::EndProgram, &app, [&exitCode](int code) {
        exitCode = code;
        QCoreApplication::exit(code);
    });
    if (!window.Form_Load(folder))
        return EXIT_FAILURE;
    const int loopCode = QApplication::exec();
    return loopCode != 0 ? loopCode : exitCode;
}
