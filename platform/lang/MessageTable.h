// The texts of the standard message boxes per language, and the table the plug-ins use.
#pragma once

#include "platform/vcl/MessageDlg.h"

#include <vector>

namespace lang {

// One MsgDlgTexts per language; entry 0 is language 1.
using MessageTable = std::vector<vcl::MsgDlgTexts>;

// Captions and button texts in Portuguese (1, which keeps the English texts), Spanish (2), English (3).
const MessageTable &standardMessageTable();

} // namespace lang
