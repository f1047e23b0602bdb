#include "common/ModCommon.h"

// Until its editor exists, New and Edit have nothing to open.
void ModCommon::EditContact(const QString&) {}
