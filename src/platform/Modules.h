#pragma once

// The program's own modules: what only some commands need (the sync with Qt Network and the
// keychain) is built as a module of its own, loaded when first asked for, so that a start does
// not load it. A module uses the program's own code, which the program exports to it.
namespace Modules {

// The function entry of the module name, the module loaded once on the first call: from the
// folder "modules" beside the program (a build folder), else from the installed folder. Throws
// Error, with the loader's reason, when either cannot be had.
void* Entry(const char* module, const char* entry);

// A function built into this program in place of a module's entry (a test that links the
// module's code); Entry then returns it without loading anything.
void Provide(const char* entry, void* function);

}  // namespace Modules
