#pragma once

#include <QDate>
#include <QString>

class ModCommon;

namespace Pickers {

// "dd/mmm/yyyy" of the picked day, or "". top and left are screen positions in twips.
QString PickDate(ModCommon& common, int top, int left, const QDate& date);

}  // namespace Pickers
