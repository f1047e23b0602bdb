/*
 * Loads fontconfig's configuration on the calling thread, returning when done.
 */
#include "Fonts.h"

#include <fontconfig/fontconfig.h>

namespace Fonts {

void ReadConfiguration() { FcInit(); }

}  // namespace Fonts
