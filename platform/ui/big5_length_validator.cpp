#include "platform/ui/big5_length_validator.h"

#include "platform/ui/qt_big5.h"

namespace platform {

Big5LengthValidator::Big5LengthValidator(size_t maxBytes, QObject* parent) : QValidator(parent), m_maxBytes(maxBytes)
{
}

QValidator::State Big5LengthValidator::validate(QString& input, int& position) const
{
    const std::string bytes = Big5FromQString(input);
    if (bytes.size() <= m_maxBytes)
        return Acceptable;
    input = QStringFromBig5(Big5Truncate(bytes, m_maxBytes));
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

} // namespace platform
