#pragma once

class ModCommon;

// The selected entry onto the clipboard.
namespace Copy {

// MenEditCopy: the selected entry as text. MenEditCopyemail: the selected contact's email,
// an empty one too. Both read the row afresh; a row gone leaves the clipboard alone. Throw Error.
void CopySelectedEntry(ModCommon& common);
void CopySelectedEmail(ModCommon& common);

}  // namespace Copy
