// New and changed appointments and day-notes.
#include "common/ModCommon.h"

// Until the diary editors exist, New and Edit have nothing to open.
void ModCommon::NewDiaryEntry() {}
void ModCommon::EditDiaryEntry() {}
