#pragma once

#include <QLoggingCategory>

class ForMain;

// "quorvin.startup", off unless QT_LOGGING_RULES="quorvin.startup.debug=true": the start-up
// benchmark times the process to the line it writes once the first frame that shows the
// day's content has been painted.
Q_DECLARE_LOGGING_CATEGORY(StartupLog)

namespace StartupTrace {

// Watches the window's sheet when the channel is on; does nothing otherwise.
void WatchFirstFrame(ForMain& window);

}  // namespace StartupTrace
