#include "settings/ui/big5_length_validator.h"

#include "platform/ui/qt_big5.h"

CBig5LengthValidator::CBig5LengthValidator(size_t maxBytes, QObject* parent) : QValidator(parent), m_nMaxBytes(maxBytes)
{
}

QValidator::State CBig5LengthValidator::validate(QString& input, int&) const
{
    return platform::Big5FromQString(input).size() <= m_nMaxBytes ? Acceptable : Invalid;
}
