/*
 * Runs FcInit on its own thread, joined once by Wait.
 */
#include "FontsAhead.h"

#include <fontconfig/fontconfig.h>

FontsAhead::FontsAhead() : reader_([] { FcInit(); }) {}

FontsAhead::~FontsAhead() { Wait(); }

void FontsAhead::Wait() {
    if (reader_.joinable()) reader_.join();
}
