#pragma once
// The UI edge of Big5 text: model code keeps CP950 bytes, Qt shows QStrings.
#include <QString>
#include <string>
#include <string_view>

#include "platform/big5.h"

namespace platform {

inline QString QStringFromBig5(std::string_view big5) { return QString::fromStdString(Big5ToUtf8(big5)); }
inline std::string Big5FromQString(const QString& text) { return Utf8ToBig5(text.toStdString()); }

} // namespace platform
