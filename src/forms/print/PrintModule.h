#pragma once

#include "common/print/Print.h"

class QWidget;

// The print module: the printer's own dialogs and the pages drawn on the printer, with Qt's
// print support, which a start does not load. The program looks its entry up by name once it
// has loaded it (platform/Modules).
namespace PrintModule {
constexpr const char* Module = "print";
constexpr const char* OnPaperEntry = "quorvin_print_on_paper";
}  // namespace PrintModule

extern "C" {
// The pages of document, chosen with request, on the printer the person picks in its dialog, or
// in the print preview when preview.
void quorvin_print_on_paper(ModCommon& common, QWidget& parent, const Print::Request& request,
                            const Print::Document& document, bool preview);
}
