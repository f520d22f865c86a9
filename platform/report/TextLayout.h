// Breaking text into lines at spaces to fit a width.
#pragma once

#include "platform/report/Font.h"

#include <QString>

#include <vector>

namespace report {

struct WrappedLine {
  QString text;
};

// Lines of text no wider than width (mm) where spaces allow; a word wider than the width keeps a
// line of its own. width <= 0 gives the text as one line. Always at least one line.
std::vector<WrappedLine> wrapText(const QString &text, const FontFace &face, double width);

} // namespace report
