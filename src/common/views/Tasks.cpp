#include "common/ModCommon.h"

// Until this view is built, switching to it shows an empty sheet.
void ModCommon::ShowTasks() {
    Trapped([&] { BeginView(); });
    EndView();
}
