#pragma once

namespace Fonts {

// Has fontconfig read and parse its configuration files, which it does at the first font a
// window measures: a third of the work before the first frame, which a thread of its own can
// do while Qt connects to the display. Safe on any thread.
void ReadConfiguration();

}  // namespace Fonts
