#pragma once

#include <thread>

// The font configuration read on a thread of its own from the program's start. The first font
// a window measures makes fontconfig read and parse its configuration files, a third of the
// work before the first frame; read while Qt connects to the display, it is ready by the time
// the window is built.
class FontsAhead {
public:
    FontsAhead();
    ~FontsAhead();
    FontsAhead(const FontsAhead&) = delete;
    FontsAhead& operator=(const FontsAhead&) = delete;

    // Until the configuration is read. Before the first font is measured: asked first, Qt
    // would read it once more beside the thread.
    void Wait();

private:
    std::thread reader_;
};
