// The library's own format settings object.
#include "platform/rtl/FormatSettings.h"

namespace rtl {

TFormatSettings &FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

} // namespace rtl
